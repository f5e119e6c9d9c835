// The UI tree on screen: a headless frame of the UI demo scene checked by pixel probes, the canvases
// following a resize, and pointer input reaching the UI through the frame loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/UiFrame.h"
#include "app/tests/AppTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::Color32;

// Draws the UI demo through the real frame loop into an offscreen backend, then checks what came
// out, either pixels read back from the renderer or clicks recorded by components. The fixture
// attaches the UI to the backend and hands that backend to the process-wide loop, so a Step takes
// the queued input and draws the tree. A test therefore builds its scene first, steps, and only
// then reads.
class UiFrame : public Lexora::AppTesting::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Engine::Application::SetScreenSize(400, 300);
        backend = Engine::OffscreenBackend::Create();
        // The skip leaves SetUp before the loop is given a backend; the test body does not run,
        // but TearDown still does.
        if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
        Lexora::App::AttachUi(*backend);
        Engine::FrameLoop::Instance().SetBackend(backend);
    }
    void TearDown() override {
        // The loop lets go of the backend first, while the fixture's own reference keeps the
        // renderer alive until the base teardown is over.
        Engine::FrameLoop::Instance().SetBackend(nullptr);
        AppTest::TearDown();
        backend.reset();
    }
    // Here y counts up from the bottom: the panel's top border is probed at y 118, its centre at y
    // 70. An empty read gives a default colour instead of indexing an empty vector.
    Color32 Pixel(int x, int y) {
        auto px = backend->GetRenderer()->ReadPixels(x, y, 1, 1);
        return px.empty() ? Color32() : px[0];
    }
    // Compares channel by channel and ignores alpha. With tolerance 1, a background channel of 51
    // accepts 50 to 52.
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    std::shared_ptr<Engine::OffscreenBackend> backend;
};

std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

const Color32 Background(51, 51, 51, 255);

TEST_F(UiFrame, DemoSceneDrawsEachFeatureWhereItBelongs) {
    Lexora::App::BuildUiDemo();
    Step();   // the frame's Present draws the UI tree

    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
        int tolerance;
    };
    // Positions are pixels of the 400 x 300 screen set in SetUp, so moving a demo element means
    // moving its probes. The 153 of the half-transparent group is white at half opacity over the
    // background: (255 + 51) / 2.
    const Probe probes[] = {
        {"background", 390, 290, Background, 1},
        {"sliced panel: left border", 22, 70, Color32(230, 40, 40, 255), 2},
        {"sliced panel: top border, stretched along", 100, 118, Color32(230, 40, 40, 255), 2},
        {"sliced panel: right border", 178, 70, Color32(230, 40, 40, 255), 2},
        {"sliced panel: top-right corner", 177, 117, Color32(230, 40, 40, 255), 2},
        {"sliced panel: centre, stretched", 100, 70, Color32(40, 200, 60, 255), 2},
        {"sliced panel: centre next to the right border", 175, 70, Color32(40, 200, 60, 255), 2},
        {"masked picture inside its mask", 260, 60, Color32(0, 0, 255, 255), 1},
        {"masked picture right of the mask", 320, 60, Background, 1},
        {"masked picture above the mask", 260, 140, Background, 1},
        {"mask graphic itself hidden", 222, 22, Color32(0, 0, 255, 255), 1},
        {"half-transparent group over the background", 100, 220, Color32(153, 153, 153, 255), 3},
        {"canvas sorted on top, made first", 370, 30, Color32(0, 255, 255, 255), 1},
        {"canvas sorted below the background", 350, 250, Background, 1},
    };
    // EXPECT rather than ASSERT, so one run reports each probe that misses.
    for (const auto& p : probes) {
        Color32 got = Pixel(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected, p.tolerance))
            << p.what << " at (" << p.x << ", " << p.y << "): " << Show(got) << ", expected " << Show(p.expected);
    }

    // The title's glyphs come from the font atlas: white ink inside its rectangle, none beside it.
    auto pixels = backend->GetRenderer()->ReadPixels(200, 200, 180, 80);
    int ink = 0;
    for (const auto& c : pixels) ink += c.r > 200 && c.g > 200 && c.b > 200;
    EXPECT_GT(ink, 400) << "white text pixels in the title's rectangle";
    // The rectangle has 14,400 pixels, so ink must stay under 7,200: a solid white box in place of
    // letters would pass the lower bound but not this one.
    EXPECT_LT(ink, 180 * 80 / 2);
    EXPECT_TRUE(Near(Pixel(202, 202), Background, 1));
}

TEST_F(UiFrame, CanvasesFollowAResize) {
    Lexora::App::BuildUiDemo();
    // This frame draws at the old size, so the resize meets a tree already laid out.
    Step();
    // The window backend reports a new size to Application; the canvases scale to it (Expand: x2).
    Engine::Application::SetScreenSize(800, 600);
    Step();
    ASSERT_EQ(backend->GetRenderer()->ScreenWidth(), 800);
    // These are points of the first test doubled: (100, 70), (22, 70) and (370, 30) become (200,
    // 140), (44, 140) and (740, 60).
    EXPECT_TRUE(Near(Pixel(200, 140), Color32(40, 200, 60, 255), 2)) << Show(Pixel(200, 140));
    EXPECT_TRUE(Near(Pixel(44, 140), Color32(230, 40, 40, 255), 2)) << Show(Pixel(44, 140));
    EXPECT_TRUE(Near(Pixel(740, 60), Color32(0, 255, 255, 255), 1)) << Show(Pixel(740, 60));
}

// Records the clicks a target receives, with the pointer that made them.
class ClickRecorder : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // Appends each click, so a repeated or stray one changes the list and fails the comparison.
    void OnPointerClick(Engine::PointerEventData& e) override { clicks.push_back(e.pointerId); }
    std::vector<int> clicks;
};

TEST_F(UiFrame, FingersAndTheMouseClickTheTargetsUnderThem) {
    Engine::GameObject* canvas = Lexora::App::BuildUiDemo();
    Lexora::App::EnsureEventSystem();
    // Anchors and pivot sit at the bottom-left, so `at` is the target's lower-left corner: Left
    // spans x 10 to 50 and y 130 to 170, around the touch at (20, 140).
    auto target = [&](const char* name, Engine::Vector2 at) {
        auto* go = Engine::GameObject::Create(name, canvas);
        auto* rt = Engine::RectTransform::Ensure(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({40, 40});
        rt->SetAnchoredPosition(at);
        go->AddComponent<Engine::Image>();
        return go->AddComponent<ClickRecorder>();
    };
    ClickRecorder* left = target("Left", {10, 130});
    ClickRecorder* right = target("Right", {300, 130});
    Step();

    // Two fingers down together, up together: each target clicked by its own finger.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {20, 140});
    // Both presses are queued before a single Step, so they arrive in the same frame.
    Engine::Input::QueueTouch(1, Engine::PointerPhase::Down, {310, 140});
    Step();
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {20, 140});
    Engine::Input::QueueTouch(1, Engine::PointerPhase::Up, {310, 140});
    Step();
    EXPECT_EQ(left->clicks, std::vector<int>{0});
    EXPECT_EQ(right->clicks, std::vector<int>{1});

    // The mouse: a press on one target released over the other clicks neither.
    Engine::Input::QueueMouseButton(0, true, {20, 140});
    Step();
    Engine::Input::QueueMouseMove({310, 140});
    Engine::Input::QueueMouseButton(0, false, {310, 140});
    Step();
    Engine::Input::QueueMouseButton(0, true, {310, 140});
    Step();
    Engine::Input::QueueMouseButton(0, false, {310, 140});
    Step();
    EXPECT_EQ(left->clicks, std::vector<int>{0});
    // The 1 is left from the second finger and the -1 is the mouse's full click; the press dragged
    // over from Left added nothing. The outer parentheses keep the macro from splitting its
    // arguments at the comma inside the braces.
    EXPECT_EQ(right->clicks, (std::vector<int>{1, -1}));
}

}  // namespace
