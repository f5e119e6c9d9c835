/*
 * Reads the stored "CurrentLevel" on every call and hands back one of the two given pointers
 * untouched.
 */
#include "game/composition/LevelWinViewChoice.h"

#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

LevelWinView* ChooseLevelWinView(LevelWinView* normal, LevelWinView* unfoundWords) {
    int level = PersistentDataService::GetInt("CurrentLevel");
    return RCService::GetLevelEndUnfoundWordsConfig()->IsActive(level) ? unfoundWords : normal;
}
