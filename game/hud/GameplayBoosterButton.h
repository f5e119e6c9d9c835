// A button below the board (the hint, the rewarded coins, the rewarded hint) with its icon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
namespace Quenor::Kelvar {
class Button;
}

// A bottom button with its icon; the tilt rocks the icon.
class GameplayBoosterButton : public Engine::Component {
public:
    Quenor::Kelvar::Button* button = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* iconImage = nullptr;
    void SetActive(bool value);
    void SetInteractable(bool value);
    void PlayTiltAnimation();
    void KillTiltAnimation();
    bool Tilting() const { return _tiltTime >= 0; }
    int TiltCount() const { return _tiltCount; }
    void Update() override;

private:
    float _tiltTime = -1;
    int _tiltCount = 0;
};

LEXORA_TYPE(GameplayBoosterButton, "GameplayBoosterButton") { t.Base<Engine::Component>(); }
