// Joins the board view to the board controller of its context: builds the tile views for the
// controller's tiles when a level starts, turns the finger's reports into the controller's tile clicks
// and word submits, plays the controller's path selection on the renderer animator and the preview,
// and shows a submitted word in its state's style until the next trace begins.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/BaseBoardController.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/SubmitState.h"
#include "game/gameplay/TileSelectionService.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/board/LevelLoadGameplayAnimator.h"

namespace Quenor::Kelvar {
class Context;
}
class HexagonTilePool;
class IBoardViewController;
class LevelStartStream;
class WordSubmitStream;

class GameplayBoardDriver : public Engine::Component {
public:
    BoardView* boardView = nullptr;
    // Plays the level-load animation at every board build; the board is playable at its end.
    bool levelLoadAnimation = false;
    // Told when the load's hint part is done (at once without a restored hint): the hint button may act.
    std::function<void()> onHintReady;

    // Drives the board of this controller (the context's, found on start, unless one was attached);
    // a controller that already holds a level has its board built at once.
    void Attach(std::shared_ptr<BaseBoardController> controller);
    // Builds the views of the controller's current level (again: the previous board is cleared first);
    // `playLoad` false leaves the tiles' rise out (the win screen's board pass brings the board in).
    void BuildBoard(bool playLoad = true);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The board's scale at most (its tiles' designed size on a phone), the space above its tiles that
    // the word preview and the hint strip take, the preview's centre above the tiles, and the free
    // margin at each side of the screen, in canvas units.
    static constexpr float MaxBoardScale = 1.3f, PreviewStackHeight = 146, PreviewGap = 46, SideMargin = 10;

    const std::shared_ptr<BaseBoardController>& Controller() const { return _controller; }
    const std::vector<HexagonTileController*>& Tiles() const;
    HexagonTileController* TileAt(int x, int y) const;
    BoardRendererAnimator& Animator() { return _animator; }
    TileSelectionService& Selection() { return _controller->Selection(); }
    // The state the last submitted word is shown in; none while a path is traced or after an invalid word.
    std::optional<SubmitState> ShownSubmitState() const { return _shownState; }
    // The load animation of the current board, none when it is not played.
    LevelLoadGameplayAnimator* LoadAnimator() const { return _loadAnimator.get(); }
    bool TilesAppeared() const { return _tilesAppeared; }

    void OnLevelStart(LevelStartStream& stream);
    void OnWordSubmit(WordSubmitStream& stream);

private:
    void OnTileEntered(HexagonTileController* tile);
    void OnWordChanged(const std::u16string& word);
    void OnRelease();
    void ReturnPathToBoard(const std::vector<HexagonTileController*>& tiles);
    void Clear();
    void Detach();
    void FitToScreen();
    BoardTileView* SpawnTileView();
    void PlayLevelLoad();

    std::shared_ptr<BaseBoardController> _controller;
    std::vector<int> _selectionListeners;
    Quenor::Kelvar::Context* _context = nullptr;
    std::vector<BoardTileView*> _views;
    BoardRendererAnimator _animator;
    std::optional<WordSubmitType> _lastSubmit;
    std::vector<HexagonTileController*> _shownTiles;
    std::optional<SubmitState> _shownState;
    bool _built = false;
    bool _releasing = false;
    Engine::Rect _restBounds;
    Engine::Vector2 _fittedRoom;
    std::shared_ptr<IBoardViewController> _viewController;
    std::shared_ptr<HexagonTilePool> _tilePool;
    std::unique_ptr<LevelLoadGameplayAnimator> _loadAnimator;
    bool _tilesAppeared = false;
};

LEXORA_DECLARE_TYPE(GameplayBoardDriver);
