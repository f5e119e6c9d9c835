// The shipped text tables: every game language has every text English has, with the same
// placeholders and rich-text tags, and the level-1 tutorial highlights that language's tutorial word.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "framework/core/Localization.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using GameData::Language;

// Ties together three names of one language that cannot be derived from each other: Portuguese is
// "BR" with locale pt_BR, but Greek is "GR" with el_GR and Bulgarian is "BU" with bg_BG.
struct GameLanguage {
    const char* id;   // the game's language id (its level folder)
    Language language;
    const char* locale;   // a device set to it
};

// Three of the tests below loop over this table, so a language without a row here goes unchecked
// by them.
const GameLanguage kGameLanguages[] = {
    {"TR", Language::Turkish, "tr_TR"},     {"EN", Language::English, "en_US"},   {"FI", Language::Finnish, "fi_FI"},
    {"HU", Language::Hungarian, "hu_HU"},   {"ES", Language::Spanish, "es_ES"},   {"RU", Language::Russian, "ru_RU"},
    {"DE", Language::German, "de_DE"},      {"BR", Language::Portuguese, "pt_BR"}, {"FR", Language::French, "fr_FR"},
    {"IT", Language::Italian, "it_IT"},     {"NL", Language::Dutch, "nl_NL"},     {"PL", Language::Polish, "pl_PL"},
    {"UK", Language::Ukrainian, "uk_UA"},   {"BU", Language::Bulgarian, "bg_BG"}, {"CS", Language::Czech, "cs_CZ"},
    {"GR", Language::Greek, "el_GR"},       {"ID", Language::Indonesian, "id_ID"}, {"RO", Language::Romanian, "ro_RO"},
    {"SE", Language::Swedish, "sv_SE"},     {"SK", Language::Slovak, "sk_SK"},
};

// The texts the game's screens read.
std::vector<std::string> GameKeys() {
    // Kept by hand: a key that a screen reads but that is not listed here is not checked against
    // the English table.
    std::vector<std::string> keys = {
        "Play", "Level", "Language", "OtherLanguages", "Close", "January", "February", "March", "April", "May", "June",
        "July", "August", "September", "October", "November", "December", "5LetterCongrats1", "5LetterCongrats2",
        "6LetterCongrats1", "6LetterCongrats2", "7LetterCongrats1", "7LetterCongrats2", "8LetterCongrats1",
        "8LetterCongrats2", "9LetterCongrats1", "MechanicTutorial1", "MechanicTutorial2", "MechanicTutorial3", "MechanicTutorialNew3",
        "MultiplierTutorial1", "NewHintTutorialWithIcon", "DailyPuzzleGamePlayTutorial1", "DailyPuzzleGamePlayTutorial2",
        "LevelText", "Hard",
        "VeryHard", "RemainingScore", "Shop", "FoundWords", "Settings", "Music", "Sound", "Vibration", "Home",
        "PointTable", "Length", "Point", "Letter", "LastWordHintButton", "LastWordHintUsed", "LastWordHintLocked",
        "InternetConnectionRequired", "CongratsTitleCase", "LevelEnd1", "LevelEnd2", "Continue", "ShareLevel",
        "DailyPuzzleLevelEnd1", "DailyPuzzleLevelEnd2", "FeedbackThankYou", "UnfoundWords", "GotIt",
        "NewLevelsComingSoon", "ComingSoon", "MainMenuProgress", "MainMenuProgressComplete",
        "HolderLockedGenericTooltip", "DailyPuzzleTitle", "DailyQuestTitle", "MissionCenterTitle", "WeeklyEventTitle",
        "NewPainting", "Unlock", "DayHour", "ForcedUpdateTitle", "ForcedUpdateInfo", "Update",
        "NotificationPopupTitle", "NotificationPopupInfo", "NotificationPopupButton", "WelcomeGiftPopupTitle",
        "WelcomeGiftPopupInfo", "Claim", "RateUsTitle", "Submit", "RemoveAdsTitle", "RemoveAdsDescription",
        "RemoveAdsInfo1", "RemoveAdsInfo2", "OK", "PurchaseSuccessful"};
    // The range is inclusive, LoadingInfo1 to LoadingInfo30.
    for (int i = 1; i <= 30; ++i) keys.push_back("LoadingInfo" + std::to_string(i));
    return keys;
}

// The placeholders and tags of a text, in order: "%@", "%#", "<color=#D9A441>", "</color>" …
std::vector<std::string> Markers(const std::string& text) {
    // Matches a percent sign followed by @ or #, or a tag with no angle bracket inside it.
    // "<color=#D9A441>%@</color>" gives three markers: the opening tag, the placeholder and the
    // closing tag.
    static const std::regex marker(R"(%[@#]|<[^<>]*>)");
    std::vector<std::string> out;
    // The iterator points into the text, which has to stay unchanged during the loop; each match
    // is copied out as a string. The default-made iterator marks the end.
    for (std::sregex_iterator it(text.begin(), text.end(), marker), end; it != end; ++it) out.push_back(it->str());
    return out;
}

class LocalizationDataTest : public Testing::KernelTest {};

// Looks only for the presence of each key, and goes on after a missing one so that a single run
// names them all.
TEST_F(LocalizationDataTest, EnglishHasEveryTextTheGameReads) {
    auto english = Localization::Load(Language::English);
    ASSERT_TRUE(english);
    for (const auto& key : GameKeys()) EXPECT_TRUE(english->TextDict.count(key)) << key;
}

// Compares in both directions, so a misspelled key shows up twice: once as a missing English key
// and once as a key English does not have. English is in the list too, where it passes the marker
// check against itself but still has its texts checked for being empty.
TEST_F(LocalizationDataTest, EveryGameLanguageHasEveryEnglishTextWithItsPlaceholders) {
    auto english = Localization::Load(Language::English);
    ASSERT_TRUE(english);
    for (const auto& g : kGameLanguages) {
        SCOPED_TRACE(g.id);
        auto table = Localization::Load(g.language);
        ASSERT_TRUE(table) << "no table for " << GameData::LanguageName(g.language);
        for (const auto& [key, text] : english->TextDict) {
            auto it = table->TextDict.find(key);
            // Reports and moves on instead of asserting, so one run lists the missing keys of each
            // language, and the end iterator is not read below.
            if (it == table->TextDict.end()) {
                ADD_FAILURE() << "missing " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
            // The lists are compared in order and by their full text, so a translation fails if it
            // swaps two placeholders, drops a closing tag or uses another colour value.
            EXPECT_EQ(Markers(it->second), Markers(text)) << key << ": " << it->second;
        }
        for (const auto& entry : table->TextDict)
            EXPECT_TRUE(english->TextDict.count(entry.first)) << "a key English does not have: " << entry.first;
    }
}

// The framework's own texts (privacy, tracking prompt) follow the device: every game language has them.
TEST_F(LocalizationDataTest, TheFrameworksOwnTextsExistInEveryGameLanguage) {
    // The locale has to be set before the reset and the next Instance call, because the internal
    // table is chosen from the device when it is first asked for and then kept.
    Engine::Application::SetLocale("en_US");
    InternalLocalization::Reset();
    auto english = InternalLocalization::Instance();
    ASSERT_TRUE(english);
    // A copy, so that the comparison does not depend on what the resets in the loop do to the
    // English table.
    const StrStrDict englishTexts = english->TextDict;
    for (const auto& g : kGameLanguages) {
        SCOPED_TRACE(g.id);
        Engine::Application::SetLocale(g.locale);
        InternalLocalization::Reset();
        auto table = InternalLocalization::Instance();
        ASSERT_TRUE(table);
        // A language without its own table would get the English one, which passes the key and
        // marker checks below without trouble. A title that differs from the English one rules
        // that out, so a translation must not share its title with English.
        if (g.language != Language::English) {
            EXPECT_NE(table->TextDict.at("PrivacyTitle"), englishTexts.at("PrivacyTitle")) << "fell back to English";
        }
        for (const auto& [key, text] : englishTexts) {
            auto it = table->TextDict.find(key);
            // Unlike the check of the game's texts, the first missing key ends the whole test, and
            // the languages after it are not looked at.
            ASSERT_NE(it, table->TextDict.end()) << key;
            EXPECT_EQ(Markers(it->second), Markers(text)) << key;
        }
    }
    InternalLocalization::Reset();
}

TEST_F(LocalizationDataTest, LevelOneTutorialHighlightsTheTutorialWordOfEachLanguage) {
    // Both parts match as little as possible, so the group holds the text of the first coloured
    // stretch only. A greedy match would run on to the last closing tag when a text has two.
    static const std::regex highlight("<color=.*?>(.*?)</color>");
    for (const auto& g : kGameLanguages) {
        SCOPED_TRACE(g.id);
        // Reads, for Turkish, spgamedata/TR/tutorial_word. Line ends and spaces after the word are
        // cut off next, since they would make the exact comparison fail.
        auto word = Engine::Resources::LoadText(std::string("spgamedata/") + g.id + "/tutorial_word");
        ASSERT_TRUE(word);
        while (!word->empty() && (word->back() == '\n' || word->back() == '\r' || word->back() == ' ')) word->pop_back();
        // Names the language outright, so the selected one does not matter. A missing text would
        // read as "%@", which has no colour tag and fails the search below.
        std::string text = Localization::GetText("MechanicTutorial1", g.language);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, highlight)) << text;
        // An exact comparison: a different letter case or a space inside the tags counts as a
        // mismatch.
        EXPECT_EQ(m[1].str(), *word) << text;
    }
}

}  // namespace
}  // namespace Quenor::Ostrel
