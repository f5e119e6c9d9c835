// The monitor panel through the admin panel's monitor tab and its taps: live lines and the shared
// telemetry's consumers, a recording with its label, length and summary (also one that ends while
// hidden), pinning one copy over the game; the recorder's 1% low and the summary's formats.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/DevelopmentMonitoringPanel.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/admin/tests/MonitoringTestSupport.h"
#include "framework/core/Initializer.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Coordinator = DevelopmentMonitoringTelemetryCoordinator;

// Drives the monitor panel the way a user does, by tapping named parts of the admin panel and
// advancing frames, then reads the texts it shows. Counters set on the fake engine reach the panel
// through a shared telemetry coordinator, which samples at intervals and exists while at least one
// visible panel consumes it. A frame therefore has to pass after a change before the texts can be
// compared. The helpers look objects up by name at each call, since panels are destroyed and made
// again during the tests. The last two tests need no panel and check the recorder's and the
// summary's arithmetic directly.
class MonitorPanelTest : public MonitoringTest {
protected:
    // The base fixture must run first, because it provides the engine used below. The steady
    // values are 8 ms of CPU time, 4 ms of GPU time and 37 draw calls per frame, and the texts
    // expected later are worked out from them.
    void SetUp() override {
        MonitoringTest::SetUp();
        Initializer::IsDebug = true;
        Engine::Application::SetPlatform("Android");   // the tab's platforms are the devices' and the editor
        SteadyCounters(8, 4, 37);
        engine->battery = 0.64f;
        engine->status = BatteryStatus::Discharging;
    }
    // Platform and editor flag are static settings of the application, so they are put back before
    // the next test builds a panel.
    void TearDown() override {
        Engine::Application::SetPlatform("");
        Engine::Application::SetEditor(false);
        MonitoringTest::TearDown();
    }
    // Call it with the tab closed: the tab button toggles, so a second tap would hide the monitor
    // again.
    void OpenMonitor() {
        UIElements::AdminPanel()->SetActive(true);
        Frame();
        TapPart("MonitorTab");
        Frame(0.6);   // the counters have values at the next throttled sample
    }
    static Engine::GameObject* Tab() { return Find(UIElements::AdminPanel(), "Monitor"); }
    static Engine::GameObject* In(Engine::GameObject* root, const std::string& name) { return root ? Find(root, name) : nullptr; }
    // A part that is missing or hidden fails the test instead of being tapped. The search starts
    // at the admin panel by default; parts of the pinned copy need their own root, as that copy
    // hangs on the canvas. A failed ASSERT leaves this helper only, and the calling test goes on.
    void TapPart(const std::string& name, Engine::GameObject* root = nullptr) {
        Engine::GameObject* go = In(root ? root : UIElements::AdminPanel(), name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->ActiveInHierarchy()) << name;
        TapOn(go);
    }
    // Looks for a text on the object itself, then on its children, as with a button and its label.
    // A missing object or text comes back as a marker string, so the comparison fails with a
    // readable message instead of a null access.
    static std::string TextOf(const std::string& name, Engine::GameObject* root = nullptr) {
        Engine::GameObject* go = In(root ? root : Tab(), name);
        if (!go) return "<none>";
        auto* text = go->GetComponent<Engine::Text>();
        if (!text) text = go->GetComponentInChildren<Engine::Text>();
        return text ? text->GetText() : "<no text>";
    }
    static DevelopmentMonitoringPanel* Monitor() { return Tab()->GetComponent<DevelopmentMonitoringPanel>(); }
    static Engine::GameObject* Pinned() { return In(UIElements::CanvasTransform(), DevelopmentMonitoringPanel::PINNED_NAME); }
};

TEST_F(MonitorPanelTest, TheTabFillsItsLinesAndHoldsTheTelemetryWhileShown) {
    EXPECT_FALSE(Coordinator::HasSource()) << "nothing exists while no panel shows";
    OpenMonitor();
    ASSERT_TRUE(Tab()->ActiveSelf());
    EXPECT_EQ(Coordinator::ConsumerCount(), 1);
    // The platform in this line comes from the fake engine, which reports Linux, and not from the
    // application's platform that decides whether the tab shows.
    EXPECT_EQ(TextOf("Platform"), "Linux | target 60 FPS");
    // The budget at 60 FPS is 16.67 ms, so 8 ms of CPU time is a load of 48%, and the GPU's 4 ms
    // below is 24%.
    EXPECT_EQ(TextOf("Cpu"), "CPU utilization: warming up | frame load 48%");
    EXPECT_EQ(TextOf("Gpu"), "GPU utilization: 24%");
    EXPECT_EQ(TextOf("DrawCalls"), "Draw calls: 37");
    EXPECT_EQ(TextOf("Battery"), "Battery: 64% | Discharging");
    EXPECT_EQ(TextOf("Frame"), "Frame timing: CPU 8.0 ms | GPU 4.0 ms | budget 16.7 ms");
    EXPECT_EQ(TextOf("Note"), DevelopmentMonitoringPanelPresenter::DEVICE_NOTE_TEXT);

    // New counters show after the next throttled sample, not before.
    SteadyCounters(12, 4, 51);
    Frame(0.1);
    EXPECT_EQ(TextOf("DrawCalls"), "Draw calls: 37");
    // One second in small steps, longer than the sampling interval, so at least one new sample is
    // taken. 12 ms of 16.67 ms is then a load of 72%.
    for (int i = 0; i < 20; ++i) Frame(0.05);
    EXPECT_EQ(TextOf("DrawCalls"), "Draw calls: 51");
    EXPECT_EQ(TextOf("Cpu"), "CPU utilization: warming up | frame load 72%");

    TapPart("AdsTab");
    EXPECT_FALSE(Tab()->ActiveSelf());
    EXPECT_FALSE(Coordinator::HasSource()) << "another tab hides the monitor";
    TapPart("MonitorTab");
    EXPECT_EQ(Coordinator::ConsumerCount(), 1);
    // Tapping the button of the open tab closes it, which gives up the last consumer and with it
    // the source.
    TapPart("MonitorTab");
    EXPECT_FALSE(Tab()->ActiveSelf());
    EXPECT_FALSE(Coordinator::HasSource());
}

TEST_F(MonitorPanelTest, TheTabShowsOnDevicesInDebugBuildsAndInTheEditor) {
    // The tab is offered on a device in a debug build, or in the editor whatever the build. A
    // desktop debug build outside the editor does not get it.
    const struct Case {
        const char* platform;
        bool debug, editor, shown;
    } cases[] = {
        {"Android", true, false, true},  {"iOS", true, false, true},     {"Android", false, false, false},
        {"Desktop", true, false, false}, {"Desktop", false, true, true}, {"Desktop", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.debug ? " debug" : "") + (c.editor ? " editor" : ""));
        Engine::DestroyImmediate(UIElements::AdminPanel());   // a panel made afresh for each case
        UIElements::Reset();
        // The settings have to be in place before the next AdminPanel call, which makes the new
        // panel, because the button's visibility is checked on that panel.
        Engine::Application::SetPlatform(c.platform);
        Engine::Application::SetEditor(c.editor);
        Initializer::IsDebug = c.debug;
        UIElements::AdminPanel()->SetActive(true);
        Frame();
        Engine::GameObject* button = In(UIElements::AdminPanel(), "MonitorTab");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ActiveSelf(), c.shown);
        EXPECT_FALSE(Tab()->ActiveSelf()) << "the tab starts closed";
        // A hidden button cannot be tapped: TapPart would fail on it.
        if (!c.shown) continue;
        TapPart("MonitorTab");
        EXPECT_TRUE(Tab()->ActiveSelf()) << "one tap opens it";
    }
}

TEST_F(MonitorPanelTest, ARecordingCountsDownAndShowsItsSummary) {
    OpenMonitor();
    auto* duration = In(Tab(), "Duration")->GetComponent<Engine::InputField>();
    EXPECT_EQ(duration->GetText(), "30");
    const struct Case {
        const char* typed;
        float seconds;
    } cases[] = {{"abc", 30}, {"0", 30}, {"-4", 30}, {"", 30}, {"12.5", 12.5f}};
    // Text that is no number, zero, a negative number or an empty field falls back to 30 seconds,
    // while a fraction such as 12.5 is used as typed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        duration->SetText(c.typed);
        TapPart("Record");
        EXPECT_TRUE(Monitor()->Recorder().IsRecording());
        EXPECT_NEAR(Monitor()->Recorder().RemainingSeconds(), c.seconds, 0.05);
        EXPECT_FALSE(duration->Enabled()) << "the length is fixed while recording";
        TapPart("Record");
        EXPECT_FALSE(Monitor()->Recorder().IsRecording());
        EXPECT_EQ(TextOf("Record"), "RECORD");
    }
    duration->SetText("");
    TapPart("Record");
    Frame(0.8);
    EXPECT_NEAR(Monitor()->Recorder().RemainingSeconds(), 29.2, 0.01);
    // The label rounds the remaining time up: 29.2 s shows as 30, and after 60 more frames of 0.05
    // s the 26.2 s left show as 27.
    EXPECT_EQ(TextOf("Record"), "STOP (30s)");
    for (int i = 0; i < 60; ++i) Frame(0.05);
    EXPECT_EQ(TextOf("Record"), "STOP (27s)");
    TapPart("Record");
    EXPECT_TRUE(duration->Enabled());
    TapPart("ViewRecording");
    EXPECT_FALSE(In(Tab(), "MainContent")->ActiveSelf());
    const std::string summary = TextOf("Summary");
    // Searching backwards from position 0 finds a match only at the very start, so this tests how
    // the summary begins.
    EXPECT_EQ(summary.rfind("Recording: ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" samples\nFPS:        avg "), std::string::npos) << summary;
    // The counters never changed during the recording, so average and maximum are the same.
    EXPECT_NE(summary.find("CPU frame:  avg 8.0 ms  max 8.0 ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Draw calls: avg 37  max 37"), std::string::npos) << summary;
    TapPart("CloseRecording");
    EXPECT_TRUE(In(Tab(), "MainContent")->ActiveSelf());
    EXPECT_FALSE(In(Tab(), "RecordingDetail")->ActiveSelf());
}

TEST_F(MonitorPanelTest, ARecordingThatEndsWhileHiddenFinishesWhenShownAgain) {
    OpenMonitor();
    In(Tab(), "Duration")->GetComponent<Engine::InputField>()->SetText("2");
    TapPart("Record");
    Frame(0.5);
    TapPart("MonitorTab");   // hidden: no samples, the clock runs on
    // Five seconds pass while hidden, well beyond the 2 seconds asked for.
    for (int i = 0; i < 10; ++i) Frame(0.5);
    TapPart("MonitorTab");
    // The recording is closed by the panel's own update, so it needs one frame after being shown
    // again.
    Frame();
    const auto& recorder = Monitor()->Recorder();
    EXPECT_FALSE(recorder.IsRecording());
    ASSERT_TRUE(recorder.HasResult());
    // The duration is measured up to the moment the recording is closed and is not cut to the
    // requested 2 seconds: 0.5 s shown plus 5 s hidden.
    EXPECT_GT(recorder.LastResult().DurationSeconds, 5) << "the hidden time counts";
    EXPECT_EQ(TextOf("Record"), "RECORD");
}

TEST_F(MonitorPanelTest, PinningMakesOneCopyOverTheGameUntilItsUnpinButton) {
    OpenMonitor();
    TapPart("Pin");
    TapPart("Pin");
    Engine::GameObject* pinned = Pinned();
    ASSERT_NE(pinned, nullptr);
    int copies = 0;
    // Counts the direct children of the canvas, because a lookup by name returns a single object
    // and would not reveal a second copy.
    for (Engine::GameObject* child : UIElements::CanvasTransform()->Children()) copies += child->Name() == DevelopmentMonitoringPanel::PINNED_NAME;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(DevelopmentMonitoringPanel::PinnedOverlay(), pinned->GetComponent<DevelopmentMonitoringPanel>());
    Frame();
    EXPECT_EQ(Coordinator::ConsumerCount(), 2) << "the tab and the copy share one source";
    EXPECT_EQ(TextOf("DrawCalls", pinned), "Draw calls: 37");

    // Closing the admin panel hides the tab and releases its consumer; the copy is a child of the
    // canvas and keeps its own.
    UIElements::AdminPanel()->SetActive(false);
    Frame();
    EXPECT_EQ(Coordinator::ConsumerCount(), 1) << "the copy stays after the admin panel closes";
    EXPECT_TRUE(Coordinator::HasSource());

    TapPart("Unpin", pinned);
    Frame();
    EXPECT_EQ(Pinned(), nullptr);
    EXPECT_EQ(DevelopmentMonitoringPanel::PinnedOverlay(), nullptr);
    EXPECT_FALSE(Coordinator::HasSource());

    UIElements::AdminPanel()->SetActive(true);
    Frame();
    // The monitor tab is still open when the admin panel returns, so Pin can be tapped at once. It
    // makes a new copy because the reference to the old one was cleared.
    TapPart("Pin");
    EXPECT_NE(Pinned(), nullptr) << "a new copy";
}

TEST_F(MonitoringTest, TheOnePercentLowTakesTheSlowestFrames) {
    // One percent of the samples is rounded up: 150 samples give 2 frames, 149 and 150 ms, whose
    // mean of 149.5 ms is 6.69 FPS. 100 samples give the one frame of 100 ms, or 10 FPS. A single
    // sample is too few and gives 0.
    const struct Case {
        int samples;
        float low;
    } cases[] = {{150, 1000.0f / 149.5f}, {100, 10}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        DevelopmentMonitoringRecorder recorder;
        recorder.StartRecording(30);
        for (int i = 1; i <= c.samples; ++i) {
            DevelopmentMonitoringTelemetrySnapshot s;
            // Frame times rise from 1 ms, so the slowest frames are the last ones fed.
            s.CpuFrameMs = static_cast<float>(i);
            recorder.FeedSnapshot(s);
        }
        recorder.StopRecording();
        EXPECT_EQ(recorder.LastResult().SampleCount, c.samples);
        EXPECT_NEAR(recorder.LastResult().OnePercentLowFps, c.low, 0.001);
    }
}

TEST(MonitoringSummary, ValuesAreFormattedAndOptionalLinesLeftOut) {
    // Whether minutes are used is decided before rounding: 59.96 stays in seconds and rounds to
    // 60s, not 1m 0s. A decimal of zero is dropped, as in 5s.
    const struct Case {
        float seconds;
        const char* text;
    } durations[] = {{75.4f, "1m 15s"}, {12.34f, "12.3s"}, {59.96f, "60s"}, {5, "5s"}, {120, "2m 0s"}};
    for (const Case& c : durations) {
        std::string sb;
        DevelopmentMonitoringRecordingResult::AppendDuration(sb, c.seconds);
        EXPECT_EQ(sb, c.text);
    }
    DevelopmentMonitoringRecordingResult empty;
    // A result without samples still prints the four fixed lines as zeros; utilization, draw
    // calls, power and temperature are left out.
    EXPECT_EQ(empty.FormatSummary(),
              "Recording: 0s | 0 samples\nFPS:        avg 0.0  1% low 0.0\nCPU frame:  avg 0.0 ms  max 0.0 ms\n"
              "GPU frame:  avg 0.0 ms  max 0.0 ms\n");
    DevelopmentMonitoringRecordingResult full = empty;
    full.DurationSeconds = 75.4f;
    full.SampleCount = 4500;
    full.AvgFps = 59.68f;
    // Exactly halfway between two tenths, so it shows how ties are printed: to the even digit,
    // 41.2. The same holds for utilization below, where 12.5 becomes 12 and 31.5 becomes 32.
    full.OnePercentLowFps = 41.25f;
    full.AvgCpuUtilization = 12.5f;
    full.MaxCpuUtilization = 31.5f;
    full.AvgDrawCalls = 40;
    full.MaxDrawCalls = 52;
    full.AvgPowerWatts = 1.05f;
    full.MaxPowerWatts = 2.5f;
    full.AvgCpuTemp = 36.54f;
    full.MaxCpuTemp = 38;
    const std::string text = full.FormatSummary();
    EXPECT_NE(text.find("Recording: 1m 15s | 4500 samples\nFPS:        avg 59.7  1% low 41.2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CPU util:   avg 12%  max 32%\nDraw calls: avg 40  max 52\nPower:      avg 1.05 W  max 2.50 W\n"
                        "Temp:       avg 36.5 C  max 38.0 C"),
              std::string::npos)
        << text;
    EXPECT_NE(text.back(), '\n') << "the last line has no line end";
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
