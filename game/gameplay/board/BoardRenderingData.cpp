/*
 * Turns hex cells into drawn positions and supplies the geometry that the board graphics need.
 * Columns are staggered, so each neighbour lookup first picks an offset table by the parity of the
 * column, and the same parity shifts the tile centre by half a row. InitializeTilesFromCoords
 * builds one tile per coordinate from the size and radius already stored in the data. After that,
 * tweens change the tiles, the touch sphere and the pointer in place, and the drawing code reads
 * the new values.
 */
#include "game/gameplay/board/BoardRenderingData.h"

#include <algorithm>
#include <cmath>

using Engine::Vector2;
using Engine::Vector2Int;

namespace {
// Indexed by HexNeighbourDirection. Going back from a side neighbour needs the other table,
// because the parity flips: RightTop from an even column is (1, 0), and LeftBottom in kOdd is (-1,
// 0).
constexpr Vector2Int kEven[6] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
// Odd columns sit half a row higher, so their side neighbours have the same Y or Y + 1, where even
// columns have Y or Y - 1.
constexpr Vector2Int kOdd[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};

template <class Owner, class T>
Engine::Tween FieldTween(Owner* owner, T* field, T end, float duration) {
    // Both lambdas hold a raw pointer to the field, so the owner must outlive the tween. Setting
    // the owner as target ties the tween to that object.
    return Engine::Tweens::To([field] { return *field; }, [field](T v) { *field = v; }, end, duration).SetTarget(owner);
}
}  // namespace

std::string HexCoord::ToString() const { return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }

Vector2Int HexCoord::GetNeighbourOffset(HexNeighbourDirection d) const {
    const int i = static_cast<int>(d);
    // None is -1 and ends up here, so GetNeighbourCoord(None) returns the cell itself.
    if (i < 0 || i > 5) return {0, 0};
    return IsOdd() ? kOdd[i] : kEven[i];
}

HexCoord HexCoord::GetNeighbourCoord(HexNeighbourDirection d) const {
    const Vector2Int o = GetNeighbourOffset(d);
    return {X + o.x, Y + o.y};
}

// Searches the table of the starting cell's parity. The step (1, 1) is RightTop from an odd column
// but no neighbour from an even one; (0, 0) and longer steps give None.
HexNeighbourDirection HexCoord::GetNeighbourDirection(bool isSelfOdd, int deltaX, int deltaY) {
    const Vector2Int* table = isSelfOdd ? kOdd : kEven;
    for (int i = 0; i < 6; ++i)
        if (table[i].x == deltaX && table[i].y == deltaY) return static_cast<HexNeighbourDirection>(i);
    return HexNeighbourDirection::None;
}

Engine::Tween BoardRenderingHexTile::DOMove(Vector2 end, float d) { return FieldTween(this, &position, end, d); }
Engine::Tween BoardRenderingHexTile::DOScale(float end, float d) { return FieldTween(this, &scale, end, d); }
Engine::Tween BoardRenderingHexTile::DOFade(float end, float d) { return FieldTween(this, &opacity, end, d); }
Engine::Tween BoardTouchSphere::DOMove(Vector2 end, float d) { return FieldTween(this, &position, end, d); }
Engine::Tween BoardTouchSphere::DORadius(float end, float d) { return FieldTween(this, &radius, end, d); }
Engine::Tween BoardTouchSphere::DOSmoothAmount(float end, float d) { return FieldTween(this, &smoothAmount, end, d); }
Engine::Tween BoardHintTriangle::DOMove(Vector2 end, float d) { return FieldTween(this, &position, end, d); }
Engine::Tween BoardHintTriangle::DOSize(Vector2 end, float d) { return FieldTween(this, &size, end, d); }
Engine::Tween BoardHintTriangle::DOAngle(float end, float d) { return FieldTween(this, &angle, end, d); }

void BoardHintTriangle::GetTargetTransform(const BoardRenderingHexTile& lastTile, HexNeighbourDirection direction, float& angle,
                                           Vector2& tileCenter) {
    const Vector2 v = BoardRendererUtility::GetNeighbourDirectionVector(direction);
    const Vector2 down(0, -1);
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    float unsignedAngle = 0;
    // Rounding can push the cosine slightly past 1, and acos would then return NaN, hence the
    // clamp. With None the vector is zero and the angle stays 0.
    if (len > 0) unsignedAngle = std::acos(std::clamp((v.x * down.x + v.y * down.y) / len, -1.0f, 1.0f)) * 57.29578f;
    // Degrees measured from straight down, negative toward the right. RightTop is (0.866, 0.5):
    // its dot product with down is -0.5, which gives 120 and, as x is positive, -120.
    angle = v.x > 0 ? -unsignedAngle : unsignedAngle;
    tileCenter = lastTile.position + v * 32.0f;
}

void BoardRenderingData::InitializeTilesFromCoords(const std::vector<HexCoord>& coords) {
    tiles.clear();
    tiles.reserve(coords.size());
    for (const HexCoord& c : coords) {
        auto t = std::make_shared<BoardRenderingHexTile>();
        t->coordinate = c;
        // Reads sizeX, sizeY and tilesRadius from this object, so they must be set beforehand.
        // Tiles keep the order of the coordinates, and repeated coordinates are not filtered here.
        t->position = BoardRendererUtility::CalculateTileCenter(c, *this);
        tiles.push_back(std::move(t));
    }
}

Vector2 BoardRendererUtility::CalculateTileCenter(HexCoord c, const BoardRenderingData& data) {
    const float r = data.tilesRadius;
    // Columns lie 1.5 radii apart and are centred on zero: with sizeX 5 and radius 40, column 0
    // lands at (0 - 2) * 60 = -120.
    const float x = (static_cast<float>(c.X) - (static_cast<float>(data.sizeX) * 0.5f - 0.5f)) * (r * 0.75f * 2.0f);
    const float y = (static_cast<float>(c.Y) - (static_cast<float>(data.sizeY) * 0.5f - 0.5f) + (c.IsOdd() ? 0.5f : 0.0f)) *
                    (r * HEX_ASPECT * 2.0f);
    return {x, y};
}

Vector2 BoardRendererUtility::Normalized(Vector2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector this short has no usable direction, and dividing by its length would blow up, so it
    // becomes zero.
    return len > 0.00001f ? Vector2(v.x / len, v.y / len) : Vector2(0, 0);
}

bool BoardRendererUtility::GetNeighbourFree(HexCoord c, HexNeighbourDirection d, const HexCoordSet* filled) {
    // Without a set every neighbour counts as free. With one, cells outside the board are free
    // too, since they are not in it.
    if (!filled) return true;
    return filled->count(c.GetNeighbourCoord(d)) == 0;
}

Vector2 BoardRendererUtility::GetNeighbourDirectionVector(HexNeighbourDirection d) {
    if (d == HexNeighbourDirection::None) return {0, 0};
    // The angle runs clockwise from straight up, which is why x takes the sine and y the cosine.
    const float a = ANGLE_STEP * static_cast<float>(static_cast<int>(d));
    return {std::sin(a), std::cos(a)};
}

Vector2 BoardRendererUtility::IDToHexDirection(int k) {
    // Corner 0 points right and the numbers go clockwise: corner 1 is (0.5, -0.866).
    const float a = -ANGLE_STEP * static_cast<float>(k);
    return {std::cos(a), std::sin(a)};
}

Vector2 BoardRendererUtility::CalculateFreeOffsetVector(HexCoord c, int k, const HexCoordSet* filled) {
    const Vector2 u = IDToHexDirection(k);
    // Corner k lies between directions k + 1 and k + 2. Corner 0, on the right, touches RightTop
    // and RightBottom; corner 4 wraps round to LeftTop and Top.
    const auto dA = static_cast<HexNeighbourDirection>(RepeatID(k + 1));
    const auto dB = static_cast<HexNeighbourDirection>(RepeatID(k + 2));
    const bool freeA = GetNeighbourFree(c, dA, filled), freeB = GetNeighbourFree(c, dB, filled);
    if (!freeA && !freeB) return {0, 0};
    if (freeA && freeB) return Normalized(u);
    // With one cell taken, the corner may only slide along the edge shared with it, so the part of
    // u toward that cell is removed. For corner 0 with RightBottom taken, n is (0.866, -0.5), the
    // dot product is 0.866, and the result is (0.5, 0.866).
    const Vector2 n = GetNeighbourDirectionVector(freeA ? dB : dA);
    const float dot = u.x * n.x + u.y * n.y;
    return Normalized(u - n * dot);
}
