#include "framework/admin/HomeAdminPanel.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/ClearData.h"
#include "framework/admin/DeveloperConsole.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/analytics/FPSTracker.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/analytics/SessionSummarizer.h"
#include "framework/analytics/UserClassification.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/Tag.h"
#include "framework/platform/GeoLocation.h"
#include "framework/privacy/GdprManager.h"
#include "framework/support/MailSender.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string ConsentName(Privacy::ConsentStatus status) {
    switch (status) {
        case Privacy::ConsentStatus::Denied: return "Denied";
        case Privacy::ConsentStatus::Consented: return "Consented";
        case Privacy::ConsentStatus::TCFHandled: return "TCFHandled";
        default: return "Unknown";
    }
}

}  // namespace

void HomeAdminPanel::Awake() {
    AdminUi::Show(userGroupText, std::to_string(100 - UserData::GetGroup()));
    AdminUi::Show(regionText, GeoLocation::GetLocationData().CountryCode);
    const auto& resources = ResourceData::Require();
    AdminUi::Show(frameworkVersionText, std::to_string(resources.OstrelVersion) + " (" + std::to_string(resources.OstrelEdition) + ")");
    AdminUi::Show(appVersionText, Engine::Application::Version() + " - " + NativeData::VersionCode());
    if (logStatusButton) logStatusButton->onClick.AddListener([] { LogServiceStatus(); });
    if (baitButton) baitButton->onClick.AddListener([] { DisableAdminForever(); });
    if (clearDataButton) clearDataButton->onClick.AddListener([] { ClearPreferencesExclOstrel(); });
    if (mailButton) mailButton->onClick.AddListener([] { SendIDFAMail(); });
    if (penaltyField)
        penaltyField->onEndEdit.AddListener([](const std::string& text) {
            if (!text.empty() && text != "-") SetPenaltyValue(std::stoi(text));
        });
    try {
        const std::string store = AnalyticsInternal::StoreName(ResourceData::GetStore());
        AdminUi::Show(storeText, store);
        Log::Info(Tag::DATA, "Built for store: " + store);
    } catch (const std::exception& e) {
        Engine::Debug::Log(std::string("Store Data Exception: ") + e.what());
    }
}

void HomeAdminPanel::OnEnable() {
    SetAdminInfo();
    SetNetwork(ConnectionListener::Reachable());
    _connection = Listener<bool>([this](bool reachable) { SetNetwork(reachable); }, "HomeAdminPanel.Network");
    ConnectionListener::AddPersistentListener(_connection);
}

void HomeAdminPanel::OnDisable() { ConnectionListener::RemovePersistentListener(_connection); }

void HomeAdminPanel::SetNetwork(bool reachable) { AdminUi::Show(networkText, reachable ? "OK" : "FAIL"); }

void HomeAdminPanel::SetAdminInfo() {
    AdminUi::Show(levelText, std::to_string(UserData::GetProgress()));
    AdminUi::Show(socialText, FacebookSDK::IsLoggedIn() ? UserData::GetFBID() : std::string("not logged in"));
    const std::string idfa = Upper(Engine::PlayerPrefs::GetString("DEZ.LastIDFA", ""));
    AdminUi::Show(advertisingIdText, idfa.empty() ? std::string("not available") : idfa);
    AdminUi::Show(consentText, ConsentName(Privacy::GdprManager::GetStatus()));
}

void HomeAdminPanel::LogServiceStatus() {
    const std::pair<const char*, std::string (*)()> reports[] = {
        {"ANALYTICS\n", &Analytics::GetServiceLog},
        {"REMOTE CONFIG\n", &RemoteConfigManager::GetServiceLog},
        {"SESSION TRACKER\n", &SessionTracker::GetServiceLog},
        {"SESSION SUMMARIZER\n", &SessionSummarizer::GetServiceLog},
        {"REVENUE TRACKER\n", &RevenueTracker::GetServiceLog},
        {"USER CLASSIFICATION\n", &UserClassification::GetServiceLog},
        {"APP PAUSE TRACKER\n", &AppPauseTracker::GetServiceLog},
        {"FPS TRACKER\n", &FPSTracker::GetServiceLog},
        {"ASSET BUNDLE MANAGER\n", &AssetBundleManager::GetServiceLog},
    };
    for (const auto& [heading, report] : reports) Log::Error(Tag::DATA, std::string(heading) + report());
    DeveloperConsole::Open();
}

void HomeAdminPanel::DisableAdminForever() {
    AnalyticsReport::LogEvent("admin_bait_clicked");
    SuperUser::Deactivate();
}

void HomeAdminPanel::ClearPreferencesExclOstrel() { ClearData::ClearPreferencesExclOstrel(); }

void HomeAdminPanel::SendIDFAMail() { MailSender::ContactUs("Copy the IDFA from here", "", {}); }

void HomeAdminPanel::SetPenaltyValue(int value) {
    PenaltyManager::ForcePenaltyStatus(static_cast<Penalty>(std::clamp(value, 0, static_cast<int>(Penalty::Black))));
}

}  // namespace Quenor::Ostrel

// Type descriptions of HomeAdminPanel.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::HomeAdminPanel, "Quenor.Ostrel.HomeAdminPanel") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
