/*
 * Feeds a level tracker with scripted entries and time steps and reads the start and end events it
 * would send. The fixture supplies the level's facts through one callback and collects the events
 * through another, so no analytics backend takes part. The remaining tests call the tracker's
 * static helpers directly, for the splitting of long word summaries and for the language
 * parameter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics/EventParam.h"
#include "game/core/signals/GameSignals.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/gameplay/LevelTracker.h"
#include "game/gameplay/Utf.h"
#include "game/core/language/Language.h"

namespace {

class LevelTrackerTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        LanguageHandler::Reset();
        // The facts are read when the tracker asks, so a test can still change them after SetUp
        // and before the level starts.
        tracker.levelFacts = [this] { return facts; };
        tracker.sink = [this](const LevelTracker::SentEvent& e) { sent.push_back(e); };
        PersistentDataService::SetString("Language", "IT");
    }
    void TearDown() override {
        LanguageHandler::Reset();
        ShellFixture::TearDown();
    }
    void Entry(EntryType type, std::string word, bool multiplier = false) {
        LogEntrySignal signal(type, std::move(word));
        signal.isMultiplierActive = multiplier;
        tracker.LogEntry(signal);
    }
    static std::string Params(const LevelTracker::SentEvent& e) {
        std::string out;
        for (const auto& p : e.params) out += p.Key() + "=" + p.ValueText() + ";";
        return out;
    }

    LevelTracker tracker;
    LevelTracker::LevelFacts facts{GameMode::Normal, 12, "", true, "_b"};
    std::vector<LevelTracker::SentEvent> sent;
};

TEST_F(LevelTrackerTest, AScriptedLevelSendsItsStartAndItsWordSummaryAtTheEnd) {
    tracker.LogLevelStart();
    tracker.AdvanceLevelDuration(4.5f);
    Entry(EntryType::ValidWord, "ART");
    Entry(EntryType::SubmittedWord, "ART");          // replaces the valid entry
    // A hint without a word raises hint_count but adds no entry to the word summary.
    Entry(EntryType::HintUsed, "");
    tracker.AdvanceLevelDuration(1.0f);
    Entry(EntryType::SubmittedWord, "AT");           // too short, but moves the time stamp
    tracker.AdvanceLevelDuration(3.5f);
    Entry(EntryType::InvalidWord, "TAR", true);
    Entry(EntryType::SubmittedWord, "RAT");          // 3.5 s since "AT": rounds to 4
    tracker.AdvanceLevelDuration(0.004f);
    LevelCompletedSignal won(true);
    tracker.LogLevelEnd(won);
    tracker.OnApplicationQuit();                      // after a won level: nothing more

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].isStart);
    EXPECT_EQ(sent[0].mode, "standard");
    EXPECT_EQ(sent[0].level, 12);
    EXPECT_EQ(Params(sent[0]), "lang=italian;");
    EXPECT_FALSE(sent[1].isStart);
    EXPECT_TRUE(sent[1].success);
    // 4.5 + 1.0 + 3.5 + 0.004 is 9.004 seconds; the event carries 9.0, without the last
    // thousandths.
    EXPECT_FLOAT_EQ(sent[1].duration, 9.0f);
    // The first number of an entry is the seconds since the entry before it, with halves rounded
    // to even: ART took 4.5 and gives 4, RAT 3.5 and gives 4. ART appears once though it was
    // logged as valid and as submitted.
    EXPECT_EQ(Params(sent[1]),
              "words1=ART,4,1,1,0,0|TAR,0,0,0,1,0|RAT,4,1,1,0,0;hint_count=1;lang=italian;is_skippable=true;"
              "level_path_suffix=_b;rewarded_hint_shown=false;rewarded_hint_used=false;");
}

TEST_F(LevelTrackerTest, QuittingMidLevelSendsAQuitEndAndHintsPerWordReachTheirEntry) {
    facts.mode = GameMode::DailyPuzzle;
    facts.category = "Animals";
    tracker.LogLevelStart();
    // The hints come before ART has an entry of its own; they must wait for it and then show as
    // its last number, 3.
    for (int i = 0; i < 3; ++i) Entry(EntryType::HintUsed, "ART");
    tracker.OnRewardedHintOffered();
    tracker.AdvanceLevelDuration(2.5f);
    Entry(EntryType::SubmittedWord, "ART");
    tracker.OnApplicationQuit();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mode, "daily_puzzle");
    EXPECT_EQ(Params(sent[0]), "lang=italian;category_name=Animals;");
    EXPECT_FALSE(sent[1].success);
    // The quit end has is_quit in place of the skippable and folder parameters. The 2.5 seconds of
    // ART round to the even 2.
    EXPECT_EQ(Params(sent[1]), "lang=italian;words1=ART,2,1,1,0,3;hint_count=3;is_quit=true;rewarded_hint_shown=true;rewarded_hint_used=false;");
}

TEST_F(LevelTrackerTest, LongSummariesAreCutIntoParametersOf99Utf16UnitsOnLetterBoundaries) {
    // Lengths in UTF-16 units, as analytics counts them: a Cyrillic letter is one unit (two UTF-8 bytes),
    // a letter beyond the BMP two units that stay in one parameter.
    struct Case {
        const char* name;
        std::string unit;   // one letter
        std::size_t letters;
        std::vector<std::size_t> units;
    };
    const std::string ascii = "x", cyrillic = "ж", astral = "𝒜";
    // An empty summary still gives one empty parameter. 60 pairs are 120 units: unit 99 would be
    // half a letter, so the first part stops at 98 and 22 remain.
    const std::vector<Case> cases = {
        {"empty", ascii, 0, {0}},          {"99", ascii, 99, {99}},       {"100", ascii, 100, {99, 1}},
        {"198", ascii, 198, {99, 99}},     {"199", ascii, 199, {99, 99, 1}},
        {"99 Cyrillic", cyrillic, 99, {99}}, {"150 Cyrillic", cyrillic, 150, {99, 51}},
        {"60 pairs", astral, 60, {98, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string summary;
        for (std::size_t i = 0; i < c.letters; ++i) summary += c.unit;
        auto params = LevelTracker::BuildWordParams(summary);
        ASSERT_EQ(params.size(), c.units.size());
        std::string joined;
        for (std::size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i].Key(), "words" + std::to_string(i + 1));
            const std::string text = params[i].ValueText();
            const std::u16string units = Utf::ToUtf16(text);
            EXPECT_EQ(units.size(), c.units[i]);
            // A lone half of a surrogate pair would not survive the way to UTF-16 and back.
            EXPECT_EQ(Utf::ToUtf8(units), text) << "a parameter holds whole letters only";
            joined += text;
        }
        EXPECT_EQ(joined, summary);
    }
}

TEST_F(LevelTrackerTest, TheLanguageParameterIsLowerCasedWithInvariantRules) {
    // An "I" must not become a dotless "ı" whatever the device's language.
    Engine::Application::SetLocale("tr_TR.UTF-8");
    // Under Turkish rules the first letter of "Indonesian" would turn into a dotless ı, and the
    // value would no longer match the one sent by other devices.
    PersistentDataService::SetString("Language", "ID");
    EXPECT_EQ(LevelTracker::LanguageParam(), "indonesian");
    PersistentDataService::SetString("Language", "PT");
    EXPECT_EQ(LevelTracker::LanguageParam(), "");
    // The locale is shared by the whole process, so it is put back for the tests that follow.
    Engine::Application::SetLocale("");
}

}  // namespace
