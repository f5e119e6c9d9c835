// The board's drawn state: cells and directions, one rendering tile per cell (position, scale,
// opacity), the touch sphere and the hint pointer, and the layout helpers shared by the renderers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// The numbers go clockwise in steps of 60 degrees. They index the offset tables and are multiplied
// by ANGLE_STEP, so neither order nor values can change alone.
enum class HexNeighbourDirection : int32_t { None = -1, Top = 0, RightTop = 1, RightBottom = 2, Bottom = 3, LeftBottom = 4, LeftTop = 5 };

struct HexNeighbourDirectionExtensions {
    static HexNeighbourDirection GetOppositeNeighbourDirection(HexNeighbourDirection d) {
        // Without this test None would turn into (-1 + 3) % 6 = 2, which is RightBottom.
        if (d == HexNeighbourDirection::None) return d;
        return static_cast<HexNeighbourDirection>((static_cast<int>(d) + 3) % 6);
    }
};

struct HexCoord {
    int X = 0;
    int Y = 0;

    HexCoord() = default;
    HexCoord(int x, int y) : X(x), Y(y) {}
    explicit HexCoord(Engine::Vector2Int v) : X(v.x), Y(v.y) {}

    // The column's parity chooses the neighbour table and the half-row shift of the tile centre;
    // both must use the same test.
    bool IsOdd() const { return X % 2 == 1; }
    bool operator==(const HexCoord&) const = default;
    std::string ToString() const;

    Engine::Vector2Int GetNeighbourOffset(HexNeighbourDirection d) const;
    HexCoord GetNeighbourCoord(HexNeighbourDirection d) const;
    HexNeighbourDirection GetNeighbourDirection(HexCoord other) const {
        // Uses the parity of this cell, not of the other one, because the step is measured from
        // here.
        return GetNeighbourDirection(IsOdd(), other.X - X, other.Y - Y);
    }
    static HexNeighbourDirection GetNeighbourDirection(bool isSelfOdd, int deltaX, int deltaY);
    // Row by row: on a board 5 wide, (2, 3) gives 2 + 5 * 3 = 17. This is a cell number, not an
    // index into `tiles`, which may leave cells out.
    int GetBoardIndex(Engine::Vector2Int boardSize) const { return X + boardSize.x * Y; }
};

struct HexCoordHash {
    // X fills the upper 32 bits and Y the lower ones. The unsigned cast keeps a negative Y from
    // spreading its sign over the X bits.
    std::size_t operator()(const HexCoord& c) const { return std::hash<long long>()((static_cast<long long>(c.X) << 32) ^ static_cast<unsigned>(c.Y)); }
};
using HexCoordSet = std::unordered_set<HexCoord, HexCoordHash>;

class BoardRenderingHexTile {
public:
    // The tile's identity in lookups. It stays put while `position` is animated, so a moved tile
    // is still found under its cell.
    HexCoord coordinate;
    Engine::Vector2 position;
    float scale = 1;
    float opacity = 1;

    Engine::Tween DOMove(Engine::Vector2 end, float duration);
    Engine::Tween DOScale(float end, float duration);
    Engine::Tween DOFade(float end, float duration);
};

class BoardTouchSphere {
public:
    Engine::Vector2 position;
    float radius = 0;
    // Half the width of the soft edge: the glow fades from this far inside the radius to this far
    // outside it.
    float smoothAmount = 4;

    Engine::Tween DOMove(Engine::Vector2 end, float duration);
    Engine::Tween DORadius(float end, float duration);
    Engine::Tween DOSmoothAmount(float end, float duration);
};

class BoardHintTriangle {
public:
    Engine::Vector2 position;
    Engine::Vector2 size{1, 1};
    // In degrees; the manager converts it to radians before filling the material.
    float angle = 0;
    // Corner radius. The manager shrinks the triangle by it first and the shader grows the shape
    // back, so the outer size is kept.
    float roundness = 2;
    float blendAmount = 0.5f;

    Engine::Tween DOMove(Engine::Vector2 end, float duration);
    Engine::Tween DOSize(Engine::Vector2 end, float duration);
    Engine::Tween DOAngle(float end, float duration);

    // Where the pointer sits when it points from `lastTile` toward `direction`.
    static void GetTargetTransform(const BoardRenderingHexTile& lastTile, HexNeighbourDirection direction, float& angle,
                                   Engine::Vector2& tileCenter);
};

class BoardRenderingData {
public:
    int sizeX = 0;
    int sizeY = 0;
    float tilesRadius = 0;
    // A tile's index here is its ID: the manager's map, the renderers' lists and the tile views
    // rely on it, so the order must not change after Initialize.
    std::vector<std::shared_ptr<BoardRenderingHexTile>> tiles;

    BoardRenderingData() = default;
    BoardRenderingData(int x, int y, float radius) : sizeX(x), sizeY(y), tilesRadius(radius) {}
    // Stays false until InitializeTilesFromCoords has produced at least one tile, even when size
    // and radius are fine.
    bool IsValid() const { return sizeX >= 1 && sizeY >= 1 && tilesRadius > 0 && !tiles.empty(); }
    void InitializeTilesFromCoords(const std::vector<HexCoord>& coords);
};

struct BoardRendererUtility {
    static constexpr int SIDES = 6;
    // Half the height of a flat-topped hexagon divided by its corner radius, the square root of 3
    // over 2: radius 40 gives a half height of 34.64.
    static constexpr float HEX_ASPECT = 0.8660254f;
    static constexpr float ANGLE_STEP = 1.0471976f;

    static Engine::Vector2 CalculateTileCenter(HexCoord coordinate, const BoardRenderingData& data);
    // The direction corner `vertexID` moves in when it faces empty cells; (0, 0) when it faces none.
    static Engine::Vector2 CalculateFreeOffsetVector(HexCoord coordinate, int vertexID, const HexCoordSet* filledCoords);
    static bool GetNeighbourFree(HexCoord coordinate, HexNeighbourDirection direction, const HexCoordSet* filledCoords);
    static Engine::Vector2 GetNeighbourDirectionVector(HexNeighbourDirection direction);
    static Engine::Vector2 IDToHexDirection(int k);
    // The second modulo brings negative numbers into range: -1 % 6 is -1 in C++, and adding 6
    // gives 5.
    static int RepeatID(int k) { return ((k % SIDES) + SIDES) % SIDES; }
    static Engine::Vector2 Normalized(Engine::Vector2 v);
};
