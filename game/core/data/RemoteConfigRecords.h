// The records of the game's remote configuration: plain classes whose public fields carry the JSON
// member names one to one. Only the fields described here are ever filled from JSON.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

class LevelRequiredPointConfig {
public:
    bool isActive = false;
    float multiplier = 0;
    int minLevel = 0;
};

class LevelABTestConfig {
public:
    bool isActive = false;
    std::string suffix;
};

class LevelSkippableTestConfig {
public:
    bool isActive = false;
    std::string suffix;
};

class DifficultyBadgeConfig {
public:
    bool isActive = false;
    int hardFirstLevel = 0;
    int veryHardFirstLevel = 0;
};

class LevelLoopConfig {
public:
    bool isActive = false;
    int firstLoopLevel = 1001;
    int lastLoopLevel = 9000;
    int extraLevelCount = 0;
};

class MultiplierTileConfig {
public:
    bool isActive = false;
};

class DeckConfig {
public:
    bool isActive = false;
    int moreCardsCount = 0;
};

class BonusWildCardConfig {
public:
    bool isActive = false;
};

class LevelEndUnfoundWordsConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    bool IsActive(int currentLevel) const { return isActive && currentLevel >= minLevel; }
};

class TutorialLevelsWordHighlightConfig {
public:
    bool isActive = false;
};

class NewTutorialFlowConfig {
public:
    bool isActive = true;
    int tutorialLevelCount = 3;
};

class FirstPaintingProgressOverrideConfig {
public:
    bool isActive = false;
    int tutorialLevelCount = 0;
};

class LevelShareConfig {
public:
    bool isActive = false;
    std::string baseURL;
};

// The settings asset "LevelShare" (data/LevelShare.json).
struct LevelShareSettings {
    std::string SiteAddress;
};

class HintTiltConfig {
public:
    bool isActive = false;
    float durationSeconds = 0;
};

class RewardedHintConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    float delaySeconds = 0;
    int placement = 0;
    int variant = 0;
    float revealFraction = 0;
    std::optional<std::vector<int>> revealFirstIndices;
};

class NewHintConfig {
public:
    bool isActive = false;
    std::optional<std::vector<int>> firstOpenIndices;
    int randomOpenAmount = 0;
};

class HintCoinParityConfig {
public:
    std::optional<std::vector<int>> values;
    // 90 without values; else the value at the index, clamped into the array.
    int GetHintCoinParity(int index) const;
};

class CoinHintNewSpritesConfig {
public:
    bool isActive = false;
};

class InitialCurrencyConfig {
public:
    bool isActive = false;
    int coinAmount = 0;
    int hintAmount = 0;
    int rubyAmount = 0;
};

class InitialStarConfig {
public:
    int starAmount = 0;
};

class InGameRewardedConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    int coinAmount = 0;
};

class LevelWinRewardConfigV2 {
public:
    bool isActive = false;
    int coinAmount = 0;
    int starAmount = 0;
};

class CollectionCompletionRewardConfig {
public:
    bool isActive = false;
    int coinAmount = 0;
};

class ShopDailyFreeGiftConfig {
public:
    int coinAmount = 0;
    int rubyAmount = 0;
};

class ShopCoinItemConfig {
public:
    std::optional<std::vector<std::string>> coinPackIds;
    std::optional<std::vector<float>> prices;
    std::optional<std::vector<int>> coinAmounts;
    // The two fixed coin packs.
    ShopCoinItemConfig();
};

class BundleData {
public:
    std::string id;
    std::optional<std::vector<std::string>> type;
    std::optional<std::vector<int>> amount;
    float price = 0;
    std::string name;
    bool isActiveInGameShop = false;
    bool isActiveInMenuShop = false;
    int order = 0;
    std::string badge;
};

class BundleConfig {
public:
    std::optional<std::map<std::string, std::shared_ptr<BundleData>>> Bundles;
};

class SalesBadgeConfig {
public:
    std::optional<std::map<std::string, bool>> Badges;
};

class RemoveAdsConfig {
public:
    bool isActive = false;
    bool isPushActive = false;
    std::optional<std::vector<int>> pushLevels;
};

class WelcomeGiftConfig {
public:
    bool isActive = false;
    int triggerLevel = 0;
    int coinAmount = 0;
    int hintAmount = 0;
    int rubyAmount = 0;
};

class RateUsConfig {
public:
    bool isActive = false;
    std::optional<std::vector<int>> pushLevels;
};

class NotificationRewardConfig {
public:
    bool isActive = false;
    int coinAmount = 0;
    std::optional<std::vector<int>> triggerLevels;
};

class NotificationConfig {
public:
    bool isActive = false;
};

class DailyPuzzleNotificationRoutingConfig {
public:
    bool isActive = false;
};

class FeatureButtonTeaserConfig {
public:
    bool isActive = false;
    int teaseLevelUnlockAmount = 0;
};

class LargeDailyButtonConfig {
public:
    bool isActive = false;
};

class NotifBadgeAnimationParametersConfig {
public:
    float pingInterval = 0;
    float pingResyncDuration = 0;
};

class PaintingNewFramesConfig {
public:
    bool isActiveFrameA = false;
    bool isActiveFrameB = false;
    bool isActiveFrameC = false;
};

class ProfileConfig {
public:
    bool isActive = false;
    int minLevel = 0;
};

class GameCenterConfig {
public:
    bool isActive = false;
};

class LevelUpConfig {
public:
    bool isActive = false;
};

class AchievementsConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    bool IsActive(int currentLevel) const { return isActive && currentLevel >= minLevel; }
};

class MetaConfig {
public:
    bool isActive = false;
};

class HeritageRewardConfig {
public:
    std::string id;
    int requiredRubyCount = 0;
    std::string startDate;
};

class HeritageConfig {
public:
    bool isActive = false;
    int minRequiredLevel = 0;
    std::string heritageStartDate;
    std::optional<std::vector<std::shared_ptr<HeritageRewardConfig>>> Rewards;
};

class DailyPuzzleRewardConfig {
public:
    std::string type;
    int amount = 0;
    int completedDaysNeeded = 0;
    std::shared_ptr<DailyPuzzleRewardConfig> rubyOverrideReward;
};

class DailyPuzzleConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    int beginningMonth = 0;
    int beginningYear = 0;
    int endingMonth = 0;
    int endingYear = 0;
    std::optional<std::vector<std::shared_ptr<DailyPuzzleRewardConfig>>> rewards;
};

class DailyReward {
public:
    std::string type;
    int amount = 0;
};

class DailyQuestConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    std::optional<std::vector<int>> levelAdvanceTargets;
    std::optional<std::vector<int>> foundWordTargets;
    std::optional<std::vector<int>> xPlusLetterWordTargets;
    int x = 0;
    std::optional<std::vector<std::shared_ptr<DailyReward>>> rewards;
    std::shared_ptr<DailyReward> finalReward;
    std::shared_ptr<DailyReward> backUpFinalReward;
};

class DailyQuestRound2Config {
public:
    bool isActive = false;
    std::optional<std::vector<int>> levelAdvanceTargets;
    std::optional<std::vector<int>> foundWordTargets;
    std::optional<std::vector<int>> xPlusLetterWordTargets;
};

class InterConfig {
public:
    int min_level = 0;
    int min_required_days = 0;
    int change = 0;
    int intervalChange = 0;
    int every_x_levels = 0;
    int minimum = 0;
    bool first_session_skip = false;
};

LEXORA_TYPE(LevelRequiredPointConfig, "LevelRequiredPointConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(multiplier);
    LEXORA_FIELD(minLevel);
}
LEXORA_TYPE(LevelABTestConfig, "LevelABTestConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(suffix);
}
LEXORA_TYPE(LevelSkippableTestConfig, "LevelSkippableTestConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(suffix);
}
LEXORA_TYPE(DifficultyBadgeConfig, "DifficultyBadgeConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(hardFirstLevel);
    LEXORA_FIELD(veryHardFirstLevel);
}
LEXORA_TYPE(LevelLoopConfig, "LevelLoopConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(firstLoopLevel);
    LEXORA_FIELD(lastLoopLevel);
    LEXORA_FIELD(extraLevelCount);
}
LEXORA_TYPE(MultiplierTileConfig, "MultiplierTileConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(DeckConfig, "DeckConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(moreCardsCount);
}
LEXORA_TYPE(BonusWildCardConfig, "BonusWildCardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(LevelEndUnfoundWordsConfig, "LevelEndUnfoundWordsConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
}
LEXORA_TYPE(TutorialLevelsWordHighlightConfig, "TutorialLevelsWordHighlightConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(NewTutorialFlowConfig, "NewTutorialFlowConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(tutorialLevelCount);
}
LEXORA_TYPE(FirstPaintingProgressOverrideConfig, "FirstPaintingProgressOverrideConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(tutorialLevelCount);
}
LEXORA_TYPE(LevelShareSettings, "LevelShareSettings") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(SiteAddress);
}
LEXORA_TYPE(LevelShareConfig, "LevelShareConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(baseURL);
}
LEXORA_TYPE(HintTiltConfig, "HintTiltConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(durationSeconds);
}
LEXORA_TYPE(RewardedHintConfig, "RewardedHintConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
    LEXORA_FIELD(delaySeconds);
    LEXORA_FIELD(placement);
    LEXORA_FIELD(variant);
    LEXORA_FIELD(revealFraction);
    LEXORA_FIELD(revealFirstIndices);
}
LEXORA_TYPE(NewHintConfig, "NewHintConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(firstOpenIndices);
    LEXORA_FIELD(randomOpenAmount);
}
LEXORA_TYPE(HintCoinParityConfig, "HintCoinParityConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(values);
}
LEXORA_TYPE(CoinHintNewSpritesConfig, "CoinHintNewSpritesConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(InitialCurrencyConfig, "InitialCurrencyConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(coinAmount);
    LEXORA_FIELD(hintAmount);
    LEXORA_FIELD(rubyAmount);
}
LEXORA_TYPE(InitialStarConfig, "InitialStarConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(starAmount);
}
LEXORA_TYPE(InGameRewardedConfig, "InGameRewardedConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
    LEXORA_FIELD(coinAmount);
}
LEXORA_TYPE(LevelWinRewardConfigV2, "LevelWinRewardConfigV2") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(coinAmount);
    LEXORA_FIELD(starAmount);
}
LEXORA_TYPE(CollectionCompletionRewardConfig, "CollectionCompletionRewardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(coinAmount);
}
LEXORA_TYPE(ShopDailyFreeGiftConfig, "ShopDailyFreeGiftConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(coinAmount);
    LEXORA_FIELD(rubyAmount);
}
LEXORA_TYPE(ShopCoinItemConfig, "ShopCoinItemConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(coinPackIds);
    LEXORA_FIELD(prices);
    LEXORA_FIELD(coinAmounts);
}
LEXORA_TYPE(BundleData, "BundleData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(type);
    LEXORA_FIELD(amount);
    LEXORA_FIELD(price);
    LEXORA_FIELD(name);
    LEXORA_FIELD(isActiveInGameShop);
    LEXORA_FIELD(isActiveInMenuShop);
    LEXORA_FIELD(order);
    LEXORA_FIELD(badge);
}
LEXORA_TYPE(BundleConfig, "BundleConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(Bundles);
}
LEXORA_TYPE(SalesBadgeConfig, "SalesBadgeConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(Badges);
}
LEXORA_TYPE(RemoveAdsConfig, "RemoveAdsConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(isPushActive);
    LEXORA_FIELD(pushLevels);
}
LEXORA_TYPE(WelcomeGiftConfig, "WelcomeGiftConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(triggerLevel);
    LEXORA_FIELD(coinAmount);
    LEXORA_FIELD(hintAmount);
    LEXORA_FIELD(rubyAmount);
}
LEXORA_TYPE(RateUsConfig, "RateUsConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(pushLevels);
}
LEXORA_TYPE(NotificationRewardConfig, "NotificationRewardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(coinAmount);
    LEXORA_FIELD(triggerLevels);
}
LEXORA_TYPE(NotificationConfig, "NotificationConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(DailyPuzzleNotificationRoutingConfig, "DailyPuzzleNotificationRoutingConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(FeatureButtonTeaserConfig, "FeatureButtonTeaserConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(teaseLevelUnlockAmount);
}
LEXORA_TYPE(LargeDailyButtonConfig, "LargeDailyButtonConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(NotifBadgeAnimationParametersConfig, "NotifBadgeAnimationParametersConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(pingInterval);
    LEXORA_FIELD(pingResyncDuration);
}
LEXORA_TYPE(PaintingNewFramesConfig, "PaintingNewFramesConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActiveFrameA);
    LEXORA_FIELD(isActiveFrameB);
    LEXORA_FIELD(isActiveFrameC);
}
LEXORA_TYPE(ProfileConfig, "ProfileConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
}
LEXORA_TYPE(GameCenterConfig, "GameCenterConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(LevelUpConfig, "LevelUpConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(AchievementsConfig, "AchievementsConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
}
LEXORA_TYPE(MetaConfig, "MetaConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(HeritageRewardConfig, "HeritageRewardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(requiredRubyCount);
    LEXORA_FIELD(startDate);
}
LEXORA_TYPE(HeritageConfig, "HeritageConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minRequiredLevel);
    LEXORA_FIELD(heritageStartDate);
    LEXORA_FIELD(Rewards);
}
LEXORA_TYPE(DailyPuzzleRewardConfig, "DailyPuzzleRewardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(amount);
    LEXORA_FIELD(completedDaysNeeded);
    LEXORA_FIELD(rubyOverrideReward);
}
LEXORA_TYPE(DailyPuzzleConfig, "DailyPuzzleConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
    LEXORA_FIELD(beginningMonth);
    LEXORA_FIELD(beginningYear);
    LEXORA_FIELD(endingMonth);
    LEXORA_FIELD(endingYear);
    LEXORA_FIELD(rewards);
}
LEXORA_TYPE(DailyReward, "DailyReward") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(amount);
}
LEXORA_TYPE(DailyQuestConfig, "DailyQuestConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
    LEXORA_FIELD(levelAdvanceTargets);
    LEXORA_FIELD(foundWordTargets);
    LEXORA_FIELD(xPlusLetterWordTargets);
    LEXORA_FIELD(x);
    LEXORA_FIELD(rewards);
    LEXORA_FIELD(finalReward);
    LEXORA_FIELD(backUpFinalReward);
}
LEXORA_TYPE(DailyQuestRound2Config, "DailyQuestRound2Config") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(levelAdvanceTargets);
    LEXORA_FIELD(foundWordTargets);
    LEXORA_FIELD(xPlusLetterWordTargets);
}
LEXORA_TYPE(InterConfig, "InterConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(min_level);
    LEXORA_FIELD(min_required_days);
    LEXORA_FIELD(change);
    LEXORA_FIELD(intervalChange);
    LEXORA_FIELD(every_x_levels);
    LEXORA_FIELD(minimum);
    LEXORA_FIELD(first_session_skip);
}
