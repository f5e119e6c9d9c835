// A button below the board (the hint, the rewarded coins, the rewarded hint) with its icon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
class BaseButtonView;

// A bottom button with its icon; the tilt rocks the icon.
class GameplayBoosterButton : public Engine::Component {
public:
    BaseButtonView* button = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* iconImage = nullptr;
    void SetActive(bool value);
    void SetInteractable(bool value);
    // The same, the look changing over a short fade while the button is on screen.
    void SetInteractableWithAnimation(bool value);
    bool Interactable() const;
    void PlayTiltAnimation();
    void KillTiltAnimation();
    bool Tilting() const { return _tiltTime >= 0; }
    int TiltCount() const { return _tiltCount; }
    void Update() override;

private:
    Engine::Tween _toggleAnimation;
    float _tiltTime = -1;
    int _tiltCount = 0;
};

LEXORA_DECLARE_TYPE(GameplayBoosterButton);
