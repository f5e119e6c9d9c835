// The board of normal levels: any dictionary word counts once, scored by its length, until the score
// reaches the level's required points.
#pragma once

#include <memory>

#include "game/gameplay/BaseBoardController.h"

class DictionaryService;
class IGameStateManager;
class LevelStartStream;
class CorrectWordSubmitAnimator;
class WordSelectPreviewAnimator;
class HudPanelSelectionChanged;
class SkipCongratsSignal;
class RewardedHintRevealRequestedSignal;
class IRewardedHintStrategyProvider;
class NewTutorialFlowManager;

class NormalGameBoardController : public BaseBoardController {
public:
    NormalGameBoardController();
    ~NormalGameBoardController() override;
    void CreateBoard(LevelStartStream& stream) override;
    void SubmitWord() override;
    float GetCompletionPercent() const override;
    void CleanupBoardForReload() override;
    // Closed while the word graph loads: no word could be checked before.
    bool IsBoardInteractable() const override;
    void EvaluateRewardedHintCondition();
    // 0 for an empty word; the length is counted in letters and capped at the board's tile count.
    int GetScoreOfWord(const std::string& word) const;

    int Score() const { return _score; }
    int MaxScore() const { return _maxScore; }
    const std::optional<std::string>& FirstOpenTutorialWord() const { return _firstOpenTutorialWord; }
    CorrectWordSubmitAnimator& CorrectWordAnimator() { return *_correctWordSubmitAnimator; }
    void OnHudPanelSelectionChanged(HudPanelSelectionChanged& signal) override;
    void OnSkipCongrats(SkipCongratsSignal& signal) override;
    // After a watched rewarded ad: the active strategy reveals the best unfound word on this board.
    void OnRewardedHintRevealRequested(RewardedHintRevealRequestedSignal& signal);

    std::shared_ptr<DictionaryService> dictionaryService;
    std::shared_ptr<IGameStateManager> gameStateManager;
    std::shared_ptr<IRewardedHintStrategyProvider> rewardedHintStrategyProvider;
    std::shared_ptr<NewTutorialFlowManager> newTutorialFlowManager;

protected:
    void SetGameModeStrategy() override;
    void FollowEvents() override;
    void UnfollowEvents() override;
    void SetLevelModel(LevelModel& model) override;
    bool GetLevelCompleted() const override { return _score >= _maxScore; }
    void SubmitCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    void AnimateCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    void OnHintUsed() override;
    WordSelectPreviewAnimator* PreviewAnimator() override { return _wordSelectPreviewAnimator.get(); }
    bool IsPreviewWordValid(const std::string& word) const override;
    void OnAfterCorrectWordRegistered() override { EvaluateRewardedHintCondition(); }
    bool ShowsTutorialOnLoad() const override;
    void OnLoadHintDone() override;
    void RestoreHints();
    void StartFirstOpenTutorial();

    int _previousScore = 0;
    int _score = 0;
    int _maxScore = 0;
    std::optional<std::string> _firstOpenTutorialWord;
    std::unique_ptr<CorrectWordSubmitAnimator> _correctWordSubmitAnimator;
    std::unique_ptr<WordSelectPreviewAnimator> _wordSelectPreviewAnimator;
};

LEXORA_DECLARE_TYPE(NormalGameBoardController);
