// The performance monitor drawn headless as its scenes open it over the main menu, on a fake engine's
// counters and battery: the admin panel's monitor tab with every line filled, the lines after the
// counters change, and the copy pinned over the menu with a recording's summary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AdminScenes.h"
#include "app/tests/AdminShotSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/DevelopmentMonitoringPanel.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/admin/tests/FakeMonitoringEngine.h"
#include "framework/core/UIElements.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using Lexora::AppTesting::AdminShots::Inside;
using Lexora::AppTesting::AdminShots::Part;
using Quenor::Ostrel::DevelopmentMonitoringEngine;
using Quenor::Ostrel::DevelopmentMonitoringPanel;
using Quenor::Ostrel::DevelopmentMonitoringTelemetryCoordinator;
using Quenor::Ostrel::EngineCounter;
using Quenor::Ostrel::UIElements;
namespace AdminUi = Quenor::Ostrel::AdminUi;

// Draws the performance monitor into a 540 x 960 offscreen target and checks it both as text and
// as pixels. SetUp puts a fake engine with fixed counters and battery behind the monitor; a test
// then opens a scene, steps time, compares the lines' texts, draws a frame and probes the parts'
// colours. Counters may change the fake's readings in mid-test, and the next steps carry them into
// the lines. Pixel helpers read the last drawn frame, so Draw has to come before them. TearDown
// takes the interface and the telemetry down before it withdraws the fake engine they read.
class MonitorShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 540, 960> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        // The monitor tab exists only in a debug build: the test plays one, as its start-up sets it.
        Quenor::Ostrel::Initializer::IsDebug = true;
        DevelopmentMonitoringTelemetryCoordinator::Reset();
        // The fake has to exist before Counters writes into its map, and it is handed to the
        // monitor last, so the first reading already finds the counters and the battery filled in.
        engine = std::make_shared<Quenor::Ostrel::Testing::FakeMonitoringEngine>();
        Counters(9, 5, 41);
        // The charge is a fraction of one: 0.72 is what the battery line shows as 72%.
        engine->battery = 0.72f;
        engine->status = Quenor::Ostrel::BatteryStatus::Discharging;
        DevelopmentMonitoringEngine::Use(engine);
    }
    void TearDown() override {
        UIElements::Reset();
        DevelopmentMonitoringTelemetryCoordinator::Reset();   // its hooks go before the frame loop's reset
        DevelopmentMonitoringEngine::Use(nullptr);
        Engine::Application::SetEditor(false);   // the scenes run as the editor
        Offscreen::TearDown();
    }
    // Frame times are given in milliseconds and served in nanoseconds, so 9 ms becomes 9,000,000.
    // The lambdas ignore their argument and hold copies of the values, so a reading stays constant
    // until the next call replaces the entries.
    void Counters(double cpuMs, double gpuMs, double drawCalls) {
        engine->counters[EngineCounter::MainThreadFrameTime] = [cpuMs](long long) { return cpuMs * 1e6; };
        engine->counters[EngineCounter::GpuFrameTime] = [gpuMs](long long) { return gpuMs * 1e6; };
        engine->counters[EngineCounter::DrawCalls] = [drawCalls](long long) { return drawCalls; };
    }
    void Draw(const std::string& name) {
        DrawSettled(Engine::Color(0, 0, 0, 1));
        Shoot(name);
    }
    static std::string TextOf(Engine::GameObject* root, const std::string& name) {
        Engine::GameObject* go = Part(root, name);
        auto* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void Expect(const char* what, Engine::GameObject* go, Engine::Color colour, int tolerance = 14) {
        ExpectPixel(what, Inside(go), colour, what, tolerance);
    }
    // The pixels of an object's rectangle, to compare two frames.
    std::vector<Engine::Color32> PixelsOf(Engine::GameObject* go) {
        // Corners 0 and 2 are opposite ones, lower left and upper right, which makes b - a the
        // width and height. The casts drop fractions, so the same unmoved rectangle gives the same
        // block of pixels in two frames.
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        const Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]);
        const Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
        return s_renderer->ReadPixels(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y));
    }
    // How many pixels of the rectangle are close to the colour.
    int Count(Engine::GameObject* go, Engine::Color32 colour) {
        int n = 0;
        // Near yields a bool, which adds 1 for a pixel within 40 of the colour. The wide tolerance
        // lets in part of the letters' softened edges.
        for (const auto& p : PixelsOf(go)) n += Near(p, colour, 40);
        return n;
    }
    // The assertion ends this helper and not the calling test, which goes on after recording the
    // failure.
    void TapPart(Engine::GameObject* root, const std::string& name) {
        Engine::GameObject* go = Part(root, name);
        ASSERT_NE(go, nullptr) << name;
        TapOn(Engine::RectTransform::Of(go));
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeMonitoringEngine> engine;
};

TEST_F(MonitorShot, TheMonitorTabShowsEveryLineAndRedrawsTheLinesThatChange) {
    Open(Lexora::App::AdminPanelMonitorSceneName);
    StepFor(2.0);
    Engine::GameObject* tab = Part(UIElements::AdminPanel(), "Monitor");
    ASSERT_NE(tab, nullptr);
    // The percentages follow from the fake's counters against the 60 FPS budget of 16.7 ms: 9 /
    // 16.7 gives the 54% frame load and 5 / 16.7 the 30% for the GPU.
    const std::pair<const char*, const char*> lines[] = {
        {"Platform", "Linux | target 60 FPS"},
        {"Cpu", "CPU utilization: warming up | frame load 54%"},
        {"Gpu", "GPU utilization: 30%"},
        // The desktop's monitor scene runs as the development editor, which has no power or thermal readings.
        {"Power", "Power consumption: unavailable in editor"},
        {"Battery", "Battery: 72% | Discharging"},
        {"Thermal", "Thermal: unavailable in editor"},
        {"DrawCalls", "Draw calls: 41"},
        {"Frame", "Frame timing: CPU 9.0 ms | GPU 5.0 ms | budget 16.7 ms"},
    };
    for (const auto& [name, text] : lines) EXPECT_EQ(TextOf(tab, name), text);
    Draw("monitor-tab");
    Expect("monitor tab button, open", Part(UIElements::AdminPanel(), "MonitorTab"), Quenor::Ostrel::RootAdminPanel::ActiveColor());
    Expect("monitor section", Part(tab, "Platform"), AdminUi::Section());
    Expect("pin button", Part(tab, "Pin"), AdminUi::ButtonGrey());
    Expect("record button", Part(tab, "Record"), AdminUi::ButtonGrey());
    Expect("duration field", Part(tab, "Duration"), AdminUi::Field());
    EXPECT_GT(Count(Part(tab, "Platform"), Engine::Color32(AdminUi::Accent())), 40) << "the platform line in the accent";
    EXPECT_GT(Count(Part(tab, "Cpu"), Engine::Color32(AdminUi::Ink())), 40) << "the CPU line's letters";
    // Both blocks are read from the frame just drawn, before the counters change; a later draw
    // would overwrite what they are to be compared with.
    const auto drawCallsBefore = PixelsOf(Part(tab, "DrawCalls"));
    const auto batteryBefore = PixelsOf(Part(tab, "Battery"));

    // The GPU time stays at 5 ms and the battery is untouched, so the battery line can serve as
    // the unchanged one. The CPU load becomes 14 / 16.7, or 84%.
    Counters(14, 5, 63);
    StepFor(2.0);
    EXPECT_EQ(TextOf(tab, "DrawCalls"), "Draw calls: 63");
    EXPECT_EQ(TextOf(tab, "Cpu"), "CPU utilization: warming up | frame load 84%");
    Draw("monitor-tab-changed");
    EXPECT_NE(PixelsOf(Part(tab, "DrawCalls")), drawCallsBefore) << "the changed line is drawn anew";
    // The comparison is exact, with no tolerance: a shift of the line or a change of what lies
    // behind it would fail here too.
    EXPECT_EQ(PixelsOf(Part(tab, "Battery")), batteryBefore) << "an unchanged line stays as it was";
}

TEST_F(MonitorShot, ThePinnedMonitorStaysOverTheMenuAndShowsARecordingsSummary) {
    Open(Lexora::App::PerformanceMonitorSceneName);
    StepFor(2.0);
    EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf()) << "the admin panel closed";
    Engine::GameObject* pinned = Part(UIElements::CanvasTransform(), DevelopmentMonitoringPanel::PINNED_NAME);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(TextOf(pinned, "DrawCalls"), "Draw calls: 41");
    EXPECT_EQ(TextOf(pinned, "Battery"), "Battery: 72% | Discharging");
    Draw("monitor-pinned");
    Expect("unpin button", Part(pinned, "Unpin"), AdminUi::ButtonGrey());
    // The menu shines through the backdrop, so the tolerance is 24 here instead of the default 14.
    Expect("see-through backdrop", pinned, Engine::Color(0.18f, 0.18f, 0.2f, 1), 24);
    EXPECT_GT(Count(Part(pinned, "Frame"), Engine::Color32(AdminUi::Ink())), 40) << "the frame line's letters";

    TapPart(pinned, "Record");
    StepFor(3.0);
    // A search from position 0 that returns 0 is a test of the beginning; what follows the bracket
    // is left open.
    EXPECT_EQ(TextOf(Part(pinned, "Record"), "Text").rfind("STOP (", 0), 0u);
    // The same button starts and stops: this second tap ends the recording, which has to be over
    // before its summary is viewed.
    TapPart(pinned, "Record");
    TapPart(pinned, "ViewRecording");
    ASSERT_NE(Part(pinned, "Summary"), nullptr);
    const std::string summary = TextOf(pinned, "Summary");
    // Recording ran through the 3 seconds stepped above. Just the leading digit is compared, so a
    // fraction after it does not matter.
    EXPECT_EQ(summary.rfind("Recording: 3", 0), 0u) << summary;
    // Average and maximum agree because the fake served a constant 9 ms and 41 draw calls
    // throughout.
    EXPECT_NE(summary.find("CPU frame:  avg 9.0 ms  max 9.0 ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Draw calls: avg 41  max 41"), std::string::npos) << summary;
    Draw("monitor-summary");
    EXPECT_GT(Count(Part(pinned, "Summary"), Engine::Color32(AdminUi::Ink())), 200) << "the summary's letters";
    Expect("close button", Part(pinned, "CloseRecording"), AdminUi::ButtonGrey());
}

}  // namespace
