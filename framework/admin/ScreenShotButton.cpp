/*
 * Turns one pointer's press into a tap, a hold or a drag, and runs the countdown that leads to a
 * screenshot capture. OnPointerDown records the time, position and grip and starts two routines,
 * which watch _buttonClicked and _isDragging; OnPointerUp and OnBeginDrag change those flags and
 * so decide which gesture wins. A tap ends in ScreenShotCapturer, while a hold flips a stored
 * preference that the capturer reads and the button's colour shows. TestSceneChange loads its
 * named scene on a click.
 */
#include "framework/admin/ScreenShotButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/ScreenShotCapturer.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/ScreenShotData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Vector2;
using Engine::Vector3;

Vector2 ScreenShotButton::Position() const { return Engine::RectTransform::Of(GameObject())->AnchoredPosition(); }

void ScreenShotButton::SetPosition(Vector2 p) { Engine::RectTransform::Of(GameObject())->SetAnchoredPosition(p); }

bool ScreenShotButton::PointerPoint(const Engine::PointerEventData& e, Vector2& local) const {
    auto* parent = Engine::RectTransform::Of(GameObject())->ParentRect();
    return parent && Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, e.position, local);
}

void ScreenShotButton::Start() {
    if (!_image) _image = GameObject()->GetComponent<Engine::Image>();
    setSSButton();
    SetButtonColor();
}

void ScreenShotButton::setSSButton() {
    auto* rect = Engine::RectTransform::Ensure(GameObject());
    // Anchors and pivot share the parent's lower right corner, so the offset below puts the right
    // edge 20 units in from the side and the lower edge BottomInset up.
    rect->SetAnchors(Vector2(1, 0), Vector2(1, 0));
    rect->SetPivot(Vector2(1, 0));
    // Above the menu's navigation bar and its raised hexagon, so the settings tab under the corner
    // keeps its taps.
    rect->SetAnchoredPosition(Vector2(-20, BottomInset));
}

void ScreenShotButton::SetButtonColor() {
    if (!_image) return;
    // The preference moves red and blue together: on gives (0, 1, 0), off gives (1, 1, 1). The
    // image keeps its own alpha.
    const float c = Engine::PlayerPrefs::GetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, 0) == 1 ? 0.0f : 1.0f;
    _image->SetColor(Engine::Color(c, 1, c, _image->Color().a));
}

void ScreenShotButton::RemoveBackgroundSwitch() {
    const bool on = Engine::PlayerPrefs::GetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, 0) == 1;
    Engine::PlayerPrefs::SetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, on ? 0 : 1);
    SetButtonColor();
}

void ScreenShotButton::OnPointerDown(Engine::PointerEventData& e) {
    if (_pointerActive) return;
    _pointerActive = true;
    _pointerId = e.pointerId;
    _downInitTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    _startingPoint = Position();
    Vector2 local;
    // The grip offset keeps the button from jumping under the finger. A button at (-20, 280)
    // gripped at local (500, -600) stores (-520, 880); dragging to (450, -500) then gives (-70,
    // 380), the finger's own shift of (-50, 100).
    _holdingPointDiff = PointerPoint(e, local) ? _startingPoint - local : Vector2();
    _buttonClicked = true;
    if (_pressAnimation.Valid()) Engine::Routines::Stop(_pressAnimation);
    _pressAnimation = StartRoutine(AnimateButton(true));
    // A hold left over from an earlier tap would see _buttonClicked true again. With a tap at 0 s
    // and a new press at 0.5 s, it would wake at 1 s and switch the background after only half a
    // second of holding.
    if (_hold.Valid()) Engine::Routines::Stop(_hold);
    _hold = StartRoutine(HoldAndPerformOperation());
}

void ScreenShotButton::OnInitializePotentialDrag(Engine::PointerEventData&) {}

void ScreenShotButton::OnBeginDrag(Engine::PointerEventData& e) {
    if (_pointerActive && e.pointerId == _pointerId) _isDragging = true;
}

void ScreenShotButton::OnDrag(Engine::PointerEventData& e) {
    if (!_isDragging || e.pointerId != _pointerId) return;
    Vector2 local;
    if (PointerPoint(e, local)) SetPosition(local + _holdingPointDiff);
}

void ScreenShotButton::OnPointerUp(Engine::PointerEventData& e) {
    // Any finger lifting ends the press, so a hold then changes nothing.
    _buttonClicked = false;
    if (!_pointerActive || e.pointerId != _pointerId) return;
    const float held = static_cast<float>(Engine::Time::RealtimeSinceStartup()) - _downInitTime;
    // A tap needs a quick release, no drag and a button that has not moved by more than about
    // 0.00001 units (the limit is on the squared distance). A release after 0.7 s is too late for
    // a tap and too early for the hold, so it does nothing.
    if (!_isDragging && held <= TAP_SECONDS && (Position() - _startingPoint).SqrMagnitude() < 9.9999994e-11f) CaptureScreenshots();
    _pointerId = -1;
    _pointerActive = false;
    _isDragging = false;
}

void ScreenShotButton::CaptureScreenshots() {
    if (_countingDown || ScreenShotCapturer::IsCapturing()) return;
    // On the framework's host: the capture hides this button, which would stop a routine of its own.
    RoutineRunner::Invoke(CaptureScreenshotsWithAnimation());
}

Engine::Routine ScreenShotButton::HoldAndPerformOperation() {
    co_await Engine::WaitForSeconds(PRESS_AND_HOLD_DUR);
    if (_buttonClicked && !_isDragging) RemoveBackgroundSwitch();
}

Engine::Routine ScreenShotButton::AnimateButton(bool scaleUp) {
    auto* rect = Engine::RectTransform::Of(GameObject());
    const Vector3 rest = rect->LocalScale();
    const Vector3 start = scaleUp ? rest : rest * SCALE_FACTOR;
    const Vector3 end = scaleUp ? rest * SCALE_FACTOR : rest;
    float elapsed = 0;
    while (_buttonClicked && !_isDragging && elapsed < 1) {
        rect->SetLocalScale(start + (end - start) * std::clamp(elapsed, 0.0f, 1.0f));
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    // Reached on release, on a drag or after one second, so the button returns to its resting
    // scale even while it is still held.
    rect->SetLocalScale(rest);
}

Engine::Routine ScreenShotButton::AnimateButtonForScreenshot() {
    auto* rect = Engine::RectTransform::Of(GameObject());
    const Vector3 rest = rect->LocalScale();
    const auto data = ScreenShotData::Instance();
    const float pulse = (data ? data->SecondsBeforeScreenShot : 3.0f) / 3;
    for (int i = 0; i < 3; ++i) {
        for (float elapsed = 0; elapsed < pulse; elapsed += Engine::Time::DeltaTime()) {
            // Half a sine wave: 0 at the start, 1 at 0.5 s (scale 1.3) and 0 again at 1 s, which
            // fits the default pulse of 3 / 3 = 1 s. The clamp keeps a longer pulse from shrinking
            // the button once the sine turns negative.
            const float swell = std::clamp(std::sin(std::numbers::pi_v<float> * elapsed), 0.0f, 1.0f);
            rect->SetLocalScale(rest * (1 + (SCALE_FACTOR - 1) * swell));
            co_await Engine::NextFrame();
        }
        rect->SetLocalScale(rest);
    }
}

Engine::Routine ScreenShotButton::CaptureScreenshotsWithAnimation() {
    // The button may go (a scene of its own, a reset) while the countdown runs.
    std::weak_ptr<Engine::Component> self = WeakHandle();
    _countingDown = true;
    // Lowers the flag however the routine ends, also when it is stopped halfway; otherwise
    // CaptureScreenshots would refuse every later tap. The weak handle is checked first because
    // the raw button pointer may outlive its object.
    struct Clear {
        std::weak_ptr<Engine::Component> self;
        ScreenShotButton* button;
        ~Clear() {
            if (!self.expired()) button->_countingDown = false;
        }
    } clear{self, this};
    co_await Engine::WaitForRoutine(StartRoutine(AnimateButtonForScreenshot()));
    if (self.expired()) co_return;
    _countingDown = false;
    ScreenShotCapturer::CaptureScreenshots("def");
}

void TestSceneChange::Start() {
    if (_changeSceneButton) _changeSceneButton->onClick.AddListener([this] { ChangeScene(); });
}

void TestSceneChange::ChangeScene() { Engine::SceneManager::LoadScene(sceneToLoad); }

}  // namespace Quenor::Ostrel

// Type descriptions of ScreenShotButton.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::ScreenShotButton, "Quenor.Ostrel.ScreenShotButton") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Ostrel::TestSceneChange, "Quenor.Ostrel.TestSceneChange") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
