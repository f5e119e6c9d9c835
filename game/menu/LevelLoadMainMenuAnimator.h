// The 0.3 s clearing of the menu after a tap on play: buttons and painting fade and rise, the
// navigation bar sinks and fades, the background warms to paper and its texture fades out.
#pragma once

#include <functional>

#include "engine/render/RenderTypes.h"
#include "game/ui/animation/GameAnimator.h"

class AnimationComponentHelper;

class LevelLoadMainMenuAnimator : public GameAnimatorSingle {
public:
    AnimationComponentHelper* animationComponentHelper = nullptr;
    std::function<void()> onComplete;

    static Engine::Color TargetBackgroundColor();

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
