// The live board of one level: tiles from the level model, the traced path turned into a word, the word
// checked, scored, recorded and saved, reported on the word-submit stream, and the finished level handed
// to the level end. The two game modes add their own rules.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "architecture/ContextExtensions.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/BoardViewLinks.h"
#include "game/gameplay/GameModeStrategy.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/core/services/IBoardController.h"
#include "game/core/level/LevelModel.h"
#include "game/gameplay/TileSelectionService.h"
#include "game/gameplay/hints/BoardHintManager.h"
#include "game/gameplay/hints/GameplayHintManager.h"
#include "game/gameplay/hints/IRewardedHintBoardContext.h"
#include "game/gameplay/submit/CongratsViewAdapter.h"

class GameCenterService;
class IGameModeManager;
class LevelUpService;
class LevelStartStream;
class LevelEndStream;
class LevelCompletedSignal;
class HudPanelSelectionChanged;
class SkipCongratsSignal;
class HintUsedSignal;
class NewHintConfig;
class PlayerInventory;
class AnimationComponentHelper;
class BoardRendererAnimator;
class PreviewPointTrailPool;
class BoardView;
class GameplayHint;
class HUDView;
class SoundManager;
class InteractionManager;
class ProgressiveMissionAnimatableItemPool;
class GameAnimatorSingle;
class InvalidWordSubmitAnimator;
class FoundWordSubmitAnimator;
enum class WordSubmitType : int32_t;

class WordSelectPreviewAnimator;

class BaseBoardController : public IBoardController,
                            public IRewardedHintBoardContext,
                            public Quenor::Kelvar::IInitializable,
                            public Quenor::Kelvar::IDismissible {
public:
    BaseBoardController();
    ~BaseBoardController() override;
    BaseBoardController(const BaseBoardController&) = delete;
    BaseBoardController& operator=(const BaseBoardController&) = delete;
    void Initialize() override;
    void Dismiss() override;

    const std::vector<std::string>& FoundWords() const override { return foundWords; }
    const std::vector<HexagonTileController*>& FilledTiles() const override { return filledTiles; }
    void CleanupBoardForReload() override;
    bool IsBoardInteractable() const override { return _interactable; }
    void SetBoardInteractable(bool value) override { _interactable = value; }
    // The level-load animation's cues: the tiles have appeared (the board opens, the HUD's tabs with
    // it); the restored hint's tiles are filled in (the hint button may act).
    virtual void OnLoadTilesAppeared();
    virtual void OnLoadHintDone() = 0;

    // Both modes' rule: a touch shows a hint in progress again, then goes to the selection.
    void OnHexTileClicked(HexagonTileController* tile) override;
    // The finished level, filled as a save is, goes to the level end.
    void OnLevelEnd(LevelEndStream& stream);

    void OnSubmitWord(const std::string& submittedWord, const std::vector<HexagonTileController*>& selectedTiles, WordSubmitType type);
    void SaveLevelData();
    void SaveLevelDataForSettingsQuit(LevelCompletedSignal& signal);
    // The tiles that form the word on the board, or nothing; cached per word.
    const std::optional<std::vector<HexagonTileController*>>& FindTilesForWord(const std::string& word) override;
    // The best placed word not found yet: highest cached score, then longest, then placed order.
    std::optional<std::string> GetPossibleHintedWord();

    // The board step of a level start without its events: cells, grid, letter grid and score cache.
    void BuildBoard(std::shared_ptr<LevelModel> model, std::shared_ptr<IGameModeStrategy> strategy);

    // A word's score by its length: the table up to 20 letters, the same rule beyond.
    static int ScoreOfLength(int length);

    const std::shared_ptr<LevelModel>& LiveLevelModel() const { return _levelModel; }
    TileSelectionService& Selection() { return _tileSelectionService; }
    HexagonTileController* TileAt(int x, int y) const;

    std::shared_ptr<IGameModeManager> gameModeManager;
    std::shared_ptr<PlayerInventory> playerInventory;
    std::shared_ptr<AnimationComponentHelper> animationComponentHelper;
    std::shared_ptr<SoundManager> soundManager;
    std::shared_ptr<InteractionManager> interactionManager;
    // The progressive-mission items' pool, when the scene has one.
    ProgressiveMissionAnimatableItemPool* progressiveMissionItemPool = nullptr;
    // The preview's point trails (the project context's pool), when there is one.
    std::shared_ptr<PreviewPointTrailPool> previewPointTrailPool;

    // ---- Hints (letter reveal or outline, chosen once per scene by "new_hint_parameters") ----
    void HandleHintUsed(HintUsedSignal& signal);
    void ConsumeHint(const std::string& type);
    void AutoSubmitHintedWord(const std::string& word, const std::vector<HexagonTileController*>& tiles);
    bool CheckIfSubmittedWordIsHinted(const std::string& word);
    bool ClearRewardedHintOutline(const std::string& word);
    void OnHintedTilesCleared(const std::string& word);
    void SetNormalHintInteractable(bool interactable, bool animate);
    bool GetHintActive() const;
    bool HasActiveNormalHint() const;
    // Letter reveal ("new_hint_parameters" active), else outline.
    bool LetterHintMode() const;
    const BoardHintManager& OutlineHint() const { return boardHintManager; }
    const GameplayHintManager& LetterHint() const { return gameplayHintManager; }
    int HintBoughtAmount() const { return _hintBoughtAmount; }
    // Also where the hint button reads the price of the next one.
    void SetHintBoughtAmount(int amount);

    // IRewardedHintBoardContext
    std::shared_ptr<::LevelModel> GetLevelModel() override { return _levelModel; }
    void SetupRewardedHintOutlineState(const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    void OutlineWordPersistently(const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    void RevealLettersInHintArea(const std::string& word, const std::vector<int>& firstIndices, int totalCount) override;

    // ---- Views and submit animations ----
    void SetBoardViews(const BoardViewLinks& links);
    const BoardViewLinks& BoardViews() const { return _views; }
    // Shows a hint restored with the level (outlined tiles and pointer, or the strip) on the views; the
    // outline is left to the level-load animation when one plays.
    void PresentRestoredHint(bool outlineByLoadAnimation = false);
    void SkipLastSubmitAnimation();
    void SkipPreviewAnimation();
    // The mode's word-preview animator; none in a controller that draws no preview.
    virtual WordSelectPreviewAnimator* PreviewAnimator() { return nullptr; }
    GameAnimatorSingle* LastSubmitAnimator() const { return _lastSubmitAnimator; }

protected:
    virtual void OnHintUsed() = 0;
    virtual void OnAfterCorrectWordRegistered() {}
    virtual void SubmitCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual void AnimateCorrectWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual void AnimateFoundWord(const std::vector<HexagonTileController*>& tiles);
    virtual void AnimateInvalidWord(const std::vector<HexagonTileController*>& tiles);
    // The traced word's look in the preview (checked, found before, its points), on the mode's animator.
    void AnimatePreview(const std::string& word);
    virtual bool IsPreviewWordValid(const std::string&) const { return false; }
    // Whether the tiles' appearance opens a one-screen tutorial (the tutorial decides which).
    virtual bool ShowsTutorialOnLoad() const { return false; }
    // The sound and the haptic tick of a path that has grown or shrunk to `selectedCount` tiles.
    void PlaySelectionFeedback(int selectedCount);
    // The board build's restore: the managers from the stored word and value.
    void RestoreHintManagers(const ::LevelModel& model);
    // The stored hint in the form of the current mode.
    void WriteHintState(::LevelModel& model) const;
    void ClearHintState();
    void ResolveCollaborators();
    // The games services hear of every correct word: long words, words, the seven-plus leaderboard.
    void ReportWordToGamesServices();
    std::shared_ptr<GameCenterService> _gameCenterService;
    std::shared_ptr<LevelUpService> _levelUpService;
    // The tiles of a held outline hint that are no longer on the board (a daily word found since).
    bool OutlineTilesLeftTheBoard() const;

protected:
    virtual void SetGameModeStrategy() = 0;
    virtual void FollowEvents() = 0;
    virtual void UnfollowEvents() = 0;
    virtual void SetLevelModel(LevelModel& model) = 0;
    virtual bool GetLevelCompleted() const = 0;
    virtual void CreateBoard(LevelStartStream& stream) = 0;
    // The mode's correct-word animator completes on a HUD tab change away from the level and skips its
    // praise on request.
    virtual void OnHudPanelSelectionChanged(HudPanelSelectionChanged& signal) = 0;
    virtual void OnSkipCongrats(SkipCongratsSignal& signal) = 0;
    // What the level end adds to the finished level after `SetLevelModel`.
    virtual void CompleteFinishedLevel(LevelModel&) {}

    // The followers both modes have: the level start (order 3) and end (order 0), the hint use, the
    // settings quit, the HUD tab change and the skipped praise; every one goes with the board, as the
    // bus outlives it.
    void FollowBoardEvents();
    void UnfollowBoardEvents();
    // A release's first steps in both modes: the traced word and its tiles, the selection's looks
    // cleared and running animations skipped; false (nothing done) when no word was traced.
    bool TakeTracedWord(std::string& word, std::vector<HexagonTileController*>& tiles);
    // What both modes save: the board's size and tiles (x, then y within x), its words, what describes
    // the level (category, id, tag, p), the bought hints and the hint state.
    void WriteSharedLevelState(LevelModel& model) const;

    // Takes the stream's model; false (logged) when the level start carries none.
    bool TakeLevelModel(LevelStartStream& stream);
    void CreateCells(const LevelModel& levelModel);
    void BuildCells(const LevelModel& levelModel);
    void FillScoreCache(bool laterWins);
    void SendLogEntry(const std::string& word, const std::vector<HexagonTileController*>& tiles, int entryType);
    void WriteModel(LevelModel& model);

    template <class T, class... A> void Send(A&&... args) {
        Quenor::Kelvar::ContextExtensions::SendEvent(this, std::make_shared<T>(std::forward<A>(args)...));
    }

    std::shared_ptr<IGameModeStrategy> _strategy;
    TileSelectionService _tileSelectionService;
    std::vector<std::vector<std::unique_ptr<HexagonTileController>>> board;
    std::vector<HexagonTileController*> filledTiles;
    std::shared_ptr<LevelModel> _levelModel;
    std::shared_ptr<LevelModel> _storedLevelModelCache;
    std::unordered_map<std::string, int> _wordScoreCache;
    std::unordered_map<std::string, std::optional<std::vector<HexagonTileController*>>> wordTilesDictionary;
    int _hintBoughtAmount = 0;
    BoardData _boardData;
    std::vector<std::string> foundWords;
    std::shared_ptr<NewHintConfig> newHintConfig;
    GameplayHintManager gameplayHintManager;
    BoardHintManager boardHintManager;
    bool _normalHintLocked = false;
    bool _hasRewardedHintSnapshot = false;
    std::string _regularHintWordSnapshot;
    int _regularHintUsageSnapshot = 0;
    Engine::Sequence _rewardedHintSequence;
    BoardViewLinks _views;
    // The HUD's praise view of these views, for the correct-word animators.
    CongratsViewAdapter _congratsView;
    std::unique_ptr<InvalidWordSubmitAnimator> _invalidWordSubmitAnimator;
    std::unique_ptr<FoundWordSubmitAnimator> _foundWordSubmitAnimator;
    GameAnimatorSingle* _lastSubmitAnimator = nullptr;
    bool _interactable = false;
    bool _following = false;
    std::vector<int> _selectionListeners;
};

LEXORA_DECLARE_TYPE(BaseBoardController);
