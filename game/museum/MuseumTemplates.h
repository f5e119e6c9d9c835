// The museum page's look, built in code in the menu's 375 x 667 frame, and its context.
#pragma once

namespace MuseumTemplates {
inline constexpr const char* PageView = "Museum/CollectionPageView";
inline constexpr const char* HeritageRow = "Museum/HeritageCollectionItemView";
inline constexpr const char* SeeAllButton = "Museum/SeeAllAchievementsButton";
inline constexpr const char* InfoPageView = "Museum/CollectionPageInfoView";
inline constexpr const char* Context = "MainMenu/CollectionPageContext";
void Register();
}  // namespace MuseumTemplates
