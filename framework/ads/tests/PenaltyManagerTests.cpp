// The ad-avoidance penalty from stored histories, the remote value, connectivity, purchases and the
// administrator's override.
#include "framework/ads/PenaltyManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/core/Initializer.h"

namespace Quenor::Ostrel::Testing {
namespace {

// The manager is static and reads its histories, the progress and the connection in Init(), so a
// test stores these first and calls Init() last. Histories are comma-separated counts, one per
// session with the newest at the end, and the penalty follows from the watched share of their
// totals.
class Penalties : public AdsTest {
protected:
    // `sessions` kept sessions totalling `watched` and `missed` (all in the first one).
    static void StoreHistory(int sessions, int watched, int missed) {
        // Only the first entry carries a count and the rest are zeros, so (3, 1, 1) stores "1,0,0"
        // twice. The totals stay as given while the number of kept sessions varies.
        std::string w = std::to_string(watched), m = std::to_string(missed);
        for (int i = 1; i < sessions; ++i) w += ",0", m += ",0";
        Engine::PlayerPrefs::SetString(PenaltyManager::WATCHED_INTERSTITIAL_DATA_KEY, w);
        Engine::PlayerPrefs::SetString(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY, m);
    }
    static void Online(bool online) {
        // The reachability is set before the listener is told, so that code reacting to the change
        // finds the two in agreement.
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
        ConnectionListener::CompareStatus(online);
    }
};

TEST_F(Penalties, TheLevelComesFromTheShareOfInterstitialsWatched) {
    struct Case {
        const char* name;
        int sessions, watched, missed, progress;
        bool online;
        const char* remote;   // null: the default object
        Penalty expected;
    };
    // Two of ten watched is 20 percent. In the row with six thresholds that is not below 10, 15 or
    // 20 but is below 25, the fourth, hence Green; the last two values are cut off. None watched
    // falls in the lowest band, Black. A history shorter than the session limit, or one with
    // nothing missed, gives no penalty.
    const Case cases[] = {
        {"online: none, whatever the history", 10, 2, 8, 60, true, nullptr, Penalty::None},
        {"8 of 10 sessions kept: not yet", 8, 2, 8, 60, false, nullptr, Penalty::None},
        {"2 watched, 8 missed at progress 60 offline", 10, 2, 8, 60, false, nullptr, Penalty::Red},
        {"below the minimum progress", 10, 2, 8, 40, false, nullptr, Penalty::None},
        {"nothing missed", 10, 5, 0, 60, false, nullptr, Penalty::None},
        {"6 of 10 watched", 10, 6, 4, 60, false, nullptr, Penalty::Green},
        {"none watched", 10, 0, 5, 60, false, nullptr, Penalty::Black},
        {"six thresholds: the first four", 10, 2, 8, 60, false,
         R"({"session_limit":10,"minimum_progress":50,"thresholds":[10,15,20,25,90,95]})", Penalty::Green},
        {"no minimum progress or thresholds: their defaults", 10, 2, 8, 60, false, R"({"session_limit":10})", Penalty::Red},
        {"thresholds of another type: the default", 10, 2, 8, 60, false, R"({"session_limit":10,"thresholds":"x"})", Penalty::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also clears the connection state, so Online() has to come after it. Init()
        // comes last because it reads all that is stored here.
        ResetAds();
        Engine::PlayerPrefs::DeleteAll();
        remote->live.erase(PenaltyManager::CONFIG_KEY);
        if (c.remote) remote->live[PenaltyManager::CONFIG_KEY] = c.remote;
        StoreHistory(c.sessions, c.watched, c.missed);
        Engine::PlayerPrefs::SetInt("DEZ.Progress", c.progress);
        Online(c.online);
        PenaltyManager::Init();
        EXPECT_EQ(PenaltyManager::Status(), c.expected);
        EXPECT_LE(PenaltyManager::Thresholds().size(), 4u);
    }
}

TEST_F(Penalties, GoingOnlineClearsTheLevelAndOfflineRecomputesIt) {
    StoreHistory(10, 2, 8);
    Engine::PlayerPrefs::SetInt("DEZ.Progress", 60);
    Online(false);
    PenaltyManager::Init();
    std::vector<Penalty> heard;
    // Added after Init(), so the first Red is not heard; the list holds just the two changes made
    // by the connection.
    PenaltyManager::AddPersistentListener(Listener<Penalty>([&](Penalty p) { heard.push_back(p); }));
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Red);
    Online(true);
    Online(false);
    EXPECT_EQ(heard, (std::vector<Penalty>{Penalty::None, Penalty::Red}));
    // Going online drops the level but not the history: 2 / (2 + 8) is still 0.2.
    EXPECT_NEAR(PenaltyManager::GetWatchedInterstitialRatio(), 0.2f, 1e-6);
}

TEST_F(Penalties, AForcedLevelHoldsOfflineAndGoesWhenOnline) {
    StoreHistory(10, 9, 1);
    Engine::PlayerPrefs::SetInt("DEZ.Progress", 60);
    Online(false);
    PenaltyManager::Init();
    PenaltyManager::ForcePenaltyStatus(Penalty::Yellow);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Yellow);
    // Registering an interstitial would normally bring the level up to date; a forced one has to
    // survive that.
    PenaltyManager::RegisterInterstitialWatched();
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Yellow);
    Online(true);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
}

TEST_F(Penalties, APurchaseEndsThePenaltyForTheRunAndAfterARestart) {
    StoreHistory(10, 2, 8);
    Engine::PlayerPrefs::SetInt("DEZ.Progress", 60);
    Online(false);
    PenaltyManager::Init();
    ASSERT_EQ(PenaltyManager::Status(), Penalty::Red);
    PenaltyManager::RegisterInAppPurchase();
    // A further miss must not bring the penalty back once a purchase is registered.
    PenaltyManager::RegisterInterstitialMissed();
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);

    // After the restart the stored spending is the only trace of a purchase. ResetAds() clears
    // what the statics remember, so the manager has to find the amount in the preferences; it then
    // keeps no sessions at all.
    Engine::PlayerPrefs::SetFloat(RevenueTracker::TOTAL_MONEY_SPENT_KEY, 4.99f);
    Restart();
    ResetAds();
    Online(false);
    PenaltyManager::Init();
    PenaltyManager::RegisterInterstitialMissed();
    EXPECT_EQ(PenaltyManager::SessionCount(), 0);
    EXPECT_TRUE(PenaltyManager::MissedInterstitialData().empty());
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
}

TEST_F(Penalties, SessionSlotsAreKeptToTheLimitAndSavedOnPause) {
    remote->live[PenaltyManager::CONFIG_KEY] = R"({"session_limit":3})";
    StoreHistory(3, 1, 1);
    PenaltyManager::Init();   // not a new session, histories present: the slot goes on
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData(), (std::vector<int>{1, 0, 0}));
    // The counts go into the last slot: one watched makes "1,0,1" and two missed make "1,0,2".
    PenaltyManager::RegisterInterstitialWatched();
    PenaltyManager::RegisterInterstitialMissed();
    PenaltyManager::RegisterInterstitialMissed();
    BaseEngineHub::CreateInstance();
    Frame();
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PenaltyManager::WATCHED_INTERSTITIAL_DATA_KEY), "1,0,1");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY), "1,0,2");

    Restart();
    ResetAds();
    Engine::PlayerPrefs::DeleteKey(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY);   // one history gone: a new slot
    PenaltyManager::Init();
    // The new slot adds a zero to "1,0,1", and the limit of 3 pushes out the oldest entry, leaving
    // 0, 1, 0. The missed history starts again with that slot alone, so the two lists can differ
    // in length.
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(PenaltyManager::MissedInterstitialData(), (std::vector<int>{0}));
}

TEST_F(Penalties, WithoutASessionLimitNothingIsCounted) {
    // An absent session limit counts as 0, although absent thresholds or an absent minimum
    // progress take their defaults.
    remote->live[PenaltyManager::CONFIG_KEY] = R"({"minimum_progress":50,"thresholds":[10,25,50,75]})";
    StoreHistory(10, 2, 8);
    Engine::PlayerPrefs::DeleteKey(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY);
    PenaltyManager::Init();
    EXPECT_EQ(PenaltyManager::SessionCount(), 0);
    EXPECT_TRUE(PenaltyManager::WatchedInterstitialData().empty());   // the slot opened emptied both
    PenaltyManager::RegisterInterstitialMissed();
    EXPECT_TRUE(PenaltyManager::MissedInterstitialData().empty());
}

TEST_F(Penalties, ADamagedHistoryStartsAfresh) {
    // One entry that does not parse discards its whole history, including the readable 1. The
    // other history is kept and, as a new slot is opened, goes from "3" to 3, 0.
    Engine::PlayerPrefs::SetString(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY, "1,x");
    Engine::PlayerPrefs::SetString(PenaltyManager::WATCHED_INTERSTITIAL_DATA_KEY, "3");
    Engine::Debug::Capture capture;
    EXPECT_NO_THROW(PenaltyManager::Init());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "unreadable penalty history"));
    EXPECT_EQ(PenaltyManager::MissedInterstitialData(), (std::vector<int>{0}));
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData(), (std::vector<int>{3, 0}));
}

TEST_F(Penalties, TheLateStartUpStageRunsInit) {
    const auto late = Initializer::Steps(Initializer::Stage::Late);
    auto step = std::find_if(late.begin(), late.end(), [](const Initializer::Step& s) { return s.className == "Quenor.Ostrel.PenaltyManager"; });
    // Asserted because the iterator is dereferenced below.
    ASSERT_NE(step, late.end());
    EXPECT_EQ(step->methodName, "Init");
    StoreHistory(2, 1, 1);
    step->action();
    // SessionCount() is the configured limit, 10 by default, not the two sessions stored above; it
    // shows that the step really ran Init().
    EXPECT_EQ(PenaltyManager::SessionCount(), 10);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
