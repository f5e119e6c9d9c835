/*
 * Checks the way from authored level data to its binary forms and back. The converter's tests
 * cover word paths, version choice and the daily form; the format's tests cover letter encoding,
 * packed directions and refused input. Most cases serialize a level, read the bytes into a fresh
 * object and compare what comes out, so writer and reader must agree with each other.
 */
#include "game/core/level/LevelData.h"
#include "game/gameplay/LevelDataBinary.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/LevelDataToBinaryConverter.h"
#include "game/core/level/LevelModel.h"

#include <gtest/gtest.h>

namespace {
// Puts all letters in a single group and takes the words as one comma-separated string. The 12
// required points are checked again after a round trip below.
LevelData Level(std::vector<LetterData> letters, std::string words) {
    LevelData d;
    d.requiredPoints = 12;
    d.lettersDatas.push_back({std::move(letters)});
    d.placedWordsString = std::move(words);
    return d;
}
}  // namespace

TEST(LevelDataConverter, NormalLevelFindsPathsAndVersion) {
    // C A T along the bottom row; a second A at (1,1) gives CAT a later path.
    LevelData d = Level({{"C", 0, 0, 0}, {"A", 1, 0, 1}, {"T", 2, 0, 0}, {"A", 1, 1, 0}}, "cat,TAC");
    auto file = LevelDataToBinaryConverter::ConvertLevelDataToNormalBinary(&d);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->version, 0);
    EXPECT_EQ(file->levelDifficulty, -1);
    ASSERT_EQ(file->placedWords.size(), 2u);
    // The word was given in lower case and is stored in upper case. Both A tiles could complete
    // it, and the path through (1, 0) is the one expected.
    EXPECT_EQ(file->placedWords[0].word, "CAT");
    EXPECT_EQ(file->placedWords[0].letterCoords, (std::vector<TileCoordinate>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(file->tiles[1].hasMultiplier);

    // A tag by itself leaves the version at 0; adding the segmentation durations raises it to 2.
    d.tag = "H";
    auto tagOnly = LevelDataToBinaryConverter::ConvertLevelDataToNormalBinary(&d);
    EXPECT_EQ(tagOnly->version, 0);
    d.durationForSegmentationString = "40-90";
    auto v2 = LevelDataToBinaryConverter::ConvertLevelDataToNormalBinary(&d);
    EXPECT_EQ(v2->version, 2);
    EXPECT_EQ(v2->levelDifficulty, 1);
    EXPECT_EQ(*v2->durationsForSegmentation, (std::vector<int>{40, 90}));
    NormalLevelDataBinary back;
    back.Deserialize(v2->Serialize());
    EXPECT_EQ(back.placedWords[1].word, "TAC");

    d.placedWordsString = "CAT,DOG";
    try {
        LevelDataToBinaryConverter::ConvertLevelDataToNormalBinary(&d);
        // Reached only if nothing was thrown. It fails by returning from the test, not by
        // throwing, so the catch below cannot hide it.
        FAIL();
    } catch (const LevelDataError& e) {
        EXPECT_STREQ(e.what(), "could not find word! DOG");
    }
    // Null level data gives an empty result and not an exception.
    EXPECT_FALSE(LevelDataToBinaryConverter::ConvertLevelDataToNormalBinary(nullptr));
}

TEST(LevelDataConverter, DailyLevel) {
    LevelData d = Level({{"D", 2, 2, 0}, {"O", 2, 3, 0}, {"G", 3, 3, 5}}, "DOG");
    d.category = "Animals";
    auto file = LevelDataToBinaryConverter::ConvertLevelDataToDailyBinary(&d);
    EXPECT_EQ(file->version, 1);
    EXPECT_EQ(file->category, "Animals");
    // The G was given a 5 in its last field, yet the daily form reports no multiplier for it.
    EXPECT_FALSE(file->words[0].tiles[2].hasMultiplier);
    DailyLevelDataBinary back;
    back.Deserialize(file->Serialize());
    EXPECT_EQ(back.words[0].word, "DOG");
}

TEST(LevelDataBinaryFormat, ChoosesTheSmallestLetterEncoding) {
    // 5 x 6 full board of 12 distinct letters: raw 30, unique-indexed 28, dictionary 61.
    std::vector<LetterData> letters;
    // Fills the board row by row, column i % 5 and row i / 5, while the letters repeat after
    // twelve: tile 12 is an A again, at (2, 2).
    for (int i = 0; i < 30; ++i) letters.push_back({std::string(1, static_cast<char>('A' + i % 12)), i % 5, i / 5, 0});
    LevelData d = Level(letters, "AB");
    LevelDataBinary level(&d);
    EXPECT_EQ(level.version.LetterDataType(), 1);
    EXPECT_EQ(level.boardLettersData->GetBytesCount(), 28);

    // A sparse board prefers the dictionary.
    LevelData sparse = Level({{"A", 0, 0, 0}, {"B", 0, 1, 0}}, "AB");
    LevelDataBinary small(&sparse);
    EXPECT_EQ(small.version.LetterDataType(), 2);
    auto bytes = small.Serialize();
    LevelDataBinary back;
    back.Deserialize(bytes);
    LevelModel model = back.GetModel();
    // Two tiles come back, not a full grid: empty cells do not turn into tiles.
    ASSERT_EQ(model.tilesModels.size(), 2u);
    EXPECT_EQ(model.tilesModels[1].letter, "B");
    EXPECT_EQ(model.tilesModels[1].y, 1);
    EXPECT_EQ(model.placedWords, (std::vector<std::string>{"AB"}));
    EXPECT_EQ(model.requiredPoints, 12);

    // Sixteen distinct characters: one lookup byte per cell.
    std::vector<LetterData> many;
    // Letters A to P fill three rows of five, and the sixteenth stands alone at (0, 3).
    for (int i = 0; i < 16; ++i) many.push_back({std::string(1, static_cast<char>('A' + i)), i % 5, i / 5, 0});
    LevelData manyLevel = Level(many, "AB");
    LevelDataBinary wide(&manyLevel);
    LevelDataBinary wideBack;
    wideBack.Deserialize(wide.Serialize());
    EXPECT_EQ(wideBack.GetModel().tilesModels.size(), 16u);
}

TEST(LevelDataBinaryFormat, DirectionsPackTwoPerByte) {
    // Words of 2, 3 and 2 steps: 7 directions in 4 bytes.
    LevelData d = Level({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 0, 2, 0}, {"D", 0, 3, 0}}, "ABC,ABCD,BCD");
    d.category = "x";
    LevelDataBinary level(&d);
    ByteStreamWriter w;
    level.placedTilesData.Write(w);
    // 1 + 6 + 4 = 11 bytes for three words; seven directions at two per byte round up to four
    // bytes.
    EXPECT_EQ(w.bytes.size(), 1u + 3 * 2 + 4);
    // With an odd number of directions the last byte's upper half is unused and must be zero.
    EXPECT_EQ(w.bytes.back() >> 4, 0);
    LevelDataBinary back;
    back.Deserialize(level.Serialize());
    EXPECT_EQ(back.GetModel().placedWords, (std::vector<std::string>{"ABC", "ABCD", "BCD"}));
    EXPECT_EQ(*back.GetModel().category, "x");
}

TEST(LevelDataBinaryFormat, BadInput) {
    LevelDataBinary level;
    EXPECT_THROW(level.Deserialize({}), LevelDataError);
    EXPECT_THROW(level.Deserialize({0x0C, 0, 0}), LevelDataError);  // encoding 3
    // Input that ends too early must throw, but the type of the exception is left open here.
    EXPECT_ANY_THROW(level.Deserialize({0x00, 1}));
    EXPECT_THROW(LevelDataBinary::LevelVersion(false, false, 4), LevelDataError);
    // Level data the format cannot hold is refused, not cut.
    struct Case {
        const char* name;
        LevelData data;
    };
    LevelData points = Level({{"A", 0, 0, 0}, {"B", 0, 1, 0}}, "AB");
    // The largest value 16 bits can hold is 65535, so 70000 would be cut if it were not refused.
    points.requiredPoints = 70000;
    const Case refused[] = {
        {"letter off the board", Level({{"A", 9, 0, 0}}, "A")},
        {"required points above 16 bits", points},
        {"letter outside the Basic Multilingual Plane", Level({{"\U0001D49C", 0, 0, 0}, {"B", 0, 1, 0}}, "B")},
    };
    // The constructor itself must throw, so such a level is refused before anything is serialized.
    for (const auto& c : refused) EXPECT_THROW(LevelDataBinary{&c.data}, LevelDataError) << c.name;
}
