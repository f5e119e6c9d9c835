/*
 * Tests the board's path search, its hex neighbour rules, the style lookup by submit state, and
 * how tiles touched one after another become a word. Boards for the path search are drawn as text
 * and turned into a LevelModel, while the Selection fixture builds tile controllers and hands
 * their grid to TileSelectionService. The service's callbacks write what they receive into one log
 * string, so a test clears the log, sends a tile and compares both the events and their order.
 */
#include "game/gameplay/BoardData.h"
#include "game/gameplay/HexUtility.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/HexagonTileView.h"
#include "game/core/level/LevelModel.h"
#include "game/gameplay/SubmitState.h"
#include "game/gameplay/TileSelectionService.h"

#include <gtest/gtest.h>

#include <memory>

using Engine::Vector2Int;

namespace {
// Rows listed top row first, so the picture reads like the board; '.' is an empty cell.
LevelModel Board(std::initializer_list<const char*> rowsTopFirst) {
    // The width is read from rows[0], so the list needs at least one row, and each row must be as
    // long as the first.
    std::vector<std::string> rows(rowsTopFirst.begin(), rowsTopFirst.end());
    LevelModel m;
    m.height = static_cast<int>(rows.size());
    m.width = static_cast<int>(rows[0].size());
    for (int r = 0; r < m.height; ++r)
        for (int x = 0; x < m.width; ++x) {
            char c = rows[r][x];
            // Picture row 0 has the highest y: with four rows, the C in picture row 1 lands at y =
            // 4 - 1 - 1 = 2.
            if (c != '.') m.tilesModels.push_back({std::string(1, c), x, m.height - 1 - r, false, 1});
        }
    return m;
}
}  // namespace

// The model lists the C at (1,2) before the one at (3,1), as the picture is read from the top. The
// path still starts at (3,1), so the search goes by cell position, lowest row first, and not by
// the order of the tiles.
TEST(BoardData, FindsTheFirstPathInScanOrder) {
    BoardData board(Board({"XXXXX",
                           "XCATX",
                           "XTACX",
                           "XXXXX"}));
    struct Case {
        const char16_t* word;
        std::optional<std::vector<Vector2Int>> path;
    };
    // The failing words fail for different reasons: CATCATC needs three Cs and the board has two,
    // there is no Z, the two Cs do not touch, and 25 letters outnumber the 20 cells.
    const Case cases[] = {
        // Lowest start index wins: the C at (3,1) comes before the C at (1,2).
        {u"CAT", std::vector<Vector2Int>{{3, 1}, {2, 1}, {1, 1}}},
        {u"cat", std::vector<Vector2Int>{{3, 1}, {2, 1}, {1, 1}}},
        {u"CATCATC", std::nullopt},
        {u"CZ", std::nullopt},
        {u"CC", std::nullopt},
        {u"", std::nullopt},
        {u"XXXXXXXXXXXXXXXXXXXXXXXXX", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(board.FindTilesForWord(c.word), c.path);
    EXPECT_FALSE(BoardData(LevelModel{}).FindTilesForWord(u"A"));
}

// Odd columns sit half a tile higher. So (1,1) touches (2,2) but not (2,0), while (2,1), in an
// even column, touches (3,0) but not (3,2).
TEST(BoardData, NeighboursDependOnColumnParity) {
    EXPECT_TRUE(BoardData::GetTilesAreNeighbours({1, 1}, {2, 2}));
    EXPECT_FALSE(BoardData::GetTilesAreNeighbours({2, 1}, {3, 2}));
    EXPECT_TRUE(BoardData::GetTilesAreNeighbours({2, 1}, {3, 0}));
    EXPECT_FALSE(BoardData::GetTilesAreNeighbours({1, 1}, {2, 0}));
    EXPECT_EQ(HexUtility::GetNeighborIDs({1, 1})[1], (Vector2Int{2, 2}));
    EXPECT_FLOAT_EQ(HexUtility::IDToPosition(1, 2).y, HexUtility::Y_OFFSET_HALF + 2 * HexUtility::Y_OFFSET);
}

TEST(SubmitStateStyles, StyleByState) {
    SubmitStateStyles<int> styles{0, 1, 2, 3, 4};
    EXPECT_EQ(styles.GetStateStyle(SubmitState::AlreadyFound), 3);
    // A value without a style throws; there is no default style to fall back on.
    EXPECT_THROW(styles.GetStateStyle(static_cast<SubmitState>(9)), std::out_of_range);
}

// Views and tiles are owned here, while the grid holds raw pointers to the tiles. Members are
// destroyed in reverse order, so the service goes before the tiles and the tiles before their
// views; keep the declarations in this order.
class Selection : public ::testing::Test {
protected:
    // A full 5 x 4 board of tiles named by their letter 'a' + index.
    void SetUp() override {
        grid.assign(5, std::vector<HexagonTileController*>(4, nullptr));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 4; ++y) {
                // The vectors fill column by column, so tile (x,y) has index x * 4 + y, but
                // letters count row by row: (1,2) is index 6 and letter 'a' + 11, an 'l'.
                views.push_back(std::make_unique<HexagonTileView>());
                tiles.push_back(std::make_unique<HexagonTileController>(views.back().get(),
                                                                        static_cast<char16_t>(u'a' + x + 5 * y), x, y));
                grid[x][y] = tiles.back().get();
            }
        service.SetBoard(grid);
        service.AddOnTileSelected([this](HexagonTileController* t) { log += "one:" + Name(t) + " "; });
        service.AddOnTilesSelected([this](const auto& ts) {
            log += "many:";
            for (auto* t : ts) log += Name(t);
            log += " ";
        });
        service.AddOnTilesBacktracked([this](const auto& ts, HexagonTileController* active) {
            log += "back:";
            for (auto* t : ts) log += Name(t);
            log += ">" + Name(active) + " ";
        });
        service.AddOnWordChanged([this](const std::u16string& w) { log += "word:" + std::string(w.begin(), w.end()) + " "; });
    }
    static std::string Name(HexagonTileController* t) { return std::string(1, static_cast<char>(t->Letter())); }
    HexagonTileController* At(int x, int y) { return grid[x][y]; }

    TileGrid grid;
    std::vector<std::unique_ptr<HexagonTileView>> views;
    std::vector<std::unique_ptr<HexagonTileController>> tiles;
    TileSelectionService service;
    std::string log;
};

TEST_F(Selection, RulesAsATable) {
    // Tile letters are 'a' + x + 5y.
    struct Step {
        int x, y;
        bool changed;
        const char* word;
        const char* events;
    };
    // The steps share one trace, so their order matters. A refused tile leaves the word alone and
    // raises no event; an accepted one reports its tiles first and the new word second.
    const Step steps[] = {
        {0, 0, true, "a", "one:a word:a "},              // first tile
        {0, 0, false, "a", ""},                          // the last tile again
        {1, 0, true, "ab", "one:b word:ab "},            // neighbour
        {2, 1, true, "abh", "one:h word:abh "},          // from odd (1,0) the cell (2,1) is a neighbour
        {4, 3, false, "abh", ""},                        // neither adjacent nor on a straight line
        {2, 3, true, "abhmr", "many:mr word:abhmr "},    // straight run TOP over (2,2)
        {2, 1, true, "abh", "back:mr>h word:abh "},      // back to an earlier tile
        {0, 0, true, "a", "back:bh>a word:a "},          // back to the first tile
    };
    for (const auto& s : steps) {
        log.clear();
        EXPECT_EQ(service.ProcessTileSelection(At(s.x, s.y)), s.changed) << s.x << "," << s.y;
        std::u16string word = service.CurrentWord();
        EXPECT_EQ(std::string(word.begin(), word.end()), s.word);
        EXPECT_EQ(log, s.events) << s.x << "," << s.y;
    }
    log.clear();
    service.SubmitWord();
    EXPECT_TRUE(service.SelectedTiles().empty());
    EXPECT_EQ(log, "word: ");
    log.clear();
    // Submitting with nothing selected still reports the empty word.
    service.SubmitWord();
    EXPECT_EQ(log, "word: ");
    EXPECT_FALSE(service.ProcessTileSelection(nullptr));
}

TEST_F(Selection, StraightRunStopsAtHiddenEmptyOrTracedCells) {
    // From (1,0) straight up to (1,3), over (1,1) and (1,2).
    ASSERT_TRUE(service.ProcessTileSelection(At(1, 0)));
    log.clear();
    views[1 * 4 + 2]->SetShown(false);  // (1,2) cleared from the board
    // A run is taken whole or not at all: with (1,2) blocked, the free cell (1,1) before it is not
    // added either.
    EXPECT_FALSE(service.ProcessTileSelection(At(1, 3)));
    EXPECT_EQ(log, "");
    views[1 * 4 + 2]->SetShown(true);
    grid[1][2] = nullptr;  // an empty cell
    service.SetBoard(grid);
    EXPECT_FALSE(service.ProcessTileSelection(At(1, 3)));
    grid[1][2] = tiles[1 * 4 + 2].get();
    // Setting the board again keeps the trace: the b picked at the start still leads the final
    // word.
    service.SetBoard(grid);
    EXPECT_TRUE(service.ProcessTileSelection(At(1, 3)));
    EXPECT_EQ(log, "many:glq word:bglq ");
    EXPECT_EQ(service.SelectedTiles().size(), 4u);
}
