/*
 * Polls the pointer and turns it into tile-entered, drag and release callbacks, and sizes the
 * preview box to its word. Update runs CheckTouchUpdates, which maps the pointer into the board's
 * local space, asks GetClosestTile for a candidate and compares its distance with a selection
 * radius. Setup has to supply the tiles first; without them drags and releases are still reported,
 * but no tile is entered.
 */
#include "game/gameplay/board/BoardView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;

void PreviewPoint::SetScore(int score) {
    if (_text) _text->SetText(std::to_string(score));
    // Rebuilt right away, so the layout fits the new number without waiting for a later pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rectTransform);
}

void BoardPreview::SetTargetParent(bool hintVisible) {
    Engine::RectTransform* parent = hintVisible ? _hintedPreviewParent : _singlePreviewParent;
    // With no parent assigned for the wanted mode, the preview stays where it is.
    if (parent) GameObject()->SetParent(parent->GameObject(), false);
}

std::string BoardPreview::GetText() const { return _previewText ? _previewText->GetText() : std::string(); }

Vector2 BoardPreview::SetText(const std::string& text) {
    const Vector2 before = _rectTransform ? _rectTransform->SizeDelta() : Vector2();
    if (_previewText) _previewText->SetText(text);
    if (_rectTransform && _previewText) {
        // The text has to be set before it is measured. A preferred width of 100 gives 100 + 2 *
        // 26 = 152 with the default padding; an empty word gives 0 and not the bare padding of 52.
        const float width = text.empty() ? 0.0f : _previewText->PreferredWidth() + 2 * textPadding;
        _rectTransform->SetSizeDelta({width, before.y});
        // Marked after the resize, so the renderer redraws with the new width.
        if (_previewRenderer) _previewRenderer->SetDirty();
    }
    return before;
}

void BoardPreview::SetStyle(SubmitState state) {
    if (_background) _background->SetColor(GetStyle(state).PreviewBackgroundColor);
}

void BoardView::Setup(Engine::Component* camera, std::vector<HexagonTileController*> tiles, TileSelectParameters parameters) {
    _camera = camera;
    _tiles = std::move(tiles);
    _tileSelectParameters = parameters;
}

Engine::RectTransform* BoardView::boardHolder() const {
    if (!_boardRenderingManager || !_boardRenderingManager->TilesHolder()) return nullptr;
    return Engine::RectTransform::Of(_boardRenderingManager->TilesHolder()->GameObject());
}

void BoardView::RemoveCanvasAndGraphicRaycaster() { RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(GameObject()); }

bool BoardView::IsTileInteractable(const HexagonTileController* tile) {
    if (!tile || !tile->view) return false;
    return tile->view->IsShown() && tile->view->IsInteractable();
}

// Compares squared distances and takes one root at the end: an offset of (3, 4) compares as 25 and
// comes out as 5. On a tie the earlier tile wins. With no candidate, distance is the largest
// float, so a radius check fails too.
HexagonTileController* BoardView::GetClosestTile(Vector2 point, float& distance) const {
    HexagonTileController* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    for (HexagonTileController* tile : _tiles) {
        if (!IsTileInteractable(tile)) continue;
        // The position belongs to the drawn view, so tiles with another kind of view are left out.
        auto* view = dynamic_cast<BoardTileView*>(tile->view);
        if (!view || !view->RectTransform()) continue;
        const Vector2 d = view->RectTransform()->AnchoredPosition() - point;
        const float sq = d.x * d.x + d.y * d.y;
        if (sq < bestSq) {
            bestSq = sq;
            best = tile;
        }
    }
    distance = best ? std::sqrt(bestSq) : std::numeric_limits<float>::max();
    return best;
}

// Ends a drag cut short by the lock. CheckTouchUpdates returns early while locked, so the finger's
// release would go unreported otherwise. The state is cleared before the callback, which therefore
// sees IsDragging as false.
void BoardView::OnInteractionChanged(bool interactable) {
    _isInteractable = interactable;
    if (!interactable && _isDragging) {
        _lastSelectedTile = nullptr;
        _isDragging = false;
        if (OnPointerUpCell) OnPointerUpCell();
    }
}

void BoardView::CheckTouchUpdates() {
    if (!_isInteractable) return;
    const bool held = Engine::Input::GetMouseButton(0);
    const bool pressed = Engine::Input::GetMouseButtonDown(0);
    const bool released = Engine::Input::GetMouseButtonUp(0);
    // Reported for each release while the board is interactable, even if no tile was entered.
    if (released) {
        _lastSelectedTile = nullptr;
        _isDragging = false;
        if (OnPointerUpCell) OnPointerUpCell();
    }
    if (!held) return;
    _isDragging = true;
    Vector2 local;
    if (!_rectTransform ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTransform, Engine::Input::MousePosition(), local))
        return;
    // A new press forgets the last tile, so the same tile can be entered again.
    if (pressed) _lastSelectedTile = nullptr;
    // The first tile of a touch gets the wide radius, later ones the narrow one. With 65 and 30, a
    // finger 50 units from the nearest tile enters it as the first but not as the next, which
    // keeps a slide past a corner from picking up a neighbour.
    const float radius = _lastSelectedTile ? _tileSelectParameters.defaultSelectionRadius : _tileSelectParameters.extendedSelectionRadius;
    float distance = 0;
    HexagonTileController* tile = GetClosestTile(local, distance);
    // Resting on a tile reports it once; going back to an earlier tile reports that one again.
    if (tile && distance <= radius && tile != _lastSelectedTile) {
        _lastSelectedTile = tile;
        if (OnPointerEnterCell) OnPointerEnterCell(tile);
    }
    const Vector2 moved = local - _previousTouchPosition;
    // A press is always reported, a move once it exceeds 0.001 units. The stored position changes
    // only with a report, so very slow movement adds up until it counts.
    if (pressed || moved.x * moved.x + moved.y * moved.y > 1e-6f) {
        _previousTouchPosition = local;
        if (OnPointerDrag) OnPointerDrag(local);
    }
}

// Type descriptions of BoardView.h.
LEXORA_TYPE(PreviewPoint, "PreviewPoint") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BoardPreview, "BoardPreview") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BoardView, "BoardView") { t.Base<Engine::Component>().Interface<IBoardView>(); }
