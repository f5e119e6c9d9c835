/*
 * Decides how a support request is served and runs the one FAQ popup. GetSupport stores the
 * caller's mail lines and either opens the popup or goes to the mail; the popup's controller later
 * reports back through OnFaqInitRequestCompleted, which opens the help centre or falls back to the
 * mail. All of this shares one State, so SetConfig has to run before GetSupport can choose the
 * popup. CloseFAQPopup drops the stored lines, so a mail that needs them must go out first.
 */
#include "framework/support/HelpCenter.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/support/FaqController.h"
#include "framework/support/FaqHelpCenter.h"
#include "framework/support/FaqTemplates.h"
#include "framework/support/MailSender.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* ConfigKey = "DEZ_help_center_config";

// faqController is a raw pointer that means something only while faqPanel is alive, so read it
// through Controller().
struct State {
    std::weak_ptr<Engine::GameObject> faqPanel;
    FaqController* faqController = nullptr;
    bool isFAQActive = false;
    bool isFAQInitializing = false;
    std::optional<std::vector<MailInfo>> extraContactUsInfo;
    HelpCenterConfig config;
};

// Built on first use, so it does not depend on the order in which static objects of other source
// files are set up.
State& S() {
    static State state;
    return state;
}

// Runs during static initialisation, which lets the Initializer find Init by name without a direct
// call.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.HelpCenter", "Init", &HelpCenter::Init);
    return true;
}();

void OnFirstFetch(bool succeeded) {
    // After a failed fetch the configuration read in Init stays in force.
    if (succeeded) HelpCenter::SetConfig();
}

struct HelpDesk {
    std::string url, appId, clientId;
};

HelpDesk Settings() {
    auto data = OstrelData::Instance();
    // Without the data asset all three strings are empty, which keeps the FAQ off in SetConfig.
    if (!data) return {};
    return {data->HelpDeskURL, data->HelpDeskAppID, data->HelpDeskClientID};
}

void LogAttempt(const char* type) {
    Analytics::LogEvent(AnalyticsEvents::HelpCenterAttempt, EventParams{EventParam("type", type)});
}

}  // namespace

void HelpCenter::Init() {
    SetConfig();
    RemoteConfigManager::AddFetchListener(Listener<bool>(&OnFirstFetch, "HelpCenter.SetConfig"));
}

void HelpCenter::SetConfig() {
    auto config = RemoteConfigManager::GetJsonClass<HelpCenterConfig>(ConfigKey, std::make_shared<HelpCenterConfig>());
    // A null result becomes a default configuration, so Config() has a value to return either way.
    S().config = config ? *config : HelpCenterConfig();
    MailSender::SetConfig(S().config);
    const HelpDesk desk = Settings();
    // Everything must be present: with faqEnabled true, a URL and an app id but an empty client
    // id, this is false and GetSupport goes to the mail.
    S().isFAQActive = S().config.faqEnabled && !desk.url.empty() && !desk.appId.empty() && !desk.clientId.empty();
}

bool HelpCenter::IsFAQActive() { return S().isFAQActive; }

const HelpCenterConfig& HelpCenter::Config() { return S().config; }

Engine::GameObject* HelpCenter::FAQPanel() {
    auto panel = S().faqPanel.lock();
    // The weak pointer may still lock for an object the engine already counts as destroyed, so
    // both are asked.
    return panel && Engine::IsAlive(panel.get()) ? panel.get() : nullptr;
}

FaqController* HelpCenter::Controller() { return FAQPanel() ? S().faqController : nullptr; }

int HelpCenter::FAQStatus() {
    FaqController* controller = Controller();
    return controller ? static_cast<int>(controller->GetInitialisationStatus()) : 0;
}

void HelpCenter::GetSupport(std::optional<std::vector<MailInfo>> extraInfo) { GetSupport(std::string(), std::move(extraInfo)); }

void HelpCenter::GetSupport(const std::string& additionalBody, std::optional<std::vector<MailInfo>> extraInfo) {
    // Stored before the choice, because the popup can ask for a mail much later. A call while a
    // popup is open replaces its lines.
    S().extraContactUsInfo = std::move(extraInfo);
    if (S().isFAQActive && ConnectionListener::Reachable())
        OpenFAQPopup();
    else
        ContactUs("", additionalBody);
}

void HelpCenter::ContactUs(const std::string& topic, const std::string& additionalBody) {
    MailSender::ContactUs(topic, additionalBody, S().extraContactUsInfo);
}

void HelpCenter::OpenFAQPopup() {
    // A second request leaves the open popup as it is. The flag also covers the time before
    // faqPanel is set.
    if (FAQPanel() || S().isFAQInitializing) return;
    S().isFAQInitializing = true;
    FaqTemplates::Register();
    Engine::GameObject* panel = Engine::Templates::Instantiate(ResourceData::Require().FaqPanel, UIElements::CanvasTransform());
    FaqController* controller = panel ? panel->GetComponent<FaqController>() : nullptr;
    if (!controller) {
        // No popup to show: the mail is the only help left.
        S().isFAQInitializing = false;
        if (panel) Engine::Destroy(panel);
        Log::Error("FAQ", "The FAQ popup template could not be made.");
        ContactUs("", "");
        return;
    }
    // Both are set before controller->Init, since its completion callback looks the controller up
    // through them.
    S().faqPanel = Engine::WeakOf(panel);
    S().faqController = controller;
    const HelpDesk desk = Settings();
    controller->Init(desk.url, desk.appId, desk.clientId, &HelpCenter::OnFaqInitRequestCompleted, &HelpCenter::CloseFAQPopup,
                     [](const std::string& topic) { ContactUs(topic, ""); });
}

void HelpCenter::OnFaqInitRequestCompleted() {
    S().isFAQInitializing = false;
    FaqController* controller = Controller();
    // The popup may have gone before the answer came; there is then nothing to open and no mail is
    // started.
    if (!controller) return;
    switch (controller->GetInitialisationStatus()) {
        case InitialisationStatus::Initialised:
            LogAttempt("faq");
            if (controller->faqHelpCenter) controller->faqHelpCenter->OpenHelpCenter(true);
            break;
        case InitialisationStatus::Failed:
            LogAttempt("email");
            // Before the close, which clears the extra lines this mail carries.
            ContactUs("", "");
            CloseFAQPopup();
            break;
        default: break;
    }
}

void HelpCenter::CloseFAQPopup() {
    Engine::GameObject* panel = FAQPanel();
    if (!panel) return;
    // Cleared first, so FAQPanel() is null at once although the object lives on until the frame
    // ends.
    S().faqPanel.reset();
    S().faqController = nullptr;
    S().extraContactUsInfo.reset();
    // Closed before the service answered: its answer never comes, so the next request must not wait for it.
    S().isFAQInitializing = false;
    // At the end of the frame: the close may come from inside the popup's own click.
    Engine::Destroy(panel);
}

void HelpCenter::Reset() {
    // Must come before the state is replaced, as FAQPanel() finds the popup through it.
    if (Engine::GameObject* panel = FAQPanel()) Engine::DestroyImmediate(panel);
    S() = State();
}

}  // namespace Quenor::Ostrel
