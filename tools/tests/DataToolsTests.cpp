/*
 * Tests the word and level tooling through direct library calls: letter normalisation, decoding
 * and expanding word sources, the lists that decide which words may be placed, daily themes and
 * the two level validators. Tests that need files write them into the fixture's temporary folder
 * and pass its path to the loader. The level tests build a level in memory, serialise it and hand
 * the bytes to the checker. Errors caught as std::runtime_error are compared by their text, so the
 * wording of those messages is pinned here too. The last test reads the lists under
 * LEXORA_SOURCE_DIR and so depends on the data kept with the sources.
 */
#include "game/gameplay/Utf.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "tools/LanguageRules.h"
#include "tools/LevelRules.h"
#include "tools/LevelChecks.h"
#include "tools/WordLists.h"
#include "tools/WordSources.h"
#include "tools/tests/ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace {
using DataToolsTest = TemporaryFolderTest;

// A word graph of just these words.
std::shared_ptr<const DictionaryService::DawgGraph> GraphOfWords(std::vector<std::u16string> words) {
    // BuildSorted wants its words in order, while callers pass them as they come: the level test
    // starts with CAT, CATS, DOG and ends with BEDS. The vector is taken by value, so sorting
    // leaves the caller's own list alone.
    std::sort(words.begin(), words.end());
    DictionaryService::DawgBuilder builder;
    uint32_t root = builder.BuildSorted(words);
    // The words go out to bytes and back in through Parse, so the checks query a graph as it is
    // after loading. Callers assert the returned pointer before they dereference it.
    DictionaryService::DawgSerializer serializer;
    return DictionaryService::DawgLoader::Parse(serializer.SerializeToBytes(builder, root, 1));
}

// Every marked letter the sources of the languages that write marks plain contain (the Debian lists and
// hunspell files the build reads), with its base letter by canonical decomposition.
TEST(LanguageRules, MarksComeOffByDecomposition) {
    // The input is a lower-case letter and the expected text an upper-case one, so each row tests
    // upper-casing and the removal of the mark together. The GR and RU results are Greek and
    // Cyrillic capitals; a Latin letter that looks the same would compare unequal.
    struct Case {
        const char* lang;
        char16_t letter;
        const char16_t* expected;
    };
    // A letter is repeated per language because the result depends on whose rules are applied: ö
    // becomes O under EN, FR and NL, whereas SE keeps it as a letter of its own (sjö gives SJÖ).
    const Case cases[] = {
        {"EN", u'á', u"A"}, {"EN", u'â', u"A"}, {"EN", u'ä', u"A"}, {"EN", u'å', u"A"},
        {"EN", u'ç', u"C"}, {"EN", u'è', u"E"}, {"EN", u'é', u"E"}, {"EN", u'ê', u"E"},
        {"EN", u'í', u"I"}, {"EN", u'ñ', u"N"}, {"EN", u'ó', u"O"}, {"EN", u'ô', u"O"},
        {"EN", u'ö', u"O"}, {"EN", u'û', u"U"}, {"EN", u'ü', u"U"}, {"ES", u'á', u"A"},
        {"ES", u'é', u"E"}, {"ES", u'í', u"I"}, {"ES", u'ó', u"O"}, {"ES", u'ú', u"U"},
        {"ES", u'ü', u"U"}, {"BR", u'à', u"A"}, {"BR", u'á', u"A"}, {"BR", u'â', u"A"},
        {"BR", u'ã', u"A"}, {"BR", u'ç', u"C"}, {"BR", u'é', u"E"}, {"BR", u'ê', u"E"},
        {"BR", u'í', u"I"}, {"BR", u'ó', u"O"}, {"BR", u'ô', u"O"}, {"BR", u'õ', u"O"},
        {"BR", u'ú', u"U"}, {"BR", u'ü', u"U"}, {"FR", u'à', u"A"}, {"FR", u'â', u"A"},
        {"FR", u'ç', u"C"}, {"FR", u'è', u"E"}, {"FR", u'é', u"E"}, {"FR", u'ê', u"E"},
        {"FR", u'ë', u"E"}, {"FR", u'î', u"I"}, {"FR", u'ï', u"I"}, {"FR", u'ô', u"O"},
        {"FR", u'ö', u"O"}, {"FR", u'ù', u"U"}, {"FR", u'ú', u"U"}, {"FR", u'û', u"U"},
        {"FR", u'ü', u"U"}, {"IT", u'à', u"A"}, {"IT", u'è', u"E"}, {"IT", u'é', u"E"},
        {"IT", u'ì', u"I"}, {"IT", u'ò', u"O"}, {"IT", u'ù', u"U"}, {"NL", u'à', u"A"},
        {"NL", u'á', u"A"}, {"NL", u'â', u"A"}, {"NL", u'ä', u"A"}, {"NL", u'å', u"A"},
        {"NL", u'ç', u"C"}, {"NL", u'è', u"E"}, {"NL", u'é', u"E"}, {"NL", u'ê', u"E"},
        {"NL", u'ë', u"E"}, {"NL", u'í', u"I"}, {"NL", u'î', u"I"}, {"NL", u'ï', u"I"},
        {"NL", u'ñ', u"N"}, {"NL", u'ó', u"O"}, {"NL", u'ô', u"O"}, {"NL", u'ö', u"O"},
        {"NL", u'ú', u"U"}, {"NL", u'û', u"U"}, {"NL", u'ü', u"U"}, {"GR", u'ΐ', u"Ι"},
        {"GR", u'ά', u"Α"}, {"GR", u'έ', u"Ε"}, {"GR", u'ή', u"Η"}, {"GR", u'ί', u"Ι"},
        {"GR", u'ΰ', u"Υ"}, {"GR", u'ϊ', u"Ι"}, {"GR", u'ϋ', u"Υ"}, {"GR", u'ό', u"Ο"},
        {"GR", u'ύ', u"Υ"}, {"GR", u'ώ', u"Ω"}, {"RU", u'ё', u"Е"},
    };
    for (const auto& c : cases) {
        const LanguageRules* rules = LanguageRules::Find(c.lang);
        ASSERT_NE(rules, nullptr);
        // Both sides are turned into UTF-8 so that a failure prints readable letters, and the
        // language and source letter are added because many rows share the same expected value.
        EXPECT_EQ(Utf::ToUtf8(rules->Letter(c.letter)), Utf::ToUtf8(c.expected))
            << c.lang << " " << Utf::ToUtf8(std::u16string(1, c.letter));
    }
    // Letters of a language's own alphabet keep their marks; a language that does not write marks plain
    // drops a word with a foreign letter.
    EXPECT_EQ(Utf::ToUtf8(LanguageRules::Find("ES")->Letter(u'ñ')), "Ñ");
    // й decomposes into и plus a breve, so stripping every mark blindly would turn it into И. This
    // pins the exception for the alphabet's own letters, beside ё, which does lose its mark.
    EXPECT_EQ(Utf::ToUtf8(LanguageRules::Find("RU")->Letter(u'й')), "Й");
    // value_or turns a dropped word into an empty string, so a wrong drop shows up as a text
    // mismatch instead of an access to an empty optional.
    EXPECT_EQ(Utf::ToUtf8(LanguageRules::Find("FR")->Normalise(u"tuèrent").value_or(u"")), "TUERENT");
    EXPECT_EQ(Utf::ToUtf8(LanguageRules::Find("IT")->Normalise(u"tuonerò").value_or(u"")), "TUONERO");
    // The same é comes off under EN and FR in the table above; under DE it makes the whole word
    // disappear, which is reported as an empty optional rather than as an empty string.
    EXPECT_FALSE(LanguageRules::Find("DE")->Normalise(u"café").has_value());
}

TEST_F(DataToolsTest, SourcesAreReadInTheirOwnEncodingAndABadLineStopsTheBuild) {
    // Byte F6 is ö in ISO-8859-1 but is not valid UTF-8 on its own, so the result can be right
    // only if the named encoding is used.
    EXPECT_EQ(Utf::ToUtf8(WordSources::Decode("f\xF6r", "ISO-8859-1")), "för");
    // The encoding name has no hyphen after ISO here, unlike the line above, so both spellings
    // have to be understood. The accent on ά survives: decoding does not normalise.
    EXPECT_EQ(Utf::ToUtf8(WordSources::Decode("\xE3\xDC\xF4\xE1", "ISO8859-7")), "γάτα");
    std::vector<std::string> words;
    auto collect = [&](const std::u16string& w) { words.push_back(Utf::ToUtf8(w)); };
    WordSources::ReadWordList(Write("se.txt", "h\xE4r\n\xE5r\n"), "ISO-8859-1", collect);
    EXPECT_EQ(words, (std::vector<std::string>{"här", "år"}));
    std::string bad = Write("bad.txt", "ok\nh\xE4r\n");
    try {
        WordSources::ReadWordList(bad, "UTF-8", collect);
        FAIL() << "a line that does not decode was read";
    } catch (const std::runtime_error& e) {
        // Just the end of the path is compared, because the folder in front of it is temporary.
        EXPECT_NE(std::string(e.what()).find("bad.txt:2"), std::string::npos) << e.what();
    }
    // The text is plain ASCII, so the unknown encoding name is the one thing that can fail; it
    // must not fall back to some default.
    EXPECT_THROW(WordSources::Decode("x", "no-such-encoding"), std::runtime_error);
}

// Flag aliases, a stem with a morphological field, strip and condition, a twofold suffix, prefix and
// suffix together, a stem that needs an affix, a forbidden word and the length bound.
TEST_F(DataToolsTest, HunspellExpansion) {
    // The comment line holds a byte that is invalid in the declared UTF-8, so it has to be skipped
    // without being decoded. The AF lines number flag sets: /1 means A and B, /2 means w
    // (forbidden) and /3 means u (needs an affix). The first A rule attaches /2 to the form it
    // makes, so its results are forbidden words.
    std::string aff = Write("t.aff",
                            "# a comment in another encoding: \xE1\n"
                            "SET UTF-8\nNEEDAFFIX u\nFORBIDDENWORD w\n"
                            "AF 3\nAF AB # 1\nAF w # 2\nAF u # 3\n"
                            "SFX A Y 2\nSFX A 0 ok/2 [^k]\nSFX A 0 ek k\n"
                            "SFX B N 1\nSFX B y ies [^aeiou]y\n");
    // ház takes the rule for words not ending in k, but házok carries the forbidden flag and is
    // left out. kék ends in k and gives kékek. baby gives babies, since b before y is no vowel,
    // while its babyok is forbidden as well. part needs an affix and has none, so it yields
    // nothing.
    std::string dic = Write("t.dic", "4\nház/1\t881\nbaby/1\nkék/1 po:adj\npart/3\n");
    std::set<std::string> forms;
    WordSources::HunspellOptions options;
    WordSources::ExpandHunspell(dic, aff, options, [&](const std::u16string& w) { forms.insert(Utf::ToUtf8(w)); });
    EXPECT_EQ(forms, (std::set<std::string>{"ház", "baby", "babies", "kék", "kékek"}));

    std::string aff2 = Write("u.aff",
                             "SET ISO8859-1\nNEEDAFFIX u\n"
                             "SFX A Y 1\nSFX A 0 s/B .\nSFX B Y 1\nSFX B 0 ek .\n"
                             "PFX P Y 1\nPFX P 0 re .\n");
    // A adds s and lets B add ek after it, so walk gives walks and walksek, and the prefix P gives
    // rewalk and rewalks. stem is flagged u, so its bare form is missing from the results although
    // stems and stemsek are there.
    std::string dic2 = Write("u.dic", "3\nwalk/AP\nstem/uA\nlongword/A\n");
    forms.clear();
    // The bound is inclusive: longword has 8 letters and stays, while longwords and rewalksek have
    // 9 and go.
    options.maxLength = 8;
    WordSources::ExpandHunspell(dic2, aff2, options, [&](const std::u16string& w) { forms.insert(Utf::ToUtf8(w)); });
    EXPECT_EQ(forms, (std::set<std::string>{"walk", "walks", "walksek", "rewalk", "rewalks", "stems", "stemsek",
                                            "longword"}));
    forms.clear();
    // Without combining, a form may carry one affix. walksek and stemsek (two suffixes) and
    // rewalks (prefix and suffix) disappear, while walks, rewalk and stems remain.
    options.combine = false;
    WordSources::ExpandHunspell(dic2, aff2, options, [&](const std::u16string& w) { forms.insert(Utf::ToUtf8(w)); });
    EXPECT_EQ(forms, (std::set<std::string>{"walk", "walks", "rewalk", "stems", "longword"}));
    // Every stem that fits, its affixed forms only up to their own bound (Hungarian).
    forms.clear();
    options.maxLength = 20;
    // options still has combine off from the run before. walks and stems have 5 letters and pass;
    // rewalk has 6 and is dropped. longword is a bare stem, so its 8 letters are measured against
    // maxLength instead.
    options.maxAffixedLength = 5;
    WordSources::ExpandHunspell(dic2, aff2, options, [&](const std::u16string& w) { forms.insert(Utf::ToUtf8(w)); });
    EXPECT_EQ(forms, (std::set<std::string>{"walk", "walks", "stems", "longword"}));
}

TEST_F(DataToolsTest, PlacedWordsAreCommonAndNeverOffensive) {
    // The offensive words and their relatives are in the common list as well, so when one is
    // refused below it is because of the offensive list and not because it is unfamiliar.
    Write("common/EN.txt", "The\ncat\ndog\ncrap\ncraps\npiss\npissed\nzyx\n");
    Write("offensive/EN.txt", "crap\npissing\n");
    // The comment and the row of another language come first, so the loader has to pass over both
    // to find CAT for EN.
    Write("tutorial_words.txt", "# first words\nDE HAUS\nEN CAT\n");
    // PISSING is listed as offensive but is not common. From it PISS has to be recognised as the
    // base word, and PISSED as another form of that base.
    const std::set<std::u16string> dictionary = {u"THE", u"CAT", u"DOG", u"CRAP", u"CRAPS", u"PISS", u"PISSED", u"PISSING"};
    auto inDictionary = [&](const std::u16string& w) { return dictionary.count(w) != 0; };
    auto lists = WordLists::Load(dir, *LanguageRules::Find("EN"), inDictionary);
    EXPECT_TRUE(lists.IsPlaceable(u"CAT"));
    EXPECT_TRUE(lists.IsPlaceable(u"THE"));  // capitalised at a sentence's start
    EXPECT_FALSE(lists.IsPlaceable(u"CRAP"));
    EXPECT_FALSE(lists.IsPlaceable(u"CRAPS"));   // a form of a listed word
    EXPECT_FALSE(lists.IsPlaceable(u"PISS"));    // the word a listed form is a form of
    EXPECT_FALSE(lists.IsPlaceable(u"PISSED"));
    // CAPLET is in no list at all: a word is refused unless it is known to be common.
    EXPECT_FALSE(lists.IsPlaceable(u"CAPLET"));
    EXPECT_EQ(Utf::ToUtf8(lists.tutorialWord), "CAT");
    EXPECT_THROW(WordLists::Load(dir, *LanguageRules::Find("DE"), inDictionary), std::runtime_error);  // no lists for DE
}

// The validator refuses a level whose placed word is not in the dictionary, not common or offensive.
TEST(LevelChecks, PlacedWordsMustBeDictionaryWordsCommonAndInoffensive) {
    // Each row supplies two words that start on the same tile, its first three and its first four
    // letters (CAT and CATS). The Q column belongs to no word.
    const char* rows[] = {"CATSQ", "DOGSQ", "SUNSQ", "BEDSQ"};
    std::vector<std::u16string> placed;
    NormalLevelDataBinary level;
    level.version = 2;
    level.requiredPoints = 5;
    level.levelDifficulty = 0;
    level.durationsForSegmentation = std::vector<int>{30, 60};
    for (uint8_t y = 0; y < 4; ++y) {
        for (uint8_t x = 0; x < 5; ++x) level.tiles.push_back({static_cast<char16_t>(rows[y][x]), {x, y}, false});
        for (uint8_t length : {3, 4}) {
            NormalLevelDataBinary::WordData w{std::string(rows[y], length), {}};
            for (uint8_t x = 0; x < length; ++x) w.letterCoords.push_back({x, y});
            // The word is copied into placed before w is moved into the level on the next line;
            // after the move its text could no longer be relied on.
            placed.push_back(Utf::ToUtf16(w.word));
            level.placedWords.push_back(std::move(w));
        }
    }
    // The level is serialised once and the same bytes serve all cases. What varies is the
    // dictionary and the lists it is judged against.
    const auto bytes = level.Serialize();
    WordLists lists;
    lists.common.insert(placed.begin(), placed.end());
    const LanguageRules& en = *LanguageRules::Find("EN");
    // Each row spoils at most one word in one place: missing from the dictionary, missing from the
    // common list, or added to the offensive one. An empty string means that source is left
    // intact.
    struct Case {
        const char* what;
        std::u16string notInDictionary, notCommon, offensive;
        const char* error;  // "" when the level is valid
    };
    const Case cases[] = {
        {"valid", u"", u"", u"", ""},
        {"not in the dictionary", u"SUNS", u"", u"", "SUNS: not in the dictionary"},
        {"rare", u"", u"BEDS", u"", "BEDS: not a common word"},
        {"offensive", u"", u"", u"DOGS", "DOGS: an offensive word"},
    };
    for (const auto& c : cases) {
        std::vector<std::u16string> words;
        for (const auto& w : placed)
            if (w != c.notInDictionary) words.push_back(w);
        auto graph = GraphOfWords(words);
        ASSERT_TRUE(graph) << c.what;
        // A fresh copy per case, so that a word erased or added for one row does not leak into the
        // next.
        WordLists l = lists;
        l.common.erase(c.notCommon);
        // Erasing an empty string from the common list changes nothing, but inserting one would
        // add an entry, hence the check here and none above.
        if (!c.offensive.empty()) l.offensive.insert(c.offensive);
        std::string error;
        try {
            LevelChecks::ValidateNormal(*graph, en, l, bytes, 2, u"CAT");
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // error stays empty when nothing is thrown, so one exact comparison covers the valid row
        // and the refused ones.
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// A theme whose word is not a placeable dictionary word stops the build, naming the theme and the word.
TEST_F(DataToolsTest, ThemeWordsMustBeFamiliarDictionaryWords) {
    Write("common/EN.txt", "cat\ndog\ncow\nduck\ngoat\npig\nhen\nfox\nowl\nred\nblue\ngreen\npink\ngrey\ngold\ntan\nbrown\ncrap\nyak\n");
    Write("offensive/EN.txt", "crap\n");
    Write("tutorial_words.txt", "EN CAT\n");
    // Each bad word breaks a single rule: EMU is here but not in the common file, yak is in the
    // common file but not here, and CRAP is in both but listed as offensive.
    const std::set<std::u16string> dictionary = {u"CAT", u"DOG", u"COW", u"DUCK", u"GOAT", u"PIG", u"HEN", u"FOX", u"OWL", u"EMU",
                                                 u"RED", u"BLUE", u"GREEN", u"PINK", u"GREY", u"GOLD", u"TAN", u"BROWN", u"CRAP"};
    auto inDictionary = [&](const std::u16string& w) { return dictionary.count(w) != 0; };
    const LanguageRules& en = *LanguageRules::Find("EN");
    auto lists = WordLists::Load(dir, en, inDictionary);
    // Colours has exactly 8 words, the fewest a theme may have, so the valid case also tests that
    // limit.
    const std::string animals = "Animals: cat dog cow duck goat pig hen fox owl\n", colours = "Colours: red blue green pink grey gold tan brown\n";
    // Five themes keep neighbouring days apart (two would give days 365 and 1 the same theme).
    const std::string more = "Farm: cow duck goat pig hen dog cat fox\nPaint: red blue green pink grey gold tan brown\nWild: fox owl duck goat pig hen cat dog\n";
    // In a yearly turn through the themes, 365 leaves remainder 1 when divided by 2 or by 7, so
    // day 365 gets the theme of day 1; divided by 5 it leaves 0 and the two differ. The long title
    // has 33 UTF-16 units, two over the limit.
    const struct {
        const char* what;
        std::string file;
        const char* error;   // "" when the themes load
    } cases[] = {
        {"valid", "# themes\n" + animals + colours + more, ""},
        {"not in the dictionary", animals + "Colours: red blue green pink grey gold tan brown yak\n",
         "EN theme \"Colours\": yak is not in the dictionary"},
        {"not familiar", "Animals: cat dog cow duck goat pig hen fox owl emu\n" + colours,
         "EN theme \"Animals\": emu is not in the familiar-word list"},
        {"offensive", animals + "Colours: red blue green pink grey gold tan brown crap\n", "EN theme \"Colours\": crap is offensive"},
        {"too long a title", animals + "Colours that painters like to mix: red blue green pink grey gold tan brown\n",
         "the title is longer than 31 UTF-16 units"},
        {"too few words", animals + "Colours: red blue green\n", "EN theme \"Colours\": fewer than 8 words"},
        {"one theme", animals, "fewer than two themes"},
        {"two themes repeat at the year's turn", animals + colours, "with 2 themes neighbouring days repeat a theme"},
        {"seven themes repeat at the year's turn", animals + colours + more + animals + colours, "with 7 themes"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, and the word lists loaded above are reused, so the
        // theme file is the one thing that changes.
        Write("themes/EN.txt", c.file);
        std::string error;
        try {
            auto themes = WordLists::LoadThemes(dir, en, lists, inDictionary);
            // Reached when the file loads. Level numbers start at 1, so level 1 gets the first
            // theme in file order.
            EXPECT_EQ(ThemeOfDailyLevel(themes, 1).title, "Animals") << c.what;
            EXPECT_EQ(ThemeOfDailyLevel(themes, 2).title, "Colours") << c.what;
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // The valid case needs its own branch: searching for an empty string succeeds in any text,
        // so a find would accept every unexpected error.
        if (*c.error) EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        else EXPECT_EQ(error, "") << c.what;
    }
}

// A daily level keeps to its theme: its category is the theme's title and every word is one of it.
TEST(LevelChecks, DailyLevelsKeepToTheirTheme) {
    auto graph = GraphOfWords({u"CAT", u"DOG", u"RED"});
    ASSERT_TRUE(graph);
    WordLists lists;
    lists.common = {u"CAT", u"DOG", u"RED"};
    // Built directly instead of through LoadThemes, whose limits on theme count and theme size
    // would refuse two themes this small.
    const std::vector<DailyTheme> themes = {{"Animals", {u"CAT", u"DOG"}}, {"Colours", {u"RED"}}};
    // Lays CAT on row 0 and the second word on row 2, so they share no tile. The second word must
    // have three letters, since three are read from it and the points below count two three-letter
    // words.
    auto level = [](const char* category, const char* second) {
        DailyLevelDataBinary l;
        l.version = 1;
        l.words = {{"CAT", {{u'C', {0, 0}, false}, {u'A', {1, 0}, false}, {u'T', {2, 0}, false}}},
                   {second, {{static_cast<char16_t>(second[0]), {0, 2}, false}, {static_cast<char16_t>(second[1]), {1, 2}, false},
                             {static_cast<char16_t>(second[2]), {2, 2}, false}}}};
        l.requiredPoints = 2 * LevelRules::Score(3);
        l.category = category;
        return l.Serialize();
    };
    // With two themes the odd numbers belong to Animals and the even ones to Colours, so level 3
    // also tests the wrap-around. The third row has the same bytes as the first and fails purely
    // because of its number. RED is in the dictionary and common, which leaves the theme as the
    // reason to refuse it.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int number;
        const char* error;
    } cases[] = {
        {"its theme", level("Animals", "DOG"), 3, ""},
        {"a word of another theme", level("Animals", "RED"), 1, "RED: not a word of the theme Animals"},
        {"another day's theme", level("Animals", "DOG"), 2, "the category Animals is not the level's theme Colours"},
        {"the old letter label", level("Words with A", "DOG"), 1, "is not the level's theme Animals"},
    };
    for (const auto& c : cases) {
        std::string error;
        try {
            LevelChecks::ValidateDaily(*graph, *LanguageRules::Find("EN"), lists, themes, c.bytes, c.number);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        if (*c.error) EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        else EXPECT_EQ(error, "") << c.what;
    }
}

// The pinned lists the build reads: every language has them and its tutorial word is placeable.
TEST(PinnedWordLists, EveryLanguageHasItsLists) {
    for (const auto& r : LanguageRules::All()) {
        // The dictionary callback answers no to every word, so the lists must load, and the
        // tutorial word must be placeable, without a built dictionary.
        auto lists = WordLists::Load(fs::path(LEXORA_SOURCE_DIR) / "tools" / "data", r, [](const std::u16string&) { return false; });
        // A lower bound rather than an exact count, so a list can be edited without touching the
        // test.
        EXPECT_GT(lists.common.size(), 3000u) << r.id;
        EXPECT_FALSE(lists.offensive.empty()) << r.id;
        EXPECT_TRUE(lists.IsPlaceable(lists.tutorialWord)) << r.id;
        EXPECT_TRUE(fs::is_regular_file(fs::path(LEXORA_SOURCE_DIR) / "tools" / "data" / "slurs" / (r.id + ".txt"))) << r.id;
    }
}
}  // namespace
