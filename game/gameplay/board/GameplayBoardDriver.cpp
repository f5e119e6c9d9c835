#include "game/gameplay/board/GameplayBoardDriver.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf16.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/LevelPaths.h"
#include "game/gameplay/board/BoardViewTemplate.h"
#include "game/hud/HudSeam.h"
#include "game/shell/data/Constants.h"
#include "game/shell/data/PersistentDataService.h"

std::optional<LevelModel> GameplayBoardDriver::LoadLevel(const std::string& language, int levelNumber) {
    const auto path = LevelResourcePath(language, "", levelNumber);
    if (!path) return std::nullopt;
    const auto bytes = Engine::Resources::LoadBytes(*path);
    if (!bytes) {
        Engine::Debug::LogWarning("[GameplayBoardDriver] Failed to load level file for level " + std::to_string(levelNumber));
        return std::nullopt;
    }
    try {
        NormalLevelDataBinary file;
        file.Deserialize(*bytes);
        LevelModel model;
        model.width = NormalLevelDataBinary::BOARD_WIDTH;
        model.height = NormalLevelDataBinary::BOARD_HEIGHT;
        model.levelId = levelNumber;
        model.requiredPoints = file.requiredPoints;
        for (const TileData& t : file.tiles)
            model.tilesModels.emplace_back(Engine::ToUtf8(std::u16string(1, t.letter)), t.coordinate.x, t.coordinate.y, false,
                                           t.hasMultiplier ? 2 : 1);
        for (const auto& w : file.placedWords) model.placedWords.push_back(w.word);
        if (model.width < 1 || model.height < 1 || model.tilesModels.empty()) return std::nullopt;
        return model;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("[GameplayBoardDriver] Level " + std::to_string(levelNumber) + " is broken: " + e.what());
        return std::nullopt;
    }
}

void GameplayBoardDriver::Start() {
    if (_built) return;
    std::string language = PersistentDataService::GetString("Language");
    if (language.empty()) language = "EN";
    const int level = std::max(1, PersistentDataService::GetInt("CurrentLevel"));
    auto model = LoadLevel(language, level);
    if (!model && level != 1) model = LoadLevel(language, 1);
    if (model) BuildBoard(*model);
}

// The board's objects go with the scene; only the tweens that point into them are stopped.
void GameplayBoardDriver::OnDestroy() {
    _animator.StopAll();
    if (boardView && HudSeam::Level().boardGroup == boardView->_canvasGroup) HudSeam::Level().boardGroup = nullptr;
}

HexagonTileController* GameplayBoardDriver::TileAt(int x, int y) const {
    for (const auto& t : _tiles)
        if (t->Coordinate().x == x && t->Coordinate().y == y) return t.get();
    return nullptr;
}

void GameplayBoardDriver::Clear() {
    _animator.KillAllAnimations();
    if (boardView && boardView->GetBoardRenderingManager()) boardView->GetBoardRenderingManager()->ResetForReload();
    for (BoardTileView* v : _views)
        if (v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
    _views.clear();
    _tiles.clear();
    _built = false;
}

void GameplayBoardDriver::BuildBoard(const LevelModel& level) {
    if (!boardView) return;
    Clear();
    BoardRenderingManager* manager = boardView->GetBoardRenderingManager();
    auto data = std::make_shared<BoardRenderingData>(level.width, level.height, BoardViewTemplate::TileRadius);
    std::vector<HexCoord> coords;
    TileGrid grid(static_cast<std::size_t>(level.width), std::vector<HexagonTileController*>(static_cast<std::size_t>(level.height), nullptr));
    std::vector<HexagonTileController*> touchable;
    for (const HexagonTileModel& m : level.tilesModels) {
        if (m.x < 0 || m.y < 0 || m.x >= level.width || m.y >= level.height || grid[m.x][m.y]) continue;
        const std::u16string letter = Engine::ToUtf16(m.letter);
        if (letter.empty()) continue;
        BoardTileView* view = BoardTileView::Create(manager->TilesHolder()->GameObject(), BoardViewTemplate::TileRadius);
        auto tile = std::make_unique<HexagonTileController>(view, letter[0], m.x, m.y);
        view->SetLetter(letter[0]);
        view->SetMultiplierActive(m.multiplier > 1);
        if (m.multiplier > 1) view->SetMultiplierText("x" + std::to_string(m.multiplier));
        view->SetStyle(SubmitState::Default);
        grid[m.x][m.y] = tile.get();
        touchable.push_back(tile.get());
        coords.emplace_back(m.x, m.y);
        _views.push_back(view);
        _tiles.push_back(std::move(tile));
    }
    if (_tiles.empty()) return;
    data->InitializeTilesFromCoords(coords);
    manager->Initialize(data, _views);
    CentreOnTiles();
    _selection = TileSelectionService();
    _selection.SetBoard(std::move(grid));
    _selection.AddOnTileSelected([this](HexagonTileController* t) { _animator.AnimateTileAdd(t); });
    _selection.AddOnTilesSelected([this](const std::vector<HexagonTileController*>& t) { _animator.AnimateTilesAdd(t); });
    _selection.AddOnTilesBacktracked([this](const std::vector<HexagonTileController*>& removed, HexagonTileController* active) {
        _animator.AnimateTileBacktrack(removed, active);
    });
    _selection.AddOnWordChanged([this](const std::u16string& w) { OnWordChanged(w); });
    _animator.SetBoardRenderer(manager);
    boardView->Setup(nullptr, touchable, TileSelectParameters{30, 65, false});
    boardView->OnPointerEnterCell = [this](HexagonTileController* t) { OnTileEntered(t); };
    boardView->OnPointerDrag = [this](Engine::Vector2 p) { _animator.SetTouchPosition(p); };
    boardView->OnPointerUpCell = [this] { OnRelease(); };
    OnWordChanged(u"");
    _built = true;
    // The HUD shows this level and fades this board while a panel is open.
    HudLevelState& hud = HudSeam::Level();
    hud.levelNumber = level.levelId;
    hud.requiredPoints = level.requiredPoints;
    hud.currentPoints = level.currentPoints;
    hud.difficulty = static_cast<int>(level.difficulty);
    hud.foundWords = level.foundWords;
    hud.levelHintBoughtCount = level.hintBoughtAmount;
    hud.boardGroup = boardView->_canvasGroup;
    HudSeam::NotifyLevelChanged();
}

void GameplayBoardDriver::OnTileEntered(HexagonTileController* tile) {
    _animator.KillAllAnimations();
    _selection.ProcessTileSelection(tile);
}

void GameplayBoardDriver::OnWordChanged(const std::u16string& word) {
    BoardPreview* preview = boardView ? boardView->Preview() : nullptr;
    if (!preview) return;
    preview->SetText("<b>" + Engine::ToUtf8(word) + "</b>");
    const auto score = Constants::Scores(static_cast<int>(word.size()));
    if (preview->Point()) {
        preview->Point()->GameObject()->SetActive(score.has_value());
        if (score) preview->SetScore(*score);
    }
    if (preview->CanvasGroup()) preview->CanvasGroup()->SetAlpha(word.empty() ? 0.0f : 1.0f);
    preview->SetStyle(SubmitState::Selected);
}

// Without word checking yet, a release returns the traced tiles to the board.
void GameplayBoardDriver::OnRelease() {
    BoardRenderingManager* manager = boardView ? boardView->GetBoardRenderingManager() : nullptr;
    if (!manager || !manager->Initialized()) return;
    _animator.ClearSelectedWords();
    for (HexagonTileController* t : _selection.SelectedTiles())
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
    _selection.SubmitWord();
}

// Levels leave rows empty: the board is centred on its tiles, the preview set just above them.
void GameplayBoardDriver::CentreOnTiles() {
    auto* rect = boardView->RectTransform();
    if (!_basePosition) _basePosition = rect->AnchoredPosition();
    const Engine::Rect bounds = boardView->GetBoardRenderingManager()->BoardRect();
    const float scale = boardView->GameObject()->LocalScale().x;
    const Engine::Vector2 centre(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    rect->SetAnchoredPosition(*_basePosition - centre * scale);
    BoardPreview* preview = boardView->Preview();
    if (!preview || !preview->RectTransform()) return;
    if (auto* holder = preview->RectTransform()->ParentRect())
        holder->SetAnchoredPosition({holder->AnchoredPosition().x, _basePosition->y + bounds.height * 0.5f * scale + 70});
}
