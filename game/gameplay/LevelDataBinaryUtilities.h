// Cells, hex directions and letter encoding shared by the level file formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Defines the cell and tile values, the hex direction tables, bit masks and the interface for
// binary levels. Columns are staggered, so a sideways step changes the row differently from even
// and odd columns, and direction lookups must first ask the starting cell for its parity.
// Direction ids 0 to 5 index both offset tables. Cells can serve as hash keys, and the conversion
// helpers are static and keep no state.
struct TileCoordinate {
    uint8_t x = 0;
    uint8_t y = 0;

    bool IsEvenTile() const { return x % 2 == 0; }
    bool operator==(const TileCoordinate&) const = default;
};

template <>
struct std::hash<TileCoordinate> {
    // Two bytes side by side give every cell its own hash: (2, 3) becomes 2 * 256 + 3 = 515.
    size_t operator()(const TileCoordinate& c) const noexcept { return (static_cast<size_t>(c.x) << 8) | c.y; }
};

struct TileData {
    char16_t letter = 0;
    TileCoordinate coordinate;
    bool hasMultiplier = false;

    // Compares the multiplier flag too, so the same letter on the same cell can still be unequal.
    bool operator==(const TileData&) const = default;
};

struct BitUtility {
    static constexpr int BITS_PER_BYTE = 8;
    // Sets the lowest n bits: 3 gives 7. From 8 upwards the answer is fixed at 0xFF, which avoids
    // an oversized shift; n must not be negative.
    static uint8_t GetMaskFromEnd(int n) { return static_cast<uint8_t>(n >= 8 ? 0xFF : (1u << n) - 1u); }
    // The bit must be 0 to 7; bit 3 gives 8.
    static uint8_t GetMaskAt(int bit) { return static_cast<uint8_t>(1u << bit); }
};

class IBinaryLevelData {
public:
    virtual ~IBinaryLevelData() = default;
    virtual bool IsVersionParsable(int version) const = 0;
    virtual std::vector<uint8_t> Serialize() const = 0;
    virtual void Deserialize(const std::vector<uint8_t>& bytes) = 0;
};

struct LevelDataBinaryUtilities {
    // These ids are positions in the offset tables, so reordering either side breaks the other.
    // TOP raises y by one. Opposite directions lie three apart: 1 from (2, 3) reaches (3, 3), and
    // 4 leads back.
    static constexpr int TOP = 0;
    static constexpr int RIGHT_TOP = 1;
    static constexpr int RIGHT_BOTTOM = 2;
    static constexpr int BOTTOM = 3;
    static constexpr int LEFT_BOTTOM = 4;
    static constexpr int LEFT_TOP = 5;

    static constexpr int VERSION_BIT_COUNT = 8;
    static constexpr int REQUIRED_POINTS_COUNT = 9;
    // Five bits hold 0 to 31, enough for the 30 cells of a 5 by 6 board.
    static constexpr int TILE_INDEX_BIT_COUNT = 5;
    // Three bits hold 0 to 7, which covers the six direction ids.
    static constexpr int TILE_OFFSET_BIT_COUNT = 3;
    static constexpr int TILE_OFFSETS_COUNT_BIT_COUNT = 4;
    static constexpr int PLACED_WORD_MIN_BIT_COUNT = 12;
    // The largest five-bit value, which lies beyond the last index, 29, of a 30-cell board.
    static constexpr int INVALID_HINTED_TILE_ID = 31;

    // (dx, dy) by direction id, for a step from an even or an odd column.
    static constexpr std::array<std::array<int, 2>, 6> TileOffsetsEven{{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};
    static constexpr std::array<std::array<int, 2>, 6> TileOffsetsOdd{{{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}}};

    static TileCoordinate IndexToCoordinate(int index, int width, int height);
    static uint8_t CoordinateToIndex(TileCoordinate coordinate, int width, int height);
    static TileCoordinate OffsetIDToCoord(TileCoordinate base, int offsetID, int width, int height);
    static int CoordinateDifferenceToOffsetID(TileCoordinate base, TileCoordinate other);

    static std::vector<uint8_t> EncodeChar(char16_t c);
    static std::vector<uint8_t> EncodeString(const std::u16string& s);

    // A null pointer counts the same as an empty array.
    template <class T>
    static bool ArrayInvalid(const std::vector<T>* array) { return array == nullptr || array->empty(); }
    template <class T>
    static bool ArrayInvalid(const std::vector<T>& array) { return array.empty(); }
};

std::string ToString(TileCoordinate c);
