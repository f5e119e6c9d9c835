// The support mail: a draft to support with the diagnostic block the support team reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/LocaleRatingMail.h"
#include "framework/support/HelpCenterTypes.h"

namespace Quenor::Ostrel {

class MailSender {
public:
    // Logs "support_mail_composed", composes the mail and opens the mail composer.
    static void ContactUs(const std::string& topic, const std::string& additionalBody,
                          const std::optional<std::vector<MailInfo>>& extraInfo);
    static BaseMailSender& Instance();
    static void LogSupportMailId();
    static std::string GetContactUsEmailBasedOnGameAndUserClass();
    static std::string GetFormattedLastSaveDate();

    // The parts ContactUs sends, for the admin panel and tests.
    static std::string Subject();
    static std::string Body(const std::string& topic, const std::string& additionalBody,
                            const std::optional<std::vector<MailInfo>>& extraInfo);

    // The recipients' settings: the current configuration's (tests and the help centre set it).
    static const HelpCenterConfig& Config();
    static void SetConfig(HelpCenterConfig config);
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
