/*
 * Scores words and searches letter boards for them, with a word graph read from disk as the
 * dictionary. A board search starts at each non-empty cell and goes depth first through
 * Board::Neighbours, with a shared used array that keeps a path from visiting a cell twice.
 * FindAllWords moves through graph and board in step, so a path ends as soon as the graph has no
 * continuation for its letters. CountPaths needs no graph, since it follows one given word.
 */
#include "tools/LevelRules.h"

#include "game/gameplay/BoardData.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace LevelRules {

int Score(size_t length) {
    static const int table[] = {0, 0, 0, 1, 3, 7, 13, 21, 31, 43, 57, 73, 91, 111, 133, 157, 183, 211, 241, 273, 307};
    // From 3 letters on the table holds (n - 3) * (n - 2) + 1, so 5 letters give 7; words longer
    // than 20 letters keep the 307 points of 20.
    return length < std::size(table) ? table[length] : table[std::size(table) - 1];
}

int Difficulty(int level) {
    // Level 14 gives 1, level 19 gives 2 and level 20 gives 0.
    if (level % 10 == 4) return 1;
    if (level % 10 == 9) return 2;
    return 0;
}

std::shared_ptr<const DictionaryService::DawgGraph> LoadGraph(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DictionaryService::DawgLoader::Parse(bytes);
}

bool HasWord(const DictionaryService::DawgGraph& g, std::u16string_view word) {
    int64_t node = 0;
    for (char16_t c : word) {
        node = g.Child(static_cast<uint32_t>(node), c);
        if (node < 0) return false;
    }
    // Reaching a node proves just that the letters begin some word; the end mark tells whether
    // they are one.
    return g.isEndOfWord[static_cast<size_t>(node)] != 0;
}

std::vector<int> Board::Neighbours(int index) const {
    int x = index % width, y = index / width;
    std::vector<int> out;
    for (const auto& o : BoardData::GetNeighbourOffsets(x, y)) {
        int nx = x + o.x, ny = y + o.y;
        if (nx >= 0 && ny >= 0 && nx < width && ny < height && cells[nx + width * ny] != 0) out.push_back(nx + width * ny);
    }
    return out;
}

namespace {
void Walk(const DictionaryService::DawgGraph& g, const Board& b, int cell, uint32_t node, std::vector<uint8_t>& used,
          std::u16string& word, size_t maxLength, std::set<std::u16string>& out) {
    int64_t next = g.Child(node, b.cells[cell]);
    if (next < 0) return;
    used[cell] = 1;
    word.push_back(b.cells[cell]);
    if (word.size() >= 3 && g.isEndOfWord[static_cast<size_t>(next)]) out.insert(word);
    if (word.size() < maxLength)
        for (int n : b.Neighbours(cell))
            if (!used[n]) Walk(g, b, n, static_cast<uint32_t>(next), used, word, maxLength, out);
    // Letter and cell are given back in the state they were found in, so the caller's next
    // neighbour can use them.
    word.pop_back();
    used[cell] = 0;
}

void Count(const Board& b, int cell, std::u16string_view word, size_t i, std::vector<uint8_t>& used, int& count, int limit) {
    // Every level of the recursion tests the limit, so a board with many repeated letters is not
    // searched to its end.
    if (count >= limit || b.cells[cell] != word[i]) return;
    if (i + 1 == word.size()) {
        ++count;
        return;
    }
    used[cell] = 1;
    for (int n : b.Neighbours(cell))
        if (!used[n]) Count(b, n, word, i + 1, used, count, limit);
    used[cell] = 0;
}
}  // namespace

std::vector<std::u16string> FindAllWords(const DictionaryService::DawgGraph& g, const Board& board, size_t maxLength) {
    std::set<std::u16string> found;
    std::vector<uint8_t> used(board.cells.size(), 0);
    std::u16string word;
    for (int c = 0; c < static_cast<int>(board.cells.size()); ++c)
        if (board.cells[c] != 0) Walk(g, board, c, 0, used, word, maxLength, found);
    // The set makes the result sorted and lists a word once, however many paths spell it.
    return {found.begin(), found.end()};
}

int CountPaths(const Board& board, std::u16string_view word, int limit) {
    if (word.empty()) return 0;
    int count = 0;
    std::vector<uint8_t> used(board.cells.size(), 0);
    for (int c = 0; c < static_cast<int>(board.cells.size()) && count < limit; ++c)
        if (board.cells[c] != 0) Count(board, c, word, 0, used, count, limit);
    return count;
}

}  // namespace LevelRules
