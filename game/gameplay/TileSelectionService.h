// The path of adjacent tiles the finger traces: start, extend, straight-run fill, backtrack, release.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Tracks the tiles a finger passes over as an ordered path and reports changes to registered
// listeners. WordSelectionLogic holds the board and path and answers each touch with a
// TileSelectionResult. TileSelectionService wraps it, keeps the listeners and translates results
// into events. A board has to be set before skipped tiles can be filled in, and SubmitWord ends a
// path so the next touch starts a new one.
class HexagonTileController;

enum class TileSelectionType : int32_t { FirstTileSelected = 0, TileAdded = 1, TilesAdded = 2, Backtracked = 3, NoChange = 4, Failed = 5 };

// Type tells which field to read: AffectedTile for a first or single added tile, AffectedTiles for
// a filled run or a backtrack. NoChange and Failed fill neither. The constructor is private, so
// results come from the factories, which keep type and fields matched.
class TileSelectionResult {
public:
    TileSelectionType Type = TileSelectionType::NoChange;
    HexagonTileController* AffectedTile = nullptr;
    std::vector<HexagonTileController*> AffectedTiles;

    static TileSelectionResult FirstTileSelected(HexagonTileController* tile) { return {TileSelectionType::FirstTileSelected, tile, {}}; }
    static TileSelectionResult TileAdded(HexagonTileController* tile) { return {TileSelectionType::TileAdded, tile, {}}; }
    static TileSelectionResult TilesAdded(std::vector<HexagonTileController*> tiles) { return {TileSelectionType::TilesAdded, nullptr, std::move(tiles)}; }
    static TileSelectionResult Backtracked(std::vector<HexagonTileController*> removed) { return {TileSelectionType::Backtracked, nullptr, std::move(removed)}; }
    static TileSelectionResult NoChange() { return {TileSelectionType::NoChange, nullptr, {}}; }
    static TileSelectionResult Failed() { return {TileSelectionType::Failed, nullptr, {}}; }

private:
    TileSelectionResult(TileSelectionType t, HexagonTileController* tile, std::vector<HexagonTileController*> tiles)
        : Type(t), AffectedTile(tile), AffectedTiles(std::move(tiles)) {}
};

// The board's tiles by [column][row]; nullptr where a cell has no tile.
using TileGrid = std::vector<std::vector<HexagonTileController*>>;

class WordSelectionLogic {
public:
    // Consulted only when filling a straight run. Adjacent tiles are judged by their own
    // coordinates, so they can be added even with an empty board.
    TileGrid Board;

    TileSelectionResult ProcessTileSelection(HexagonTileController* tile);
    std::u16string GetCurrentWord() const;
    void ClearSelection() { _selectedTiles.clear(); }
    std::vector<HexagonTileController*> GetTilesFromIndex(size_t startIndex) const;
    const std::vector<HexagonTileController*>& SelectedTiles() const { return _selectedTiles; }

private:
    HexagonTileController* TileAt(int x, int y) const;
    bool InPath(const HexagonTileController* tile) const;

    // In touch order, without duplicates, the last entry being where the path continues. The
    // pointers do not own the tiles, which must outlive their stay here.
    std::vector<HexagonTileController*> _selectedTiles;
};

class TileSelectionService {
public:
    using WordChanged = std::function<void(const std::u16string&)>;
    using TilesBacktracked = std::function<void(const std::vector<HexagonTileController*>&, HexagonTileController*)>;
    using TileSelected = std::function<void(HexagonTileController*)>;
    using TilesSelected = std::function<void(const std::vector<HexagonTileController*>&)>;

    // Keep the returned id, since RemoveListener has no other way to find the callback.
    int AddOnWordChanged(WordChanged f) { return Add(_onWordChanged, std::move(f)); }
    int AddOnTilesBacktracked(TilesBacktracked f) { return Add(_onTilesBacktracked, std::move(f)); }
    int AddOnTileSelected(TileSelected f) { return Add(_onTileSelected, std::move(f)); }
    int AddOnTilesSelected(TilesSelected f) { return Add(_onTilesSelected, std::move(f)); }
    void RemoveListener(int id);

    // True when the path changed and events were raised, false for a null tile, the last tile
    // touched again or one that cannot be reached.
    bool ProcessTileSelection(HexagonTileController* tile);
    void SubmitWord();
    std::u16string CurrentWord() const { return _selectionLogic.GetCurrentWord(); }
    const std::vector<HexagonTileController*>& SelectedTiles() const { return _selectionLogic.SelectedTiles(); }
    const TileGrid& Board() const { return _selectionLogic.Board; }
    // Replaces the grid but not the path, which still points at tiles of the old board. End the
    // selection before those tiles are destroyed.
    void SetBoard(TileGrid board) { _selectionLogic.Board = std::move(board); }

private:
    template <class F>
    int Add(std::vector<std::pair<int, F>>& list, F f) {
        // The counter is raised before use, so the first id is 1 and 0 is free to mean no
        // listener.
        list.emplace_back(++_nextId, std::move(f));
        return _nextId;
    }
    // Because the loop runs over a copy, adding or removing listeners during an event takes effect
    // from the next one. A listener removed by an earlier one is still called this time, so what
    // it captures must still be alive. Empty callbacks are skipped, as calling an empty
    // std::function throws.
    template <class F, class... A>
    static void Raise(const std::vector<std::pair<int, F>>& list, const A&... args) {
        auto copy = list;  // a listener may remove itself
        for (auto& [id, f] : copy)
            if (f) f(args...);
    }

    WordSelectionLogic _selectionLogic;
    std::vector<std::pair<int, WordChanged>> _onWordChanged;
    std::vector<std::pair<int, TilesBacktracked>> _onTilesBacktracked;
    std::vector<std::pair<int, TileSelected>> _onTileSelected;
    std::vector<std::pair<int, TilesSelected>> _onTilesSelected;
    // Shared by the four lists and never reset, so the id of a removed listener is not handed out
    // again.
    int _nextId = 0;
};
