/*
 * Pins the storage keys of saved levels and the checks on language ids and folder suffixes that
 * decide whether a level path is built at all.
 */
#include "game/gameplay/LanguageIds.h"
#include "game/gameplay/LevelPaths.h"
#include "game/core/level/LevelModel.h"

#include <gtest/gtest.h>

TEST(LevelModel, SavedLevelKeys) {
    EXPECT_STREQ(SavedLevelKeys::For(GameMode::Normal).modelKey, "LevelModel");
    EXPECT_STREQ(SavedLevelKeys::For(GameMode::DailyPuzzle).domain, "DailyLevelModel");
    EXPECT_STREQ(SavedLevelKeys::For(GameMode::DailyPuzzle).unfinishedFlag, "IsDailyLevelUnfinished");
}

TEST(LanguageIds, OnlyKnownIdsAndStrictSuffixes) {
    EXPECT_TRUE(LanguageIds::IsKnown("TR"));
    for (const char* bad : {"", "tr", "XX", "../EN", "EN/", "EN "}) EXPECT_FALSE(LanguageIds::IsKnown(bad)) << bad;
    // A suffix is an underscore followed by 1 to 32 ASCII letters, digits or underscores: the last
    // good one has 32 characters after the first underscore, the long bad one 33.
    for (const char* good : {"_v2", "_daily", "_extended", "_A_b_9", "_12345678901234567890123456789012"})
        EXPECT_TRUE(LanguageIds::IsValidFolderSuffix(good)) << good;
    for (const char* bad : {"", "_", "v2", "_v2/..", "_../x", "_v-2", "_123456789012345678901234567890123", "_ä"})
        EXPECT_FALSE(LanguageIds::IsValidFolderSuffix(bad)) << bad;
}

TEST(LevelPaths, BuiltOnlyFromSafeParts) {
    EXPECT_EQ(LevelResourcePath("EN", "", 12), "spgamedata/EN/12");
    EXPECT_EQ(LevelResourcePath("EN", "_v2", 12), "spgamedata/EN/_v2/12");
    EXPECT_EQ(LevelResourcePath("EN", "_daily", 305), "spgamedata/EN/_daily/305");
    // A refused part gives an empty result, not a cleaned-up path.
    EXPECT_FALSE(LevelResourcePath("../EN", "", 1));
    EXPECT_FALSE(LevelResourcePath("EN", "_x/../../etc", 1));
    EXPECT_FALSE(LevelResourcePath("EN", "v2", 1));
}
