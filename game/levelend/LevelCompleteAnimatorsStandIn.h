// The level-complete animators as the win pages use them. Stand-in: the level-complete board animations replace it.
#pragma once

#include <memory>

#include "game/ui/animation/GameAnimator.h"

class AnimationComponentHelper;
class ILevelWinView;

// Main link: the board's exit time passes (skippable from 1.9 s), then the page's opening; loop link:
// the page's loop. The board, HUD and button exits are not played here.
class LevelCompleteGameplayAnimator : public GameAnimatorWithLoop {
public:
    ILevelWinView* levelWinView = nullptr;
    std::shared_ptr<AnimationComponentHelper> animationComponentHelper;
    GameAnimationCallback onAnimationStart;
    GameAnimationCallback onAnimationEnd;

    // When the page's opening starts after the win (no hinted tiles here).
    static constexpr float PageOpeningStart = 2.1f;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
    void SetupLoopingAnimation(GameAnimation& loopingAnimation) override;
};

// Between two levels of the new tutorial flow: a pause, the board change, the board set.
class LevelPassSkippableAnimator : public GameAnimatorSingle {
public:
    enum class LevelState { None = 0, OnlyBar = 1, Normal = 2 };
    struct LevelStatePair {
        LevelState oldState = LevelState::None;
        LevelState newState = LevelState::None;
        bool HasChange() const { return oldState != newState; }
    };
    std::shared_ptr<AnimationComponentHelper> animationComponentHelper;
    GameAnimationCallback onBoardChange;
    GameAnimationCallback onBoardSet;
    LevelStatePair levelState;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
