/*
 * Describes the remote configuration records to the engine's type registry, so that code such as
 * RewardedHintConfigExtensions::Read can turn JSON text into them. Each LEXORA_TYPE block marks
 * one class as JSON serializable and lists its fields, and it pairs with a LEXORA_DECLARE_TYPE
 * line in the header. Starting values are not set here: they come from the member initialisers in
 * the header, except for ShopCoinItemConfig, whose constructor fills its lists. A member added to
 * a class stays unfilled until it is listed here as well.
 */
#include "game/core/data/RemoteConfigRecords.h"

#include <algorithm>
#include "engine/core/TypeRegistry.h"

// With values {50, 70, 90}, last is 2, so index -1 gives 50, index 1 gives 70 and index 7 gives
// 90.
int HintCoinParityConfig::GetHintCoinParity(int index) const {
    // An absent list and an empty one must both leave here: with size 0, last would be -1, and
    // std::clamp is undefined when its lower bound is above its upper one.
    if (!values || values->empty()) return 90;
    // The size becomes an int before the subtraction, because std::clamp needs three arguments of
    // one type and a negative index has to compare as negative.
    int last = static_cast<int>(values->size()) - 1;
    // The conversion to an unsigned index comes after the clamp; converting a negative index first
    // would turn it into a huge one.
    return (*values)[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// The three lists are parallel by position: entry 0 is lxcp480 at 1.99 for 480 coins, entry 1 is
// lxcp2940 at 9.99 for 2940 coins. A further pack needs an entry at the same position in each
// list.
ShopCoinItemConfig::ShopCoinItemConfig()
    : coinPackIds(std::vector<std::string>{"lxcp480", "lxcp2940"}),
      prices(std::vector<float>{1.99f, 9.99f}),
      coinAmounts(std::vector<int>{480, 2940}) {}

// Type descriptions of RemoteConfigRecords.h.
LEXORA_TYPE(LevelRequiredPointConfig, "LevelRequiredPointConfig") {
    // The mark stands at the head of each block here. The field lines below it use the C++ member
    // names, which are also the JSON member names, so renaming a member changes which JSON member
    // is read.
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
// Lists the same two fields as LevelABTestConfig, but descriptions belong to one class each, so a
// field added to one test record does not appear in the other.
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
    // The loop bounds have non-zero starting values in the header, so a record that was never
    // filled still holds a usable range.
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
    // Capitalised, unlike most field names here, because the settings asset spells its member
    // "SiteAddress".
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
    // Placement and variant are described as plain integers, not as enumerations, so a number
    // outside the known range can still be stored; GetPlacement and GetVariant map it to a valid
    // choice afterwards.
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
    // There is no isActive in this record; GetHintCoinParity treats an absent or empty list as the
    // switched-off case.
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
    // The fields are described like those of other records, although
    // RCService::GetShopCoinItemConfig hands out a new record holding the constructor's packs.
    LEXORA_FIELD(coinPackIds);
    LEXORA_FIELD(prices);
    LEXORA_FIELD(coinAmounts);
}
// Described on its own because BundleConfig holds pointers to it; a nested record needs a
// description just as an outer one does.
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
    // A JSON object keyed by string, whose values are BundleData records.
    LEXORA_FIELD(Bundles);
}
LEXORA_TYPE(SalesBadgeConfig, "SalesBadgeConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // A JSON object that maps a string to true or false, with no record type in between.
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
    // Three independent switches; the record has no common isActive above them.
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
    // Kept as text. Neither the description nor the class parses or checks the date.
    LEXORA_FIELD(startDate);
}
LEXORA_TYPE(HeritageConfig, "HeritageConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minRequiredLevel);
    LEXORA_FIELD(heritageStartDate);
    // "Rewards" is capitalised here, while DailyPuzzleConfig and DailyQuestConfig spell theirs
    // "rewards"; the spelling has to follow the JSON member in each case.
    LEXORA_FIELD(Rewards);
}
LEXORA_TYPE(DailyPuzzleRewardConfig, "DailyPuzzleRewardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(amount);
    LEXORA_FIELD(completedDaysNeeded);
    // This field points to the class being described, so a reward can carry another reward of the
    // same shape inside it.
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
// One description serves three uses in DailyQuestConfig: the elements of rewards, finalReward and
// backUpFinalReward.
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
// Carries the same three target lists as DailyQuestConfig, but no level limit and no rewards of
// its own.
LEXORA_TYPE(DailyQuestRound2Config, "DailyQuestRound2Config") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(levelAdvanceTargets);
    LEXORA_FIELD(foundWordTargets);
    LEXORA_FIELD(xPlusLetterWordTargets);
}
LEXORA_TYPE(InterConfig, "InterConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // This record mixes underscored names with intervalChange. The names are the JSON member
    // names, so making the style uniform would stop the renamed fields from being filled.
    LEXORA_FIELD(min_level);
    LEXORA_FIELD(min_required_days);
    LEXORA_FIELD(change);
    LEXORA_FIELD(intervalChange);
    LEXORA_FIELD(every_x_levels);
    LEXORA_FIELD(minimum);
    LEXORA_FIELD(first_session_skip);
}
