// The small copy of a finished board on the win pages: fitting it into its frame, its tiles
// appearing, the word-trace replay and the found-word submission replay.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/board/BoardRenderingManager.h"

namespace Engine {
class Component;
class Graphic;
class CanvasGroup;
class RectTransform;
}  // namespace Engine
struct StrokeAnimationParameters;

using CellPath = std::vector<Engine::Vector2Int>;

namespace WinPageBoard {

inline constexpr float TileRadius = 42.5f;

// Builds the rendering data from the cells and initialises the manager with the views; then scales
// `fitHolder` (the manager's parent, so the manager itself stays at its parent's origin, unscaled,
// where the touch glow is computed) so the board fills `fitTarget`, and centres it there.
void InitializeBoardGraphics(BoardRenderingManager& manager, Engine::RectTransform& fitTarget, Engine::GameObject& fitHolder,
                             int width, int height, const std::vector<BoardTileView*>& tileViews, const std::vector<Engine::Vector2Int>& cells);

// The word-trace replay of `path` over `totalDuration`; `letterCue` sounds as each letter is selected.
Engine::Sequence GetWordSelectAnimation(BoardRenderingManager& manager, const CellPath& path, float totalDuration,
                                        std::function<void()> letterCue);

// The found-word submission replay of `path`: lasts (2L + 2) × totalDuration / L / 2.
Engine::Sequence GetWordTilesSubmitAnimation(BoardRenderingManager& manager, const CellPath& path, float totalDuration);

// Tiles rise into place, the highest rows first (0.9 s). The daily page moves each tile from 25 below
// its stored position by a callback at 0 and fades it to 1; the other page fades it to its own opacity.
Engine::Sequence GetTilesAppearAnimation(BoardRenderingManager& manager, bool daily);

}  // namespace WinPageBoard

// Small tween helpers of the win pages: "fades in" and "rises from N below" as the pages use them.
namespace WinPageTweens {

// To full opacity when invisible, else from 0 back to the current opacity (in-quad); applied at build.
Engine::Tween FadeIn(Engine::Graphic& graphic, float duration);
Engine::Tween FadeIn(Engine::CanvasGroup& group, float duration);
// The anchored Y is set `below` lower now and tweened back to its resting value.
Engine::Tween RiseFrom(Engine::RectTransform& rect, float below, float duration, Engine::Ease ease);
// The scale is set to `from` now and tweened back to its resting value.
Engine::Tween ScaleFrom(Engine::RectTransform& rect, float from, float duration, Engine::Ease ease);
// One half-cycle of a pulse: the scale to `to` over 0.8 s, in-out-sine. A looping link repeats its
// sequence as an endless yoyo (tweens nested in a sequence cannot loop forever themselves).
Engine::Tween Pulse(Engine::RectTransform& rect, float to);
// The run of light along the continue button's stroke, as both pages play it.
const StrokeAnimationParameters& ButtonStroke();
// The rect of a component's object; null without a component.
Engine::RectTransform* RectOf(Engine::Component* c);

}  // namespace WinPageTweens
