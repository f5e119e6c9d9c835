// Drives the board view from the current level until the board controllers exist: reads the level,
// builds the tiles and their views, and feeds the finger's reports through tile-path selection into
// the renderer animator and the preview; a release clears the path.
// Stand-in: the normal and daily board controllers replace it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/LevelModel.h"
#include "game/gameplay/TileSelectionService.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardView.h"

class GameplayBoardDriver : public Engine::Component {
public:
    BoardView* boardView = nullptr;

    // The stored language's level of the stored number, read through the resources; none when missing or broken.
    static std::optional<LevelModel> LoadLevel(const std::string& language, int levelNumber);
    // Builds the board of a level (again: the previous board is cleared first).
    void BuildBoard(const LevelModel& level);

    void Start() override;
    void OnDestroy() override;

    const std::vector<std::unique_ptr<HexagonTileController>>& Tiles() const { return _tiles; }
    HexagonTileController* TileAt(int x, int y) const;
    BoardRendererAnimator& Animator() { return _animator; }
    TileSelectionService& Selection() { return _selection; }

private:
    void OnTileEntered(HexagonTileController* tile);
    void OnWordChanged(const std::u16string& word);
    void OnRelease();
    void Clear();
    void CentreOnTiles();

    std::vector<std::unique_ptr<HexagonTileController>> _tiles;
    std::vector<BoardTileView*> _views;
    BoardRendererAnimator _animator;
    TileSelectionService _selection;
    bool _built = false;
    std::optional<Engine::Vector2> _basePosition;
};

LEXORA_TYPE(GameplayBoardDriver, "GameplayBoardDriver") { t.Base<Engine::Component>(); }
