// The game's typed store: defaults, the one-time take-over from the old preferences store, dates,
// word and day statistics, and the constants.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "framework/core/PersistentData.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/Constants.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Quenor::Ostrel::PersistentData;
using Service = PersistentDataService;

class PersistentDataServiceTest : public ShellTesting::ShellFixture {
protected:
    // Noon keeps the set time well away from midnight, where the calendar date would change.
    void SetDate(int y, int m, int d) { Engine::WallClock::Set(Engine::DateTime(y, m, d, 12, 0, 0)); }
};

TEST_F(PersistentDataServiceTest, AFreshInstallReadsTheDefaultsAndHoldsThemAfterwards) {
    struct Case {
        const char* key;
        int expected;
    };
    for (Case c : {Case{"CurrentLevel", 1}, Case{"CurrentMovementId", 1}, Case{"GMC.weekly_leaderboard_level_count", 1},
                   Case{"GameMode", 0}, Case{"TotalWordScore", 0}}) {
        // Has must be checked before GetInt, because the read itself stores the default; the last
        // check in this loop relies on that.
        EXPECT_FALSE(PersistentData::Has(c.key));
        EXPECT_EQ(Service::GetInt(c.key), c.expected) << c.key;
        EXPECT_TRUE(PersistentData::Has(c.key)) << c.key;
    }
    for (const char* key : {"Music", "Sfx", "Vibration", "IsFirstOpen", "MuseumStatueSeen", "TabStatueSeen"})
        EXPECT_TRUE(Service::GetBool(key)) << key;
    for (const char* key : {"IsLevelUnfinished", "HasRated", "UseNewTutorialFlow"}) EXPECT_FALSE(Service::GetBool(key)) << key;
    EXPECT_EQ(Service::GetString("Language"), "");
    EXPECT_EQ(Service::GetFloat("AverageWordLength"), 0.0f);
    // A key without a default is an error and not a zero, and the failed read must not leave an
    // entry behind, as the next line checks.
    EXPECT_THROW(Service::GetInt("NoSuchKey"), std::out_of_range);
    EXPECT_FALSE(PersistentData::Has("NoSuchKey"));
}

TEST_F(PersistentDataServiceTest, TheOldPreferencesAreTakenOverOnceAndNeverWritten) {
    // The old values have to be in place before the first read of each key, since that read is the
    // moment of the take-over.
    Engine::PlayerPrefs::SetInt("CurrentLevel", 37);
    // The value 5, and not 1, shows that a number other than 0 and 1 is also taken over as true.
    Engine::PlayerPrefs::SetInt("HasRated", 5);
    Engine::PlayerPrefs::SetString("Language", "DE");
    Engine::PlayerPrefs::SetFloat("AverageWordLength", 4.5f);
    EXPECT_EQ(Service::GetInt("CurrentLevel"), 37);
    EXPECT_TRUE(Service::GetBool("HasRated"));
    EXPECT_EQ(Service::GetString("Language"), "DE");
    EXPECT_FLOAT_EQ(Service::GetFloat("AverageWordLength"), 4.5f);
    // After the take-over the old store no longer counts: the new 80 is ignored and 37 stays.
    Engine::PlayerPrefs::SetInt("CurrentLevel", 80);
    EXPECT_EQ(Service::GetInt("CurrentLevel"), 37);
    Service::SetInt("CurrentLevel", 38);
    // Still 80 after 38 was set, so writes go to the new store only.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("CurrentLevel"), 80);
    EXPECT_EQ(Service::GetInt("CurrentLevel"), 38);
}

TEST_F(PersistentDataServiceTest, TimesRoundTripAndAMalformedTextReadsAsTheMinimum) {
    EXPECT_EQ(Service::GetTime("GameNotificationDate"), Engine::DateTime::MinValue());
    Service::SetTime("GameNotificationDate", Engine::DateTime(2026, 3, 4, 5, 6, 7));
    // The stored form is fourteen digits without separators: 2026, 03, 04, 05, 06, 07, each part
    // after the year padded to two digits.
    EXPECT_EQ(Service::GetString("GameNotificationDate"), "20260304050607");
    EXPECT_EQ(Service::GetTime("GameNotificationDate"), Engine::DateTime(2026, 3, 4, 5, 6, 7));
    // In turn: separators and no time, month 13, a letter in place of the last digit, and no text
    // at all.
    for (const char* bad : {"2026-03-04", "20261304050607", "2026030405060x", ""}) {
        Service::SetString("GameNotificationDate", bad);
        EXPECT_EQ(Service::GetTime("GameNotificationDate"), Engine::DateTime::MinValue()) << bad;
    }
}

TEST_F(PersistentDataServiceTest, WordStatisticsCountUtf16UnitsAndLongWordsOnlyInTheTotal) {
    Service::RecordWord("çaydanlık");   // nine characters, eleven UTF-8 bytes
    EXPECT_EQ(Service::GetInt("NineLetterWordCount"), 1);
    Service::RecordWord("abcdefghij");
    EXPECT_EQ(Service::GetInt("TenLetterWordCount"), 1);
    // The average of 9 and 10 letters, (9 + 10) / 2.
    EXPECT_FLOAT_EQ(Service::GetFloat("AverageWordLength"), 9.5f);
    Service::RecordWord("abcdefghijk");
    EXPECT_EQ(Service::GetInt("TotalWordCount"), 3);
    // The eleven-letter word raises the count to 3 but adds nothing to the sum of lengths, so the
    // result is 19 / 3, about 6.33, and not 30 / 3 = 10.
    EXPECT_FLOAT_EQ(Service::GetFloat("AverageWordLength"), 19.0f / 3.0f);
}

TEST_F(PersistentDataServiceTest, LevelsPerDayAndLaunchDaysFollowTheLocalDate) {
    SetDate(2026, 5, 1);
    Service::RecordLevelCompleted();
    EXPECT_EQ(Service::GetInt("DailyLevels"), 1);
    // This date has hyphens, unlike the fourteen-digit form that SetTime writes.
    EXPECT_EQ(Service::GetString("LastPlayDate"), "2026-05-01");
    Service::RecordLevelCompleted();
    EXPECT_EQ(Service::GetInt("MaxLevelInOneDayCount"), 2);
    Service::RecordAppLaunch();
    // The second launch on the same date must leave the day count at 1.
    Service::RecordAppLaunch();
    EXPECT_EQ(Service::GetInt("TotalLaunchedDayCount"), 1);
    // On the new date the daily count restarts at 1, the best day stays at 2 and the launch days
    // rise to 2.
    SetDate(2026, 5, 2);
    Service::RecordLevelCompleted();
    Service::RecordAppLaunch();
    EXPECT_EQ(Service::GetInt("DailyLevels"), 1);
    EXPECT_EQ(Service::GetInt("MaxLevelInOneDayCount"), 2);
    EXPECT_EQ(Service::GetInt("TotalLaunchedDayCount"), 2);
}

TEST(ConstantsTest, ScoresMonthsAndTableSizes) {
    for (auto [length, score] : {std::pair{3, 1}, {4, 3}, {10, 57}, {20, 307}}) EXPECT_EQ(Constants::Scores(length), score);
    // Scores exist for lengths 3 to 20; 2 and 21 lie just outside and must give no value.
    EXPECT_FALSE(Constants::Scores(2));
    EXPECT_FALSE(Constants::Scores(21));
    EXPECT_STREQ(Constants::MonthLocalizationKeys[0], "January");
    EXPECT_STREQ(Constants::MonthLocalizationKeys[11], "December");
    // The exact table sizes are pinned, so adding or removing a default means changing the number
    // here too.
    EXPECT_EQ(Constants::PersistentDataDefaultValues::IntDictionary().size(), 58u);
    EXPECT_EQ(Constants::PersistentDataDefaultValues::BoolDictionary().size(), 48u);
    EXPECT_EQ(Constants::PersistentDataDefaultValues::StringDictionary().size(), 15u);
    EXPECT_EQ(Constants::PersistentDataDefaultValues::FloatDictionary().size(), 1u);
}

}  // namespace

namespace {

// A small record for the round trip below. Only step and name are described, which lets the test
// show that _secret stays out of reach of the stored text.
struct StoredQuest {
    int step = 0;
    std::string name;
    int Secret() const { return _secret; }
    int _secret = 3;   // private state: not described, never read or written
};

LEXORA_TYPE(StoredQuest, "StoredQuest") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(step);
    LEXORA_FIELD(name);
}

TEST_F(PersistentDataServiceTest, RecordsRoundTripInTheirDomainAndBrokenTextKeepsTheValue) {
    StoredQuest quest;
    quest.step = 4;
    quest.name = "find";
    PersistentDataService::SetSerializableObject("DailyQuestData", quest, "DailyQuest");
    // The record was stored under the domain "DailyQuest", so the same key without a domain must
    // stay absent.
    EXPECT_FALSE(PersistentData::Has("DailyQuestData"));
    StoredQuest read;
    PersistentDataService::GetSerializableObject("DailyQuestData", read, "DailyQuest");
    EXPECT_EQ(read.step, 4);
    EXPECT_EQ(read.name, "find");
    // Empty text, cut-off JSON, an array and a bare number: none of them is a complete JSON
    // object.
    for (const char* stored : {"", "{\"step\":", "[1,2]", "7"}) {
        PersistentData::Set("DailyQuestData", std::string(stored), "DailyQuest");
        // The copy starts with step 4, so a kept value can be told apart from a reset to 0.
        StoredQuest kept = read;
        PersistentDataService::GetSerializableObject("DailyQuestData", kept, "DailyQuest");
        EXPECT_EQ(kept.step, 4) << stored;
    }
    // The object is well formed, but step has the wrong type and the other two members are not
    // described. So step keeps its starting 0, _secret stays 3 and "extra" is passed over.
    PersistentData::Set("DailyQuestData", std::string(R"({"step":"two","_secret":99,"extra":1})"), "DailyQuest");
    StoredQuest typed;
    PersistentDataService::GetSerializableObject("DailyQuestData", typed, "DailyQuest");
    EXPECT_EQ(typed.step, 0);
    EXPECT_EQ(typed.Secret(), 3);
}

}  // namespace
