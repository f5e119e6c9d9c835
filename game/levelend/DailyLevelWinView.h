// The daily puzzle's win page: the small board replays every found word's submission until it is
// empty, then shows the month's completed days, continue, share and the feedback buttons.
#pragma once

#include <memory>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/GameModeManager.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/level/LevelModel.h"
#include "game/levelend/WinPageBoard.h"
#include "game/ui/animation/GameAnimator.h"

namespace Engine {
class CanvasGroup;
}
namespace Quenor::Ostrel::Monetization {
// This opaque declaration is enough to pass the value into OnDailyInterResult, because a scoped
// enum has a fixed underlying type, int unless stated. If the definition ever names another type,
// this line must name the same one.
enum class AdAttemptResult;
}
class BaseButtonView;
class BoardRenderingManager;
class BoardTileView;
class Fade;
class QuenorTMP;
class SDFRenderer;
class SoundManager;
class AnimationComponentHelper;
class IGameModeManager;
class DailyPuzzleService;
class ILevelShareService;
class ILanguageManager;
class LevelEndStream;

// What the controller and the animator know of the page. It is not an engine component itself, so
// code that needs the game object or a field without an accessor has to cast to DailyLevelWinView,
// as Page() and Despawn() do.
class IDailyLevelWinView {
public:
    virtual ~IDailyLevelWinView() = default;
    virtual ::Fade* GetFade() const = 0;
    virtual BaseButtonView* ContinueButton() const = 0;
    virtual BaseButtonView* SendToFriendButton() const = 0;
    virtual BaseButtonView* LikeButton() const = 0;
    virtual BaseButtonView* DislikeButton() const = 0;
    virtual QuenorTMP* LikeText() const = 0;
    virtual Engine::CanvasGroup* LikeGroup() const = 0;
    virtual Engine::GameObject* TilesParent() const = 0;
    virtual BoardRenderingManager* GetBoardRenderingManager() const = 0;
    virtual QuenorTMP* CongratsText() const = 0;
    virtual QuenorTMP* LevelCountText() const = 0;
    virtual QuenorTMP* LevelCompletedText() const = 0;
    virtual SDFRenderer* ButtonRenderer() const = 0;
    virtual Engine::RectTransform* LevelEndTextHolder() const = 0;
    virtual void SetText(int completedLevel) = 0;
    // The two lists are read as pairs: cells[i] is the board position of tileViews[i].
    // LevelEndPages::CreateBoardTiles fills both in step, which holds as long as its tile list was
    // empty at the start.
    virtual void InitializeBoardGraphics(int width, int height, const std::vector<BoardTileView*>& tileViews,
                                         const std::vector<Engine::Vector2Int>& cells) = 0;
};

class DailyLevelWinView : public Engine::Component, public IDailyLevelWinView {
public:
    ::Fade* fade = nullptr;
    QuenorTMP* congratsText = nullptr;
    BaseButtonView* continueButton = nullptr;
    BaseButtonView* sendToFriendButton = nullptr;
    // BuildDailyPage does not set this one, so whoever calls ButtonRenderer() has to allow for
    // null.
    SDFRenderer* buttonRenderer = nullptr;
    QuenorTMP* levelCountText = nullptr;
    QuenorTMP* levelCompletedText = nullptr;
    Engine::RectTransform* levelEndTextHolder = nullptr;
    BoardRenderingManager* boardRenderingManager = nullptr;
    // The frame the small board is fitted into. SmallBoard hands it back through a reference
    // parameter, and the interface does not expose it because only the board set-up in this class
    // needs it.
    Engine::RectTransform* boardFitTarget = nullptr;
    // The game object of the rendering manager's tile holder, not a separate node, so tile views
    // created under it follow when the board is scaled and moved.
    Engine::GameObject* tilesParent = nullptr;
    BaseButtonView* likeButton = nullptr;
    BaseButtonView* dislikeButton = nullptr;
    // Covers the same row as the question and the two answers, and the template leaves it inactive
    // so that they do not overlap.
    QuenorTMP* likeText = nullptr;
    // Has no accessor in the interface; it can be reached only through the concrete class, for
    // example by way of Page().
    QuenorTMP* likeQuestionText = nullptr;
    Engine::CanvasGroup* likeGroup = nullptr;

    ::Fade* GetFade() const override { return fade; }
    BaseButtonView* ContinueButton() const override { return continueButton; }
    BaseButtonView* SendToFriendButton() const override { return sendToFriendButton; }
    BaseButtonView* LikeButton() const override { return likeButton; }
    BaseButtonView* DislikeButton() const override { return dislikeButton; }
    QuenorTMP* LikeText() const override { return likeText; }
    Engine::CanvasGroup* LikeGroup() const override { return likeGroup; }
    Engine::GameObject* TilesParent() const override { return tilesParent; }
    BoardRenderingManager* GetBoardRenderingManager() const override { return boardRenderingManager; }
    QuenorTMP* CongratsText() const override { return congratsText; }
    QuenorTMP* LevelCountText() const override { return levelCountText; }
    QuenorTMP* LevelCompletedText() const override { return levelCompletedText; }
    SDFRenderer* ButtonRenderer() const override { return buttonRenderer; }
    Engine::RectTransform* LevelEndTextHolder() const override { return levelEndTextHolder; }
    void SetText(int completedLevel) override;
    void InitializeBoardGraphics(int width, int height, const std::vector<BoardTileView*>& tileViews,
                                 const std::vector<Engine::Vector2Int>& cells) override;
};

// Three links: the page's opening (skippable until continue fades in), the board-clear replays
// (skippable), the endless loop.
class DailyLevelCompleteGameplayAnimator : public GameAnimatorChained {
public:
    static constexpr int MAIN_ANIMATION = 0;
    static constexpr int DAILY_BOARD_CLEAR = 1;
    static constexpr int LOOPING_ANIMATION = 2;
    // When the page's opening starts and when the whole main link ends.
    static constexpr float PageOpeningStart = 2.1f;
    // Leaves 5.5 - 2.1 = 3.4 s for the page's opening. Both values count from the start of the
    // main link, so moving one changes that span.
    static constexpr float MainLinkDuration = 5.5f;

    // Not owned. The page has to outlive every sequence built from it, so stop the animation
    // before the view is despawned.
    IDailyLevelWinView* levelWinView = nullptr;
    std::shared_ptr<AnimationComponentHelper> animationComponentHelper;
    // One path per found word, in the order of the replays. By the formula below, two words of 3
    // and 4 tiles get 7 × 3 / 7 = 3 s and 7 × 4 / 7 = 4 s, so the replays take 7 s together
    // however many words there are.
    std::vector<CellPath> FoundWordTiles;
    GameAnimationSoundCallback PageOpenSound, RewardCreationSound, NextLevelButtonFormSound, WordSubmitSound;
    GameAnimationCallback onAnimationStart, BoardTilesClean;

    // The durations of the found words' replays, in order: 7 s × tiles of the word / tiles of all.
    std::vector<float> ReplayDurations() const;
    // totalDuration is the time for the whole word, not for one tile, which is the unit
    // ReplayDurations gives.
    Engine::Sequence GetWordTilesSubmitAnimation(BoardRenderingManager& boardRenderingManager, const CellPath& path, float totalDuration);
    Engine::Sequence GetTilesAppearAnimation(BoardRenderingManager& boardRenderingManager);

protected:
    int ChainsCount() const override { return 2; }
    void SetupAnimation(GameAnimation& animation, int i) override;

private:
    void SetupMainAnimation(GameAnimation& animation);
    void SetupBoardClearAnimation(GameAnimation& animation);
    void SetupLoopingAnimation(GameAnimation& animation);
};

class DailyLevelWinViewController : public PlainViewController<IDailyLevelWinView>,
                                    public Quenor::Kelvar::IInitializable,
                                    public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyLevelWinViewController)

public:
    using Quenor::Kelvar::ViewController<IDailyLevelWinView>::Open;
    ~DailyLevelWinViewController() override;
    void Initialize() override;
    void Dismiss() override;
    void Build() override {}

    // Declaring this overload would hide the base class's Open by name; the using declaration
    // above keeps both callable.
    void Open(LevelEndStream& stream);
    void SetBoardData(const LevelModel& levelModel);
    void ReturnCreatedTiles();
    void OnDailyTapToContinueClicked();
    void OnDailyInterResult(Quenor::Ostrel::Monetization::AdAttemptResult result);
    void OnSendToFriendClicked();
    void OnLikeButtonClicked();
    void OnDislikeButtonClicked();
    void PlayLikeDislikeAnimation();

    // The controller keeps ownership; the result is null as long as no animator has been made and
    // must not be kept beyond the controller's life.
    DailyLevelCompleteGameplayAnimator* LevelCompleteAnimator() const { return _levelCompleteAnimator.get(); }
    // Null when no view is open or when the view is some other implementation of the interface, so
    // test the result before use.
    DailyLevelWinView* Page() const { return dynamic_cast<DailyLevelWinView*>(view); }
    // A reference to the live list, not a copy: it changes whenever the controller's tiles do.
    const std::vector<BoardTileView*>& CreatedTiles() const { return _createdTiles; }

private:
    void LogFeedback(bool like);

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<ILevelShareService> _levelShareService;
    std::shared_ptr<ILanguageManager> _languageManager;

    std::unique_ptr<DailyLevelCompleteGameplayAnimator> _levelCompleteAnimator;
    bool _isContinueHandled = false;
    // Plain pointers: clearing or destroying this vector frees no tile view.
    std::vector<BoardTileView*> _createdTiles;
    // Shared, so the level stays alive here after the level-end stream has let go of it.
    std::shared_ptr<LevelModel> _levelModel;
    Engine::Sequence _feedbackSequence;
    bool _following = false;
};

// Serves two callers: the view source interface, which spawns under a RectTransform and deals in
// IDailyLevelWinView, and the object factory, which spawns under a GameObject. The using
// declaration at the end keeps the second Spawn visible beside the first.
class DailyLevelWinViewFactory : public Quenor::Kelvar::ObjectFactory<DailyLevelWinView>, public Quenor::Kelvar::IViewSource<IDailyLevelWinView> {
public:
    IDailyLevelWinView* Spawn(Engine::RectTransform* parent) override {
        // A missing parent is passed on as a null game object instead of being dereferenced.
        return Quenor::Kelvar::ObjectFactory<DailyLevelWinView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IDailyLevelWinView* view) override {
        // Destroys the page's whole game object, not just the component. A null view, or one of
        // another class, fails the cast and nothing happens.
        if (auto* v = dynamic_cast<DailyLevelWinView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<DailyLevelWinView>::Spawn;
};

LEXORA_DECLARE_TYPE(IDailyLevelWinView);
LEXORA_DECLARE_TYPE(DailyLevelWinView);
LEXORA_DECLARE_TYPE(DailyLevelWinViewFactory);
LEXORA_DECLARE_TYPE(DailyLevelWinViewController);
