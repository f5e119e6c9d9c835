// The achievements' views built in code: the locked and the completed tile, the detail popup with its
// share preview, the panel of every unlocked tier with its category group, and the info pages.
#pragma once

namespace AchievementTemplates {
constexpr const char* LockedTile = "Achievements/LockedTile";
constexpr const char* CompletedTile = "Achievements/CompletedTile";
constexpr const char* DetailPopup = "Achievements/DetailPopup";
constexpr const char* AllPanel = "Achievements/AllAchievementsPanel";
constexpr const char* CategoryGroup = "Achievements/CategoryGroup";
constexpr const char* InfoPage = "Achievements/InfoPage";
// Registers them once.
void Register();
}  // namespace AchievementTemplates
