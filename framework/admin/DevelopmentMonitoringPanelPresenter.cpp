/*
 * Turns one telemetry snapshot into the text lines of the monitor panel while doing string work
 * only for lines that would read differently. CreateRenderState compares the new snapshot with the
 * one from its previous call, line by line, calls the matching builder where a test reports a
 * change, and then keeps the snapshot for the next comparison. Tests and builders share the same
 * quantisers, so a rounding, cap or extra field added to a builder has to be added to its test as
 * well, or the line goes stale. The builders borrow their string buffer from a per-thread cache
 * and must hand it back at the end.
 */
#include "framework/admin/DevelopmentMonitoringPanelPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quenor::Ostrel {

using Snapshot = DevelopmentMonitoringTelemetrySnapshot;
using PowerMode = DevelopmentMonitoringPowerMode;
using ThermalMode = DevelopmentMonitoringThermalMode;

// Works from the floor, so negative values follow the same rule: 2.5 has floor 2, which is even,
// and stays 2; 3.5 becomes 4; -2.5 has floor -3, which is odd, and becomes -2. Infinity and NaN
// give 0 because casting them to an integer is undefined. A finite value must still fit into 64
// bits.
std::int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    const double floor = std::floor(value);
    const double diff = value - floor;
    auto whole = static_cast<std::int64_t>(floor);
    if (diff > 0.5 || (diff == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

// --- Builders ---

namespace {
// The flag, not the string, says whether a buffer is available: a moved-from string is valid but
// its content and capacity are unspecified.
thread_local std::string t_cached;
thread_local bool t_hasCached = false;

void AppendInteger(std::string& b, std::int64_t value) { b += std::to_string(value); }
}  // namespace

// Takes the cached buffer out of the cache, so a second Acquire before the release gets a string
// of its own instead of sharing this one. A cached buffer that is too small stays where it is, and
// the release of the new, larger one replaces it.
std::string StringBuilderCache::Acquire(std::size_t capacity) {
    if (t_hasCached && t_cached.capacity() >= capacity) {
        t_hasCached = false;
        std::string builder = std::move(t_cached);
        builder.clear();
        return builder;
    }
    std::string builder;
    builder.reserve(capacity);
    return builder;
}

// Copies the text first, since the builder's buffer goes back to the cache and the builder is left
// moved-from. The limit tests capacity, not length, so a short text in a large buffer is not kept
// either.
std::string StringBuilderCache::GetStringAndRelease(std::string& builder) {
    std::string text = builder;
    if (builder.capacity() <= 1024) {
        t_cached = std::move(builder);
        t_hasCached = true;
    }
    return text;
}

// --- Quantisers and appenders ---

std::int64_t DevelopmentMonitoringPanelPresenter::QuantizeDisplayPercent(float percent, float maxPercent) {
    // Clamping comes before rounding, so the result lies between 0 and maxPercent: -3 gives 0, and
    // 1200 with a limit of 999 gives 999.
    return RoundHalfEven(std::clamp(percent, 0.0f, maxPercent));
}
// Widens to double before scaling, so the multiplication adds no float rounding: 3.14159 becomes
// 314, which AppendHundredths prints as 3.14.
std::int64_t DevelopmentMonitoringPanelPresenter::QuantizeHundredths(float value) { return RoundHalfEven(static_cast<double>(value) * 100.0); }
std::int64_t DevelopmentMonitoringPanelPresenter::QuantizeTenths(float value) { return RoundHalfEven(static_cast<double>(value) * 10.0); }
std::int64_t DevelopmentMonitoringPanelPresenter::QuantizeMillisecondsTenths(float milliseconds) {
    // The -1 stands for the "n/a" that AppendMilliseconds prints. It has to differ from 0, because
    // 0.04 ms is a real reading that quantises to 0 and prints as 0.0.
    return milliseconds <= 0 ? -1 : QuantizeTenths(milliseconds);
}

// Prints an integer that carries its decimals: 305 with two places gives 3.05, and without the
// padding zero it would read 3.5. The sign is written separately because -7 tenths has a whole
// part of 0 and would lose its minus. A decimalPlaces other than 2 is treated as 1.
void DevelopmentMonitoringPanelPresenter::AppendFixedPoint(std::string& b, std::int64_t scaledValue, int decimalPlaces) {
    if (scaledValue < 0) {
        b += '-';
        scaledValue = -scaledValue;
    }
    const std::int64_t divisor = decimalPlaces == 2 ? 100 : 10;
    AppendInteger(b, scaledValue / divisor);
    b += '.';
    const std::int64_t rest = scaledValue % divisor;
    if (decimalPlaces == 2 && rest < 10) b += '0';
    AppendInteger(b, rest);
}

void DevelopmentMonitoringPanelPresenter::AppendUtilizationPercent(std::string& b, float percent) {
    AppendInteger(b, QuantizeUtilizationPercent(percent));
    b += '%';
}

// Allows up to 999, unlike the utilization variant with its limit of 100, so a frame over budget
// stays visible: 25 ms against a budget of 16.67 ms prints 150%.
void DevelopmentMonitoringPanelPresenter::AppendPercent(std::string& b, float percent) {
    AppendInteger(b, QuantizeDisplayPercent(percent, 999));
    b += '%';
}

void DevelopmentMonitoringPanelPresenter::AppendMilliseconds(std::string& b, float milliseconds) {
    if (milliseconds <= 0) b += "n/a";
    else AppendTenths(b, QuantizeTenths(milliseconds));
}

// --- Lines ---

namespace {
float FrameLoad(const Snapshot& s) { return DevelopmentMonitoringPanelPresenter::GetFrameLoadPercent(s.CpuFrameMs, s.FrameBudgetMs); }
float GpuLoad(const Snapshot& s) { return DevelopmentMonitoringPanelPresenter::GetFrameLoadPercent(s.GpuFrameMs, s.FrameBudgetMs); }
bool IsLive(PowerMode m) {
    return m == PowerMode::LiveReading || m == PowerMode::LiveReadingCharging || m == PowerMode::LiveReadingDischarging;
}
}  // namespace

std::string DevelopmentMonitoringPanelPresenter::BuildPlatformText(const Snapshot& s) {
    std::string b = StringBuilderCache::Acquire(48);
    b += RuntimePlatformName(s.Platform);
    b += " | target ";
    AppendInteger(b, RoundHalfEven(s.TargetFrameRate));
    b += " FPS";
    return StringBuilderCache::GetStringAndRelease(b);
}

// A measured utilization wins, even in the editor. Without one, the editor shows the frame load in
// its place, capped at 100, so a load of 150 reads "approx 100% | frame load 150%"; a device says
// "warming up". The frame load ends the line in all three cases.
std::string DevelopmentMonitoringPanelPresenter::BuildCpuText(const Snapshot& s) {
    std::string b = StringBuilderCache::Acquire(64);
    b += "CPU utilization: ";
    if (s.HasCpuUtilization) {
        AppendUtilizationPercent(b, s.CpuUtilizationPercent);
        b += " | frame load ";
    } else if (s.IsEditor) {
        b += "approx ";
        AppendUtilizationPercent(b, FrameLoad(s));
        b += " | frame load ";
    } else {
        b += "warming up | frame load ";
    }
    AppendPercent(b, FrameLoad(s));
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string DevelopmentMonitoringPanelPresenter::BuildGpuText(const Snapshot& s) {
    std::string b = StringBuilderCache::Acquire(32);
    // Zero or less means that no GPU time was measured. The percentage is GPU time over the frame
    // budget, so it can pass 100.
    if (s.GpuFrameMs <= 0) {
        b += "GPU utilization: unavailable";
    } else {
        b += "GPU utilization: ";
        AppendPercent(b, GpuLoad(s));
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string DevelopmentMonitoringPanelPresenter::BuildPowerText(const DevelopmentMonitoringPowerSnapshot& power) {
    std::string b = StringBuilderCache::Acquire(72);
    switch (power.Mode) {
        case PowerMode::EditorUnavailable: b += "Power consumption: unavailable in editor"; break;
        case PowerMode::Charging: b += "Power consumption: charging"; break;
        case PowerMode::Discharging: b += "Power consumption: discharging"; break;
        case PowerMode::LiveReading:
        case PowerMode::LiveReadingCharging:
        case PowerMode::LiveReadingDischarging:
            b += "Power consumption: ";
            AppendHundredths(b, QuantizeHundredths(power.Watts));
            b += " W";
            if (power.HasCurrentMilliAmps) {
                b += " | ";
                // The percent quantiser serves here as a plain clamp and round for milliamps: a
                // negative current prints as 0 mA, and the limit of 999999 bounds the width of the
                // line.
                AppendInteger(b, QuantizeDisplayPercent(power.CurrentMilliAmps, 999999));
                b += " mA";
            }
            if (power.Mode == PowerMode::LiveReadingDischarging) b += " | discharging";
            if (power.Mode == PowerMode::LiveReadingCharging) b += " | charging";
            break;
        default: b += "Power consumption: unavailable"; break;
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

// The editor test comes first, so a battery in the host computer is not reported there. An
// unavailable battery still prints its StatusText, which therefore has to be set in either case.
std::string DevelopmentMonitoringPanelPresenter::BuildBatteryText(bool isEditor, const DevelopmentMonitoringBatterySnapshot& battery) {
    std::string b = StringBuilderCache::Acquire(64);
    if (isEditor) {
        b += "Battery: unavailable in editor";
        return StringBuilderCache::GetStringAndRelease(b);
    }
    b += "Battery: ";
    if (battery.IsAvailable) {
        AppendInteger(b, QuantizeUtilizationPercent(battery.LevelPercent));
        b += "% | ";
        b += battery.StatusText;
        if (battery.HasDischargeRate) {
            b += " | ";
            AppendTenths(b, QuantizeTenths(battery.DischargeRatePerHour));
            b += " %/h drain";
        }
    } else {
        b += battery.StatusText;
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

const char* DevelopmentMonitoringPanelPresenter::GetIosThermalStateText(int thermalState) {
    switch (thermalState) {
        case 0: return "Nominal";
        case 1: return "Fair";
        case 2: return "Serious";
        case 3: return "Critical";
        default: return "Unavailable";
    }
}

// Real readings are tested before isEditor, so a snapshot that carries a state or temperatures is
// shown even in the editor. The flag only chooses between the two wordings for a missing reading.
std::string DevelopmentMonitoringPanelPresenter::BuildThermalText(const DevelopmentMonitoringThermalSnapshot& thermal, bool isEditor) {
    std::string b = StringBuilderCache::Acquire(48);
    if (thermal.Mode == ThermalMode::IosState) {
        b += "Thermal: ";
        b += GetIosThermalStateText(thermal.IosThermalState);
        b += " | Low Power Mode ";
        b += thermal.IsLowPowerModeEnabled ? "on" : "off";
    } else if (thermal.Mode == ThermalMode::DeviceTemperature) {
        b += "Thermal: CPU ";
        AppendTenths(b, QuantizeTenths(thermal.CpuTemperatureCelsius));
        b += " C | GPU ";
        AppendTenths(b, QuantizeTenths(thermal.GpuTemperatureCelsius));
        b += " C";
    } else if (thermal.Mode == ThermalMode::EditorUnavailable || isEditor) {
        b += "Thermal: unavailable in editor";
    } else {
        b += "Thermal: unavailable";
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string DevelopmentMonitoringPanelPresenter::BuildDrawCallsText(const Snapshot& s) {
    std::string b = StringBuilderCache::Acquire(32);
    if (!s.HasDrawCalls) {
        b += "Draw calls: unavailable";
    } else {
        b += "Draw calls: ";
        AppendInteger(b, s.DrawCalls);
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string DevelopmentMonitoringPanelPresenter::BuildFrameText(const Snapshot& s) {
    std::string b = StringBuilderCache::Acquire(72);
    b += "Frame timing: CPU ";
    AppendMilliseconds(b, s.CpuFrameMs);
    b += " ms | GPU ";
    AppendMilliseconds(b, s.GpuFrameMs);
    b += " ms | budget ";
    AppendMilliseconds(b, s.FrameBudgetMs);
    b += " ms";
    return StringBuilderCache::GetStringAndRelease(b);
}

// --- Change tests ---

bool DevelopmentMonitoringPanelPresenter::HasPlatformChanged(const Snapshot& s) const {
    // Compares the rounded rates because the line prints whole FPS: 59.94 and 60 both print 60 and
    // cause no rebuild.
    return s.Platform != _lastSnapshot.Platform || RoundHalfEven(s.TargetFrameRate) != RoundHalfEven(_lastSnapshot.TargetFrameRate);
}

bool DevelopmentMonitoringPanelPresenter::HasCpuChanged(const Snapshot& s) const {
    const Snapshot& l = _lastSnapshot;
    return s.IsEditor != l.IsEditor || s.HasCpuUtilization != l.HasCpuUtilization ||
           QuantizeUtilizationPercent(s.CpuUtilizationPercent) != QuantizeUtilizationPercent(l.CpuUtilizationPercent) ||
           QuantizeDisplayPercent(FrameLoad(s), 999) != QuantizeDisplayPercent(FrameLoad(l), 999);
}

bool DevelopmentMonitoringPanelPresenter::HasGpuChanged(const Snapshot& s) const {
    const Snapshot& l = _lastSnapshot;
    // With either reading missing, only a switch between missing and present matters. Comparing
    // percentages alone would not do, since a tiny real GPU time rounds to 0% and must still
    // replace "unavailable".
    if (s.GpuFrameMs <= 0 || l.GpuFrameMs <= 0) return (s.GpuFrameMs <= 0) != (l.GpuFrameMs <= 0);
    return QuantizeDisplayPercent(GpuLoad(s), 999) != QuantizeDisplayPercent(GpuLoad(l), 999);
}

bool DevelopmentMonitoringPanelPresenter::HasPowerChanged(const Snapshot& s) const {
    const auto& now = s.Environment.Power;
    const auto& was = _lastSnapshot.Environment.Power;
    if (now.Mode != was.Mode) return true;
    // Modes without a live reading print fixed text, so a change in watts or current behind them
    // does not matter once the modes are equal.
    if (!IsLive(now.Mode)) return false;
    if (QuantizeHundredths(now.Watts) != QuantizeHundredths(was.Watts) || now.HasCurrentMilliAmps != was.HasCurrentMilliAmps) return true;
    return now.HasCurrentMilliAmps &&
           QuantizeDisplayPercent(now.CurrentMilliAmps, 999999) != QuantizeDisplayPercent(was.CurrentMilliAmps, 999999);
}

// StatusText is compared by content, so equal words at different addresses cause no rebuild.
// Neither pointer may be null, and the stored one must stay valid until the next call, as string
// literals do. Level and rate are compared even while hidden, which at worst rebuilds the same
// text.
bool DevelopmentMonitoringPanelPresenter::HasBatteryChanged(const Snapshot& s) const {
    const auto& now = s.Environment.Battery;
    const auto& was = _lastSnapshot.Environment.Battery;
    return s.IsEditor != _lastSnapshot.IsEditor || now.IsAvailable != was.IsAvailable ||
           std::strcmp(now.StatusText, was.StatusText) != 0 ||
           QuantizeUtilizationPercent(now.LevelPercent) != QuantizeUtilizationPercent(was.LevelPercent) ||
           now.HasDischargeRate != was.HasDischargeRate ||
           QuantizeTenths(now.DischargeRatePerHour) != QuantizeTenths(was.DischargeRatePerHour);
}

bool DevelopmentMonitoringPanelPresenter::HasThermalChanged(const Snapshot& s) const {
    const auto& now = s.Environment.Thermal;
    const auto& was = _lastSnapshot.Environment.Thermal;
    if (s.IsEditor != _lastSnapshot.IsEditor || now.Mode != was.Mode) return true;
    if (now.Mode == ThermalMode::IosState)
        return now.IosThermalState != was.IosThermalState || now.IsLowPowerModeEnabled != was.IsLowPowerModeEnabled;
    if (now.Mode == ThermalMode::DeviceTemperature)
        return QuantizeTenths(now.CpuTemperatureCelsius) != QuantizeTenths(was.CpuTemperatureCelsius) ||
               QuantizeTenths(now.GpuTemperatureCelsius) != QuantizeTenths(was.GpuTemperatureCelsius);
    // The remaining modes print text that depends only on the mode and the editor flag, and both
    // were found equal above.
    return false;
}

bool DevelopmentMonitoringPanelPresenter::HasDrawCallsChanged(const Snapshot& s) const {
    return s.HasDrawCalls != _lastSnapshot.HasDrawCalls || s.DrawCalls != _lastSnapshot.DrawCalls;
}

bool DevelopmentMonitoringPanelPresenter::HasFrameChanged(const Snapshot& s) const {
    const Snapshot& l = _lastSnapshot;
    return QuantizeMillisecondsTenths(s.CpuFrameMs) != QuantizeMillisecondsTenths(l.CpuFrameMs) ||
           QuantizeMillisecondsTenths(s.GpuFrameMs) != QuantizeMillisecondsTenths(l.GpuFrameMs) ||
           QuantizeMillisecondsTenths(s.FrameBudgetMs) != QuantizeMillisecondsTenths(l.FrameBudgetMs);
}

// The first call builds every line, because there is no earlier snapshot to compare with. Later
// calls leave unchanged lines as they stand in _renderState and return a copy of the whole set, so
// a caller may apply all fields without knowing which ones are new.
DevelopmentMonitoringPanelRenderState DevelopmentMonitoringPanelPresenter::CreateRenderState(const Snapshot& s) {
    const bool all = !_hasRenderedState;
    auto& r = _renderState;
    if (all || HasPlatformChanged(s)) r.PlatformText = BuildPlatformText(s);
    if (all || HasCpuChanged(s)) r.CpuText = BuildCpuText(s);
    if (all || HasGpuChanged(s)) r.GpuText = BuildGpuText(s);
    if (all || HasPowerChanged(s)) r.PowerText = BuildPowerText(s.Environment.Power);
    if (all || HasBatteryChanged(s)) r.BatteryText = BuildBatteryText(s.IsEditor, s.Environment.Battery);
    if (all || HasThermalChanged(s)) r.ThermalText = BuildThermalText(s.Environment.Thermal, s.IsEditor);
    if (all || HasDrawCallsChanged(s)) r.DrawCallsText = BuildDrawCallsText(s);
    if (all || HasFrameChanged(s)) r.FrameText = BuildFrameText(s);
    if (all || s.IsEditor != _lastSnapshot.IsEditor) r.NoteText = s.IsEditor ? EDITOR_NOTE_TEXT : DEVICE_NOTE_TEXT;
    // Stored only after all tests have run, since each of them reads the previous snapshot. Slow
    // drift is not lost: the stored value may move on, but as long as the test passes it rounds to
    // what is on screen.
    _lastSnapshot = s;
    _hasRenderedState = true;
    return r;
}

}  // namespace Quenor::Ostrel
