// The monitor's nine lines from snapshots, the change tests on the shown (rounded) values, and the
// per-thread text builder.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>

#include "framework/admin/DevelopmentMonitoringPanelPresenter.h"

namespace Quenor::Ostrel {
namespace {

using Snapshot = DevelopmentMonitoringTelemetrySnapshot;
using Power = DevelopmentMonitoringPowerMode;
using Thermal = DevelopmentMonitoringThermalMode;
using Presenter = DevelopmentMonitoringPanelPresenter;

// Checks the presenter that turns a telemetry snapshot into the panel's lines. One table compares
// exact texts, a second renders twice with one presenter and compares its change tests with what
// really happened to the text, and the last test covers number formatting and the reused string
// buffer. The enumerators serve as indexes into the array made by Lines and into the list of
// change tests, so all three have to keep the same order.
enum Line { PlatformLine, CpuLine, GpuLine, PowerLine, BatteryLine, ThermalLine, DrawCallsLine, FrameLine, NoteLine };

// Copies the texts out of the render state, so lines from a first render can still be compared
// after the presenter has rendered again.
std::array<std::string, 9> Lines(const DevelopmentMonitoringPanelRenderState& r) {
    return {r.PlatformText, r.CpuText, r.GpuText, r.PowerText, r.BatteryText, r.ThermalText, r.DrawCallsText, r.FrameText, r.NoteText};
}

// A device at 60 FPS that has just started: 8 ms frames, nothing else read yet.
Snapshot Device() {
    Snapshot s;
    s.Platform = RuntimePlatform::Android;
    s.TargetFrameRate = 60;
    // The budget is a field of its own and does not follow from the target set above it, so both
    // are filled in to agree. Loads are measured against it: 8 ms of 16.67 ms is 48%.
    s.FrameBudgetMs = 1000.0f / 60;
    s.CpuFrameMs = 8;
    return s;
}

TEST(MonitoringPresenter, SnapshotsBecomeTheNineLines) {
    // A row lists the lines it is about, and the others are not compared. Rounding shows in
    // several: 80.5% is a tie and goes to the even 80, a drain of 9.96 becomes 10.0, 13.4 mA
    // becomes 13, and 36.56 C becomes 36.6. A thermal state without a known name, such as 7, reads
    // as Unavailable.
    const struct Case {
        const char* name;
        std::function<void(Snapshot&)> set;
        std::map<Line, std::string> lines;
    } cases[] = {
        {"warming up", [](Snapshot&) {},
         {{PlatformLine, "Android | target 60 FPS"},
          {CpuLine, "CPU utilization: warming up | frame load 48%"},
          {GpuLine, "GPU utilization: unavailable"},
          {PowerLine, "Power consumption: unavailable"},
          {BatteryLine, "Battery: Unknown"},
          {ThermalLine, "Thermal: unavailable"},
          {DrawCallsLine, "Draw calls: unavailable"},
          {FrameLine, "Frame timing: CPU 8.0 ms | GPU n/a ms | budget 16.7 ms"},
          {NoteLine, Presenter::DEVICE_NOTE_TEXT}}},
        {"editor, approx capped at 100 %",
         [](Snapshot& s) {
             s.Platform = RuntimePlatform::Linux;
             s.IsEditor = true;
             // 25 ms of 16.67 ms is a load of 150%. With no measured utilization in the editor,
             // the line gives an approximation from that load, capped at 100, while the load
             // itself stays uncapped at this size.
             s.CpuFrameMs = 25;
             // Just the power mode is set; the battery and thermal lines must say they are
             // unavailable in the editor with their own data left at the defaults.
             s.Environment.Power.Mode = Power::EditorUnavailable;
         },
         {{PlatformLine, "Linux | target 60 FPS"},
          {CpuLine, "CPU utilization: approx 100% | frame load 150%"},
          {PowerLine, "Power consumption: unavailable in editor"},
          {BatteryLine, "Battery: unavailable in editor"},
          {ThermalLine, "Thermal: unavailable in editor"},
          {NoteLine, Presenter::EDITOR_NOTE_TEXT}}},
        {"999 % and 100 % caps, GPU load, draw calls",
         [](Snapshot& s) {
             // 200 ms is 1200% of the budget and is shown as 999%, which keeps the number at three
             // digits. Measured utilization has its own cap, so the 120 below is shown as 100.
             s.CpuFrameMs = 200;
             s.HasCpuUtilization = true;
             s.CpuUtilizationPercent = 120;
             // Half of the 16.67 ms budget, hence 50%.
             s.GpuFrameMs = 8.3333f;
             // The count is shown because of this flag; without it the line reads unavailable, as
             // in the first row.
             s.HasDrawCalls = true;
             s.DrawCalls = 42;
         },
         {{CpuLine, "CPU utilization: 100% | frame load 999%"},
          {GpuLine, "GPU utilization: 50%"},
          {DrawCallsLine, "Draw calls: 42"},
          {FrameLine, "Frame timing: CPU 200.0 ms | GPU 8.3 ms | budget 16.7 ms"}}},
        {"0.50 W without a charging state",
         [](Snapshot& s) { s.Environment.Power = {Power::LiveReading, 0.5f, false, 0}; },
         {{PowerLine, "Power consumption: 0.50 W"}}},
        {"0.05 W discharging with a current",
         [](Snapshot& s) { s.Environment.Power = {Power::LiveReadingDischarging, 0.05f, true, 13.4f}; },
         {{PowerLine, "Power consumption: 0.05 W | 13 mA | discharging"}}},
        {"charging with a current",
         [](Snapshot& s) { s.Environment.Power = {Power::LiveReadingCharging, 5.7f, true, 1500}; },
         {{PowerLine, "Power consumption: 5.70 W | 1500 mA | charging"}}},
        {"charging, no figure", [](Snapshot& s) { s.Environment.Power.Mode = Power::Charging; },
         {{PowerLine, "Power consumption: charging"}}},
        {"discharging, no figure", [](Snapshot& s) { s.Environment.Power.Mode = Power::Discharging; },
         {{PowerLine, "Power consumption: discharging"}}},
        {"a battery with its drain, the level's tie to even",
         [](Snapshot& s) { s.Environment.Battery = {true, 80.5f, "Discharging", true, 9.96f}; },
         {{BatteryLine, "Battery: 80% | Discharging | 10.0 %/h drain"}}},
        {"device temperature", [](Snapshot& s) { s.Environment.Thermal = {Thermal::DeviceTemperature, 36.5f, 36.56f, 0, false}; },
         {{ThermalLine, "Thermal: CPU 36.5 C | GPU 36.6 C"}}},
        {"platform thermal state", [](Snapshot& s) { s.Environment.Thermal = {Thermal::IosState, 0, 0, 2, true}; },
         {{ThermalLine, "Thermal: Serious | Low Power Mode on"}}},
        {"unknown thermal state", [](Snapshot& s) { s.Environment.Thermal = {Thermal::IosState, 0, 0, 7, false}; },
         {{ThermalLine, "Thermal: Unavailable | Low Power Mode off"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snapshot s = Device();
        c.set(s);
        // A new presenter for each row, so no text remembered from an earlier snapshot can be
        // returned.
        Presenter presenter;
        const auto lines = Lines(presenter.CreateRenderState(s));
        for (const auto& [line, text] : c.lines) EXPECT_EQ(lines[line], text) << "line " << line;
    }
}

TEST(MonitoringPresenter, ALineIsRebuiltOnlyWhenItsShownValueChanges) {
    // Values are compared as they are shown. Utilization of 50.2 and 50.4 both show 50, but 50.6
    // shows 51. Watts of 1.231 and 1.234 both show 1.23, but 1.236 shows 1.24. Frame times of 8.04
    // and 8.01 both show 8.0. Loads of 1200% and 1800% both show 999%, and a GPU time of 0 or -1
    // is unavailable either way. A value that the current mode does not show, such as watts while
    // merely charging, changes nothing.
    const struct Case {
        const char* name;
        std::function<void(Snapshot&)> before, after;
        Line line;
        bool changed;
    } cases[] = {
        {"utilisation 50.2 to 50.4", [](Snapshot& s) { s.HasCpuUtilization = true, s.CpuUtilizationPercent = 50.2f; },
         [](Snapshot& s) { s.CpuUtilizationPercent = 50.4f; }, CpuLine, false},
        {"utilisation 50.4 to 50.6", [](Snapshot& s) { s.HasCpuUtilization = true, s.CpuUtilizationPercent = 50.4f; },
         [](Snapshot& s) { s.CpuUtilizationPercent = 50.6f; }, CpuLine, true},
        {"frame load past the 999 % cap", [](Snapshot& s) { s.CpuFrameMs = 200; }, [](Snapshot& s) { s.CpuFrameMs = 300; }, CpuLine, false},
        {"GPU 0 to -1", [](Snapshot&) {}, [](Snapshot& s) { s.GpuFrameMs = -1; }, GpuLine, false},
        {"GPU 0 to 5 ms", [](Snapshot&) {}, [](Snapshot& s) { s.GpuFrameMs = 5; }, GpuLine, true},
        {"live watts in the same hundredth", [](Snapshot& s) { s.Environment.Power = {Power::LiveReading, 1.231f, false, 0}; },
         [](Snapshot& s) { s.Environment.Power.Watts = 1.234f; }, PowerLine, false},
        {"live watts to the next hundredth", [](Snapshot& s) { s.Environment.Power = {Power::LiveReading, 1.231f, false, 0}; },
         [](Snapshot& s) { s.Environment.Power.Watts = 1.236f; }, PowerLine, true},
        {"watts without a live mode", [](Snapshot& s) { s.Environment.Power = {Power::Charging, 1, false, 0}; },
         [](Snapshot& s) { s.Environment.Power.Watts = 3; }, PowerLine, false},
        {"battery 80.4 to 79.6", [](Snapshot& s) { s.Environment.Battery = {true, 80.4f, "Discharging", false, 0}; },
         [](Snapshot& s) { s.Environment.Battery.LevelPercent = 79.6f; }, BatteryLine, false},
        {"battery status", [](Snapshot& s) { s.Environment.Battery = {true, 80, "Discharging", false, 0}; },
         [](Snapshot& s) { s.Environment.Battery.StatusText = "Charging"; }, BatteryLine, true},
        {"temperature without a temperature mode", [](Snapshot&) {},
         [](Snapshot& s) { s.Environment.Thermal.CpuTemperatureCelsius = 40; }, ThermalLine, false},
        {"frame time 8.04 to 8.01", [](Snapshot& s) { s.CpuFrameMs = 8.04f; }, [](Snapshot& s) { s.CpuFrameMs = 8.01f; }, FrameLine, false},
        {"frame time 8.04 to 8.06", [](Snapshot& s) { s.CpuFrameMs = 8.04f; }, [](Snapshot& s) { s.CpuFrameMs = 8.06f; }, FrameLine, true},
        {"target 59.6 to 60.4", [](Snapshot& s) { s.TargetFrameRate = 59.6f; }, [](Snapshot& s) { s.TargetFrameRate = 60.4f; },
         PlatformLine, false},
        {"the same draw calls", [](Snapshot& s) { s.HasDrawCalls = true, s.DrawCalls = 40; }, [](Snapshot&) {}, DrawCallsLine, false},
        {"one more draw call", [](Snapshot& s) { s.HasDrawCalls = true, s.DrawCalls = 40; }, [](Snapshot& s) { s.DrawCalls = 41; },
         DrawCallsLine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snapshot s = Device();
        c.before(s);
        // One presenter serves both renders, because the change tests compare a snapshot with what
        // this presenter rendered last.
        Presenter presenter;
        const auto first = Lines(presenter.CreateRenderState(s));
        c.after(s);
        // Asked between the two renders, while the presenter still holds the old values; after the
        // second render there would be no difference left to report. The entries follow the order
        // of Line, and the closing false stands for the note, which has no change test here.
        const bool tests[] = {presenter.HasPlatformChanged(s), presenter.HasCpuChanged(s),     presenter.HasGpuChanged(s),
                              presenter.HasPowerChanged(s),    presenter.HasBatteryChanged(s), presenter.HasThermalChanged(s),
                              presenter.HasDrawCallsChanged(s), presenter.HasFrameChanged(s), false};
        EXPECT_EQ(tests[c.line], c.changed);
        const auto second = Lines(presenter.CreateRenderState(s));
        // The text itself has to agree with the answer. This catches a change test that reports a
        // change nobody can see, and equally a line that keeps its old text although its value
        // moved.
        EXPECT_EQ(second[c.line] != first[c.line], c.changed);
    }
}

TEST(MonitoringPresenter, TheFixedPointAppendersAndTheTextBuilder) {
    // The value is a whole number scaled by the places: 105 with 2 places is 1.05. The fraction is
    // padded with zeros, so 7 gives 0.07 and not 0.7, and the sign goes in front of the whole, as
    // in -1.5.
    const struct Case {
        std::int64_t value;
        int places;
        const char* text;
    } cases[] = {{105, 2, "1.05"}, {50, 2, "0.50"}, {366, 1, "36.6"}, {-15, 1, "-1.5"}, {7, 2, "0.07"}};
    for (const Case& c : cases) {
        std::string b;
        Presenter::AppendFixedPoint(b, c.value, c.places);
        EXPECT_EQ(b, c.text);
    }
    // Ties go to the even neighbour, so 2.5 goes down and 3.5 goes up. This is the rounding behind
    // a battery level of 80.5 being shown as 80.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);

    std::string big = StringBuilderCache::Acquire(2048);
    // Replacing the contents with a short text does not normally shrink the buffer, so it is the
    // size of the buffer and not the length of the text that keeps it out of the cache.
    big = "large";
    EXPECT_EQ(StringBuilderCache::GetStringAndRelease(big), "large");
    std::string small = StringBuilderCache::Acquire(16);
    // Had the large builder been cached, this request for 16 would have received it with its
    // capacity of 2048 or more.
    EXPECT_LT(small.capacity(), 2048u) << "a builder above 1024 is not kept";
    small += "kept";
    // The returned string is not needed; the call hands back a small builder that still has text
    // in it, so the next line can show that old text does not leak into a later use.
    StringBuilderCache::GetStringAndRelease(small);
    EXPECT_TRUE(StringBuilderCache::Acquire(8).empty()) << "the cached builder comes back empty";
}

}  // namespace
}  // namespace Quenor::Ostrel
