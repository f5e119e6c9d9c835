// Which win view the gameplay scene gets: the unfound-words one when its configuration is active
// and "CurrentLevel" has reached its minimum level, else the normal one.
#pragma once

class LevelWinView;

LevelWinView* ChooseLevelWinView(LevelWinView* normal, LevelWinView* unfoundWords);
