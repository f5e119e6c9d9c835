/*
 * Decides when a player who denied tracking is asked to reconsider, and follows what they do next.
 * Init reads the remote settings and hooks the popup to two ad-dismissed callbacks, and each of
 * those calls passes through CanShowPopup before anything appears. The positive button holds a
 * SettingsOpened pause until the engine reports the player's return, when the permission is read
 * again. The settings and the platform popup live in one static State, while the last level and
 * the shown flag go to PlayerPrefs.
 */
#include "framework/privacy/NativeConsentBeggar.h"

#include <algorithm>
#include <cctype>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Localization.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/user/UserData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Tools {

using Privacy::AuthorizationStatus;
using Privacy::Internal::NativeConsentManager;
using Prefs = Engine::PlayerPrefs;

namespace {

struct State {
    std::shared_ptr<BaseNativeConsentBeggar> instance;
    NativeConsentBeggar::PopupSettings config;
};

State& S() {
    static State state;
    return state;
}

BaseNativeConsentBeggar& Instance() {
    // The service is looked up once and kept. The placeholder steps in when none is found, so
    // callers get a valid reference. After UseInstance with a null pointer the next call looks
    // again.
    if (!S().instance) S().instance = ReflectionHelper::GetServiceInstance<BaseNativeConsentBeggar>();
    if (!S().instance) S().instance = std::make_shared<NativeConsentBeggarPlaceholder>();
    return *S().instance;
}

void ReadConfig() {
    auto config = RemoteConfigManager::GetJsonClass<NativeConsentBeggar::PopupSettings>(
        NativeConsentBeggar::POPUP_PARAM_KEY, std::make_shared<NativeConsentBeggar::PopupSettings>());
    S().config = config ? *config : NativeConsentBeggar::PopupSettings{};
}

void LogPopupStatus(TrackingPopupStatus status) {
    Analytics::LogEvent("tracking_enable_popup", EventParams{EventParam("status", static_cast<int>(status))});
}

void Show() { NativeConsentBeggar::ShowEnableTrackingPopup(); }

void Unsubscribe() {
    AdCallbacks::RemovePersistentInterstitialAdDismissedListener(Listener<>(&Show, "ShowEnableTrackingPopup"));
    AdCallbacks::RemovePersistentRewardedInterAdDismissedListener(Listener<>(&Show, "ShowEnableTrackingPopup"));
}

// Heard from the engine's own pause: while SettingsOpened is held the tracker's state never returns
// to running, so its state listeners would never hear the player come back.
void TrackAuthorizationStatus(bool isPaused) {
    // Pause reasons are bit flags, so SettingsOpened is tested by mask and found even while other
    // reasons are held.
    bool settingsOpened = (static_cast<int>(AppPauseTracker::GetPauseReason()) & static_cast<int>(PauseReason::SettingsOpened)) != 0;
    if (isPaused || !settingsOpened) return;
    // Removed first: one trip to the settings needs one answer, and the next tap on the positive
    // button adds the listener again.
    BaseEngineHub::RemovePauseListener(Listener<bool>(&TrackAuthorizationStatus, "TrackAuthorizationStatus"));
    AppPauseTracker::NotifyResume(PauseReason::SettingsOpened);
    if (NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Authorized) {
        Analytics::LogEvent("tracking_popup_accepted");
        Unsubscribe();
    }
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void NativeConsentBeggar::Init() {
    if (NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Authorized) {
        if (Prefs::GetInt(POPUP_SHOWN_KEY) != 1 || Prefs::GetInt(EVENT_SENT_KEY) == 1) return;
        Analytics::LogEvent("tracking_popup_accepted");
        Prefs::SetInt(EVENT_SENT_KEY, 1);
    }
    ReadConfig();
    if (S().config.start_level < 0) {
        Unsubscribe();
    } else {
        AdCallbacks::AddPersistentInterstitialAdDismissedListener(Listener<>(&Show, "ShowEnableTrackingPopup"));
        AdCallbacks::AddPersistentRewardedInterAdDismissedListener(Listener<>(&Show, "ShowEnableTrackingPopup"));
    }
    // A later fetch replaces the settings, and CanShowPopup reads the new ones at the next
    // dismissed ad.
    RemoteConfigManager::AddFetchListener(Listener<>(&ReadConfig, "ReadConfig"));
}

bool NativeConsentBeggar::CanShowPopup() {
    const auto& c = S().config;
    int progress = UserData::GetProgress();
    // With start_level 5, start_inter_count 3, interval 4 and stop_level 20, three interstitial
    // impressions and the last popup at level 5, level 8 is refused (8 - 5 = 3), level 9 passes,
    // and level 20 is refused because stop_level is exclusive.
    return NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Denied && NativeConsentManager::IsConsentPopupShownBefore() &&
           progress >= c.start_level && Analytics::GetImpressionCount(AdType::Inter) >= c.start_inter_count &&
           progress - Prefs::GetInt(LAST_POPUP_LEVEL_KEY) >= c.interval && progress < c.stop_level;
}

void NativeConsentBeggar::ShowEnableTrackingPopup() {
    if (!CanShowPopup()) return;
    // Saved before the popup opens, so the interval counts from the showing whatever the player
    // answers. POPUP_SHOWN_KEY lets Init link a permission found at a later launch to this popup.
    Prefs::SetInt(LAST_POPUP_LEVEL_KEY, UserData::GetProgress());
    Prefs::SetInt(POPUP_SHOWN_KEY, 1);
    LogPopupStatus(TrackingPopupStatus::Shown);
    Instance().ShowEnableTrackingPopup(
        Upper(InternalLocalization::GetText("EnableTrackingTitle")), InternalLocalization::GetText("EnableTrackingText"),
        [] {
            LogPopupStatus(TrackingPopupStatus::GoToSettings);
            // The pause is noted before the listener is added, because TrackAuthorizationStatus
            // ignores a resume without SettingsOpened.
            AppPauseTracker::NotifyPause(PauseReason::SettingsOpened);
            BaseEngineHub::AddPauseListener(Listener<bool>(&TrackAuthorizationStatus, "TrackAuthorizationStatus"));
        },
        [] { LogPopupStatus(TrackingPopupStatus::AskLater); });
}

const NativeConsentBeggar::PopupSettings& NativeConsentBeggar::Config() { return S().config; }

// Clears the settings and the instance; registered listeners and PlayerPrefs values stay.
void NativeConsentBeggar::Reset() { S() = State{}; }
void NativeConsentBeggar::UseInstance(std::shared_ptr<BaseNativeConsentBeggar> instance) { S().instance = std::move(instance); }

}  // namespace Quenor::Ostrel::Tools

// Type descriptions of NativeConsentBeggar.h.
namespace Quenor::Ostrel::Tools {
LEXORA_TYPE(NativeConsentBeggar::PopupSettings, "Quenor.Ostrel.Tools.NativeConsentBeggar+PopupSettings") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(start_level); LEXORA_FIELD(start_inter_count); LEXORA_FIELD(interval); LEXORA_FIELD(stop_level);
}
LEXORA_TYPE(BaseNativeConsentBeggar, "Quenor.Ostrel.Tools.BaseNativeConsentBeggar") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(NativeConsentBeggarPlaceholder, "Quenor.Ostrel.Tools.NativeConsentBeggarPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseNativeConsentBeggar>();
}
LEXORA_TYPE(NativeConsentBeggarAndroid, "Quenor.Ostrel.Tools.NativeConsentBeggarAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseNativeConsentBeggar>();
}
}  // namespace Quenor::Ostrel::Tools
