/*
 * Fills a letter grid from a level's tiles and finds a word on it by depth-first search over
 * hexagonal neighbours. Letters from the model and the searched word are both upper-cased, so
 * matching ignores case. Each search works on a scratch copy, leaving the grid itself unchanged.
 */
#include "game/gameplay/BoardData.h"

#include "game/core/level/LevelModel.h"
#include "game/gameplay/Utf.h"

BoardData::BoardData(int width, int height)
    : _boardLetters(static_cast<size_t>(std::max(0, width * height)), EMPTY_TILE),
      _boardWidth(width),
      _boardHeight(height),
      _boardElementsCount(std::max(0, width * height)),
      _searchableBoard(_boardLetters.size(), EMPTY_TILE) {}

BoardData::BoardData(const LevelModel& model) : BoardData(model.width, model.height) {
    for (const auto& tile : model.tilesModels) {
        std::u16string letter = Utf::ToUtf16(tile.letter);
        // A tile without a letter leaves its cell at EMPTY_TILE, which no search can enter.
        if (letter.empty()) continue;
        SetLetter(tile.x, tile.y, Utf::ToUpperInvariant(letter[0]));
    }
}

void BoardData::SetLetter(int x, int y, char16_t letter) {
    // A tile off the grid of a broken saved model is ignored rather than written out of bounds.
    if (InRange(x, y)) _boardLetters[ToIndex(x, y)] = letter;
}

const std::array<Engine::Vector2Int, 6>& BoardData::GetNeighbourOffsets(int x, int) {
    return (x % 2 != 0) ? _OddOffsets : _EvenOffsets;
}

bool BoardData::GetTilesAreNeighbours(Engine::Vector2Int a, Engine::Vector2Int b) {
    Engine::Vector2Int d = b - a;
    for (const auto& o : GetNeighbourOffsets(a.x, a.y))
        if (o == d) return true;
    return false;
}

std::optional<std::vector<Engine::Vector2Int>> BoardData::FindTilesForWord(std::u16string_view word) {
    if (_boardElementsCount == 0 || word.empty()) return std::nullopt;
    bool any = false;
    for (char16_t c : _boardLetters) any |= c != EMPTY_TILE;
    if (!any) return std::nullopt;
    // A fresh copy is needed each time, because a successful search leaves the cell of the last
    // letter blanked.
    _searchableBoard = _boardLetters;
    std::u16string upper = Utf::ToUpperInvariant(word);
    if (upper.size() > static_cast<size_t>(_boardElementsCount)) return std::nullopt;
    std::vector<Engine::Vector2Int> path(upper.size());
    // Starts are tried row by row, so with several possible traces the lowest start index wins,
    // then the order of the neighbour offsets.
    for (int index = 0; index < _boardElementsCount; ++index) {
        Engine::Vector2Int c = ToCoord(index);
        if (Search(c.x, c.y, 0, upper, path)) return path;
    }
    return std::nullopt;
}

bool BoardData::Search(int x, int y, size_t i, std::u16string_view word, std::vector<Engine::Vector2Int>& path) {
    if (!InRange(x, y)) return false;
    int index = ToIndex(x, y);
    char16_t letter = _searchableBoard[index];
    if (!CompareTile(letter, word[i])) return false;
    // Blanking the cell keeps the path from using it twice: "ABA" fails on a board with a single
    // A.
    _searchableBoard[index] = EMPTY_TILE;
    path[i] = {x, y};
    if (i + 1 == word.size()) return true;
    bool found = false;
    for (const auto& o : GetNeighbourOffsets(x, y))
        if (Search(x + o.x, y + o.y, i + 1, word, path)) {
            found = true;
            break;
        }
    // The letter goes back after a dead end, so that another route may still use this cell.
    _searchableBoard[index] = letter;
    return found;
}
