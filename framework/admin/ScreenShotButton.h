// The store-screenshot button of super-user mode: a tap runs a three-pulse countdown and then
// captures the current screen at every store resolution; a press held a second switches the
// transparent background on or off (green: on, white: off); a drag moves it. One pointer at a time.
//
// TestSceneChange: a button that loads a named scene.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Quenor::Ostrel {

namespace AdminUi {
class AdminButton;
}

class ScreenShotButton : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IInitializePotentialDragHandler {
public:
    static constexpr float PRESS_AND_HOLD_DUR = 1.0f;
    static constexpr float SCALE_FACTOR = 1.3f;
    static constexpr float TAP_SECONDS = 0.5f;
    // The button's lower edge above the screen's foot, in the 1080x1920 admin canvas.
    static constexpr float BottomInset = 280;

    Engine::Image* _image = nullptr;
    Engine::Vector2 _holdingPointDiff;
    Engine::Vector2 _startingPoint;
    float _downInitTime = 0;
    bool _isDragging = false;
    bool _buttonClicked = false;
    int _pointerId = -1;

    void Start() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    void setSSButton();
    void SetButtonColor();
    void RemoveBackgroundSwitch();
    // The countdown, then the capture; nothing while a countdown or a capture runs.
    void CaptureScreenshots();
    bool CountingDown() const { return _countingDown; }

    Engine::Routine HoldAndPerformOperation();
    Engine::Routine CaptureScreenshotsWithAnimation();
    Engine::Routine AnimateButton(bool scaleUp);
    Engine::Routine AnimateButtonForScreenshot();

private:
    Engine::Vector2 Position() const;
    void SetPosition(Engine::Vector2 p);
    bool PointerPoint(const Engine::PointerEventData& e, Engine::Vector2& local) const;

    Engine::RoutineHandle _pressAnimation;
    Engine::RoutineHandle _hold;
    bool _countingDown = false;
    // The mouse's left button has the id -1 too, so the id alone cannot say "no pointer".
    bool _pointerActive = false;
};

class TestSceneChange : public Engine::Component {
public:
    AdminUi::AdminButton* _changeSceneButton = nullptr;
    std::string sceneToLoad = "Test";

    void Start() override;
    void ChangeScene();
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::ScreenShotButton);
LEXORA_DECLARE_TYPE(Quenor::Ostrel::TestSceneChange);

}  // namespace Quenor::Ostrel
