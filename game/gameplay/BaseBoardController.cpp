/*
 * Runs one word board from level start to level end: it builds hexagon tiles from a level model,
 * handles traced words and saves progress. A level start stream supplies the model, the cells are
 * built from it, and tile clicks then grow a path in the selection service, which feeds the
 * preview and later the submit step. A correct word enters the found list before the win check and
 * the save, because both come after that change. The board grid owns the tiles while the selection
 * service, the word lookup and the tile list borrow raw pointers, so they must be refreshed
 * whenever the grid is rebuilt or emptied.
 */
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/gameplay/BaseBoardController.h"

#include <algorithm>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/core/KelvarExtensions.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/gameplay/hints/GameplayHint.h"
#include "game/gameplay/preview/WordSelectPreviewAnimator.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/hud/HudView.h"
#include "game/core/data/Constants.h"
#include "game/gameplay/submit/FoundWordSubmitAnimator.h"
#include "game/core/data/RCService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/gameplay/SavedLevel.h"
#include "game/gameplay/Utf.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/InteractionManager.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdComponents.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

BaseBoardController::BaseBoardController()
    : _invalidWordSubmitAnimator(std::make_unique<InvalidWordSubmitAnimator>()),
      _foundWordSubmitAnimator(std::make_unique<FoundWordSubmitAnimator>()) {}

// Stops the sequence here as well as in Dismiss, so a controller destroyed without being dismissed
// does not leave it running.
BaseBoardController::~BaseBoardController() { _rewardedHintSequence.Kill(); }

// Fills in only the collaborators that are still null, so a repeated call keeps those already
// held. A lookup may leave one empty, which is why the methods below test these pointers before
// using them.
void BaseBoardController::ResolveCollaborators() {
    if (!gameModeManager) gameModeManager = ContextExtensions::Resolve<IGameModeManager>(this, false);
    if (!playerInventory) playerInventory = ContextExtensions::Resolve<PlayerInventory>(this, false);
    if (!animationComponentHelper) animationComponentHelper = ContextExtensions::Resolve<AnimationComponentHelper>(this, false);
    if (!soundManager) soundManager = ContextExtensions::Resolve<SoundManager>(this, false);
    if (!interactionManager) interactionManager = ContextExtensions::Resolve<InteractionManager>(this, false);
    if (!_gameCenterService) _gameCenterService = ContextExtensions::Resolve<GameCenterService>(this, false);
    if (!_levelUpService) _levelUpService = ContextExtensions::Resolve<LevelUpService>(this, false);
    if (!previewPointTrailPool) previewPointTrailPool = ContextExtensions::Resolve<PreviewPointTrailPool>(this, false);
}

// Collaborators are resolved first because the later steps may rely on them. Events are followed
// last, once the old words, tiles and scores are gone, so no handler meets state from an earlier
// level.
void BaseBoardController::Initialize() {
    ResolveCollaborators();
    ClearHintState();
    newHintConfig = RCService::GetNewHintConfig();
    SetGameModeStrategy();
    foundWords.clear();
    board.clear();
    _wordScoreCache.clear();
    // Each step of the path sounds and ticks; the board's animations follow the same reports.
    for (int id : _selectionListeners) _tileSelectionService.RemoveListener(id);
    // Assigning the new ids replaces the ones just removed, so a second Initialize does not make
    // each step sound twice. The count is read from the service at call time, so a backtrack
    // sounds with the shortened path's length.
    _selectionListeners = {
        _tileSelectionService.AddOnTileSelected([this](HexagonTileController*) { PlaySelectionFeedback(static_cast<int>(_tileSelectionService.SelectedTiles().size())); }),
        _tileSelectionService.AddOnTilesSelected(
            [this](const std::vector<HexagonTileController*>&) { PlaySelectionFeedback(static_cast<int>(_tileSelectionService.SelectedTiles().size())); }),
        _tileSelectionService.AddOnTilesBacktracked([this](const std::vector<HexagonTileController*>&, HexagonTileController*) {
            PlaySelectionFeedback(static_cast<int>(_tileSelectionService.SelectedTiles().size()));
        }),
    };
    Send<SetGameplayHintInteractableSignal>(false, false);
    FollowEvents();
    // Dismiss unfollows only while this flag is set, so it goes up after FollowEvents has
    // returned.
    _following = true;
}

// Takes the path length and passes the sound manager a zero-based step: the first tile plays step
// 0, the fourth plays step 3. An empty path stays silent, so step -1 is never requested.
void BaseBoardController::PlaySelectionFeedback(int selectedCount) {
    if (selectedCount < 1) return;
    if (soundManager) soundManager->PlaySwipeStepSound(selectedCount - 1);
    if (AnimationUtilities::VibrationSettingOn())
        Quenor::Vibrations::VibrationManager::VibratePreset(
            "", AnimationUtilities::SelectForPlatform(Quenor::Vibrations::VibrationPreset::LightSelection, Quenor::Vibrations::VibrationPreset::Selection));
}

void BaseBoardController::OnLoadTilesAppeared() {
    Quenor::Ostrel::Ads::Banner().Show();
    if (ShowsTutorialOnLoad()) Send<ShowTutorialSignal>(false);
    SetBoardInteractable(true);
    if (interactionManager) interactionManager->SetCategoryBlocked(ClickCategory::HUD, false);
}

// The amount is kept here for the saved model and mirrored to the animation helper; change it
// through this method so the two stay equal.
void BaseBoardController::SetHintBoughtAmount(int amount) {
    _hintBoughtAmount = amount;
    if (animationComponentHelper) animationComponentHelper->LevelHintBoughtCount = amount;
}

void BaseBoardController::Dismiss() {
    _rewardedHintSequence.Kill();
    if (!_following) return;
    // Cleared before unfollowing, so a second Dismiss returns early even if UnfollowEvents threw
    // the first time.
    _following = false;
    try {
        UnfollowEvents();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[BoardController] ") + e.what());
    }
}

// On false the stream has already been ended and the previous _levelModel is untouched, so the
// caller should simply return without building or ending the stream again.
bool BaseBoardController::TakeLevelModel(LevelStartStream& stream) {
    if (!stream.levelModel) {
        // No level file was found: a board without a model would accept nothing and never end.
        Engine::Debug::LogError("[BoardController] Level start without a level model for level " + std::to_string(stream.levelNumber) +
                                ": the board is not built");
        stream.End();
        return false;
    }
    _levelModel = stream.levelModel;
    return true;
}

// Indexes column first, then row. Returns null both for coordinates outside the grid and for a
// cell inside it that holds no tile, so callers need one check for the two cases.
HexagonTileController* BaseBoardController::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(board.size()) || y >= static_cast<int>(board[x].size())) return nullptr;
    return board[x][y].get();
}

void BaseBoardController::CreateCells(const LevelModel& levelModel) {
    Send<LevelStartedSignal>();
    BuildCells(levelModel);
}

// Builds from a given model and strategy without sending LevelStartedSignal, unlike CreateCells.
// The model must not be null, since it is dereferenced at once. Scores come last because they need
// the finished cells to look words up.
void BaseBoardController::BuildBoard(std::shared_ptr<LevelModel> model, std::shared_ptr<IGameModeStrategy> strategy) {
    _strategy = std::move(strategy);
    _levelModel = std::move(model);
    BuildCells(*_levelModel);
    FillScoreCache(false);
}

// Needs _strategy and _levelModel to be set beforehand: the strategy supplies the state key and
// multiplier rule, and the word lookup data is taken from _levelModel rather than from the
// parameter.
void BaseBoardController::BuildCells(const LevelModel& levelModel) {
    board.clear();
    // A negative width or height becomes 0, which gives an empty grid; the bounds test below then
    // skips every tile instead of indexing into it.
    board.resize(std::max(0, levelModel.width));
    for (auto& column : board) column.resize(std::max(0, levelModel.height));
    filledTiles.clear();
    // The flag is set by WriteModel whenever progress is saved. Hint marks in the model are
    // applied only when it is set, so a level without saved progress starts with none restored.
    const bool unfinished = PersistentDataService::GetBool(_strategy->GetLevelStateKey());
    for (const auto& model : levelModel.tilesModels) {
        // The bounds are tested before the cell is read, which keeps the index valid. When two
        // tiles name the same cell, the first keeps it and the later one is logged and dropped.
        if (model.x < 0 || model.y < 0 || model.x >= levelModel.width || model.y >= levelModel.height || board[model.x][model.y]) {
            Engine::Debug::LogWarning("[BoardController] Tile " + model.letter + " at (" + std::to_string(model.x) + ", " +
                                      std::to_string(model.y) + ") is off the board or on a taken cell: skipped");
            continue;
        }
        std::u16string letters = Utf::ToUtf16(model.letter);
        // A tile holds a single UTF-16 unit, so only the first unit of the model's letter is used,
        // and an empty letter becomes the null character.
        auto tile = std::make_unique<HexagonTileController>(nullptr, letters.empty() ? u'\0' : letters[0], model.x, model.y);
        tile->SetMultiplierEnabled(_strategy->AreMultipliersEnabled() && model.multiplier == 2);
        if (unfinished) tile->SetHinted(model.isHinted);
        filledTiles.push_back(tile.get());
        board[model.x][model.y] = std::move(tile);
    }
    // The service gets a grid of the same shape with plain pointers, null where a cell is empty.
    // Ownership stays with board, so this copy must be replaced each time board changes.
    TileGrid grid(board.size());
    for (size_t x = 0; x < board.size(); ++x) {
        grid[x].resize(board[x].size());
        for (size_t y = 0; y < board[x].size(); ++y) grid[x][y] = board[x][y].get();
    }
    _tileSelectionService.SetBoard(std::move(grid));
    _boardData = BoardData(*_levelModel);
    // Cached lookups point at tiles of the previous grid, which board.clear() destroyed, so they
    // have to be dropped before any word is looked up again.
    wordTilesDictionary.clear();
}

// Grows faster than the length: 3 tiles give 1, 4 give 1 + 1 * 2 = 3, 5 give 1 + 2 * 3 = 7 and 6
// give 13. Anything shorter than 3 gives 0.
int BaseBoardController::ScoreOfLength(int length) {
    if (length < 3) return 0;
    return 1 + (length - 3) * (length - 2);
}

// Scores every placed word by the number of tiles on its path. A word with no path on the board is
// cached as 0, which places it behind scoring words when a hint is chosen. With laterWins false, a
// repeated word keeps its first entry.
void BaseBoardController::FillScoreCache(bool laterWins) {
    _wordScoreCache.clear();
    if (!_levelModel) return;
    for (const auto& word : _levelModel->placedWords) {
        if (!laterWins && _wordScoreCache.count(word)) continue;
        const auto& tiles = FindTilesForWord(word);
        _wordScoreCache[word] = tiles ? ScoreOfLength(static_cast<int>(tiles->size())) : 0;
    }
}

// Looks a word up once and remembers the answer, including a failed one, so misses are not
// searched again. The returned reference points into wordTilesDictionary and must not be kept past
// a rebuild or cleanup, which clear it.
const std::optional<std::vector<HexagonTileController*>>& BaseBoardController::FindTilesForWord(const std::string& word) {
    static const std::optional<std::vector<HexagonTileController*>> none;
    if (word.empty()) return none;
    auto it = wordTilesDictionary.find(word);
    if (it != wordTilesDictionary.end()) return it->second;
    std::optional<std::vector<HexagonTileController*>> result;
    if (auto cells = _boardData.FindTilesForWord(Utf::ToUtf16(word))) {
        std::vector<HexagonTileController*> tiles;
        for (const auto& cell : *cells)
            if (auto* tile = TileAt(cell.x, cell.y)) tiles.push_back(tile);
        // A path counts only if every cell has a tile. If 5 cells are found but one is empty, 4
        // tiles are collected and the word is remembered as not found.
        if (tiles.size() == cells->size()) result = std::move(tiles);
    }
    return wordTilesDictionary.emplace(word, std::move(result)).first->second;
}

// Picks the unfound placed word with the highest cached score, then the one with more UTF-16
// units, then the one placed first, since the sort is stable. A word of 5 tiles (score 7) is
// chosen before one of 4 (score 3). Returns nothing when no word is left open.
std::optional<std::string> BaseBoardController::GetPossibleHintedWord() {
    if (!_levelModel) return std::nullopt;
    std::vector<std::string> open;
    for (const auto& word : _levelModel->placedWords)
        if (std::find(foundWords.begin(), foundWords.end(), word) == foundWords.end()) open.push_back(word);
    std::stable_sort(open.begin(), open.end(), [this](const std::string& a, const std::string& b) {
        auto sa = _wordScoreCache.count(a) ? _wordScoreCache.at(a) : 0;
        auto sb = _wordScoreCache.count(b) ? _wordScoreCache.at(b) : 0;
        if (sa != sb) return sa > sb;
        return Utf::ToUtf16(a).size() > Utf::ToUtf16(b).size();
    });
    if (open.empty()) return std::nullopt;
    return open.front();
}

// Writes the path in tracing order as text such as "(0, 1), (1, 1)"; an empty path gives an empty
// string.
void BaseBoardController::SendLogEntry(const std::string& word, const std::vector<HexagonTileController*>& tiles, int entryType) {
    std::string coordinates;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i) coordinates += ", ";
        auto c = tiles[i]->Coordinate();
        coordinates += "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    }
    Send<LogEntrySignal>(word, static_cast<EntryType>(entryType), false, coordinates);
}

void BaseBoardController::ReportWordToGamesServices() {
    if (_gameCenterService) {
        _gameCenterService->CheckLongWordAchievements();
        _gameCenterService->CheckWordAchievements();
        _gameCenterService->UpdateSevenPlusWordsLeaderboard();
    }
    if (_levelUpService) {
        _levelUpService->CheckLongWordAchievements();
        _levelUpService->CheckWordAchievements();
        _levelUpService->UpdateSevenPlusWordsLeaderboard();
    }
}

// Handles the submitted word by type. Types other than Invalid and Correct are neither logged nor
// recorded here, but they still play the submit stream and end the selection.
void BaseBoardController::OnSubmitWord(const std::string& word, const std::vector<HexagonTileController*>& tiles, WordSubmitType type) {
    if (type == WordSubmitType::Invalid) SendLogEntry(word, tiles, static_cast<int>(EntryType::InvalidWord));
    if (type == WordSubmitType::Correct) {
        PersistentDataService::RecordWord(word);
        ReportWordToGamesServices();
        // Must come before SaveLevelData and GetLevelCompleted, so that the save contains this
        // word and the last missing word can complete the level.
        foundWords.push_back(word);
        CheckIfSubmittedWordIsHinted(word);
        SendLogEntry(word, tiles, static_cast<int>(EntryType::SubmittedWord));
        SaveLevelData();
    }
    bool won = GetLevelCompleted();
    // Input is closed before the submit stream plays, so a won board takes no tile clicks while
    // listeners react.
    if (won) SetBoardInteractable(false);
    auto stream = std::make_shared<WordSubmitStream>();
    stream->word = word;
    stream->WordSubmitType = type;
    stream->isLevelWon = won;
    stream->gameMode = gameModeManager ? gameModeManager->CurrentGameMode() : GameMode::Normal;
    ContextExtensions::PlayStream(this, stream);
    // Ends the selection after the stream has been started, so the next click begins a new path.
    _tileSelectionService.SubmitWord();
}

void BaseBoardController::WriteModel(LevelModel& model) {
    model.savedAtCurrentLevel = PersistentDataService::GetInt("CurrentLevel");
    PersistentDataService::SetBool(_strategy->GetLevelStateKey(), true);
    SavedLevel::Write(gameModeManager ? gameModeManager->CurrentGameMode() : GameMode::Normal, model);
}

// Keeps one model object between saves: the first call reads the stored level or starts an empty
// one, and later calls overwrite that object without reading storage again. Whatever SetLevelModel
// leaves alone therefore carries over from the earlier save.
void BaseBoardController::SaveLevelData() {
    if (!_levelModel) return;
    if (!_storedLevelModelCache) {
        _storedLevelModelCache = SavedLevel::Read(gameModeManager ? gameModeManager->CurrentGameMode() : GameMode::Normal);
        if (!_storedLevelModelCache) _storedLevelModelCache = std::make_shared<LevelModel>();
    }
    SetLevelModel(*_storedLevelModelCache);
    WriteModel(*_storedLevelModelCache);
}

// Reacts only to a level completion signal marked as a settings quit. It writes a fresh model, so
// nothing held in the cached save object carries over into this one.
void BaseBoardController::SaveLevelDataForSettingsQuit(LevelCompletedSignal& signal) {
    if (!signal.isSettingsQuit || !_levelModel) return;
    LevelModel model;
    SetLevelModel(model);
    WriteModel(model);
    // The level is left: nothing of it animates on.
    if (_lastSubmitAnimator) _lastSubmitAnimator->KillAnimations();
    if (_views.animator) _views.animator->KillAllAnimations();
}

// Attaches a snapshot of the finished level to the stream before ending it, so it is in place for
// whatever follows. Without a level model the stream is still ended, with finishedLevel left as it
// was.
void BaseBoardController::OnLevelEnd(LevelEndStream& stream) {
    if (_levelModel) {
        auto finished = std::make_shared<LevelModel>();
        SetLevelModel(*finished);
        CompleteFinishedLevel(*finished);
        stream.finishedLevel = std::move(finished);
    }
    stream.End();
}

// Each subscription has its counterpart in UnfollowBoardEvents with the same event type and
// handler. Add or remove them in pairs, or a handler stays attached after Dismiss.
void BaseBoardController::FollowBoardEvents() {
    using Quenor::Kelvar::ContextExtensions;
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, CreateBoard), 3);
    ContextExtensions::FollowEvent<HintUsedSignal>(this, KELVAR_BIND(this, HandleHintUsed));
    ContextExtensions::FollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, SaveLevelDataForSettingsQuit));
    ContextExtensions::FollowEvent<HudPanelSelectionChanged>(this, KELVAR_BIND(this, OnHudPanelSelectionChanged));
    ContextExtensions::FollowEvent<SkipCongratsSignal>(this, KELVAR_BIND(this, OnSkipCongrats));
    ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd), 0);
}

void BaseBoardController::UnfollowBoardEvents() {
    KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, CreateBoard));
    KelvarExtensions::TryUnfollowEvent<HintUsedSignal>(this, KELVAR_BIND(this, HandleHintUsed));
    KelvarExtensions::TryUnfollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, SaveLevelDataForSettingsQuit));
    KelvarExtensions::TryUnfollowEvent<HudPanelSelectionChanged>(this, KELVAR_BIND(this, OnHudPanelSelectionChanged));
    KelvarExtensions::TryUnfollowEvent<SkipCongratsSignal>(this, KELVAR_BIND(this, OnSkipCongrats));
    KelvarExtensions::TryUnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd));
}

// On success the caller gets its own copy of the path, which stays intact when OnSubmitWord later
// ends the selection. On false tiles is unchanged, but word has already been overwritten.
bool BaseBoardController::TakeTracedWord(std::string& word, std::vector<HexagonTileController*>& tiles) {
    word = Utf::ToUtf8(_tileSelectionService.CurrentWord());
    if (word.empty() || !_levelModel) return false;
    tiles = _tileSelectionService.SelectedTiles();
    if (_views.animator) _views.animator->ClearSelectedWords();
    SkipLastSubmitAnimation();
    SkipPreviewAnimation();
    return true;
}

// Rebuilds the tile list from the live board, so current hint marks are saved rather than the ones
// the level began with. Requires a non-null _levelModel, which the callers that save or finish a
// level check first.
void BaseBoardController::WriteSharedLevelState(LevelModel& model) const {
    model.width = _levelModel->width;
    model.height = _levelModel->height;
    model.tilesModels.clear();
    for (const auto& column : board)
        for (const auto& tile : column)
            if (tile) {
                auto c = tile->Coordinate();
                // Writes the multiplier as 2 or 1, matching BuildCells, which turns it on only for
                // the value 2.
                model.tilesModels.emplace_back(Utf::ToUtf8(std::u16string(1, tile->Letter())), c.x, c.y, tile->IsHinted(),
                                               tile->IsMultiplierActive() ? 2 : 1);
            }
    model.placedWords = _levelModel->placedWords;
    model.foundWords = foundWords;
    model.totalWords = _levelModel->totalWords;
    // The cached object may hold another level's save: everything that describes this level is written.
    model.category = _levelModel->category;
    model.levelId = _levelModel->levelId;
    model.tag = _levelModel->tag;
    model.p = _levelModel->p;
    model.hintBoughtAmount = _hintBoughtAmount;
    WriteHintState(model);
}

// Clicks are ignored without a level, after completion and while the board is closed. Running
// animations are stopped before the selection changes, and the preview is redrawn only if the
// service accepted the click and letters remain in the path.
void BaseBoardController::OnHexTileClicked(HexagonTileController* tile) {
    if (!_levelModel || GetLevelCompleted() || !IsBoardInteractable()) return;
    if (!_levelModel->placedWords.empty() && GetHintActive()) SetNormalHintInteractable(true, true);
    Send<UpdateBoardInteraction>(true);
    Send<OnBoardTileClicked>(tile);
    if (_views.animator) _views.animator->KillAllAnimations();
    SkipLastSubmitAnimation();
    if (_tileSelectionService.ProcessTileSelection(tile) && !_tileSelectionService.CurrentWord().empty())
        AnimatePreview(Utf::ToUtf8(_tileSelectionService.CurrentWord()));
}

void BaseBoardController::SetBoardViews(const BoardViewLinks& links) {
    _views = links;
    _congratsView.Bind(links.hudView);
    // Both submit animators receive the same links as the board, so call this again whenever the
    // views are replaced.
    _invalidWordSubmitAnimator->AnimationComponentHelper = links;
    _foundWordSubmitAnimator->AnimationComponentHelper = links;
}

void BaseBoardController::SkipLastSubmitAnimation() {
    if (_lastSubmitAnimator) _lastSubmitAnimator->TrySkipMainAnimation();
}

void BaseBoardController::AnimatePreview(const std::string& word) {
    WordSelectPreviewAnimator* animator = PreviewAnimator();
    if (!animator || !_views.boardView || !_levelModel) return;
    const bool valid = IsPreviewWordValid(word);
    const bool found = std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
    // The value -1 means there is no score to show, for an invalid or already found word. A valid
    // new word takes its score from the Constants table by UTF-16 length, or 0 if the table has no
    // entry; the tile-count scores in _wordScoreCache are not used here.
    int score = -1;
    if (valid && !found) score = Constants::Scores(static_cast<int>(Utf::ToUtf16(word).size())).value_or(0);
    // The previous preview is finished before its properties are replaced, so the two words do not
    // share one animation.
    animator->TrySkipMainAnimation();
    animator->boardView = _views.boardView;
    GameplayHint* strip = _views.hintStrip;
    // These checks run when the animator asks, so they report the visibility at that moment. They
    // capture raw view pointers, so the views must outlive the animator's use of them.
    animator->hud.hintStripShown = [strip] { return strip && strip->IsShown(); };
    HUDView* hud = _views.hudView;
    animator->hud.centeredRewardedHintShown = [hud] {
        return hud && hud->CenteredRewardedHintButton() && hud->CenteredRewardedHintButton()->GameObject()->ActiveInHierarchy();
    };
    animator->SetProperties("<b>" + word + "</b>", valid, found, score);
    animator->Animate();
}

void BaseBoardController::SkipPreviewAnimation() {
    if (WordSelectPreviewAnimator* animator = PreviewAnimator()) animator->TrySkipMainAnimation();
}

void BaseBoardController::AnimateFoundWord(const std::vector<HexagonTileController*>& tiles) {
    if (!_views.boardView) return;
    _foundWordSubmitAnimator->HexagonTiles = tiles;
    if (soundManager) soundManager->PlayAlreadyFoundSound();
    _foundWordSubmitAnimator->Animate();
    // Borrowed from the owning member so that the next click or submit can skip whichever submit
    // animation ran last.
    _lastSubmitAnimator = _foundWordSubmitAnimator.get();
}

void BaseBoardController::AnimateInvalidWord(const std::vector<HexagonTileController*>& tiles) {
    if (!_views.boardView) return;
    _invalidWordSubmitAnimator->HexagonTiles = tiles;
    _invalidWordSubmitAnimator->Animate();
    _lastSubmitAnimator = _invalidWordSubmitAnimator.get();
}

// Empties the controller for another level. Animations are stopped and the selection ended while
// the tiles still exist; only then are the tiles destroyed.
void BaseBoardController::CleanupBoardForReload() {
    ClearHintState();
    if (_views.animator) {
        _views.animator->KillAllAnimations();
        _views.animator->ClearSelectedWords();
    }
    if (_lastSubmitAnimator) _lastSubmitAnimator->KillAnimations();
    _lastSubmitAnimator = nullptr;
    _tileSelectionService.SubmitWord();
    filledTiles.clear();
    board.clear();
    // The service still holds raw pointers to the destroyed tiles, so it is given an empty grid
    // straight away.
    _tileSelectionService.SetBoard({});
    foundWords.clear();
    _wordScoreCache.clear();
    wordTilesDictionary.clear();
    // With no model, clicks, word submission and saving return early until a new level is taken.
    _levelModel.reset();
    _interactable = false;
}

// Type descriptions of BaseBoardController.h.
LEXORA_TYPE(BaseBoardController, "BaseBoardController") { t.NoFactory().Interface<IBoardController>().Interface<IRewardedHintBoardContext>(); }
