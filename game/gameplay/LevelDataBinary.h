// The byte-oriented authoring level format: board letters in the smallest of three encodings, words as paths.
#pragma once

#include "game/gameplay/LevelDataBinaryUtilities.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Holds a level as a board size, a letter store, placed words and a points target, and declares
// the byte streams it is read from and written to. LevelDataBinary implements IBinaryLevelData: it
// is built from a LevelData or filled by Deserialize, and GetModel yields a LevelModel. Cells are
// numbered row by row, index = x + y * width, so an index means nothing without the BoardData it
// was made for. The letter stores share one interface, and a number in the version byte tells them
// apart.
struct LevelData;
class LevelModel;

class ByteStreamWriter {
public:
    // The multi-byte writer below goes through this call, so bytes appear in the vector exactly in
    // call order.
    void U8(uint8_t v) { bytes.push_back(v); }
    // Low byte first: 0x0102 is stored as 02, 01. The reader has to combine the bytes in the same
    // order.
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void Char(char16_t c);
    void String(const std::string& utf8);
    std::vector<uint8_t> bytes;
};

class ByteStreamReader {
public:
    // Keeps a reference, not a copy, so the vector must outlive the reader.
    explicit ByteStreamReader(const std::vector<uint8_t>& b) : _bytes(b) {}
    uint8_t U8();
    uint16_t U16();
    char16_t Char();
    std::string String();

private:
    const std::vector<uint8_t>& _bytes;
    size_t _pos = 0;
};

class TileBinaryCoordinate;

class LevelDataBinary : public IBinaryLevelData {
public:
    // Both sides are single bytes, so a board has at most 255 * 255 = 65025 cells and every index
    // fits in the uint16_t used for tiles. The width must not be 0, because index conversions
    // divide by it.
    struct BoardData {
        uint8_t width = 5;
        uint8_t height = 6;
        int ElementsCount() const { return width * height; }
        int GetIndex(int x, int y) const;
        // Does no range check. On a board 5 wide, index 17 gives x = 17 % 5 = 2 and y = 17 / 5 =
        // 3.
        TileCoordinate GetCoord(int index) const { return {static_cast<uint8_t>(index % width), static_cast<uint8_t>(index / width)}; }
    };
    static constexpr BoardData DefaultNormalBoardData{5, 6};
    static constexpr BoardData DefaultDailyBoardData{7, 8};

    // One byte packs three facts: bit 0 daily, bit 1 custom size, bits 2 and 3 the letter
    // encoding. For example, 9 is binary 1001: daily, no custom size, encoding 2.
    struct LevelVersion {
        static constexpr uint8_t IS_DAILY_BYTE = 1;
        static constexpr uint8_t HAS_CUSTOM_BOARD_SIZE = 2;
        static constexpr int LETTER_DATA_SHIFT = 2;
        static constexpr int MAX_LETTER_DATA_SAVE_TYPE_VALUE = 3;
        uint8_t value = 0;
        LevelVersion() = default;
        LevelVersion(bool daily, bool customSize, int letterDataType);
        bool IsDaily() const { return value & IS_DAILY_BYTE; }
        bool HasCustomBoardSize() const { return value & HAS_CUSTOM_BOARD_SIZE; }
        int LetterDataType() const { return (value >> LETTER_DATA_SHIFT) & 3; }
    };

    // Neither Read nor Write is passed the number of cells; it is handed over separately through
    // SetBoardElementsCount.
    class IBoardLetterData {
    public:
        static constexpr char16_t EMPTY_TILE = 0;
        virtual ~IBoardLetterData() = default;
        virtual char16_t GetLetter(int index) const = 0;
        virtual int GetBytesCount() const = 0;
        virtual void SetBoardElementsCount(int count) = 0;
        virtual void Write(ByteStreamWriter& writer) const = 0;
        virtual void Read(ByteStreamReader& reader) = 0;
    };

    class BoardLettersDataRaw;
    class BoardLettersDataUniqueIndexed;
    class BoardLettersDataDictionary;

    class PlacedTilesData {
    public:
        struct PlacedWordData {
            uint16_t firstTile = 0;
            uint8_t offsetDirectionsCount = 0;
        };
        PlacedTilesData() = default;
        PlacedTilesData(const std::vector<std::vector<uint16_t>>& words, const BoardData& board);
        // True once the count no longer fits in one byte: 255 gives false, 256 gives true.
        static bool IsExpended(int count) { return count > 255; }
        void SetBoardElementsCount(int count) { _boardElementsCount = static_cast<uint16_t>(count); }
        void Write(ByteStreamWriter& writer) const;
        void Read(ByteStreamReader& reader);
        std::vector<std::vector<uint16_t>> GetPlacedWords(const BoardData& board) const;

    private:
        std::vector<PlacedWordData> _placedWordData;
        // One list shared by all words, which is why each PlacedWordData carries its own count of
        // directions.
        std::vector<uint8_t> _allTileDirections;
        uint16_t _boardElementsCount = 0;
    };

    LevelVersion version;
    std::string category;
    uint16_t requiredPoints = 0;
    BoardData boardData;
    // Null after default construction. Being a unique_ptr, it also makes the whole level
    // non-copyable, so pass levels by reference or pointer.
    std::unique_ptr<IBoardLetterData> boardLettersData;
    PlacedTilesData placedTilesData;

    LevelDataBinary() = default;
    explicit LevelDataBinary(const LevelData* levelData);
    ~LevelDataBinary() override;

    bool IsVersionParsable(int) const override { return true; }
    std::vector<uint8_t> Serialize() const override;
    void Deserialize(const std::vector<uint8_t>& bytes) override;
    LevelModel GetModel() const;
};

// A cell kept as a single index. Column and row are worked out on demand, so the board passed in
// must be the one the index was made for.
class TileBinaryCoordinate {
public:
    uint16_t _coordinate = 0;
    TileBinaryCoordinate() = default;
    explicit TileBinaryCoordinate(uint16_t index) : _coordinate(index) {}
    TileBinaryCoordinate(int x, int y, const LevelDataBinary::BoardData& board);
    int GetX(const LevelDataBinary::BoardData& board) const { return _coordinate % board.width; }
    int GetY(const LevelDataBinary::BoardData& board) const { return _coordinate / board.width; }
    // Parity is that of the column, not of the index: on a board 5 wide, index 7 is column 2 and
    // therefore even.
    bool IsEvenTile(const LevelDataBinary::BoardData& board) const { return GetX(board) % 2 == 0; }
    bool GetNeighbourTile(int direction, const LevelDataBinary::BoardData& board, TileBinaryCoordinate& neighbour) const;
    bool operator==(const TileBinaryCoordinate&) const = default;
    operator uint16_t() const { return _coordinate; }
};

struct TileDirection {
    uint8_t direction = 0;
    static uint8_t FromCoordinates(uint16_t base, uint16_t other, const LevelDataBinary::BoardData& board);
};
