// The level's letter grid and the search for where a word can be traced on it.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

class LevelModel;

// Cells are stored row by row in one flat array, with columns staggered: the neighbours of a cell
// depend on whether its x is even or odd.
class BoardData {
public:
    static constexpr char16_t EMPTY_TILE = 0;
    // From (2, 3) the side neighbours are (3, 3), (3, 2), (1, 2) and (1, 3); an odd column reaches
    // y and y + 1 instead.
    static constexpr std::array<Engine::Vector2Int, 6> _EvenOffsets{{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};
    static constexpr std::array<Engine::Vector2Int, 6> _OddOffsets{{{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}}};

    BoardData() = default;
    explicit BoardData(const LevelModel& model);
    BoardData(int width, int height);

    // One cell per letter in word order, or nothing.
    std::optional<std::vector<Engine::Vector2Int>> FindTilesForWord(std::u16string_view word);

    static bool GetTilesAreNeighbours(Engine::Vector2Int a, Engine::Vector2Int b);
    static const std::array<Engine::Vector2Int, 6>& GetNeighbourOffsets(int x, int y);
    static bool CompareTile(char16_t tile, char16_t letter) { return tile != EMPTY_TILE && tile == letter; }

    // On a board 7 wide, (3, 2) becomes 3 + 2 * 7 = 17, and ToCoord(17) gives (3, 2) back. Neither
    // checks its range: x = 7 in row 0 would name the cell (0, 1).
    int ToIndex(int x, int y) const { return x + y * _boardWidth; }
    Engine::Vector2Int ToCoord(int index) const { return {index % _boardWidth, index / _boardWidth}; }
    bool InRange(int x, int y) const { return x >= 0 && x < _boardWidth && y >= 0 && y < _boardHeight; }
    bool InRange(int index) const { return index >= 0 && index < _boardElementsCount; }

    // The letter is stored as given, so it must be upper case for FindTilesForWord to match it.
    void SetLetter(int x, int y, char16_t letter);
    char16_t GetLetter(int x, int y) const { return _boardLetters[ToIndex(x, y)]; }
    int Width() const { return _boardWidth; }
    int Height() const { return _boardHeight; }

private:
    bool Search(int x, int y, size_t i, std::u16string_view word, std::vector<Engine::Vector2Int>& path);

    std::vector<char16_t> _boardLetters;
    int _boardWidth = 0;
    int _boardHeight = 0;
    int _boardElementsCount = 0;
    std::vector<char16_t> _searchableBoard;
};
