/*
 * Looks up the drawing data and letter view behind a tile controller, and reads the hint mode from
 * the configuration.
 */
#include "game/gameplay/submit/SubmitAnimatorSupport.h"

#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/core/data/RCService.h"

namespace SubmitAnimatorSupport {

// On false neither centre nor id is written, so callers must test the result. The ID found is also
// the index into the rendering tiles.
bool TryGetCentre(BoardRenderingManager* manager, const HexagonTileController* tile, Engine::Vector2& centre, int* id) {
    int found = -1;
    if (!tile || !manager || !manager->Initialized() || !manager->TryGetTileID(HexCoord(tile->Coordinate()), found)) return false;
    centre = manager->boardRenderingData->tiles[static_cast<size_t>(found)]->position;
    if (id) *id = found;
    return true;
}

BoardTileView* ViewOf(const HexagonTileController* tile) { return tile ? dynamic_cast<BoardTileView*>(tile->view) : nullptr; }

bool NewHintModeActive() { return RCService::GetNewHintConfig()->isActive; }

}  // namespace SubmitAnimatorSupport
