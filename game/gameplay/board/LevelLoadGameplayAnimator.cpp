/*
 * Brings the board screen in with one sequence made of three: the UI's and the tiles' run side by
 * side, and the hint's follows when the longer of them ends. Tween ends are read from the rects
 * and tiles while the sequence is built, so all must stand in their final places by then, with
 * targets and callbacks already set. The tiles are moved to their starting state during that
 * build, not when playing begins. The owner hears back through onTilesAppear and onHintComplete.
 */
#include "game/gameplay/board/LevelLoadGameplayAnimator.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudView.h"
#include "game/ui/animation/AnimationUtilities.h"

using Engine::Ease;
using Engine::Sequence;

LevelLoadUiTargets LevelLoadUiTargets::Of(HUDView* hud, UIButtonView* buttons) {
    LevelLoadUiTargets targets;
    // The buttons are gathered before the HUD is looked at, so a missing HUD, which returns early
    // below, does not lose them.
    if (buttons)
        for (GameplayBoosterButton* b : {buttons->_gameplayHintButton, buttons->_gameplayRewardedButton})
            if (b) targets.boosterButtons.push_back({b->rect, b->canvasGroup});
    if (!hud) return targets;
    targets.hudRect = hud->rect;
    targets.hudGroup = hud->canvasGroup;
    if (HudTabButton* tab = hud->tabs[HUDView::LEVEL_TAB]) targets.levelTabBackground = tab->background;
    if (hud->carrier) targets.carrierContent = hud->carrier->contentHolder;
    return targets;
}

float LevelLoadGameplayAnimator::TileStartDelay(int row, int minRow, int maxRow) {
    // A board of one row has no stagger: all its tiles start at once, without waiting.
    if (maxRow <= minRow) return 0;
    // The share of the way up from the lowest row: with rows 0 to 4, row 3 gives t = 0.75 and a
    // delay of 0.25 * 0.2 = 0.05 s, row 0 the full 0.2 s. The clamp keeps a row outside the range
    // within those limits.
    const float t = std::clamp(static_cast<float>(row - minRow) / static_cast<float>(maxRow - minRow), 0.0f, 1.0f);
    return (1.0f - t) * ROW_STAGGER;
}

void LevelLoadGameplayAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Sequence& s = mainAnimation.Sequence();
    // With a carrier the UI takes 1.0 s against the tiles' 0.2 + 0.7 = 0.9 s, so the hint starts
    // at 1.0 s. Without one the UI needs at most 0.8 s, and a board of several rows makes the hint
    // wait until 0.9 s.
    s.Append(UiAppear());
    s.Join(TilesAppear());
    s.Append(HintTiles());
    // The hint part is last, so it ends with the whole; a callback placed at a nested sequence's very
    // end after a tween is not reliably reached.
    s.OnComplete([this] {
        // Without a hint, HintTiles has already made this call during the build, so the handler
        // must bear being called twice.
        if (onHintComplete) onHintComplete();
    });
}

Sequence LevelLoadGameplayAnimator::UiAppear() {
    Sequence ui = Engine::Tweens::Sequence();
    // Gives the sequence one entry even when all the targets are missing.
    ui.InsertCallback(0, [] {});
    for (const LevelLoadUiTargets::Piece& button : uiTargets.boosterButtons) {
        // Rect and group are checked apart, so a button with only one of them still gets that half
        // of the effect.
        if (button.rect)
            ui.Insert(0, Engine::DOAnchorPosY(*button.rect, button.rect->AnchoredPosition().y, UI_DURATION)
                             .From(-BUTTON_RISE, true)
                             .SetEase(Ease::OutCirc));
        if (button.group) ui.Insert(0, AnimationUtilities::DOFadeIn(*button.group, UI_DURATION, FadeInType::FromZeroToCurrent));
    }
    if (Engine::CanvasGroup* hud = uiTargets.hudGroup) {
        Engine::Graphic* tab = uiTargets.levelTabBackground;
        auto fade = AnimationUtilities::DOFadeIn(*hud, UI_DURATION, FadeInType::FromZeroToCurrent);
        if (tab) {
            // The tab's background does not fade with its group: it is clear from the fade's start
            // and turns opaque in one step at its end. The colour is read anew each time, so only
            // the alpha is replaced. The tab is held by plain pointer and must outlive the tween.
            fade.OnStart([tab] { tab->SetColor(Engine::Color(tab->Color().r, tab->Color().g, tab->Color().b, 0)); });
            fade.OnComplete([tab] { tab->SetColor(Engine::Color(tab->Color().r, tab->Color().g, tab->Color().b, 1)); });
        }
        ui.Insert(0, fade);
    }
    if (Engine::RectTransform* rect = uiTargets.hudRect)
        ui.Insert(0, Engine::DOAnchorPosY(*rect, rect->AnchoredPosition().y, UI_DURATION).From(HUD_DROP, true).SetEase(Ease::OutCirc));
    if (Engine::RectTransform* content = uiTargets.carrierContent) {
        const Engine::Vector2 size = content->SizeDelta();
        // Only the width grows: a content 300 wide starts at 220 and opens to 300, its height kept
        // throughout. At 1.0 s this is the longest of the UI's tweens.
        ui.Insert(0, Engine::DOSizeDelta(*content, size, CARRIER_DURATION)
                         .From(Engine::Vector2(size.x - CARRIER_NARROWER, size.y))
                         .SetEase(Ease::OutCirc));
    }
    return ui;
}

Sequence LevelLoadGameplayAnimator::TilesAppear() {
    Sequence tiles = Engine::Tweens::Sequence();
    BoardRenderingManager* manager = boardRenderingManager;
    const auto* list = manager ? manager->Tiles() : nullptr;
    if (!manager || !list) {
        tiles.InsertCallback(0, [] {});
    } else {
        // Hidden until the sequence starts, so the board is not seen between this build and the
        // first frame of play.
        manager->GameObject()->SetActive(false);
        tiles.OnStart([manager] { manager->GameObject()->SetActive(true); });
        // The tweens change only the tiles' own fields; this carries the new values to the
        // renderers on each step.
        tiles.OnUpdate([manager] { manager->UpdateAllSubRenderers(); });
        int minRow = INT_MAX, maxRow = INT_MIN;
        // The delays need both extreme rows, so they are found in a pass of their own before any
        // tween is made.
        for (const auto& tile : *list) {
            minRow = std::min(minRow, tile->coordinate.Y);
            maxRow = std::max(maxRow, tile->coordinate.Y);
        }
        for (const auto& tile : *list) {
            const float delay = TileStartDelay(tile->coordinate.Y, minRow, maxRow);
            // The resting values must be read before the lines below overwrite them, as they are
            // the tweens' ends. A tile at y = 100 and scale 1 waits at y = 75 and scale 0.5, then
            // returns to both. Building again before the tweens have ended would take the lowered
            // state for the resting one.
            const Engine::Vector2 place = tile->position;
            const float scale = tile->scale;
            const float opacity = tile->opacity;
            // Each tile waits below its place, small and clear, until its row's turn.
            tile->position = Engine::Vector2(place.x, place.y - TILE_RISE);
            tile->scale = scale * TILE_START_SCALE;
            tile->opacity = 0;
            tiles.Insert(delay, tile->DOFade(opacity, TILE_FADE_DURATION).SetEase(Ease::OutSine));
            tiles.Insert(delay, tile->DOMove(place, TILE_MOVE_DURATION).SetEase(Ease::OutExpo));
            tiles.Insert(delay, tile->DOScale(scale, TILE_MOVE_DURATION).SetEase(Ease::OutExpo));
        }
        // Hands the starting state to the renderers now, as the first update of the sequence comes
        // later.
        manager->UpdateAllSubRenderers();
    }
    tiles.OnComplete([this] {
        if (onTilesAppear) onTilesAppear();
    });
    return tiles;
}

Sequence LevelLoadGameplayAnimator::HintTiles() {
    Sequence hint = Engine::Tweens::Sequence();
    BoardRenderingManager* manager = boardRenderingManager;
    // The call takes the sequence to work on and tells whether there are hint tiles; it is not
    // reached without an initialized manager. On false the sequence is replaced by a fresh one.
    const bool hasTiles = manager && manager->Initialized() &&
                          BoardRendererAnimator::GetHintTilesAppearAnimation(manager, tilesToFillWithHint, hint);
    if (!hasTiles) {
        // No hint to show: the hint button is ready from the start of the load.
        hint = Engine::Tweens::Sequence();
        hint.InsertCallback(0, [] {});
        if (onHintComplete) onHintComplete();
    } else if (lastTileHintedDirection != HexNeighbourDirection::None) {
        std::shared_ptr<BoardRenderingHexTile> last;
        // The pointer belongs to the last tile of the hint, so the list must not be empty here. If
        // that tile has no rendering tile, the hint plays without its pointer.
        if (HexagonTileController* tile = tilesToFillWithHint.back()) manager->TryGetTile(HexCoord(tile->Coordinate()), last);
        if (last && manager->HintTriangle()) {
            BoardHintTriangle* pointer = manager->HintTriangle();
            // Shrunk to nothing during the build, so it does not show before its turn.
            pointer->size = Engine::Vector2(0, 0);
            manager->UpdateHintTriangleMaterialSettings();
            const HexNeighbourDirection direction = lastTileHintedDirection;
            // Placed when its turn comes: by then the tile stands in its place.
            hint.AppendCallback([pointer, last, direction] {
                float angle = 0;
                Engine::Vector2 centre;
                BoardHintTriangle::GetTargetTransform(*last, direction, angle, centre);
                pointer->position = centre;
                pointer->angle = angle;
            });
            // Comes after the placing callback, so the pointer grows at its new place; OutBack
            // takes it slightly past its full size before it settles.
            hint.Append(pointer->DOSize(BoardRendererAnimator::HINT_TRIANGLE_DEFAULT_SIZE, HINT_POINTER_DURATION).SetEase(Ease::OutBack));
        }
    }
    return hint;
}
