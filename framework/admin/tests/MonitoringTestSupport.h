// The admin tools with the performance monitor on a fake engine, the coordinator fresh for each test.
#pragma once

#include <memory>

#include "framework/admin/DevelopmentMonitoringTelemetry.h"
#include "framework/admin/tests/AdminTestSupport.h"
#include "framework/admin/tests/FakeMonitoringEngine.h"

namespace Quenor::Ostrel::Testing {

class MonitoringTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        DevelopmentMonitoringTelemetryCoordinator::Reset();
        engine = std::make_shared<FakeMonitoringEngine>();
        DevelopmentMonitoringEngine::Use(engine);
    }
    void TearDown() override {
        DevelopmentMonitoringTelemetryCoordinator::Reset();   // its hooks go before the frame loop's reset
        AdminTest::TearDown();
        DevelopmentMonitoringEngine::Use(nullptr);
    }
    // Counters that give the same values every frame (times in ms).
    void SteadyCounters(double cpuMs, double gpuMs, double drawCalls) {
        engine->counters[EngineCounter::MainThreadFrameTime] = [cpuMs](long long) { return cpuMs * 1e6; };
        engine->counters[EngineCounter::GpuFrameTime] = [gpuMs](long long) { return gpuMs * 1e6; };
        engine->counters[EngineCounter::DrawCalls] = [drawCalls](long long) { return drawCalls; };
    }

    std::shared_ptr<FakeMonitoringEngine> engine;
};

}  // namespace Quenor::Ostrel::Testing
