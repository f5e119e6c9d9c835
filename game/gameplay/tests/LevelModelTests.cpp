#include "game/gameplay/LanguageIds.h"
#include "game/gameplay/LevelPaths.h"
#include "game/gameplay/LevelModel.h"

#include <gtest/gtest.h>

TEST(LevelModel, SavedFormReadsBackTheSameModel) {
    LevelModel m;
    m.width = 5;
    m.height = 4;
    m.tilesModels = {{"Ş", 0, 0, true, 2}, {"A", 1, 0, false, 1}, {"Ж", 4, 3, false, 1}};
    m.difficulty = Difficulty::VeryHard;
    m.requiredPoints = 38;
    m.placedWords = {"ŞA", "AB"};
    m.tag = "VH";
    m.p = "40-90";
    m.savedAtCurrentLevel = 12;
    m.totalWords = m.placedWords;
    m.foundWords = {"ŞA"};
    m.currentPoints = 3;
    m.hintUsageCount = 2;
    m.lastHintedWord = "AB";
    m.hintBoughtAmount = 1;
    m.rewardedHintWasUsed = true;
    m.rewardedHintWord = "AB";
    m.rewardedHintVariant = RewardedHintVariant::RevealLetters;

    LevelModel back;
    ASSERT_TRUE(LevelModel::FromJson(m.ToJson(), back));
    EXPECT_EQ(back, m);
    EXPECT_FALSE(back.category.has_value());

    LevelModel daily;
    daily.category = "Ζώα";
    daily.levelId = 305;
    ASSERT_TRUE(LevelModel::FromJson(daily.ToJson(), back));
    EXPECT_EQ(back, daily);
}

TEST(LevelModel, BrokenSavedFormLeavesTheModel) {
    LevelModel m;
    m.width = 7;
    for (const char* text : {"", "{", "[]", R"({"width":"five"})", R"({"tilesModels":[1]})"}) {
        EXPECT_FALSE(LevelModel::FromJson(text, m)) << text;
        EXPECT_EQ(m.width, 7);
    }
}

TEST(LevelModel, SavedLevelKeys) {
    EXPECT_STREQ(SavedLevelKeys::For(GameMode::Normal).modelKey, "LevelModel");
    EXPECT_STREQ(SavedLevelKeys::For(GameMode::DailyPuzzle).domain, "DailyLevelModel");
    EXPECT_STREQ(SavedLevelKeys::For(GameMode::DailyPuzzle).unfinishedFlag, "IsDailyLevelUnfinished");
}

TEST(LanguageIds, OnlyKnownIdsAndStrictSuffixes) {
    EXPECT_TRUE(LanguageIds::IsKnown("TR"));
    for (const char* bad : {"", "tr", "XX", "../EN", "EN/", "EN "}) EXPECT_FALSE(LanguageIds::IsKnown(bad)) << bad;
    for (const char* good : {"_v2", "_daily", "_extended", "_A_b_9", "_12345678901234567890123456789012"})
        EXPECT_TRUE(LanguageIds::IsValidFolderSuffix(good)) << good;
    for (const char* bad : {"", "_", "v2", "_v2/..", "_../x", "_v-2", "_123456789012345678901234567890123", "_ä"})
        EXPECT_FALSE(LanguageIds::IsValidFolderSuffix(bad)) << bad;
}

TEST(LevelPaths, BuiltOnlyFromSafeParts) {
    EXPECT_EQ(LevelResourcePath("EN", "", 12), "spgamedata/EN/12");
    EXPECT_EQ(LevelResourcePath("EN", "_v2", 12), "spgamedata/EN/_v2/12");
    EXPECT_EQ(LevelResourcePath("EN", "_daily", 305), "spgamedata/EN/_daily/305");
    EXPECT_FALSE(LevelResourcePath("../EN", "", 1));
    EXPECT_FALSE(LevelResourcePath("EN", "_x/../../etc", 1));
    EXPECT_FALSE(LevelResourcePath("EN", "v2", 1));
}
