// Draws a level's hex board: keeps the rendering tiles, drives the three tile renderers, the tile
// views, the touch sphere and the hint pointer, and writes them into the renderers' material copies.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/board/BoardRenderers.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/gameplay/board/BoardTileView.h"

// A forward declaration is enough, as this header handles the type through pointers.
class HexagonTileController;

// Copies tile state to the views: each update reads position, scale and opacity from the shared
// data and overwrites what the view had.
class BoardTilesHolder : public Engine::Component {
public:
    void InitializeData(std::shared_ptr<BoardRenderingData> data, std::vector<BoardTileView*> tileViews);
    void UpdateAllTiles();
    void UpdateTile(int i);
    // Static, so it works on one pair without a holder; it throws when either side is missing.
    static void SetTile(const BoardRenderingHexTile* tile, BoardTileView* view);
    const std::vector<BoardTileView*>& Tiles() const { return tiles; }

    std::vector<BoardTileView*> tiles;

private:
    std::shared_ptr<BoardRenderingData> _boardRenderingData;
};

// Lookups throw before Initialize, while the count and list accessors return -1 and null, so
// callers can ask without a try block.
class BoardRenderingManager : public Engine::Component {
public:
    Engine::RectTransform* selfRectTransform = nullptr;
    // Optional: Initialize checks it for null before sizing it to the board.
    Engine::RectTransform* boardRectReference = nullptr;
    std::shared_ptr<BoardRenderingData> boardRenderingData;
    // This renderer, the two below and the tiles holder are used without a null check, so they
    // must be assigned before Initialize.
    NormalBoardRenderer* normalTilesRenderer = nullptr;
    BoardConnectedRenderer* selectedTilesRenderer = nullptr;
    BoardConnectedRenderer* hintedTilesRenderer = nullptr;
    BoardTilesHolder* boardTilesHolder = nullptr;
    SubmitStateStyles<HexStateStyle> _stateStyle;

    void Initialize(std::shared_ptr<BoardRenderingData> board, std::vector<BoardTileView*> tileViews);
    void ResetForReload();
    bool Initialized() const { return _initialized; }
    // -1 tells a manager that is not initialized from a board with no tiles.
    int TilesCount() const { return _initialized ? static_cast<int>(boardRenderingData->tiles.size()) : -1; }
    // Points into the current data, so it must be fetched again after a new board is set.
    const std::vector<std::shared_ptr<BoardRenderingHexTile>>* Tiles() const { return _initialized ? &boardRenderingData->tiles : nullptr; }

    NormalBoardRenderer* NormalRenderer() const { return normalTilesRenderer; }
    BoardConnectedRenderer* SelectedRenderer() const { return selectedTilesRenderer; }
    BoardConnectedRenderer* HintedRenderer() const { return hintedTilesRenderer; }
    BoardTilesHolder* TilesHolder() const { return boardTilesHolder; }
    // Null until the first Initialize. ResetForReload leaves the object in place, and the next
    // Initialize replaces it.
    BoardTouchSphere* TouchSphere() const { return _boardTouchSphere.get(); }
    BoardHintTriangle* HintTriangle() const { return _boardHintTriangle.get(); }
    // The rectangle measured during Initialize. It does not follow tiles that move or scale later;
    // CalculateBoardRect measures them afresh.
    Engine::Rect BoardRect() const { return _boardRect; }
    Engine::RectTransform* BoardRectReference() const { return boardRectReference; }

    bool TryGetTileID(HexCoord coordinate, int& id) const;
    bool TryGetTile(HexCoord coordinate, std::shared_ptr<BoardRenderingHexTile>& tile) const;
    bool TryGetTile(const HexagonTileController* tileController, std::shared_ptr<BoardRenderingHexTile>& tile) const;

    Engine::Rect CalculateBoardRect() const;
    const HexStateStyle& GetStyle(SubmitState state) const { return _stateStyle.GetStateStyle(state); }
    // May be called without a material copy; then only the renderer's colour changes, and the rest
    // needs another call after Initialize.
    void SetStyle(SubmitState state);
    void UpdateTouchSphereMaterialSettings();
    void UpdateHintTriangleMaterialSettings();
    void UpdateAllSubRenderers();

    Engine::Vector2 LocalSpaceToCanvasSpace(Engine::Vector2 point) const;
    // For lengths such as a radius: it applies the scale but not the board's position, unlike the
    // overload for points.
    float LocalSpaceToCanvasSpace(float distance) const;
    float CanvasSpaceToLocalSpace(float distance) const;

    // This and the other two materials are null before Initialize and after ResetForReload.
    const std::shared_ptr<Engine::Material>& NormalTilesMaterial() const { return _normalTilesMaterial; }
    const std::shared_ptr<Engine::Material>& SelectedTilesMaterial() const { return _selectedTilesMaterial; }
    const std::shared_ptr<Engine::Material>& HintedTilesMaterial() const { return _hintedTilesMaterial; }

    // Releases the manager's references; a material lives on while a renderer still shares it.
    void OnDestroy() override { ResetMaterials(); }

private:
    void RequireInitialized() const;
    void ResetMaterials();
    static std::shared_ptr<Engine::Material> CopyMaterial(BaseBoardRenderer* renderer, const char* name);

    // Guards the whole life cycle: Initialize runs only while it is false, and ResetForReload only
    // while it is true.
    bool _initialized = false;
    // Coordinate to index in the data's tiles. It is filled only by Initialize, so adding or
    // reordering tiles afterwards makes it wrong.
    std::unordered_map<HexCoord, int, HexCoordHash> _coordIDMap;
    std::shared_ptr<BoardTouchSphere> _boardTouchSphere;
    std::shared_ptr<BoardHintTriangle> _boardHintTriangle;
    std::shared_ptr<Engine::Material> _normalTilesMaterial, _selectedTilesMaterial, _hintedTilesMaterial;
    Engine::Rect _boardRect;
};

LEXORA_DECLARE_TYPE(BoardTilesHolder);
LEXORA_DECLARE_TYPE(BoardRenderingManager);
