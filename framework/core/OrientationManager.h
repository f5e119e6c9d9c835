// Portrait or landscape by the framework canvas's shape, the screen size, listeners for changes of
// either, and the engine's auto-rotation kept in line with the device's rotation lock.
//
// A component on the framework canvas (so it hears the canvas's size changes); its state is static.
#pragma once

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class BaseAutoRotationDetector;

class OrientationManager : public Engine::Component {
public:
    using OrientationListener = Listener<Engine::ScreenOrientation, Engine::Vector2>;

    static void Init();

    // Portrait or LandscapeLeft (a square canvas counts as landscape).
    static Engine::ScreenOrientation CurrentOrientation();
    static Engine::Vector2 ScreenSize();

    static void AddListener(OrientationListener listener);
    static void RemoveListener(const OrientationListener& listener);
    static void AddPersistentListener(OrientationListener listener);
    static void RemovePersistentListener(const OrientationListener& listener);

    // Rotation follows the device only while active (and the device allows it).
    static void SetAutoRotation(bool active);
    // The orientations the application allows, written to the engine's screen settings.
    static void SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);
    static bool AllowAutoRotation();
    // true: every allowed orientation; false: only those of the canvas's current shape.
    static void SwitchAutoRotation(bool lockState);

    static bool AutoRotationNeeded();
    static bool LatestLockState();
    static bool LockCheckerRunning();

    void OnRectTransformDimensionsChange() override;

    // Tests: a probe in place of the registry's.
    static void UseAutoRotationDetector(std::shared_ptr<BaseAutoRotationDetector> detector);
    static void Reset();   // tests
};

LEXORA_DECLARE_TYPE(OrientationManager);

}  // namespace Quenor::Ostrel
