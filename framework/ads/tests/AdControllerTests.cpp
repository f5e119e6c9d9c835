/*
 * Tests the interstitial, background interstitial, rewarded and banner controllers through the ad
 * manager, with a scripted SDK in place of a network. A typical test starts the manager from a
 * JSON configuration, calls Fill to offer an ad, asks a controller to show it, then plays the
 * SDK's part with Shown, Reward, Close or a failure and pumps so that the controller reacts. Time
 * moves only by explicit steps, which makes cooldowns, retries and grace periods exact. Much of
 * the state involved is static, so fixtures and loops reset or restore it, and tables of cases
 * start the manager anew for each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/ads/IPreBGInterScreen.h"
#include "framework/ads/tests/AdTestNetworkSupport.h"
#include "framework/ads/PenaltyManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/UIElements.h"
#include "framework/core/SuperUser.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

using namespace Monetization::Internal;
using Monetization::AdConditionModifier;

// Base for the interstitial tests. It does not start the manager, as each test needs its own
// configuration first.
class InterstitialControllerTest : public AdNetworkTest {
public:
    IInterstitialController& Inter() { return manager->Interstitial(); }
    // Shows a filled ad and closes it.
    void ShowOnce(const AdConditionModifier* modifier = nullptr) {
        Fill(AdType::Inter);
        // Stays empty if the callback never runs, so the final check fails for a lost callback as
        // well as for a wrong result.
        std::optional<AdAttemptResult> got;
        // A second ShowOnce soon after the first needs a modifier without cooldown, or the show is
        // refused and the check below fails.
        Inter().Show(game, "LevelEnd", [&](AdAttemptResult r) { got = r; }, modifier);
        sdk().Shown(AdType::Inter);
        sdk().Close(AdType::Inter);
        Pump();
        // ASSERT leaves only this helper, not the test that called it; the test goes on with a
        // failure recorded.
        ASSERT_EQ(got, AdAttemptResult::Success);
    }
};

// Each row breaks one condition, and some break two to pin the order of the checks. "low level
// offline" has both a low level and no connection and must answer LowLevel, so the level is tested
// before the connection.
TEST_F(InterstitialControllerTest, CanShowAnswersTheFirstFailingCheck) {
    AdConditionModifier noCooldown;
    noCooldown.Cooldown = 0;
    // Copied from noCooldown on purpose: with the cooldown still on, the two shows before it would
    // give Cooldown instead of testing the cap.
    AdConditionModifier noCap = noCooldown;
    // A cap of 0 in the modifier lifts the configured cap of 2, so a third ad is allowed after two
    // shows.
    noCap.MaxAdsPerSession = 0;
    AdConditionModifier zeroEcpm;
    zeroEcpm.MinimumEcpm = 0;
    AdConditionModifier highEcpm;
    // eCPM is revenue per thousand impressions, so a fill at 0.001 comes to 1, which is under 5
    // and gives LowEcpm.
    highEcpm.MinimumEcpm = 5;
    struct Case {
        const char* name;
        const char* config;
        // Runs after StartManager, because the steps use the live manager. In the level interval
        // row an ad is shown at level 5 and the next is asked for at level 6: one level apart is
        // less than the interval of 2.
        std::function<void(InterstitialControllerTest&)> setUp;
        const AdConditionModifier* modifier;
        AdAttemptResult expected;
    } cases[] = {
        {"inactive", R"({"min_level":0})",
         [](auto& t) { dynamic_cast<IAdComponent&>(t.Inter()).Deactivate(); }, nullptr, AdAttemptResult::NotReady},
        {"low level offline", R"({"min_level":4})",
         [](auto& t) { UserData::SetProgress(3); t.Fill(AdType::Inter); t.Online(false); }, nullptr, AdAttemptResult::LowLevel},
        {"cap 2 reached", R"({"min_level":0,"max_inter_per_session":2})",
         [&](auto& t) { t.ShowOnce(&noCooldown); t.ShowOnce(&noCooldown); t.Fill(AdType::Inter); }, &noCooldown, AdAttemptResult::SessionLimit},
        {"cap 0 never limits", R"({"min_level":0,"max_inter_per_session":2})",
         [&](auto& t) { t.ShowOnce(&noCooldown); t.ShowOnce(&noCooldown); t.Fill(AdType::Inter); }, &noCap, AdAttemptResult::Success},
        {"cooldown with period 0", R"({"min_level":0,"default":60,"minimum":30,"every_x_levels":0})",
         [](auto& t) { t.ShowOnce(); t.Seconds(59, 1); t.Fill(AdType::Inter); }, nullptr, AdAttemptResult::Cooldown},
        {"cooldown passed", R"({"min_level":0,"default":60,"every_x_levels":0})",
         [](auto& t) { t.ShowOnce(); t.Seconds(61, 1); t.Fill(AdType::Inter); }, nullptr, AdAttemptResult::Success},
        {"level interval", R"({"min_level":0,"level_interval":2})",
         [&](auto& t) { UserData::SetProgress(5); t.ShowOnce(&noCooldown); UserData::SetProgress(6); t.Fill(AdType::Inter); }, &noCooldown,
         AdAttemptResult::LevelCooldown},
        {"offline with fill", R"({"min_level":0})", [](auto& t) { t.Fill(AdType::Inter); t.Online(false); }, nullptr,
         AdAttemptResult::NoConnectionWithFill},
        {"offline without fill", R"({"min_level":0})", [](auto& t) { t.Online(false); }, nullptr, AdAttemptResult::NoConnection},
        {"no fill before any load", R"({"min_level":0})", [](auto&) {}, nullptr, AdAttemptResult::NoFillFirstRequest},
        {"no fill after a load", R"({"min_level":0})", [](auto& t) { t.ShowOnce(); }, &noCooldown, AdAttemptResult::NoFill},
        {"minimum eCPM 0 is no test", R"({"min_level":0})", [](auto& t) { t.Fill(AdType::Inter, 0.000001); }, &zeroEcpm,
         AdAttemptResult::Success},
        {"eCPM below the minimum", R"({"min_level":0})", [](auto& t) { t.Fill(AdType::Inter, 0.001); }, &highEcpm, AdAttemptResult::LowEcpm},
        // Last: the grant outlives UserData::Reset.
        {"no ads", R"({"min_level":0})", [](auto& t) { t.Fill(AdType::Inter); UserData::SetNoAds(); }, nullptr, AdAttemptResult::NoAds},
    };
    // The rows share one fixture, so progress and connectivity are put back before each start;
    // otherwise the level or offline state of one row would decide the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::Reset();
        Online(true);
        StartManager(c.config);
        c.setUp(*this);
        // Only asks, without showing, so the answer itself changes no counters.
        EXPECT_EQ(Inter().CanShow(c.modifier), c.expected);
    }
}

// The show's own callback belongs to one attempt and is spent after one call, while the dismissal
// listeners hear every close the SDK reports.
TEST_F(InterstitialControllerTest, ShowRunsTheCallbackOnceThenTheDismissalListeners) {
    StartManager();
    std::vector<std::string> heard;
    AdCallbacks::AddInterstitialAdDismissedListener(Listener<>([&] { heard.push_back("dismissed"); }));
    Fill(AdType::Inter);
    Inter().Show(game, "LevelEnd", [&](AdAttemptResult r) { heard.push_back("callback " + std::to_string(static_cast<int>(r))); });
    // The pause begins with Show itself, before the SDK has reported the ad as shown.
    EXPECT_TRUE(AppPauseTracker::IsPausedInternally());
    sdk().Shown(AdType::Inter);
    sdk().Close(AdType::Inter);
    // A repeated close from the SDK must not call the callback again.
    sdk().Close(AdType::Inter);
    Pump();
    // The number is the enum value of the result. The callback comes first and once; the two
    // closes give two "dismissed".
    EXPECT_EQ(heard, (std::vector<std::string>{"callback 1", "dismissed", "dismissed"}));
    EXPECT_FALSE(AppPauseTracker::IsPausedInternally());
    EXPECT_EQ(SuperUser::InterStats.ImpressionCount, 1);
}

// Being online counts as watched even when there was no ad to show, and being offline counts as
// missed even when an ad was ready. A refusal by cooldown counts as neither.
TEST_F(InterstitialControllerTest, ShowOutcomesCountForThePenalty) {
    struct Case {
        const char* name;
        std::function<void(InterstitialControllerTest&)> setUp;
        int watched, missed;
    } cases[] = {
        {"shown", [](auto& t) { t.Fill(AdType::Inter); }, 1, 0},
        {"no fill online", [](auto&) {}, 1, 0},
        {"offline", [](auto& t) { t.Online(false); }, 0, 1},
        {"offline with fill", [](auto& t) { t.Fill(AdType::Inter); t.Online(false); }, 0, 1},
        {"cooldown", [](auto& t) { t.ShowOnce(); t.Fill(AdType::Inter); }, 0, 0},
    };
    PenaltyManager::Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Online(true);
        StartManager(R"({"min_level":0,"default":60})");
        c.setUp(*this);
        // Read after the set-up, because the ShowOnce in the cooldown row counts as watched
        // itself. Only the change made by the Show below is compared, so counts left by earlier
        // rows do not matter.
        const int watched = PenaltyManager::WatchedInterstitialData().back(), missed = PenaltyManager::MissedInterstitialData().back();
        Inter().Show(game, "LevelEnd");
        EXPECT_EQ(PenaltyManager::WatchedInterstitialData().back() - watched, c.watched);
        EXPECT_EQ(PenaltyManager::MissedInterstitialData().back() - missed, c.missed);
    }
}

// The first failure is hidden from the caller and answered with another show; only the second
// failure reaches the callback.
TEST_F(InterstitialControllerTest, FailedPlayIsReplayedOnceSilently) {
    StartManager();
    std::vector<AdAttemptResult> got;
    Fill(AdType::Inter);
    Inter().Show(game, "LevelEnd", [&](AdAttemptResult r) { got.push_back(r); });
    Fill(AdType::Inter);   // a second ad is ready for the replay
    sdk().FailPlay(AdType::Inter);
    Pump();
    // Still no result although a play has failed: the attempt goes on with the second ad, hence
    // two shows below.
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(sdk().Shows(AdType::Inter), 2);
    sdk().FailPlay(AdType::Inter);
    Pump();
    EXPECT_EQ(got, std::vector<AdAttemptResult>{AdAttemptResult::FailedToPlay});
}

// Measures each delay from outside, by counting the pumps between a failed load and the next
// request.
TEST_F(InterstitialControllerTest, FailedLoadsRetryWithGrowingDelays) {
    StartManager();
    std::vector<int> delays;
    for (int failure = 0; failure < 8; ++failure) {
        // The loop below waits for the count to move past this value, so it works whatever the
        // number of earlier requests.
        const int before = sdk().Requests(AdType::Inter);
        sdk().FailLoad(AdType::Inter);
        Pump();
        int waited = 0;
        // The bound of 200 lies above the longest expected delay of 133, so a retry that never
        // comes ends as a wrong number and not as an endless loop.
        while (sdk().Requests(AdType::Inter) == before && waited < 200) {
            Pump(1);
            ++waited;
        }
        delays.push_back(waited);
    }
    // The values fit 5 plus a power of two: 5+2=7, 5+4=9, up to 5+128=133. The repeated 133 shows
    // that the growth stops there.
    EXPECT_EQ(delays, (std::vector<int>{7, 9, 13, 21, 37, 69, 133, 133}));
}

TEST_F(InterstitialControllerTest, RewardedCloseRestartsTheCooldownWhenConfigured) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        AdCallbacks::Reset();
        StartManager(reset ? R"({"min_level":0,"default":30,"reset_cooldown_after_rewarded":true})" : R"({"min_level":0,"default":30})");
        // Longer than the 30 s cooldown, so by now an interstitial is allowed and only the
        // rewarded close can forbid it again.
        Seconds(40, 1);
        Fill(AdType::Inter);
        AdCallbacks::RewardedAdDismissed();
        Seconds(10, 1);
        // With the reset, 10 s have passed of the new 30 s, which gives Cooldown. Without it, 50 s
        // have passed since the start and the ad may show.
        EXPECT_EQ(Inter().CanShow(), reset ? AdAttemptResult::Cooldown : AdAttemptResult::Success);
    }
}

// Both full-screen controllers ask for an ad whenever the device comes back online, only while active.
TEST_F(InterstitialControllerTest, ConnectivityTogglesRequestAnAdWhileActive) {
    for (AdType type : {AdType::Inter, AdType::Rewarded}) {
        SCOPED_TRACE(ToString(type));
        // Offline before the start, so that the manager's own first request does not blur the
        // counts.
        Online(false);
        StartManager();
        // The casts are to references, so a controller that is not an IAdComponent throws
        // std::bad_cast and fails the test.
        auto& component = type == AdType::Inter ? dynamic_cast<IAdComponent&>(manager->Interstitial())
                                                : dynamic_cast<IAdComponent&>(manager->RewardedVideo());
        EXPECT_EQ(sdk().Requests(type), 0) << "offline: nothing asked";
        Online(true);
        EXPECT_EQ(sdk().Requests(type), 1);
        Online(false);
        Online(true);
        EXPECT_EQ(sdk().Requests(type), 2) << "each return online asks again";
        component.Deactivate();
        Online(false);
        Online(true);
        EXPECT_EQ(sdk().Requests(type), 2) << "a deactivated controller does not listen";
        component.Activate();
        // Activating while online asks at once, without waiting for the connection to change.
        EXPECT_EQ(sdk().Requests(type), 3);
    }
}

// A game's pre-interstitial screen: it waits for the test to let it go.
class BgInterTestPreScreen : public Engine::Component, public Monetization::IPreBGInterScreen {
public:
    // Keeps the callback instead of running it, so the controller stays waiting until the test
    // calls Dismiss.
    void Initialize(std::function<void()> onDismiss) override {
        dismiss = std::move(onDismiss);
        ++initialized;
    }
    void Dismiss() override {
        // The callback is moved out before it runs, so it may replace the stored one without
        // destroying the function being executed. With none stored, nothing is called.
        if (auto d = std::move(dismiss)) d();
    }
    std::function<void()> dismiss;
    // Static, since the template creates the component and the test has no instance to ask.
    static inline int initialized = 0;
    // Written by the registered template and read by the test to dismiss the screen.
    static inline BgInterTestPreScreen* last = nullptr;
};

// Adds what a return from the background depends on: a clean pause tracker, a session, a named
// scene to restrict and the game's screen setting.
class BackgroundInterstitialTest : public InterstitialControllerTest {
public:
    void SetUp() override {
        InterstitialControllerTest::SetUp();
        AppPauseTracker::Reset();
        SessionTracker::Init();
        // The scene must be registered before it is loaded; its name is the one used in the
        // restrictions row.
        Engine::SceneManager::Register("BgInterGame", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadSceneImmediate("BgInterGame");
        settings = DeveloperData::Instance();
        ASSERT_NE(settings, nullptr);
        // The settings object is reached through a static instance, so a changed screen name would
        // carry over into later tests if TearDown did not put it back.
        savedScreen = settings->BackgroundInterstitialScreen;
        BgInterTestPreScreen::initialized = 0;
    }
    void TearDown() override {
        settings->BackgroundInterstitialScreen = savedScreen;
        AppPauseTracker::Reset();
        InterstitialControllerTest::TearDown();
    }
    // The background values over an upper bound that never caps the required time.
    void Start(const std::string& background) {
        // Splices a field into the given object by dropping its opening brace:
        // {"required_time":40} becomes {"maximum_required_time":600,"required_time":40}. The
        // argument needs at least one field, or a trailing comma is left.
        remote->live[FullscreenAdConfig::BG_INTER_CONFIG_KEY] = R"({"maximum_required_time":600,)" + background.substr(1);
        // All ordinary limits are 0 here, so the background rules alone decide the outcome.
        StartManager(R"({"min_level":0,"default":0,"minimum":0,"level_interval":0})");
        Fill(AdType::Inter);
        Seconds(5, 1);   // well past the start's own resumes
    }
    // Plays one trip to the background. The clock moves between pause and resume without any
    // pumping, so the controller sees a single jump and decides on the return.
    void Away(double seconds, PauseReason reason = PauseReason::User) {
        AppPauseTracker::NotifyPause(reason);
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds));
        AppPauseTracker::NotifyResume(reason);
        Pump();
    }
    std::shared_ptr<DeveloperData> settings;
    std::string savedScreen;
};

// Pins the borders of the rules. Three quarters of 40 s is 30 s: 30 is not above it and shows
// nothing, 31 does. With a time-out of 100 s, a return after exactly 100 still shows and one after
// 101 does not.
TEST_F(BackgroundInterstitialTest, AReturnShowsOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        const char* config;
        std::function<void(BackgroundInterstitialTest&)> before;
        double away;
        int shows;
    } cases[] = {
        {"30 of 40 s is not above three quarters", R"({"required_time":40})", nullptr, 30, 0},
        {"31 of 40 s", R"({"required_time":40})", nullptr, 31, 1},
        {"2 s after a purchase", R"({"required_time":40})",
         [](auto& t) { t.Away(1, PauseReason::Purchase); t.Seconds(2, 1); }, 60, 0},
        {"a required time of 0", R"({"required_time":0})", nullptr, 60, 0},
        {"a restricted scene", R"({"required_time":40,"restrictions":["BgInterGame"]})", nullptr, 60, 0},
        {"beyond the time-out", R"({"required_time":40,"timeout":100})", nullptr, 101, 0},
        {"within the time-out", R"({"required_time":40,"timeout":100})", nullptr, 100, 1},
        {"below the background minimum level", R"({"required_time":40,"minimum_level":5})", nullptr, 60, 0},
        {"skipped once", R"({"required_time":40})", [](auto& t) { t.Inter().SkipNextBgInter(true); }, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.config);
        if (c.before) c.before(*this);
        // Taken after the row's own preparation, so that only the return below is counted.
        const int before = sdk().Shows(AdType::Inter);
        Away(c.away);
        EXPECT_EQ(sdk().Shows(AdType::Inter) - before, c.shows);
        // A shown ad has to be closed here, or it would still be open when the next row starts.
        if (c.shows) {
            sdk().Shown(AdType::Inter);
            sdk().Close(AdType::Inter);
            Pump();
        }
    }
    // The skip lasts one return only.
    Away(60);
    // The last row used up its skip on its own return. This one is again 60 s long with the same
    // settings, so the ad shows.
    EXPECT_EQ(sdk().Shows(AdType::Inter), 1);
}

// The screen needs two permissions, the configuration's flag and the game's
// SetBGInterScreenActive. Three returns play it without the second, with both, and with a template
// lacking the screen component.
TEST_F(BackgroundInterstitialTest, ThePreInterstitialScreenComesFirstWhenEnabled) {
    // Keeps a pointer to the component it adds, the only way for the test to dismiss the screen
    // later.
    Engine::Templates::Register("BgInterTestPreScreen", [](Engine::GameObject& root) {
        BgInterTestPreScreen::last = root.AddComponent<BgInterTestPreScreen>();
    });
    Engine::Templates::Register("BgInterTestPlainScreen", [](Engine::GameObject&) {});
    settings->BackgroundInterstitialScreen = "BgInterTestPreScreen";
    Start(R"({"required_time":40,"pre_bg_inter_screen_enabled":true})");
    Away(60);
    EXPECT_EQ(sdk().Shows(AdType::Inter), 1) << "the game has not allowed the screen";
    sdk().Shown(AdType::Inter);
    sdk().Close(AdType::Inter);
    Pump();

    Fill(AdType::Inter);
    Inter().SetBGInterScreenActive(true);
    Seconds(41, 1);   // past the 40 s cooldown the last ad started
    Away(60);
    // An ASSERT, because the lines below use the pointer that is set only if the screen was built.
    ASSERT_EQ(BgInterTestPreScreen::initialized, 1);
    EXPECT_EQ(sdk().Shows(AdType::Inter), 1) << "the ad waits for the screen";
    BgInterTestPreScreen::last->Dismiss();
    // Checked without pumping: the dismissal starts the ad directly from the callback.
    EXPECT_EQ(sdk().Shows(AdType::Inter), 2);
    sdk().Shown(AdType::Inter);
    sdk().Close(AdType::Inter);
    Pump();

    // A template that is not such a screen: an error, and the ad as without one.
    settings->BackgroundInterstitialScreen = "BgInterTestPlainScreen";
    Fill(AdType::Inter);
    Seconds(41, 1);
    Away(60);
    // Shown straight away with nothing to dismiss, so a wrong template does not cost the ad.
    EXPECT_EQ(sdk().Shows(AdType::Inter), 3);
}

// Starts the manager in SetUp, as these tests all use its default configuration.
class RewardedControllerTest : public AdNetworkTest {
public:
    void SetUp() override {
        AdNetworkTest::SetUp();
        StartManager();
    }
    IRewardedController& Rewarded() { return manager->RewardedVideo(); }
    // Stops with the ad open, neither rewarded nor closed, so each test can choose the order of
    // those two. It may be called again in the same test, and results then collects the answers of
    // both shows.
    void Watch() {
        Fill(AdType::Rewarded);
        Rewarded().Show(hint, "InGameRewardedHint", [this](RewardedAttemptResult r) { results.push_back(r); });
        sdk().Shown(AdType::Rewarded);
        Pump();
    }
    ScreenInternal hint{"Game"};
    // A list and not a single value, so a callback that ran twice would be seen as an extra entry.
    std::vector<RewardedAttemptResult> results;
};

// A close without a reward gives no answer yet, because the reward may still follow. The rows put
// the end of the wait between 0.5 s, where a late reward still gives Success, and 1.5 s, where the
// show has already ended Aborted.
TEST_F(RewardedControllerTest, RewardAndCloseInEitherOrderWithinTheGrace) {
    using R = RewardedAttemptResult;
    struct Case {
        const char* name;
        double rewardAfterClose;   // negative: before the close; none: never
        std::vector<R> atClose, atEnd;
    } cases[] = {
        {"reward before close", -1, {R::Success}, {R::Success}},
        {"reward 0.5 s after", 0.5, {}, {R::Success}},
        {"reward 1.5 s after", 1.5, {}, {R::Aborted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        Watch();
        if (c.rewardAfterClose < 0) sdk().Reward(AdType::Rewarded);
        sdk().Close(AdType::Rewarded);
        Pump();
        // Empty for the rows with a late reward: the callback is held back at the close.
        EXPECT_EQ(results, c.atClose);
        if (c.rewardAfterClose >= 0) {
            Seconds(c.rewardAfterClose);
            sdk().Reward(AdType::Rewarded);
            Pump();
        }
        // Runs past the end of the wait in each row, so a second, belated answer would show up in
        // the comparison.
        Seconds(2);
        EXPECT_EQ(results, c.atEnd);
    }
}

// The order is the reverse of the interstitial's, where the callback comes before the listeners.
TEST_F(RewardedControllerTest, TheDismissalListenersRunBeforeTheCallback) {
    std::vector<std::string> heard;
    AdCallbacks::AddPersistentRewardedAdDismissedListener(Listener<>([&] { heard.push_back("dismissed"); }));
    Fill(AdType::Rewarded);
    Rewarded().Show(hint, "InGameRewardedHint", [&](RewardedAttemptResult) { heard.push_back("callback"); });
    // Paused by the show itself, and released by the time the close has been handled, as checked
    // at the end.
    EXPECT_TRUE(AppPauseTracker::IsPausedInternally());
    sdk().Reward(AdType::Rewarded);
    sdk().Close(AdType::Rewarded);
    Pump();
    EXPECT_EQ(heard, (std::vector<std::string>{"dismissed", "callback"}));
    EXPECT_FALSE(AppPauseTracker::IsPausedInternally());
}

// If the wait of the first show went on, its Aborted would arrive while the second ad is still
// open.
TEST_F(RewardedControllerTest, ANewShowCancelsThePendingAbort) {
    Watch();
    sdk().Close(AdType::Rewarded);
    Pump();
    // Short enough to stay inside the wait, so the first show is still undecided when the next
    // begins.
    Seconds(0.5);
    Watch();   // the earlier show's wait ends here, without Aborted
    Seconds(2);
    // 2.5 s after the first close there is still no answer, so the old wait is gone and not merely
    // delayed.
    EXPECT_TRUE(results.empty());
    sdk().Reward(AdType::Rewarded);
    sdk().Close(AdType::Rewarded);
    Pump();
    // Exactly one result for two shows, and it belongs to the second.
    EXPECT_EQ(results, std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success});
}

// A reward that comes too late must be dropped and not kept, or the next ad would pay out without
// being watched.
TEST_F(RewardedControllerTest, ALateRewardDoesNotPayTheNextAd) {
    Watch();
    sdk().Close(AdType::Rewarded);
    Seconds(1.5);
    sdk().Reward(AdType::Rewarded);   // after the grace: this show already ended Aborted
    Pump();
    // Removes the Aborted of the first show, so that only the second one's answer is compared.
    results.clear();
    Watch();
    sdk().Close(AdType::Rewarded);    // the next ad closes unwatched
    Pump();
    Seconds(1.5);
    EXPECT_EQ(results, std::vector<RewardedAttemptResult>{RewardedAttemptResult::Aborted});
}

TEST_F(RewardedControllerTest, RefusalsAnswerAtOnce) {
    using R = RewardedAttemptResult;
    // Returns what the callback has delivered by the time Show returns. Nothing is pumped, so an
    // answer that came later would leave the optional empty and fail the comparison.
    auto attempt = [&] {
        std::optional<R> got;
        Rewarded().Show(hint, "InGameRewardedHint", [&](R r) { got = r; });
        return got;
    };
    EXPECT_EQ(attempt(), R::NoFillFirstRequest);
    Watch();
    sdk().Reward(AdType::Rewarded);
    sdk().Close(AdType::Rewarded);
    Pump();
    // Differs from the first refusal because an ad has been loaded before; the one that was
    // watched is used up.
    EXPECT_EQ(attempt(), R::NoFill);
    Fill(AdType::Rewarded);
    Online(false);
    EXPECT_EQ(attempt(), R::NoConnectionWithFill);
    // The three refused attempts leave the impression count at the one ad that was shown.
    EXPECT_EQ(SuperUser::RewardedStats.ImpressionCount, 1);
}

// Puts the static banner, orientation and layout state into a known portrait start before each
// test and restores it afterwards.
class BannerControllerTest : public AdNetworkTest {
public:
    void SetUp() override {
        AdNetworkTest::SetUp();
        BannerPlaceholder::ManualDestroy = false;
        // Begins as if the game had hidden the banner, so tests have to call Show to see one.
        BannerPlaceholder::ManualHide = true;
        // Decides whether the manager serves the test banner or only the placeholder.
        TestAdManager::ServeBanner = true;
        OrientationManager::Reset();
        UIElements::Reset();
        // Set before the orientation manager starts, so that it begins in portrait; landscape
        // would take the banner away.
        Engine::Application::SetScreenSize(1080, 1920);
        OrientationManager::Init();
        Frame();
    }
    void TearDown() override {
        AdNetworkTest::TearDown();
        TestAdManager::ServeBanner = true;
        BannerPlaceholder::ManualDestroy = false;
        // Goes back to false, not to the true set in SetUp, so the hide does not reach tests
        // outside this fixture.
        BannerPlaceholder::ManualHide = false;
        Monetization::BannerConfig::Reset();
        OrientationManager::Reset();
        UIElements::Reset();
    }
    // The banner over a configuration that lets every level have it.
    TestBannerController& Start(const std::string& bannerConfig = "{}") {
        // Puts min_level in front of the given fields. "{}" has length 2 and gets no comma, giving
        // {"min_level":0}, while {"timer":30} becomes {"min_level":0,"timer":30}.
        remote->live[Monetization::BannerConfig::KEY] = R"({"min_level":0)" + std::string(bannerConfig.size() > 2 ? "," : "") + bannerConfig.substr(1);
        // The configuration is refreshed after the remote value is written and before the manager
        // starts, so the controller sees the new values.
        Monetization::BannerConfig::Refresh();
        StartManager();
        manager->CheckBannerComponent();
        Pump();
        // The cast also proves that the network's banner is serving and not the placeholder.
        auto* banner = dynamic_cast<TestBannerController*>(&manager->Banner());
        EXPECT_NE(banner, nullptr);
        return *banner;
    }
    void Rotate(bool landscape) {
        // Only the screen size changes; the frame that follows lets the orientation manager notice
        // it.
        Engine::Application::SetScreenSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
        Frame();
    }
    using Blocker = BaseBannerController::BannerBlocker;
};

// Follows the banner from creation to hide and separates three things: the reserved strip, the
// banner area inside it and the network's own banner.
TEST_F(BannerControllerTest, StartsHiddenAndShowsOnceLoaded) {
    TestBannerController& banner = Start();
    EXPECT_EQ(banner.Blockers(), Blocker::ManualHide) << "activated: only the game's hide is left";
    EXPECT_EQ(banner.creates, 1);
    EXPECT_TRUE(banner.Strip().Active());
    EXPECT_FALSE(banner.Strip().BannerAreaVisible()) << "hidden: the strip is reserved, the banner area empty";

    banner.Show();   // before the banner loaded: "loaded(false)"
    EXPECT_EQ(banner.shows, 0);
    EXPECT_FALSE(banner.OnScreen());
    // The area opens on the game's request, before there is a banner to fill it.
    EXPECT_TRUE(banner.Strip().BannerAreaVisible());
    EXPECT_EQ(banner.Strip().BannerAreaSize(), (Monetization::BannerSize{320, 55}));
    Fill(AdType::Banner);
    EXPECT_EQ(banner.shows, 1) << "shown as it loads";
    EXPECT_TRUE(banner.OnScreen());
    // The eCPM is known only once a banner has loaded; it drops to 0 when the banner is destroyed,
    // as the next test checks.
    EXPECT_DOUBLE_EQ(banner.LoadedAdEcpm(), 2);

    banner.Hide();
    banner.Hide();
    EXPECT_EQ(banner.hides, 1) << "a second hide changes nothing";
    EXPECT_TRUE(banner.OnScreen()) << "a hide leaves the banner in place";
}

// Both changes destroy the network's banner, but only the offline one is expected to keep its
// space. The counters run on through the test: creates goes from 1 at the start to 2 online, 3 in
// portrait and 4 after the game's own Create.
TEST_F(BannerControllerTest, OfflineKeepsTheStripLandscapeDropsIt) {
    TestBannerController& banner = Start();
    banner.Show();
    Fill(AdType::Banner);

    Online(false);
    EXPECT_EQ(banner.destroys, 1);
    EXPECT_FALSE(banner.OnScreen());
    EXPECT_TRUE(banner.Strip().Active()) << "offline keeps the strip reserved";
    EXPECT_DOUBLE_EQ(banner.LoadedAdEcpm(), 0);
    Online(true);
    EXPECT_EQ(banner.creates, 2);

    Rotate(true);
    EXPECT_EQ(banner.destroys, 2);
    EXPECT_FALSE(banner.Strip().Active()) << "landscape removes the strip";
    Rotate(false);
    EXPECT_EQ(banner.creates, 3);
    EXPECT_TRUE(banner.Strip().Active());

    banner.Destroy();
    // A destroy asked for by the game gives the space back too, unlike losing the connection.
    EXPECT_FALSE(banner.Strip().Active());
    banner.Create();
    EXPECT_EQ(banner.creates, 4);
}

TEST_F(BannerControllerTest, LoadsRefreshAtTheTimerAndRetryWithGrowingDelays) {
    TestBannerController& banner = Start(R"({"timer":30})");
    banner.Show();
    Fill(AdType::Banner);
    // Half-second steps stop just short of the 30 s timer; the next two steps reach 30.5 s and
    // cross it.
    Seconds(29.5, 0.5);
    // Still 0 after the first fill, so this counter covers only the loads asked for after
    // creation.
    EXPECT_EQ(banner.loads, 0);
    Seconds(1, 0.5);
    EXPECT_EQ(banner.loads, 1) << "the next banner after the 30 s refresh";

    std::vector<int> delays;
    for (int failure = 0; failure < 8; ++failure) {
        const int before = banner.loads;
        sdk().FailLoad(AdType::Banner);
        Pump();
        int waited = 0;
        // Bounded like the interstitial retry test, so a missing retry shows up as 200 and not as
        // a hang.
        while (banner.loads == before && waited < 200) {
            Pump(1);
            ++waited;
        }
        delays.push_back(waited);
    }
    // The same sequence as for interstitials, with the delay growing to 133 and staying there.
    EXPECT_EQ(delays, (std::vector<int>{7, 9, 13, 21, 37, 69, 133, 133}));
}

// Show and Hide asked of one banner component must still hold for the one that replaces it, in
// both directions: first from placeholder to network banner, then across a deactivation.
TEST_F(BannerControllerTest, TheGamesLastRequestCarriesAcrossComponents) {
    TestAdManager::ServeBanner = false;
    remote->live[Monetization::BannerConfig::KEY] = R"({"min_level":0})";
    Monetization::BannerConfig::Refresh();
    StartManager();
    manager->CheckBannerComponent();
    manager->Banner().Show();   // the placeholder serves: it only remembers
    // The later call wins, so the remembered state is hidden.
    manager->Banner().Hide();
    TestAdManager::ServeBanner = true;
    // The serving component is let go before the check, so that the manager chooses again with
    // ServeBanner now true.
    manager->DeactivateBannerComponent();
    manager->CheckBannerComponent();
    Pump();
    auto* banner = dynamic_cast<TestBannerController*>(&manager->Banner());
    ASSERT_NE(banner, nullptr);
    Fill(AdType::Banner);
    EXPECT_EQ(banner->shows, 0) << "hidden before the network came: hidden now";

    banner->Show();
    EXPECT_EQ(banner->shows, 1);
    manager->DeactivateBannerComponent();
    // A deactivation hides the banner for its own reason and must not be mistaken for the game's
    // wish to hide it.
    EXPECT_FALSE(BannerPlaceholder::ManualHide) << "the game's show is kept for the next component";
    // Blockers is a set of bits, so the mask tests this one reason whatever others are set.
    EXPECT_EQ(banner->Blockers() & Blocker::Deactivate, Blocker::Deactivate);
    EXPECT_FALSE(banner->Strip().Active());
    manager->CheckBannerComponent();
    // The same controller is used again after a deactivation, so its state carries on.
    EXPECT_EQ(&manager->Banner(), banner);
    // No reason to hide is left: activation lifted its own blocker, and the game's last request
    // was to show.
    EXPECT_EQ(banner->Blockers(), Blocker::None);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
