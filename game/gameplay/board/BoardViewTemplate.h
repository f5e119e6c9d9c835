// The board view as the gameplay scene shows it: a canvas over a midnight backdrop with the hex board
// (three tile renderers, the tile holder) and the word preview above it.
#pragma once

#include "engine/core/GameObject.h"
#include "game/gameplay/board/BoardView.h"

namespace BoardViewTemplate {

inline constexpr float TileRadius = 42.5f;

// Builds the canvas and the board view under `root`; returns the view.
BoardView* Build(Engine::GameObject& root);
// The board view's renderers, holder and preview under `boardObject`, given its rect.
BoardView* BuildView(Engine::GameObject* boardObject, Engine::GameObject* previewParent);

}  // namespace BoardViewTemplate
