// The board's hex geometry: cell centres and neighbour cells.
#pragma once

#include "engine/core/Math.h"

#include <array>

// Lays the cells out in columns, with odd columns shifted half a cell up in y. Positions and
// neighbours use the same odd test, so they must change together.
struct HexUtility {
    static constexpr float X_OFFSET = 1.4f;
    static constexpr float Y_OFFSET = 1.7320509f;
    static constexpr float Y_OFFSET_HALF = 0.86602545f;
    // Both tables list directions in the same order, so d and (d + 3) % 6 are opposites.
    static constexpr std::array<Engine::Vector2Int, 6> EvenNeighborOffsets{{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};
    static constexpr std::array<Engine::Vector2Int, 6> OddNeighborOffsets{{{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}}};

    static Engine::Vector2 IDToPosition(int x, int y) {
        // Cell (3, 2) gives x = 4.2 and y = 0.866 + 3.464 = 4.330.
        return {X_OFFSET * static_cast<float>(x), (x % 2 != 0 ? Y_OFFSET_HALF : 0.0f) + Y_OFFSET * static_cast<float>(y)};
    }
    static std::array<Engine::Vector2Int, 6> GetNeighborIDs(Engine::Vector2Int cell) {
        // Testing != 0 also catches negative odd columns, as -1 % 2 is -1.
        const auto& offsets = (cell.x % 2 != 0) ? OddNeighborOffsets : EvenNeighborOffsets;
        std::array<Engine::Vector2Int, 6> out;
        for (int i = 0; i < 6; ++i) out[i] = cell + offsets[i];
        return out;
    }
};
