// The framework's entry point for getting support: the FAQ popup when it is switched on, configured
// and the device is online, else the support mail at once. One popup at a time, under the
// framework canvas; the caller's extra mail lines live until the popup closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/support/HelpCenterTypes.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

class FaqController;

class HelpCenter {
public:
    static void Init();
    // The remote value "DEZ_help_center_config" and the help-desk settings.
    static void SetConfig();
    static bool IsFAQActive();
    // The open popup's InitialisationStatus as a number; 0 without a popup.
    static int FAQStatus();
    static const HelpCenterConfig& Config();

    static void GetSupport(std::optional<std::vector<MailInfo>> extraInfo = std::nullopt);
    static void GetSupport(const std::string& additionalBody, std::optional<std::vector<MailInfo>> extraInfo);
    static void ContactUs(const std::string& topic, const std::string& additionalBody);
    static void OpenFAQPopup();
    static void CloseFAQPopup();
    static void OnFaqInitRequestCompleted();

    // The open popup and its controller, null without one.
    static Engine::GameObject* FAQPanel();
    static FaqController* Controller();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
