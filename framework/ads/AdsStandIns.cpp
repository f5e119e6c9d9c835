/*
 * The simulated ads keep their state in two function-local statics, one for the rewarded video and
 * one shared by the interstitial and the banner. A rewarded show parks the caller's callback and
 * lets a frame hook finish the watch later, while an interstitial show reports its result inside
 * the call. Started watches, successful interstitials and banner shows raise the SuperUser
 * counters, and only interstitial results reach the offline penalty.
 */
#include "framework/ads/AdsStandIns.h"

#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/core/SuperUser.h"

namespace Quenor::Ostrel {

namespace {
// A non-empty onResult is itself the mark that a watch is running, and hook is -1 while no frame
// hook is installed.
struct Video {
    bool ready = true;
    RewardedAttemptResult nextResult = RewardedAttemptResult::Success;
    std::function<void(RewardedAttemptResult)> onResult;
    double endsAt = 0;
    int hook = -1;
};
Video& V() {
    static Video v;
    return v;
}

// Harmless when nothing plays, since a hook of -1 is skipped.
void StopWatching() {
    if (V().hook >= 0) Engine::FrameLoop::Instance().RemoveHook(V().hook);
    V().hook = -1;
}

}  // namespace

namespace Ads {

bool RewardedVideo::IsReady() { return V().ready; }
bool RewardedVideo::IsShowing() { return static_cast<bool>(V().onResult); }

void RewardedVideo::Show(const std::string& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> onResult) {
    if (!onResult) return;
    // A refused show answers inside the call, counts no impression and leaves a result set for the
    // next watch unused.
    if (IsShowing() || !V().ready) {
        onResult(RewardedAttemptResult::NotReady);   // one ad at a time
        return;
    }
    Engine::Debug::Log("[Ads] Placeholder rewarded video for " + screen + " (" + reason + ")");
    ++SuperUser::RewardedStats.ImpressionCount;
    V().onResult = std::move(onResult);
    // A watch started at 10.0 ends on the first Update whose unscaled time is 12.0 or later.
    V().endsAt = Engine::Time::UnscaledTime() + WatchSeconds;
    V().hook = Engine::FrameLoop::Instance().AddHook(Engine::FramePhase::Update, 0, [] {
        if (Engine::Time::UnscaledTime() < V().endsAt) return;
        StopWatching();
        // The callback is moved out and the field cleared before anything is called, so listeners
        // and the caller already see IsShowing() as false and may start the next ad. The explicit
        // null is needed because a moved-from std::function has no guaranteed value.
        auto done = std::move(V().onResult);
        V().onResult = nullptr;
        AdCallbacks::RewardedAdDismissed();   // the ad closed: its listeners, then the caller
        done(V().nextResult);
        V().nextResult = RewardedAttemptResult::Success;
    });
}

void RewardedVideo::SetReady(bool ready) { V().ready = ready; }
void RewardedVideo::SetNextResult(RewardedAttemptResult result) { V().nextResult = result; }

void RewardedVideo::Reset() {
    // The hook has to go first, as its id is lost once the state is replaced. A watch in progress
    // is dropped without calling its callback.
    StopWatching();
    V() = Video{};
}

}  // namespace Ads

namespace {
// The banner's flag lives here too, which is why the interstitial's Reset carries it over.
struct InterState {
    AdAttemptResult canShow = AdAttemptResult::Success;
    AdAttemptResult showResult = AdAttemptResult::Success;
    int shows = 0;
    bool bannerHidden = false;
};
InterState& I() {
    static InterState s;
    return s;
}

// A shown interstitial and a lack of fill online count as watched, a lack of connection as missed.
void CountForPenalty(AdAttemptResult result) {
    // Results outside these cases change neither penalty count.
    switch (result) {
        case AdAttemptResult::Success:
        case AdAttemptResult::NoFill:
        case AdAttemptResult::NoFillFirstRequest: PenaltyManager::RegisterInterstitialWatched(); break;
        case AdAttemptResult::NoConnection:
        case AdAttemptResult::NoConnectionWithFill: PenaltyManager::RegisterInterstitialMissed(); break;
        default: break;
    }
}
}  // namespace

AdAttemptResult Ads::Interstitial::CanShow() { return I().canShow; }
// CanShow() is not consulted here, so callers ask it first. The configured result stays in force
// for later shows until it is changed or reset.
void Ads::Interstitial::Show(const std::string& screen, const std::string& reason, std::function<void(AdAttemptResult)> onResult) {
    ++I().shows;
    Engine::Debug::Log("[Interstitial] placeholder: no ad shown (screen " + screen + ", reason " + reason + ")");
    if (I().showResult == AdAttemptResult::Success) ++SuperUser::InterStats.ImpressionCount;
    CountForPenalty(I().showResult);
    if (onResult) onResult(I().showResult);
    if (I().showResult == AdAttemptResult::Success) AdCallbacks::InterstitialAdDismissed();
}
int Ads::Interstitial::ShowCount() { return I().shows; }
void Ads::Interstitial::SetCanShowForTests(AdAttemptResult result) { I().canShow = result; }
void Ads::Interstitial::SetShowResultForTests(AdAttemptResult result) { I().showResult = result; }
void Ads::Interstitial::Reset() {
    const bool hidden = I().bannerHidden;
    I() = InterState{};
    I().bannerHidden = hidden;
}
void Ads::Banner::Hide() { I().bannerHidden = true; }
void Ads::Banner::Show() {
    I().bannerHidden = false;
    ++SuperUser::BannerStats.ImpressionCount;
}
bool Ads::Banner::IsHidden() { return I().bannerHidden; }
void Ads::Banner::Reset() { I().bannerHidden = false; }

}  // namespace Quenor::Ostrel
