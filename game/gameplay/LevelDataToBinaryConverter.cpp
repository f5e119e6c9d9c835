/*
 * Converts a LevelData into the normal or daily binary form. Both conversions first lay the
 * letters on a grid indexed [x][y], then split the comma-separated word list and search the grid
 * for a path of neighbouring cells spelling each word. The level text holds no paths, so the
 * stored ones are whatever the search finds first. Null input gives null, while bad letters or a
 * word that cannot be traced throw LevelDataError.
 */
#include "game/gameplay/LevelDataToBinaryConverter.h"

#include "game/core/level/LevelData.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/Utf.h"

#include <charconv>

using U = LevelDataBinaryUtilities;

// Keeps empty pieces: "A,,B" gives three entries and an empty list gives one empty entry. The
// converters below throw on an empty word, so a trailing comma stops the conversion.
std::vector<std::string> SplitWords(const std::string& list, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = list.find(separator, start);
        out.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

namespace {
std::vector<TileData> TilesOf(const LevelData& data, int width, int height, LevelDataToBinaryConverter::Grid& grid) {
    // Every cell starts with letter 0, which Search treats as empty.
    grid.assign(width, std::vector<TileData>(height));
    std::vector<TileData> tiles;
    // The grid is already sized here, so a later search simply finds nothing. When there are
    // several letter sets, only the first is used.
    if (data.lettersDatas.empty()) return tiles;
    for (const auto& letter : data.lettersDatas[0].letterDatas) {
        std::u16string text = Utf::ToUtf16(letter.letter);
        if (text.empty()) throw LevelDataError("a letter without a character");
        // Must come before the casts and grid access below, which rely on coordinates inside the
        // board.
        if (letter.x < 0 || letter.y < 0 || letter.x >= width || letter.y >= height)
            throw LevelDataError("coord out of range!");
        // Takes only the first UTF-16 unit of the text, and reduces the multiplier to a yes or no.
        TileData tile{text[0], {static_cast<uint8_t>(letter.x), static_cast<uint8_t>(letter.y)}, letter.multiplier > 0};
        // Repeated tiles for one cell all stay in this list, although the grid keeps just one of
        // them.
        tiles.push_back(tile);
        if (grid[letter.x][letter.y].letter == 0) grid[letter.x][letter.y] = tile;  // the first tile of a cell counts
    }
    return tiles;
}

// Depth-first search with backtracking: matches word[i] on this cell, then tries the six
// neighbours for the rest. On success the path holds the tiles in word order; on failure it is as
// long as before the call. The grid is restored either way.
bool Search(LevelDataToBinaryConverter::Grid& g, TileCoordinate cell, const std::u16string& word, size_t i,
            std::vector<TileData>& path) {
    TileData& here = g[cell.x][cell.y];
    if (here.letter == 0 || here.letter != word[i]) return false;
    TileData kept = here;
    path.push_back(kept);
    // Blanks the cell while the search goes deeper, so one tile cannot serve twice in a word. The
    // path already has its copy with the letter intact.
    here.letter = 0;
    if (i + 1 == word.size()) {
        here = kept;
        return true;
    }
    int width = static_cast<int>(g.size()), height = static_cast<int>(g[0].size());
    for (int d = 0; d < 6; ++d) {
        TileCoordinate next;
        if (!LevelDataToBinaryConverter::GetNeighborCoordinate(cell, d, width, height, next)) continue;
        if (Search(g, next, word, i + 1, path)) {
            here = kept;
            return true;
        }
    }
    here = kept;
    // Removes this cell's tile, so the caller can try its next direction with a matching path.
    path.pop_back();
    return false;
}
}  // namespace

// Unlike OffsetIDToCoord, reports a step off the board by returning false and leaves neighbour
// untouched, because edges are normal during a search. The direction must be 0 to 5, as it is not
// checked.
bool LevelDataToBinaryConverter::GetNeighborCoordinate(TileCoordinate cell, int direction, int width, int height,
                                                      TileCoordinate& neighbour) {
    const auto& o = cell.IsEvenTile() ? U::TileOffsetsEven[direction] : U::TileOffsetsOdd[direction];
    int x = cell.x + o[0], y = cell.y + o[1];
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    neighbour = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    return true;
}

// Starts are tried column by column and directions in id order, so a word with several possible
// paths always gets the same one. Only the word is uppercased; board letters are compared as
// stored.
bool LevelDataToBinaryConverter::FindTilesForWord(const Grid& board, const std::string& word, std::vector<TileData>& tiles) {
    tiles.clear();
    std::u16string upper = Utf::ToUpperInvariant(Utf::ToUtf16(word));
    // Search reads word[0] and g[0], so empty input has to be turned away here.
    if (upper.empty() || board.empty() || board[0].empty()) return false;
    // Search blanks cells as it runs, and the caller's board is const.
    Grid copy = board;
    for (size_t x = 0; x < copy.size(); ++x)
        for (size_t y = 0; y < copy[x].size(); ++y)
            if (Search(copy, {static_cast<uint8_t>(x), static_cast<uint8_t>(y)}, upper, 0, tiles)) return true;
    tiles.clear();
    return false;
}

// Starts as version 0 and becomes version 2 only when both a tag and a duration string are
// present. The caller owns the result.
std::unique_ptr<NormalLevelDataBinary> LevelDataToBinaryConverter::ConvertLevelDataToNormalBinary(const LevelData* data) {
    if (!data) return nullptr;
    auto out = std::make_unique<NormalLevelDataBinary>();
    Grid grid;
    out->tiles = TilesOf(*data, NormalLevelDataBinary::BOARD_WIDTH, NormalLevelDataBinary::BOARD_HEIGHT, grid);
    for (const auto& word : SplitWords(data->placedWordsString, ',')) {
        std::vector<TileData> path;
        // Each word is searched on the full grid, so different words may share tiles.
        if (!FindTilesForWord(grid, word, path)) throw LevelDataError("could not find word! " + word);
        NormalLevelDataBinary::WordData w;
        std::u16string text;
        for (const auto& t : path) {
            w.letterCoords.push_back(t.coordinate);
            text += t.letter;
        }
        // Rebuilt from the found tiles, so the stored word is the uppercase form even if the
        // source list was not.
        w.word = Utf::ToUtf8(text);
        out->placedWords.push_back(std::move(w));
    }
    out->version = 0;
    out->requiredPoints = data->requiredPoints;
    if (!data->tag.empty() && !data->durationForSegmentationString.empty()) {
        out->version = 2;
        // A tag other than these three is not rejected but stored as -1.
        out->levelDifficulty = data->tag == "N" ? 0 : data->tag == "H" ? 1 : data->tag == "VH" ? 2 : -1;
        auto parts = SplitWords(data->durationForSegmentationString, '-');
        std::vector<int> durations;
        // Exactly two numbers are read: "10-20-30" yields 10 and 20, and the third is ignored.
        for (size_t i = 0; i < 2; ++i) {
            int v = 0;
            // A missing second part becomes an empty string, which fails to parse below and
            // throws.
            const std::string& s = i < parts.size() ? parts[i] : std::string();
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // The end-pointer test refuses trailing characters such as "12a". Since '-' is the
            // separator, "-5" splits into an empty part and "5", and is refused too.
            if (ec != std::errc() || p != s.data() + s.size()) throw LevelDataError("invalid duration string: " + data->durationForSegmentationString);
            durations.push_back(v);
        }
        out->durationsForSegmentation = durations;
    }
    return out;
}

// Differs from the normal form in keeping whole tiles per word and no separate tile list, so the
// list returned by TilesOf is dropped and only the grid is used. Letters outside every word are
// therefore not stored.
std::unique_ptr<DailyLevelDataBinary> LevelDataToBinaryConverter::ConvertLevelDataToDailyBinary(const LevelData* data) {
    if (!data) return nullptr;
    auto out = std::make_unique<DailyLevelDataBinary>();
    Grid grid;
    TilesOf(*data, DailyLevelDataBinary::BOARD_WIDTH, DailyLevelDataBinary::BOARD_HEIGHT, grid);
    for (const auto& word : SplitWords(data->placedWordsString, ',')) {
        std::vector<TileData> path;
        if (!FindTilesForWord(grid, word, path)) throw LevelDataError("could not find word! " + word);
        DailyLevelDataBinary::WordData w;
        std::u16string text;
        // Iterates by value, so clearing the multiplier changes only the copy that is stored.
        for (auto t : path) {
            t.hasMultiplier = false;
            w.tiles.push_back(t);
            text += t.letter;
        }
        w.word = Utf::ToUtf8(text);
        out->words.push_back(std::move(w));
    }
    out->version = 1;
    out->requiredPoints = data->requiredPoints;
    out->category = data->category;
    return out;
}
