// Small helpers of the submit animators: tile centres on the renderer and the tiles' letter objects.
#pragma once

#include "engine/core/Math.h"

class BoardRenderingManager;
class BoardTileView;
class HexagonTileController;

namespace SubmitAnimatorSupport {

// The tile's centre in the board's space; false when the tile has no rendering tile.
bool TryGetCentre(BoardRenderingManager* manager, const HexagonTileController* tile, Engine::Vector2& centre, int* id = nullptr);
BoardTileView* ViewOf(const HexagonTileController* tile);
// "new_hint_parameters" active: the letter reveal, no outlines.
bool NewHintModeActive();

}  // namespace SubmitAnimatorSupport
