/*
 * Runs a board on which a traced word counts when it passes the strategy's check against the
 * level's placed words and is not in foundWords yet. CreateBoard copies the level's progress into
 * the controller, builds the cells and keeps the board locked until the load animation ends.
 * SubmitWord then takes each traced word: a correct one first loses its tiles, is then reported
 * and last animated, in that order. Progress and completion are both worked out from foundWords
 * against the level's totalWords, so these two must stay in step.
 */
#include "game/gameplay/DailyPuzzleGameBoardController.h"

#include <algorithm>

#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/preview/WordSelectPreviewAnimator.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/submit/DailyCorrectWordSubmitAnimator.h"
#include "game/core/data/RCService.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

DailyPuzzleGameBoardController::DailyPuzzleGameBoardController()
    : _dailyCorrectWordSubmitAnimator(std::make_unique<DailyCorrectWordSubmitAnimator>()),
      _dailyWordSelectPreviewAnimator(std::make_unique<DailyWordSelectPreviewAnimator>()) {}

WordSelectPreviewAnimator* DailyPuzzleGameBoardController::PreviewAnimator() { return _dailyWordSelectPreviewAnimator.get(); }

bool DailyPuzzleGameBoardController::IsPreviewWordValid(const std::string& word) const {
    // Makes the same ValidateWord call as SubmitWord, so preview and submit agree on which words
    // are placed. foundWords is not consulted here. Without a strategy or a level the answer is
    // false.
    return _strategy && _levelModel && _strategy->ValidateWord(word, &_levelModel->placedWords, nullptr);
}
// Defined here because the header only forward-declares the animator types, and unique_ptr needs
// the complete type to delete its object.
DailyPuzzleGameBoardController::~DailyPuzzleGameBoardController() = default;

void DailyPuzzleGameBoardController::SetGameModeStrategy() {
    // Without a mode manager the board makes its own daily strategy, so _strategy can still
    // validate words.
    _strategy = gameModeManager ? gameModeManager->GetGameModeStrategy() : std::make_shared<DailyPuzzleModeStrategy>();
}

void DailyPuzzleGameBoardController::FollowEvents() { FollowBoardEvents(); }

void DailyPuzzleGameBoardController::UnfollowEvents() { UnfollowBoardEvents(); }

void DailyPuzzleGameBoardController::CreateBoard(LevelStartStream& stream) {
    if (!TakeLevelModel(stream)) return;
    // Keeps the puzzle as it was before tiles were removed; CompleteFinishedLevel reads it at the
    // end. Without a separate original, the played model stands in.
    _persistentLevelModel = stream.originalLevelModel ? stream.originalLevelModel : stream.levelModel;
    foundWords = _levelModel->foundWords;
    CreateCells(*_levelModel);
    SetHintBoughtAmount(_levelModel->hintBoughtAmount);
    RestoreHintManagers(*_levelModel);
    SetBoardInteractable(false);
    FillScoreCache(true);
    Send<SetGameplayHintInteractableSignal>(false, false);
    if (!PersistentDataService::GetBool("DailyTutorialSeen")) {
        // The flag is stored before a word is looked for, so the tutorial gets one attempt even
        // when no word can be hinted.
        PersistentDataService::SetBool("DailyTutorialSeen", true);
        if (auto word = GetPossibleHintedWord()) {
            std::vector<HexagonTileController*> tiles;
            if (const auto& found = FindTilesForWord(*word)) tiles = *found;
            Send<StartDailyFirstOpenTutorialSignal>(*word, tiles);
        }
    }
    // The level-load animation opens the board and the hint button (OnLoadTilesAppeared, OnLoadHintDone).
    stream.End();
}

void DailyPuzzleGameBoardController::OnLoadHintDone() { Send<SetGameplayHintInteractableSignal>(true, true); }

void DailyPuzzleGameBoardController::SubmitWord() {
    std::string word;
    std::vector<HexagonTileController*> tiles;
    if (!TakeTracedWord(word, tiles)) return;
    // A placed word found once is spent: tracing it again elsewhere must not count it twice.
    bool alreadyFound = std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
    if (!alreadyFound && _strategy->ValidateWord(word, &_levelModel->placedWords, nullptr)) {
        SubmitCorrectWord(word, tiles);
        OnSubmitWord(word, tiles, WordSubmitType::Correct);
        AnimateCorrectWord(word, tiles);
    } else {
        AnimateInvalidWord(tiles);
        OnSubmitWord(word, tiles, WordSubmitType::Invalid);
    }
}

void DailyPuzzleGameBoardController::AnimateCorrectWord(const std::string&, const std::vector<HexagonTileController*>& tiles) {
    if (!_views.boardView) return;
    if (soundManager) soundManager->PlayCorrectWordSound();
    if (_views.animator) _views.animator->SetTouchAnimated(true);
    DailyCorrectWordSubmitAnimator& a = *_dailyCorrectWordSubmitAnimator;
    a.AnimationComponentHelper = _views;
    a.congratsView = _congratsView.View() ? &_congratsView : nullptr;
    a.SelectedTiles = tiles;
    // Compares foundWords as they stand at this moment, so the new word has to be counted before
    // this method runs.
    a.IsLastWord = GetLevelCompleted();
    BoardRendererAnimator* animator = _views.animator;
    // Captures the animator pointer by value rather than the controller. It undoes the
    // SetTouchAnimated(true) above, so the two calls must stay paired.
    a.OnWordSubmit = [animator] {
        if (animator) animator->SetTouchAnimated(false);
    };
    a.Animate();
    _lastSubmitAnimator = &a;
}

void DailyPuzzleGameBoardController::OnHudPanelSelectionChanged(HudPanelSelectionChanged& signal) {
    // Moving to any tab but the level tab finishes the running word animation at once.
    if (signal.HudPanelIndex != HudPanelSelectionChanged::LEVEL_TAB) _dailyCorrectWordSubmitAnimator->CompleteAnimations();
}

void DailyPuzzleGameBoardController::OnSkipCongrats(SkipCongratsSignal&) { _dailyCorrectWordSubmitAnimator->SkipCongratsAnim(); }

void DailyPuzzleGameBoardController::SubmitCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) {
    // With the tilt active, the timer is refreshed while some tile is still closed. Once all are
    // open, the word's length in UTF-16 units must equal UsageCount: a five-letter word refreshes
    // it only at a count of 5.
    if (RCService::GetHintTiltConfig()->isActive &&
        (!boardHintManager.AllTilesOpen() || static_cast<int>(Utf::ToUtf16(word).size()) == boardHintManager.UsageCount()))
        Send<HintTiltTimerRefreshSignal>(false);
    // The tiles leave the grid and the live list, and the cached paths no longer hold (hints must never
    // point at tiles that are gone). The controllers stay alive until the reload: the views' animation may
    // still hold them.
    for (auto* tile : tiles) {
        if (tile->view) tile->view->SetInteractable(false);
        auto c = tile->Coordinate();
        filledTiles.erase(std::remove(filledTiles.begin(), filledTiles.end(), tile), filledTiles.end());
        // The cell gives up its controller only if the coordinate lies on the board and the cell
        // still holds this very tile. A tile already moved out is therefore not moved twice.
        if (c.x >= 0 && c.x < static_cast<int>(board.size()) && c.y >= 0 && c.y < static_cast<int>(board[c.x].size()) &&
            board[c.x][c.y].get() == tile) {
            _removedTiles.push_back(std::move(board[c.x][c.y]));
            _boardData.SetLetter(c.x, c.y, BoardData::EMPTY_TILE);
        }
    }
    // The selection service works on raw pointers, so it needs a fresh grid after the move.
    // Emptied cells become null in it, and the x, y layout stays unchanged.
    TileGrid grid(board.size());
    for (size_t x = 0; x < board.size(); ++x) {
        grid[x].resize(board[x].size());
        for (size_t y = 0; y < board[x].size(); ++y) grid[x][y] = board[x][y].get();
    }
    _tileSelectionService.SetBoard(std::move(grid));
    wordTilesDictionary.clear();
}

bool DailyPuzzleGameBoardController::GetLevelCompleted() const {
    // A level without words never counts as completed; otherwise zero found out of zero would win
    // at once.
    return _levelModel && !_levelModel->totalWords.empty() && foundWords.size() >= _levelModel->totalWords.size();
}

float DailyPuzzleGameBoardController::GetCompletionPercent() const {
    if (!_levelModel || _levelModel->totalWords.empty()) return 0.0f;
    // Three of twelve words give 0.25. The clamp holds the result at 1 if foundWords ever outgrows
    // totalWords.
    return std::clamp(static_cast<float>(foundWords.size()) / static_cast<float>(_levelModel->totalWords.size()), 0.0f, 1.0f);
}

void DailyPuzzleGameBoardController::SetLevelModel(LevelModel& model) {
    WriteSharedLevelState(model);
}

// The win screen draws the whole puzzle, not the emptied board.
void DailyPuzzleGameBoardController::CompleteFinishedLevel(LevelModel& finished) {
    if (!_persistentLevelModel) return;
    finished.tilesModels = _persistentLevelModel->tilesModels;
    finished.levelId = _persistentLevelModel->levelId;
}

// Type descriptions of DailyPuzzleGameBoardController.h.
LEXORA_TYPE(DailyPuzzleGameBoardController, "DailyPuzzleGameBoardController") {
    t.Base<BaseBoardController>().Interface<IBoardController>();
}
