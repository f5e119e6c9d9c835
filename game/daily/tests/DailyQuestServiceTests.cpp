// The daily quests on a fixed clock with in-memory data: what counts, steps and badge items, claims and
// their payments, round 2 with held-back progress, the reset time, the reminder test and a week of days.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "engine/core/DateTime.h"
#include "engine/core/GlobalRandom.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/daily/DailyQuestService.h"
#include "game/economy/PlayerInventory.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

// Keeps events as searchable text: the name, then " key=value" for its parameters in their given
// order.
class QuestRecorder : public Quenor::Ostrel::AnalyticsManagerPlaceholder {
public:
    std::vector<std::string> lines;
    void LogEvent(const std::string& name) override { lines.push_back(name); }
    void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override {
        std::string text = name;
        for (const auto& p : params) text += " " + p.Key() + "=" + p.ValueText();
        lines.push_back(text);
    }
    // Returns the lines that hold the given text, then empties the whole log, lines that did not
    // match included. A second Take sees only later events, which is how round 2's claims are told
    // from round 1's.
    std::vector<std::string> Take(const std::string& containing) {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.find(containing) != std::string::npos) found.push_back(line);
        lines.clear();
        return found;
    }
};

// Round 1: levels 2+3+5, words 3+4+5, long words (5 letters) 1+2+3; round 2: 1+2+3 each.
constexpr const char* kRound1 =
    R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3,5,9],"foundWordTargets":[3,4,5],"xPlusLetterWordTargets":[1,2,3],"x":5,)"
    R"("rewards":[{"type":"coin","amount":20},{"type":"hint","amount":1},{"type":"coin","amount":50}],)"
    R"("finalReward":{"type":"ruby","amount":2},"backUpFinalReward":{"type":"coin","amount":100}})";
// Differs from kRound2Off in isActive alone. It names neither x nor rewards, yet the tests expect
// round 2 to look for 5-letter words and to pay the same amounts, so those come from round 1's
// values.
constexpr const char* kRound2On = R"({"isActive":true,"levelAdvanceTargets":[1,2,3],"foundWordTargets":[1,2,3],"xPlusLetterWordTargets":[1,2,3]})";
constexpr const char* kRound2Off = R"({"isActive":false,"levelAdvanceTargets":[1,2,3],"foundWordTargets":[1,2,3],"xPlusLetterWordTargets":[1,2,3]})";

// Clock, time zone, remote config and analytics are process-wide, so what SetUp replaces TearDown
// must put back. A test resolves the service, drives it with signals and reads the outcome from
// service, inventory or recorder.
class DailyQuests : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Copied before setenv replaces the value, since the pointer from getenv need not outlive
        // that. If TZ was unset, savedZone stays empty and TearDown removes the variable again.
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        // One hour ahead of UTC in winter, two in summer, changing on the last Sundays of March
        // and October. The fixed rule keeps the reset times independent of the machine's own zone.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        Quenor::Ostrel::Analytics::UseInstance(analytics);
        SetNow(DateTime(2027, 3, 1, 12, 0, 0, 0, DateTimeKind::Local));
        fake->live["daily_quest_parameters_v3"] = kRound1;
        fake->live["daily_quest_parameters_v4"] = kRound2Off;
        // Well above minLevel 8. The 20 that ends the step claims' reason fields in the week test
        // matches this level.
        PersistentDataService::SetInt("CurrentLevel", 20);
    }
    void TearDown() override {
        Quenor::Ostrel::Analytics::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        ShellFixture::TearDown();
        if (savedZone) setenv("TZ", savedZone->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // DateTimeAPI is reset after the move so that nothing it held from the earlier time remains.
    // The service is not told: a test that wants a new day noticed must send a resume.
    static void SetNow(const DateTime& now) {
        Engine::WallClock::Set(now);
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    // RCService is reset after the edit, so that the next read starts from the new value and not
    // from one kept before.
    void Round2(bool on) {
        fake->live["daily_quest_parameters_v4"] = on ? kRound2On : kRound2Off;
        RCService::Reset();
    }
    std::shared_ptr<DailyQuestService> Quests() { return Project()->Resolve<DailyQuestService>(); }
    // A new run over the same stored data.
    std::shared_ptr<DailyQuestService> Restart() {
        // The old shell goes first, then the templates are registered, then the service is
        // resolved. PersistentData stays untouched, unlike in the case loops. Pointers taken
        // earlier belong to the old shell, so callers must use the returned one.
        ResetShell();
        GameContextTemplates::Register();
        RCService::Reset();
        return Quests();
    }
    template <class T> void Send(std::shared_ptr<T> event) { Project()->SendEvent(std::move(event), nullptr); }
    void Win(bool success = true) { Send(std::make_shared<LevelCompletedSignal>(success)); }
    void Word(const std::string& word, EntryType type = EntryType::SubmittedWord) { Send(std::make_shared<LogEntrySignal>(type, word)); }
    void Admin(QuestType type, int amount) { Send(std::make_shared<WinQuestFromAdminSignal>(type, amount)); }
    std::shared_ptr<PlayerInventory> Inventory() { return Project()->Resolve<PlayerInventory>(); }
    int Badge() { return Inventory()->GetCurrency<DailyQuestTaskItem>(); }
    static int Progress(DailyQuestService& quests, QuestType type) { return quests.GetQuest(type)->currentProgress; }
    // Completes every step of the round and claims all nine.
    static void ClaimAll(DailyQuestService& quests) {
        // Goes quest by quest, Easy to Hard, so the claim for type t and step s is number 3t + s,
        // counted from 0. The week test relies on this when it reads event 7, 2 * 3 + 1, as the
        // third quest's Medium step.
        for (QuestType type : {QuestType::LevelAdvance, QuestType::FindWords, QuestType::FindWordsByLength})
            for (QuestStep step : {QuestStep::Easy, QuestStep::Medium, QuestStep::Hard}) EXPECT_TRUE(quests.ClaimReward(type, step));
    }
    void CompleteRound(int round) {
        // Targets are increments, so a round needs their sums: levels 2+3+5 = 10, words 3+4+5 = 12
        // and long words 1+2+3 = 6, then 6 for each quest in round 2. The fourth level target, 9,
        // plays no part, as a quest has three steps.
        const int levels = round == 1 ? 10 : 6, words = round == 1 ? 12 : 6, longWords = 6;
        Admin(QuestType::LevelAdvance, levels);
        Admin(QuestType::FindWords, words);
        Admin(QuestType::FindWordsByLength, longWords);
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<QuestRecorder> analytics = std::make_shared<QuestRecorder>();
    std::optional<std::string> savedZone;
};

TEST_F(DailyQuests, WinsAndAcceptedWordsCountFromOneLevelBelowTheUnlockAndLongWordsByLetters) {
    struct Case {
        const char* what;
        int level;
        bool active;
        bool isWord;
        std::string word;
        EntryType entry;
        bool success;
        int levels, words, longWords;
    };
    // The Greek rows tell letters from bytes: the four-letter word takes 8 bytes in UTF-8, so a
    // check on byte length would count it as a long word.
    const Case cases[] = {
        {"a win one level below the unlock", 7, true, false, "", EntryType::SubmittedWord, true, 1, 0, 0},
        {"a win two levels below", 6, true, false, "", EntryType::SubmittedWord, true, 0, 0, 0},
        {"a level left from the HUD", 9, true, false, "", EntryType::SubmittedWord, false, 0, 0, 0},
        {"a word of x letters", 7, true, true, "HOUSE", EntryType::SubmittedWord, true, 0, 1, 1},
        {"a word of x - 1 letters", 7, true, true, "HOUS", EntryType::SubmittedWord, true, 0, 1, 0},
        {"a Greek word of x letters", 9, true, true, "ΛΕΞΗΣ", EntryType::SubmittedWord, true, 0, 1, 1},
        {"a Greek word of x - 1 letters, 8 bytes", 9, true, true, "ΛΕΞΗ", EntryType::SubmittedWord, true, 0, 1, 0},
        {"a word two levels below", 6, true, true, "HOUSES", EntryType::SubmittedWord, true, 0, 0, 0},
        {"a word the board rejected", 9, true, true, "HOUSES", EntryType::InvalidWord, true, 0, 0, 0},
        {"an empty word", 9, true, true, "", EntryType::SubmittedWord, true, 0, 0, 0},
        {"the feature switched off", 9, false, false, "", EntryType::SubmittedWord, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so shell and stored data are rebuilt to keep one case's
        // progress out of the next. The level has to be written after this clearing.
        ResetShell();
        Quenor::Ostrel::PersistentData::Reset();
        GameContextTemplates::Register();
        std::string config = kRound1;
        // The first "true" in the text is the value of isActive, so nothing else changes.
        if (!c.active) config.replace(config.find("true"), 4, "false");
        fake->live["daily_quest_parameters_v3"] = config;
        RCService::Reset();
        PersistentDataService::SetInt("CurrentLevel", c.level);
        auto quests = Quests();
        if (c.isWord) Word(c.word, c.entry);
        else Win(c.success);
        EXPECT_EQ(Progress(*quests, QuestType::LevelAdvance), c.levels) << c.what;
        EXPECT_EQ(Progress(*quests, QuestType::FindWords), c.words) << c.what;
        EXPECT_EQ(Progress(*quests, QuestType::FindWordsByLength), c.longWords) << c.what;
    }
}

TEST_F(DailyQuests, OneAdditionOverTwoThresholdsCompletesBothAddsOneBadgeItemAndStaysOnTheLowerStep) {
    auto quests = Quests();
    Admin(QuestType::FindWords, 7);   // thresholds 3 and 7
    const Quest& words = *quests->GetQuest(QuestType::FindWords);
    EXPECT_EQ(words.completedSteps, (std::vector<int>{1, 1, 0}));
    // Progress alone does not move the current step. It is still Easy at 7 words and becomes
    // Medium with the claim below.
    EXPECT_EQ(words.currentStep, QuestStep::Easy);
    EXPECT_EQ(words.unshownCompletedSteps, (std::vector<QuestStep>{QuestStep::Easy, QuestStep::Medium}));
    EXPECT_EQ(Badge(), 1);
    EXPECT_TRUE(quests->ClaimReward(QuestType::FindWords, QuestStep::Easy));
    EXPECT_EQ(quests->GetQuest(QuestType::FindWords)->currentStep, QuestStep::Medium);
    EXPECT_FALSE(quests->ClaimReward(QuestType::FindWords, QuestStep::Easy)) << "a step is claimed once";
    EXPECT_FALSE(quests->ClaimReward(QuestType::FindWords, QuestStep::Hard)) << "not reached";
    EXPECT_EQ(Badge(), 1) << "the panel, not the claim, takes badge items";
    Admin(QuestType::FindWords, 5);   // Hard reached; the current step, Medium, now adds its own item
    EXPECT_EQ(Badge(), 2);
    // rewardGiven follows the badge items, not the claims: Medium is set although only Easy was
    // claimed. At 7 words the item was Easy's, at 7 + 5 = 12 it was Medium's, and Hard stays 0
    // because it has not been the current step yet.
    EXPECT_EQ(quests->GetQuest(QuestType::FindWords)->rewardGiven, (std::vector<int>{1, 1, 0}));
}

// Both cases finish round 1 and then add two levels. With round 2 off they go into the finished
// quest, 10 + 2 = 12. With it on the quest stays at 10 and the 2 wait in pendingRound2Progress for
// the transition.
TEST_F(DailyQuests, ProgressAfterAllNineStepsIsHeldForRoundTwoOnlyWhileItIsOn) {
    struct Case {
        bool round2;
        int levelsAfter;                  // round-1 quest's progress once the extra two levels arrived
        std::optional<int> pending;       // held back for round 2
        int round2Levels, round2Words;    // round 2's starting progress
    };
    const Case cases[] = {{false, 12, std::nullopt, 0, 0}, {true, 10, 2, 2, 2}};
    for (const Case& c : cases) {
        ResetShell();
        Quenor::Ostrel::PersistentData::Reset();
        GameContextTemplates::Register();
        Round2(c.round2);
        auto quests = Quests();
        Admin(QuestType::LevelAdvance, 10);
        Admin(QuestType::FindWords, 14);   // two over the last threshold
        // This addition completes the ninth step, so only the two levels after it arrive with the
        // round finished. The words passed 12 earlier, in one addition, and their surplus of 14 -
        // 12 = 2 still turns up in round 2.
        Admin(QuestType::FindWordsByLength, 6);
        Admin(QuestType::LevelAdvance, 2);
        EXPECT_EQ(Progress(*quests, QuestType::LevelAdvance), c.levelsAfter) << c.round2;
        EXPECT_EQ(quests->HasPendingRound2Progress(), c.pending.has_value()) << c.round2;
        if (c.pending) {
            ASSERT_TRUE(quests->Data()->pendingRound2Progress);
            EXPECT_EQ((*quests->Data()->pendingRound2Progress)[0]->amount, *c.pending);
        }
        ClaimAll(*quests);
        EXPECT_FALSE(quests->ShouldTransitionToRound2()) << "the final reward first";
        EXPECT_TRUE(quests->ClaimFinalReward());
        EXPECT_FALSE(quests->ClaimFinalReward()) << "paid once";
        EXPECT_EQ(quests->ShouldTransitionToRound2(), c.round2);
        if (!c.round2) {
            // The quest took two levels beyond its last threshold while its steps were unclaimed.
            // Now that they are claimed, three more leave it at 12.
            Admin(QuestType::LevelAdvance, 3);
            EXPECT_EQ(Progress(*quests, QuestType::LevelAdvance), 12) << "a fully claimed quest takes nothing more";
            continue;
        }
        quests->TransitionToRound2();
        EXPECT_EQ(quests->Data()->currentRound, 2);
        EXPECT_FALSE(quests->HasPendingRound2Progress());
        EXPECT_FALSE(quests->Data()->isFinalRewardClaimed);
        EXPECT_EQ(Progress(*quests, QuestType::LevelAdvance), c.round2Levels);
        EXPECT_EQ(Progress(*quests, QuestType::FindWords), c.round2Words);
        EXPECT_EQ(Progress(*quests, QuestType::FindWordsByLength), 0);
        EXPECT_EQ(quests->GetQuest(QuestType::LevelAdvance)->targetValues, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(quests->GetQuest(QuestType::FindWordsByLength)->wordLength, 5);
        // Round 1's items are gone, and the two carried levels add none although they pass the
        // first threshold, 1. Easy can be claimed all the same.
        EXPECT_EQ(Badge(), 0) << "carried progress adds no badge items";
        EXPECT_TRUE(quests->GetQuest(QuestType::LevelAdvance)->CanClaimReward(QuestStep::Easy));
    }
}

TEST_F(DailyQuests, ARecordSurvivesARestartAndAStoredRecordWithEmptyPendingEntriesIsMended) {
    Round2(true);
    auto quests = Quests();
    CompleteRound(1);
    // All nine steps are done and round 2 is on, so these words go to the pending list, not into
    // the quest.
    Admin(QuestType::FindWords, 3);
    const std::string stored = Quenor::Ostrel::PersistentData::Get<std::string>(DailyQuestService::QUEST_DATA_KEY, std::string(),
                                                                                DailyQuestService::QUEST_DOMAIN);
    EXPECT_NE(stored.find("\"pendingRound2Progress\":[{\"questType\":1,\"amount\":3}]"), std::string::npos) << stored;
    EXPECT_LT(stored.find("\"quests\""), stored.find("\"isFinalRewardClaimed\""));
    EXPECT_LT(stored.find("\"currentRound\""), stored.find("\"pendingRound2Progress\""));
    std::string mended = stored;
    // Only the opening bracket is replaced, so the list becomes a null followed by the real entry.
    // Loading must drop the null and keep the entry, hence size 1 and amount 3 below.
    mended.replace(mended.find("[{\"questType\":1"), 1, "[null,");
    Quenor::Ostrel::PersistentData::Set(DailyQuestService::QUEST_DATA_KEY, mended, DailyQuestService::QUEST_DOMAIN);
    quests = Restart();
    ASSERT_TRUE(quests->Data());
    EXPECT_EQ(quests->Data()->lastGeneratedDate.Date(), DateTime(2027, 3, 1));
    ASSERT_TRUE(quests->Data()->pendingRound2Progress);
    ASSERT_EQ(quests->Data()->pendingRound2Progress->size(), 1u);
    EXPECT_EQ((*quests->Data()->pendingRound2Progress)[0]->amount, 3);
    EXPECT_EQ(Progress(*quests, QuestType::LevelAdvance), 10);

    // The text breaks off inside the first quest, so it cannot be parsed. The service must come up
    // with three quests all the same.
    Quenor::Ostrel::PersistentData::Set(DailyQuestService::QUEST_DATA_KEY, std::string("{\"quests\":[{\"type\":"),
                                        DailyQuestService::QUEST_DOMAIN);
    quests = Restart();
    ASSERT_TRUE(quests->Data()) << "a broken record is replaced by a new day";
    EXPECT_EQ(quests->GetAllQuests().size(), 3u);
}

TEST_F(DailyQuests, AConfigurationWithoutEnoughTargetsOrRewardsLeavesTheFeatureOff) {
    // One row has two level targets, another a single reward for three steps. More than three
    // targets are accepted, as kRound1 shows with four.
    const std::string cases[] = {
        "",
        R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3],"foundWordTargets":[3,4,5],"xPlusLetterWordTargets":[1,2,3],"x":5,"rewards":[{"type":"coin","amount":20},{"type":"hint","amount":1},{"type":"coin","amount":50}],"finalReward":{"type":"ruby","amount":2},"backUpFinalReward":{"type":"coin","amount":100}})",
        R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3,5],"foundWordTargets":[3,4,5],"xPlusLetterWordTargets":[1,2,3],"x":5,"rewards":[{"type":"coin","amount":20}],"finalReward":{"type":"ruby","amount":2},"backUpFinalReward":{"type":"coin","amount":100}})",
        "not json",
    };
    for (const std::string& config : cases) {
        ResetShell();
        Quenor::Ostrel::PersistentData::Reset();
        GameContextTemplates::Register();
        fake->live["daily_quest_parameters_v3"] = config;
        RCService::Reset();
        auto quests = Quests();
        EXPECT_FALSE(DailyQuestService::ActiveConfig()) << config;
        Win();
        Word("HOUSES");
        EXPECT_EQ(quests->GetQuestsCompletedAmount(), 0);
        for (const Quest& quest : quests->GetAllQuests()) EXPECT_EQ(quest.currentProgress, 0) << config;
    }
}

// A reminder needs at least one claimed step, a quest not yet claimed to the end and a time before
// 23:00. Progress is 10 levels in every row, so reached but unclaimed steps do not count as a
// start.
TEST_F(DailyQuests, AReminderMayGoOutUntilElevenForADayStartedButNotFinished) {
    struct Case {
        const char* what;
        int hour, minute;
        int claimedLevelSteps;
        bool expected;
    };
    const Case cases[] = {
        {"22:59, one step claimed", 22, 59, 1, true},
        {"23:00, one step claimed", 23, 0, 1, false},
        {"22:59, nothing claimed", 22, 59, 0, false},
        {"22:59, the quest all claimed", 22, 59, 3, false},
    };
    for (const Case& c : cases) {
        ResetShell();
        Quenor::Ostrel::PersistentData::Reset();
        GameContextTemplates::Register();
        // Morning first, so that the record is made for 1 March. The later move changes the time
        // of day but not the date.
        SetNow(DateTime(2027, 3, 1, 9, 0, 0, 0, DateTimeKind::Local));
        auto quests = Quests();
        Admin(QuestType::LevelAdvance, 10);
        const QuestStep steps[] = {QuestStep::Easy, QuestStep::Medium, QuestStep::Hard};
        for (int i = 0; i < c.claimedLevelSteps; ++i) quests->ClaimReward(QuestType::LevelAdvance, steps[i]);
        SetNow(DateTime(2027, 3, 1, c.hour, c.minute, 0, 0, DateTimeKind::Local));
        EXPECT_EQ(quests->CanSendNotification(), c.expected) << c.what;
    }
    SetNow(DateTime(2027, 3, 2, 9, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(Quests()->CanSendNotification()) << "yesterday's record, before the next check";
}

TEST_F(DailyQuests, TheResetIsTheNextLocalMidnightInUtcAcrossDaylightSavingChanges) {
    struct Case {
        DateTime now;   // local, CET/CEST
        DateTime resetUtc;
    };
    // The offset at the coming midnight sets the UTC hour. 2 March 00:00 is 23:00 UTC on 1 March.
    // Clocks go forward on 28 March, so the midnight after the 27th is still 23:00 UTC and the one
    // after the 28th is 22:00. They go back on 31 October, so the midnights after the 30th and
    // 31st are 22:00 and 23:00.
    const Case cases[] = {
        {DateTime(2027, 3, 1, 23, 59, 0, 0, DateTimeKind::Local), DateTime(2027, 3, 1, 23, 0, 0, 0, DateTimeKind::Utc)},
        {DateTime(2027, 3, 27, 12, 0, 0, 0, DateTimeKind::Local), DateTime(2027, 3, 27, 23, 0, 0, 0, DateTimeKind::Utc)},
        {DateTime(2027, 3, 28, 12, 0, 0, 0, DateTimeKind::Local), DateTime(2027, 3, 28, 22, 0, 0, 0, DateTimeKind::Utc)},
        {DateTime(2027, 10, 30, 12, 0, 0, 0, DateTimeKind::Local), DateTime(2027, 10, 30, 22, 0, 0, 0, DateTimeKind::Utc)},
        {DateTime(2027, 10, 31, 12, 0, 0, 0, DateTimeKind::Local), DateTime(2027, 10, 31, 23, 0, 0, 0, DateTimeKind::Utc)},
    };
    auto quests = Quests();
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(quests->GetQuestResetTimeUtc(), c.resetUtc) << c.now.ToString();
    }
    SetNow(DateTime(2027, 3, 1, 23, 59, 0, 0, DateTimeKind::Local));
    EXPECT_EQ((quests->GetQuestResetTimeUtc() - Engine::WallClock::UtcNow()).TotalMinutes(), 1);
}

// Takes one service object through seven dates without a restart, so the new day must come from
// the resume. Days 0, 2, 4 and 6 are played in full, day 2 with a second round; day 1 is only
// begun, and days 3 and 5 are skipped.
TEST_F(DailyQuests, AWeekOfDaysPaysEachStepAndPrizeOnceAndReseedsTheSharedGeneratorByTheDate) {
    auto quests = Quests();
    auto inventory = Inventory();
    auto relay = Project()->Resolve<MonoActionService>();
    const int coins0 = inventory->GetCurrency<Coin>(), hints0 = inventory->GetCurrency<Hint>(), rubies0 = inventory->GetCurrency<Ruby>();
    int coins = 0, hints = 0, rubies = 0;
    for (int day = 0; day < 7; ++day) {
        const DateTime today = DateTime(2027, 3, 1).AddDays(day);
        // Day 0 needs no resume, because the service was resolved under that date.
        if (day > 0) {
            SetNow(DateTime(today.Year(), today.Month(), today.Day(), 8, 0, 0, 0, DateTimeKind::Local));
            Round2(day == 2);
            relay->OnApplicationPause(false);   // the resume after the night sees the new date
        }
        // The generator stands at the day's seed: its next draw is the seed's first.
        const float drawn = Engine::Random::Value();
        // Day of the year plus year: 1 March is day 60, so the seed is 60 + 2027 = 2087, and 7
        // March gives 2093. Seeding again must repeat the value drawn above, which shows that
        // nothing was drawn after the service seeded the generator.
        const int seed = today.DayOfYear() + today.Year();
        Engine::Random::InitState(seed);
        EXPECT_EQ(drawn, Engine::Random::Value()) << "day " << day;
        ASSERT_TRUE(quests->Data());
        const DailyQuestData& record = *quests->Data();
        EXPECT_EQ(record.lastGeneratedDate.Date(), today) << day;
        EXPECT_EQ(record.seed, seed) << day;
        EXPECT_EQ(record.currentRound, 1) << "a new day starts at round 1, also after a round-2 day";
        EXPECT_FALSE(quests->HasPendingRound2Progress()) << day;
        // Day 2 is the telling case, as day 1 leaves an unclaimed item behind.
        EXPECT_EQ(Badge(), 0) << "day " << day << " starts with an empty badge";
        EXPECT_EQ(quests->GetQuestsCompletedAmount(), 0);
        analytics->lines.clear();

        if (day == 1) {
            Admin(QuestType::LevelAdvance, 2);   // a badge item left unclaimed for the night
            EXPECT_EQ(Badge(), 1);
            continue;
        }
        if (day == 3 || day == 5) continue;   // days without play
        CompleteRound(1);
        EXPECT_EQ(Badge(), 3);
        ClaimAll(*quests);
        EXPECT_TRUE(quests->ClaimFinalReward());
        // Each quest pays 20 coins for Easy, 1 hint for Medium and 50 coins for Hard, so a round
        // brings 210 coins and 3 hints. The final reward adds 2 rubies.
        coins += 3 * (20 + 50);
        hints += 3;
        rubies += 2;
        const auto events = analytics->Take("screen=DailyQuest");
        // Nine steps and the final reward, one event each. A step's reason starts with round,
        // quest type and step, so "1,2,1" is round 1, the third quest, Medium, which pays the
        // hint.
        ASSERT_EQ(events.size(), 10u) << day;
        EXPECT_NE(events[0].find("cur=Coin value=20"), std::string::npos) << events[0];
        EXPECT_NE(events[0].find("reason=1,0,0,20"), std::string::npos) << events[0];
        EXPECT_NE(events[7].find("cur=Hint value=1"), std::string::npos) << events[7];
        EXPECT_NE(events[7].find("reason=1,2,1,20"), std::string::npos) << events[7];
        EXPECT_NE(events[9].find("cur=Ruby value=2"), std::string::npos) << events[9];
        EXPECT_NE(events[9].find("reason=1,final reward claimed"), std::string::npos) << events[9];
        if (day == 2) {
            ASSERT_TRUE(quests->ShouldTransitionToRound2());
            quests->TransitionToRound2();
            EXPECT_EQ(Badge(), 0);
            CompleteRound(2);
            ClaimAll(*quests);
            EXPECT_TRUE(quests->ClaimFinalReward());
            coins += 3 * (20 + 50);
            hints += 3;
            rubies += 2;
            const auto round2 = analytics->Take("screen=DailyQuest");
            ASSERT_EQ(round2.size(), 10u);
            EXPECT_NE(round2[0].find("reason=2,0,0,20"), std::string::npos) << round2[0];
            EXPECT_NE(round2[9].find("reason=2,final reward claimed"), std::string::npos) << round2[9];
            EXPECT_FALSE(quests->ShouldTransitionToRound2()) << "no third round";
        }
    }
    // Five paid rounds in all: 5 * 210 = 1050 coins, 15 hints and 10 rubies.
    EXPECT_EQ(inventory->GetCurrency<Coin>() - coins0, coins);
    EXPECT_EQ(inventory->GetCurrency<Hint>() - hints0, hints);
    EXPECT_EQ(inventory->GetCurrency<Ruby>() - rubies0, rubies);
}

}  // namespace
