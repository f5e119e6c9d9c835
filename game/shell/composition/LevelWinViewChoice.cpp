/*
 * Picks one of two given win views, depending on whether the unfound-words config is active for
 * the stored level.
 */
#include "game/shell/composition/LevelWinViewChoice.h"

#include "game/shell/data/PersistentDataService.h"
#include "game/shell/data/RCService.h"

LevelWinView* ChooseLevelWinView(LevelWinView* normal, LevelWinView* unfoundWords) {
    int level = PersistentDataService::GetInt("CurrentLevel");
    return RCService::GetLevelEndUnfoundWordsConfig()->IsActive(level) ? unfoundWords : normal;
}
