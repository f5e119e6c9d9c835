#include "game/shell/composition/LevelWinViewChoice.h"

// Until the remote-config records exist the unfound-words configuration reads as absent.
LevelWinView* ChooseLevelWinView(LevelWinView* normal, LevelWinView* unfoundWords) {
    (void)unfoundWords;
    return normal;
}
