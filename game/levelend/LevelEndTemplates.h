// The level-end pages' templates, built in code in a 540 x 960 frame: the plain and unfound-words win
// pages, the daily win page and the levels-finished popup.
#pragma once

namespace LevelEndTemplates {

inline constexpr const char* NormalLevelWinView = "Gameplay/LevelWinView";
inline constexpr const char* UnfoundWordsLevelWinView = "Gameplay/UnfoundWordsLevelWinView";
inline constexpr const char* DailyLevelWinView = "Gameplay/DailyLevelWinView";
inline constexpr const char* LevelsFinishedPopup = "MainMenu/LevelsFinishedPopup";

void Register();

}  // namespace LevelEndTemplates
