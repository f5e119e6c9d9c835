/*
 * Decodes one serialized level and tests it against the rules for its kind, throwing at the first
 * one broken. Both validators start with a round trip through the binary format and then go from
 * the file's own fields to its tiles and words. Each word passes CheckWordPath for its cells and
 * CheckPlaceable for its spelling, while its points add up for the comparison with the required
 * points at the end. The daily validator also rebuilds the board from the words' tiles, because
 * its path count needs the finished board.
 */
#include "tools/LevelChecks.h"

#include <algorithm>

#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/Utf.h"
#include "tools/LevelRules.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace LevelChecks {
using namespace LevelRules;

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

namespace {
// The offset lookup throws LevelDataError for a pair it has no offset for, and that is taken as
// the answer; other exceptions pass through.
bool Adjacent(TileCoordinate a, TileCoordinate b) {
    try {
        LevelDataBinaryUtilities::CoordinateDifferenceToOffsetID(a, b);
        return true;
    } catch (const LevelDataError&) {
        return false;
    }
}

// The cells must come in letter order, since each is compared with the one before it; the first
// has no predecessor to compare with.
void CheckWordPath(const std::vector<TileCoordinate>& cells, std::string_view what) {
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < cells.size(); ++i) {
        Check(seen.insert({cells[i].x, cells[i].y}).second, std::string(what) + ": a cell is used twice");
        if (i > 0) Check(Adjacent(cells[i - 1], cells[i]), std::string(what) + ": cells are not neighbours");
    }
}

}  // namespace

void CheckPlaceable(const DictionaryService::DawgGraph& g, const WordLists& lists, const std::u16string& word,
                    const std::string& text) {
    Check(word.size() >= 3, text + ": shorter than 3 letters");
    Check(HasWord(g, word), text + ": not in the dictionary");
    Check(lists.common.count(word) != 0, text + ": not a common word");
    Check(lists.offensive.count(word) == 0, text + ": an offensive word");
}

void ValidateNormal(const DictionaryService::DawgGraph& g, const LanguageRules& rules, const WordLists& lists,
                    const std::vector<uint8_t>& bytes, int level, const std::u16string& tutorialWord) {
    NormalLevelDataBinary file;
    file.Deserialize(bytes);
    // Re-encoding catches bytes that the reader accepts but the writer would not produce.
    Check(file.Serialize() == bytes, "does not write back to the same bytes");
    Check(file.version == 2, "version is not 2");
    Check(file.levelDifficulty >= 0 && file.levelDifficulty <= 2, "difficulty out of range");
    // Presence and size are tested first because the next line reads both entries.
    Check(file.durationsForSegmentation && file.durationsForSegmentation->size() == 2, "no durations");
    Check((*file.durationsForSegmentation)[0] <= (*file.durationsForSegmentation)[1], "p25 above p75");
    // With the range and duplicate checks in the loop below, the exact count means that every cell
    // holds one tile.
    Check(file.tiles.size() == static_cast<size_t>(kNormalWidth * kNormalRows), "the board is not full");
    std::set<std::pair<int, int>> cells;
    for (const auto& t : file.tiles) {
        Check(t.coordinate.x < kNormalWidth && t.coordinate.y < kNormalRows, "a tile outside the played rows");
        Check(cells.insert({t.coordinate.x, t.coordinate.y}).second, "two tiles on one cell");
        Check(rules.InAlphabet(t.letter), "a letter outside the alphabet");
    }
    Check(file.placedWords.size() >= kMinPlacedWords && file.placedWords.size() <= kMaxPlacedWords, "placed word count");
    int points = 0;
    std::set<std::string> distinct;
    for (const auto& w : file.placedWords) {
        std::u16string word = Utf::ToUtf16(w.word);
        CheckPlaceable(g, lists, word, w.word);
        Check(distinct.insert(w.word).second, w.word + ": placed twice");
        CheckWordPath(w.letterCoords, w.word);
        points += Score(word.size());
    }
    Check(file.requiredPoints >= 1, "no required points");
    // Rounded down in the same way as the generator's cap, so a level that sits exactly on the cap
    // passes.
    Check(file.requiredPoints <= static_cast<int>(std::floor(points * kPointsMargin)), "required points not reachable with margin");
    // The generator puts the tutorial word first in the list, so only the first entry is compared.
    if (level == 1) Check(Utf::ToUtf16(file.placedWords[0].word) == tutorialWord, "the first level does not hold the tutorial word");
}

void ValidateDaily(const DictionaryService::DawgGraph& g, const LanguageRules& rules, const WordLists& lists,
                   const std::vector<DailyTheme>& themes, const std::vector<uint8_t>& bytes, int level) {
    DailyLevelDataBinary file;
    file.Deserialize(bytes);
    Check(file.Serialize() == bytes, "does not write back to the same bytes");
    Check(file.version == 1, "version is not 1");
    Check(!file.words.empty(), "no words");
    Check(!file.category.empty() && Utf::ToUtf16(file.category).size() <= 31, "category");
    Check(!themes.empty(), "no themes");
    const DailyTheme& theme = ThemeOfDailyLevel(themes, level);
    Check(file.category == theme.title, "the category " + file.category + " is not the level's theme " + theme.title);
    // Zero marks an empty cell; the loop below relies on it to notice two words on one cell.
    Board board{kDailyWidth, kDailyHeight, std::vector<char16_t>(kDailyWidth * kDailyHeight, 0)};
    int points = 0;
    for (const auto& w : file.words) {
        std::vector<TileCoordinate> cells;
        for (const auto& t : w.tiles) {
            int index = t.coordinate.x + kDailyWidth * t.coordinate.y;
            Check(board.cells[index] == 0, w.word + ": shares a cell with another word");
            Check(rules.InAlphabet(t.letter), "a letter outside the alphabet");
            board.cells[index] = t.letter;
            cells.push_back(t.coordinate);
        }
        CheckWordPath(cells, w.word);
        std::u16string word = Utf::ToUtf16(w.word);
        CheckPlaceable(g, lists, word, w.word);
        Check(std::find(theme.words.begin(), theme.words.end(), word) != theme.words.end(),
              w.word + ": not a word of the theme " + theme.title);
        points += Score(word.size());
    }
    // Counted only once all words are on the board, since the letters of a later word can open a
    // second path for an earlier one. A limit of 2 is enough to tell one path from several.
    for (const auto& w : file.words) Check(CountPaths(board, Utf::ToUtf16(w.word), 2) == 1, w.word + ": more than one path");
    // The same cap as in the generator: words worth 530 points together must be stored as 511.
    Check(file.requiredPoints == std::min(points, 511), "required points are not the words' points");
}

}  // namespace LevelChecks
