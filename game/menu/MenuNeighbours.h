// What the menu asks of subsystems that are not built yet, as replaceable hooks. Stand-in: the
// economy (balances), the level service (next level's difficulty) and the heritage feature replace it.
#pragma once

#include <functional>

#include "game/core/level/LevelModel.h"

struct MenuNeighbours {
    // PlayerInventory::GetCurrency(Coin / Ruby, graphics): placeholder amounts until the economy exists.
    static std::function<int()>& CoinBalanceForDisplay();
    static std::function<int()>& RubyBalanceForDisplay();
    // LevelService::GetNextLevelDifficulty(level).
    static std::function<Difficulty(int)>& NextLevelDifficulty();
    // HeritageService::IsArtifactActive().
    static std::function<bool()>& IsArtifactActive();
    // DateTimeAPI::Now as the local date yyyymmdd (the "seen today" checks compare whole dates).
    static std::function<int()>& Today();
    static void Reset();
};
