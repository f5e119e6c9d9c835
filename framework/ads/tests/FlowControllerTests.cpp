// The eCPM ceiling on a manual wall clock over a temporary preferences store, across fake restarts.
#include "framework/ads/FlowController.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/core/EngineHub.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Drives one interstitial controller at a time and records the ceilings it passes to its setter.
// Revenue is given per impression and eCPM per thousand, so 0.003 counts as 3, and the default
// factor of 5 turns that into a ceiling of 15.
class Flow : public AdsTest {
protected:
    // A controller of the interstitial's flow, as created after a (fake) start.
    FlowController& Start() {
        // The old controller is destroyed before the new one is built, so that two of them do not
        // share the same stored keys.
        flow.reset();
        flow = std::make_unique<FlowController>(AdType::Inter, [this](double c) { ceilings.push_back(c); });
        return *flow;
    }
    // -1 means that the setter was not called since the list was last cleared; the ceilings
    // expected here are positive, so the two cannot be confused.
    double Ceiling() const { return ceilings.empty() ? -1 : ceilings.back(); }
    // What an earlier run left: its last fill `minutesAgo` minutes back.
    void Stored(double minutesAgo, const std::string& ecpm, const std::string& history) {
        const auto then = Engine::WallClock::UtcNow().AddMinutes(-minutesAgo).ToUnixMilliseconds() / 1000;
        Engine::PlayerPrefs::SetString("DEZ.FlowTime.Inter", std::to_string(then));
        if (!ecpm.empty()) Engine::PlayerPrefs::SetString("DEZ.FlowECPM.Inter", ecpm);
        if (!history.empty()) Engine::PlayerPrefs::SetString("DEZ.FlowFillData.Inter", history);
    }
    // The hub is created and given a frame first, so that it is in place when the pause arrives.
    void Pause() {
        BaseEngineHub::CreateInstance();
        Frame();
        Engine::Application::NotifyPause(true);
    }

    std::unique_ptr<FlowController> flow;
    std::vector<double> ceilings;
};

TEST_F(Flow, StartsFromTheStoredCeilingOrTheHistoryAverage) {
    struct Case {
        const char* name;
        double minutesAgo;   // negative: nothing stored
        const char* ecpm;
        const char* history;
        double ceiling;
        std::size_t entriesAfterAFill;
    };
    // A fresh period starts from a reference of 1000, times 5 is 5000. After 10 minutes the stored
    // 3.2 gives 16. Three hours exceed the two-hour limit between sessions, so the average of 2, 4
    // and 6 gives 4 * 5 = 20. A damaged history is dropped whole, and the stored reference of 1 is
    // not used in its place.
    const Case cases[] = {
        {"first run: a new period from the lifted reference", -1, "", "", 5000, 1},
        {"10 minutes after a fill: the stored reference", 10, "3.2", "3.2", 16, 1},
        {"3 hours after: the history's average, a new entry at the next fill", 180, "3.2", "2,4,6", 20, 4},
        {"11 entries stay 11", 180, "1", "1,1,1,1,1,1,1,1,1,1,1", 5, 11},
        {"a damaged history starts afresh", 180, "1", "2,x,6", 5000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        ceilings.clear();
        if (c.minutesAgo >= 0) Stored(c.minutesAgo, c.ecpm, c.history);
        // The history is read while the controller is created, so the capture has to be open
        // before Start().
        Engine::Debug::Capture capture;
        FlowController& f = Start();
        EXPECT_DOUBLE_EQ(Ceiling(), c.ceiling);
        EXPECT_EQ(capture.Contains(Engine::LogType::Error, "unreadable"), std::string(c.history).find('x') != std::string::npos);
        f.OnAdLoaded("a", "max", 0.001);
        EXPECT_EQ(f.MaxFillHistory().size(), c.entriesAfterAFill);
    }
}

TEST_F(Flow, TheCeilingFollowsTheBestLiveFillAndTheHistoryOnlyRises) {
    FlowController& f = Start();
    f.OnAdLoaded("a", "max", 0.003);
    f.OnAdLoaded("b", "max", 0.007);
    f.OnAdLoaded("c", "max", 0.001);
    // The best of 3, 7 and 1 sets the ceiling: 7 * 5 = 35. The three fills share one period, so
    // the history holds one entry, raised to 7.
    EXPECT_DOUBLE_EQ(Ceiling(), 35);
    EXPECT_EQ(f.MaxFillHistory(), std::vector<double>{7});

    f.OnAdShown("b");
    f.OnAdLoaded("d", "max", 0.00001);   // best live 3; the ceiling never below the minimum
    EXPECT_DOUBLE_EQ(Ceiling(), 15);
    f.OnAdShown("a");
    f.OnAdShown("c");
    f.OnAdShown("d");
    // With the better ads shown, 0.01 is the best one left; 0.01 * 5 = 0.05 is lifted to the
    // minimum of 0.25.
    f.OnAdLoaded("e", "max", 0.00001);
    EXPECT_DOUBLE_EQ(Ceiling(), 0.25);

    f.OnAdFailedToLoad();
    EXPECT_DOUBLE_EQ(Ceiling(), 5000);
}

TEST_F(Flow, AFillAfterTheInSessionWindowLiftsTheCeiling) {
    FlowController& f = Start();
    f.OnAdLoaded("a", "max", 0.002);
    EXPECT_DOUBLE_EQ(Ceiling(), 10);
    // One minute past the 3600-second window.
    Advance(61);
    f.OnAdLoaded("b", "max", 0.002);
    EXPECT_DOUBLE_EQ(Ceiling(), 5000);
    Advance(30);   // the window restarted at that fill
    f.OnAdLoaded("c", "max", 0.002);
    EXPECT_DOUBLE_EQ(Ceiling(), 10);
}

TEST_F(Flow, APauseSavesWhatTheNextStartReads) {
    FlowController& f = Start();
    f.OnAdLoaded("a", "max", 0.0032);
    Pause();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("DEZ.FlowECPM.Inter"), "3.2");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("DEZ.FlowFillData.Inter"), "3.2");
    // The controller goes before the restart, so what the next one knows comes from the
    // preferences. Ten minutes later the saved 3.2 still counts: 3.2 * 5 = 16.
    flow.reset();
    Restart();
    Advance(10);
    ceilings.clear();
    Start();
    EXPECT_DOUBLE_EQ(Ceiling(), 16);
}

TEST_F(Flow, ShowingAnUnknownAdLogsItsError) {
    FlowController& f = Start();
    f.OnAdLoaded("a", "max", 0.001);
    Engine::Debug::Capture capture;
    // Showing an ad takes it off the register, so the second call with the same ID finds nothing.
    f.OnAdShown("a");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
    f.OnAdShown("a");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "An ad with unregistered ID is being shown: a"));
    EXPECT_EQ(f.LogTag(), "ADS_FLOW_Inter");
}

TEST_F(Flow, ARemoteValueTakesTheDefaultOfEachKeyItLacks) {
    remote->live["DEZ_flow_inter"] = R"({"ceiling_factor":2,"network_hard_caps":{"max":3},"floor_factors":[0.5]})";
    FlowController& f = Start();
    // The served factor of 2 applies to the fresh reference of 1000. Keys that are absent keep
    // their defaults, while an unlisted network or an index past the end of the list gives 0.
    EXPECT_DOUBLE_EQ(Ceiling(), 2000);
    EXPECT_FLOAT_EQ(f.Config().GetMinimumCeiling(), 0.25f);
    EXPECT_FLOAT_EQ(f.Config().GetOutSessionTimeLimit(), 7200);
    EXPECT_EQ(f.Config().GetInSessionTimeLimit(), 3600);
    EXPECT_EQ(f.Config().GetNetworkHardCapForNetwork("max"), 3);
    EXPECT_EQ(f.Config().GetNetworkHardCapForNetwork("admob"), 0);
    EXPECT_FLOAT_EQ(f.Config().GetMinimumFloorFactorForIndex(0), 0.5f);
    EXPECT_FLOAT_EQ(f.Config().GetMinimumFloorFactorForIndex(1), 0);
}

TEST_F(Flow, AThrowingCeilingSetterIsGuarded) {
    // The setter already runs during construction, so the guard has to hold there too. The
    // reference is still updated: 0.001 * 1000 = 1.
    FlowController f(AdType::Banner, [](double) { throw std::runtime_error("setter"); });
    EXPECT_NO_THROW(f.OnAdLoaded("a", "max", 0.001));
    EXPECT_DOUBLE_EQ(f.GetCeilingReferenceECPM(), 1);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
