// The mission center's windows, stages, claims and milestones in the booted game: progress through the
// signals the game sends, claims as the panel makes them, the admin events, a simulated fortnight and
// stored records that are old or broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

#include "game/core/signals/GameSignals.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/events/tests/MissionCenterTestSupport.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using MissionTesting::Local;

// ---- windows ----

TEST(MissionCenterWindows, WeekHalvesAndTheirEnds) {
    // A week has two windows, Monday to Thursday and Friday to Sunday. The end given here is the
    // first moment of the next window, so a window covers its start and not its end.
    struct Case {
        DateTime now, start, end;
    };
    // 2026-03-16 is a Monday.
    const Case cases[] = {
        {Local(2026, 3, 16, 0, 0), DateTime(2026, 3, 16), DateTime(2026, 3, 20)},
        {Local(2026, 3, 19, 23, 59), DateTime(2026, 3, 16), DateTime(2026, 3, 20)},   // Thursday 23:59
        {Local(2026, 3, 20, 0, 0), DateTime(2026, 3, 20), DateTime(2026, 3, 23)},     // Friday 00:00
        {Local(2026, 3, 22, 18, 0), DateTime(2026, 3, 20), DateTime(2026, 3, 23)},    // Sunday: the Friday's window
        {Local(2026, 3, 23, 0, 30), DateTime(2026, 3, 23), DateTime(2026, 3, 27)},    // Monday: its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        EXPECT_EQ(MissionCenterService::WindowStartOf(c.now), c.start);
        // The expected end is written as a plain date, marked as local and then converted, so the
        // row holds in whatever time zone the tests run.
        EXPECT_EQ(MissionCenterService::ResetTimeUtcOf(c.now), c.end.SpecifyKind(DateTimeKind::Local).ToUniversalTime());
    }
}

// Puts the process in a zone with summer time for each test and restores the old one afterwards,
// so that the expected UTC hours can be written out as fixed numbers.
class MissionCenterZone : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into saved before setenv runs, since the pointer may not survive
        // that call.
        const char* old = std::getenv("TZ");
        if (old) saved = old;
        hadZone = old != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        // The C library keeps its own idea of the zone, so it has to be told again after the
        // variable has been put back.
        tzset();
    }
    std::string saved;
    // Kept apart from saved, because an unset variable and an empty one would both leave that
    // string empty, and they are restored differently.
    bool hadZone = false;
};

TEST_F(MissionCenterZone, ResetTimeIsLocalMidnightInUtcOnEitherSideOfTheClockChange) {
    // Summer time begins on Sunday 2026-03-29: that Monday's midnight is 22:00 UTC, the Friday before 23:00.
    EXPECT_EQ(MissionCenterService::ResetTimeUtcOf(Local(2026, 3, 27, 12)), DateTime(2026, 3, 29, 22, 0, 0, 0, DateTimeKind::Utc));
    // This Wednesday's window ends at Friday's midnight, still in winter time, one hour ahead of
    // UTC: 23:00 the day before.
    EXPECT_EQ(MissionCenterService::ResetTimeUtcOf(Local(2026, 3, 25, 12)), DateTime(2026, 3, 26, 23, 0, 0, 0, DateTimeKind::Utc));
    // The clocks go back on Sunday 25 October, so the Monday midnight that ends this window is
    // again one hour ahead of UTC, although the Friday it is asked on is two hours ahead.
    EXPECT_EQ(MissionCenterService::ResetTimeUtcOf(Local(2026, 10, 23, 12)), DateTime(2026, 10, 25, 23, 0, 0, 0, DateTimeKind::Utc));
}

// ---- the service ----

class MissionCenter : public MissionTesting::MissionFixture {
protected:
    // One signal carries both the result and the difficulty, so a single very hard win can feed
    // two missions.
    void WinLevel(Difficulty difficulty = Difficulty::Normal, bool success = true) {
        auto signal = std::make_shared<LevelCompletedSignal>(success);
        signal->difficulty = difficulty;
        Send(signal);
    }
    // Sends the same word each time. Every accepted word counts, with no check for repeats in the
    // mission.
    void FindWords(int n) {
        for (int i = 0; i < n; ++i) Send(std::make_shared<LogEntrySignal>(EntryType::SubmittedWord, "WORD"));
    }
    // Brings every mission to the current stage's target and claims it.
    void ClaimStageOfAll(MissionCenterService& s) {
        Send(std::make_shared<FinishAllMissionsFromAdminSignal>());
        // Read once before the claims, because the last of them moves the current stage on.
        const int stage = s.Data()->currentStage;
        // A failed ASSERT leaves this helper only. The calling test goes on and will then usually
        // fail on its own checks as well.
        for (int i = 0; i < static_cast<int>(s.Data()->missions.size()); ++i) ASSERT_TRUE(s.ClaimMission(i, stage)) << i;
    }
    // The order is that of the missions: words, levels won, very hard levels won, letters, and
    // hints with the default configuration.
    std::vector<int> Progress(const MissionCenterService& s) {
        std::vector<int> out;
        for (const auto& m : s.Data()->missions) out.push_back(m.cumulativeProgress);
        return out;
    }
};

// Sends one signal of each kind the game uses, with some that must not count mixed in, and
// compares all missions at the end so that progress landing in the wrong one is seen too.
TEST_F(MissionCenter, TheGamesSignalsFeedTheirMissions) {
    auto s = Start();
    ASSERT_TRUE(s->IsEventActive());
    FindWords(3);
    Send(std::make_shared<LogEntrySignal>(EntryType::ValidWord, "WORD"));   // only accepted words count
    WinLevel();
    WinLevel(Difficulty::VeryHard);                                          // both level missions
    WinLevel(Difficulty::VeryHard, false);                                   // a lost level: nothing
    Send(std::make_shared<HintUsedSignal>());
    Send(std::make_shared<RewardedHintRevealRequestedSignal>());
    auto letters = std::make_shared<ProgressiveMissionCurrencyCollectedSignal>();
    letters->amount = 7;
    Send(letters);
    auto admin = std::make_shared<WinMissionCenterFromAdminSignal>();
    admin->MissionType = MissionType::FindWords;
    admin->Amount = 4;
    Send(admin);
    // Words are 3 found plus 4 from the admin event, levels are the two wins, the very hard win
    // gives 1, the letters arrive as one amount of 7, and the hint used and the rewarded reveal
    // make 2.
    EXPECT_EQ(Progress(*s), (std::vector<int>{7, 2, 1, 7, 2}));
    // That is three words, one normal win, two for the very hard win, two hints, one for the
    // letters and one for the admin event. The amount in a signal does not matter: 7 letters
    // refresh once.
    EXPECT_EQ(refreshes, 10);   // one per addition: the very hard win adds twice
}

TEST_F(MissionCenter, ProgressCountsFromOneLevelBelowTheMinimum) {
    const std::pair<int, bool> cases[] = {{18, false}, {19, true}, {20, true}};
    for (const auto& [level, counts] : cases) {
        PersistentDataService::SetInt("CurrentLevel", level);
        auto s = Start();
        // Only the difference is checked, as progress from an earlier level in the list may still
        // be there.
        const int before = s->Data()->missions[0].cumulativeProgress;
        FindWords(1);
        EXPECT_EQ(s->Data()->missions[0].cumulativeProgress - before, counts ? 1 : 0) << level;
    }
}

TEST_F(MissionCenter, StagesCompleteOnlyUpToTheCurrentOneAndBankTheRest) {
    auto s = Start();
    FindWords(25);   // past the stage-1 target of 20, but the stage is 0
    const MissionState& words = s->Data()->missions[0];
    // The 25 words also cover the next target, yet only stage 0 is marked complete. The surplus
    // stays in the progress and is looked at again when the stage moves on.
    EXPECT_EQ(words.completedStages, 1);
    EXPECT_TRUE(s->CanClaimMission(0, 0));
    EXPECT_FALSE(s->CanClaimMission(0, 1));
    EXPECT_TRUE(s->ShouldShowBadge());
    ClaimStageOfAll(*s);
    EXPECT_EQ(s->Data()->currentStage, 1);
    // The banked words complete stage 1 at once (the admin finish added far more to all of them).
    EXPECT_TRUE(s->CanClaimMission(0, 1));
    EXPECT_EQ(Params("mission_center_step_earned"), (std::vector<std::string>{"mission_index:0", "mission_stage:0"}));
}

TEST_F(MissionCenter, RefusedClaimsChangeNothing) {
    // Two missions and points for the first stage only, so the claims below can reach a stage that
    // has nothing to give.
    auto s = Start(R"({"isActive":true,"minLevel":1,"targets":{"word":[2,4,6,8,10],"level":[1,2,3,4,5]},"stageRewards":[10]})");
    FindWords(1);
    EXPECT_FALSE(s->ClaimMission(0, 0));   // unfinished
    // Makes 6 words, enough for the first three targets, but the current stage is still 0 and
    // stage 1 cannot be claimed yet.
    FindWords(5);
    EXPECT_FALSE(s->ClaimMission(0, 1));   // another stage
    EXPECT_FALSE(s->ClaimMission(5, 0));   // no such mission
    EXPECT_FALSE(s->ClaimMission(-1, 0));
    EXPECT_TRUE(s->ClaimMission(0, 0));
    EXPECT_FALSE(s->ClaimMission(0, 0));   // claimed
    WinLevel();
    // The second of two missions claimed at stage 0: it brings the points to 10 + 10 = 20 and
    // moves the stage to 1.
    EXPECT_TRUE(s->ClaimMission(1, 0));
    EXPECT_EQ(s->Data()->totalPoints, 20);
    EXPECT_EQ(s->Data()->currentStage, 1);
    WinLevel();
    // The 6 words do reach this stage's target of 4. The claim is refused because stageRewards has
    // no second entry, and neither points nor stage change.
    EXPECT_FALSE(s->ClaimMission(0, 1));   // stage 1 has no points
    EXPECT_EQ(s->Data()->totalPoints, 20);
    EXPECT_EQ(s->Data()->currentStage, 1);
}

TEST_F(MissionCenter, DefaultMilestonesAreClaimedByThemselves) {
    auto s = Start();
    ASSERT_EQ(s->Data()->milestoneSnapshot.size(), 5u);
    std::vector<int> cumulative;
    for (int i = 0; i < 5; ++i) cumulative.push_back(s->CumulativeThreshold(i));
    // Each step adds five missions times the points of that stage: 5 x 10 = 50, then 5 x 20 more
    // makes 150, and so on up to 750.
    EXPECT_EQ(cumulative, (std::vector<int>{50, 150, 300, 500, 750}));
    // Past the last milestone the full total is returned, and before the first one 0, so callers
    // need not check the index.
    EXPECT_EQ(s->CumulativeThreshold(9), 750);
    EXPECT_EQ(s->CumulativeThreshold(-1), 0);
    EXPECT_FLOAT_EQ(s->CurrentMilestoneFill(), 0.0f);
    ClaimStageOfAll(*s);
    EXPECT_EQ(s->Data()->totalPoints, 50);
    // Nothing here claims a milestone. Reaching 50 points by claiming the missions was enough, and
    // the museum count rose along with it.
    EXPECT_EQ(s->Data()->claimedMilestones, (std::vector<int>{0}));
    EXPECT_EQ(PersistentDataService::GetInt("UnlockedMuseumCount"), 1);
    EXPECT_EQ(Params("mission_center_milestone_claimed"), (std::vector<std::string>{"milestone_index:0", "milestone_reward:0"}));
    EXPECT_EQ(Params("mission_center_step_claimed", 4), (std::vector<std::string>{"mission_index:4", "mission_stage:0", "mission_reward:10"}));
    // The bar is filled from zero and not from the last milestone, so 50 points towards 150 show
    // as a third.
    EXPECT_FLOAT_EQ(s->CurrentMilestoneFill(), 50.0f / 150.0f);
    for (int stage = 1; stage < 5; ++stage) ClaimStageOfAll(*s);
    EXPECT_EQ(s->Data()->claimedMilestones, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(s->AreAllMilestonesCompleted());
    EXPECT_EQ(s->CurrentMilestoneIndex(), -1);
    EXPECT_FLOAT_EQ(s->CurrentMilestoneFill(), 1.0f);
    // There is no stage after the fifth, so the number stays at 4 when everything has been
    // claimed.
    EXPECT_EQ(s->Data()->currentStage, 4);
    EXPECT_EQ(PersistentDataService::GetInt("CompletedMissionCenterCount"), 1);
    s->RefreshEventState();   // counted once per window
    EXPECT_EQ(PersistentDataService::GetInt("CompletedMissionCenterCount"), 1);
    EXPECT_EQ(PersistentDataService::GetInt("UnlockedMuseumCount"), 5);
}

TEST_F(MissionCenter, ConfigurationsWithoutMissionsOrPoints) {
    {   // no missions: straight to stage 4, every milestone needs 0 points and is claimed at once
        auto s = Start(R"({"isActive":true,"minLevel":1,"targets":{"word":[],"level":[]}})");
        EXPECT_EQ(s->Data()->missions.size(), 0u);
        EXPECT_EQ(s->Data()->currentStage, 4);
        EXPECT_EQ(s->Data()->claimedMilestones.size(), 5u);
        EXPECT_TRUE(s->AreAllMilestonesCompleted());
    }
    {   // empty stage rewards: the default points (a new run: the event is built once per run)
        // Both steps are needed: the restart drops the built event, and clearing the store keeps
        // the window of the first block from being read back.
        Restart();
        Quenor::Ostrel::PersistentData::Reset();
        auto s = Start(R"({"isActive":true,"minLevel":1,"targets":{"word":[1,2,3,4,5]},"stageRewards":[]})");
        EXPECT_EQ(s->Data()->missionSnapshot.at(0).stagePoints, (std::vector<int>{10, 20, 30, 40, 50}));
        // With a single mission the last threshold is just the sum of its points, 10 + 20 + 30 +
        // 40 + 50.
        EXPECT_EQ(s->CumulativeThreshold(4), 150);
    }
}

// Covers an empty text, an event switched off, one without targets and one that cannot be parsed.
// All of them end with no data, and each query must then answer with a neutral value and not read
// the missing record.
TEST_F(MissionCenter, AbsentOrSwitchedOffConfigurationLeavesEverythingNeutral) {
    for (const char* config : {"", R"({"isActive":false,"minLevel":1,"targets":{"word":[1]}})", R"({"isActive":true,"minLevel":1})", "not json"}) {
        // Takes away the value of the round before, so that each round depends on its own text.
        fake->live.erase("mission_center_parameters");
        auto s = Start(config);
        SCOPED_TRACE(config);
        EXPECT_EQ(s->Data(), nullptr);
        EXPECT_EQ(s->GetTodaysEvent(), nullptr);
        EXPECT_FALSE(s->IsEventActive());
        // Progress signals still arrive when there is no event, and they have to pass without
        // effect.
        FindWords(3);
        EXPECT_FALSE(s->ShouldShowBadge());
        EXPECT_FALSE(s->ClaimMission(0, 0));
        EXPECT_EQ(s->CurrentMilestoneIndex(), -1);
        EXPECT_EQ(s->GetMilestoneVisitorLevel(0), 0);
        EXPECT_EQ(s->GetMilestoneNickname(0), "");
        EXPECT_FALSE(s->GetMilestoneBustId(0).has_value());
    }
}

TEST(MissionCenterPanelBookkeeping, ProgressAnimatesFromTheLastShownValueWithinTheTarget) {
    struct Case {
        int progress, lastShown, target, wantOld, wantNew;
    };
    // Both ends are kept between 0 and the target, and the start never lies above the progress. So
    // 15 after 12 of 10 stands still at 10, 4 after a shown 9 starts at 4, and a target of 0 gives
    // 0 for both.
    const Case cases[] = {{7, 3, 10, 3, 7}, {15, 12, 10, 10, 10}, {4, 9, 10, 4, 4}, {5, -2, 10, 0, 5}, {3, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        MissionState state;
        state.cumulativeProgress = c.progress;
        state._lastShownProgress = c.lastShown;
        const auto data = state.GetProgressAnimationData(c.target);
        EXPECT_EQ(data.oldValue, c.wantOld) << c.progress << " " << c.lastShown;
        EXPECT_EQ(data.newValue, c.wantNew) << c.progress << " " << c.lastShown;
    }
    MissionState state;
    state.cumulativeProgress = 6;
    state.MarkAnimationShown();
    // After being marked as shown, the next animation starts from the present 6, so nothing is
    // replayed.
    EXPECT_EQ(state.GetProgressAnimationData(10).oldValue, 6);
    EXPECT_TRUE(state.ShouldAnimateClaimable(0));
    state.MarkClaimableAnimationShown(0);
    EXPECT_FALSE(state.ShouldAnimateClaimable(0));
    // The mark belongs to one stage: having shown stage 0 does not hide the animation of the next.
    EXPECT_TRUE(state.ShouldAnimateClaimable(1));
}

TEST_F(MissionCenter, BadgeSeenClearsTheFlagAndTellsTheMenu) {
    auto s = Start();
    FindWords(10);
    ASSERT_TRUE(s->HasUnseenClaimable());
    // Finding the words has refreshed the menu already, so the count is taken here and only what
    // MarkBadgeSeen adds is compared.
    const int before = refreshes;
    s->MarkBadgeSeen();
    EXPECT_FALSE(s->HasUnseenClaimable());
    EXPECT_TRUE(s->ShouldShowBadge());   // the claimable stage still shows it
    EXPECT_EQ(refreshes, before + 1);
    s->MarkBadgeSeen();
    // The flag was already clear, so the second call sends nothing.
    EXPECT_EQ(refreshes, before + 1);
}

TEST_F(MissionCenter, AdminMapAndLayoutAreKeptInRange) {
    auto s = Start();
    UseCatalogs(*s, MissionTesting::Maps(2, 3));
    struct Case {
        int map, layout, wantMap, wantLayout;
    };
    // The map is held at the nearest end, 5 to 1 and -3 to 0, while the layout comes round among
    // three: -1 to 2, 7 to 1 and 3 to 0.
    const Case cases[] = {{5, 0, 1, 0}, {0, -1, 0, 2}, {1, 7, 1, 1}, {-3, 3, 0, 0}};
    for (const Case& c : cases) {
        auto signal = std::make_shared<SetMissionCenterMapFromAdminSignal>();
        signal->MapIndex = c.map;
        signal->LayoutIndex = c.layout;
        Send(signal);
        EXPECT_EQ(s->Data()->activeMapIndex, c.wantMap) << c.map;
        EXPECT_EQ(s->Data()->layoutIndex, c.wantLayout) << c.layout;
        const auto maps = MissionTesting::Maps(2, 3);
        std::vector<int> want;
        for (const auto& slot : *maps->GetLayout(c.wantMap, c.wantLayout)) want.push_back(static_cast<int>(slot.city));
        // Changing the layout has to replace the milestone countries as well, in the order of the
        // new layout's slots.
        EXPECT_EQ(*s->Data()->milestoneCountries, want);
    }
}

TEST_F(MissionCenter, AFortnightStartsEachWindowAfreshKeepingOnlyTheBags) {
    auto s = Start();
    UseCatalogs(*s, MissionTesting::Maps(3, 2));
    const auto windowStart = s->Data()->periodStart;
    EXPECT_EQ(windowStart, DateTime(2026, 3, 16));
    ClaimStageOfAll(*s);
    FindWords(3);
    // Copies, not references, because they are compared after the window has changed.
    const auto sets = *s->Data()->shuffledSetOrder;
    const auto maps = *s->Data()->shuffledMapOrder;
    // One set and one map have been drawn for this window. The position is where the next draw
    // will be made.
    EXPECT_EQ(s->Data()->bagPosition, 1);
    EXPECT_EQ(s->Data()->mapBagPosition, 1);

    SetNow(Local(2026, 3, 19, 23, 59));   // Thursday night: the same window
    Get<MonoActionService>()->OnApplicationPause(true);
    EXPECT_EQ(s->Data()->periodStart, windowStart);
    EXPECT_EQ(s->Data()->totalPoints, 50);

    SetNow(Local(2026, 3, 20, 0, 0));     // Friday: progress goes to the new window
    // The words themselves bring about the change of window. It happens before they are added, so
    // the new window has 2 and the old window's progress is gone.
    FindWords(2);
    const MissionCenterData& d = *s->Data();
    EXPECT_EQ(d.periodStart, DateTime(2026, 3, 20));
    EXPECT_EQ(Progress(*s), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(d.currentStage, 0);
    EXPECT_EQ(d.totalPoints, 0);
    EXPECT_TRUE(d.claimedMilestones.empty());
    EXPECT_FALSE(d.completionCounted);
    EXPECT_EQ(*d.shuffledSetOrder, sets);
    EXPECT_EQ(*d.shuffledMapOrder, maps);
    // The order is the same and only the position has moved on, so the next window gets the next
    // set and not a fresh shuffle. That is also why the map differs from the first one drawn.
    EXPECT_EQ(d.bagPosition, 2);
    EXPECT_EQ(d.mapBagPosition, 2);
    EXPECT_NE(d.activeMapIndex, maps[0]);
    EXPECT_EQ(d.milestoneMuseumLevels.size(), 5u);
    EXPECT_EQ(d.milestoneCountries->size(), 5u);
    EXPECT_EQ(PersistentDataService::GetInt("UnlockedMuseumCount"), 1);   // outside the record: kept

    SetNow(Local(2026, 3, 23, 9, 0));     // the next Monday, on resume
    Get<MonoActionService>()->OnApplicationPause(false);
    EXPECT_EQ(s->Data()->periodStart, DateTime(2026, 3, 23));
    EXPECT_EQ(Progress(*s), (std::vector<int>{0, 0, 0, 0, 0}));

    SetNow(Local(2026, 3, 18));           // the clock set back: the stored window stays
    // The 18th lies before the stored window's start. A window is replaced only by a later one, so
    // a clock set back does not wipe the progress.
    s->RefreshEventState();
    EXPECT_EQ(s->Data()->periodStart, DateTime(2026, 3, 23));
}

TEST_F(MissionCenter, TheRecordIsStoredWithItsFieldsAndReadBack) {
    auto s = Start();
    FindWords(12);
    const std::string text = Quenor::Ostrel::PersistentData::Get<std::string>("MissionCenterData", std::string(), "MissionCenter");
    const char* fields[] = {"eventId", "periodStart", "missions", "missionSnapshot", "milestoneSnapshot", "currentStage", "totalPoints",
                            "claimedMilestones", "shuffledSetOrder", "bagPosition", "activeSetIndex", "shuffledMapOrder", "mapBagPosition",
                            "layoutIndex", "activeMapIndex", "milestoneMuseumLevels", "milestoneBustIds", "milestoneArtifactIds",
                            "milestoneCountries", "milestoneNicknames", "hasUnseenClaimable", "completionCounted",
                            "_lastShownProgress", "_claimableAnimationShownStage"};
    // Holds the place of the last field found, so that each further name must come after it.
    std::size_t at = 0;
    for (const char* f : fields) {
        const auto pos = text.find(std::string("\"") + f + "\"");
        ASSERT_NE(pos, std::string::npos) << f;
        // The names with an underscore belong to the single missions and stand inside the missions
        // list, so only their presence is checked and not their place.
        if (std::string(f)[0] != '_') {
            EXPECT_GT(pos, at) << f << " out of order";
            at = pos;
        }
    }
    MissionCenterData back;
    PersistentDataService::GetSerializableObject("MissionCenterData", back, "MissionCenter");
    EXPECT_EQ(back.periodStart.Date(), DateTime(2026, 3, 16));
    EXPECT_EQ(back.missions.at(0).cumulativeProgress, 12);
    // -1 means that no stage has had its claimable animation yet; 0 would already be the first
    // stage.
    EXPECT_EQ(back.missions.at(0)._claimableAnimationShownStage, -1);
}

TEST_F(MissionCenter, AnUnreadableRecordIsKeptAsideAndAFreshWindowStarts) {
    // Stored before Start, so the service meets the broken text on its first read.
    Quenor::Ostrel::PersistentData::Set("MissionCenterData", std::string("{\"eventId\": [broken"), "MissionCenter");
    auto s = Start();
    ASSERT_NE(s->Data(), nullptr);
    EXPECT_EQ(s->Data()->periodStart, DateTime(2026, 3, 16));
    // The old text is kept under a second key without any change, so it can still be looked at
    // after the new record has been written.
    EXPECT_EQ(Quenor::Ostrel::PersistentData::Get<std::string>("MissionCenterData.unreadable", std::string(), "MissionCenter"),
              "{\"eventId\": [broken");
    EXPECT_TRUE(EngineLogHas("[MissionCenterService] Stored record unreadable, kept under MissionCenterData.unreadable"));
}

TEST_F(MissionCenter, AnOlderRecordGetsItsMissingLists) {
    auto s = Start();
    std::string text = Quenor::Ostrel::PersistentData::Get<std::string>("MissionCenterData", std::string(), "MissionCenter");
    // Turns the empty lists into null, as a record from before these fields would be read. The
    // loop ends because the text it puts in no longer matches what it searches for.
    for (const char* field : {"\"claimedStageIndices\":[]", "\"loggedEligibleStages\":[]"})
        for (auto pos = text.find(field); pos != std::string::npos; pos = text.find(field))
            text.replace(pos, std::string(field).size(), std::string(field).substr(0, std::string(field).size() - 2) + "null");
    for (const char* field : {"milestoneCountries", "milestoneNicknames"}) {
        const auto pos = text.find(std::string("\"") + field + "\":[");
        ASSERT_NE(pos, std::string::npos);
        // Cuts up to the first closing bracket, which is enough as long as no nickname contains
        // one.
        const auto end = text.find(']', pos);
        text.replace(pos, end - pos + 1, std::string("\"") + field + "\":null");
    }
    Quenor::Ostrel::PersistentData::Set("MissionCenterData", text, "MissionCenter");
    // The changed text goes into the store first and the restart follows, so that the new service
    // reads it.
    Restart();
    auto again = Start();
    ASSERT_NE(again->Data(), nullptr);
    EXPECT_EQ(again->Data()->periodStart, DateTime(2026, 3, 16));
    EXPECT_TRUE(again->Data()->missions.at(0).claimedStageIndices.has_value());
    EXPECT_EQ(again->Data()->milestoneCountries->size(), 5u);
    EXPECT_EQ(again->Data()->milestoneNicknames->size(), 5u);
    FindWords(10);
    // Claiming writes to one of the lists that was null, so this shows that it can be used and not
    // only that it exists.
    EXPECT_TRUE(again->ClaimMission(0, 0));
}

TEST_F(MissionCenter, AWindowStoredWithoutItsVisitorMuseumsGetsThemAndKeepsItsProgress) {
    auto s = Start();
    ASSERT_NE(s->Data(), nullptr);
    FindWords(12);
    // The record as a seed writes it: this window's missions and progress, no museum rolled yet.
    MissionCenterData stored = *s->Data();
    // Only what was rolled for the visitor museums is taken out. Missions, progress and the
    // window's start stay as they were, and -1 stands for no set or map chosen.
    stored.milestoneMuseumLevels.clear();
    stored.milestoneBustIds.clear();
    stored.milestoneArtifactIds.clear();
    stored.milestoneCountries->clear();
    stored.milestoneNicknames->clear();
    stored.activeSetIndex = stored.activeMapIndex = -1;
    PersistentDataService::SetSerializableObject(MissionCenterService::DATA_KEY, stored, MissionCenterService::DATA_DOMAIN);
    Restart();
    auto again = Start();
    ASSERT_NE(again->Data(), nullptr);
    const std::size_t m = again->Data()->milestoneSnapshot.size();
    // Without this, a window with no milestones would let the size checks below pass on empty
    // lists.
    ASSERT_GT(m, 0u);
    EXPECT_EQ(again->Data()->milestoneMuseumLevels.size(), m);
    EXPECT_EQ(again->Data()->milestoneNicknames->size(), m);
    EXPECT_GE(again->Data()->activeSetIndex, 0);
    EXPECT_GE(again->Data()->activeMapIndex, 0);
    EXPECT_EQ(again->Data()->missions.at(0).cumulativeProgress, 12) << "the stored window is kept, not started afresh";
    EXPECT_GE(again->GetMilestoneVisitorLevel(0), MissionCenterService::MinVisitorLevel);
}

}  // namespace
