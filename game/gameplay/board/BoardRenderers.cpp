/*
 * Builds the meshes of the board's hexagons, seven vertices and six triangles for each rendered
 * tile id. The base class checks the data, prepares canvas and material and calls CreateHex for
 * each id; the normal renderer draws its tiles one by one, while the connected one treats the
 * order of its ids as a path. Corners are pushed according to _filledCoords, which is derived from
 * the id list, so UpdateFilledCoordsLookup has to run after the list changes and before the next
 * mesh is built.
 */
#include "game/gameplay/board/BoardRenderers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;
using Engine::Vector4;

namespace {
// The relative term is never larger than the value itself, so the fixed limit decides: true for 0
// and for magnitudes below about 9.4e-38, false for 0.001.
bool ApproximatelyZero(float a) {
    return std::fabs(a) < std::max(0.000001f * std::fabs(a), std::numeric_limits<float>::min() * 8.0f);
}
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

// i is a position in renderedTilesIndices, not a tile id; both lookups use at() and throw when out
// of range.
const std::shared_ptr<BoardRenderingHexTile>& BaseBoardRenderer::GetHexTile(int i) const {
    return _boardRenderingData->tiles.at(static_cast<std::size_t>(renderedTilesIndices.at(static_cast<std::size_t>(i))));
}

bool BaseBoardRenderer::GetCanRender() const {
    return _boardRenderingData && _boardRenderingData->IsValid() && !renderedTilesIndices.empty();
}

void BaseBoardRenderer::CheckIdValid(int id) const {
    const int count = _boardRenderingData ? static_cast<int>(_boardRenderingData->tiles.size()) : 0;
    if (id < 0 || id >= count)
        throw std::out_of_range("the id " + std::to_string(id) + " is not within the board rendering data.");
}

void BaseBoardRenderer::UpdateFilledCoordsLookup() {
    if (!GetCanRender()) return;
    _filledCoords.clear();
    const auto& tiles = _boardRenderingData->tiles;
    for (int id : renderedTilesIndices)
        if (id >= 0 && id < static_cast<int>(tiles.size())) _filledCoords.insert(tiles[static_cast<std::size_t>(id)]->coordinate);
}

// A fan around the centre, which relies on CreateHex adding the centre first and then six corners.
// For i = 1 the triangles run from 7, 8, 9 to 7, 13, 8, the modulo leading back to the first
// corner.
void BaseBoardRenderer::AddTriangles(Engine::Mesh& mesh, int i) {
    const auto c = static_cast<std::uint32_t>(7 * i);
    for (std::uint32_t k = 1; k <= 6; ++k) mesh.AddTriangle(c, c + k, c + (k % 6) + 1);
}

void BaseBoardRenderer::OnPopulateMesh(Engine::Mesh& mesh) {
    // Cleared before the check, so that an emptied list also removes the old hexagons.
    mesh.Clear();
    if (!GetCanRender()) return;
    // Connected tiles carry their neighbour offsets in uv1, so the canvas must pass that channel
    // on; channels already set are kept.
    if (auto* canvas = GetCanvas())
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() |
                                            static_cast<unsigned>(Engine::AdditionalCanvasShaderChannels::TexCoord1));
    if (auto& material = GetMaterial())
        material->SetFloat("_MeshScale", ShaderUtilities::CalculateUIElementScale(GetCanvas(), GameObject()->LossyScale().y));
    mesh.vertices.reserve(renderedTilesIndices.size() * 7);
    mesh.indices.reserve(renderedTilesIndices.size() * 18);
    for (int i = 0; i < RenderedTilesCount(); ++i) CreateHex(mesh, i);
}

void NormalBoardRenderer::CreateHex(Engine::Mesh& mesh, int i) {
    const BoardRenderingHexTile& tile = *GetHexTile(i);
    const float r = _boardRenderingData->tilesRadius;
    Engine::Color colour = Color();
    colour.a *= tile.opacity;
    Engine::UIVertex v;
    v.color = Engine::Color32(colour);
    v.position = Engine::Vector3(tile.position.x, tile.position.y, 0);
    v.uv0 = Vector4(0, 0, 0, 0);
    mesh.AddVertex(v);
    for (int k = 0; k < 6; ++k) {
        const Vector2 p = BoardRendererUtility::CalculateFreeOffsetVector(tile.coordinate, k, &_filledCoords);
        const Vector2 o = BoardRendererUtility::IDToHexDirection(k) * r + p * vacantVertsPushAmount;
        v.position = Engine::Vector3(tile.position.x + o.x * tile.scale, tile.position.y + o.y * tile.scale, 0);
        // Holds the offset before scaling: with o = (40, 0) and scale 0.5 the corner lies 20 from
        // the centre, while uv0 still says 40.
        v.uv0 = Vector4(o.x, o.y, 0, 0);
        mesh.AddVertex(v);
    }
    AddTriangles(mesh, i);
}

void BoardConnectedRenderer::SetConnectionType(ConnectionAnimateType type) {
    connectionType = type;
    if (type == ConnectionAnimateType::Complete) fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void BoardConnectedRenderer::SetFillAmount(float value) {
    fillAmount = connectionType == ConnectionAnimateType::Complete ? std::clamp(value, 0.0f, 1.0f) : value;
    SetVerticesDirty();
}

// Writes the field without the clamp of SetFillAmount; in Complete mode CreateHex clamps it
// instead.
Engine::Tween BoardConnectedRenderer::DOTilesFillAmount(float endValue, float duration) {
    return Engine::Tweens::To([this] { return fillAmount; },
                              [this](float v) {
                                  fillAmount = v;
                                  SetVerticesDirty();
                              },
                              endValue, duration)
        .SetTarget(this)
        .SetLink(GameObject());
}

// Looks at the ids before and after i in the path. At an end of the path, or where the two tiles
// are not adjacent, the offset stays zero and the direction None.
void BoardConnectedRenderer::CalculateNeighbourTileCenterOffset(int i, const BoardRenderingHexTile& tile, NeighbourData& next,
                                                                NeighbourData& previous) const {
    next = {};
    previous = {};
    auto fill = [&](int j, NeighbourData& out) {
        const BoardRenderingHexTile& other = *GetHexTile(j);
        const HexNeighbourDirection d = tile.coordinate.GetNeighbourDirection(other.coordinate);
        if (d == HexNeighbourDirection::None) return;
        out.offset = other.position - tile.position;
        out.direction = d;
    };
    if (i > 0) fill(i - 1, previous);
    if (i + 1 < RenderedTilesCount()) fill(i + 1, next);
}

// Works out the push of corner k from the direction ids k + 1 and k + 2, wrapped round. A match
// with the first adds its direction and a match with the second subtracts it. No match leaves a
// zero vector, which has no direction to normalize and is returned as it is.
Vector2 BoardConnectedRenderer::CalculateConnectionOffsetVector(int k, HexNeighbourDirection a, HexNeighbourDirection b) {
    Vector2 u(0, 0);
    const int k1 = BoardRendererUtility::RepeatID(k + 1), k2 = BoardRendererUtility::RepeatID(k + 2);
    auto matches = [&](int d) {
        // None is ruled out first, so that its number is never taken for a direction id.
        return (a != HexNeighbourDirection::None && static_cast<int>(a) == d) || (b != HexNeighbourDirection::None && static_cast<int>(b) == d);
    };
    if (matches(k1)) u = u + BoardRendererUtility::IDToHexDirection(k1);
    if (matches(k2)) u = u - BoardRendererUtility::IDToHexDirection(k2);
    if (Dot(u, u) < 0.1f) return {0, 0};
    return BoardRendererUtility::Normalized(u);
}

void BoardConnectedRenderer::CreateHex(Engine::Mesh& mesh, int i) {
    const BoardRenderingHexTile& tile = *GetHexTile(i);
    const float r = _boardRenderingData->tilesRadius;
    NeighbourData next, previous;
    CalculateNeighbourTileCenterOffset(i, tile, next, previous);
    float f = 0, c = 0;
    switch (connectionType) {
        case ConnectionAnimateType::Complete:
            f = std::clamp(fillAmount, 0.0f, 1.0f);
            c = -1;
            break;
        case ConnectionAnimateType::Linear:
            // Each tile gets its own share, left unclamped: a fill amount of 2.5 gives 2.5, 1.5,
            // 0.5 and -0.5 for tiles 0 to 3.
            f = fillAmount - static_cast<float>(i);
            // The same value that the formula for t below gives at the centre, where p is zero.
            c = 0.5f;
            break;
        default: throw std::out_of_range("connectionType");
    }
    Engine::UIVertex v;
    v.color = VertexColor();
    v.position = Engine::Vector3(tile.position.x, tile.position.y, 0);
    v.uv0 = Vector4(0, 0, f, c);
    v.uv1 = Vector4(previous.offset.x, previous.offset.y, next.offset.x, next.offset.y);
    mesh.AddVertex(v);
    const float r2 = r * r;
    for (int k = 0; k < 6; ++k) {
        Vector2 o(0, 0);
        if (!ApproximatelyZero(vacantVertsPushAmount))
            o = BoardRendererUtility::CalculateFreeOffsetVector(tile.coordinate, k, &_filledCoords) * vacantVertsPushAmount;
        // Only a corner that got no push from vacant neighbours receives the connection push.
        if (!ApproximatelyZero(connectedEdgesPushAmount) && ApproximatelyZero(Dot(o, o)))
            o = o + CalculateConnectionOffsetVector(k, next.direction, previous.direction) * connectedEdgesPushAmount;
        const Vector2 p = BoardRendererUtility::IDToHexDirection(k) * r + o;
        float t = -1;
        // Projects the corner onto the line to the previous tile: with r = 10 and that tile 10 to
        // the right, p = (10, 0) gives 1 and (-10, 0) gives 0. The first tile has no previous
        // offset, so its corners all get 0.5.
        if (connectionType == ConnectionAnimateType::Linear)
            t = std::clamp(((previous.offset.y / r2) * p.y + (previous.offset.x / r2) * p.x) * 0.5f + 0.5f, 0.0f, 1.0f);
        v.position = Engine::Vector3(tile.position.x + p.x, tile.position.y + p.y, 0);
        v.uv0 = Vector4(p.x, p.y, f, t);
        mesh.AddVertex(v);
    }
    AddTriangles(mesh, i);
}

// Type descriptions of BoardRenderers.h.
LEXORA_TYPE(BaseBoardRenderer, "BaseBoardRenderer") { t.Base<Engine::MaskableGraphic>().NoFactory(); }
LEXORA_TYPE(NormalBoardRenderer, "NormalBoardRenderer") { t.Base<BaseBoardRenderer>(); }
LEXORA_TYPE(BoardConnectedRenderer, "BoardConnectedRenderer") { t.Base<BaseBoardRenderer>(); }
