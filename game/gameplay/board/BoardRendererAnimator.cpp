/*
 * Turns changes of the traced path and of the hint into tween sequences that drive the renderers,
 * the touch sphere and the hint triangle held by the BoardRenderingManager. A tile joins the
 * selected or hinted list and its fill amount then grows, while callbacks in the sequence do the
 * closing bookkeeping. Path changes share _touchSphereSequence and hints use _hintSequence; a new
 * change first completes the one before it, so that lists and counts are settled. _touchAnimated
 * keeps SetTouchPosition from moving the sphere while a sequence owns it.
 */
#include "game/gameplay/board/BoardRendererAnimator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardTileView.h"

using Engine::Ease;
using Engine::Vector2;

namespace {
// A null tile, or a view that is not a BoardTileView, is skipped.
void StyleView(HexagonTileController* tile, SubmitState state) {
    if (auto* view = dynamic_cast<BoardTileView*>(tile ? tile->view : nullptr)) view->SetStyle(state);
}
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

BoardRendererAnimator::~BoardRendererAnimator() { StopAll(); }

void BoardRendererAnimator::StopAll() {
    _touchSphereSequence.Kill();
    _hintSequence.Kill();
    _touchSphereSyncAnimation.Kill();
}

HexNeighbourDirection BoardRendererAnimator::GetNeighbourDirection(const HexagonTileController* first, const HexagonTileController* second) {
    if (!first || !second) return HexNeighbourDirection::None;
    return HexCoord(first->Coordinate()).GetNeighbourDirection(HexCoord(second->Coordinate()));
}

bool BoardRendererAnimator::TryGetId(const HexagonTileController* tile, int& id) const {
    return tile && _boardRenderingManager && _boardRenderingManager->TryGetTileID(HexCoord(tile->Coordinate()), id);
}

// Indexes the tiles without a range check, so id must come from a successful TryGetId.
Vector2 BoardRendererAnimator::Center(int id) const {
    return _boardRenderingManager->boardRenderingData->tiles[static_cast<std::size_t>(id)]->position;
}

// Drops every occurrence of the given ids and keeps the order of the rest. Ids that are not in the
// list change nothing, so removing one twice does no harm.
void BoardRendererAnimator::RemoveIds(std::vector<int>& list, const std::vector<int>& ids) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](int v) { return Contains(ids, v); }), list.end());
}

// Ends the running sequence and leaves a new, empty one for the caller to append to. With
// completePrevious the old one is completed before the kill, because its closing callbacks still
// have to take ids out of the renderers' lists.
void BoardRendererAnimator::KillTouchSphereAnimation(bool completePrevious) {
    if (_touchSphereSequence.IsActive()) {
        if (completePrevious) _touchSphereSequence.Complete(true);
        _touchSphereSequence.Kill();
    }
    _touchSphereSequence = Engine::Tweens::Sequence();
    BoardRenderingManager* manager = _boardRenderingManager;
    _touchSphereSequence.OnUpdate([manager] {
        if (manager) manager->UpdateTouchSphereMaterialSettings();
    });
}

void BoardRendererAnimator::KillHintAnimation(bool completePrevious) {
    if (_hintSequence.IsActive()) {
        if (completePrevious) _hintSequence.Complete(true);
        _hintSequence.Kill();
    }
    _hintSequence = Engine::Tweens::Sequence();
    BoardRenderingManager* manager = _boardRenderingManager;
    _hintSequence.OnUpdate([manager] {
        if (manager) manager->UpdateHintTriangleMaterialSettings();
    });
}

// Takes the sphere away from the finger: _touchAnimated blocks SetTouchPosition until a callback
// clears it, and the reset _touchInputSynced makes the next touch glide to its target again. Call
// it after KillTouchSphereAnimation(true), whose completed callbacks may set _touchAnimated to
// false.
void BoardRendererAnimator::KillTouchSyncAnimation() {
    _touchInputSynced = false;
    if (_touchSphereSyncAnimation.IsActive()) _touchSphereSyncAnimation.Kill();
    _touchAnimated = true;
}

void BoardRendererAnimator::KillAllAnimations() {
    KillHintAnimation(true);
    KillTouchSphereAnimation(true);
    KillTouchSyncAnimation();
}

// Pulls the sphere from the centre of the path's last tile towards the finger. The first call
// after a path change starts a 0.2 second glide and blocks further calls until it ends; later
// calls place the sphere directly.
void BoardRendererAnimator::SetTouchPosition(Vector2 point) {
    if (_touchAnimated || !_boardRenderingManager || _boardRenderingManager->SelectedRenderer()->RenderedTilesCount() == 0) return;
    const Vector2 d = point - _touchStartPosition;
    const float a = std::sqrt(d.x * d.x + d.y * d.y);
    const float s = std::min(a / 20.0f, 1.0f);
    const float smooth = s * s * (3.0f - 2.0f * s);
    // The smoothstep factor damps movements within the first 20 units, and the exponential bends
    // the pull towards a limit of 20. A finger 10 units away gives s = 0.5, smooth = 0.5 and m of
    // about 1.5; at 60 units m is about 12.6.
    const float m = (1.0f - std::exp(-a / 60.0f)) * 20.0f * smooth;
    // At distance 0 there is no direction, and dividing by a would give NaN.
    const Vector2 target = a > 0 ? _touchStartPosition + (d / a) * m : _touchStartPosition;
    BoardTouchSphere* sphere = _boardRenderingManager->TouchSphere();
    if (_touchInputSynced) {
        sphere->position = target;
        WriteSphere();
        return;
    }
    if (_touchSphereSyncAnimation.IsActive()) _touchSphereSyncAnimation.Kill();
    _touchAnimated = true;
    BoardRenderingManager* manager = _boardRenderingManager;
    _touchSphereSyncAnimation = sphere->DOMove(target, 0.2f).SetEase(Ease::OutBack);
    _touchSphereSyncAnimation.OnUpdate([manager] { manager->UpdateTouchSphereMaterialSettings(); }).OnComplete([this] {
        _touchAnimated = false;
        _touchInputSynced = true;
    });
}

// Adds one tile to the end of the path; a tile without an id changes nothing, not even the running
// sequence.
void BoardRendererAnimator::AnimateTileAdd(HexagonTileController* tile) {
    int id = -1;
    if (!TryGetId(tile, id)) return;
    KillTouchSphereAnimation(true);
    BoardConnectedRenderer* selected = _boardRenderingManager->SelectedRenderer();
    const bool first = selected->RenderedTilesCount() == 0;
    // The id joins the selected list now but leaves the normal list only in the closing callback,
    // so the plain tile stays drawn while the fill grows.
    selected->RenderedTileIndices().push_back(id);
    selected->UpdateFilledCoordsLookup();
    _boardRenderingManager->SetStyle(SubmitState::Selected);
    StyleView(tile, SubmitState::Selected);
    ++_selectedTilesCount;
    const Vector2 p = Center(id);
    _touchStartPosition = p;
    KillTouchSyncAnimation();
    BoardTouchSphere* sphere = _boardRenderingManager->TouchSphere();
    if (!first) {
        _touchSphereSequence.Append(sphere->DOMove(p, TILE_ADD_DURATION).SetEase(Ease::OutBack));
        // The fill is counted in tiles: with two selected and a third added it runs from 2 to 3,
        // so only the new tile is animated.
        _touchSphereSequence.Join(selected->DOTilesFillAmount(static_cast<float>(_selectedTilesCount), TILE_ADD_DURATION).SetEase(Ease::OutQuad));
    } else {
        // The first tile has no earlier centre to move from, so the sphere is put on it and grows
        // from radius 0 instead.
        selected->SetFillAmount(0);
        sphere->position = p;
        sphere->radius = TOUCH_SPHERE_START_RADIUS;
        WriteSphere();
        _touchSphereSequence.Append(sphere->DORadius(TOUCH_SPHERE_DEFAULT_RADIUS, FIRST_TILE_SELECT_DURATION).SetEase(Ease::OutBack, 2.3f));
        _touchSphereSequence.Join(selected->DOTilesFillAmount(static_cast<float>(_selectedTilesCount), FIRST_TILE_SELECT_DURATION));
    }
    BoardRenderingManager* manager = _boardRenderingManager;
    _touchSphereSequence.AppendCallback([this, manager, id] {
        RemoveIds(manager->NormalRenderer()->RenderedTileIndices(), {id});
        manager->NormalRenderer()->SetVerticesDirty();
        _touchAnimated = false;
    });
}

// Adds several tiles in one step and animates only the last. With two tiles selected and three
// added, the count becomes 5, the fill runs from 4 to 5, and the sphere moves from the second last
// new tile to the last.
void BoardRendererAnimator::AnimateTilesAdd(const std::vector<HexagonTileController*>& tiles) {
    KillTouchSphereAnimation(true);
    BoardConnectedRenderer* selected = _boardRenderingManager->SelectedRenderer();
    std::vector<int> ids;
    for (HexagonTileController* tile : tiles) {
        int id = -1;
        if (!TryGetId(tile, id)) continue;
        ids.push_back(id);
        selected->RenderedTileIndices().push_back(id);
        StyleView(tile, SubmitState::Selected);
    }
    selected->UpdateFilledCoordsLookup();
    _boardRenderingManager->SetStyle(SubmitState::Selected);
    _selectedTilesCount += static_cast<int>(tiles.size());
    if (ids.empty()) return;
    const Vector2 p = Center(ids.back());
    _touchStartPosition = p;
    selected->SetFillAmount(static_cast<float>(_selectedTilesCount - 1));
    BoardTouchSphere* sphere = _boardRenderingManager->TouchSphere();
    sphere->position = ids.size() >= 2 ? Center(ids[ids.size() - 2]) : p;
    KillTouchSyncAnimation();
    Engine::Tween move = sphere->DOMove(p, TILE_ADD_DURATION).SetEase(Ease::OutBack);
    move.OnComplete([this] { _touchAnimated = false; });
    _touchSphereSequence.Append(move);
    _touchSphereSequence.Join(selected->DOTilesFillAmount(static_cast<float>(_selectedTilesCount), TILE_ADD_DURATION));
    BoardRenderingManager* manager = _boardRenderingManager;
    _touchSphereSequence.AppendCallback([manager, ids] {
        RemoveIds(manager->NormalRenderer()->RenderedTileIndices(), ids);
        manager->NormalRenderer()->SetVerticesDirty();
    });
}

// Plays a whole path tile by tile. The ids enter the selected list up front, while styles, sphere
// moves and fill steps are queued, tile i raising the fill to i + 1. If no tile has an id, the
// sequence holds just the closing callback, which still calls onComplete.
void BoardRendererAnimator::AnimateTilesSelect(const std::vector<HexagonTileController*>& tiles, std::function<void()> onComplete) {
    KillTouchSphereAnimation(true);
    KillTouchSyncAnimation();
    BoardConnectedRenderer* selected = _boardRenderingManager->SelectedRenderer();
    BoardRenderingManager* manager = _boardRenderingManager;
    BoardTouchSphere* sphere = manager->TouchSphere();
    std::vector<int> ids;
    for (HexagonTileController* tile : tiles) {
        int id = -1;
        if (!TryGetId(tile, id)) continue;
        const int i = static_cast<int>(ids.size());
        ids.push_back(id);
        selected->RenderedTileIndices().push_back(id);
        const Vector2 c = Center(id);
        // Queued so that style and start position change when the sphere sets off for this tile,
        // not while the loop builds the sequence.
        _touchSphereSequence.AppendCallback([this, tile, c] {
            StyleView(tile, SubmitState::Selected);
            _touchStartPosition = c;
        });
        if (i > 0) {
            _touchSphereSequence.Append(sphere->DOMove(c, TILES_SELECT_DURATION).SetEase(Ease::OutBack));
            _touchSphereSequence.Join(selected->DOTilesFillAmount(static_cast<float>(i + 1), TILES_SELECT_DURATION).SetEase(Ease::OutQuad));
        } else {
            _touchStartPosition = c;
            selected->SetFillAmount(0);
            sphere->position = c;
            sphere->radius = TOUCH_SPHERE_START_RADIUS;
            WriteSphere();
            _touchSphereSequence.Append(sphere->DORadius(TOUCH_SPHERE_DEFAULT_RADIUS, TILES_SELECT_DURATION).SetEase(Ease::OutBack, 2.3f));
            _touchSphereSequence.Join(selected->DOTilesFillAmount(1, TILES_SELECT_DURATION));
        }
        _touchSphereSequence.AppendCallback([manager, id] {
            RemoveIds(manager->NormalRenderer()->RenderedTileIndices(), {id});
            manager->NormalRenderer()->SetVerticesDirty();
        });
    }
    selected->UpdateFilledCoordsLookup();
    manager->SetStyle(SubmitState::Selected);
    // Assigned, not added: the fill targets above count from an empty path.
    _selectedTilesCount = static_cast<int>(ids.size());
    _touchSphereSequence.AppendCallback([this, manager, ids, onComplete = std::move(onComplete)] {
        RemoveIds(manager->NormalRenderer()->RenderedTileIndices(), ids);
        manager->NormalRenderer()->SetVerticesDirty();
        _touchAnimated = false;
        if (onComplete) onComplete();
    });
}

// Takes the removed tiles off the end of the path and returns their ids to the normal list. Of
// five tiles with two removed, the ids at indexes 3 and 4 go back. If the old last tile is a
// neighbour of the active one, the sphere slides back between them; otherwise the path is cut at
// once without a tween.
void BoardRendererAnimator::AnimateTileBacktrack(const std::vector<HexagonTileController*>& removedTiles, HexagonTileController* activeTile) {
    int activeId = -1;
    if (!TryGetId(activeTile, activeId)) return;
    KillTouchSphereAnimation(true);
    for (HexagonTileController* tile : removedTiles) StyleView(tile, SubmitState::Default);
    const int r = static_cast<int>(removedTiles.size());
    _selectedTilesCount -= r;
    BoardRenderingManager* manager = _boardRenderingManager;
    BoardConnectedRenderer* selected = manager->SelectedRenderer();
    auto& list = selected->RenderedTileIndices();
    const int n = static_cast<int>(list.size());
    if (n < 1) return;
    const auto& tiles = manager->boardRenderingData->tiles;
    const BoardRenderingHexTile& a = *tiles[static_cast<std::size_t>(activeId)];
    const int lastId = list.back();
    const BoardRenderingHexTile& l = *tiles[static_cast<std::size_t>(lastId)];
    const HexNeighbourDirection dir = a.coordinate.GetNeighbourDirection(l.coordinate);
    auto& normal = manager->NormalRenderer()->RenderedTileIndices();
    const auto& hinted = manager->HintedRenderer()->RenderedTileIndices();
    const int removedCount = std::min(r, n);
    for (int j = n - removedCount; j < n; ++j) {
        const int id = list[static_cast<std::size_t>(j)];
        // A tile may still be in the normal list if its removal has not run, and a hinted tile is
        // drawn by the hinted renderer; adding either would draw it twice.
        if (!Contains(normal, id) && !Contains(hinted, id)) normal.push_back(id);
    }
    BoardTouchSphere* sphere = manager->TouchSphere();
    if (dir == HexNeighbourDirection::None) {
        list.resize(static_cast<std::size_t>(n - removedCount));
        selected->UpdateFilledCoordsLookup();
        selected->SetVerticesDirty();
        manager->NormalRenderer()->SetVerticesDirty();
        sphere->position = a.position;
        _touchAnimated = false;
        _touchStartPosition = a.position;
        return;
    }
    // Drops the removed ids except the last, which stays for the shrinking tween until the closing
    // callback pops it. In the example of five, indexes 0, 1, 2 and 4 remain and the fill runs
    // from 4 to 3.
    if (removedCount > 1) list.erase(list.end() - removedCount, list.end() - 1);
    selected->UpdateFilledCoordsLookup();
    manager->NormalRenderer()->SetVerticesDirty();
    _touchStartPosition = a.position;
    selected->SetFillAmount(static_cast<float>(_selectedTilesCount + 1));
    KillTouchSyncAnimation();
    sphere->position = l.position;
    Engine::Tween move = sphere->DOMove(a.position, 0.15f).SetEase(Ease::OutBack);
    move.OnComplete([this] { _touchAnimated = false; });
    _touchSphereSequence.Append(move);
    _touchSphereSequence.Join(selected->DOTilesFillAmount(static_cast<float>(_selectedTilesCount), 0.05f).SetEase(Ease::OutQuint));
    _touchSphereSequence.AppendCallback([selected] {
        auto& l2 = selected->RenderedTileIndices();
        if (!l2.empty()) l2.pop_back();
        selected->UpdateFilledCoordsLookup();
        selected->SetVerticesDirty();
    });
}

// Resets the counters and flags of the path. The flags are set after Complete, because the
// completed callbacks may clear _touchAnimated.
void BoardRendererAnimator::ClearSelectedWords() {
    if (_touchSphereSequence.IsActive()) {
        _touchSphereSequence.Complete(true);
        _touchSphereSequence.Kill();
    }
    _selectedTilesCount = 0;
    _touchAnimated = true;
    _touchInputSynced = false;
}

// Extends the hint by the given tiles, filled one after another, then shows the triangle at the
// last one. The count carries on between calls: with two tiles hinted and two more given, the fill
// targets are 3 and 4.
void BoardRendererAnimator::AnimateHintedTiles(const HintedTilesAnimationData& data) {
    if (data.tilesToFillWithHint.empty()) return;
    KillHintAnimation(true);
    BoardRenderingManager* manager = _boardRenderingManager;
    BoardConnectedRenderer* hinted = manager->HintedRenderer();
    BoardHintTriangle* tri = manager->HintTriangle();
    if (hinted->RenderedTilesCount() > 0) {
        // An old triangle shrinks first, so that it is not seen jumping to its new place. The
        // limit is a squared length and stands for 0.00001, below which there is nothing to
        // shrink.
        if (tri->size.SqrMagnitude() >= 0.0000000001f) _hintSequence.Append(tri->DOSize({0, 0}, 0.2f).SetEase(Ease::InBack));
    } else {
        tri->size = {0, 0};
    }
    for (HexagonTileController* tile : data.tilesToFillWithHint) {
        int id = -1;
        if (!TryGetId(tile, id)) continue;
        hinted->RenderedTileIndices().push_back(id);
        RemoveIds(manager->NormalRenderer()->RenderedTileIndices(), {id});
        ++_hintedTilesCount;
        _hintSequence.Append(hinted->DOTilesFillAmount(static_cast<float>(_hintedTilesCount), HINT_ENABLE_DURATION));
    }
    hinted->UpdateFilledCoordsLookup();
    hinted->SetVerticesDirty();
    manager->NormalRenderer()->SetVerticesDirty();
    int lastId = -1;
    // Without a direction the fills queued so far still play, but no triangle grows.
    if (data.lastTileHintedDirection == HexNeighbourDirection::None || !TryGetId(data.tilesToFillWithHint.back(), lastId)) return;
    float angle = 0;
    Vector2 centre;
    BoardHintTriangle::GetTargetTransform(*manager->boardRenderingData->tiles[static_cast<std::size_t>(lastId)], data.lastTileHintedDirection, angle, centre);
    // Moved in a callback because the shrink queued above has to end before the position changes.
    _hintSequence.AppendCallback([tri, angle, centre] {
        tri->position = centre;
        tri->angle = angle;
    });
    _hintSequence.Append(tri->DOSize(HINT_TRIANGLE_DEFAULT_SIZE, 0.2f).SetEase(Ease::OutBack));
}

// Returns the hinted ids to the normal list. The animation is ended first, or a running tween
// would write the fill amount again after its reset to 0.
void BoardRendererAnimator::ClearHintedTiles() {
    KillHintAnimation(true);
    BoardRenderingManager* manager = _boardRenderingManager;
    BoardConnectedRenderer* hinted = manager->HintedRenderer();
    auto& normal = manager->NormalRenderer()->RenderedTileIndices();
    for (int id : hinted->RenderedTileIndices()) normal.push_back(id);
    manager->NormalRenderer()->SetVerticesDirty();
    hinted->RenderedTileIndices().clear();
    hinted->UpdateFilledCoordsLookup();
    hinted->SetFillAmount(0);
    _hintedTilesCount = 0;
}

// Builds a sequence that fills all tiles together, without touching any animator state. With no
// tiles it returns false and leaves the sequence argument alone. The callbacks hold raw pointers,
// so the manager, its renderers and the tiles must outlive the sequence.
bool BoardRendererAnimator::GetHintTilesAppearAnimation(BoardRenderingManager* manager, const std::vector<HexagonTileController*>& tiles,
                                                        Engine::Sequence& sequence) {
    if (!manager) throw std::invalid_argument("boardRenderingManager");
    if (tiles.empty()) return false;
    sequence = Engine::Tweens::Sequence();
    sequence.OnUpdate([manager] { manager->UpdateHintTriangleMaterialSettings(); });
    const float h = static_cast<float>(tiles.size());
    BoardConnectedRenderer* hinted = manager->HintedRenderer();
    sequence.AppendCallback([manager, hinted, tiles] {
        for (HexagonTileController* tile : tiles) {
            int id = -1;
            if (!tile || !manager->TryGetTileID(HexCoord(tile->Coordinate()), id)) continue;
            RemoveIds(manager->NormalRenderer()->RenderedTileIndices(), {id});
            hinted->RenderedTileIndices().push_back(id);
        }
        hinted->UpdateFilledCoordsLookup();
        // In Complete mode one value from 0 to 1 fills every tile at the same time.
        hinted->SetConnectionType(BoardConnectedRenderer::ConnectionAnimateType::Complete);
        hinted->SetFillAmount(0);
        manager->NormalRenderer()->SetVerticesDirty();
    });
    sequence.Append(hinted->DOTilesFillAmount(1, 0.5f));
    sequence.AppendCallback([hinted, h] {
        // The mode has to change before the fill is set, since Complete would clamp h to 1. In
        // Linear mode tile i gets h - i, so four tiles receive 4, 3, 2 and 1.
        hinted->SetConnectionType(BoardConnectedRenderer::ConnectionAnimateType::Linear);
        hinted->SetFillAmount(h);
    });
    return true;
}
