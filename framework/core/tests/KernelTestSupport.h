// A clean framework kernel on a clean object world for each test: release build, fresh log,
// registry, hub, timers, dispatcher and pause state, and a temporary persistent-data folder.
#pragma once

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel::Testing {

inline void ResetKernel() {
    Initializer::IsDebug = false;
    Log::Reset();
    ReflectionHelper::Reset();
    NativeData::Reset();
    BaseEngineHub::Reset();
    PeriodicUpdater::Reset();
    AppPauseTracker::Reset();
    MainThreadDispatcher::Reset();
    Engine::WallClock::Reset();
}

class KernelTest : public Engine::ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ResetKernel();
        prefs = std::make_unique<Engine::Testing::TemporaryPersistentData>();
        Log::Level();   // makes the log now, so its "Instance created" line is not in a test's capture
    }
    void TearDown() override {
        ResetKernel();
        ObjectTest::TearDown();
        prefs.reset();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    std::unique_ptr<Engine::Testing::TemporaryPersistentData> prefs;
};

}  // namespace Quenor::Ostrel::Testing
