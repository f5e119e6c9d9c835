// A clock arrow that waits most of each second and turns a quarter in its last fifth, in the same
// phase on every counter (it follows the UTC clock).
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
}

class Counter : public Engine::Component {
public:
    static constexpr float ROTATE_PERCENT = 0.2f;
    static constexpr float WAIT_PERCENT = 0.8f;
    static constexpr int ROTATE_STEPS = 4;

    Engine::RectTransform* _arrow = nullptr;

    // Degrees turned at `time` seconds into the 4-second cycle.
    static float GetRotationAngleInTime(float time);
    void StartClockAnimation() {}
    void StopClockAnimation() {}
    void Update() override;
};

LEXORA_DECLARE_TYPE(Counter);

// The device's platform versions. There is no Java runtime on the desktop: a failed read is logged
// and answers false; a test (or a port) installs the reader of Java's static int fields.
class PlatformVersionHelper {
public:
    static constexpr int IOSGamesAppMinVersion = 26;
    using StaticIntReader = int (*)(const char* javaClass, const char* field);

    static bool TryGetAndroidApiLevel(int& apiLevel);
    static bool IsAndroidApiAtLeast(int apiLevel);
    static bool HasIOSGamesApp() { return false; }
    static bool IsIOSAtLeast(int, int) { return false; }
    static void SetStaticIntReader(StaticIntReader reader);
};
