// The weekly curators' selection on a fixed clock over a small collection: weekdays and weeks, won
// levels counting completed paintings, milestones, their payment, the holder state and the menu's
// tutorial popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/meta/tests/MetaTestSupport.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using Engine::DateTimeKind;
using MetaTesting::Row;

// The hour defaults to noon, so a check made on 18 March has half a day left over: to Monday's
// midnight it is 4 days and 12 hours.
DateTime CuratorsLocal(int y, int m, int d, int h = 12) { return DateTime(y, m, d, h, 0, 0, 0, DateTimeKind::Local); }

// Days are numbered from Sunday as 0 to Saturday as 6. A misspelt or empty name gives 1, so a bad
// configuration value still yields Monday weeks.
TEST(CuratorsSelectionWeeks, ResetDayNamesInAnyCaseAndMondayOtherwise) {
    const std::pair<const char*, int> cases[] = {{"Friday", 5}, {"FRIDAY", 5}, {"friday", 5}, {"sunday", 0}, {"Saturday", 6},
                                                 {"Fridya", 1}, {"", 1},        {"monday", 1}};
    for (const auto& [name, day] : cases) EXPECT_EQ(CuratorsSelectionService::ParseResetDay(name), day) << name;
}

// Each row gives a moment and the reset day, then the last reset on or before that moment and the
// first one after it. For Wednesday the 18th with Friday weeks, five days back is the 13th and two
// days on is the 20th.
TEST(CuratorsSelectionWeeks, WeekStartAndNextResetPerWeekday) {
    struct Case {
        DateTime now;
        // Uses the numbering that ParseResetDay returns, so 0 is Sunday.
        int resetDay;
        DateTime start, next;
    };
    // 16 March 2026 is a Monday.
    const Case cases[] = {
        {CuratorsLocal(2026, 3, 16, 0), 1, DateTime(2026, 3, 16), DateTime(2026, 3, 23)},    // the reset day itself: a week ahead
        {CuratorsLocal(2026, 3, 22, 23), 1, DateTime(2026, 3, 16), DateTime(2026, 3, 23)},   // Sunday: tomorrow
        {CuratorsLocal(2026, 3, 18), 5, DateTime(2026, 3, 13), DateTime(2026, 3, 20)},       // Wednesday, Friday weeks
        {CuratorsLocal(2026, 3, 20), 5, DateTime(2026, 3, 20), DateTime(2026, 3, 27)},
        {CuratorsLocal(2026, 3, 18), 4, DateTime(2026, 3, 12), DateTime(2026, 3, 19)},       // Thursday weeks on a Wednesday
        {CuratorsLocal(2026, 3, 21), 0, DateTime(2026, 3, 15), DateTime(2026, 3, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString() + " reset " + std::to_string(c.resetDay));
        // Only the date part is compared, so these rows settle the day of the reset and say
        // nothing of its hour.
        EXPECT_EQ(CuratorsSelectionService::GetCurrentWeekResetDay(c.now, c.resetDay).Date(), c.start);
        EXPECT_EQ(CuratorsSelectionService::GetNextResetDay(c.now, c.resetDay).Date(), c.next);
    }
}

// ---- the service in the game ----

class CuratorsWeek : public MetaTesting::MetaFixture {
protected:
    // The order matters here: the base fixture comes first because it supplies the data used
    // below, and the clock is set before any test obtains the service, since obtaining it can
    // already start a week.
    void SetUp() override {
        MetaFixture::SetUp();
        int index = 0;
        // The scene builders are empty, because these tests need the scene names to exist but
        // nothing inside the scenes.
        Engine::SceneManager::Register("MainMenu", index++, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Gameplay", index++, [](Engine::Scene&) {});
        // Two rooms of three one-win paintings but 1_2_3, which takes two wins; movement 2 has one room.
        std::vector<Row> rows;
        for (const char* r : {"1", "2"})
            for (const char* p : {"1", "2", "3"}) rows.push_back({"1", r, p, std::string("p1") + r + p});
        // These three have no row in the wins table below. The target of seven in a later test can
        // only be reached if they complete after one win.
        for (const char* p : {"1", "2", "3"}) rows.push_back({"2", "1", p, std::string("p21") + p});
        data->Collection({{"1", "Coastal Light"}, {"2", "Quiet Interiors"}}, rows,
                         {{1, 1, 1, 1}, {1, 1, 2, 1}, {1, 1, 3, 1}, {1, 2, 1, 1}, {1, 2, 2, 1}, {1, 2, 3, 2}});
        // High enough for the selection to be open, and the value that the analytics checks expect
        // as player_level.
        PersistentDataService::SetInt("CurrentLevel", 40);
        SetNow(CuratorsLocal(2026, 3, 18));   // a Wednesday
    }
    // Both clocks are process-wide, so they are put back before the base teardown. Otherwise a
    // later test would run on this fixture's fixed date.
    void TearDown() override {
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        MetaFixture::TearDown();
    }
    // Every move of the clock goes through here, because the wall clock and the date API have to
    // change together. Setting only the first could leave the API with state from the earlier
    // time.
    static void SetNow(const DateTime& now) {
        Engine::WallClock::Set(now);
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    // Boots the service with the given configuration; the default empty object leaves every
    // setting at its built-in value, such as a target of 5 and Monday weeks. The followers are
    // added after the service is obtained, so a signal sent during its creation does not reach
    // holder or completedIds. Tests that call this again call ResetShell first.
    std::shared_ptr<CuratorsSelectionService> Start(const std::string& config = "{}") {
        // Reset before the new value is put in, so that the next read takes this configuration and
        // not one read earlier.
        RCService::Reset();
        fake->live["timed_exhibition_parameters"] = config;
        auto service = Get<CuratorsSelectionService>();
        Bootstrap()->FollowEvent<ChangeCuratorsSelectionHolderStateSignal>(
            K::Callback<ChangeCuratorsSelectionHolderStateSignal&>([this](ChangeCuratorsSelectionHolderStateSignal& s) { holder = s; }), nullptr);
        Bootstrap()->FollowEvent<CuratorsSelectionCompletedSignal>(
            K::Callback<CuratorsSelectionCompletedSignal&>([this](CuratorsSelectionCompletedSignal& s) { completedIds = s.PaintingIds; }), nullptr);
        return service;
    }
    // Makes a painting current, as the player's choice does.
    void Choose(int movement, int room, int painting) {
        // The choice has two parts, the current movement and, in that movement's record, the
        // current room and painting. All of them must be set, as a later win goes to the painting
        // they lead to.
        auto store = Get<IPlayerMetaProgressService>();
        PersistentDataService::SetInt("CurrentMovementId", movement);
        auto record = store->LoadMetaMovementProgress(movement);
        record->currentRoomId = room;
        record->Room(room)->currentPaintingId = painting;
        // The edited record is written back through the service, so that the win handling finds
        // the new choice in the stored progress.
        store->SaveMetaMovementProgress(*record, movement);
    }
    // Plays the start of a level and then reports the win in the same mode. It names no painting:
    // the win goes to whatever Choose made current. The level number is fixed at 40, also in the
    // test that lowers CurrentLevel.
    void Win(GameMode mode = GameMode::Normal) {
        Bootstrap()->PlayStream(std::make_shared<LevelStartStream>(40, mode), nullptr);
        auto state = Get<IGameStateManager>();
        if (mode == GameMode::Normal) state->HandleGameWonNormal(mode);
        else state->HandleGameWonDaily(mode);
    }
    void ChooseAndWin(int movement, int room, int painting) {
        Choose(movement, room, painting);
        Win();
    }
    // Plays the menu's start stream, which is where the service checks for a new week and sends
    // the holder state. Without a queue the stream is marked as not using the queue system.
    void MenuStart(std::shared_ptr<MenuPopupQueueCoordinator> queue = nullptr) {
        auto stream = std::make_shared<MenuStartStream>();
        // Has to be read before the next line moves the pointer away; after the move queue is null
        // and the flag would be false every time.
        stream->useQueueSystem = queue != nullptr;
        stream->queueCoordinator = std::move(queue);
        Bootstrap()->PlayStream(stream, nullptr);
    }
    // Keeps the order in which the service lists the paintings, so comparisons also check the
    // order of counting.
    std::vector<std::string> Ids(const CuratorsSelectionService& s) {
        std::vector<std::string> out;
        for (const auto& e : s.GetCompletedPaintings()) out.push_back(e.paintingId);
        return out;
    }
    // Gives the parameters of the event's occurrence number i, counted from 0. When there are too
    // few, a marker is returned, so the comparison fails with readable text and no index runs past
    // the end.
    std::vector<std::string> Params(const std::string& event, std::size_t i = 0) {
        auto logged = analytics->Named(event);
        return i < logged.size() ? logged[i].params : std::vector<std::string>{"<none>"};
    }
    int Amount(const char* currency) { return Get<PlayerInventory>()->GetCurrency(std::string_view(currency)); }

    // Holds the latest state sent. It is optional so that a test can tell "no signal yet" from a
    // signal whose flags are false, and it must be checked before it is first read.
    std::optional<ChangeCuratorsSelectionHolderStateSignal> holder;
    // The ids from the latest completion signal. A test that completes several selections in a row
    // clears it between rounds.
    std::vector<std::string> completedIds;
};

// Each step adds a win that should or should not count, and the list is compared after each group.
// Wins go through the real progress store, so completion is decided there and only counted here.
TEST_F(CuratorsWeek, WonLevelsCountTheWeeksFirstDistinctCompletedPaintings) {
    auto service = Start();
    // No menu start was needed: obtaining the service on Wednesday the 18th already opened the
    // week that began on Monday the 16th.
    EXPECT_EQ(service->Data().currentSelectionStartDate, "2026-03-16");
    EXPECT_EQ(Params("curators_selection_started"),
              (std::vector<std::string>{"exhibition_date:2026-03-16", "target:5", "player_level:40", "total_paintings_owned:0",
                                        "week_number:1"}));
    ChooseAndWin(1, 1, 1);          // completed: counted
    Choose(1, 2, 3);                // two wins needed: unfinished after one
    Win();
    Win(GameMode::DailyPuzzle);     // a daily win counts nothing
    ChooseAndWin(1, 1, 1);          // the same painting again
    // Four wins leave one entry: 1_2_3 has one of its two wins, the daily win belongs to no
    // painting, and 1_1_1 is already in the list.
    EXPECT_EQ(Ids(*service), (std::vector<std::string>{"1_1_1"}));
    Choose(1, 2, 3);
    // The first win on 1_2_3 was kept while other levels were played, so this one is its second.
    // It enters the list now, ahead of 1_1_2.
    Win();                          // the two-win painting now completes
    for (int p : {2, 3}) ChooseAndWin(1, 1, p);
    ChooseAndWin(1, 2, 1);
    EXPECT_EQ(Ids(*service), (std::vector<std::string>{"1_1_1", "1_2_3", "1_1_2", "1_1_3", "1_2_1"}));
    ChooseAndWin(1, 2, 2);          // a sixth is not counted
    EXPECT_EQ(service->GetCompletedCount(), 5);
    // The sixth painting is left out of the analytics as well as the count, so there are five
    // events for six completed paintings.
    EXPECT_EQ(analytics->Named("curators_selection_painting_counted").size(), 5u);
    // Index 1 is the second painting counted, which is why current_count is 2.
    EXPECT_EQ(Params("curators_selection_painting_counted", 1),
              (std::vector<std::string>{"exhibition_date:2026-03-16", "painting_id:1_2_3", "movement_id:1", "current_count:2", "target:5",
                                        "player_level:40"}));
    // Set when the fifth painting reaches the target, before any milestone has been claimed.
    EXPECT_EQ(service->Data().completionDate, "2026-03-18");
    std::vector<std::string> unlocked;
    // The first parameter is skipped and the next three are joined, so each unlocked milestone
    // becomes one comparable line.
    for (const auto& e : analytics->Named("curators_selection_milestone_unlocked")) unlocked.push_back(e.params[1] + " " + e.params[2] + " " + e.params[3]);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"milestone_index:1 reward_type:Coin reward_amount:50",
                                                  "milestone_index:2 reward_type:Coin reward_amount:100",
                                                  "milestone_index:3 reward_type:Ruby reward_amount:1"}))
        << "unlocking names the ruby amount, also when a hint will be paid";
    EXPECT_TRUE(service->HasClaimableMilestone());
    EXPECT_EQ(Amount("Coin"), 0) << "unlocking pays nothing";
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->IsVisible);
    EXPECT_TRUE(holder->HasClaimable);
    // From Wednesday noon to Monday's midnight is 108 hours, which splits into 4 whole days and 12
    // hours.
    EXPECT_EQ(holder->DaysRemaining, 4);
    EXPECT_EQ(holder->HoursRemaining, 12);
}

// The milestones sit at 1, 3 and 5 paintings whatever the target is. With a target of 3 the count
// stops before the third one; with 7 it passes all three and stops one short of the eight
// paintings completed here.
TEST_F(CuratorsWeek, TargetsBelowAndAboveTheMilestones) {
    struct Case {
        int target;
        int counted;
        std::vector<int> unlocked;
    };
    for (const Case& c : {Case{3, 3, {1, 2}}, Case{7, 7, {1, 2, 3}}}) {
        SCOPED_TRACE(c.target);
        // The running service goes first and its stored domains after it, so that the next Start
        // finds neither a week nor any painting progress from the previous round.
        ResetShell();
        // A new player: the week's target is copied at its start.
        Quenor::Ostrel::PersistentData::DeleteDomain(CuratorsSelectionService::Domain);
        Quenor::Ostrel::PersistentData::DeleteDomain(PlayerMetaProgressService::Domain);
        auto service = Start(R"({"target":)" + std::to_string(c.target) + "}");
        // 1_2_3 is left out because a single win would not complete it. That gives five paintings
        // here, and movement 2 adds three more.
        for (int r : {1, 2})
            for (int p : {1, 2, 3})
                if (r == 1 || p < 3) ChooseAndWin(1, r, p);
        for (int p : {1, 2, 3}) ChooseAndWin(2, 1, p);
        EXPECT_EQ(service->GetCompletedCount(), c.counted);
        EXPECT_EQ(*service->Data().unlockedMilestones, c.unlocked);
        // Claims all three in both rounds. With a target of 3 the third was never unlocked, so its
        // claim is refused and the selection stays incomplete.
        for (int k = 1; k <= 3; ++k) service->ClaimMilestone(k);
        EXPECT_EQ(service->IsComplete(), c.target == 7) << "a target of three never completes";
    }
}

// Runs the same week twice, with the heritage feature on and off, because that decides the
// currency of the last milestone. The first two milestones pay coins in both rounds.
TEST_F(CuratorsWeek, ClaimsPayOnceCoinsThenRubiesOrHints) {
    struct Case {
        bool heritage;
        const char* currency;
        int amount;
    };
    for (const Case& c : {Case{true, "Ruby", 2}, Case{false, "Hint", 3}}) {
        SCOPED_TRACE(c.currency);
        ResetShell();
        // The recorded events outlive ResetShell, so without this the second round would find six
        // claimed milestones where three are expected.
        analytics->events.clear();
        completedIds.clear();
        Quenor::Ostrel::PersistentData::DeleteDomain(CuratorsSelectionService::Domain);
        Quenor::Ostrel::PersistentData::DeleteDomain(PlayerMetaProgressService::Domain);
        // These two counters lie outside the deleted domains and have to be zeroed by hand for the
        // count of 1 to hold in both rounds.
        for (const char* key : {"GMC.completed_curators_collection_count", "LUP.completed_curators_collection_count"})
            PersistentDataService::SetInt(key, 0);
        fake->live["heritage_parameters_v2"] = std::string(R"({"isActive":)") + (c.heritage ? "true" : "false") +
                                               R"(,"minRequiredLevel":1,"heritageStartDate":"2026-01-01 00:00:00","Rewards":[]})";
        // The two amounts differ on purpose: 2 or 3 shows which setting was paid, as well as which
        // currency.
        auto service = Start(R"({"completionRubyReward":2,"completionHintReward":3})");
        ASSERT_EQ(service->IsRubyRewardAvailable(), c.heritage);
        for (int p : {1, 2, 3}) ChooseAndWin(1, 1, p);
        ChooseAndWin(1, 2, 1);
        // Four paintings are done and the third milestone needs five, so this early claim must
        // neither pay nor mark it. The same call succeeds below, after the fifth painting.
        service->ClaimMilestone(3);   // not reached yet
        EXPECT_FALSE(service->IsMilestoneClaimed(3));
        ChooseAndWin(1, 2, 2);
        // Balances are taken just before the claims and only differences are checked, so whatever
        // the player already held does not matter.
        const int coins = Amount("Coin"), paid = Amount(c.currency);
        // Tries a repeated claim and the numbers just outside 1 to 3. Only the three valid first
        // claims pay, so coins rise by 50 + 100 = 150.
        for (int k : {1, 2, 3, 3, 0, 4}) service->ClaimMilestone(k);
        EXPECT_EQ(Amount("Coin") - coins, 150);
        EXPECT_EQ(Amount(c.currency) - paid, c.amount);
        EXPECT_TRUE(service->IsComplete());
        EXPECT_EQ(service->GetTotalSelectionsCompleted(), 1);
        EXPECT_EQ(PersistentDataService::GetInt("GMC.completed_curators_collection_count"), 1);
        EXPECT_EQ(PersistentDataService::GetInt("LUP.completed_curators_collection_count"), 1);
        EXPECT_EQ(completedIds, (std::vector<std::string>{"1_1_1", "1_1_2", "1_1_3", "1_2_1", "1_2_2"}));
        ASSERT_EQ(analytics->Named("curators_selection_milestone_claimed").size(), 3u);
        EXPECT_EQ(Params("curators_selection_milestone_claimed", 2),
                  (std::vector<std::string>{"exhibition_date:2026-03-16", "milestone_index:3", std::string("reward_type:") + c.currency,
                                            "reward_amount:" + std::to_string(c.amount)}));
        // The week began on the 16th and was completed on the 18th, hence 2 days. The ruby amount
        // comes from the configuration and is the same in the round that pays hints.
        EXPECT_EQ(Params("curators_selection_completed"),
                  (std::vector<std::string>{"exhibition_date:2026-03-16", "days_to_complete:2", "ruby_reward:2", "player_level:40"}));
        // The screen opened: the completed week seen, the badge goes off.
        service->MarkPaintingsSeen();
        service->MarkScreenOpened();
        EXPECT_FALSE(holder->HasClaimable);
        EXPECT_TRUE(holder->IsComplete);
    }
}

// The clock crosses from Sunday evening to Monday's midnight while the service keeps running, so
// the change of week is found by the menu start and not by a new boot.
TEST_F(CuratorsWeek, ANewWeekDropsTheOldOneWithItsUnpaidMilestones) {
    auto service = Start();
    for (int p : {1, 2, 3}) ChooseAndWin(1, 1, p);
    service->MarkPaintingsSeen();
    SetNow(CuratorsLocal(2026, 3, 22, 21));   // Sunday evening: still this week
    ChooseAndWin(1, 2, 1);
    EXPECT_EQ(service->GetCompletedCount(), 4);
    SetNow(CuratorsLocal(2026, 3, 23, 0));    // Monday's local midnight
    MenuStart();
    EXPECT_EQ(service->Data().currentSelectionStartDate, "2026-03-23");
    EXPECT_EQ(service->GetCompletedCount(), 0);
    EXPECT_FALSE(service->HasClaimableMilestone()) << "milestones 1 and 2 were never paid: lost with the week";
    // The seen count was 3 in the old week. Carried over, it would exceed the new week's first
    // painting, which could then not show as new.
    EXPECT_EQ(service->Data().lastSeenPaintingCount, 0);
    // 1_2_2 has not been won before, so this win completes it and it counts for the new week.
    ChooseAndWin(1, 2, 2);
    EXPECT_TRUE(holder->HasClaimable) << "the new week's first painting is new";
    EXPECT_EQ(Amount("Coin"), 0);
    EXPECT_EQ(analytics->Named("curators_selection_started").size(), 2u);
}

// With Thursday weeks the current one began on the 12th, earlier than the stored Monday the 16th.
// The stored start only has to differ for a new week to begin, so the painting counted under the
// old day is dropped.
TEST_F(CuratorsWeek, AResetDayChangedMidWeekStartsANewWeekAtTheNextCheck) {
    auto service = Start(R"({"resetDay":"monday"})");
    ChooseAndWin(1, 1, 1);
    // The service object stays the same. Only the configuration is read again, so the change has
    // to be picked up by the check at the menu start.
    RCService::Reset();
    fake->live["timed_exhibition_parameters"] = R"({"resetDay":"Thursday"})";
    MenuStart();
    EXPECT_EQ(service->Data().currentSelectionStartDate, "2026-03-12");
    EXPECT_EQ(service->GetCompletedCount(), 0);
    EXPECT_EQ(service->GetDateOfReset(), DateTime(2026, 3, 19).SpecifyKind(DateTimeKind::Local));
}

TEST_F(CuratorsWeek, BelowTheLevelNothingStartsOrCountsAndTheButtonHides) {
    PersistentDataService::SetInt("CurrentLevel", 12);
    auto service = Start();
    ChooseAndWin(1, 1, 1);
    MenuStart();
    // An empty start date is how the record says that no week has begun.
    EXPECT_EQ(service->Data().currentSelectionStartDate, "");
    EXPECT_EQ(service->GetCompletedCount(), 0);
    // The state is sent below the level too; without that signal the menu would have nothing
    // telling it to hide the button.
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->IsVisible);
    PersistentDataService::SetInt("CurrentLevel", 30);   // read afresh at every use
    MenuStart();
    EXPECT_EQ(service->Data().currentSelectionStartDate, "2026-03-16");
    EXPECT_TRUE(holder->IsVisible);
}

// Three paintings unlock milestones 1 and 2 and leave them unpaid, which is what the pending event
// lists. The first menu start brings a queue and the second does not, yet the event is logged once
// and the tutorial opens once.
TEST_F(CuratorsWeek, MenuStartsQueueTheTutorialAndLogPendingMilestonesOncePerRun) {
    auto service = Start();
    for (int p : {1, 2, 3}) ChooseAndWin(1, 1, p);
    int tutorials = 0;
    Bootstrap()->FollowEvent<OpenCuratorsSelectionTutorialSignal>(
        K::Callback<OpenCuratorsSelectionTutorialSignal&>([&tutorials](OpenCuratorsSelectionTutorialSignal&) { ++tutorials; }), nullptr);
    auto queue = std::make_shared<MenuPopupQueueCoordinator>();
    MenuStart(queue);
    MenuStart();
    EXPECT_EQ(Params("curators_selection_milestone_pending_on_session_start"),
              (std::vector<std::string>{"exhibition_date:2026-03-16", "unclaimed_milestone_indexes:1,2"}));
    EXPECT_EQ(analytics->Named("curators_selection_milestone_pending_on_session_start").size(), 1u);
    EXPECT_EQ(tutorials, 1) << "queued, then opened in its turn at the end of the menu's stream";
    service->MarkTutorialShown();
    EXPECT_EQ(Params("curators_selection_tutorial_completed"), (std::vector<std::string>{"player_level:40"}));
    // A new coordinator is used, so the tutorial stays away because it was marked as shown and not
    // because an old queue was used up.
    MenuStart(std::make_shared<MenuPopupQueueCoordinator>());
    EXPECT_EQ(tutorials, 1) << "shown once";
}

// Brings the record into a mixed state: painting 1 seen and its milestone paid, paintings 2 and 3
// new, and the second milestone unlocked but unpaid.
TEST_F(CuratorsWeek, AnimationStepsMarkNewPaintingsAndTheMilestonesToPay) {
    auto service = Start();
    ChooseAndWin(1, 1, 1);
    service->ClaimMilestone(1);
    service->MarkPaintingsSeen();
    for (int p : {2, 3}) ChooseAndWin(1, 1, p);
    const auto info = service->GetAnimationInfo();
    // There is a step for each place up to the target of 5, including places that hold no painting
    // yet.
    ASSERT_EQ(info.steps.size(), 5u);
    std::vector<std::string> steps;
    // Each step becomes a short text in which a word appears only when its flag is set. Step 3 is
    // both new and payable, so it reads "3 painting new m2 Coin 100 pay"; step 5 is not reached
    // and has neither "painting" nor "pay".
    for (const auto& s : info.steps)
        steps.push_back(std::to_string(s.stepNumber) + (s.hasPainting ? " painting" : "") + (s.isNewPainting ? " new" : "") +
                        (s.isMilestone ? " m" + std::to_string(s.milestoneIndex) + " " + s.rewardType + " " + std::to_string(s.rewardAmount) : "") +
                        (s.alreadyClaimed ? " claimed" : "") + (s.shouldClaimNow ? " pay" : ""));
    EXPECT_EQ(steps, (std::vector<std::string>{"1 painting m1 Coin 50 claimed", "2 painting new", "3 painting new m2 Coin 100 pay", "4",
                                               "5 m3 Hint 1"}));
    EXPECT_TRUE(info.HasAnimations());
}

// ResetShell plays the part of a restart: the service is built anew while the stored data stays.
TEST_F(CuratorsWeek, TheRecordSurvivesARestartAndABrokenRecordStartsAfresh) {
    auto service = Start();
    ChooseAndWin(1, 1, 1);
    ResetShell();
    service = Start();
    EXPECT_EQ(Ids(*service), (std::vector<std::string>{"1_1_1"}));
    EXPECT_EQ(analytics->Named("curators_selection_started").size(), 1u) << "the same week goes on";
    // The text breaks off in the middle of the list. It is written before ResetShell so that the
    // next service is the one to read it; the loss costs the counted paintings but the current
    // week still opens.
    Quenor::Ostrel::PersistentData::Set(CuratorsSelectionService::DataKey, std::string("{\"completedPaintings\":[{"),
                                        CuratorsSelectionService::Domain);
    ResetShell();
    service = Start();
    EXPECT_EQ(service->GetCompletedCount(), 0);
    EXPECT_EQ(service->Data().currentSelectionStartDate, "2026-03-16");
}

// Needs a time zone whose clock changes between now and the reset, so the process's zone is
// replaced for the length of the test.
TEST_F(CuratorsWeek, TheTimeLeftCountsRealHoursAcrossAClockChange) {
    std::optional<std::string> saved;
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv.
    if (const char* tz = std::getenv("TZ")) saved = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library take up the new zone before any local time is worked out.
    tzset();
    SetNow(CuratorsLocal(2026, 3, 25));   // Wednesday; clocks go forward on Sunday 29 March
    auto service = Start();
    EXPECT_EQ(service->GetDateOfReset(), DateTime(2026, 3, 30).SpecifyKind(DateTimeKind::Local));
    const auto left = service->GetTimeUntilReset();
    EXPECT_EQ(left.Days(), 4);
    // The wall clock shows 4 days and 12 hours from Wednesday noon to Monday's midnight, but only
    // 107 hours really pass.
    EXPECT_EQ(left.Hours(), 11) << "one hour is skipped on Sunday";
    // The checks above are all EXPECT, which does not leave the test, so a failed one still
    // reaches this and the zone is restored for later tests.
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
