// The progressive missions on a fixed clock: the weekly windows and their reset dates across a clock
// change, letters of found words filling the ladder, the claims with their warnings, the grant and
// its analytics in separate guards, and two weeks of words over both events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

#include "architecture/Context.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/services/MonoActionService.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/meta/tests/MetaTestSupport.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using Engine::DateTimeKind;

// Marks the date as local time, since the windows are cut at local midnight; the expected reset
// dates below are built as UTC instead.
DateTime PmLocal(int y, int m, int d, int h = 12, int min = 0) { return DateTime(y, m, d, h, min, 0, 0, DateTimeKind::Local); }

// Three steps Monday to Thursday (coin with a ruby override, hint, ruby), two Friday to Sunday.
const char* PmConfig = R"({"isActive":true,"minLevel":10,
  "mondayToThursdayMission":{"isActive":true,
    "targetAmountsByLanguage":{"en":[10,5,20],"tr":[8,6,20],"gr":[7,7,7]},
    "steps":[{"reward":{"type":"coin","amount":50},"rubyOverrideReward":{"type":"ruby","amount":2}},
             {"reward":{"type":"hint","amount":1},"rubyOverrideReward":{"type":"","amount":0}},
             {"reward":{"type":"ruby","amount":3}}]},
  "fridayToSundayMission":{"isActive":true,
    "targetAmountsByLanguage":{"en":[6,6]},
    "steps":[{"reward":{"type":"coin","amount":20}},{"reward":{"type":"hint","amount":2}}]}})";

// Keeps a zone with daylight saving while it lives.
class PmZone {
public:
    // Changes the time zone of the whole process, so a test creates it before the service reads
    // the clock. The old value is copied into a string because the pointer from getenv may not
    // survive the setenv that follows.
    explicit PmZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) _saved = tz;
        setenv("TZ", zone, 1);
        // The C library keeps the zone it has already read, and tzset makes it take up the new
        // one.
        tzset();
    }
    // Puts the old zone back even when the test leaves early on a failed assertion.
    ~PmZone() {
        if (_saved) setenv("TZ", _saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which is restored by unsetting it and differs from an
    // empty TZ.
    std::optional<std::string> _saved;
};

// Runs the real service in the test's shell and records the signals it sends. The default clock is
// a Wednesday and the level is above the config's minimum, so a test starts in the Monday to
// Thursday mission with its three steps unless it says otherwise.
class ProgressiveWeek : public MetaTesting::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        PersistentDataService::SetInt("CurrentLevel", 30);
        SetNow(PmLocal(2026, 3, 18));   // a Wednesday
    }
    void TearDown() override {
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        MetaFixture::TearDown();
    }
    // The time API is reset after the clock has changed, so a test that travels in time calls
    // TimeTravel after SetNow and not before.
    static void SetNow(const DateTime& now) {
        Engine::WallClock::Set(now);
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    // The config is in place before the service is first fetched, and the followers are added
    // after it. They belong to the running shell, so a test that calls ResetShell must call Start
    // again to keep recording.
    std::shared_ptr<ProgressiveMissionService> Start(const std::string& config = PmConfig) {
        RCService::Reset();
        fake->live["progressive_mission_parameters_v4"] = config;
        auto service = Get<ProgressiveMissionService>();
        Bootstrap()->FollowEvent<ProgressiveMissionProgressSignal>(
            K::Callback<ProgressiveMissionProgressSignal&>([this](ProgressiveMissionProgressSignal& s) {
                progress.emplace_back(s.currentStep, s.currentProgress);
            }),
            nullptr);
        Bootstrap()->FollowEvent<ProgressiveMissionCurrencyCollectedSignal>(
            K::Callback<ProgressiveMissionCurrencyCollectedSignal&>([this](ProgressiveMissionCurrencyCollectedSignal& s) { collected.push_back(s.amount); }),
            nullptr);
        Bootstrap()->FollowEvent<RefreshProgressiveMissionViewSignal>(
            K::Callback<RefreshProgressiveMissionViewSignal&>([this](RefreshProgressiveMissionViewSignal&) { ++refreshes; }), nullptr);
        return service;
    }
    // A word as the board submits it.
    void Submit(const std::string& word, WordSubmitType type = WordSubmitType::Correct, GameMode mode = GameMode::Normal) {
        auto stream = std::make_shared<WordSubmitStream>();
        stream->word = word;
        stream->WordSubmitType = type;
        stream->gameMode = mode;
        Bootstrap()->PlayStream(stream, nullptr);
        // Checked for every word, including those that don't count: the service must never hold up
        // or break the stream that the board plays.
        EXPECT_EQ(stream->State, Quenor::Kelvar::StreamState::Finished);
    }
    // Writes the active mission as step, progress and one flag per step: C for claimed, x for
    // completed but unclaimed, a dot for open. "1:2 x.." means that the first step is complete and
    // the second has two letters.
    static std::string Position(ProgressiveMissionService& s) {
        const MissionEventData& e = s.GetCurrentEventData();
        std::string flags;
        for (std::size_t i = 0; i < e.completedSteps.size(); ++i) flags += e.completedSteps[i] ? (e.claimedSteps[i] ? 'C' : 'x') : '.';
        return std::to_string(e.currentStep) + ":" + std::to_string(e.currentProgress) + " " + flags;
    }
    // The real balance, which includes a reward as soon as it is granted.
    int Amount(const char* currency) { return Get<PlayerInventory>()->GetCurrency(std::string_view(currency)); }
    // The balance as the player sees it, which stays behind the real one while a reward waits for
    // its animation.
    int Shown(const char* currency) { return Get<PlayerInventory>()->GetCurrency(std::string_view(currency), true); }
    // Joins the parameters of each currency event into one line, so a test can compare the whole
    // list and notice an extra or repeated report.
    std::vector<std::string> CurrencyEvents() {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named(Quenor::Ostrel::AnalyticsEvents::GameCurrencyChange)) {
            std::string line;
            for (const auto& p : e.params) line += (line.empty() ? "" : " ") + p;
            out.push_back(line);
        }
        return out;
    }

    // Step and letter count from each progress signal. The signals arrive when a step reaches its
    // target, and the count is taken before the surplus moves on.
    std::vector<std::pair<int, int>> progress;
    // Letters per counted word, one entry a word no matter how many steps it fills.
    std::vector<int> collected;
    int refreshes = 0;
};

TEST_F(ProgressiveWeek, WindowsAndTheirResetInUtcAcrossAClockChange) {
    PmZone zone("CET-1CEST,M3.5.0,M10.5.0/3");   // clocks go forward on Sunday 29 March 2026
    struct Case {
        DateTime now;
        ActiveEvent event;
        DateTime resetUtc;
    };
    // The offset must be that of the reset date, not of the current time. Midnight on Friday 27
    // March is still an hour ahead of UTC, giving 23:00, while midnight on Monday 30 March is
    // already two hours ahead, giving 22:00. In the second case the clock change lies between now
    // and the reset.
    const Case cases[] = {
        {PmLocal(2026, 3, 26, 23, 59), ActiveEvent::MondayToThursday, DateTime(2026, 3, 26, 23, 0, 0, 0, DateTimeKind::Utc)},
        {PmLocal(2026, 3, 27, 0, 0), ActiveEvent::FridayToSunday, DateTime(2026, 3, 29, 22, 0, 0, 0, DateTimeKind::Utc)},
        {PmLocal(2026, 3, 29, 20), ActiveEvent::FridayToSunday, DateTime(2026, 3, 29, 22, 0, 0, 0, DateTimeKind::Utc)},
        {PmLocal(2026, 3, 30, 0, 0), ActiveEvent::MondayToThursday, DateTime(2026, 4, 2, 22, 0, 0, 0, DateTimeKind::Utc)},
    };
    auto service = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        SetNow(c.now);
        EXPECT_EQ(service->GetActiveEvent(), c.event);
        EXPECT_EQ(service->GetDateOfResetUtc(), c.resetUtc);
        // The kind is checked on its own, so a local date with the right digits does not pass for
        // a UTC one.
        EXPECT_EQ(service->GetDateOfResetUtc().Kind(), DateTimeKind::Utc);
    }
    // One below the config's minimum of 10: there is no active event, and a submitted word is not
    // counted.
    PersistentDataService::SetInt("CurrentLevel", 9);
    EXPECT_EQ(service->GetActiveEvent(), ActiveEvent::None) << "below the level gate";
    Submit("ORCHESTRA");
    EXPECT_TRUE(collected.empty());
}

// The week is the device's, as the mission center's: the admin's time travel does not move the windows.
TEST_F(ProgressiveWeek, TheWindowsRunOnTheDevicesClockNotTheNetworksOrTheAdminsOffset) {
    PmZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    auto service = Start();
    SetNow(PmLocal(2026, 3, 26, 23, 0));   // Thursday night
    // With the offset it would be 01:00 on Friday and the other mission would be active. The
    // service must stay with Thursday and the coming midnight.
    Quenor::Ostrel::DateTimeAPI::TimeTravel(Engine::TimeSpan::FromHours(2));
    EXPECT_EQ(service->GetActiveEvent(), ActiveEvent::MondayToThursday);
    EXPECT_EQ(service->GetDateOfResetUtc(), DateTime(2026, 3, 26, 23, 0, 0, 0, DateTimeKind::Utc));
}

// Surplus letters carry over to the next step, and a single word may complete several steps.
// Progress is signalled for a completed step with its full count, so 40 letters against targets of
// 10, 5 and 20 report 40, 30 and 25.
TEST_F(ProgressiveWeek, LettersFillTheLadderWithTheSurplusCarried) {
    struct Case {
        const char* language;
        std::vector<std::string> words;
        std::string position;
        std::vector<std::pair<int, int>> progress;
    };
    // The three words of the first case have 5, 2 and 5 letters: the first two leave the step open
    // and send no progress signal, the third brings it to 12. In the last case the final step
    // stays at 20 after it is complete, yet END still reports 20 + 3.
    const Case cases[] = {
        {"EN", {"SEVEN", "OA", "TULIP"}, "1:2 x..", {{0, 12}}},                      // 5 with 3 missing to 10: 2 carried
        {"EN", {"ABCDEFGHIJKLMNOP"}, "2:1 xx.", {{0, 16}, {1, 6}}},                  // one word over two steps, in order
        {"GR", {"ΛΕΞΗ", "ΛΕΞΗ"}, "1:1 x..", {{0, 8}}},                                // code points, not bytes
        {"TR", {"İĞNE", "ŞİİR"}, "1:0 x..", {{0, 8}}},
        {"EN", {std::string(40, 'A'), "END"}, "2:20 xxx", {{0, 40}, {1, 30}, {2, 25}, {2, 23}}},   // the last step clamps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + std::string(" ") + c.words.front());
        ResetShell();
        // The mission record outlives a shell reset, so it is deleted here; otherwise each case
        // would go on from the ladder of the one before.
        Quenor::Ostrel::PersistentData::DeleteDomain(ProgressiveMissionService::DOMAIN);
        progress.clear();
        collected.clear();
        // Set before the service starts, because the language decides which list of targets the
        // steps use.
        PersistentDataService::SetString("Language", c.language);
        auto service = Start();
        for (const auto& w : c.words) Submit(w);
        EXPECT_EQ(Position(*service), c.position);
        EXPECT_EQ(progress, c.progress);
        // One collected signal per word, even for a word that fills several steps or arrives after
        // the last one.
        EXPECT_EQ(collected.size(), c.words.size());
    }
}

TEST_F(ProgressiveWeek, OnlyCorrectNormalWordsCount) {
    auto service = Start();
    Submit("DAILY", WordSubmitType::Correct, GameMode::DailyPuzzle);
    Submit("AGAIN", WordSubmitType::AlreadyFound);
    Submit("QXZT", WordSubmitType::Invalid);
    Submit("");
    EXPECT_EQ(Position(*service), "0:0 ...");
    Submit("WORD");
    // The four words before this one left no entry at all, so a rejected word sends no signal
    // either.
    EXPECT_EQ(collected, std::vector<int>{4});
    // The administrator's letters count as found ones.
    Bootstrap()->SendEvent(std::make_shared<AddProgressiveLettersFromAdminSignal>(6), nullptr);
    // 4 + 6 letters meet the target of 10 exactly: the step completes and nothing is carried over.
    EXPECT_EQ(Position(*service), "1:0 x..");
}

TEST_F(ProgressiveWeek, ClaimsWarnAndChangeNothingUnlessCompleted) {
    auto service = Start();
    const int coinsBefore = Amount("Coin");
    // 15 letters are exactly 10 + 5, so the third step, index 2, is reached but still empty.
    Submit(std::string(15, 'A'));   // steps 1 and 2 completed
    struct Case {
        int step;
        const char* warning;
    };
    // The order matters: index 0 is paid by the second case and refused by the third. Index 7 lies
    // outside the ladder and is turned away with the same warning as a claimed step.
    const Case cases[] = {{2, "[ProgressiveMissionService] Step 2 not yet completed"},
                          {0, nullptr},
                          {0, "[ProgressiveMissionService] Step 0 already claimed"},
                          {7, "[ProgressiveMissionService] Step 7 already claimed"}};
    for (const Case& c : cases) {
        // Cleared for each case, so a warning from an earlier claim can't satisfy the next check.
        engineLog.clear();
        const int coins = Amount("Coin");
        service->ClaimReward(c.step);
        if (c.warning) {
            EXPECT_TRUE(EngineLogHas(c.warning)) << c.warning;
            EXPECT_EQ(Amount("Coin"), coins);
        }
    }
    // Four attempts, one payment.
    EXPECT_EQ(Amount("Coin"), coinsBefore + 50);
    EXPECT_EQ(Shown("Coin"), coinsBefore) << "held back for the menu's claim animation";
    // The report carries the real balance after the grant, not the one still shown to the player.
    EXPECT_EQ(CurrencyEvents(), std::vector<std::string>{"screen:ProgressiveMission cur:Coin value:50 final:" + std::to_string(coinsBefore + 50) +
                                                         " reason:ProgressiveMissionClaimReward"});
    // Step 1 is completed and unclaimed, but below the minimum level there is no active mission to
    // claim it from.
    PersistentDataService::SetInt("CurrentLevel", 1);
    engineLog.clear();
    service->ClaimReward(1);
    EXPECT_TRUE(EngineLogHas("[ProgressiveMissionService] No active event"));
}

TEST_F(ProgressiveWeek, StepsWithoutAKnownRewardOrTargetGrantNothing) {
    // Step 1 pays an unknown type, step 2 nothing at all, step 3 has no target for Finnish nor English.
    auto service = Start(R"({"isActive":true,"minLevel":1,"mondayToThursdayMission":{"isActive":true,
        "targetAmountsByLanguage":{"en":[3,3],"fi":[3,3,3]},
        "steps":[{"reward":{"type":"star","amount":5}},{},{"reward":{"type":"coin","amount":9}}]}})");
    // Six letters cover both English targets of 3. The third step has no entry in that list and
    // becomes the current one.
    Submit("ABCDEF");
    for (int step : {0, 1}) service->ClaimReward(step);
    // A step with nothing to pay is still marked as claimed, so it can't be claimed again later.
    EXPECT_EQ(Position(*service), "2:0 CC.");
    EXPECT_TRUE(CurrencyEvents().empty());
    Submit("ABCDEFGHIJ");
    Submit("ABCDEFGHIJ");
    EXPECT_EQ(Position(*service), "2:20 CC.") << "an unreachable step holds the letters";
    int warned = 0;
    for (const auto& line : engineLog) warned += line.find("cannot be completed") != std::string::npos;
    // Two words reached the step without a target, yet the warning is logged once and does not
    // repeat with each word.
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(collected, (std::vector<int>{6, 10, 10})) << "the stream goes on";
}

// The reward and its report are guarded apart. If a failed report counted as a failed grant, the
// coins would be banked as missing and paid a second time at the next start.
TEST_F(ProgressiveWeek, AFailingReportAfterTheGrantBanksNothing) {
    class FailingReports : public EconomyTesting::AnalyticsRecorder {
    public:
        using AnalyticsRecorder::LogEvent;
        // Throws for the currency report alone and passes other events on, so the rest of the
        // claim runs as usual.
        void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override {
            if (name == Quenor::Ostrel::AnalyticsEvents::GameCurrencyChange) throw std::runtime_error("analytics down");
            AnalyticsRecorder::LogEvent(name, params);
        }
    };
    auto failing = std::make_shared<FailingReports>();
    failing->InitInternal();
    // Installed before the service starts, so the claim already reports to the failing instance.
    Quenor::Ostrel::Analytics::UseInstance(failing);
    auto service = Start();
    const int coinsBefore = Amount("Coin");
    Submit(std::string(10, 'A'));
    service->ClaimReward(0);
    EXPECT_EQ(Amount("Coin"), coinsBefore + 50);
    // This value holds coins owed from a failed grant. It must stay 0 here, since the balance has
    // already grown.
    EXPECT_EQ(PersistentDataService::GetInt("ProgressiveMissionMissingCoinRewards"), 0);
    ResetShell();
    EXPECT_EQ(Amount("Coin"), coinsBefore + 50) << "the next start pays nothing more";
}

TEST_F(ProgressiveWeek, AGrantFailingAfterTheBalanceGrewIsPaidOnce) {
    // A follower of the balance change fails; debug builds pass the failure on to the granting call.
    auto service = Start();
    const int coinsBefore = Amount("Coin");
    Submit(std::string(10, 'A'));
    // The flag is global to the process. It is raised after the letters are in and lowered right
    // after the claim, so the failure passes through the grant alone.
    Engine::Application::SetDebugBuild(true);
    Bootstrap()->FollowEvent<CurrencyChangedSignal>(
        K::Callback<CurrencyChangedSignal&>([](CurrencyChangedSignal&) { throw std::runtime_error("counter broke"); }), nullptr);
    // The balance grows first and the follower throws afterwards, so the service sees a failed
    // grant although the coins are already there.
    service->ClaimReward(0);
    Engine::Application::SetDebugBuild(false);
    EXPECT_TRUE(EngineLogHas("counter broke"));
    // The step stays claimed after the failure; leaving it open would let the player collect the
    // same coins twice.
    EXPECT_TRUE(service->IsStepClaimed(0));
    // Nothing is banked because the balance shows that the coins arrived. The restart below
    // confirms that they are not paid again.
    EXPECT_EQ(PersistentDataService::GetInt("ProgressiveMissionMissingCoinRewards"), 0);
    ResetShell();
    EXPECT_EQ(Amount("Coin"), coinsBefore + 50);
}

TEST_F(ProgressiveWeek, AFortnightOfWordsOverBothEventsWithResetsAndTheRubyOverride) {
    // The heritage feature (rubies on offer) starts with the second week.
    fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":1,"heritageStartDate":"2026-03-23 00:00:00","Rewards":[]})";
    // Set before Start, so that both records are first built from this Monday.
    SetNow(PmLocal(2026, 3, 16, 9));   // Monday
    auto service = Start();
    EXPECT_EQ(service->GetMissionData().mondayToThursdayEvent.eventStartDate, DateTime(2026, 3, 16));
    // The mission that is not active gets a record too, dated to the start of its latest window,
    // the Friday before.
    EXPECT_EQ(service->GetMissionData().fridayToSundayEvent.eventStartDate, DateTime(2026, 3, 13));
    struct Day {
        DateTime now;
        std::vector<std::string> words;
        std::string position;
        int refreshes;
    };
    // Refreshes are counted from the start of the test, one for each new window. Letters add up
    // within a window: 7 + 4 completes the step of 10 with 1 over, and CANVAS makes that 7, which
    // completes the step of 5 with 2 over. On the last day 5 + 7 fills the first step of 6 and
    // leaves 6 for the second, which completes it.
    const Day days[] = {
        {PmLocal(2026, 3, 16, 10), {"LETTERS", "BOOK"}, "1:1 x..", 0},
        {PmLocal(2026, 3, 19, 23, 30), {"CANVAS"}, "2:2 xx.", 0},
        {PmLocal(2026, 3, 20, 8), {"FRAME"}, "0:5 ..", 1},          // Friday: its event rebuilt, Monday's kept
        {PmLocal(2026, 3, 22, 21), {"ART"}, "1:2 x.", 1},
        {PmLocal(2026, 3, 23, 7), {"MORNING"}, "0:7 ...", 2},       // a new week: rebuilt with the override
        {PmLocal(2026, 3, 26, 12), {"ABCDEF"}, "1:3 x..", 2},
        {PmLocal(2026, 3, 27, 12), {"EASEL"}, "0:5 ..", 3},
        {PmLocal(2026, 3, 29, 18), {"PALETTE"}, "1:6 xx", 3},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.now.ToString());
        // The clock is the one thing that moves between days. The service notices the new window
        // by itself when the next word arrives.
        SetNow(d.now);
        for (const auto& w : d.words) Submit(w);
        EXPECT_EQ(Position(*service), d.position);
        EXPECT_EQ(refreshes, d.refreshes);
        if (d.now.DayOfWeek() == Engine::DayOfWeek::Friday) {
            // The unfinished Monday ladder stood at step 2 on the first Friday and at step 1 on
            // the second; building the Friday mission must not touch it.
            EXPECT_EQ(service->GetMissionData().mondayToThursdayEvent.currentStep, d.refreshes == 1 ? 2 : 1)
                << "last week's Monday record stays until Monday";
        }
    }
    // Points into the running service's data, so it is used before the shell reset below and not
    // after it.
    const auto& monday = service->GetMissionData().mondayToThursdayEvent;
    EXPECT_EQ(monday.eventStartDate, DateTime(2026, 3, 23));
    // The record rebuilt on 23 March takes the override, because the heritage feature has begun by
    // then: 2 rubies in place of 50 coins.
    EXPECT_EQ(monday.steps[0].reward->type, "ruby");
    EXPECT_EQ(monday.steps[0].reward->amount, 2);
    EXPECT_EQ(monday.steps[1].reward->type, "hint") << "an empty override keeps the reward";
    // The record survives a restart.
    ResetShell();
    // The same window is still running, so the stored record is taken up again with its steps and
    // letters.
    service = Start();
    EXPECT_EQ(Position(*service), "1:6 xx");
    // Switched off, the next window keeps the old record and sends nothing.
    refreshes = 0;
    RCService::Reset();
    fake->live["progressive_mission_parameters_v4"] = R"({"isActive":false,"minLevel":10})";
    // A Friday, so with the config switched on this would be a new window and would rebuild the
    // record.
    SetNow(PmLocal(2026, 4, 3, 12));
    // A pause makes the service look at the window again without a word being submitted.
    Get<MonoActionService>()->OnApplicationPause(true);
    // The old start date shows that the record was left alone and not cleared or rebuilt without
    // steps.
    EXPECT_EQ(service->GetMissionData().fridayToSundayEvent.eventStartDate, DateTime(2026, 3, 27));
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
