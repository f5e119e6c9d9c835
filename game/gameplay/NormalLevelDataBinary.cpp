/*
 * Converts a normal level to and from one bit stream, with Serialize and Deserialize walking the
 * same fields in the same order: version, required points, the version 2 extras, tiles, multiplier
 * cell, placed words. No field carries a tag or a position, so a change of order or width in one
 * method has to be made in the other. Words are stored as a start cell plus steps, and their text
 * is rebuilt from the tiles on reading. Both methods report bad data by throwing LevelDataError.
 */
#include "game/gameplay/NormalLevelDataBinary.h"

#include "game/gameplay/BitReader.h"
#include "game/gameplay/BitWriter.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/Utf.h"

#include "game/gameplay/StrCat.h"

using U = LevelDataBinaryUtilities;

// Everything is read into a local object that replaces this one in the last statement, so a throw
// halfway leaves the current level data as it was.
void NormalLevelDataBinary::Deserialize(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) throw LevelDataError("bytes cannot be null or empty!");
    NormalLevelDataBinary out;
    BitReader reader(bytes);
    out.version = reader.ReadBits(U::VERSION_BIT_COUNT);
    // The version decides which fields follow, so it has to be checked before anything else is
    // read. Versions 0 and 2 pass.
    if (!IsVersionParsable(out.version)) throw LevelDataError(StrCat("a level of unknown version ", out.version));
    out.requiredPoints = reader.ReadBits(U::REQUIRED_POINTS_COUNT);
    // Version 0 has neither field: the difficulty stays at -1 and the durations stay unset, which
    // tells such a level from one that stores the value 0.
    if (out.version == 2) {
        out.levelDifficulty = reader.ReadBits(LEVEL_DIFFICULTY_BIT_COUNT);
        int p25 = reader.ReadBits(SEGMENTATION_DURATION_BIT_COUNT);
        int p75 = reader.ReadBits(SEGMENTATION_DURATION_BIT_COUNT);
        out.durationsForSegmentation = std::vector<int>{p25, p75};
    }
    int tileCount = reader.ReadBits(TILE_INDEX_BIT_COUNT);
    if (tileCount == 0) throw LevelDataError("a level with no tiles");
    out.tiles.reserve(tileCount);
    for (int i = 0; i < tileCount; ++i) {
        int index = reader.ReadBits(TILE_INDEX_BIT_COUNT);
        TileData tile;
        tile.coordinate = U::IndexToCoordinate(index, BOARD_WIDTH, BOARD_HEIGHT);
        tile.letter = reader.ReadUTF8();
        out.tiles.push_back(tile);
    }
    int multiplierIndex = reader.ReadBits(TILE_INDEX_BIT_COUNT);
    // The multiplier field is always present, and 31 stands for no multiplier. That value is free
    // because the 30 board cells use the indices 0 to 29.
    if (multiplierIndex != INVALID_HINTED_TILE_ID) {
        TileCoordinate cell = U::IndexToCoordinate(multiplierIndex, BOARD_WIDTH, BOARD_HEIGHT);
        // If no tile lies on the cell, nothing is marked and reading goes on.
        for (auto& tile : out.tiles)
            if (tile.coordinate == cell) {
                tile.hasMultiplier = true;
                break;
            }
    }
    // The shortest word takes 12 bits: 5 for the start cell, 4 for the step count and 3 for one
    // step. The zero bits that fill up the last byte are fewer than that, so they are not taken
    // for another word.
    while (reader.CanRead(PLACED_WORD_MIN_BIT_COUNT)) {
        WordData word;
        TileCoordinate cell = U::IndexToCoordinate(reader.ReadBits(TILE_INDEX_BIT_COUNT), BOARD_WIDTH, BOARD_HEIGHT);
        // This counts steps, not cells. A three-letter word stores 2 here and takes 5 + 4 + 2 * 3
        // = 15 bits.
        int steps = reader.ReadBits(TILE_OFFSETS_COUNT_BIT_COUNT);
        word.letterCoords.push_back(cell);
        for (int s = 0; s < steps; ++s) {
            // Each step starts from the cell reached by the step before, so cell has to be updated
            // on every pass.
            cell = U::OffsetIDToCoord(cell, reader.ReadBits(TILE_OFFSET_BIT_COUNT), BOARD_WIDTH, BOARD_HEIGHT);
            word.letterCoords.push_back(cell);
        }
        std::u16string text;
        for (const auto& c : word.letterCoords) {
            const TileData* found = nullptr;
            for (const auto& tile : out.tiles)
                if (tile.coordinate == c) {
                    found = &tile;
                    break;
                }
            // A path across a cell without a tile has no letter to contribute, so the whole level
            // is rejected instead of a shortened word being kept.
            if (!found) throw LevelDataError(StrCat("no tile on the cell ", ::ToString(c), " of a placed word"));
            text += found->letter;
        }
        // Letters are gathered as UTF-16 units, as the tiles hold them, and converted once the
        // word is complete.
        word.word = Utf::ToUtf8(text);
        out.placedWords.push_back(std::move(word));
    }
    *this = std::move(out);
}

// Range checks on the header fields come before the writer is created; tiles and words are checked
// while they are written. The bytes are returned at the very end, so a throw never hands out a
// partial level.
std::vector<uint8_t> NormalLevelDataBinary::Serialize() const {
    // At least one placed word is required, and the padding test near the end relies on it when it
    // calls placedWords.back().
    if (placedWords.empty() || tiles.empty()) throw LevelDataError("data to save is null or invalid!");
    // Refuse what the fields cannot hold instead of cutting it.
    if (version < 0 || version > 255) throw LevelDataError(StrCat("version ", version, " does not fit into 8 bits"));
    if (requiredPoints < 0 || requiredPoints > 511)
        throw LevelDataError(StrCat("required points ", requiredPoints, " do not fit into 9 bits"));
    if (tiles.size() > 31) throw LevelDataError(StrCat(tiles.size(), " tiles do not fit into 5 bits"));
    if (version == 2) {
        // Readers take any 3-bit value (above 2 counts as Normal), so every file read writes back.
        if (levelDifficulty < 0 || levelDifficulty > 7)
            throw LevelDataError(StrCat("difficulty ", levelDifficulty, " does not fit into 3 bits"));
        // The reader expects exactly two durations after the difficulty. One more or one less
        // would shift every later field.
        if (!durationsForSegmentation || durationsForSegmentation->size() != 2)
            throw LevelDataError("a version 2 level needs two segmentation durations");
        for (int d : *durationsForSegmentation)
            if (d < 0 || d > 1023) throw LevelDataError(StrCat("duration ", d, " does not fit into 10 bits"));
    }
    BitWriter writer;
    writer.WriteBits(static_cast<uint32_t>(version), U::VERSION_BIT_COUNT);
    writer.WriteBits(static_cast<uint32_t>(requiredPoints), U::REQUIRED_POINTS_COUNT);
    if (version == 2) {
        writer.WriteBits(static_cast<uint32_t>(levelDifficulty), LEVEL_DIFFICULTY_BIT_COUNT);
        writer.WriteBits(static_cast<uint32_t>((*durationsForSegmentation)[0]), SEGMENTATION_DURATION_BIT_COUNT);
        writer.WriteBits(static_cast<uint32_t>((*durationsForSegmentation)[1]), SEGMENTATION_DURATION_BIT_COUNT);
    }
    writer.WriteBits(static_cast<uint32_t>(tiles.size()), TILE_INDEX_BIT_COUNT);
    int multiplierIndex = INVALID_HINTED_TILE_ID;
    for (const auto& tile : tiles) {
        // Values from D800 to DFFF are halves of a surrogate pair. A tile holds a single UTF-16
        // unit, so such a half has no valid UTF-8 form of its own.
        if (tile.letter >= 0xD800 && tile.letter <= 0xDFFF)
            throw LevelDataError("Letters outside the Basic Multilingual Plane are not supported");
        uint8_t index = U::CoordinateToIndex(tile.coordinate, BOARD_WIDTH, BOARD_HEIGHT);
        writer.WriteBits(index, TILE_INDEX_BIT_COUNT);
        writer.WriteBytes(U::EncodeChar(tile.letter));
        // The format has room for one multiplier cell. If several tiles are marked, the last one
        // in the list is stored.
        if (tile.hasMultiplier) multiplierIndex = index;
    }
    writer.WriteBits(static_cast<uint32_t>(multiplierIndex), TILE_INDEX_BIT_COUNT);
    for (const auto& word : placedWords) {
        const auto& cells = word.letterCoords;
        if (cells.size() < 2) throw LevelDataError("Word offsets cannot be null or empty!");
        // The 4-bit step count reaches 15, and 15 steps join 16 cells.
        if (cells.size() > 16) throw LevelDataError(StrCat("a word of ", cells.size(), " cells does not fit"));
        writer.WriteBits(U::CoordinateToIndex(cells[0], BOARD_WIDTH, BOARD_HEIGHT), TILE_INDEX_BIT_COUNT);
        writer.WriteBits(static_cast<uint32_t>(cells.size() - 1), TILE_OFFSETS_COUNT_BIT_COUNT);
        for (size_t i = 1; i < cells.size(); ++i) {
            int id = U::CoordinateDifferenceToOffsetID(cells[i - 1], cells[i]);
            // Decodes the id just as Deserialize will. A step that the 3-bit id cannot express,
            // such as a jump between distant cells, then ends in an error instead of a different
            // word in the file.
            TileCoordinate regenerated = U::OffsetIDToCoord(cells[i - 1], id, BOARD_WIDTH, BOARD_HEIGHT);
            if (!(regenerated == cells[i]))
                throw LevelDataError(StrCat("could not store offset id properly! prev: ", ::ToString(cells[i - 1]), ", cur: ", ::ToString(cells[i]), ", offsetID: ", id, ", regenerated: ", ::ToString(regenerated)));
            writer.WriteBits(static_cast<uint32_t>(id), TILE_OFFSET_BIT_COUNT);
        }
    }
    // Readers start a word only while more than 12 bits remain: a last two-cell word (12 bits) that ends
    // on a byte boundary would be lost, so one zero byte follows it. Readers ignore it.
    if (placedWords.back().letterCoords.size() == 2 && writer.BitCount() % 8 == 0) writer.WriteByte(0);
    // The writer has to be closed before its bytes are taken; the padding test above needs the bit
    // count from before that.
    writer.CloseWriter();
    return writer.GetBytes();
}

// A readable summary for people. Tiles appear as a count and words as a comma-separated list, so
// it cannot be read back.
std::string NormalLevelDataBinary::ToString() const {
    std::string words;
    for (size_t i = 0; i < placedWords.size(); ++i) words += (i ? "," : "") + placedWords[i].word;
    return StrCat("Version: ", version, "\nRequired Points: ", requiredPoints, "\nTiles: ", tiles.size(), "\nPlaced Words: ", words);
}
