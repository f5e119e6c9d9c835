// The "ScrollPrototype" scene opened by name: a headless frame probed where the carousel and the
// list must be, then a swipe through the event system that moves the carousel to the next month.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "app/UiFrame.h"
#include "app/tests/AppTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/ui/scroll/QuenorScrollPagerDemo.h"
#include "game/ui/scroll/QuenorScrollProfile.h"

namespace {

using Engine::Color32;

// Runs the scroll prototype scene on a 360 x 640 offscreen backend attached to the frame loop, so
// stepping the loop also draws. Tests load the scene by name, probe single pixels against known
// colours, then queue touches and step frames for the scene to react. Coordinates for probes and
// touches count from the bottom left. SetUp skips the test where no renderer can be had, and
// TearDown detaches the backend from the loop before releasing it.
class ScrollPrototypeScreen : public Lexora::AppTesting::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QuenorScrollProfile::ResetLoaded();
        Engine::Application::SetScreenSize(360, 640);
        backend = Engine::OffscreenBackend::Create();
        // The skip leaves SetUp here, so neither the interface nor the frame loop gets a backend
        // without a renderer, and the test body does not run. TearDown still does.
        if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
        Lexora::App::AttachUi(*backend);
        Engine::FrameLoop::Instance().SetBackend(backend);
    }
    void TearDown() override {
        Engine::FrameLoop::Instance().SetBackend(nullptr);
        AppTest::TearDown();
        Engine::TweenManager::Reset();
        QuenorScrollProfile::ResetLoaded();
        backend.reset();
    }
    Color32 Pixel(int x, int y) {
        auto px = backend->GetRenderer()->ReadPixels(x, y, 1, 1);
        // An empty read gives a default colour, which then fails the comparison instead of
        // indexing into nothing.
        return px.empty() ? Color32() : px[0];
    }
    static Color32 Of(Engine::Color c) { return Color32(c); }
    void Expect(const char* what, int x, int y, Color32 expected, int tolerance = 2) {
        const Color32 got = Pixel(x, y);
        // Red, green and blue are compared one by one, each within the tolerance; alpha is left
        // out.
        const bool near = std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                          std::abs(got.b - expected.b) <= tolerance;
        EXPECT_TRUE(near) << what << " at (" << x << ", " << y << "): (" << int(got.r) << ", " << int(got.g) << ", "
                          << int(got.b) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                          << int(expected.b) << ")";
    }

    std::shared_ptr<Engine::OffscreenBackend> backend;
};

TEST_F(ScrollPrototypeScreen, OpensByNameWithTheCarouselAboveTheList) {
    Lexora::App::RegisterScenes();
    ASSERT_TRUE(Engine::SceneManager::Exists("ScrollPrototype"));
    Engine::SceneManager::LoadScene("ScrollPrototype");
    // LoadScene does not switch at once, unlike LoadSceneImmediate; the two steps let the scene
    // come up and be drawn before it is probed.
    Step();
    Step();
    if (const char* dir = std::getenv("LEXORA_SCREENSHOT_DIR")) {
        // The request is met by a following frame, hence the extra step. Without the variable no
        // picture is written and the probes are the same.
        backend->RequestScreenshot(std::string(dir) + "/scroll_prototype.png");
        Step();
    }

    const Color32 ivory(246, 241, 231, 255), panel(255, 253, 248, 255), midnight(30, 42, 58, 255);
    const Color32 slate(138, 148, 166, 255), gold(217, 164, 65, 255);
    Expect("background", 4, 320, ivory);
    Expect("carousel frame", 18, 430, midnight);
    Expect("the home slot's card in month 0's colour", 60, 450, Of(QuenorScrollPagerDemo::MonthColor(0)));
    Expect("list frame", 18, 200, slate);
    // The rows repeat every 44 pixels: the first is probed at 380, the second at 336, and 358,
    // halfway between, hits the gap.
    Expect("first row", 300, 380, panel);
    Expect("second row, alternating", 300, 336, ivory);
    Expect("gap between rows", 300, 358, slate);
    Expect("a row's accent bar", 28, 380, gold);
    Expect("the last row is clipped by the viewport", 300, 18, slate);

    // A swipe to the left settles on the next slot; the carousel recentres on month 1.
    Lexora::App::EnsureEventSystem();
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {300, 505});
    Step(1.0 / 60);
    // Eight moves of 20 pixels, one per frame, take the finger from 300 to 140. Stepping between
    // them gives the carousel a drag with a course over time instead of a single jump.
    for (int x = 280; x >= 140; x -= 20) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, {static_cast<float>(x), 505});
        Step(1.0 / 60);
    }
    // The finger lifts where the last move left it, so the release adds no distance.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {140, 505});
    // 90 frames give the carousel time to settle after the release; probing earlier could catch a
    // card on its way.
    StepFor(1.5, 1.0 / 60);
    // This is the point that showed month 0 before the swipe, so the new colour can come just from
    // the carousel's move.
    Expect("the home slot now shows month 1", 60, 450, Of(QuenorScrollPagerDemo::MonthColor(1)));
}

TEST_F(ScrollPrototypeScreen, TheSampleButtonPressesWithoutAScreenController) {
    Lexora::App::RegisterScenes();
    Engine::SceneManager::LoadScene("ScrollPrototype");
    Step();
    Step();
    Lexora::App::EnsureEventSystem();
    const Color32 gold(217, 164, 65, 255);
    // The probe at x 250 and the touch at x 292 lie on the same button, near the top of the
    // 640-pixel screen.
    Expect("the sample button", 250, 612, gold);
    Engine::GameObject* button = Engine::GameObject::Find("SampleButton");
    ASSERT_NE(button, nullptr);
    // Held, it sinks to its pressed size; let go, it comes back.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {292, 612});
    // The touch stays down for 12 frames, long enough for the shrink to 95% to finish.
    StepFor(0.2, 1.0 / 60);
    EXPECT_NEAR(button->LocalScale().x, 0.95f, 1e-3f);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {292, 612});
    StepFor(0.2, 1.0 / 60);
    // The tolerance of 0.001 asks for the animation's end value; a button still growing back would
    // fail.
    EXPECT_NEAR(button->LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
