/*
 * Converts a daily level to and from a bit-packed file: version, required points, the words, then
 * the category. Each word is a chain of tiles, the first stored by its board index and the later
 * ones as a step from the tile before. Both directions must keep the same field order and widths,
 * since the file holds no markers. Data that breaks a limit is refused with an exception.
 */
#include "game/gameplay/DailyLevelDataBinary.h"

#include "game/gameplay/BitReader.h"
#include "game/gameplay/BitWriter.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/Utf.h"

#include "game/gameplay/StrCat.h"

using U = LevelDataBinaryUtilities;

void DailyLevelDataBinary::Deserialize(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) throw LevelDataError("bytes cannot be null or empty!");
    // Everything is read into a local object and moved over at the end, so a failed read leaves
    // this level as it was.
    DailyLevelDataBinary out;
    BitReader reader(bytes);
    out.version = reader.ReadBits(U::VERSION_BIT_COUNT);
    // The version is tested before anything else is read, as the layout below holds only for a
    // version known here.
    if (!IsVersionParsable(out.version)) throw LevelDataError(StrCat("a daily level of unknown version ", out.version));
    out.requiredPoints = reader.ReadBits(U::REQUIRED_POINTS_COUNT);
    int count = reader.ReadBits(WORDS_COUNT_BIT_COUNT);
    if (count == 0) throw LevelDataError("a daily level with no words");
    for (int w = 0; w < count; ++w) {
        WordData word;
        int length = reader.ReadBits(WORD_LENGTH_BIT_COUNT);
        if (length == 0) throw LevelDataError("a daily word of length 0");
        TileData tile;
        tile.coordinate = U::IndexToCoordinate(reader.ReadBits(TILE_INDEX_BIT_COUNT), BOARD_WIDTH, BOARD_HEIGHT);
        tile.letter = reader.ReadUTF8();
        word.tiles.push_back(tile);
        // Later tiles need 3 bits of position instead of 6. A three-letter ASCII word thus takes 4
        // + (6 + 8) + 2 * (3 + 8) = 40 bits.
        for (int i = 1; i < length; ++i) {
            TileData next;
            next.coordinate = U::OffsetIDToCoord(word.tiles.back().coordinate, reader.ReadBits(TILE_OFFSET_BIT_COUNT),
                                                 BOARD_WIDTH, BOARD_HEIGHT);
            next.letter = reader.ReadUTF8();
            word.tiles.push_back(next);
        }
        // The file has no separate text for a word; it is rebuilt from the tile letters, so
        // Serialize ignores the word field.
        std::u16string text;
        for (const auto& t : word.tiles) text += t.letter;
        word.word = Utf::ToUtf8(text);
        out.words.push_back(std::move(word));
    }
    int categoryLength = reader.ReadBits(CATEGORY_WORD_LENGTH_BIT_COUNT);
    std::u16string category;
    for (int i = 0; i < categoryLength; ++i) category += reader.ReadUTF8();
    out.category = Utf::ToUtf8(category);
    *this = std::move(out);
}

std::vector<uint8_t> DailyLevelDataBinary::Serialize() const {
    if (words.empty()) throw LevelDataError("data to save is null or invalid!");
    // This is the range of the field, while Deserialize accepts version 1 alone.
    if (version < 0 || version > 255) throw LevelDataError(StrCat("version ", version, " does not fit into 8 bits"));
    if (requiredPoints < 0 || requiredPoints > 511)
        throw LevelDataError(StrCat("required points ", requiredPoints, " do not fit into 9 bits"));
    if (words.size() > 63) throw LevelDataError(StrCat(words.size(), " words do not fit into 6 bits"));
    // The category length counts UTF-16 units and the reader takes one letter per unit. A letter
    // made of two units would break that match, and ReadUTF8 rejects its four-byte form.
    if (Utf::HasSupplementary(category))
        throw LevelDataError("Letters outside the Basic Multilingual Plane are not supported");
    std::u16string category16 = Utf::ToUtf16(category);
    if (category16.size() > 31) throw LevelDataError("a category of more than 31 characters does not fit");
    BitWriter writer;
    writer.WriteBits(static_cast<uint32_t>(version), U::VERSION_BIT_COUNT);
    writer.WriteBits(static_cast<uint32_t>(requiredPoints), U::REQUIRED_POINTS_COUNT);
    writer.WriteBits(static_cast<uint32_t>(words.size()), WORDS_COUNT_BIT_COUNT);
    for (const auto& word : words) {
        const auto& tiles = word.tiles;
        if (tiles.size() < 2) throw LevelDataError("Word offsets cannot be null or empty!");
        if (tiles.size() > 15) throw LevelDataError(StrCat("a word of ", tiles.size(), " tiles does not fit"));
        // A surrogate is half of a letter and has no valid UTF-8 form of its own.
        for (const auto& t : tiles)
            if (t.letter >= 0xD800 && t.letter <= 0xDFFF)
                throw LevelDataError("Letters outside the Basic Multilingual Plane are not supported");
        writer.WriteBits(static_cast<uint32_t>(tiles.size()), WORD_LENGTH_BIT_COUNT);
        writer.WriteBits(U::CoordinateToIndex(tiles[0].coordinate, BOARD_WIDTH, BOARD_HEIGHT), TILE_INDEX_BIT_COUNT);
        writer.WriteBytes(U::EncodeChar(tiles[0].letter));
        for (size_t i = 1; i < tiles.size(); ++i) {
            TileCoordinate prev = tiles[i - 1].coordinate, cur = tiles[i].coordinate;
            int id = U::CoordinateDifferenceToOffsetID(prev, cur);
            // The step is decoded again at once, because the file keeps only the id. If the result
            // is not the current tile, the level is refused rather than saved with a different
            // path.
            TileCoordinate regenerated = U::OffsetIDToCoord(prev, id, BOARD_WIDTH, BOARD_HEIGHT);
            if (!(regenerated == cur))
                throw LevelDataError(StrCat("could not store offset id properly! prev: ", ::ToString(prev), ", cur: ", ::ToString(cur), ", offsetID: ", id, ", regenerated: ", ::ToString(regenerated)));
            writer.WriteBits(static_cast<uint32_t>(id), TILE_OFFSET_BIT_COUNT);
            writer.WriteBytes(U::EncodeChar(tiles[i].letter));
        }
    }
    writer.WriteBits(static_cast<uint32_t>(category16.size()), CATEGORY_WORD_LENGTH_BIT_COUNT);
    writer.WriteBytes(U::EncodeString(category16));
    // Closing flushes the last partial byte, and GetBytes throws without it.
    writer.CloseWriter();
    return writer.GetBytes();
}

std::string DailyLevelDataBinary::ToString() const {
    std::string list;
    // Tiles are summed per word, so a cell shared by two words counts twice.
    size_t tileCount = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        list += (i ? "," : "") + words[i].word;
        tileCount += words[i].tiles.size();
    }
    return StrCat("Version: ", version, "\nRequired Points: ", requiredPoints, "\nCategory: ", category, "\nTiles: ", tileCount, "\nPlaced Words: ", list);
}
