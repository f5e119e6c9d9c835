/*
 * Connects one set of tile data to three renderers, the tile views and three material copies.
 * Initialize comes first: it indexes the tiles by coordinate, shares the data, fills the normal
 * renderer and makes the copies. From then on, callers change tiles, touch sphere or pointer and
 * call the matching update method, which pushes the new values to views or materials.
 * ResetForReload empties the renderers and allows another Initialize.
 */
#include "game/gameplay/board/BoardRenderingManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/gameplay/HexagonTileController.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;
using Engine::Vector4;

// Views and tiles are matched by index, so both lists must have the same order.
void BoardTilesHolder::InitializeData(std::shared_ptr<BoardRenderingData> data, std::vector<BoardTileView*> tileViews) {
    _boardRenderingData = std::move(data);
    tiles = std::move(tileViews);
    // Moves views with a multiplier to the end of the sibling order. The list itself keeps its
    // order, so the index match holds.
    for (BoardTileView* view : tiles)
        if (view && view->HasMultiplier()) view->GameObject()->SetAsLastSibling();
}

void BoardTilesHolder::UpdateAllTiles() {
    if (!_boardRenderingData || tiles.empty()) return;
    const auto& data = _boardRenderingData->tiles;
    // A tile without a view is passed on as null, which makes SetTile throw; surplus views are
    // left alone.
    for (std::size_t i = 0; i < data.size(); ++i) SetTile(data[i].get(), i < tiles.size() ? tiles[i] : nullptr);
}

void BoardTilesHolder::UpdateTile(int i) {
    // An index out of range is ignored, while a valid index with no view throws in SetTile.
    if (!_boardRenderingData || i < 0 || i >= static_cast<int>(_boardRenderingData->tiles.size())) return;
    SetTile(_boardRenderingData->tiles[static_cast<std::size_t>(i)].get(), i < static_cast<int>(tiles.size()) ? tiles[static_cast<std::size_t>(i)] : nullptr);
}

void BoardTilesHolder::SetTile(const BoardRenderingHexTile* tile, BoardTileView* view) {
    if (!tile) throw std::invalid_argument("boardRenderingHex is null");
    // Views are held as raw pointers to objects the scene may destroy, so a destroyed object is
    // treated like a missing one.
    if (!view || view->GameObject()->IsDestroyed()) throw std::invalid_argument("hexagonTileView is null");
    if (view->RectTransform()) view->RectTransform()->SetAnchoredPosition(tile->position);
    // Written after the anchored position, so the local position has the last word, and z goes
    // back to 0.
    view->GameObject()->SetLocalPosition({tile->position.x, tile->position.y, 0});
    view->GameObject()->SetLocalScale({tile->scale, tile->scale, tile->scale});
    if (view->CanvasGroup()) view->CanvasGroup()->SetAlpha(tile->opacity);
}

std::shared_ptr<Engine::Material> BoardRenderingManager::CopyMaterial(BaseBoardRenderer* renderer, const char* name) {
    // A private copy keeps the values set here from leaking into other users of the same material.
    // A renderer with none gets a fresh one.
    auto copy = renderer->GetMaterial() ? std::make_shared<Engine::Material>(*renderer->GetMaterial()) : std::make_shared<Engine::Material>();
    copy->name = name;
    renderer->SetMaterial(copy);
    return copy;
}

void BoardRenderingManager::Initialize(std::shared_ptr<BoardRenderingData> board, std::vector<BoardTileView*> tileViews) {
    // A repeated call is ignored, even with another board; ResetForReload has to come first.
    if (_initialized) return;
    boardRenderingData = std::move(board);
    // An earlier attempt that threw on a duplicate may have left entries behind.
    _coordIDMap.clear();
    const auto& tiles = boardRenderingData->tiles;
    // The index becomes the tile's ID. A duplicate coordinate throws here, before the renderers or
    // views receive the new data.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (!_coordIDMap.emplace(tiles[i]->coordinate, static_cast<int>(i)).second)
            throw std::invalid_argument("the coordinate " + tiles[i]->coordinate.ToString() + " is given twice");
    for (BaseBoardRenderer* r : {static_cast<BaseBoardRenderer*>(normalTilesRenderer), static_cast<BaseBoardRenderer*>(selectedTilesRenderer),
                                 static_cast<BaseBoardRenderer*>(hintedTilesRenderer)})
        r->SetBoardRenderingData(boardRenderingData);
    boardTilesHolder->InitializeData(boardRenderingData, std::move(tileViews));
    // Must precede CalculateBoardRect, which returns an empty rectangle while the flag is false.
    _initialized = true;
    _boardRect = CalculateBoardRect();
    if (boardRectReference) {
        boardRectReference->SetSizeDelta({_boardRect.width, _boardRect.height});
        // The rectangle is stored by its minimum corner, so half the size is added to reach its
        // centre.
        boardRectReference->SetAnchoredPosition({_boardRect.x + _boardRect.width / 2, _boardRect.y + _boardRect.height / 2});
    }
    auto& normal = normalTilesRenderer->RenderedTileIndices();
    normal.clear();
    // The normal renderer draws the whole board. The lookup is rebuilt from this list next, so the
    // list must be complete first.
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) normal.push_back(i);
    normalTilesRenderer->UpdateFilledCoordsLookup();
    normalTilesRenderer->SetVerticesDirty();
    _normalTilesMaterial = CopyMaterial(normalTilesRenderer, "Runtime Normal Tiles Material");
    // No path exists yet, so this renderer and the hinted one start with an empty list and zero
    // fill.
    selectedTilesRenderer->RenderedTileIndices().clear();
    selectedTilesRenderer->UpdateFilledCoordsLookup();
    selectedTilesRenderer->SetFillAmount(0);
    _selectedTilesMaterial = CopyMaterial(selectedTilesRenderer, "Runtime Selected Tiles Material");
    hintedTilesRenderer->RenderedTileIndices().clear();
    hintedTilesRenderer->UpdateFilledCoordsLookup();
    hintedTilesRenderer->SetFillAmount(0);
    _hintedTilesMaterial = CopyMaterial(hintedTilesRenderer, "Runtime Hinted Tiles Material");
    // The shaders derive the hexagon's size from this radius, so all three copies need the same
    // value as the layout.
    for (auto* m : {_normalTilesMaterial.get(), _selectedTilesMaterial.get(), _hintedTilesMaterial.get()})
        m->SetFloat("_TileRadius", boardRenderingData->tilesRadius);
    // Each Initialize makes new objects, so pointers taken earlier from TouchSphere() or
    // HintTriangle() must be fetched again.
    _boardTouchSphere = std::make_shared<BoardTouchSphere>();
    _boardHintTriangle = std::make_shared<BoardHintTriangle>();
    boardTilesHolder->UpdateAllTiles();
}

void BoardRenderingManager::ResetMaterials() {
    _normalTilesMaterial.reset();
    _selectedTilesMaterial.reset();
    _hintedTilesMaterial.reset();
}

// Empties the index lists and requests new meshes before dropping the materials and the map. The
// tile data stays referenced, but the accessors that check the flag stop exposing it.
void BoardRenderingManager::ResetForReload() {
    if (!_initialized) return;
    normalTilesRenderer->RenderedTileIndices().clear();
    selectedTilesRenderer->RenderedTileIndices().clear();
    hintedTilesRenderer->RenderedTileIndices().clear();
    for (BaseBoardRenderer* r : {static_cast<BaseBoardRenderer*>(normalTilesRenderer), static_cast<BaseBoardRenderer*>(selectedTilesRenderer),
                                 static_cast<BaseBoardRenderer*>(hintedTilesRenderer)})
        r->SetVerticesDirty();
    ResetMaterials();
    _coordIDMap.clear();
    _initialized = false;
}

void BoardRenderingManager::RequireInitialized() const {
    if (!_initialized) throw std::logic_error("BoardRenderingManager is not initialized");
}

// On a miss `id` keeps its old value, so callers must check the result. Throws before Initialize.
bool BoardRenderingManager::TryGetTileID(HexCoord c, int& id) const {
    RequireInitialized();
    auto it = _coordIDMap.find(c);
    if (it == _coordIDMap.end()) return false;
    id = it->second;
    return true;
}

bool BoardRenderingManager::TryGetTile(HexCoord c, std::shared_ptr<BoardRenderingHexTile>& tile) const {
    int id = -1;
    // Cleared before the lookup, so a failed call cannot leave the caller holding an earlier tile.
    tile.reset();
    if (!TryGetTileID(c, id)) return false;
    tile = boardRenderingData->tiles[static_cast<std::size_t>(id)];
    return true;
}

bool BoardRenderingManager::TryGetTile(const HexagonTileController* controller, std::shared_ptr<BoardRenderingHexTile>& tile) const {
    // Comes before the null test: an uninitialized manager throws even when the controller is
    // null.
    RequireInitialized();
    tile.reset();
    return controller && TryGetTile(HexCoord(controller->Coordinate()), tile);
}

Engine::Rect BoardRenderingManager::CalculateBoardRect() const {
    if (!_initialized || !boardRenderingData || boardRenderingData->tiles.empty()) return {};
    // Starting from infinities lets the first tile set all four bounds.
    const float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    const float r = boardRenderingData->tilesRadius;
    for (const auto& t : boardRenderingData->tiles) {
        // Flat-topped hexagons are widest at their corners, so the half width is the full radius.
        // One tile at the origin with radius 40 and scale 1 gives x from -40 to 40 and y from
        // -34.64 to 34.64.
        const float hw = r * t->scale, hh = r * 0.8660254f * t->scale;
        x0 = std::min(x0, t->position.x - hw);
        y0 = std::min(y0, t->position.y - hh);
        x1 = std::max(x1, t->position.x + hw);
        y1 = std::max(y1, t->position.y + hh);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void BoardRenderingManager::SetStyle(SubmitState state) {
    const HexStateStyle& style = GetStyle(state);
    // The colour belongs to the renderer, so it is set even while there is no material copy.
    selectedTilesRenderer->SetColor(style.tileColor);
    if (!_selectedTilesMaterial) return;
    _selectedTilesMaterial->SetColor("_OverlayTint", style.boardStyle.OverlayColor);
    _selectedTilesMaterial->SetColor("_InnerShadowColor", style.boardStyle.ShadowColor);
    _selectedTilesMaterial->SetTexture("_OverlayTex", style.boardStyle.OverlayTexture);
    if (style.boardStyle.OverlayTexture) {
        // The length of a transformed unit step is the board's scale in the world. Multiplying the
        // tiling by it keeps the texture from growing with the board: scale 0.5 and tiling 2 give
        // 1.
        const Engine::Vector3 unit = GameObject()->TransformPoint({1, 0, 0}) - GameObject()->TransformPoint({0, 0, 0});
        const float s = std::sqrt(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z) * style.boardStyle.OverlayTextureTiling;
        _selectedTilesMaterial->SetTextureScale("_OverlayTex", {s, s});
    }
}

// Needed after each change to the sphere or to the board's position or scale, since the material
// holds plain numbers. Lengths use the x scale, so the board is expected to be scaled evenly.
void BoardRenderingManager::UpdateTouchSphereMaterialSettings() {
    if (!_selectedTilesMaterial || !_boardTouchSphere) return;
    const float ls = GameObject()->LocalScale().x;
    const Vector2 p = LocalSpaceToCanvasSpace(_boardTouchSphere->position);
    _selectedTilesMaterial->SetVector("_SphereData", Vector4(p.x, p.y, _boardTouchSphere->radius * ls, _boardTouchSphere->smoothAmount * ls));
}

void BoardRenderingManager::UpdateHintTriangleMaterialSettings() {
    if (!_hintedTilesMaterial || !_boardHintTriangle) return;
    const BoardHintTriangle& tri = *_boardHintTriangle;
    const float ls = GameObject()->LocalScale().x;
    const Vector2 p = LocalSpaceToCanvasSpace(tri.position);
    const float w = tri.size.x * ls, h = tri.size.y * ls;
    const float a = tri.angle * 0.017453292f;
    const float s = std::sin(a), c = std::cos(a);
    const float r = tri.roundness, b = tri.blendAmount * ls;
    // The length of a slanted side, from half the base and the height.
    const float len = std::sqrt(h * h + w * w * 0.25f);
    // Shrinks the triangle to make room for rounding. Height 20, width 30 and roundness 2 give a
    // side of 25 and a factor of 1 - 6 / 25 = 0.76, so h2 is 15.2 and w2 is 11.4. A large
    // roundness makes the factor negative, which the clamps below turn into 0.
    const float k = len > 0 ? 1.0f - 3.0f * r / len : 0.0f;
    const float h2 = std::max(h * k, 0.0f), w2 = std::max(w * k * 0.5f, 0.0f);
    // The shader has the apex at this centre and the base h2 away along (s, c). Stepping back by r
    // + h2 puts the rounded base's outer edge on the pointer's position.
    _hintedTilesMaterial->SetVector("_TriangleCenter", Vector4(p.x - s * (r + h2), p.y - c * (r + h2), 0, 0));
    // The shader draws the pointer only when this value is above -50, so -100 hides a triangle
    // that has shrunk to nothing.
    const float q = (w2 < 0.001f || h2 <= 0.001f) ? -100.0f : r;
    _hintedTilesMaterial->SetVector("_TriangleData", Vector4(w2, h2, q, std::max(b, 0.0001f)));
    _hintedTilesMaterial->SetVector("_TriangleTransform", Vector4(c, -s, s, c));
    // The shader builds its rows from the x, z and y, w components, so the order of the four
    // values matters.
    _hintedTilesMaterial->SetVector("_TriangleInverseTransform", Vector4(c, s, -s, c));
}

// Redraws the normal and hinted tiles and moves the views; the selected renderer has to be marked
// dirty separately.
void BoardRenderingManager::UpdateAllSubRenderers() {
    hintedTilesRenderer->SetVerticesDirty();
    normalTilesRenderer->SetVerticesDirty();
    boardTilesHolder->UpdateAllTiles();
}

// Scales first, then shifts: with position (10, 0) and scale 0.5, the point (40, 20) becomes (30,
// 10). Rotation is not taken into account.
Vector2 BoardRenderingManager::LocalSpaceToCanvasSpace(Vector2 point) const {
    const Engine::Vector3 lp = GameObject()->LocalPosition(), ls = GameObject()->LocalScale();
    return {lp.x + point.x * ls.x, lp.y + point.y * ls.y};
}
float BoardRenderingManager::LocalSpaceToCanvasSpace(float d) const { return d * GameObject()->LocalScale().x; }
// Undoes the scaling of a length, so the board's x scale must not be 0.
float BoardRenderingManager::CanvasSpaceToLocalSpace(float d) const { return d / GameObject()->LocalScale().x; }

// Type descriptions of BoardRenderingManager.h.
LEXORA_TYPE(BoardTilesHolder, "BoardTilesHolder") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BoardRenderingManager, "BoardRenderingManager") { t.Base<Engine::Component>(); }
