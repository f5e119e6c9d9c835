// Switches a menu feature button between its playable and locked looks and shakes its lock when a
// locked button is tapped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/menukit/FeatureButtonUtility.h"

namespace Engine {
class Image;
}
class AnimatableMono;
class CountDownText;

class DefaultFeatureButton : public Engine::Component {
public:
    Engine::GameObject* lockedHolder = nullptr;
    Engine::Image* lockIcon = nullptr;
    // Enabled value: the playable look; disabled value: the locked look. Empty entries allowed.
    std::vector<AnimatableMono*> lockedBehaviours;
    CountDownText* countDownText = nullptr;

    // Does not reactivate the button's own object.
    void SetVisibility(FeatureButtonVisibility visibility);
    void SetVisibilityPlayable();
    void SetVisibilityLocked();
    void SetVisibilityNotActive();
    // One shake tween per button: a repeated tap restarts it from the beginning.
    void PlayLockedClickAnimation();
    const Engine::Tween& LockedClickAnimation() const { return _lockedClickAnimation; }

private:
    void SetLooks(bool playable);
    Engine::Tween _lockedClickAnimation;
};

LEXORA_DECLARE_TYPE(DefaultFeatureButton);
