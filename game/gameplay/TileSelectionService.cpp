/*
 * Applies each touched tile to the traced path and tells listeners what changed. The selection
 * logic alone decides and edits the path, then returns a result that the service turns into one
 * tile event followed by a word event. Listeners therefore run after the path is already up to
 * date. Submitting empties the path and announces an empty word.
 */
#include "game/gameplay/TileSelectionService.h"

#include "game/gameplay/BoardData.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/HexagonTileView.h"

#include <algorithm>

// Each column is measured on its own, so columns may differ in length. Cells off the board and
// cells without a tile both give nullptr.
HexagonTileController* WordSelectionLogic::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(Board.size())) return nullptr;
    const auto& column = Board[x];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[y];
}

bool WordSelectionLogic::InPath(const HexagonTileController* tile) const {
    return std::find(_selectedTiles.begin(), _selectedTiles.end(), tile) != _selectedTiles.end();
}

TileSelectionResult WordSelectionLogic::ProcessTileSelection(HexagonTileController* tile) {
    if (!tile) return TileSelectionResult::Failed();
    if (_selectedTiles.empty()) {
        _selectedTiles.push_back(tile);
        return TileSelectionResult::FirstTileSelected(tile);
    }
    // Looked up before the neighbour test, because an earlier tile can also adjoin the last one
    // and would otherwise enter the path twice.
    auto it = std::find(_selectedTiles.begin(), _selectedTiles.end(), tile);
    if (it != _selectedTiles.end()) {
        if (it + 1 == _selectedTiles.end()) return TileSelectionResult::NoChange();
        // Copied before the erase so listeners can learn which tiles left. With path A B C D,
        // touching B removes C and D and leaves B last.
        std::vector<HexagonTileController*> removed(it + 1, _selectedTiles.end());
        _selectedTiles.erase(it + 1, _selectedTiles.end());
        return TileSelectionResult::Backtracked(std::move(removed));
    }
    HexagonTileController* last = _selectedTiles.back();
    if (BoardData::GetTilesAreNeighbours(tile->Coordinate(), last->Coordinate())) {
        _selectedTiles.push_back(tile);
        return TileSelectionResult::TileAdded(tile);
    }
    // Covers a finger that skipped tiles: walks from the last tile in each of six directions until
    // it meets the touched one. If that lies three cells along, all three are added in walking
    // order. Nothing joins the path until the target is met, so a failed direction leaves it
    // unchanged.
    for (int direction = 0; direction < 6; ++direction) {
        std::vector<HexagonTileController*> collected;
        Engine::Vector2Int cell = last->Coordinate();
        while (true) {
            // Offsets are fetched again for each cell because they depend on its position.
            cell = cell + BoardData::GetNeighbourOffsets(cell.x, cell.y)[direction];
            HexagonTileController* met = TileAt(cell.x, cell.y);
            // A gap, a hidden tile or a tile already in the path blocks the run. A tile without a
            // view is not treated as hidden.
            if (!met || (met->view && !met->view->IsShown()) || InPath(met)) break;
            collected.push_back(met);
            if (met == tile) {
                _selectedTiles.insert(_selectedTiles.end(), collected.begin(), collected.end());
                return TileSelectionResult::TilesAdded(std::move(collected));
            }
        }
    }
    return TileSelectionResult::Failed();
}

std::u16string WordSelectionLogic::GetCurrentWord() const {
    std::u16string word;
    for (const auto* t : _selectedTiles) word += t->Letter();
    return word;
}

// An index at or past the end gives an empty list; index 3 in a path of five gives the last two
// tiles.
std::vector<HexagonTileController*> WordSelectionLogic::GetTilesFromIndex(size_t startIndex) const {
    if (startIndex >= _selectedTiles.size()) return {};
    return {_selectedTiles.begin() + static_cast<std::ptrdiff_t>(startIndex), _selectedTiles.end()};
}

// Ids come from one counter shared by the four lists, so an id matches in one list at most, and an
// unknown id does nothing.
void TileSelectionService::RemoveListener(int id) {
    auto drop = [id](auto& list) { std::erase_if(list, [id](const auto& e) { return e.first == id; }); };
    drop(_onWordChanged);
    drop(_onTilesBacktracked);
    drop(_onTileSelected);
    drop(_onTilesSelected);
}

bool TileSelectionService::ProcessTileSelection(HexagonTileController* tile) {
    TileSelectionResult result = _selectionLogic.ProcessTileSelection(tile);
    switch (result.Type) {
        case TileSelectionType::FirstTileSelected:
        case TileSelectionType::TileAdded:
            Raise(_onTileSelected, result.AffectedTile);
            break;
        case TileSelectionType::TilesAdded:
            Raise(_onTilesSelected, result.AffectedTiles);
            break;
        case TileSelectionType::Backtracked:
            // Backtracking keeps the touched tile, so the path is not empty here and its back is
            // the new end.
            Raise(_onTilesBacktracked, result.AffectedTiles, _selectionLogic.SelectedTiles().back());
            break;
        case TileSelectionType::NoChange:
        case TileSelectionType::Failed:
            return false;
    }
    Raise(_onWordChanged, CurrentWord());
    return true;
}

// Passes on no word and raises no backtrack event, so a caller that wants the traced word must
// read CurrentWord first.
void TileSelectionService::SubmitWord() {
    _selectionLogic.ClearSelection();
    Raise(_onWordChanged, std::u16string());
}
