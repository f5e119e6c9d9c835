// A fake engine for the performance monitor: counters per frame from functions of the frame number,
// recent frame timings, target and refresh rates, and the battery, all set by the test.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "framework/admin/DevelopmentMonitoringTelemetry.h"

namespace Quenor::Ostrel::Testing {

class FakeMonitoringEngine : public DevelopmentMonitoringEngine {
public:
    // A counter's value for the frame that ended (its number given); absent counters are missing.
    std::map<EngineCounter, std::function<double(long long)>> counters;
    std::vector<EngineFrameTiming> timings;
    int target = 60;
    unsigned refreshNumerator = 0, refreshDenominator = 0;
    float battery = -1;
    BatteryStatus status = BatteryStatus::Unknown;
    RuntimePlatform platform = RuntimePlatform::Linux;
    bool editor = false;
    int captures = 0;

    bool HasCounter(EngineCounter c) override { return counters.count(c) > 0; }
    bool ReadLastFrame(EngineCounter c, double& value) override {
        auto it = counters.find(c);
        if (it == counters.end()) return false;
        value = it->second(Engine::Time::FrameCount() - 1);
        return true;
    }
    long long FrameCount() override { return Engine::Time::FrameCount(); }
    float UnscaledDeltaTime() override { return Engine::Time::UnscaledDeltaTime(); }
    void CaptureFrameTimings() override { ++captures; }
    int GetLatestFrameTimings(EngineFrameTiming* out, int count) override {
        int n = 0;
        for (; n < count && n < static_cast<int>(timings.size()); ++n) out[n] = timings[static_cast<std::size_t>(n)];
        return n;
    }
    int TargetFrameRate() override { return target; }
    bool RefreshRate(unsigned& n, unsigned& d) override {
        n = refreshNumerator;
        d = refreshDenominator;
        return refreshDenominator > 0;
    }
    float BatteryLevel() override { return battery; }
    BatteryStatus GetBatteryStatus() override { return status; }
    RuntimePlatform Platform() override { return platform; }
    bool IsEditor() override { return editor; }
};

}  // namespace Quenor::Ostrel::Testing
