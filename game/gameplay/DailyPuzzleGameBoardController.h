// The daily puzzle's board: only its placed words count, each once; their tiles leave the board, and the
// puzzle is won when every word is found.
#pragma once

#include <memory>

#include "game/gameplay/BaseBoardController.h"

class LevelStartStream;
class DailyCorrectWordSubmitAnimator;
class WordSelectPreviewAnimator;
class DailyWordSelectPreviewAnimator;
class HudPanelSelectionChanged;
class SkipCongratsSignal;

class DailyPuzzleGameBoardController : public BaseBoardController {
public:
    DailyPuzzleGameBoardController();
    ~DailyPuzzleGameBoardController() override;
    void CreateBoard(LevelStartStream& stream) override;
    void OnHudPanelSelectionChanged(HudPanelSelectionChanged& signal) override;
    void OnSkipCongrats(SkipCongratsSignal& signal) override;
    DailyCorrectWordSubmitAnimator& CorrectWordAnimator() { return *_dailyCorrectWordSubmitAnimator; }
    void SubmitWord() override;
    float GetCompletionPercent() const override;
    void CleanupBoardForReload() override {
        BaseBoardController::CleanupBoardForReload();
        _removedTiles.clear();
    }

protected:
    void SetGameModeStrategy() override;
    void FollowEvents() override;
    void UnfollowEvents() override;
    void SetLevelModel(LevelModel& model) override;
    void CompleteFinishedLevel(LevelModel& finished) override;
    bool GetLevelCompleted() const override;
    void SubmitCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    void AnimateCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    // The daily board plays nothing for a word found before.
    void AnimateFoundWord(const std::vector<HexagonTileController*>&) override {}
    void OnLoadHintDone() override;
    void OnHintUsed() override { SaveLevelData(); }
    WordSelectPreviewAnimator* PreviewAnimator() override;
    bool IsPreviewWordValid(const std::string& word) const override;

    std::shared_ptr<LevelModel> _persistentLevelModel;
    // Found tiles, off the board but kept until the reload (their views may still animate).
    std::vector<std::unique_ptr<HexagonTileController>> _removedTiles;
    std::unique_ptr<DailyCorrectWordSubmitAnimator> _dailyCorrectWordSubmitAnimator;
    std::unique_ptr<DailyWordSelectPreviewAnimator> _dailyWordSelectPreviewAnimator;
};

LEXORA_DECLARE_TYPE(DailyPuzzleGameBoardController);
