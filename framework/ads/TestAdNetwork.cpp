/*
 * Plays the part of an ad SDK inside the game and binds the framework's controllers to it. A
 * controller registers its handlers per AdType, then Load leads to Fill and the loaded event, and
 * Show leads to Play, whose hooks raise shown, rewarded and closed. Raise puts each event on the
 * main-thread queue and looks up the handlers only when it runs there. The state lives in the one
 * TestAdSdk, in maps keyed by AdType, while a single set of play fields serves the ad on screen.
 */
#include "framework/ads/TestAdNetwork.h"

#include "framework/ads/TestAdPage.h"

#include "engine/core/Time.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
TestAdSdk& Sdk() { return TestAdSdk::Instance(); }
// Real time, to match the realtime timers below: the countdown shown and the timer that ends it
// run on the same kind of clock.
double Now() { return Engine::Time::RealtimeSinceStartup(); }
}  // namespace

TestAdSdk& TestAdSdk::Instance() {
    static TestAdSdk* sdk = new TestAdSdk;   // outlives the controllers at exit
    return *sdk;
}

void TestAdSdk::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // The flag is set and the list emptied before anything is queued, so each waiting action is
    // queued once and a second call does nothing.
    auto waiting = std::move(_onInitialized);
    _onInitialized.clear();
    for (auto& action : waiting) MainThreadDispatcher::Enqueue(std::move(action));
}

// The action goes through the queue even when the SDK is already initialized, so a caller gets it
// by the same path in both cases.
void TestAdSdk::OnInitialized(std::function<void()> action) {
    if (_initialized)
        MainThreadDispatcher::Enqueue(std::move(action));
    else
        _onInitialized.push_back(std::move(action));
}

bool TestAdSdk::Load(AdType type) {
    // An ad still held refuses the request, and the refusal isn't counted. In scripted mode an
    // accepted request is only counted; the caller then answers it with Fill or FailLoad.
    if (_loaded[type]) return false;
    ++_requests[type];
    if (_automatic) {
        auto& timer = _fillTimers[type];
        // A repeated request restarts the delay, so two requests in quick succession give one
        // fill.
        if (timer) RoutineRunner::Stop(timer);
        timer = RoutineRunner::InvokeAfterSecondsRealtime(
            [this, type] {
                // The timer has fired, so its handle is dropped before a later Load could try to
                // stop it.
                _fillTimers[type] = {};
                Fill(type, AUTOMATIC_REVENUE);
            },
            FILL_DELAY_SECONDS);
    }
    return true;
}

bool TestAdSdk::IsLoaded(AdType type) const {
    auto it = _loaded.find(type);
    return it != _loaded.end() && it->second;
}

void TestAdSdk::Show(AdType type) {
    // Counted in both modes. A scripted show stops after using up the ad, and the caller raises
    // shown, rewarded and closed itself.
    ++_shows[type];
    _loaded[type] = false;   // the shown ad is used up
    if (!_automatic) return;
    Play(type, {[this, type] { Shown(type); }, [this, type] { Reward(type); }, [this, type] { Close(type); }});
}

// Only one ad plays at a time: the type, hooks, end time and timer of a new play replace the
// earlier ones.
void TestAdSdk::Play(AdType type, PlayHooks hooks) {
    _playing = type;
    _playHooks = std::move(hooks);
    _playEndsAt = Now() + COUNTDOWN_SECONDS;
    if (_playHooks.shown) _playHooks.shown();
    // Without this the earlier ad's countdown could still fire and reward the new ad too soon.
    if (_playTimer) RoutineRunner::Stop(_playTimer);
    _playTimer = RoutineRunner::InvokeAfterSecondsRealtime(
        [this] {
            // Cleared first, so ClosePlaying below doesn't stop the timer that is running this
            // very code.
            _playTimer = {};
            if (_playing == AdType::Rewarded && _playHooks.rewarded) _playHooks.rewarded();
            if (!_page) ClosePlaying();   // with no page to close it, the ad ends with its countdown
        },
        COUNTDOWN_SECONDS);
    // Opened last: TestAdPage::Open updates the page at once, and that update destroys it unless
    // Playing() is already true.
    if (_page) _page(type);
}

void TestAdSdk::UseDesktopPage() {
    if (KeepScripted) return;
    Instance().SetAutomatic(true);
    Instance().SetPage(&TestAdPage::Open);
}

// An ad started at 10.0 ends at 15.0, so at 12.5 this gives 2.5. Past the end it stays at 0, as a
// page may leave the ad open after its countdown.
float TestAdSdk::SecondsLeft() const { return Playing() ? static_cast<float>(std::max(0.0, _playEndsAt - Now())) : 0.f; }

void TestAdSdk::ClosePlaying() {
    if (!Playing()) return;
    // Marked as ended before the hook runs, so a second close does nothing.
    _playing = AdType::Unknown;
    if (_playTimer) RoutineRunner::Stop(_playTimer);   // closed before its end: no reward
    _playTimer = {};
    // The hooks are moved out before the call, so a closed hook that starts another ad doesn't
    // have the new hooks wiped.
    auto hooks = std::move(_playHooks);
    _playHooks = {};
    if (hooks.closed) hooks.closed();
}

// An unknown type counts as 0; find is used because operator[] would insert an entry and can't be
// called on a const map.
int TestAdSdk::Requests(AdType type) const {
    auto it = _requests.find(type);
    return it == _requests.end() ? 0 : it->second;
}
int TestAdSdk::Shows(AdType type) const {
    auto it = _shows.find(type);
    return it == _shows.end() ? 0 : it->second;
}

// The handlers hold a bare pointer to their controller, whose destructor clears them. Looking them
// up at run time means an event queued before that finds no entry and is dropped.
void TestAdSdk::Raise(AdType type, std::function<void(Events&)> pick) {
    MainThreadDispatcher::Enqueue([this, type, pick = std::move(pick)] {
        auto it = _events.find(type);
        if (it != _events.end()) pick(it->second);
    });
}

void TestAdSdk::Fill(AdType type, double revenue) {
    // Queued ahead of the event, so a loaded handler that asks IsLoaded already gets true.
    MainThreadDispatcher::Enqueue([this, type] { _loaded[type] = true; });
    Raise(type, [revenue](Events& e) {
        if (e.loaded) e.loaded(revenue);
    });
}
void TestAdSdk::FailLoad(AdType type, const std::string& message) {
    Raise(type, [message](Events& e) {
        if (e.failedToLoad) e.failedToLoad(message);
    });
}
void TestAdSdk::Shown(AdType type) {
    Raise(type, [](Events& e) {
        if (e.shown) e.shown();
    });
}
void TestAdSdk::FailPlay(AdType type, const std::string& message) {
    Raise(type, [message](Events& e) {
        if (e.failedToPlay) e.failedToPlay(message);
    });
}
void TestAdSdk::Reward(AdType type) {
    Raise(type, [](Events& e) {
        if (e.rewarded) e.rewarded();
    });
}
void TestAdSdk::Close(AdType type) {
    Raise(type, [](Events& e) {
        if (e.closed) e.closed();
    });
}

void TestAdSdk::Reset() {
    // The timers capture this object, so they are stopped while their handles still exist;
    // otherwise an old one could fill or end an ad in the fresh state.
    for (auto& [type, timer] : _fillTimers)
        if (timer) RoutineRunner::Stop(timer);
    if (_playTimer) RoutineRunner::Stop(_playTimer);
    // Only these two settings are carried over. Registered events, waiting actions, counters and
    // the initialized flag go back to their defaults, so controllers have to bind again.
    const bool automatic = _automatic;
    auto page = std::move(_page);
    *this = TestAdSdk{};
    _automatic = automatic;
    _page = std::move(page);
}

// --- interstitial and rewarded

template <class TBase, AdType Format>
TestFullscreenController<TBase, Format>::~TestFullscreenController() { Sdk().ClearEvents(Format); }
template <class TBase, AdType Format>
bool TestFullscreenController<TBase, Format>::InitializedInternal() { return Sdk().Initialized(); }
template <class TBase, AdType Format>
void TestFullscreenController<TBase, Format>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    Sdk().OnInitialized(std::move(onInitialized));
}
template <class TBase, AdType Format>
bool TestFullscreenController<TBase, Format>::RequestInternal() { return Sdk().Load(Format); }
template <class TBase, AdType Format>
bool TestFullscreenController<TBase, Format>::IsReadyInternal() const { return Sdk().IsLoaded(Format); }
template <class TBase, AdType Format>
void TestFullscreenController<TBase, Format>::ShowInternal() { Sdk().Show(Format); }

// The template's members are defined in this source file, so each base and format pair in use
// needs its instantiation here, or other sources fail to link.
template class TestFullscreenController<BaseInterstitialController, AdType::Inter>;
template class TestFullscreenController<BaseRewardedController, AdType::Rewarded>;

// An interstitial leaves the rewarded handler empty; Reward checks for that and skips it.
void TestInterstitialController::SetRequestEventsInternal() {
    TestAdSdk::Events e;
    e.loaded = [this](double revenue) { OnInterstitialLoaded("test-inter", TestAdManager::NETWORK, revenue, 0, "test", true, "test ad"); };
    e.failedToLoad = [this](const std::string& m) { OnInterstitialFailedToLoad(true, m); };
    e.shown = [this] { OnInterstitialShown("test-inter", true, "test ad"); };
    e.failedToPlay = [this](const std::string& m) { OnInterstitialFailedToPlay("test-inter", true, m); };
    e.closed = [this] { OnInterstitialDismissed("test ad"); };
    Sdk().SetEvents(AdType::Inter, std::move(e));
}

void TestRewardedController::SetRequestEventsInternal() {
    TestAdSdk::Events e;
    e.loaded = [this](double revenue) { OnRewardedVideoLoaded("test-rwd", TestAdManager::NETWORK, revenue, 0, "test", true, "test ad"); };
    e.failedToLoad = [this](const std::string& m) { OnRewardedVideoFailedToLoad(true, m); };
    e.shown = [this] { OnRewardedVideoShown("test-rwd", TestAdManager::NETWORK, true, "test ad"); };
    e.failedToPlay = [this](const std::string& m) { OnRewardedVideoFailedToPlay("test-rwd", true, m); };
    e.rewarded = [this] { OnRewardedVideoReceivedReward(); };
    e.closed = [this] { OnRewardedVideoClosed("test ad"); };
    Sdk().SetEvents(AdType::Rewarded, std::move(e));
}

// --- banner

TestBannerController::~TestBannerController() { Sdk().ClearEvents(AdType::Banner); }
bool TestBannerController::InitializedInternal() { return Sdk().Initialized(); }
void TestBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    Sdk().OnInitialized(std::move(onInitialized));
}
// A banner has no separate shown event: its fill is booked directly as a shown banner.
void TestBannerController::SetEventsInternal() {
    TestAdSdk::Events e;
    e.loaded = [this](double revenue) { OnBannerShown("test-banner", TestAdManager::NETWORK, revenue, "test", true, "test ad"); };
    e.failedToLoad = [this](const std::string& m) { OnBannerFailedToLoad(true, m); };
    Sdk().SetEvents(AdType::Banner, std::move(e));
}
void TestBannerController::UnsetEventsInternal() { Sdk().ClearEvents(AdType::Banner); }
void TestBannerController::CreateInternal() {
    ++creates;
    // Load refuses while an ad is held, so without the discard a new view would never get its
    // fill.
    Sdk().Discard(AdType::Banner);
    Sdk().Load(AdType::Banner);
}
void TestBannerController::ShowInternal() {
    ++shows;
    TestBannerView::Show();
}
void TestBannerController::HideInternal() {
    ++hides;
    TestBannerView::Hide();
}
void TestBannerController::DestroyInternal() {
    TestBannerView::Hide();
    ++destroys;
    Sdk().Discard(AdType::Banner);
}
// Counts only the loads asked for here; the one made by CreateInternal shows up in creates and in
// the SDK's Requests.
void TestBannerController::LoadInternal(bool) {
    ++loads;
    Sdk().Discard(AdType::Banner);
    Sdk().Load(AdType::Banner);
}

// --- manager

void TestAdManager::InitializeSDK() {
    if (InitInvoked) return;
    InitInvoked = true;
    Sdk().Initialize();
    Log::Info("ADS", "Test ad network initialized.");
}
bool TestAdManager::ActivateBannerComponent() {
    // With the banner turned off no component is set, and false tells the caller so.
    if (!ServeBanner) return false;
    SetBannerComponent(std::make_unique<TestBannerController>());
    return true;
}
bool TestAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_unique<TestInterstitialController>());
    return true;
}
bool TestAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_unique<TestRewardedController>());
    return true;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
