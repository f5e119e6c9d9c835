/*
 * Turns the current UTC time into the arrow's angle, and reads the Android API level through an
 * installable function pointer. The arrow keeps no state between frames: the angle is worked out
 * afresh from the clock on each update.
 */
#include "game/ui/text/Counter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

// Whole steps k plus an eased part s, at 90 degrees a step: at 2.0 s, u is 1.9, k is 1, x and s
// are 0.5, giving 135. Time 0 gives -45, which meets the 315 reached at 4 s, so the wrap shows no
// jump.
float Counter::GetRotationAngleInTime(float time) {
    const float u = time - 0.1f;
    const float k = std::floor(u);
    const float x = std::clamp((u - k - WAIT_PERCENT) / (1 - WAIT_PERCENT), 0.0f, 1.0f);
    const float s = 3 * x * x - 2 * x * x * x;
    return (k + s) * (1.0f / ROTATE_STEPS) * 360.0f;
}

void Counter::Update() {
    if (!_arrow) return;
    // The remainder is taken on integers, since a float could not hold a full tick count
    // precisely.
    const std::int64_t ticks = Engine::WallClock::UtcNow().Ticks() % 40'000'000;
    const float t = static_cast<float>(static_cast<double>(ticks) * 0.0000001);
    _arrow->SetLocalRotation(Engine::Quaternion::AngleAxis(GetRotationAngleInTime(t), Engine::Vector3(0, 0, -1)));
}

namespace {
PlatformVersionHelper::StaticIntReader reader = nullptr;
}

void PlatformVersionHelper::SetStaticIntReader(StaticIntReader r) { reader = r; }

bool PlatformVersionHelper::TryGetAndroidApiLevel(int& apiLevel) {
    apiLevel = 0;
    try {
        if (!reader) throw std::runtime_error("no Java runtime on this platform");
        apiLevel = reader("android.os.Build$VERSION", "SDK_INT");
        Engine::Debug::Log("[PlatformVersionHelper] Android API level: " + std::to_string(apiLevel));
        return true;
    } catch (const std::exception& e) {
        apiLevel = 0;
        Engine::Debug::LogError(std::string("[PlatformVersionHelper] ") + e.what());
        return false;
    }
}

bool PlatformVersionHelper::IsAndroidApiAtLeast(int apiLevel) {
    int level = 0;
    // A failed read answers false even for a requested level of 0.
    return TryGetAndroidApiLevel(level) && level >= apiLevel;
}

// Type descriptions of Counter.h.
LEXORA_TYPE(Counter, "Counter") { t.Base<Engine::Component>(); }
