// The records of the game's remote configuration: plain classes whose public fields carry the JSON
// member names one to one. Only the fields described here are ever filled from JSON.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class LevelRequiredPointConfig {
public:
    bool isActive = false;
    // Starts at 0, not 1, so the value must not be applied before isActive has been checked: an
    // unfilled record would multiply everything to 0.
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

// The starting bounds equal the 1001 and 9000 that RCService::GetLevelLoopConfig gives when no
// value resolves, so the two places have to change together.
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

// RCService::GetDeckConfig hands this record out switched off, so an isActive of true in the
// remote value does not reach its callers.
class DeckConfig {
public:
    bool isActive = false;
    int moreCardsCount = 0;
};

// A false isActive obtained from RCService::GetBonusWildCardConfig can come from the active meta
// layer and not only from the remote value.
class BonusWildCardConfig {
public:
    bool isActive = false;
};

class LevelEndUnfoundWordsConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    // Differs from the field isActive only in its capital letter, but also applies the level
    // limit, which is inclusive: with minLevel 10, level 9 gives false and level 10 gives true.
    // Reading the field alone skips that limit.
    bool IsActive(int currentLevel) const { return isActive && currentLevel >= minLevel; }
};

class TutorialLevelsWordHighlightConfig {
public:
    bool isActive = false;
};

class NewTutorialFlowConfig {
public:
    // The one isActive among these records that starts true: a default-constructed record already
    // means the new flow with 3 tutorial levels.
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
    // Only a candidate address: RCService::GetLevelShareConfig keeps the shipped one unless this
    // is https on the game's own host.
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
    // Read through RewardedHintConfigExtensions::GetPlacement; 0 to 3 match the enumerators of
    // RewardedHintPlacement and other numbers count as Hud.
    int placement = 0;
    // Only 1 selects RevealLetters in GetVariant; 0 and every other number select OutlineWord.
    int variant = 0;
    float revealFraction = 0;
    // An optional without a value means that no list was set, which is different from an empty
    // list. It has to be tested before it is dereferenced, as do the other optional members in
    // these records.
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
    // Without an isActive member, the amount itself is the whole setting, and an unfilled record
    // means 0 stars.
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

// Its constructor sets all three lists, so unlike the other records with optional lists it never
// starts out without values.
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
    // The class does not tie the lengths of type and amount together, and either list can be
    // absent on its own.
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
    // A std::map iterates in text order of its keys, so "10" comes before "9"; the number in
    // BundleData::order plays no part in that. The values are pointers and need a null check.
    std::optional<std::map<std::string, std::shared_ptr<BundleData>>> Bundles;
};

class SalesBadgeConfig {
public:
    // Look entries up with find: operator[] on a std::map would add a missing key with the value
    // false, and "not listed" would then look like "listed as off".
    std::optional<std::map<std::string, bool>> Badges;
};

class RemoveAdsConfig {
public:
    bool isActive = false;
    // Separate from isActive, and the class does not combine the two, so a caller that needs both
    // has to test both.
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

// Has the same two members as AchievementsConfig but no IsActive method, so the caller has to
// compare the level itself.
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
    // Follows the same inclusive rule as LevelEndUnfoundWordsConfig::IsActive; with the starting
    // minLevel of 0, an active record applies from level 0 on.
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
    // There are two levels of absence: the list may have no value, and a pointer inside it may be
    // null.
    std::optional<std::vector<std::shared_ptr<HeritageRewardConfig>>> Rewards;
};

class DailyPuzzleRewardConfig {
public:
    std::string type;
    int amount = 0;
    int completedDaysNeeded = 0;
    // Has to be a pointer, since a class cannot contain itself by value. Null means no override;
    // linking a record back to itself would create an ownership cycle that is never freed.
    std::shared_ptr<DailyPuzzleRewardConfig> rubyOverrideReward;
};

class DailyPuzzleConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    // The period is two month and year pairs, so months cannot be compared alone: November 2025 to
    // February 2026 has a beginningMonth of 11 and an endingMonth of 2. The starting 0 is not a
    // calendar month.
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
    // This reward and the back-up are null until filled, so a reader has to test each before using
    // it.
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

// A new record takes three steps: the class above, a line in this list, and a LEXORA_TYPE block in
// RemoteConfigRecords.cpp that names its fields.
LEXORA_DECLARE_TYPE(LevelRequiredPointConfig);
LEXORA_DECLARE_TYPE(LevelABTestConfig);
LEXORA_DECLARE_TYPE(LevelSkippableTestConfig);
LEXORA_DECLARE_TYPE(DifficultyBadgeConfig);
LEXORA_DECLARE_TYPE(LevelLoopConfig);
LEXORA_DECLARE_TYPE(MultiplierTileConfig);
LEXORA_DECLARE_TYPE(DeckConfig);
LEXORA_DECLARE_TYPE(BonusWildCardConfig);
LEXORA_DECLARE_TYPE(LevelEndUnfoundWordsConfig);
LEXORA_DECLARE_TYPE(TutorialLevelsWordHighlightConfig);
LEXORA_DECLARE_TYPE(NewTutorialFlowConfig);
LEXORA_DECLARE_TYPE(FirstPaintingProgressOverrideConfig);
LEXORA_DECLARE_TYPE(LevelShareSettings);
LEXORA_DECLARE_TYPE(LevelShareConfig);
LEXORA_DECLARE_TYPE(HintTiltConfig);
LEXORA_DECLARE_TYPE(RewardedHintConfig);
LEXORA_DECLARE_TYPE(NewHintConfig);
LEXORA_DECLARE_TYPE(HintCoinParityConfig);
LEXORA_DECLARE_TYPE(CoinHintNewSpritesConfig);
LEXORA_DECLARE_TYPE(InitialCurrencyConfig);
LEXORA_DECLARE_TYPE(InitialStarConfig);
LEXORA_DECLARE_TYPE(InGameRewardedConfig);
LEXORA_DECLARE_TYPE(LevelWinRewardConfigV2);
LEXORA_DECLARE_TYPE(CollectionCompletionRewardConfig);
LEXORA_DECLARE_TYPE(ShopDailyFreeGiftConfig);
LEXORA_DECLARE_TYPE(ShopCoinItemConfig);
LEXORA_DECLARE_TYPE(BundleData);
LEXORA_DECLARE_TYPE(BundleConfig);
LEXORA_DECLARE_TYPE(SalesBadgeConfig);
LEXORA_DECLARE_TYPE(RemoveAdsConfig);
LEXORA_DECLARE_TYPE(WelcomeGiftConfig);
LEXORA_DECLARE_TYPE(RateUsConfig);
LEXORA_DECLARE_TYPE(NotificationRewardConfig);
LEXORA_DECLARE_TYPE(NotificationConfig);
LEXORA_DECLARE_TYPE(DailyPuzzleNotificationRoutingConfig);
LEXORA_DECLARE_TYPE(FeatureButtonTeaserConfig);
LEXORA_DECLARE_TYPE(LargeDailyButtonConfig);
LEXORA_DECLARE_TYPE(NotifBadgeAnimationParametersConfig);
LEXORA_DECLARE_TYPE(PaintingNewFramesConfig);
LEXORA_DECLARE_TYPE(ProfileConfig);
LEXORA_DECLARE_TYPE(GameCenterConfig);
LEXORA_DECLARE_TYPE(LevelUpConfig);
LEXORA_DECLARE_TYPE(AchievementsConfig);
LEXORA_DECLARE_TYPE(MetaConfig);
LEXORA_DECLARE_TYPE(HeritageRewardConfig);
LEXORA_DECLARE_TYPE(HeritageConfig);
LEXORA_DECLARE_TYPE(DailyPuzzleRewardConfig);
LEXORA_DECLARE_TYPE(DailyPuzzleConfig);
LEXORA_DECLARE_TYPE(DailyReward);
LEXORA_DECLARE_TYPE(DailyQuestConfig);
LEXORA_DECLARE_TYPE(DailyQuestRound2Config);
LEXORA_DECLARE_TYPE(InterConfig);
