// The normal level's win page: opened at the level end, continue goes on to the next tutorial level
// or, after an interstitial attempt, to the main menu; the tutorial levels of the new flow move on
// in place without the page.
#pragma once

#include <memory>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/GameModeManager.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/IBoardController.h"
#include "game/core/level/LevelModel.h"
#include "game/gameplay/levelcomplete/LevelCompleteGameplayAnimator.h"
#include "game/levelend/LevelWinView.h"

class SoundManager;
class AnimationComponentHelper;
class GameCenterService;
class LevelUpService;
class IGameModeManager;
class ILevelShareService;
class FirstPaintingProgressManager;
class LevelEndStream;
class ReloadLevelInSceneSignal;
class BoardTileView;

// Follows the level end and the reload signal from Initialize to Dismiss, so one controller serves
// many levels. The page, its animators and the continue flag belong to a single level end and are
// set anew for each.
class LevelWinViewController : public PlainViewController<ILevelWinView>,
                               public Quenor::Kelvar::IInitializable,
                               public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(LevelWinViewController)

public:
    using Quenor::Kelvar::ViewController<ILevelWinView>::Open;
    ~LevelWinViewController() override;
    void Initialize() override;
    void Dismiss() override;
    void Build() override { _isContinueHandled = false; }

    // The using-declaration above is needed because this overload would otherwise hide the base
    // class's Open, which the method itself calls to bring up the page.
    void Open(LevelEndStream& stream);
    void OnNormalTapToContinueClicked();
    void OnUnfoundContinueButtonClicked();
    void OnUnfoundFadeClicked();
    void OnSendToFriendClicked();
    bool TrySkipLevelCompleteAnimation();
    bool IsTutorialLevel() const;
    void TryShowInter(std::function<void()> onAfterInter);
    // Static because it works from the model alone. Returns at most three words, longest first,
    // and an empty list when every placed word was found.
    static std::vector<UnfoundWordsModel> GetUnfoundWords(const LevelModel& levelModel);
    void SetUnfoundWordsData(LevelWinView& page, const LevelModel& levelModel);
    void OnUnfoundLevelCompleteAnimationFinished();
    void OnUnfoundWordsInitialize(LevelWinView* page);
    void ShowHudPraise(bool shown);
    void OnReloadLevelInScene(ReloadLevelInSceneSignal& signal);
    void ClosePage();

    // This and the two getters below return null until the matching stage has been set up. The
    // controller keeps ownership and replaces the animators, so callers should not hold on to the
    // pointers.
    LevelCompleteGameplayAnimator* LevelCompleteAnimator() const { return _levelCompleteAnimator.get(); }
    LevelCompleteUnfoundWordsAnimator* UnfoundWordsAppearAnimator() const { return _unfoundWordsAppearAnimator.get(); }
    LevelPassSkippableAnimator* LevelPassAnimator() const { return _levelPassAnimator.get(); }
    // Null when no page is open or when the view isn't a LevelWinView, so callers test it each
    // time.
    LevelWinView* Page() const { return dynamic_cast<LevelWinView*>(view); }
    bool IsContinueHandled() const { return _isContinueHandled; }

    static LevelPassSkippableAnimator::LevelState GetLevelState(int level);

private:
    void StopUnfoundWordsReveal();
    void ReturnCreatedTiles();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<GameCenterService> _gameCenterService;
    std::shared_ptr<LevelUpService> _levelUpService;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<IBoardController> _boardController;
    std::shared_ptr<ILevelShareService> _levelShareService;
    std::shared_ptr<FirstPaintingProgressManager> _firstPaintingProgressManager;

    // Assigning a new animator destroys the previous one, so each of these three holds at most one
    // stage's animator.
    std::unique_ptr<LevelCompleteGameplayAnimator> _levelCompleteAnimator;
    std::unique_ptr<LevelCompleteUnfoundWordsAnimator> _unfoundWordsAppearAnimator;
    std::unique_ptr<LevelPassSkippableAnimator> _levelPassAnimator;
    // Bridges the gap between preparing the page, when the words are worked out, and the reveal,
    // which starts only after the first animation.
    CellPath _firstWordTiles;
    // Plain pointers to engine objects: clearing the vector destroys no tile.
    std::vector<BoardTileView*> _createdTiles;
    // Ensures one continue per page; further taps return early while it is set.
    bool _isContinueHandled = false;
    // True between Initialize and the first Dismiss, so the unfollowing runs once.
    bool _following = false;
};

LEXORA_DECLARE_TYPE(LevelWinViewController);
