/*
 * Builds a tile's controller and passes multiplier changes on to its view, if it has one.
 */
#include "game/gameplay/HexagonTileController.h"

#include "game/gameplay/HexagonTileView.h"

HexagonTileController::HexagonTileController(HexagonTileView* v, char16_t letter, int x, int y)
    : view(v), _letter(letter), _coordinate{x, y} {}

void HexagonTileController::SetMultiplierEnabled(bool value) {
    _isMultiplierActive = value;
    if (view) view->SetMultiplierActive(value);
}
