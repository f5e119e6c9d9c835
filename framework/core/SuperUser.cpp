#include "framework/core/SuperUser.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/core/Initializer.h"
#include "framework/core/PersistentData.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/RC.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/UIElements.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    ListenerDelegate<> adminActivated;
    bool listeningForFetches = false;
    std::function<void()> reloadAdComponents;
};

State& S() {
    static State state;
    return state;
}

// The log asks while it is being made, and the stores it reads may log: a nested question answers
// "not stored" instead of going round again.
thread_local bool asking = false;

template <class F> bool AskStore(F&& question) {
    if (asking) return false;
    asking = true;
    bool answer = false;
    try {
        answer = question();
    } catch (const std::exception&) {
        answer = false;   // an unreadable store holds no code and no flag
    }
    asking = false;
    return answer;
}

}  // namespace

bool SuperUser::IsActive() {
    if (Engine::Application::IsEditor() || Initializer::IsDebug) return true;
    return AskStore([] {
        // The store first: without a stored code the remote configuration is not asked at all.
        std::string code;
        if (!PersistentData::TryGet(CODE_KEY, code, DOMAIN) || code.empty()) return false;
        std::optional<std::string> key = RC::DEZ_admin_key.GetStringValue();
        return key && !key->empty() && *key == code;
    });
}

bool SuperUser::VerboseModeActive() {
    if (AskStore([] { return PersistentData::Get(VERBOSE_KEY, false, DOMAIN); })) return true;
    return Engine::Application::ProductName().find("Ostrel") != std::string::npos;
}

void SuperUser::SetLogLevel(LogLevel level) {
    if (level == LogLevel::Verbose) {
        Log::SetLogRate(LogLevel::Verbose);
        PersistentData::Set(VERBOSE_KEY, true, DOMAIN);
        Log::Verbose(LOG_TAG, "Verbose mode activated");
        return;
    }
    PersistentData::Delete(VERBOSE_KEY, DOMAIN);
    Log::SetLogRate(IsActive() ? LogLevel::Info : LogLevel::Suppress);
}

bool SuperUser::HasForcedAdsStatus() { return PersistentData::Has(FORCED_ADS_KEY, DOMAIN); }

bool SuperUser::GetForcedAds() {
    try {
        return PersistentData::Get(FORCED_ADS_KEY, 0, DOMAIN) == FORCED_ADS_ON;
    } catch (const std::exception&) {
        return false;   // a value that is not a number is not 9999
    }
}

void SuperUser::ForceAds(bool force) {
    PersistentData::Set(FORCED_ADS_KEY, force ? FORCED_ADS_ON : 0, DOMAIN);
    if (S().reloadAdComponents) S().reloadAdComponents();
}

void SuperUser::RevokeForcedAdsStatus() {
    PersistentData::Delete(FORCED_ADS_KEY, DOMAIN);
    if (S().reloadAdComponents) S().reloadAdComponents();
}

void SuperUser::SetAdComponentsReloader(std::function<void()> reload) { S().reloadAdComponents = std::move(reload); }

void SuperUser::SetForcedMediation(const std::string& value) {
    if (value.empty()) PersistentData::Delete(FORCE_MEDIATION_KEY, DOMAIN);
    else PersistentData::Set(FORCE_MEDIATION_KEY, value, DOMAIN);
}

bool SuperUser::HasForcedMediation() { return PersistentData::Has(FORCE_MEDIATION_KEY, DOMAIN); }
std::string SuperUser::GetForcedMediation() { return PersistentData::Get(FORCE_MEDIATION_KEY, std::string(), DOMAIN); }
void SuperUser::SetScreenshotActive(bool active) { PersistentData::Set(SCREENSHOT_ACTIVE_KEY, active, DOMAIN); }
bool SuperUser::GetScreenshotActive() { return PersistentData::Get(SCREENSHOT_ACTIVE_KEY, false, DOMAIN); }

std::string SuperUser::GetModifiedRemoteConfigString() {
    return PersistentData::Get(MODIFIED_REMOTE_CONFIG_KEY, std::string(), DOMAIN);
}

void SuperUser::SetModifiedRemoteConfigString(const std::string& text) { PersistentData::Set(MODIFIED_REMOTE_CONFIG_KEY, text, DOMAIN); }

void SuperUser::CloseAdminPanel() {
    if (auto* panel = UIElements::AdminPanel()) panel->SetActive(false);
}

void SuperUser::Deactivate() {
    for (Engine::GameObject* go : {UIElements::AdminPanel(), UIElements::AdminPanelButton(), UIElements::HeaderArea()})
        if (go) go->SetActive(false);
    PersistentData::Delete(CODE_KEY, DOMAIN);
    PersistentData::Set(FULLY_BLOCKED_KEY, std::string("true"), DOMAIN);
    SetForcedMediation("");
    SetModifiedRemoteConfigString("");
    SetLogLevel(LogLevel::Suppress);
}

void SuperUser::SetUpAdminComponents() { Log::SetLogRate(VerboseModeActive() ? LogLevel::Verbose : LogLevel::Info); }

void SuperUser::Configure() {
    // The screen size sizes the tap pattern's regions; the pattern itself belongs to the admin tools,
    // which will listen for it when the mode is off.
    (void)NativeData::ScreenSize();
    if (IsActive()) SetUpAdminComponents();
}

void SuperUser::Init() {
    Configure();
    auto& s = S();
    if (s.listeningForFetches) return;
    s.listeningForFetches = true;
    RemoteConfigManager::AddFetchListener(Listener<>([] { Configure(); }, "SuperUser.Configure"));
}

void SuperUser::AddAdminActivatedListener(Listener<> listener) { S().adminActivated.Add(std::move(listener)); }
void SuperUser::RemoveAdminActivatedListener(const Listener<>& listener) { S().adminActivated.Remove(listener); }

void SuperUser::NotifyAdminActivated() {
    SetUpAdminComponents();
    auto entries = S().adminActivated.Snapshot();
    if (!entries) return;
    for (const auto& entry : *entries) entry();
}

void SuperUser::Reset() {
    auto& s = S();
    s.adminActivated.Clear();
    s.listeningForFetches = false;
    PurchaseResult = 1;
    BannerStats = {};
    RewardedStats = {};
    InterStats = {};
}

}  // namespace Quenor::Ostrel
