/*
 * Converts between cell indexes, coordinates and hex direction ids, and turns UTF-16 text into
 * UTF-8 bytes. Invalid positions or directions raise LevelDataError instead of returning a marker
 * value, so callers can use the results directly. The index and coordinate functions are inverses
 * for the same width and height, and so are the two offset functions for neighbouring cells.
 */
#include "game/gameplay/LevelDataBinaryUtilities.h"

#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/Utf.h"

#include "game/gameplay/StrCat.h"

std::string ToString(TileCoordinate c) { return StrCat("(", int(c.x), ", ", int(c.y), ")"); }

// Cells count along a row first: with width 5 and height 6, index 17 becomes (2, 3), and 30 is the
// first index refused.
TileCoordinate LevelDataBinaryUtilities::IndexToCoordinate(int index, int width, int height) {
    if (index < 0 || index >= width * height)
        throw LevelDataError(StrCat("[Binary Save System] Index '", index, "' is out of range!"));
    return {static_cast<uint8_t>(index % width), static_cast<uint8_t>(index / width)};
}

// The result is one byte, so it suits boards of up to 256 cells; the last cell of a 7 by 8 board
// is 55.
uint8_t LevelDataBinaryUtilities::CoordinateToIndex(TileCoordinate c, int width, int height) {
    // Only upper bounds need checking, since the coordinates are unsigned.
    if (c.x >= width || c.y >= height) throw LevelDataError("coord out of range!");
    return static_cast<uint8_t>(c.x + width * c.y);
}

TileCoordinate LevelDataBinaryUtilities::OffsetIDToCoord(TileCoordinate base, int offsetID, int width, int height) {
    if (offsetID < 0 || offsetID > 5) throw LevelDataError(StrCat("offset id out of range! ", offsetID));
    // The column parity of the starting cell picks the table; the same id can lead to a different
    // row from an odd column.
    const auto& off = base.IsEvenTile() ? TileOffsetsEven[offsetID] : TileOffsetsOdd[offsetID];
    // Computed as int so that a step left from column 0 gives -1 and is caught below, instead of
    // wrapping to 255.
    int x = base.x + off[0];
    int y = base.y + off[1];
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw LevelDataError(StrCat("coord with offset out of range! (", int(base.x), ", ", int(base.y), "), ", offsetID));
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
}

// Compares the step with the six offsets valid for the base column. From (2, 3) to (3, 2) the step
// is (1, -1), which is id 2.
int LevelDataBinaryUtilities::CoordinateDifferenceToOffsetID(TileCoordinate base, TileCoordinate other) {
    const auto& offsets = base.IsEvenTile() ? TileOffsetsEven : TileOffsetsOdd;
    int dx = other.x - base.x;
    int dy = other.y - base.y;
    for (int id = 0; id < 6; ++id)
        if (offsets[id][0] == dx && offsets[id][1] == dy) return id;
    // Reached when the cells are not neighbours, and also when both are the same cell.
    throw LevelDataError(StrCat("coord out of range! ", ToString(base), ", ", ToString(other)));
}

std::vector<uint8_t> LevelDataBinaryUtilities::EncodeChar(char16_t c) {
    std::string s = Utf::ToUtf8(std::u16string(1, c));
    return {s.begin(), s.end()};
}

std::vector<uint8_t> LevelDataBinaryUtilities::EncodeString(const std::u16string& s) {
    std::string u = Utf::ToUtf8(s);
    return {u.begin(), u.end()};
}
