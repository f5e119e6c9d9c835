/*
 * Describes the tile view and its pool to the type registry.
 */
#include "game/gameplay/HexagonTilePool.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of HexagonTilePool.h.
LEXORA_TYPE(HexagonTileView, "HexagonTileView") { t.NoFactory(); }
LEXORA_TYPE(HexagonTilePool, "HexagonTilePool") {}
