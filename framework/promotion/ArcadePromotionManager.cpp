/*
 * Shows a promotion popup from two triggers, leaving the first scene and dismissing an
 * interstitial, and sends a tap on its play button to a configured link. Init reads the remote
 * config and installs each trigger whose conditions hold; a trigger that fires records its link
 * type, advances its saved counters and calls ShowPopup. The popup's buttons lead back to
 * ClosePopup and RedirectToStore, which opens the link of the last trigger. Config, listeners and
 * the current popup live in one State per process, while the counters live in PlayerPrefs.
 */
#include "framework/promotion/ArcadePromotionManager.h"

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/UIElements.h"
#include "framework/core/URLOpener.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/promotion/ArcadePromotionPopup.h"
#include "framework/user/UserData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Config = ArcadePromotionManager::ArcadePromotionConfig;

// What lasts as long as the process. The popup is held weakly, so this state never keeps it alive,
// and a sceneListener of 0 means that no listener is installed.
struct State {
    bool initialized = false;
    std::shared_ptr<Config> config;
    std::weak_ptr<Engine::GameObject> popup;
    ArcadePromotionLinkType linkType = ArcadePromotionLinkType::ColdOpen;
    int sceneListener = 0;
    bool afterAdHooked = false;
};

// A local static is made on the first call, so code that runs during static initialization can use
// it whatever the order of the source files.
State& S() {
    static State state;
    return state;
}

// Initializing this constant is what registers Init with the Initializer; the value itself carries
// nothing.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.ArcadePromotionManager", "Init", &ArcadePromotionManager::Init);
    return true;
}();

// Adding and removing must name the same listener, so both go through this single object.
const Listener<>& AfterAdListener() {
    static const Listener<> listener(&ArcadePromotionManager::OnInterstitialAdDismissed, "OnInterstitialAdDismissed");
    return listener;
}

// The type goes out as a number, 0 for a cold open and 1 for after an ad, so linkType must be set
// before the event is logged.
void LogLinkEvent(const char* name) {
    Analytics::LogEvent(name, EventParams{EventParam("type", static_cast<int>(S().linkType))});
}

bool IsWebLink(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

void ArcadePromotionManager::Init() {
    auto& s = S();
    // Only App Store builds go on. An inactive config leaves initialized false, so a later call
    // reads the config again, whereas after a success further calls do nothing.
    if (s.initialized || ResourceData::GetStore() != Store::AppStore) return;
    // The default config passed as fallback has isActive false, so falling back to it leaves the
    // promotion off.
    s.config = RemoteConfigManager::GetJsonClass<Config>(ARCADE_PROMOTION_KEY, std::make_shared<Config>());
    if (!s.config || !s.config->isActive) return;
    s.initialized = true;
    Log::Info(TAG, "Arcade Promotion Manager Initialized");
    HookColdStart();
    HookAfterAds();
}

void ArcadePromotionManager::HookColdStart() {
    auto& s = S();
    if (!s.config || s.sceneListener) return;
    const auto& trigger = s.config->coldStartConfig;
    // Level and show count are tested when hooking, not when the scene unloads. With maxShowCount
    // 3 and three shows saved, the listener is not added in this process.
    if (!trigger.enabled || UserData::GetProgress() < trigger.minLevel || GetColdStartShowCount() >= trigger.maxShowCount) return;
    s.sceneListener = Engine::SceneManager::AddSceneUnloadedListener(&ArcadePromotionManager::OnColdStart);
    Log::Info(TAG, "Arcade Promotion Cold Start Hooked");
}

void ArcadePromotionManager::HookAfterAds() {
    auto& s = S();
    // The flag stops a second call from adding the listener twice, which would count and show
    // twice for one ad.
    if (!s.config || s.afterAdHooked) return;
    const auto& trigger = s.config->afterAdConfig;
    if (!trigger.enabled || UserData::GetProgress() < trigger.minLevel || GetAfterAdShowCount() >= trigger.maxShowCount) return;
    Monetization::AdCallbacks::AddPersistentInterstitialAdDismissedListener(AfterAdListener());
    s.afterAdHooked = true;
    Log::Info(TAG, "Arcade Promotion After Ad Hooked");
}

void ArcadePromotionManager::OnColdStart(const std::string&, int buildIndex) {
    if (buildIndex != 0 || !S().config) return;   // the first scene is left once per cold start
    const int frequency = S().config->coldStartConfig.frequency;
    const int count = GetColdOpenCount();
    // Saved before the frequency test, so that opens which show nothing are counted as well.
    SetColdOpenCount(count + 1);
    Log::Info(TAG, "Remaining cold opens until next show: " + std::to_string(frequency - count - 1));
    if (count < frequency) return;
    // Set before ShowPopup, because both the shown event and the later redirect read it.
    S().linkType = ArcadePromotionLinkType::ColdOpen;
    SetColdStartShowCount(GetColdStartShowCount() + 1);
    // The count starts over with each show; the show count above is not reset, since it is
    // measured against the cap.
    SetColdOpenCount(0);
    Log::Info(TAG, "Showing Arcade Promotion Cold Start Popup");
    ShowPopup();
}

void ArcadePromotionManager::OnInterstitialAdDismissed() {
    if (!S().config) return;
    const int progress = UserData::GetProgress();
    // Levels still to go since the last show. With frequency 5 and a last show at level 10, level
    // 13 gives 5 + 10 - 13 = 2 and nothing happens; level 15 gives 0 and the popup is shown.
    const int remaining = S().config->afterAdConfig.frequency + GetLastShownLevel() - progress;
    Log::Info(TAG, "Remaining level until next show: " + std::to_string(remaining));
    if (remaining > 0) return;
    S().linkType = ArcadePromotionLinkType::AfterAd;
    SetAfterAdShowCount(GetAfterAdShowCount() + 1);
    // The next interval is measured from the level reached now, not from the level at which the
    // show fell due.
    SetLastShownLevel(progress);
    Log::Info(TAG, "Showing Arcade Promotion After Ad Popup");
    ShowPopup();
}

void ArcadePromotionManager::ShowPopup() {
    // A popup still open is closed, so the newer one is the only one on screen.
    ClosePopup();
    // Must come before the lookup below, which may ask for the default template.
    RegisterTemplate();
    const auto resources = ResourceData::Instance();
    const std::string name = resources && !resources->ArcadePromotionPopup.empty() ? resources->ArcadePromotionPopup
                                                                                    : std::string(DEFAULT_TEMPLATE);
    const Engine::GameObject* original = Engine::Templates::Get(name);
    if (!original) {
        Log::Error(TAG, "The arcade promotion popup template '" + name + "' is missing");
        return;
    }
    // A template with its own canvas is placed without a parent; one without needs the shared UI
    // canvas above it to be drawn.
    const bool ownCanvas = original->GetComponent<Engine::Canvas>() != nullptr;
    Engine::GameObject* popup = Engine::Templates::Instantiate(name, ownCanvas ? nullptr : UIElements::CanvasTransform());
    S().popup = Engine::WeakOf(popup);
    LogLinkEvent(POPUP_SHOWN_EVENT_NAME);
}

void ArcadePromotionManager::ClosePopup() {
    auto popup = S().popup.lock();
    // Forgotten at once, so PopupInstance returns null and a second close finds nothing, even
    // while the object waits to be destroyed.
    S().popup.reset();
    if (!popup || popup->IsDestroyed()) return;
    // The close button calls this from inside its own click event, so the popup has to outlive the
    // call. The callback holds it weakly and checks again, as something else may have destroyed it
    // by then.
    std::weak_ptr<Engine::GameObject> doomed = popup;
    popup->SetActive(false);   // gone at once; destroyed on a later frame
    RoutineRunner::InvokeAfterSecondsRealtime([doomed] {
        if (auto p = doomed.lock(); p && !p->IsDestroyed()) Engine::Destroy(p.get());
    }, 0);
}

void ArcadePromotionManager::RedirectToStore() {
    const auto& s = S();
    // The test for an empty list also guarantees that links[0] exists for the fallback below.
    if (!s.initialized || !s.config || s.config->affiliateLinks.empty()) return;
    const auto& links = s.config->affiliateLinks;
    const auto type = static_cast<std::size_t>(s.linkType);
    // The link type is the index: 0 for cold open, 1 for after an ad. With a single link
    // configured, type 1 is out of range and takes link 0.
    const std::string& link = links[type < links.size() ? type : 0];
    if (!IsWebLink(link)) {
        Log::Error(TAG, "The arcade promotion link is not a web address; nothing opened");
        return;
    }
    LogLinkEvent(BUTTON_CLICK_EVENT_NAME);
    URLOpener::Open(link);
}

// These counters are kept under their own PlayerPrefs keys, outside State, so Reset does not clear
// them.
int ArcadePromotionManager::GetColdOpenCount() { return Engine::PlayerPrefs::GetInt(COLD_OPEN_COUNT_KEY); }
void ArcadePromotionManager::SetColdOpenCount(int value) { Engine::PlayerPrefs::SetInt(COLD_OPEN_COUNT_KEY, value); }
int ArcadePromotionManager::GetColdStartShowCount() { return Engine::PlayerPrefs::GetInt(COLD_START_SHOW_COUNT_KEY); }
void ArcadePromotionManager::SetColdStartShowCount(int value) { Engine::PlayerPrefs::SetInt(COLD_START_SHOW_COUNT_KEY, value); }
int ArcadePromotionManager::GetAfterAdShowCount() { return Engine::PlayerPrefs::GetInt(AFTER_AD_SHOW_COUNT_KEY); }
void ArcadePromotionManager::SetAfterAdShowCount(int value) { Engine::PlayerPrefs::SetInt(AFTER_AD_SHOW_COUNT_KEY, value); }
int ArcadePromotionManager::GetLastShownLevel() { return Engine::PlayerPrefs::GetInt(LAST_SHOWN_LEVEL_KEY); }
void ArcadePromotionManager::SetLastShownLevel(int value) { Engine::PlayerPrefs::SetInt(LAST_SHOWN_LEVEL_KEY, value); }

bool ArcadePromotionManager::IsInitialized() { return S().initialized; }

// The pointer is borrowed and should not be kept. A destroyed object can still be held by
// someone's shared_ptr, hence the second check besides lock.
Engine::GameObject* ArcadePromotionManager::PopupInstance() {
    auto popup = S().popup.lock();
    return popup && !popup->IsDestroyed() ? popup.get() : nullptr;
}

void ArcadePromotionManager::RegisterTemplate() {
    if (!Engine::Templates::Exists(DEFAULT_TEMPLATE)) Engine::Templates::Register(DEFAULT_TEMPLATE, &BuildArcadePromotionPopup);
}

// The listeners go first, because the id and flag needed to remove them are lost when the state is
// replaced.
void ArcadePromotionManager::Reset() {
    auto& s = S();
    if (s.sceneListener) Engine::SceneManager::RemoveListener(s.sceneListener);
    if (s.afterAdHooked) Monetization::AdCallbacks::RemovePersistentInterstitialAdDismissedListener(AfterAdListener());
    s = State{};
}

// Either button may be null, in which case it is left unhooked. The ids are kept for OnDestroy.
void ArcadePromotion::Awake() {
    if (_closeButton) _closeListener = _closeButton->onClick.AddListener([] { ArcadePromotionManager::ClosePopup(); });
    if (_playNowButton) _playListener = _playNowButton->onClick.AddListener([] { ArcadePromotionManager::RedirectToStore(); });
}

void ArcadePromotion::OnDestroy() {
    if (_closeButton && _closeListener) _closeButton->onClick.RemoveListener(_closeListener);
    if (_playNowButton && _playListener) _playNowButton->onClick.RemoveListener(_playListener);
    // Zero means not hooked, so a repeated call removes nothing.
    _closeListener = _playListener = 0;
}

}  // namespace Quenor::Ostrel

// Type descriptions of ArcadePromotionManager.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(PromotionButton, "Quenor.Ostrel.PromotionButton") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(ArcadePromotion, "Quenor.Ostrel.ArcadePromotion") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
// Describes one trigger for JSON reading. The aliases tie the snake_case keys to the fields;
// enabled and frequency go without one, their names being the same in both styles.
LEXORA_TYPE(ArcadePromotionManager::ArcadePromotionConfig::TriggerConfig, "Quenor.Ostrel.ArcadePromotionManager.ArcadePromotionConfig.TriggerConfig") {
    using Quenor::Ostrel::JsonAlias;
    t.Module("Quenor.Ostrel").Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(enabled);
    LEXORA_FIELD(frequency);
    LEXORA_FIELD(minLevel).Mark(JsonAlias{"min_level"});
    LEXORA_FIELD(maxShowCount).Mark(JsonAlias{"max_show_count"});
}
// Both trigger configs have the type described above, so they share one JSON form. Note that
// isActive goes by "active".
LEXORA_TYPE(ArcadePromotionManager::ArcadePromotionConfig, "Quenor.Ostrel.ArcadePromotionManager.ArcadePromotionConfig") {
    using Quenor::Ostrel::JsonAlias;
    t.Module("Quenor.Ostrel").Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive).Mark(JsonAlias{"active"});
    LEXORA_FIELD(bundleId).Mark(JsonAlias{"bundle_id"});
    LEXORA_FIELD(affiliateLinks).Mark(JsonAlias{"affiliate_links"});
    LEXORA_FIELD(coldStartConfig).Mark(JsonAlias{"cold_start_config"});
    LEXORA_FIELD(afterAdConfig).Mark(JsonAlias{"after_ad_config"});
}
}  // namespace Quenor::Ostrel
