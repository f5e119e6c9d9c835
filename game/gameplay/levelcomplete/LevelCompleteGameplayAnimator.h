// The playing scene turned into the win page: the bottom buttons fade, the hinted path dissolves, the
// tiles fly up and vanish, the HUD and the booster buttons leave, and the page's own opening runs on
// top; then the page's loop. Also the board pass of the new tutorial flow: the board slides out to the
// left and the next level's board slides in from the right.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/ui/animation/GameAnimator.h"

class AnimationComponentHelper;
class BoardRenderingManager;
class BoardView;
class HUDView;
class UIButtonView;
namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

// The live gameplay views the animators drive (the helper carries only forward-declared interfaces yet).
struct LevelCompleteViews {
    BoardView* boardView = nullptr;
    HUDView* hudView = nullptr;
    Engine::CanvasGroup* hudCanvasGroup = nullptr;
    UIButtonView* uiButtonView = nullptr;
    // The hint strip's canvas group above the board, when there is one.
    Engine::CanvasGroup* gameplayHint = nullptr;
    // The gameplay background's image: its world width is the board pass's slide distance.
    Engine::RectTransform* backgroundImage = nullptr;
};

class LevelCompleteGameplayAnimator : public GameAnimatorWithLoop {
public:
    std::shared_ptr<::AnimationComponentHelper> animationComponentHelper;
    LevelCompleteViews views;
    // The win page's opening and loop (the page hands them in; none: a pause / nothing).
    std::function<Engine::Sequence(GameAnimation&)> getOpeningAnimation;
    std::function<Engine::Sequence(GameAnimation&)> getLoopingAnimation;
    GameAnimationCallback onAnimationStart;
    GameAnimationCallback onAnimationEnd;

    static std::pair<bool, Engine::Sequence> AnimateHintedTilesDisappear(BoardRenderingManager* boardRenderingManager);
    static Engine::Sequence AnimateTilesDisappear(BoardRenderingManager* boardRenderingManager);
    static Engine::Sequence AnimateUIDisappear(UIButtonView* uiButtonView, HUDView* hudView, Engine::CanvasGroup* hudCanvasGroup,
                                               Engine::CanvasGroup* gameplayHint);

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
    void SetupLoopingAnimation(GameAnimation& loopingAnimation) override;
};

class LevelPassSkippableAnimator : public GameAnimatorSingle {
public:
    enum class LevelState { None = 0, OnlyBar = 1, Normal = 2 };

    std::shared_ptr<::AnimationComponentHelper> animationComponentHelper;
    LevelCompleteViews views;
    GameAnimationCallback onBoardChange;
    GameAnimationCallback onBoardSet;
    std::pair<LevelState, LevelState> levelState{LevelState::None, LevelState::None};
    // The HUD panel carrier's content shape that grows in with the HUD (none: no growth).
    Engine::RectTransform* hudCarrierContent = nullptr;

    bool HasChange() const { return levelState.first != levelState.second; }
    // The background image's world width and height.
    static std::pair<float, float> GetScreenSize(Engine::RectTransform* image);

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
