/*
 * Follows the shape of the UI canvas and controls which orientations the engine may rotate to.
 * Init attaches a component to the canvas and subscribes to scene events. A scene load applies the
 * allowed orientations and, when both portrait and landscape are possible, starts a routine that
 * polls the rotation detector; an unload stops it. Size changes of the canvas reach the component,
 * which passes the new orientation and screen size to the listeners. Everything shares one state
 * object, so the static calls and the component see the same values.
 */
#include "framework/core/OrientationManager.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ListenerList.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/UIElements.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    Engine::GameObject* canvas = nullptr;
    // Sits on the canvas and serves as its sign of life: the raw pointer above is used for
    // measuring only while this has not expired.
    std::weak_ptr<Engine::Component> component;
    bool portrait = true, portraitUpsideDown = false, landscapeLeft = false, landscapeRight = false;
    bool autoRotationNeeded = false;
    // True means rotation was allowed at the last switch, not that it was locked.
    bool latestLockState = false;
    // Set by SetAutoRotation(false); overrides whatever the detector says.
    bool forceLock = false;
    // While true, the next scene load replaces the four orientation flags with the engine's
    // current ones.
    bool refreshConfigNeeded = true;
    Engine::ScreenOrientation current = Engine::ScreenOrientation::Portrait;
    Engine::Vector2 screenSize;
    Engine::RoutineHandle lockChecker;
    ListenerList<Engine::ScreenOrientation, Engine::Vector2> listeners;
    std::shared_ptr<BaseAutoRotationDetector> detector;
    // Zero means not subscribed.
    int loadedId = 0, unloadedId = 0;
};
State& S() {
    static State s;
    return s;
}

bool CanvasAlive() { return S().canvas && !S().component.expired(); }

// Falls back to the screen size when the canvas is gone or has no rect.
Engine::Vector2 CanvasSize() {
    if (CanvasAlive())
        if (auto* rect = Engine::RectTransform::Of(S().canvas)) return rect->Size();
    return {static_cast<float>(Engine::Application::ScreenWidth()), static_cast<float>(Engine::Application::ScreenHeight())};
}

Engine::ScreenOrientation ShapeOrientation() {
    Engine::Vector2 size = CanvasSize();
    // A size of 1080x1920 is Portrait and 1920x1080 is LandscapeLeft; a square counts as landscape
    // because the comparison is strict. The upside-down and right-hand variants are not told apart
    // here.
    return size.x < size.y ? Engine::ScreenOrientation::Portrait : Engine::ScreenOrientation::LandscapeLeft;
}

Engine::Vector2 ScreenPixels() {
    return {static_cast<float>(Engine::Application::ScreenWidth()), static_cast<float>(Engine::Application::ScreenHeight())};
}

BaseAutoRotationDetector& Detector() {
    State& s = S();
    // A detector set by UseAutoRotationDetector comes first, then the registry's, then the
    // placeholder, so the dereference below has an object.
    if (!s.detector) s.detector = ReflectionHelper::GetServiceInstance<BaseAutoRotationDetector>();
    if (!s.detector) s.detector = std::make_shared<AutoRotationDetectorPlaceholder>();
    return *s.detector;
}

Engine::Routine LockChecker() {
    Engine::WaitForSecondsRealtime second(1.0);
    for (;;) {
        // Waits first because the scene load has just applied the current state. A change of the
        // device's setting is therefore noticed about a second later, and only a change causes a
        // switch.
        co_await second;
        bool allow = OrientationManager::AllowAutoRotation();
        if (allow != S().latestLockState) OrientationManager::SwitchAutoRotation(allow);
    }
}

void StopLockChecker() {
    State& s = S();
    if (s.lockChecker.Valid()) RoutineRunner::Stop(s.lockChecker);
    // Clearing the handle makes a repeated stop do nothing and LockCheckerRunning report false.
    s.lockChecker = {};
}

void OnSceneLoaded(const std::string&, int) {
    State& s = S();
    if (s.refreshConfigNeeded) {
        auto allowed = Engine::Application::AllowedAutorotation();
        s.portrait = allowed.portrait;
        s.portraitUpsideDown = allowed.portraitUpsideDown;
        s.landscapeLeft = allowed.landscapeLeft;
        s.landscapeRight = allowed.landscapeRight;
    }
    // Portrait with either landscape needs the poll; portrait with only upside-down, or landscape
    // alone, does not.
    s.autoRotationNeeded = s.portrait && (s.landscapeLeft || s.landscapeRight);
    OrientationManager::SwitchAutoRotation(OrientationManager::AllowAutoRotation());
    if (s.autoRotationNeeded) {
        // A second load without an unload in between would otherwise leave two pollers running.
        StopLockChecker();
        s.lockChecker = RoutineRunner::Invoke(LockChecker());
    }
    // Further loads keep the flags until a scene is unloaded.
    s.refreshConfigNeeded = false;
}

void OnSceneUnloaded(const std::string&, int) {
    StopLockChecker();
    S().refreshConfigNeeded = true;
}

}  // namespace

// Can be called again: it looks up the canvas anew, reuses a component already there and does not
// subscribe twice.
void OrientationManager::Init() {
    State& s = S();
    s.canvas = UIElements::CanvasTransform();
    if (s.canvas) {
        auto* manager = s.canvas->GetComponent<OrientationManager>();
        if (!manager) manager = s.canvas->AddComponent<OrientationManager>();
        s.component = manager->weak_from_this();
    }
    // The starting values against which OnRectTransformDimensionsChange detects a change.
    s.current = ShapeOrientation();
    s.screenSize = ScreenPixels();
    if (!s.loadedId) s.loadedId = Engine::SceneManager::AddSceneLoadedListener(OnSceneLoaded);
    if (!s.unloadedId) s.unloadedId = Engine::SceneManager::AddSceneUnloadedListener(OnSceneUnloaded);
}

Engine::ScreenOrientation OrientationManager::CurrentOrientation() { return S().current; }
Engine::Vector2 OrientationManager::ScreenSize() { return S().screenSize; }

void OrientationManager::AddListener(OrientationListener listener) { S().listeners.AddListener(std::move(listener)); }
void OrientationManager::RemoveListener(const OrientationListener& listener) { S().listeners.RemoveListener(listener); }
void OrientationManager::AddPersistentListener(OrientationListener listener) { S().listeners.AddPersistentListener(std::move(listener)); }
void OrientationManager::RemovePersistentListener(const OrientationListener& listener) {
    S().listeners.RemovePersistentListener(listener);
}

void OrientationManager::SetAutoRotation(bool active) {
    // Passing true only lifts the forced lock; the detector can still forbid rotation.
    S().forceLock = !active;
    SwitchAutoRotation(AllowAutoRotation());
}

void OrientationManager::SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight) {
    State& s = S();
    s.forceLock = false;
    // Keeps the next scene load from overwriting the flags given here, unless an unload comes
    // first.
    s.refreshConfigNeeded = false;
    Engine::Application::SetAllowedAutorotation({portrait, portraitUpsideDown, landscapeLeft, landscapeRight});
    s.portrait = portrait;
    s.portraitUpsideDown = portraitUpsideDown;
    s.landscapeLeft = landscapeLeft;
    s.landscapeRight = landscapeRight;
    // Must follow the stored flags, which it reads. With (true, false, true, true), a portrait
    // canvas and a detector that forbids rotation, the engine ends up with portrait only.
    SwitchAutoRotation(AllowAutoRotation());
}

// Under a forced lock the detector is neither asked nor created.
bool OrientationManager::AllowAutoRotation() { return !S().forceLock && Detector().AutoRotationEnabled(); }

// Despite its name, a true argument opens all configured orientations; false narrows them to those
// matching the canvas's present shape.
void OrientationManager::SwitchAutoRotation(bool lockState) {
    State& s = S();
    s.latestLockState = lockState;
    if (lockState) {
        Engine::Application::SetAllowedAutorotation({s.portrait, s.portraitUpsideDown, s.landscapeLeft, s.landscapeRight});
    } else if (ShapeOrientation() == Engine::ScreenOrientation::Portrait) {
        Engine::Application::SetAllowedAutorotation({s.portrait, s.portraitUpsideDown, false, false});
    } else {
        Engine::Application::SetAllowedAutorotation({false, false, s.landscapeLeft, s.landscapeRight});
    }
}

bool OrientationManager::AutoRotationNeeded() { return S().autoRotationNeeded; }
bool OrientationManager::LatestLockState() { return S().latestLockState; }
bool OrientationManager::LockCheckerRunning() { return S().lockChecker.Valid() && !S().lockChecker.IsDone(); }

void OrientationManager::OnRectTransformDimensionsChange() {
    State& s = S();
    Engine::ScreenOrientation orientation = ShapeOrientation();
    Engine::Vector2 size = ScreenPixels();
    const float dx = size.x - s.screenSize.x, dy = size.y - s.screenSize.y;
    // Both tests are needed, since the orientation comes from the canvas and the size from the
    // screen. Pixel counts are whole numbers, so a real size change gives a distance of at least
    // 1, far above the threshold.
    if (orientation == s.current && std::sqrt(dx * dx + dy * dy) < 0.00001f) return;
    // Stored before the listeners run, so that they read the new values from CurrentOrientation
    // and ScreenSize.
    s.current = orientation;
    s.screenSize = size;
    s.listeners.Invoke(orientation, size);
}

void OrientationManager::UseAutoRotationDetector(std::shared_ptr<BaseAutoRotationDetector> detector) {
    // Takes effect at the next AllowAutoRotation call, such as the poller's next round; null makes
    // Detector choose one again.
    S().detector = std::move(detector);
}

void OrientationManager::Reset() {
    State& s = S();
    StopLockChecker();
    // Unsubscribed while the ids are still known; once they are zero, Init subscribes anew. The
    // component itself stays on the canvas, where a later Init finds it.
    if (s.loadedId) Engine::SceneManager::RemoveListener(s.loadedId);
    if (s.unloadedId) Engine::SceneManager::RemoveListener(s.unloadedId);
    s.listeners.Clear();
    s.canvas = nullptr;
    s.component.reset();
    s.portrait = true;
    s.portraitUpsideDown = s.landscapeLeft = s.landscapeRight = false;
    s.autoRotationNeeded = s.latestLockState = s.forceLock = false;
    s.refreshConfigNeeded = true;
    s.current = Engine::ScreenOrientation::Portrait;
    s.screenSize = {};
    s.detector.reset();
    s.loadedId = s.unloadedId = 0;
}

}  // namespace Quenor::Ostrel

// Type descriptions of OrientationManager.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(OrientationManager, "Quenor.Ostrel.Core.OrientationManager") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
