/*
 * Supplies the starting values of the flat stored keys, one table per value type, and the score of
 * a word by its length. Each table is a function-local static, built on the first call and then
 * handed out by const reference, so it can be used during static initialisation of other units and
 * its construction is thread-safe. PersistentDataService looks a key up here on its first read and
 * throws when it is not listed, so a new key belongs in the table that matches the getter used for
 * it.
 */
#include "game/core/data/Constants.h"

// The transparent comparator std::less<> lets find() take a string_view without building a
// temporary std::string for the lookup.
const std::map<std::string, float, std::less<>>& Constants::PersistentDataDefaultValues::FloatDictionary() {
    static const std::map<std::string, float, std::less<>> table{{"AverageWordLength", 0.0f}};
    return table;
}

const std::map<std::string, int, std::less<>>& Constants::PersistentDataDefaultValues::IntDictionary() {
    static const std::map<std::string, int, std::less<>> table = [] {
        std::map<std::string, int, std::less<>> t;
        for (const char* key :
             {"GameMode", "NewestMovementId", "BoardCreationAnimationModelIndex", "FirstPaintingOverrideValue",
              "TwoLetterWordCount", "ThreeLetterWordCount", "FourLetterWordCount", "FiveLetterWordCount",
              "SixLetterWordCount", "SevenLetterWordCount", "EightLetterWordCount", "NineLetterWordCount",
              "TenLetterWordCount", "TotalWordCount", "TotalWordScore", "ClaimedPaintingCount", "MaxLevelInOneDayCount",
              "TotalLaunchedDayCount", "DailyLevels", "MuseumTourCount", "CompletedGalleryCount",
              "TotalCollectedStatueCount", "CompletedMissionCenterCount", "UnlockedMuseumCount",
              "GMC.completed_curators_collection_count", "GMC.completed_patrons_gala_count",
              "GMC.complete_achievements_first_time", "LUP.completed_curators_collection_count",
              "LUP.completed_patrons_gala_count", "LUP.complete_achievements_first_time", "LastRateUsShownLevel",
              "ProgressiveMissionMissingCoinRewards", "ProgressiveMissionMissingHintRewards",
              "ProgressiveMissionMissingRubyRewards", "DailyPuzzleSeenDay", "DailyGiftSeenDay",
              "DailyFreeShopCoinClaimedDay", "DailyFreeShopRubyClaimedDay", "DailyRubyGiftSeenDay", "NewBadgeMovements",
              "NotificationBadgeMovements", "NewBadgeHeritages", "AchievementsTabAckUnlockCount",
              "MuseumAchievementsAckUnlockCount", "SeenAchievementMasksInitialized", "SeenAchievementMask_TheJourney",
              "SeenAchievementMask_ArtCollector", "SeenAchievementMask_MuseumTourMaster",
              "SeenAchievementMask_TodayIsTheDay", "SeenAchievementMask_IllBeBackTomorrow",
              "SeenAchievementMask_TheRealCurator", "SeenAchievementMask_PatronsGala",
              "SeenAchievementMask_CuratorsCollection", "SeenAchievementMask_WordCollector",
              "SeenAchievementMask_TrueLexora"})
            t.emplace(key, 0);
        // These counters start at 1 instead of 0. The list above leaves them out, and operator[]
        // would overwrite the value even if it named them, so the 1 holds either way.
        t["CurrentLevel"] = 1;
        t["CurrentMovementId"] = 1;
        t["GMC.weekly_leaderboard_level_count"] = 1;
        return t;
    }();
    return table;
}

const std::map<std::string, std::string, std::less<>>& Constants::PersistentDataDefaultValues::StringDictionary() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> t;
        // Dates, id lists and times are kept as plain text here, so their readers have to cope
        // with an empty string until a first value is stored.
        for (const char* key : {"UserName", "LastPlayDate", "LastLaunchDate", "GMC.weekly_level_win_count_reset_time",
                                "GMC.ReportedAchievements", "LUP.ReportedAchievements", "Language", "GameNotificationDate",
                                "StatueClaimed", "user_segment", "NewPaintingIds", "NewStatueIds", "DailyPuzzleRewardClaimed",
                                "ShopGrantedTransactions", "UnlockedStatueIds"})
            t.emplace(key, "");
        return t;
    }();
    return table;
}

// The values are int rather than bool because the preferences store is read through GetInt for
// flags; PersistentDataService::GetBool then turns any non-zero number into true.
const std::map<std::string, int, std::less<>>& Constants::PersistentDataDefaultValues::BoolDictionary() {
    static const std::map<std::string, int, std::less<>> table = [] {
        std::map<std::string, int, std::less<>> t;
        for (const char* key :
             {"HasProfile", "HasMoney", "HasRated", "IsPopupOpen", "IsStarterPack1Purchased", "IsDailyCoinGiftEverPurchased",
              "WelcomeGiftClaimed", "NotificationRewardClaimed", "IsLevelUnfinished", "IsDailyLevelUnfinished",
              "FirstTutorialShown", "SecondTutorialShown", "ThirdTutorialShown", "LongerWordTutorialShown",
              "FirstMetaTutorialSeen", "SecondMetaTutorialSeen", "DailyTutorialSeen", "PaintingZoomTutorialSeen",
              "TutorialFlowDecided", "UseNewTutorialFlow", "FirstPaintingOverrideDecided", "FirstPaintingOverrideApplied",
              "LoadingInfo1Seen", "LoadingInfo2Seen", "IsDailyQuestSeen", "DailyQuestInfoSeen", "IsDailyPuzzleSeen",
              "DailyPuzzleInfoSeen", "IsMissionCenterSeen", "MissionCenterInfoSeen", "IsDailyGiftSeen",
              "IsDailyRubyGiftSeen", "HeritageInfoSeen", "AchievementInfoSeen", "MuseumHeritageSeen",
              "ProgressiveMissionPushSeen", "ProgressiveMissionCurrentCompleted", "MetaProgressTest", "QuickPaintingMode",
              "IsMovementFirstPaintingCompleted", "DailyPuzzleRewardMigration", "DailyPuzzleAdminFreeUnlockMode"})
            t.emplace(key, 0);
        // Flags that start out true. emplace keeps an entry that already exists, so a name moved
        // here must also leave the list above, or it stays 0.
        for (const char* key : {"IsFirstOpen", "Music", "Sfx", "Vibration", "MuseumStatueSeen", "TabStatueSeen"}) t.emplace(key, 1);
        return t;
    }();
    return table;
}

// Quadratic in the length: 3 letters give 9 - 15 + 7 = 1, 4 give 3, 5 give 7 and 20 give 400 - 100
// + 7 = 307. Within the accepted range each further letter is worth more than the one before it.
std::optional<int> Constants::Scores(int length) {
    // Other lengths give no value rather than 0, so the caller has to test the optional before
    // using the score.
    if (length < 3 || length > 20) return std::nullopt;
    return length * length - 5 * length + 7;
}

// January sits at index 0, so a calendar month from 1 to 12 must be lowered by one before it is
// used as an index.
const std::array<const char*, 12> Constants::MonthLocalizationKeys{"January", "February", "March",     "April",
                                                                   "May",     "June",     "July",      "August",
                                                                   "September", "October", "November", "December"};
