// The locale plug-in, the store's review flow and the mail composer on Android.
#pragma once

#include <memory>
#include <string>

#include "engine/java/JavaRuntime.h"
#include "framework/core/LocaleRatingMail.h"

namespace Quenor::Ostrel {

// Each query is a static call of the locale plug-in, asked anew.
class PreciseLocaleAndroid : public BasePreciseLocale {
public:
    static constexpr const char* PLUGIN_CLASS = "com.quenor.preciselocale.PreciseLocale";

    std::string GetRegion() override { return Ask("getRegion"); }
    std::string GetLanguage() override { return Ask("getLanguage"); }
    std::string GetLanguageID() override { return Ask("getLanguageID"); }
    std::string GetCurrencyCode() override { return Ask("getCurrencyCode"); }
    std::string GetCurrencySymbol() override { return Ask("getCurrencySymbol"); }

private:
    static std::string Ask(const char* method);
};

// Pauses the app for the reason InAppRating while a routine runs the two review steps; the reason is
// removed however the routine ends, then the callback hears whether both steps ran without error.
class InAppRatingAndroid : public BaseInAppRating {
public:
    InAppRatingAndroid();
    void Request(Listener<bool> callback) override;

    // The review library's name of an error code.
    static std::string ErrorName(int code);

private:
    std::shared_ptr<Engine::Java::JavaObject> _manager;
};

class MailSenderAndroid : public BaseMailSender {};

LEXORA_DECLARE_TYPE(PreciseLocaleAndroid);
LEXORA_DECLARE_TYPE(InAppRatingAndroid);
LEXORA_DECLARE_TYPE(MailSenderAndroid);

}  // namespace Quenor::Ostrel
