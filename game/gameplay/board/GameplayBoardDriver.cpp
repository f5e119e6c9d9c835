#include "game/gameplay/board/GameplayBoardDriver.h"

#include <algorithm>

#include "architecture/Context.h"
#include "architecture/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Utf16.h"
#include "game/gameplay/HexagonTilePool.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/BoardViewController.h"
#include "engine/core/SceneManager.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/hud/HudTemplate.h"
#include "game/hud/HudView.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/Constants.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Context;

namespace {
const std::vector<HexagonTileController*> kNoTiles;
}

void GameplayBoardDriver::Attach(std::shared_ptr<BaseBoardController> controller) {
    Detach();
    _controller = std::move(controller);
    if (!_controller) return;
    TileSelectionService& selection = _controller->Selection();
    _selectionListeners = {
        selection.AddOnTileSelected([this](HexagonTileController* t) { _animator.AnimateTileAdd(t); }),
        selection.AddOnTilesSelected([this](const std::vector<HexagonTileController*>& t) { _animator.AnimateTilesAdd(t); }),
        selection.AddOnTilesBacktracked([this](const std::vector<HexagonTileController*>& removed, HexagonTileController* active) {
            _animator.AnimateTileBacktrack(removed, active);
        }),
        selection.AddOnWordChanged([this](const std::u16string& w) { OnWordChanged(w); }),
    };
    if (_controller->LiveLevelModel()) BuildBoard();
}

void GameplayBoardDriver::Detach() {
    if (!_controller) return;
    _controller->SetBoardViews({});
    for (int id : _selectionListeners) _controller->Selection().RemoveListener(id);
    _selectionListeners.clear();
    // The controller outlives this view in a reload: its tiles must not point at views that go.
    for (HexagonTileController* t : _controller->FilledTiles()) t->view = nullptr;
    _controller.reset();
}

void GameplayBoardDriver::Start() {
    if (_context) return;
    _context = GameObject()->GetComponent<Context>();
    if (!_context) return;
    // The controller builds its tiles at order 3 of the level start; the views follow.
    _context->FollowStream<LevelStartStream>(KELVAR_BIND(this, OnLevelStart), nullptr, 4);
    _context->FollowStream<WordSubmitStream>(KELVAR_BIND(this, OnWordSubmit), nullptr, 0);
    using Quenor::Kelvar::ServiceType;
    _tilePool = _context->Resolve<HexagonTilePool>(nullptr, ServiceType::DEFAULT_ID, false);
    if (!boardView) {
        _viewController = _context->Resolve<IBoardViewController>(nullptr, ServiceType::DEFAULT_ID, false);
        if (_viewController) boardView = dynamic_cast<BoardView*>(_viewController->GetView());
    }
    if (!_controller) Attach(std::dynamic_pointer_cast<BaseBoardController>(_context->Resolve<IBoardController>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false)));
}

// The board's objects go with the scene; the tweens that point into them are stopped, the streams left.
void GameplayBoardDriver::OnDestroy() {
    _loadAnimator.reset();
    _animator.StopAll();
    if (_controller && _controller->animationComponentHelper && _controller->animationComponentHelper->boardView == boardView)
        _controller->animationComponentHelper->boardView = nullptr;
    // The streams live on a context that outlives the scene: the follows must go even when this
    // board's own context goes with the same scene (destroyed, its memory lasts to the frame's end).
    if (_context) {
        try {
            _context->UnfollowStream<LevelStartStream>(KELVAR_BIND(this, OnLevelStart), nullptr);
            _context->UnfollowStream<WordSubmitStream>(KELVAR_BIND(this, OnWordSubmit), nullptr);
        } catch (const std::exception&) {
        }
    }
    _context = nullptr;
    Detach();
}

void GameplayBoardDriver::OnLevelStart(LevelStartStream& stream) {
    // A level the new tutorial flow brings in place of the one just won slides in with the win
    // screen's board pass instead of its own rise.
    bool flowing = false;
    if (stream.levelIsFlowingDummy && _context) {
        auto flow = _context->Resolve<NewTutorialFlowManager>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false);
        flowing = flow && flow->ShouldUseNewFlow(PersistentDataService::GetInt("CurrentLevel") - 1);
    }
    if (_controller && _controller->LiveLevelModel()) BuildBoard(!flowing);
    stream.End();
}

void GameplayBoardDriver::OnWordSubmit(WordSubmitStream& stream) {
    _lastSubmit = stream.WordSubmitType;
    stream.End();
}

const std::vector<HexagonTileController*>& GameplayBoardDriver::Tiles() const {
    return _controller ? _controller->FilledTiles() : kNoTiles;
}

HexagonTileController* GameplayBoardDriver::TileAt(int x, int y) const { return _controller ? _controller->TileAt(x, y) : nullptr; }

void GameplayBoardDriver::Clear() {
    if (_loadAnimator) _loadAnimator->TryKillMainAnimation();
    _loadAnimator.reset();
    _tilesAppeared = false;
    _animator.KillAllAnimations();
    if (boardView && boardView->GetBoardRenderingManager()) boardView->GetBoardRenderingManager()->ResetForReload();
    for (BoardTileView* v : _views) {
        if (!v || v->GameObject()->IsDestroyed()) continue;
        if (_tilePool) _tilePool->Despawn(v);
        else Engine::Destroy(v->GameObject());
    }
    _views.clear();
    _shownTiles.clear();
    _shownState.reset();
    _built = false;
}

void GameplayBoardDriver::BuildBoard(bool playLoad) {
    if (!boardView || !_controller || !_controller->LiveLevelModel()) return;
    Clear();
    const LevelModel& level = *_controller->LiveLevelModel();
    BoardRenderingManager* manager = boardView->GetBoardRenderingManager();
    auto data = std::make_shared<BoardRenderingData>(level.width, level.height, BoardView::TileRadius);
    std::vector<HexCoord> coords;
    std::vector<HexagonTileController*> touchable;
    for (HexagonTileController* tile : _controller->FilledTiles()) {
        BoardTileView* view = SpawnTileView();
        tile->view = view;
        view->SetShown(true);
        view->SetInteractable(true);
        view->SetLetter(tile->Letter());
        view->SetMultiplierActive(tile->IsMultiplierActive());
        if (tile->IsMultiplierActive()) view->SetMultiplierText("x2");
        view->SetStyle(SubmitState::Default);
        touchable.push_back(tile);
        coords.emplace_back(tile->Coordinate().x, tile->Coordinate().y);
        _views.push_back(view);
    }
    if (_views.empty()) return;
    data->InitializeTilesFromCoords(coords);
    manager->Initialize(data, _views);
    _restBounds = manager->BoardRect();
    FitToScreen();
    _animator.SetBoardRenderer(manager);
    if (_viewController) _viewController->SetUpBoardClickParameters(touchable);
    else boardView->Setup(nullptr, touchable, BoardViewController::ClickParameters);
    boardView->OnPointerEnterCell = [this](HexagonTileController* t) { OnTileEntered(t); };
    boardView->OnPointerDrag = [this](Engine::Vector2 p) { _animator.SetTouchPosition(p); };
    boardView->OnPointerUpCell = [this] { OnRelease(); };
    OnWordChanged(u"");
    _built = true;
    // The hints and the submit animations draw on these views; a hint restored with the level shows.
    _controller->SetBoardViews({&_animator, boardView, boardView->GetGameplayHint(), Engine::FindObjectOfType<HUDView>()});
    // With the load animation the restored outline and its pointer come in after the tiles.
    const bool load = levelLoadAnimation && playLoad;
    _controller->PresentRestoredHint(load);
    // The HUD fades this board while a panel is open.
    if (_controller->animationComponentHelper) _controller->animationComponentHelper->boardView = boardView;
    if (load) {
        PlayLevelLoad();
    } else if (levelLoadAnimation) {
        // The win screen's board pass brings this board in and opens it.
        _tilesAppeared = true;
    } else {
        _tilesAppeared = true;
        _controller->OnLoadTilesAppeared();
        _controller->OnLoadHintDone();
    }
}

BoardTileView* GameplayBoardDriver::SpawnTileView() {
    Engine::GameObject* holder = boardView->GetBoardRenderingManager()->TilesHolder()->GameObject();
    if (_tilePool)
        if (BoardTileView* view = _tilePool->Spawn(holder)) return view;
    return BoardTileView::Create(holder, BoardView::TileRadius);
}

// The tiles rise row by row; touches wait for the end, then the board opens (unless the level is over).
void GameplayBoardDriver::PlayLevelLoad() {
    _tilesAppeared = false;
    boardView->SetInteractable(false);
    _controller->SetBoardInteractable(false);
    _loadAnimator = std::make_unique<LevelLoadGameplayAnimator>();
    LevelLoadGameplayAnimator& load = *_loadAnimator;
    load.boardRenderingManager = boardView->GetBoardRenderingManager();
    load.uiTargets = LevelLoadUiTargets::Of(Engine::FindObjectOfType<HUDView>(), Engine::FindObjectOfType<UIButtonView>());
    // An outline hint in its path order with the pointer toward its next tile; else the tiles a
    // rewarded outline left hinted, without a pointer.
    const BoardHintManager& outline = _controller->OutlineHint();
    if (!_controller->LetterHintMode()) load.tilesToFillWithHint = outline.GetHintedTiles();
    if (!load.tilesToFillWithHint.empty()) {
        load.lastTileHintedDirection = outline.GetNextTileNeighbourDirection();
    } else {
        for (HexagonTileController* tile : _controller->FilledTiles())
            if (tile->IsHinted()) load.tilesToFillWithHint.push_back(tile);
    }
    load.onTilesAppear = [this] {
        _tilesAppeared = true;
        if (!_controller) return;
        _controller->OnLoadTilesAppeared();
        if (boardView) boardView->SetInteractable(true);
    };
    load.onHintComplete = [this] {
        if (_controller) _controller->OnLoadHintDone();
        if (onHintReady) onHintReady();
    };
    load.SetLinkTarget(boardView->GameObject());
    load.Animate();
}

void GameplayBoardDriver::OnTileEntered(HexagonTileController* tile) {
    if (!_controller) return;
    // The controller skips the last submit animation, which takes the last word off the board.
    _shownTiles.clear();
    _shownState.reset();
    if (BoardPreview* preview = boardView->Preview()) {
        preview->GameObject()->SetActive(true);
        preview->SetStyle(SubmitState::Selected);
    }
    _controller->OnHexTileClicked(tile);
}

void GameplayBoardDriver::OnWordChanged(const std::u16string& word) {
    BoardPreview* preview = boardView ? boardView->Preview() : nullptr;
    if (!preview) return;
    // A traced word is drawn by the controller's preview animator; this only empties the preview.
    if (!word.empty() && _controller && _controller->PreviewAnimator()) return;
    // A submitted word's animator shows the word in the preview and takes it away (a refused word
    // rises and fades): the path cleared under it leaves the preview to the animator.
    if (word.empty() && _releasing && _lastSubmit) return;
    preview->SetText("<b>" + Engine::ToUtf8(word) + "</b>");
    const auto score = Constants::Scores(static_cast<int>(word.size()));
    if (preview->Point()) {
        preview->Point()->GameObject()->SetActive(score.has_value());
        if (score) preview->SetScore(*score);
    }
    if (preview->CanvasGroup()) preview->CanvasGroup()->SetAlpha(word.empty() ? 0.0f : 1.0f);
    preview->SetStyle(SubmitState::Selected);
}

// The controller checks the traced word and plays its submit animation; a path it does not take goes
// back to the board at once.
void GameplayBoardDriver::OnRelease() {
    BoardRenderingManager* manager = boardView ? boardView->GetBoardRenderingManager() : nullptr;
    if (!_controller || !manager || !manager->Initialized()) return;
    const std::vector<HexagonTileController*> tiles = _controller->Selection().SelectedTiles();
    _lastSubmit.reset();
    _releasing = true;
    _controller->SubmitWord();
    _releasing = false;
    // The submit animators show the word and take it off the board.
    if (_lastSubmit) {
        _shownTiles = tiles;
        _shownState = _lastSubmit == WordSubmitType::Correct        ? std::optional<SubmitState>(SubmitState::CorrectWord)
                      : _lastSubmit == WordSubmitType::AlreadyFound ? std::optional<SubmitState>(SubmitState::AlreadyFound)
                                                                    : std::nullopt;
    } else {
        ReturnPathToBoard(tiles);
        // A path the controller did not take (too short, board closed) is dropped here.
        _controller->Selection().SubmitWord();
    }
}

void GameplayBoardDriver::ReturnPathToBoard(const std::vector<HexagonTileController*>& tiles) {
    BoardRenderingManager* manager = boardView->GetBoardRenderingManager();
    _animator.ClearSelectedWords();
    for (HexagonTileController* t : tiles)
        if (auto* view = dynamic_cast<BoardTileView*>(t->view)) view->SetStyle(SubmitState::Default);
    BoardConnectedRenderer* selected = manager->SelectedRenderer();
    auto& normal = manager->NormalRenderer()->RenderedTileIndices();
    for (int id : selected->RenderedTileIndices())
        if (std::find(normal.begin(), normal.end(), id) == normal.end()) normal.push_back(id);
    std::sort(normal.begin(), normal.end());
    selected->RenderedTileIndices().clear();
    selected->UpdateFilledCoordsLookup();
    selected->SetFillAmount(0);
    manager->NormalRenderer()->SetVerticesDirty();
}

// The board keeps between the HUD (with the word preview and the hint strip under it) and the bottom
// buttons, and inside the screen's width: scaled down to fit, never above its designed scale, and
// centred on its tiles (levels leave rows empty). The preview sits just above the tiles.
void GameplayBoardDriver::FitToScreen() {
    auto* rect = boardView->RectTransform();
    auto* area = rect ? rect->ParentRect() : nullptr;
    if (!area) return;
    const Engine::Rect room = area->GetRect();
    _fittedRoom = room.Size();
    const Engine::Rect& b = _restBounds;
    if (b.width <= 0 || b.height <= 0) return;
    const float top = room.y + room.height - HudTemplate::TopReach - PreviewStackHeight;
    const float bottom = room.y + HudTemplate::BottomReach;
    const float left = room.x + SideMargin, right = room.x + room.width - SideMargin;
    const float scale = std::max(0.1f, std::min({MaxBoardScale, (right - left) / b.width, (top - bottom) / b.height}));
    rect->GameObject()->SetLocalScale({scale, scale, 1});
    const Engine::Vector2 centre(b.x + b.width / 2, b.y + b.height / 2);
    const Engine::Vector2 target((left + right) / 2, (top + bottom) / 2);
    // Anchored to the middle of the area: its rect's centre is the anchor point.
    const Engine::Vector2 middle(room.x + room.width / 2, room.y + room.height / 2);
    rect->SetAnchoredPosition(target - centre * scale - middle);
    BoardPreview* preview = boardView->Preview();
    if (!preview || !preview->RectTransform()) return;
    if (auto* holder = preview->RectTransform()->ParentRect())
        holder->SetAnchoredPosition({holder->AnchoredPosition().x, target.y + b.height * 0.5f * scale + PreviewGap - middle.y});
}

void GameplayBoardDriver::LateUpdate() {
    // A resized screen or a banner's strip changes the room.
    if (!_built || !boardView || !boardView->RectTransform()) return;
    auto* area = boardView->RectTransform()->ParentRect();
    if (area && (area->GetRect().Size() - _fittedRoom).Magnitude() > 0.5f) FitToScreen();
}

// Type descriptions of GameplayBoardDriver.h.
LEXORA_TYPE(GameplayBoardDriver, "GameplayBoardDriver") { t.Base<Engine::Component>(); }
