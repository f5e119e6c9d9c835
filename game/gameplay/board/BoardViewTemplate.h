// The board view as the gameplay scene shows it: the hex board (three tile renderers, the tile holder),
// the finger trail and the word preview above it. `Build` makes a stand-alone canvas over a midnight
// backdrop for tools and tests; the scene spawns the view from its template through the board context.
#pragma once

#include "engine/core/GameObject.h"
#include "game/gameplay/board/BoardView.h"

namespace BoardViewTemplate {

inline constexpr float TileRadius = BoardView::TileRadius;
inline constexpr const char* NormalTemplate = "Gameplay/BoardView";
inline constexpr const char* DailyPuzzleTemplate = "Gameplay/DailyPuzzleBoardView";
inline constexpr const char* BackgroundViewTemplate = "Gameplay/GameplayBackgroundView";
inline constexpr const char* TileViewTemplate = "Shell/HexagonTileView";

// Builds the canvas and the board view under `root`; returns the view.
BoardView* Build(Engine::GameObject& root);
// The board view's renderers, holder and preview under `boardObject`, given its rect.
BoardView* BuildView(Engine::GameObject* boardObject, Engine::GameObject* previewParent);
// The same with the view's component on `viewObject` and its touch rect, renderers and holder on `boardObject`.
BoardView* BuildView(Engine::GameObject* viewObject, Engine::GameObject* boardObject, Engine::GameObject* previewParent);
// The spawnable board view: stretched over its viewer, the board, the finger trail and the preview.
void BuildTemplate(Engine::GameObject& root);
// "Gameplay/BoardContext": its viewer, installers and the driver that joins view and controller.
void BuildContext(Engine::GameObject& root);
// "Gameplay/BackgroundContext": its viewer behind the board and the background's installers.
void BuildBackgroundContext(Engine::GameObject& root);
// The board's view templates, the background view, the pooled tile view and point trail.
void RegisterTemplates();

}  // namespace BoardViewTemplate
