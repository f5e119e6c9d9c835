/*
 * Decides from the remote loop settings which level file a player level uses and when the levels
 * run out. The other methods first rely on the range check, so settings that fail it act as if
 * there were no loop.
 */
#include "game/gameplay/LevelLoopMapper.h"

#include <algorithm>

#include "game/core/data/RCService.h"
#include "engine/core/TypeRegistry.h"

namespace {
// The remote numbers, range-checked: a loop replays level files within 1 … 9000, and its end is
// counted in 64 bits.
bool LoopNamesLevelFiles() {
    int first = RCService::GetFirstLoopLevel(), last = RCService::GetLastLoopLevel();
    return RCService::IsLevelLoopActive() && first >= 1 && first <= last && last <= 9000;
}
long long LoopEnd() { return static_cast<long long>(RCService::GetLastLoopLevel()) + std::max(RCService::GetExtraLevelCount(), 0); }
}  // namespace

bool LevelLoopMapper::IsLoopActive(int currentLevel) const {
    if (!LoopNamesLevelFiles()) return false;
    int last = RCService::GetLastLoopLevel();
    return currentLevel > last && currentLevel <= LoopEnd();
}

bool LevelLoopMapper::IsCapReached(int currentLevel) const {
    // Without a usable loop, level 9000 is the last one.
    if (!LoopNamesLevelFiles()) return currentLevel > 9000;
    return currentLevel > LoopEnd();
}

int LevelLoopMapper::GetPlayableLevelNumber(int currentLevel) const {
    int last = RCService::GetLastLoopLevel();
    if (currentLevel <= last || !IsLoopActive(currentLevel)) return currentLevel;
    int first = RCService::GetFirstLoopLevel();
    // Counts from the first level past the range and wraps by its length. With files 101 to 200,
    // level 201 plays 101, level 300 plays 200 and level 301 plays 101 again.
    return first + (currentLevel - last - 1) % (last - first + 1);
}

// Type descriptions of LevelLoopMapper.h.
LEXORA_TYPE(ILevelLoopMapper, "ILevelLoopMapper") { t.NoFactory(); }
LEXORA_TYPE(LevelLoopMapper, "LevelLoopMapper") { t.Interface<ILevelLoopMapper>(); }
