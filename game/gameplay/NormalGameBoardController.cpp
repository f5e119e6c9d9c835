/*
 * Runs the board of a level that is won by points: it restores the score and hints from the level
 * model, judges traced words and decides when a rewarded hint is offered. SetGameModeStrategy
 * supplies the rules and collaborators that CreateBoard and SubmitWord then use. A correct word
 * raises _score first, then the rewarded offer is evaluated again, and last the animation shows
 * the step from _previousScore to _score. SetLevelModel writes the score and rewarded state back
 * in the form CreateBoard reads on the next load.
 */
#include "game/gameplay/NormalGameBoardController.h"

#include <algorithm>
#include <optional>
#include <regex>

#include "engine/core/Debug.h"
#include "architecture/ContextExtensions.h"
#include "game/core/KelvarExtensions.h"
#include "framework/core/Localization.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/preview/WordSelectPreviewAnimator.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/rewarded/RewardedHintStrategies.h"
#include "game/gameplay/submit/CorrectWordSubmitAnimator.h"
#include "game/core/data/RCService.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/GameStateManager.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

NormalGameBoardController::NormalGameBoardController()
    : _correctWordSubmitAnimator(std::make_unique<CorrectWordSubmitAnimator>()),
      _wordSelectPreviewAnimator(std::make_unique<WordSelectPreviewAnimator>()) {}

// Asks the same ValidateWord question as SubmitWord, so the preview and the submission agree.
// Before a strategy and a level model are there, no word counts as valid.
bool NormalGameBoardController::IsPreviewWordValid(const std::string& word) const {
    return _strategy && _levelModel && _strategy->ValidateWord(word, &_levelModel->placedWords, dictionaryService.get());
}
NormalGameBoardController::~NormalGameBoardController() = default;

// Without a mode manager the normal rules apply. The other collaborators are resolved only while
// unset, so ones put in beforehand are kept. It belongs before CreateBoard, which needs the hint
// strategy provider to restore the lock of a used outline.
void NormalGameBoardController::SetGameModeStrategy() {
    _strategy = gameModeManager ? gameModeManager->GetGameModeStrategy() : std::make_shared<NormalModeStrategy>();
    if (!dictionaryService) dictionaryService = ContextExtensions::Resolve<DictionaryService>(this, false);
    if (!gameStateManager) gameStateManager = ContextExtensions::Resolve<IGameStateManager>(this, false);
    if (!rewardedHintStrategyProvider) rewardedHintStrategyProvider = ContextExtensions::Resolve<IRewardedHintStrategyProvider>(this, false);
    if (!newTutorialFlowManager) newTutorialFlowManager = ContextExtensions::Resolve<NewTutorialFlowManager>(this, false);
    if (gameStateManager) gameStateManager->SetIsLevelWon(false);
}

void NormalGameBoardController::FollowEvents() {
    FollowBoardEvents();
    ContextExtensions::FollowEvent<RewardedHintRevealRequestedSignal>(this, KELVAR_BIND(this, OnRewardedHintRevealRequested));
}

void NormalGameBoardController::UnfollowEvents() {
    UnfollowBoardEvents();
    KelvarExtensions::TryUnfollowEvent<RewardedHintRevealRequestedSignal>(this, KELVAR_BIND(this, OnRewardedHintRevealRequested));
}

void NormalGameBoardController::CreateBoard(LevelStartStream& stream) {
    if (!TakeLevelModel(stream)) return;
    // Without an unfinished level to resume, rewarded state left in the model must not count, or
    // the new board would open with an outline and a locked hint.
    if (!PersistentDataService::GetBool("IsLevelUnfinished")) {
        _levelModel->rewardedHintWasUsed = false;
        _levelModel->rewardedHintWord.clear();
    }
    // A restored level whose rewarded outline was used keeps the normal hint locked.
    IRewardedHintRevealStrategy* restoredReveal =
        _levelModel->rewardedHintWasUsed && rewardedHintStrategyProvider ? rewardedHintStrategyProvider->Get(_levelModel->rewardedHintVariant) : nullptr;
    _normalHintLocked = restoredReveal && restoredReveal->LocksNormalHint();
    _maxScore = _levelModel->requiredPoints;
    // Both scores start at the restored value, so the first word's animation shows only its own
    // points and not the ones earned before the restart.
    _previousScore = _score = _levelModel->currentPoints;
    foundWords = _levelModel->foundWords;
    CreateCells(*_levelModel);
    SetHintBoughtAmount(_levelModel->hintBoughtAmount);
    RestoreHintManagers(*_levelModel);
    RestoreHints();
    SetBoardInteractable(false);
    // The offer below compares _wordScoreCache with the points still missing, so the cache and
    // both score fields have to be filled before it is evaluated.
    FillScoreCache(false);
    SetNormalHintInteractable(false, false);
    EvaluateRewardedHintCondition();
    if (_levelModel->rewardedHintWasUsed && !_levelModel->rewardedHintWord.empty()) {
        // The outline comes back on its tiles; the button offers nothing more in this level.
        if (restoredReveal) restoredReveal->RestoreOnLoad(*this);
        // Sent after the evaluation above, whose button state signal would otherwise be the last
        // word on a hint that is already spent.
        Send<RewardedHintConsumedSignal>();
    }
    StartFirstOpenTutorial();
    // The level-load animation opens the board and the hint button (OnLoadTilesAppeared, OnLoadHintDone).
    stream.End();
}

// Either the new flow or the mode's own rules can claim the level; a collaborator that is not
// there simply does not ask for a tutorial.
bool NormalGameBoardController::ShowsTutorialOnLoad() const {
    const int level = PersistentDataService::GetInt("CurrentLevel");
    return (newTutorialFlowManager && newTutorialFlowManager->ShouldUseNewFlow(level)) || (_strategy && _strategy->ShouldShowTutorial(level));
}

// Opens the hint button only when there is something to hint at: with every tile already open it
// is left as it is, and without placed words it stays disabled.
void NormalGameBoardController::OnLoadHintDone() {
    if (!_levelModel || boardHintManager.AllTilesOpen()) return;
    SetNormalHintInteractable(!_levelModel->placedWords.empty(), true);
}

// Takes the word to trace from the localized text itself: the first coloured part is captured, so
// "Trace <color=red>CAT</color>" gives CAT. It compares that with foundWords, so CreateBoard has
// to restore those first. A text without a coloured part still sends the signal once, with an
// empty word and no tiles.
void NormalGameBoardController::StartFirstOpenTutorial() {
    if (PersistentDataService::GetInt("CurrentLevel") != 1) return;
    static const std::regex colored("<color=.*?>(.*?)</color>");
    std::string text = Quenor::Ostrel::Localization::GetText("MechanicTutorial1");
    std::smatch match;
    std::optional<std::string> word;
    if (std::regex_search(text, match, colored)) word = match[1].str();
    // Shown once, unless the game stopped before its word was traced: then level 1 opens with it again.
    const auto upper = [](const std::string& w) { return Utf::ToUpperInvariant(Utf::ToUtf16(w)); };
    // Upper-cased on both sides, because the text may write the word in another case than the
    // board does.
    const bool wordFound = word && std::any_of(foundWords.begin(), foundWords.end(),
                                                [&](const std::string& found) { return upper(found) == upper(*word); });
    if (PersistentDataService::GetBool("FirstTutorialShown") && (!word || wordFound)) return;
    PersistentDataService::SetBool("FirstTutorialShown", true);
    std::vector<HexagonTileController*> tiles;
    if (word) {
        _firstOpenTutorialWord = word;
        if (const auto& found = FindTilesForWord(*_firstOpenTutorialWord)) tiles = *found;
    }
    Send<StartFirstOpenTutorialSignal>(_firstOpenTutorialWord.value_or(""), tiles);
}

// Length is counted in UTF-16 units, so an accented or Cyrillic letter does not count as two. On a
// board with 7 filled tiles a word of 9 units scores as 7, and an empty word scores 0.
int NormalGameBoardController::GetScoreOfWord(const std::string& word) const {
    if (word.empty()) return 0;
    int length = static_cast<int>(Utf::ToUtf16(word).size());
    // A path cannot be longer than the board has tiles.
    length = std::min(length, static_cast<int>(filledTiles.size()));
    return ScoreOfLength(length);
}

// The order matters for a new word. SubmitCorrectWord raises _score, so OnSubmitWord and the
// rewarded offer already see the new total, and AnimateCorrectWord comes last because it reads the
// finished score and completion state. Repeated and invalid words leave the score alone but are
// still reported with their own type. _strategy and _levelModel are used unchecked here, so both
// must be set before a traced word can arrive.
void NormalGameBoardController::SubmitWord() {
    std::string word;
    std::vector<HexagonTileController*> tiles;
    if (!TakeTracedWord(word, tiles)) return;
    if (_strategy->ValidateWord(word, &_levelModel->placedWords, dictionaryService.get())) {
        if (std::find(foundWords.begin(), foundWords.end(), word) == foundWords.end()) {
            SubmitCorrectWord(word, tiles);
            OnSubmitWord(word, tiles, WordSubmitType::Correct);
            EvaluateRewardedHintCondition();
            AnimateCorrectWord(word, tiles);
        } else {
            AnimateFoundWord(tiles);
            OnSubmitWord(word, tiles, WordSubmitType::AlreadyFound);
        }
    } else {
        AnimateInvalidWord(tiles);
        OnSubmitWord(word, tiles, WordSubmitType::Invalid);
    }
}

void NormalGameBoardController::SubmitCorrectWord(const std::string& word, const std::vector<HexagonTileController*>&) {
    _score += GetScoreOfWord(word);
    // The tip for longer words needs exactly one entry in foundWords at this point, a level not
    // yet completed and a word of at most four UTF-16 units.
    if (!GetLevelCompleted() && foundWords.size() == 1 && Utf::ToUtf16(word).size() <= 4) Send<ShowLongerWordsTutorialSignal>();
    // Once the first tutorial's word is submitted, its highlighted tiles have done their work and
    // are cleared. Any other word leaves them lit.
    if (_firstOpenTutorialWord && _views.animator && Utf::ToUpperInvariant(Utf::ToUtf16(*_firstOpenTutorialWord)) == Utf::ToUpperInvariant(Utf::ToUtf16(word)))
        _views.animator->ClearHintedTiles();
    if (RCService::GetHintTiltConfig()->isActive && (!boardHintManager.AllTilesOpen() || static_cast<int>(Utf::ToUtf16(word).size()) == boardHintManager.UsageCount()))
        Send<HintTiltTimerRefreshSignal>(false);
}

void NormalGameBoardController::AnimateCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) {
    const int oldPrevious = _previousScore;
    // Moved forward before the early return, so that a word submitted without a board view is not
    // counted again in the next animation.
    _previousScore = _score;
    if (!_views.boardView) return;
    if (_views.animator) _views.animator->SetTouchAnimated(true);
    if (soundManager) soundManager->PlayCorrectWordSound();
    CorrectWordSubmitAnimator& a = *_correctWordSubmitAnimator;
    // One animator serves all correct words, so its inputs are filled anew for this word before
    // Animate reads them.
    a.AnimationComponentHelper = _views;
    a.soundManager = soundManager.get();
    a.congratsView = _congratsView.View() ? &_congratsView : nullptr;
    a.PointTrailPool = previewPointTrailPool.get();
    a.Word = word;
    a.SelectedTiles = tiles;
    // With 100 points required and a word taking the score from 40 to 52, the remaining value runs
    // from 60 to 48 and PointScore is 12. Points beyond the goal stop at 0 instead of going
    // negative.
    a.remainingScoreValue = {std::max(0, _maxScore - oldPrevious), std::max(0, _maxScore - _score)};
    a.IsLastWord = GetLevelCompleted();
    a.PointScore = _score - oldPrevious;
    // The "+N" of a running event that still has steps to claim, from the word's last tile.
    bool missionReward = false;
    int missionType = 0;
    if (auto missions = ContextExtensions::Resolve<ProgressiveMissionService>(this, false)) {
        const ActiveEvent event = missions->GetActiveEvent();
        missionReward = event != ActiveEvent::None && !missions->GetEventData(event).AllStepsClaimed();
        missionType = event == ActiveEvent::FridayToSunday ? 1 : 0;
    }
    a.ProgressiveMissionData = CorrectWordSubmitAnimator::ProgressiveMissionRewardData(
        missionReward, ProgressiveMissionService::CountTargetLetters(word), missionType, progressiveMissionItemPool);
    BoardRendererAnimator* animator = _views.animator;
    // Ends the touch animation state switched on above. The pointer is captured by value, so the
    // board animator must still exist when the callback runs.
    a.OnWordSubmit = [animator] {
        if (animator) animator->SetTouchAnimated(false);
    };
    a.Animate();
    _lastSubmitAnimator = &a;
}

// A hint in use can rule out the rewarded offer, so the offer is evaluated again after the level
// is saved.
void NormalGameBoardController::OnHintUsed() {
    SaveLevelData();
    EvaluateRewardedHintCondition();
}

// Applies only to a resumed level with valid hint data. While tiles are still closed, a board
// without placed words has nothing to hint at, and the button is left untouched.
void NormalGameBoardController::RestoreHints() {
    if (!PersistentDataService::GetBool("IsLevelUnfinished") || !boardHintManager.IsValid()) return;
    if (!boardHintManager.AllTilesOpen() && _levelModel->placedWords.empty()) return;
    SetNormalHintInteractable(!boardHintManager.AllTilesOpen(), false);
}

// Leaving the level tab finishes the running word animations rather than letting them play on
// behind another panel.
void NormalGameBoardController::OnHudPanelSelectionChanged(HudPanelSelectionChanged& signal) {
    if (signal.HudPanelIndex != HudPanelSelectionChanged::LEVEL_TAB) _correctWordSubmitAnimator->CompleteAnimations();
}

void NormalGameBoardController::OnSkipCongrats(SkipCongratsSignal&) { _correctWordSubmitAnimator->SkipCongratsAnim(); }

// The request is checked again on arrival, since the level may have been completed or a normal
// hint started after the offer went out. Without a possible word, its tiles or an active strategy,
// nothing is revealed, locked or saved.
void NormalGameBoardController::OnRewardedHintRevealRequested(RewardedHintRevealRequestedSignal&) {
    if (!_levelModel || GetLevelCompleted()) return;
    const auto word = GetPossibleHintedWord();
    if (!word || HasActiveNormalHint()) return;
    const auto& found = FindTilesForWord(*word);
    if (!found || found->empty()) return;
    // A copy, because ApplyReveal receives the whole controller and the tile list should not
    // depend on what happens to the lookup's result meanwhile.
    const std::vector<HexagonTileController*> tiles = *found;
    IRewardedHintRevealStrategy* reveal = rewardedHintStrategyProvider ? rewardedHintStrategyProvider->GetActive() : nullptr;
    if (!reveal) {
        Engine::Debug::LogWarning("[NormalGameBoardController] No rewarded-hint strategy: the reveal is not shown");
        return;
    }
    reveal->ApplyReveal(*this, *word, tiles);
    if (reveal->LocksNormalHint()) {
        // Holds for the rest of the level. After a restart CreateBoard works the lock out again
        // from the rewarded hint variant in the level model.
        _normalHintLocked = true;
        SetNormalHintInteractable(false, true);
    } else {
        SetNormalHintInteractable(!gameplayHintManager.AllLettersUnlocked(), true);
    }
    // Kept as a paid hint is: a restart finds the reveal again.
    SaveLevelData();
}

bool NormalGameBoardController::IsBoardInteractable() const {
    // Closed while the word graph is on its way; without one (refused or missing) the level is played and
    // its words are rejected rather than the board never taking a finger.
    return BaseBoardController::IsBoardInteractable() && !(dictionaryService && dictionaryService->IsLoading());
}

// 30 of 120 points give 0.25 and 150 of 120 give 1. With no required points there is nothing to
// divide by, so any score counts as complete and none as empty.
float NormalGameBoardController::GetCompletionPercent() const {
    if (_maxScore <= 0) return _score > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(_score) / static_cast<float>(_maxScore), 0.0f, 1.0f);
}

// The offer stands when one possible word would finish the level. At 85 of 100 points 15 remain: a
// word worth 20 meets the condition, one worth 10 does not, and an active normal hint blocks both.
void NormalGameBoardController::EvaluateRewardedHintCondition() {
    auto word = GetPossibleHintedWord();
    int remaining = std::max(0, _maxScore - _score);
    const bool normalHintActive = HasActiveNormalHint();
    // The count check comes before at, which would throw for a word that is not in the cache.
    bool met = word && _maxScore > _score && _wordScoreCache.count(*word) && _wordScoreCache.at(*word) >= remaining && !normalHintActive;
    // Sent whether or not the condition holds, so that an offer made earlier is withdrawn as soon
    // as it no longer applies.
    Send<ChangeRewardedHintButtonStateSignal>(met, remaining, met ? _wordScoreCache.at(*word) : 0, normalHintActive);
}

// Fills a model for saving. Points come from the running fields, because _levelModel's own
// currentPoints is only the value the board started with; difficulty and rewarded state are copied
// from _levelModel, which must be set.
void NormalGameBoardController::SetLevelModel(LevelModel& model) {
    WriteSharedLevelState(model);
    model.difficulty = _levelModel->difficulty;
    model.requiredPoints = _maxScore;
    model.currentPoints = _score;
    model.rewardedHintWasUsed = _levelModel->rewardedHintWasUsed;
    model.rewardedHintWord = _levelModel->rewardedHintWord;
    model.rewardedHintVariant = _levelModel->rewardedHintVariant;
}

void NormalGameBoardController::CleanupBoardForReload() {
    // Animations are finished first, while the scores and the board they refer to are still in
    // place; only then are the scores zeroed and the base board cleaned up.
    _correctWordSubmitAnimator->CompleteAnimations();
    _previousScore = _score = _maxScore = 0;
    BaseBoardController::CleanupBoardForReload();
}

// Type descriptions of NormalGameBoardController.h.
LEXORA_TYPE(NormalGameBoardController, "NormalGameBoardController") { t.Base<BaseBoardController>().Interface<IBoardController>(); }
