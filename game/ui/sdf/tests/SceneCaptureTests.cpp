// Scene capture, the half-resolution backdrop and the statue texture helper; the drawing cases run
// on the headless renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"
#include "framework/platform/DeviceClassifier.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/sdf/BlurRenderer.h"
#include "game/ui/sdf/SceneCapturer.h"
#include "game/ui/sdf/tests/SDFTestSupport.h"

namespace {

using Engine::Color32;
using Engine::Vector2;
using Quenor::Ostrel::DeviceClass;
using Quenor::Ostrel::DeviceClassifier;

// Shares one headless renderer across the suite. It may be null where no context can be created:
// tests that read pixels then skip themselves, while those about sizes and names still run. The
// canvas is switched to camera mode because the capture starts from the canvas's camera.
class SceneCaptureTest : public SDFTesting::SDFTest {
protected:
    // Ownership moves to the raw static pointer, which TearDownTestSuite deletes. On failure the
    // reason stays in s_error for the skip messages.
    static void SetUpTestSuite() { s_renderer = Engine::Renderer::CreateHeadless(64, 64, &s_error).release(); }
    static void TearDownTestSuite() {
        delete s_renderer;
        s_renderer = nullptr;
    }
    void SetUp() override {
        SDFTest::SetUp();
        Engine::Renderer::SetMain(s_renderer);
        cameraObject = Engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }
    void TearDown() override {
        // The main renderer and the device class are global; left set, they would affect later
        // tests.
        Engine::Renderer::SetMain(nullptr);
        DeviceClassifier::SetDeviceTypeForTests(std::nullopt);
        SDFTest::TearDown();
    }
    // The application and the renderer must agree on the size. The forced canvas update then lays
    // out stretched rectangles, so a capture straight afterwards sees the new dimensions.
    void Screen(int w, int h) {
        Engine::Application::SetScreenSize(w, h);
        if (s_renderer) s_renderer->SetScreenSize(w, h);
        Engine::Canvas::ForceUpdateCanvases();
    }
    // Siblings draw in the order they are created, so the order of these calls decides what lies
    // in front.
    Engine::Image* Panel(const std::string& name, Vector2 size, Vector2 pos, const char* hex, Engine::GameObject* parent = nullptr) {
        auto* image = Rect(name, parent, size, pos)->GameObject()->AddComponent<Engine::Image>();
        image->SetColor(AnimationExtensions::HexToColor(hex));
        return image;
    }
    // A full-screen element that captures what lies behind it.
    SceneCapturer* Capturer(Vector2 amin = {0, 0}, Vector2 amax = {1, 1}) {
        auto* rt = Rect("Backdrop", nullptr, {0, 0}, {}, amin, amax);
        rt->GameObject()->AddComponent<Engine::RawImage>();
        return rt->GameObject()->AddComponent<SceneCapturer>();
    }
    // y counts upwards from the bottom. Without a target the pixel comes from the screen; a failed
    // read yields a default colour.
    Color32 At(int x, int y, Engine::RenderTexture* target = nullptr) {
        auto px = s_renderer->ReadPixels(x, y, 1, 1, target);
        return px.empty() ? Color32() : px[0];
    }
    // Compares red, green and blue only, each within the tolerance; alpha is ignored.
    static bool Near(Color32 a, const char* hex, int tol = 10) {
        Color32 e(AnimationExtensions::HexToColor(hex));
        return std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol;
    }

    static Engine::Renderer* s_renderer;
    static std::string s_error;
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
};

Engine::Renderer* SceneCaptureTest::s_renderer = nullptr;
std::string SceneCaptureTest::s_error;

TEST_F(SceneCaptureTest, RenderTextureSizesAndTiers) {
    auto* rt = Rect("statue", nullptr, {100.5f, 99.5f});
    // Halves round to the even number: 100.5 becomes 100 and 99.5 becomes 100.
    EXPECT_EQ(RenderTextureHelper::CalculateRenderTextureSize(camera, *rt), Engine::Vector2Int(100, 100));
    struct Case { DeviceClass tier; int samples; };
    // Samples fall from Tier1 to Tier3, and an unknown device gets the lowest count.
    for (auto c : {Case{DeviceClass::Unknown, 1}, Case{DeviceClass::Tier1, 4}, Case{DeviceClass::Tier2, 2}, Case{DeviceClass::Tier3, 1}}) {
        DeviceClassifier::SetDeviceTypeForTests(c.tier);
        auto texture = RenderTextureHelper::CreateRenderTexture({64, 32}, 7);
        EXPECT_EQ(texture->AntiAliasing(), c.samples);
        EXPECT_EQ(texture->name, "RT_StatuePreview_7");
    }
    // A value outside the enumeration must throw rather than fall back to some sample count.
    DeviceClassifier::SetDeviceTypeForTests(static_cast<DeviceClass>(9));
    EXPECT_THROW(RenderTextureHelper::CreateRenderTexture({64, 32}, 1), std::out_of_range);
}

TEST_F(SceneCaptureTest, LowerHalfCaptureSizeAndReuse) {
    Screen(1080, 1920);
    // Anchored to the lower half, so the capture is 1080 x 960 and the capture camera's viewport
    // covers only that part.
    auto* capturer = Capturer({0, 0}, {1, 0.5f});
    capturer->CaptureScene(false);
    ASSERT_TRUE(capturer->CapturedImage());
    EXPECT_EQ(capturer->CapturedImage()->Width(), 1080);
    EXPECT_EQ(capturer->CapturedImage()->Height(), 960);
    EXPECT_EQ(capturer->CapturedImage()->name, "Backdrop Viewport Capture");
    Engine::Rect vp = capturer->CaptureCamera()->ViewportRect();
    EXPECT_NEAR(vp.x, 0, 1e-6f);
    EXPECT_NEAR(vp.y, 0, 1e-6f);
    EXPECT_NEAR(vp.width, 1, 1e-6f);
    EXPECT_NEAR(vp.height, 0.5f, 1e-6f);
    EXPECT_EQ(capturer->CaptureCamera()->GameObject()->Name(), "Blur Renderer Camera");
    auto first = capturer->CapturedImage();
    capturer->CaptureScene(false);
    // The same size reuses the texture object; the lower anchor below changes the height and
    // forces a new one.
    EXPECT_EQ(capturer->CapturedImage(), first);
    Engine::RectTransform::Of(capturer->GameObject())->SetAnchorMax({1, 0.25f});
    capturer->CaptureScene(false);
    EXPECT_NE(capturer->CapturedImage(), first);
    // Capturing must leave the canvas with its own camera.
    EXPECT_EQ(canvas->WorldCamera(), camera);

    auto* outside = Engine::GameObject::Create("Loose");
    Engine::RectTransform::Ensure(outside);
    outside->AddComponent<Engine::RawImage>();
    Engine::Debug::Capture log;
    // With no canvas above it, the capturer logs an error that names the object.
    outside->AddComponent<SceneCapturer>()->CaptureScene(false);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "SceneCapturer of Loose requires to be placed under a canvas!"));
}

// Things drawn after the capturer, and its own children, must be missing from the picture, and
// each object's active state must be the same afterwards as before.
TEST_F(SceneCaptureTest, CaptureLeavesOutWhatIsInFront) {
    if (!s_renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << s_error;
    Screen(64, 64);
    Panel("Sky", {64, 32}, {0, 16}, "#2F7F86");
    Panel("Ground", {64, 32}, {0, -16}, "#D9A441");
    auto* capturer = Capturer();
    auto* front = Panel("Front", {20, 20}, {}, "#C8553D");
    auto* hidden = Panel("Hidden", {20, 20}, {-20, 0}, "#5FA36A");
    // Inactive before the capture, so a restore that simply activated everything would show up
    // below.
    hidden->GameObject()->SetActive(false);
    auto* child = Panel("Child", {10, 10}, {}, "#5FA36A", capturer->GameObject());
    capturer->CaptureScene(false);
    auto* texture = capturer->CapturedImage().get();
    ASSERT_TRUE(texture);
    EXPECT_TRUE(Near(At(32, 48, texture), "#2F7F86"));
    EXPECT_TRUE(Near(At(32, 12, texture), "#D9A441"));
    // The front panel covers 22 to 42 on both axes and the child 27 to 37. y = 34 lies inside both
    // and just above the line between ground and sky at 32.
    EXPECT_TRUE(Near(At(32, 34, texture), "#2F7F86"));   // under the front panel and the child: the sky
    EXPECT_TRUE(front->GameObject()->ActiveSelf());
    EXPECT_TRUE(child->GameObject()->ActiveSelf());
    EXPECT_FALSE(hidden->GameObject()->ActiveSelf());
    EXPECT_TRUE(capturer->CaptureRenderer()->Enabled());
    EXPECT_EQ(capturer->CaptureRenderer()->GetTexture(), texture->ColorTexture());
    capturer->ReleaseCapture();
    EXPECT_FALSE(capturer->CaptureRenderer()->Enabled());
}

// The odd width shows the rounding: 1081 / 2 gives 540. Only sizes, names and texture identity are
// checked, so no drawing context is required.
TEST_F(SceneCaptureTest, BlurTexturesAreHalfTheCapture) {
    Screen(1081, 1920);
    auto* capturer = Capturer();
    auto* blur = capturer->GameObject()->AddComponent<BlurRenderer>();
    blur->sceneCapturer = capturer;
    // Strength 0 captures nothing and leaves the image switched off.
    blur->UpdateBlur(0);
    EXPECT_FALSE(blur->HasSource());
    EXPECT_FALSE(capturer->CaptureRenderer()->Enabled());
    blur->UpdateBlur(0.5f);
    ASSERT_TRUE(blur->BlurTextureA());
    EXPECT_EQ(blur->BlurTextureA()->Width(), 540);
    EXPECT_EQ(blur->BlurTextureA()->Height(), 960);
    EXPECT_EQ(blur->BlurTextureA()->name, "BlurTextureA");
    EXPECT_EQ(blur->BlurTextureB()->name, "BlurTextureB");
    // The image shows the blurred texture, not the raw capture.
    EXPECT_EQ(capturer->CaptureRenderer()->GetTexture(), blur->BlurTextureA()->ColorTexture());
    auto a = blur->BlurTextureA();
    blur->UpdateBlur(1);
    // A new strength at the same size keeps the texture.
    EXPECT_EQ(blur->BlurTextureA(), a);
}

// Plays a whole popup: capture the menu, change it, draw, and probe that the backdrop still shows
// the old state. Probes count from the screen centre (135, 240), which is also the origin of the
// panel positions.
TEST_F(SceneCaptureTest, PopupOverItsCapturedBackdrop) {
    if (!s_renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << s_error;
    const int w = 270, h = 480;
    Screen(w, h);
    // The menu behind: an ivory screen, a gold banner and a teal button.
    Panel("Background", {w, h}, {}, "#F6F1E7");
    auto* banner = Panel("Banner", {220, 90}, {0, 140}, "#D9A441");
    Panel("Button", {160, 60}, {0, -150}, "#2F7F86");
    // The popup: its captured backdrop first, then a midnight dimmer and the panel.
    auto* popup = Rect("Popup", nullptr, {0, 0}, {}, {0, 0}, {1, 1});
    auto* backdropRect = Rect("Backdrop", popup->GameObject(), {0, 0}, {}, {0, 0}, {1, 1});
    backdropRect->GameObject()->AddComponent<Engine::RawImage>();
    auto* capturer = backdropRect->GameObject()->AddComponent<SceneCapturer>();
    auto* blur = backdropRect->GameObject()->AddComponent<BlurRenderer>();
    blur->sceneCapturer = capturer;
    auto* dim = Panel("Dim", {w, h}, {}, "#1E2A3A", popup->GameObject());
    dim->SetColor(dim->Color().WithAlpha(0.6f));
    auto* panelShape = Rect("Panel", popup->GameObject(), {200, 150}, {0, 0});
    panelShape->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(20.0f));
    auto* panel = panelShape->GameObject()->AddComponent<SDFSingleRenderer>();
    auto material = ShaderUtilities::CreateMaterial();
    material->SetColor(ShaderUtilities::ID_SurfaceColor, AnimationExtensions::HexToColor("#FFFDF8"));
    material->EnableKeyword(ShaderUtilities::Keyword_STROKE);
    material->SetColor(ShaderUtilities::ID_StrokeColor, AnimationExtensions::HexToColor("#D9A441"));
    material->SetFloat(ShaderUtilities::ID_StrokeWidth, 4);
    panel->SetMaterial(material);
    // Lays everything out before the capture. The popup is already on the canvas by then, and the
    // capturer has to leave its dimmer and panel out.
    Frame();

    blur->UpdateBlur(1);
    // The scene behind changes after the capture: the backdrop keeps the captured picture.
    banner->SetColor(AnimationExtensions::HexToColor("#C8553D"));
    Engine::DrawList list;
    list.clearColor = Engine::Color(0, 0, 0, 1);
    Engine::UIRenderer::BuildDrawList(list);
    s_renderer->Draw(list);
    // Saves the picture only if the variable names a directory; the checks do not depend on it.
    if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) s_renderer->SaveScreenshot(std::string(keep) + "/popup-backdrop.png");

    // Under the dimmer (0.6 midnight over the captured gold), not the terracotta the banner has now.
    Color32 bannerNow = At(w / 2 - 80, h / 2 + 140);
    const Engine::Color gold = AnimationExtensions::HexToColor("#D9A441"), midnight = AnimationExtensions::HexToColor("#1E2A3A");
    const Engine::Color expected = gold * 0.4f + midnight * 0.6f;
    EXPECT_NEAR(bannerNow.r, expected.r * 255, 12);
    // Green is the channel that decides: dimmed gold gives 164 * 0.4 + 42 * 0.6, about 91, dimmed
    // terracotta about 59. Red differs by only about 7 and blue by less, both within the
    // tolerance.
    EXPECT_NEAR(bannerNow.g, expected.g * 255, 12);
    EXPECT_NEAR(bannerNow.b, expected.b * 255, 12);
    EXPECT_TRUE(Near(At(w / 2, h / 2), "#FFFDF8"));            // the popup panel
    // The panel's right edge is at 235, so 236 falls in the stroke of width 4 outside it. The wide
    // tolerance allows for smoothed edges.
    EXPECT_TRUE(Near(At(w / 2 + 101, h / 2), "#D9A441", 40));  // its stroke
    Color32 button = At(w / 2, h / 2 - 150);                    // the teal button, dimmed
    // Dimmed teal has a red of about 47 * 0.4 + 30 * 0.6 = 37; the ivory background would give
    // about 116.
    EXPECT_LT(button.r, 60);
    EXPECT_GT(button.g, button.r);
}

}  // namespace
