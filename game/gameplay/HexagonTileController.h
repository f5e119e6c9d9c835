// One live tile of the board: its view, letter, cell and flags.
#pragma once

#include "engine/core/Math.h"

// Fixes a tile's letter and cell at construction and lets its two flags change later. The hint
// flag stays in the controller, while the multiplier setter also informs the view.
class HexagonTileView;

class HexagonTileController {
public:
    HexagonTileController(HexagonTileView* view, char16_t letter, int x, int y);

    // Not owned: the controller never deletes it.
    HexagonTileView* view = nullptr;

    char16_t Letter() const { return _letter; }
    Engine::Vector2Int Coordinate() const { return _coordinate; }
    bool IsHinted() const { return _isHinted; }
    bool IsMultiplierActive() const { return _isMultiplierActive; }

    void SetHinted(bool value) { _isHinted = value; }
    void SetMultiplierEnabled(bool value);

private:
    char16_t _letter;
    Engine::Vector2Int _coordinate;
    bool _isHinted = false;
    bool _isMultiplierActive = false;
};
