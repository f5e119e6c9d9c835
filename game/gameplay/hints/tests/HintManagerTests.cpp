// The two hint managers on their own: the outline's growth and pointer, the letter mask, and the
// conversions of the stored hint value between a count and a mask.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/hints/BoardHintManager.h"
#include "game/gameplay/hints/GameplayHintManager.h"

namespace {

// Tiles up column 0 of a board: each one above the last.
struct Column {
    // The unique pointers own the tiles and raw only borrows them, so a Column must outlive any
    // manager that was given its raw list.
    explicit Column(int n) {
        for (int y = 0; y < n; ++y) tiles.push_back(std::make_unique<HexagonTileController>(nullptr, u'A', 0, y));
        for (auto& t : tiles) raw.push_back(t.get());
    }
    std::vector<std::unique_ptr<HexagonTileController>> tiles;
    std::vector<HexagonTileController*> raw;
};

TEST(BoardHintManager, AThreeLetterWordOutlinesOneTileThenTheLastTwoAndPointsOnlyBetween) {
    Column c(3);
    BoardHintManager m;
    m.Initialize("CAT", c.raw, 0);
    // IncrementUsage returns only the tiles opened by this call, while GetHintedTiles gives all
    // opened so far. For CAT the calls return one tile, then two, then none.
    EXPECT_EQ(m.IncrementUsage(), (std::vector<HexagonTileController*>{c.raw[0]}));
    // The pointer leads from the last outlined tile to the next hidden one, here from (0,0) up to
    // (0,1).
    EXPECT_EQ(m.GetNextTileNeighbourDirection(), HexNeighbourDirection::Top);
    EXPECT_FALSE(m.AllTilesOpen());
    EXPECT_EQ(m.IncrementUsage(), (std::vector<HexagonTileController*>{c.raw[1], c.raw[2]})) << "never a single tile left hidden";
    EXPECT_TRUE(m.AllTilesOpen());
    EXPECT_EQ(m.GetNextTileNeighbourDirection(), HexNeighbourDirection::None);
    EXPECT_TRUE(m.IncrementUsage().empty());
    EXPECT_EQ(m.GetHintedTiles().size(), 3u);
    EXPECT_TRUE(m.WordIsHinted("CAT"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(m.WordIsHinted("cat"));
    m.Clear();
    EXPECT_FALSE(m.IsValid());
    EXPECT_TRUE(m.GetHintedTiles().empty());
}

TEST(BoardHintManager, RestoredCountsAreClampedBelowTheLength) {
    Column c(5);
    struct Row {
        const char* word;
        int stored, count;
        HexNeighbourDirection direction;
    };
    // For five letters a stored 9 becomes 4, the length less one, and -3 becomes 0. A count of 0
    // has no outlined tile to point from, so its direction is None; 2 points from the second tile
    // to the third. An empty word forces the count to 0.
    for (const Row& r : {Row{"WORDS", 9, 4, HexNeighbourDirection::None}, Row{"WORDS", -3, 0, HexNeighbourDirection::None},
                         Row{"WORDS", 2, 2, HexNeighbourDirection::Top}, Row{"", 2, 0, HexNeighbourDirection::None}}) {
        SCOPED_TRACE(std::string(r.word) + " " + std::to_string(r.stored));
        BoardHintManager m;
        m.Initialize(r.word, c.raw, r.stored);
        EXPECT_EQ(m.UsageCount(), r.count);
        EXPECT_EQ(m.GetNextTileNeighbourDirection(), r.direction);
    }
    BoardHintManager noTiles;
    // A word whose tiles were not found is accepted and simply has nothing to outline or point at.
    noTiles.Initialize("WORDS", std::nullopt, 2);
    EXPECT_TRUE(noTiles.GetHintedTiles().empty());
    EXPECT_EQ(noTiles.GetNextTileNeighbourDirection(), HexNeighbourDirection::None);
}

TEST(GameplayHintManager, StoredValuesConvertBetweenCountsAndMasks) {
    constexpr int32_t M = GameplayHintManager::VALID_BITMASK;
    struct Row {
        int32_t value, mask, count;
    };
    // A count n sets bits 0 to n - 1, so 3 gives 0b111. Only 31 bits are free beside the marker,
    // so 40 fills the same mask as 31, though DataToCount returns a plain count of 40 unchanged.
    // In the last row bits 1, 2 and 4 are set, which makes 3 letters.
    for (const Row& r : {Row{0, M, 0}, Row{3, M | 0b111, 3}, Row{31, M | 0x7FFFFFFF, 31}, Row{40, M | 0x7FFFFFFF, 40},
                         Row{M, M, 0}, Row{M | 0b10110, M | 0b10110, 3}}) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(GameplayHintManager::DataToBitmask(r.value), r.mask);
        EXPECT_EQ(GameplayHintManager::DataToCount(r.value), r.count);
    }
}

TEST(GameplayHintManager, AMaskRestoresTheRevealedLettersAndTheMarkerAloneRevealsNone) {
    GameplayHintManager m;
    // Bits 0 and 5 stand for the P and the T.
    m.Initialize("PLANET", GameplayHintManager::VALID_BITMASK | 0b100001);
    EXPECT_EQ(m.UnlockedLetters(), (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(m.GetUnlockedLettersBitmask(), GameplayHintManager::VALID_BITMASK | 0b100001);
    // A second Initialize replaces the state completely; no letter from the earlier mask survives.
    m.Initialize("PLANET", GameplayHintManager::VALID_BITMASK);
    EXPECT_TRUE(m.IsValid());
    EXPECT_EQ(m.UnlockedLettersCount(), 0);
    // A count restored in letter mode reveals the first letters.
    m.Initialize("PLANET", GameplayHintManager::DataToBitmask(2));
    EXPECT_EQ(m.UnlockedLetters(), (std::vector<bool>{true, true, false, false, false, false}));
    // Bit 0 is dropped because an empty word has no letter 0, and the mask falls back to the
    // marker alone.
    m.Initialize("", GameplayHintManager::VALID_BITMASK | 1);
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.GetUnlockedLettersBitmask(), GameplayHintManager::VALID_BITMASK);
}

TEST(GameplayHintManager, RevealsCountOnceAndRandomRevealsTakeOnlyHiddenLetters) {
    GameplayHintManager m;
    m.Initialize("CATS", GameplayHintManager::VALID_BITMASK);
    // Only the first 0 changes anything: the second finds the letter open, and 9 and -1 are out of
    // range for four letters.
    for (int index : {0, 0, 9, -1}) m.UnlockLetter(index);
    EXPECT_EQ(m.UnlockedLettersCount(), 1) << "an index listed twice reveals once; outside the word ignored";
    // One open letter plus two new ones must give exactly 3, which would fail now and then if a
    // draw could hit an open letter.
    m.UnlockRandomLetter(2);
    EXPECT_EQ(m.UnlockedLettersCount(), 3);
    EXPECT_TRUE(m.UnlockedLetters()[0]);
    m.UnlockRandomLetter(0);
    EXPECT_EQ(m.UnlockedLettersCount(), 3);
    // Asks for five with one letter hidden; the reveal stops when the word is complete.
    m.UnlockRandomLetter(5);
    EXPECT_TRUE(m.AllLettersUnlocked());
    EXPECT_EQ(m.UnlockedLettersCount(), 4);
}

TEST(GameplayHintManager, ThePatternTestComparesOnlyRevealedLetters) {
    GameplayHintManager m;
    // Before Initialize there is no word to compare with, so every candidate is refused.
    EXPECT_FALSE(m.CheckWordIsValid("CAT"));
    m.Initialize("CAT", GameplayHintManager::VALID_BITMASK | 0b001);
    struct Row {
        const char* word;
        bool fits;
    };
    // Only the C is open. COT therefore fits, BAT fails on its first letter, and CATS and the
    // empty word fail on length.
    for (const Row& r : {Row{"CAT", true}, Row{"COT", true}, Row{"BAT", false}, Row{"CATS", false}, Row{"", false}})
        EXPECT_EQ(m.CheckWordIsValid(r.word), r.fits) << r.word;
}

}  // namespace
