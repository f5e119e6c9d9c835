/*
 * Converts levels between LevelData, a compact byte form and LevelModel. Building from LevelData
 * places the letters on a board, finds each word's path and keeps the smallest of three letter
 * encodings, whose number goes into the version byte. Serialize and Deserialize must handle the
 * fields in the same order: version, category or points, optional board size, letters, word paths.
 * Neither the letters nor the paths store the cell count, so it must be set on both before they
 * are read. GetModel turns the result into tiles and words, and bad input is reported by
 * exceptions.
 */
#include "game/gameplay/LevelDataBinary.h"

#include "game/core/level/LevelData.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/LevelDataToBinaryConverter.h"
#include "game/core/level/LevelModel.h"
#include "game/gameplay/StrCat.h"
#include "game/gameplay/Utf.h"

#include <algorithm>

using U = LevelDataBinaryUtilities;

// ---- byte streams ----

void ByteStreamWriter::Char(char16_t c) {
    // An empty cell's zero takes exactly one byte. CharBytes counts it the same way and must stay
    // in step with this.
    if (c == 0) {
        U8(0);
        return;
    }
    for (uint8_t b : U::EncodeChar(c)) U8(b);
}

// The length goes first, in groups of 7 bits with the lowest first and the high bit set while more
// follow. A length of 300 becomes 0xAC 0x02. The do loop runs at least once, so an empty string
// still writes one zero byte.
void ByteStreamWriter::String(const std::string& utf8) {
    size_t n = utf8.size();
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        U8(static_cast<uint8_t>(b | (n ? 0x80 : 0)));
    } while (n);
    bytes.insert(bytes.end(), utf8.begin(), utf8.end());
}

uint8_t ByteStreamReader::U8() {
    // The other reads fetch their bytes through here, or check the remaining size themselves as
    // String does, so truncated data ends in this exception and not in a read outside the buffer.
    if (_pos >= _bytes.size()) throw LevelDataTruncated("Read past the end of the level data");
    return _bytes[_pos++];
}

uint16_t ByteStreamReader::U16() {
    // The low byte comes first, so 0x34 0x12 gives 0x1234. Reading it in a statement of its own
    // fixes the order of the two U8 calls.
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
}

char16_t ByteStreamReader::Char() {
    uint8_t lead = U8();
    if (lead < 0x80) return lead;
    // Sequences of two or three bytes are accepted, which covers everything one char16_t can hold.
    // A four-byte lead or a stray continuation byte gives 0 and is refused.
    int len = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (len == 0) throw LevelDataError("Invalid UTF-8 leading byte");
    uint32_t cp = lead & (len == 2 ? 0x1F : 0x0F);
    // Each further byte adds six bits: 0xC4 0x85 gives (0x04 << 6) | 0x05 = 0x105.
    for (int i = 1; i < len; ++i) cp = (cp << 6) | (U8() & 0x3F);
    return static_cast<char16_t>(cp);
}

std::string ByteStreamReader::String() {
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        // Shifts 0 to 28 allow five length bytes; a sixth is refused.
        if (shift > 28) throw LevelDataError("string length too long");
        uint8_t b = U8();
        n |= static_cast<size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    // Checked before the string is allocated, so a huge length in the data cannot cause a huge
    // allocation. Subtracting from the size avoids an overflow in _pos + n.
    if (n > _bytes.size() - _pos) throw LevelDataTruncated("Read past the end of the level data");
    std::string s(_bytes.begin() + static_cast<std::ptrdiff_t>(_pos), _bytes.begin() + static_cast<std::ptrdiff_t>(_pos + n));
    _pos += n;
    return s;
}

namespace {
// Must return exactly what ByteStreamWriter::Char writes, because the encodings are compared by
// these sizes.
int CharBytes(char16_t c) { return c == 0 ? 1 : static_cast<int>(U::EncodeChar(c).size()); }
}  // namespace

// ---- board and coordinates ----

int LevelDataBinary::BoardData::GetIndex(int x, int y) const {
    // Both axes are tested, since x = width would otherwise land silently on the first cell of the
    // next row. With width 10, cell (3, 2) has index 23.
    if (x < 0 || y < 0 || x >= width || y >= height) throw LevelDataError(StrCat("index out of range! ", x, ", ", y));
    return x + width * y;
}

// Packs the two flags and the encoding number into one byte. The number is checked first so that
// it cannot spill into other bits.
LevelDataBinary::LevelVersion::LevelVersion(bool daily, bool customSize, int letterDataType) {
    if (letterDataType < 0 || letterDataType > MAX_LETTER_DATA_SAVE_TYPE_VALUE)
        throw LevelDataError(StrCat("letter data save type: [", letterDataType, "] is not valid!"));
    value = static_cast<uint8_t>((daily ? IS_DAILY_BYTE : 0) | (customSize ? HAS_CUSTOM_BOARD_SIZE : 0) |
                                 (letterDataType << LETTER_DATA_SHIFT));
}

// GetIndex throws for a cell off the board, so this constructor yields only indexes on it.
TileBinaryCoordinate::TileBinaryCoordinate(int x, int y, const LevelDataBinary::BoardData& board)
    : _coordinate(static_cast<uint16_t>(board.GetIndex(x, y))) {}

bool TileBinaryCoordinate::GetNeighbourTile(int direction, const LevelDataBinary::BoardData& board,
                                            TileBinaryCoordinate& neighbour) const {
    // A bad direction is an error, but a step off the board is an ordinary false that leaves
    // neighbour untouched. The coordinates are signed ints, so a step to -1 is noticed.
    if (direction < 0 || direction > 5) throw LevelDataError(StrCat("offset id out of range! ", direction));
    const auto& o = IsEvenTile(board) ? U::TileOffsetsEven[direction] : U::TileOffsetsOdd[direction];
    int x = GetX(board) + o[0], y = GetY(board) + o[1];
    if (x < 0 || y < 0 || x >= board.width || y >= board.height) return false;
    neighbour = TileBinaryCoordinate(x, y, board);
    return true;
}

// Finds the step between two cells by trying all six directions from the base. Cells that do not
// touch, or are the same, match none and throw, so a stored word must run from neighbour to
// neighbour.
uint8_t TileDirection::FromCoordinates(uint16_t base, uint16_t other, const LevelDataBinary::BoardData& board) {
    TileBinaryCoordinate b(base);
    for (int d = 0; d < 6; ++d) {
        TileBinaryCoordinate n;
        if (b.GetNeighbourTile(d, board, n) && n._coordinate == other) return static_cast<uint8_t>(d);
    }
    throw LevelDataError(StrCat("coord out of range! ", base, ", ", other));
}

// ---- letter encodings ----

class LevelDataBinary::BoardLettersDataRaw : public IBoardLetterData {
public:
    // For reading: SetBoardElementsCount must follow before Read, or no letters are read.
    BoardLettersDataRaw() = default;
    explicit BoardLettersDataRaw(std::vector<char16_t> letters)
        : _boardLetters(std::move(letters)), _elementsCount(static_cast<uint16_t>(_boardLetters.size())) {}
    char16_t GetLetter(int index) const override {
        // An index outside the letters counts as an empty tile and does not throw.
        return index >= 0 && index < static_cast<int>(_boardLetters.size()) ? _boardLetters[index] : EMPTY_TILE;
    }
    int GetBytesCount() const override {
        int n = 0;
        for (char16_t c : _boardLetters) n += CharBytes(c);
        return n;
    }
    void SetBoardElementsCount(int count) override { _elementsCount = static_cast<uint16_t>(count); }
    void Write(ByteStreamWriter& w) const override {
        for (char16_t c : _boardLetters) w.Char(c);
    }
    void Read(ByteStreamReader& r) override {
        _boardLetters.assign(_elementsCount, EMPTY_TILE);
        for (auto& c : _boardLetters) c = r.Char();
    }

private:
    // Declared before _elementsCount on purpose of initialisation order: the constructor takes the
    // count from this vector after the letters have moved in.
    std::vector<char16_t> _boardLetters;
    uint16_t _elementsCount = 0;
};

// Stores each distinct letter once and then one table index per cell. Empty cells count as a
// letter too. For the cells A B A A the table is A, B and the indexes are 0 1 0 0, which gives the
// five bytes 02 'A' 'B' 10 00 in hex.
class LevelDataBinary::BoardLettersDataUniqueIndexed : public IBoardLetterData {
public:
    static constexpr int NIBBLE_MAX_VALUE = 15;
    BoardLettersDataUniqueIndexed() = default;
    explicit BoardLettersDataUniqueIndexed(const std::vector<char16_t>& letters) : _elementsCount(static_cast<uint16_t>(letters.size())) {
        // Tests the vector's own size, because _elementsCount has already been cut to 16 bits.
        if (letters.size() > 65535) throw LevelDataError("Letters count is too large!");
        std::vector<std::pair<char16_t, int>> counts;  // in order of first appearance
        for (char16_t c : letters) {
            auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
            if (it == counts.end()) counts.emplace_back(c, 1);
            else ++it->second;
        }
        // The table size and the indexes are each stored in one byte.
        if (counts.size() > 255) throw LevelDataError("Too many distinct letters to parse!");
        // The most frequent letters get the lowest indexes. The stable sort keeps ties in order of
        // first appearance, so equal boards give equal bytes.
        std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& e : counts) _uniqueLetters.push_back(e.first);
        for (char16_t c : letters)
            _lettersLookup.push_back(static_cast<uint8_t>(std::find(_uniqueLetters.begin(), _uniqueLetters.end(), c) - _uniqueLetters.begin()));
    }
    char16_t GetLetter(int index) const override {
        if (index < 0 || index >= static_cast<int>(_lettersLookup.size())) return EMPTY_TILE;
        uint8_t k = _lettersLookup[index];
        // Read does not compare indexes with the table size, so one past the table is treated as
        // an empty tile here.
        return k < _uniqueLetters.size() ? _uniqueLetters[k] : EMPTY_TILE;
    }
    int GetBytesCount() const override {
        if (_uniqueLetters.empty()) return 1;
        int n = 1;
        for (char16_t c : _uniqueLetters) n += CharBytes(c);
        // Up to 15 letters, two cells share a byte, rounded up for an odd count; above that, each
        // cell takes one byte. Write and Read must use the same limit.
        n += _uniqueLetters.size() <= NIBBLE_MAX_VALUE ? (_elementsCount + 1) / 2 : _elementsCount;
        return n;
    }
    void SetBoardElementsCount(int count) override { _elementsCount = static_cast<uint16_t>(count); }
    void Write(ByteStreamWriter& w) const override {
        w.U8(static_cast<uint8_t>(_uniqueLetters.size()));
        if (_uniqueLetters.empty()) return;
        for (char16_t c : _uniqueLetters) w.Char(c);
        if (_uniqueLetters.size() <= NIBBLE_MAX_VALUE) {
            for (size_t i = 0; i < _lettersLookup.size(); i += 2) {
                uint8_t lo = _lettersLookup[i];
                // With an odd number of cells the last high half is filled with 0.
                uint8_t hi = i + 1 < _lettersLookup.size() ? _lettersLookup[i + 1] : 0;
                w.U8(static_cast<uint8_t>(lo | (hi << 4)));
            }
        } else {
            for (uint8_t k : _lettersLookup) w.U8(k);
        }
    }
    void Read(ByteStreamReader& r) override {
        int u = r.U8();
        _uniqueLetters.clear();
        // Sized before the early return, so even an empty table leaves one index per cell.
        _lettersLookup.assign(_elementsCount, 0);
        if (u == 0) return;
        for (int i = 0; i < u; ++i) _uniqueLetters.push_back(r.Char());
        if (u <= NIBBLE_MAX_VALUE) {
            for (size_t i = 0; i < _lettersLookup.size(); i += 2) {
                uint8_t b = r.U8();
                _lettersLookup[i] = b & 0x0F;
                // Skips the filler half after an odd last cell.
                if (i + 1 < _lettersLookup.size()) _lettersLookup[i + 1] = b >> 4;
            }
        } else {
            for (auto& k : _lettersLookup) k = r.U8();
        }
    }

private:
    std::vector<char16_t> _uniqueLetters;
    std::vector<uint8_t> _lettersLookup;
    uint16_t _elementsCount = 0;
};

// Stores only the filled cells, as letters followed by their indexes, which pays off on sparse
// boards. Wide boards use two bytes for the count and for each index, others one: three ASCII
// letters take 3 + 3 + 1 = 7 bytes, or 3 + 6 + 2 = 11 when wide.
class LevelDataBinary::BoardLettersDataDictionary : public IBoardLetterData {
public:
    BoardLettersDataDictionary() = default;
    explicit BoardLettersDataDictionary(const std::vector<char16_t>& letters) : _boardElementsCount(static_cast<uint16_t>(letters.size())) {
        if (letters.size() > 65535) throw LevelDataError("Letters count is too large!");
        for (size_t i = 0; i < letters.size(); ++i)
            if (letters[i] != EMPTY_TILE) _lettersLookup[static_cast<uint16_t>(i)] = letters[i];
    }
    char16_t GetLetter(int index) const override {
        auto it = _lettersLookup.find(static_cast<uint16_t>(index));
        return it == _lettersLookup.end() ? EMPTY_TILE : it->second;
    }
    // Depends on the board's cell count, so reading before SetBoardElementsCount could pick the
    // wrong index width.
    bool Wide() const { return PlacedTilesData::IsExpended(_boardElementsCount); }
    int GetBytesCount() const override {
        int n = 0;
        for (const auto& [i, c] : _lettersLookup) n += CharBytes(c);
        int k = static_cast<int>(_lettersLookup.size());
        return Wide() ? n + 2 * k + 2 : n + k + 1;
    }
    void SetBoardElementsCount(int count) override { _boardElementsCount = static_cast<uint16_t>(count); }
    void Write(ByteStreamWriter& w) const override {
        auto index = [&](uint16_t v) { Wide() ? w.U16(v) : w.U8(static_cast<uint8_t>(v)); };
        index(static_cast<uint16_t>(_lettersLookup.size()));
        // Both loops walk the same ordered map, so the n-th letter belongs to the n-th index.
        for (const auto& [i, c] : _lettersLookup) w.Char(c);
        for (const auto& [i, c] : _lettersLookup) index(i);
    }
    void Read(ByteStreamReader& r) override {
        auto index = [&]() -> uint16_t { return Wide() ? r.U16() : r.U8(); };
        int k = index();
        std::vector<char16_t> chars;
        for (int i = 0; i < k; ++i) chars.push_back(r.Char());
        _lettersLookup.clear();
        // If an index occurs twice, the later letter replaces the earlier one.
        for (int i = 0; i < k; ++i) _lettersLookup[index()] = chars[i];
    }

private:
    std::map<uint16_t, char16_t> _lettersLookup;
    uint16_t _boardElementsCount = 0;
};

// ---- placed words ----

LevelDataBinary::PlacedTilesData::PlacedTilesData(const std::vector<std::vector<uint16_t>>& words, const BoardData& board)
    : _boardElementsCount(static_cast<uint16_t>(board.ElementsCount())) {
    if (words.size() > 255) throw LevelDataError(StrCat("placedWords", " arrays size must not be greater than ", 255, "!"));
    for (const auto& w : words) {
        // The step count is one less than the cell count, so 256 cells still fit in a byte as 255.
        if (w.size() > 256) throw LevelDataError("wordTiles arrays size must not be greater than than byte.MaxValue!");
        // Must come before the next line, which reads w[0] and subtracts 1 from the size.
        if (w.empty()) throw LevelDataError("placedWords must not be null!");
        _placedWordData.push_back({w[0], static_cast<uint8_t>(w.size() - 1)});
        // The steps of all words form one list without separators; each word's own count tells
        // where it ends. A word of one cell adds none.
        for (size_t i = 1; i < w.size(); ++i) _allTileDirections.push_back(TileDirection::FromCoordinates(w[i - 1], w[i], board));
    }
}

void LevelDataBinary::PlacedTilesData::Write(ByteStreamWriter& w) const {
    bool wide = IsExpended(_boardElementsCount);
    w.U8(static_cast<uint8_t>(_placedWordData.size()));
    for (const auto& p : _placedWordData) {
        wide ? w.U16(p.firstTile) : w.U8(static_cast<uint8_t>(p.firstTile));
        w.U8(p.offsetDirectionsCount);
    }
    // Directions run from 0 to 5, so two fit in a byte, even across a word boundary. Steps 2 1 5
    // become 0x12 0x05.
    for (size_t i = 0; i < _allTileDirections.size(); i += 2) {
        uint8_t lo = _allTileDirections[i];
        uint8_t hi = i + 1 < _allTileDirections.size() ? _allTileDirections[i + 1] : 0;
        w.U8(static_cast<uint8_t>(lo | (hi << 4)));
    }
}

void LevelDataBinary::PlacedTilesData::Read(ByteStreamReader& r) {
    bool wide = IsExpended(_boardElementsCount);
    int count = r.U8();
    _placedWordData.clear();
    _allTileDirections.clear();
    size_t steps = 0;
    for (int i = 0; i < count; ++i) {
        PlacedWordData p;
        p.firstTile = wide ? r.U16() : r.U8();
        p.offsetDirectionsCount = r.U8();
        // The sum over all words gives the length of the shared step list, which is not stored
        // itself.
        steps += p.offsetDirectionsCount;
        _placedWordData.push_back(p);
    }
    for (size_t i = 0; i < (steps + 1) / 2; ++i) {
        uint8_t b = r.U8();
        _allTileDirections.push_back(b & 0x0F);
        // Drops the filler half when the total is odd: 3 steps take 2 bytes, and the second adds
        // only its low half.
        if (_allTileDirections.size() < steps) _allTileDirections.push_back(b >> 4);
    }
}

std::vector<std::vector<uint16_t>> LevelDataBinary::PlacedTilesData::GetPlacedWords(const BoardData& board) const {
    std::vector<std::vector<uint16_t>> out;
    // Runs on across words and is never reset, because the steps share one list.
    size_t d = 0;
    for (const auto& p : _placedWordData) {
        // The first tile comes straight from the stored data, so it is checked here; later cells
        // are checked by GetNeighbourTile.
        if (p.firstTile >= board.ElementsCount()) throw LevelDataError(StrCat("index out of range! ", p.firstTile));
        std::vector<uint16_t> cells{p.firstTile};
        for (int s = 0; s < p.offsetDirectionsCount; ++s, ++d) {
            uint8_t dir = _allTileDirections.at(d);
            TileBinaryCoordinate next;
            // Testing dir first keeps GetNeighbourTile from throwing its own error, so the message
            // names both tile and direction.
            if (dir > 5 || !TileBinaryCoordinate(cells.back()).GetNeighbourTile(dir, board, next))
                throw LevelDataError(StrCat("Could not generate neighbour from tile: ", cells.back(), " with direction: ", int(dir)));
            cells.push_back(next);
        }
        out.push_back(std::move(cells));
    }
    return out;
}

// ---- the level ----

LevelDataBinary::~LevelDataBinary() = default;

LevelDataBinary::LevelDataBinary(const LevelData* data) {
    if (!data) throw LevelDataError("levelData must not be null!");
    // A non-empty category is what makes a level daily. It selects the board size and whether the
    // category or the points are stored.
    bool daily = !data->category.empty();
    boardData = daily ? DefaultDailyBoardData : DefaultNormalBoardData;
    if (daily) {
        category = data->category;
    } else {
        // Refuse what the 16-bit field cannot hold instead of cutting it.
        if (data->requiredPoints < 0 || data->requiredPoints > 0xFFFF)
            throw LevelDataError(StrCat("required points ", data->requiredPoints, " do not fit into 16 bits"));
        requiredPoints = static_cast<uint16_t>(data->requiredPoints);
    }
    std::vector<char16_t> letters(boardData.ElementsCount(), IBoardLetterData::EMPTY_TILE);
    LevelDataToBinaryConverter::Grid grid(boardData.width, std::vector<TileData>(boardData.height));
    // Only the first letter group is used; with none, the board stays empty.
    if (!data->lettersDatas.empty())
        for (const auto& l : data->lettersDatas[0].letterDatas) {
            // Must precede the grid access below, which has no bounds check of its own. GetIndex
            // throws for a cell off the board.
            int index = boardData.GetIndex(l.x, l.y);
            std::u16string text = Utf::ToUtf16(l.letter);
            char16_t c = text.empty() ? IBoardLetterData::EMPTY_TILE : text[0];
            // Surrogate halves are refused because each cell holds a single 16-bit unit.
            if (c >= 0xD800 && c <= 0xDFFF) throw LevelDataError("Letters outside the Basic Multilingual Plane are not supported");
            letters[index] = c;
            grid[l.x][l.y] = {c, {static_cast<uint8_t>(l.x), static_cast<uint8_t>(l.y)}, false};
        }
    std::vector<std::vector<uint16_t>> words;
    for (const auto& word : SplitWords(data->placedWordsString, ',')) {
        std::vector<TileData> path;
        // The path is searched among the letters placed above, so the grid must be complete by
        // now. A word that cannot be traced fails the whole conversion.
        if (!LevelDataToBinaryConverter::FindTilesForWord(grid, word, path)) throw LevelDataError("could not find word! " + word);
        std::vector<uint16_t> cells;
        for (const auto& t : path) cells.push_back(static_cast<uint16_t>(boardData.GetIndex(t.coordinate.x, t.coordinate.y)));
        words.push_back(std::move(cells));
    }
    placedTilesData = PlacedTilesData(words, boardData);
    // The position in this array is the encoding number saved in the version byte, and Deserialize
    // maps 0, 1 and 2 back to the same classes. Reordering it would make saved levels unreadable.
    std::unique_ptr<IBoardLetterData> candidates[3] = {std::make_unique<BoardLettersDataRaw>(letters),
                                                       std::make_unique<BoardLettersDataUniqueIndexed>(letters),
                                                       std::make_unique<BoardLettersDataDictionary>(letters)};
    int best = -1;
    for (int i = 0; i < 3; ++i)
        if (best < 0 || candidates[i]->GetBytesCount() < candidates[best]->GetBytesCount()) best = i;
    if (best < 0) throw LevelDataError("Could not find best letter data save type!");
    boardLettersData = std::move(candidates[best]);
    // The custom size flag is false because this constructor uses only the two default boards.
    version = LevelVersion(daily, false, best);
}

std::vector<uint8_t> LevelDataBinary::Serialize() const {
    ByteStreamWriter w;
    w.U8(version.value);
    if (version.IsDaily()) w.String(category);
    else w.U16(requiredPoints);
    if (version.HasCustomBoardSize()) {
        w.U8(boardData.width);
        w.U8(boardData.height);
    }
    // Catches an object that was neither built from a level nor filled by Deserialize.
    if (!boardLettersData) throw LevelDataError("data to save is null or invalid!");
    boardLettersData->Write(w);
    placedTilesData.Write(w);
    return w.bytes;
}

void LevelDataBinary::Deserialize(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) throw LevelDataError("bytes cannot be null or empty!");
    ByteStreamReader r(bytes);
    // Everything is read into locals first, so an exception while parsing leaves the object as it
    // was.
    LevelVersion v;
    v.value = r.U8();
    int type = v.LetterDataType();
    // Only 0, 1 and 2 have an encoding class below.
    if (type == 3) throw LevelDataError(StrCat("letter data save type: [", type, "] is not valid!"));
    std::string cat;
    uint16_t points = 0;
    if (v.IsDaily()) cat = r.String();
    else points = r.U16();
    BoardData board = v.IsDaily() ? DefaultDailyBoardData : DefaultNormalBoardData;
    if (v.HasCustomBoardSize()) {
        board.width = r.U8();
        board.height = r.U8();
    }
    std::unique_ptr<IBoardLetterData> letters;
    if (type == 0) letters = std::make_unique<BoardLettersDataRaw>();
    else if (type == 1) letters = std::make_unique<BoardLettersDataUniqueIndexed>();
    else letters = std::make_unique<BoardLettersDataDictionary>();
    // Has to come before Read: the cell count decides how many letters are read or how wide the
    // indexes are.
    letters->SetBoardElementsCount(board.ElementsCount());
    letters->Read(r);
    PlacedTilesData placed;
    placed.SetBoardElementsCount(board.ElementsCount());
    placed.Read(r);
    // The result is dropped; the call is made for its exceptions.
    placed.GetPlacedWords(board);  // rejects paths that leave the board
    version = v;
    category = std::move(cat);
    requiredPoints = points;
    boardData = board;
    boardLettersData = std::move(letters);
    placedTilesData = std::move(placed);
}

// Rebuilds the tiles in index order, row by row, and leaves out empty cells. The words are not
// stored as text, so they are spelled from the letters along their paths.
LevelModel LevelDataBinary::GetModel() const {
    LevelModel model;
    for (int i = 0; i < boardData.ElementsCount(); ++i) {
        char16_t c = boardLettersData ? boardLettersData->GetLetter(i) : IBoardLetterData::EMPTY_TILE;
        if (c == IBoardLetterData::EMPTY_TILE) continue;
        HexagonTileModel tile;
        tile.letter = Utf::ToUtf8(std::u16string(1, c));
        TileCoordinate cell = boardData.GetCoord(i);
        tile.x = cell.x;
        tile.y = cell.y;
        model.tilesModels.push_back(tile);
    }
    for (const auto& cells : placedTilesData.GetPlacedWords(boardData)) {
        std::u16string text;
        for (uint16_t c : cells) text += boardLettersData ? boardLettersData->GetLetter(c) : IBoardLetterData::EMPTY_TILE;
        model.placedWords.push_back(Utf::ToUtf8(text));
    }
    // Both lists start out equal, as separate copies.
    model.totalWords = model.placedWords;
    model.requiredPoints = requiredPoints;
    if (version.IsDaily()) model.category = category;
    return model;
}
