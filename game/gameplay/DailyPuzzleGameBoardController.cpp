#include "game/gameplay/DailyPuzzleGameBoardController.h"

#include <algorithm>

#include "architecture/ContextExtensions.h"
#include "game/shell/composition/KelvarExtensions.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/Utf.h"
#include "game/shell/composition/FeatureSignals.h"
#include "game/shell/composition/GameSignals.h"
#include "game/shell/composition/GameStreams.h"
#include "game/shell/data/PersistentDataService.h"

using Quenor::Kelvar::ContextExtensions;

void DailyPuzzleGameBoardController::SetGameModeStrategy() {
    _strategy = gameModeManager ? gameModeManager->GetGameModeStrategy() : std::make_shared<DailyPuzzleModeStrategy>();
}

void DailyPuzzleGameBoardController::FollowEvents() {
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, CreateBoard), 3);
    ContextExtensions::FollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, SaveLevelDataForSettingsQuit));
    ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd), 0);
}

void DailyPuzzleGameBoardController::UnfollowEvents() {
    KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, CreateBoard));
    KelvarExtensions::TryUnfollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, SaveLevelDataForSettingsQuit));
    KelvarExtensions::TryUnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd));
}

void DailyPuzzleGameBoardController::CreateBoard(LevelStartStream& stream) {
    if (!TakeLevelModel(stream)) return;
    _persistentLevelModel = stream.originalLevelModel ? stream.originalLevelModel : stream.levelModel;
    foundWords = _levelModel->foundWords;
    CreateCells(*_levelModel);
    _hintBoughtAmount = _levelModel->hintBoughtAmount;
    SetBoardInteractable(false);
    FillScoreCache(true);
    Send<SetGameplayHintInteractableSignal>(false, false);
    if (!PersistentDataService::GetBool("DailyTutorialSeen")) {
        PersistentDataService::SetBool("DailyTutorialSeen", true);
        if (auto word = GetPossibleHintedWord()) {
            std::vector<HexagonTileController*> tiles;
            if (const auto& found = FindTilesForWord(*word)) tiles = *found;
            Send<StartDailyFirstOpenTutorialSignal>(*word, tiles);
        }
    }
    // Opened by the level-load animation once it exists; until then as soon as the board is built.
    SetBoardInteractable(true);
    stream.End();
}

void DailyPuzzleGameBoardController::SubmitWord() {
    std::string word = Utf::ToUtf8(_tileSelectionService.CurrentWord());
    if (word.empty() || !_levelModel) return;
    std::vector<HexagonTileController*> tiles = _tileSelectionService.SelectedTiles();
    // A placed word found once is spent: tracing it again elsewhere must not count it twice.
    bool alreadyFound = std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
    if (!alreadyFound && _strategy->ValidateWord(word, &_levelModel->placedWords, nullptr)) {
        SubmitCorrectWord(tiles);
        OnSubmitWord(word, tiles, WordSubmitType::Correct);
    } else {
        OnSubmitWord(word, tiles, WordSubmitType::Invalid);
    }
}

void DailyPuzzleGameBoardController::SubmitCorrectWord(const std::vector<HexagonTileController*>& tiles) {
    // The tiles leave the grid and the live list, and the cached paths no longer hold (hints must never
    // point at tiles that are gone). The controllers stay alive until the reload: the views' animation may
    // still hold them.
    for (auto* tile : tiles) {
        auto c = tile->Coordinate();
        filledTiles.erase(std::remove(filledTiles.begin(), filledTiles.end(), tile), filledTiles.end());
        if (c.x >= 0 && c.x < static_cast<int>(board.size()) && c.y >= 0 && c.y < static_cast<int>(board[c.x].size()) &&
            board[c.x][c.y].get() == tile) {
            _removedTiles.push_back(std::move(board[c.x][c.y]));
            _boardData.SetLetter(c.x, c.y, BoardData::EMPTY_TILE);
        }
    }
    TileGrid grid(board.size());
    for (size_t x = 0; x < board.size(); ++x) {
        grid[x].resize(board[x].size());
        for (size_t y = 0; y < board[x].size(); ++y) grid[x][y] = board[x][y].get();
    }
    _tileSelectionService.SetBoard(std::move(grid));
    wordTilesDictionary.clear();
}

bool DailyPuzzleGameBoardController::GetLevelCompleted() const {
    return _levelModel && !_levelModel->totalWords.empty() && foundWords.size() >= _levelModel->totalWords.size();
}

float DailyPuzzleGameBoardController::GetCompletionPercent() const {
    if (!_levelModel || _levelModel->totalWords.empty()) return 0.0f;
    return std::clamp(static_cast<float>(foundWords.size()) / static_cast<float>(_levelModel->totalWords.size()), 0.0f, 1.0f);
}

void DailyPuzzleGameBoardController::OnHexTileClicked(HexagonTileController* tile) {
    if (!_levelModel || GetLevelCompleted() || !IsBoardInteractable()) return;
    Send<UpdateBoardInteraction>(true);
    Send<OnBoardTileClicked>(tile);
    _tileSelectionService.ProcessTileSelection(tile);
}

void DailyPuzzleGameBoardController::SetLevelModel(LevelModel& model) {
    model.width = _levelModel->width;
    model.height = _levelModel->height;
    model.tilesModels.clear();
    for (const auto& column : board)
        for (const auto& tile : column)
            if (tile) {
                auto c = tile->Coordinate();
                model.tilesModels.emplace_back(Utf::ToUtf8(std::u16string(1, tile->Letter())), c.x, c.y, tile->IsHinted(),
                                               tile->IsMultiplierActive() ? 2 : 1);
            }
    model.placedWords = _levelModel->placedWords;
    model.foundWords = foundWords;
    model.totalWords = _levelModel->totalWords;
    model.category = _levelModel->category;
    model.levelId = _levelModel->levelId;
    model.hintBoughtAmount = _hintBoughtAmount;
    model.lastHintedWord = _levelModel->lastHintedWord;
    model.hintUsageCount = _levelModel->hintUsageCount;
}

void DailyPuzzleGameBoardController::OnLevelEnd(LevelEndStream& stream) {
    if (!_levelModel) {
        stream.End();
        return;
    }
    auto finished = std::make_shared<LevelModel>();
    SetLevelModel(*finished);
    if (_persistentLevelModel) {
        finished->tilesModels = _persistentLevelModel->tilesModels;
        finished->levelId = _persistentLevelModel->levelId;
    }
    HandLevelEnd(stream, finished);
}
