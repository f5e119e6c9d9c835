#include "game/gameplay/LevelLoopMapper.h"

#include "game/core/data/RCService.h"

bool LevelLoopMapper::IsLoopActive(int currentLevel) const {
    if (!RCService::IsLevelLoopActive()) return false;
    int last = RCService::GetLastLoopLevel();
    return currentLevel > last && currentLevel <= last + RCService::GetExtraLevelCount();
}

bool LevelLoopMapper::IsCapReached(int currentLevel) const {
    if (!RCService::IsLevelLoopActive()) return currentLevel > 9000;
    return currentLevel > RCService::GetLastLoopLevel() + RCService::GetExtraLevelCount();
}

int LevelLoopMapper::GetPlayableLevelNumber(int currentLevel) const {
    int last = RCService::GetLastLoopLevel();
    if (currentLevel <= last || !IsLoopActive(currentLevel)) return currentLevel;
    int first = RCService::GetFirstLoopLevel();
    return first + (currentLevel - last - 1) % (last - first + 1);
}
