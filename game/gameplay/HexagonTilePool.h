// The pool of board tile views. Stand-in: the issue "Gameplay: hex board renderer, tile meshes, board view with touch and word preview, renderer animator, tile view styles and pools" replaces it.
#pragma once

#include <memory>

#include "architecture/Pool.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/HexagonTileView.h"

// Pools plain tile views until the board's tile views are components.
class HexagonTilePool : public Quenor::Kelvar::ClassPool<HexagonTileView> {
protected:
    std::shared_ptr<HexagonTileView> CreateInstance() override { return std::make_shared<HexagonTileView>(); }
    void ResetInstance(const std::shared_ptr<HexagonTileView>& item) override { *item = HexagonTileView(); }
};

LEXORA_TYPE(HexagonTileView, "HexagonTileView") { t.NoFactory(); }
LEXORA_TYPE(HexagonTilePool, "HexagonTilePool") {}
