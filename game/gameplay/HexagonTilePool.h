// The pool of board tile views: the board spawns them under its holder when it builds a level and gives
// them back when the board is cleared.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/HexagonTileView.h"
#include "game/gameplay/board/BoardTileView.h"

class HexagonTilePool : public Quenor::Kelvar::ObjectPool<BoardTileView> {};

LEXORA_DECLARE_TYPE(HexagonTileView);
LEXORA_DECLARE_TYPE(HexagonTilePool);
