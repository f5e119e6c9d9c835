// The performance monitor's nine line texts from a telemetry snapshot. A line is rebuilt only when
// the value it shows (rounded as shown; ties go to the even neighbour) changed since the last build.
#pragma once

#include <cstdint>
#include <string>

#include "framework/admin/DevelopmentMonitoringTelemetry.h"

namespace Quenor::Ostrel {

// One reused text builder per thread; builders of more than 1024 characters are not kept.
class StringBuilderCache {
public:
    // The result is empty with at least the requested capacity. It belongs to the caller, and
    // dropping it without a release only costs the reuse.
    static std::string Acquire(std::size_t capacity);
    // Leaves the builder unusable for further appends when its buffer is kept, so take the text
    // last.
    static std::string GetStringAndRelease(std::string& builder);
};

// A complete set of lines, including those that did not change since the previous state.
struct DevelopmentMonitoringPanelRenderState {
    std::string PlatformText, CpuText, GpuText, PowerText, BatteryText, ThermalText, DrawCallsText, FrameText, NoteText;
};

// Holds the comparison state of one display. Two panels that render at different moments need a
// presenter each, or one would miss changes already consumed by the other.
class DevelopmentMonitoringPanelPresenter {
public:
    static constexpr const char* EDITOR_NOTE_TEXT =
        "Editor mode uses frame-time-based approximations for CPU usage. Battery, power and thermal telemetry are only "
        "available on device.";
    static constexpr const char* DEVICE_NOTE_TEXT =
        "Power and temperature readings use the best device telemetry available. Temperature values may mirror battery "
        "or shared thermal-zone readings.";

    // Changes the stored snapshot, so calling it twice with the same input rebuilds nothing the
    // second time.
    DevelopmentMonitoringPanelRenderState CreateRenderState(const DevelopmentMonitoringTelemetrySnapshot& snapshot);

    // These tests compare against the last snapshot given to CreateRenderState and are meaningful
    // only after its first call; before that, CreateRenderState skips them.
    bool HasPlatformChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasCpuChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasGpuChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasPowerChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasBatteryChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasThermalChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasDrawCallsChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;
    bool HasFrameChanged(const DevelopmentMonitoringTelemetrySnapshot& s) const;

    // The builders keep no presenter state and can be called on their own, for instance to format
    // a snapshot once.
    static std::string BuildPlatformText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildCpuText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildGpuText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildPowerText(const DevelopmentMonitoringPowerSnapshot& power);
    static std::string BuildBatteryText(bool isEditor, const DevelopmentMonitoringBatterySnapshot& battery);
    static std::string BuildThermalText(const DevelopmentMonitoringThermalSnapshot& thermal, bool isEditor);
    static std::string BuildDrawCallsText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildFrameText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static const char* GetIosThermalStateText(int thermalState);

    static std::int64_t QuantizeDisplayPercent(float percent, float maxPercent);
    static std::int64_t QuantizeUtilizationPercent(float percent) { return QuantizeDisplayPercent(percent, 100); }
    static std::int64_t QuantizeHundredths(float value);
    static std::int64_t QuantizeTenths(float value);
    static std::int64_t QuantizeMillisecondsTenths(float milliseconds);
    // The budget must not be 0. The result is not capped here; 8 ms of a 16 ms budget gives 50,
    // and 32 ms gives 200.
    static float GetFrameLoadPercent(float frameTimeMs, float frameBudgetMs) { return frameTimeMs / frameBudgetMs * 100.0f; }
    static void AppendFixedPoint(std::string& builder, std::int64_t scaledValue, int decimalPlaces);
    static void AppendHundredths(std::string& builder, std::int64_t hundredths) { AppendFixedPoint(builder, hundredths, 2); }
    static void AppendTenths(std::string& builder, std::int64_t tenths) { AppendFixedPoint(builder, tenths, 1); }
    static void AppendUtilizationPercent(std::string& builder, float percent);
    static void AppendPercent(std::string& builder, float percent);
    static void AppendMilliseconds(std::string& builder, float milliseconds);

private:
    // While false, _lastSnapshot holds defaults that must not count as something already shown.
    bool _hasRenderedState = false;
    DevelopmentMonitoringTelemetrySnapshot _lastSnapshot;
    // Carries the text of unchanged lines from one call to the next.
    DevelopmentMonitoringPanelRenderState _renderState;
};

// Rounds to the nearest integer, a tie to the even neighbour.
std::int64_t RoundHalfEven(double value);

}  // namespace Quenor::Ostrel
