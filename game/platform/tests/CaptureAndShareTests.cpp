// Capture and share: the screen area of a rectangle (clamped, clipped to the safe area, halves to
// even), the pixels read from a drawn frame (supersampled through a larger target), the 1080 x 1920
// share picture, and the share paths on the desktop and on the fake Android device.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/java/fake/FakeAndroid.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/EngineMessages.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/Sharing.h"
#include "game/platform/GallerySaver.h"
#include "game/platform/NativeShareWithText.h"
#include "game/platform/ScreenshotObserverBridge.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Color32;
using Engine::Vector3;

// Four pure colours, so a pixel tells at once which quadrant it came from.
const Color32 CaptureRed(255, 0, 0, 255), CaptureGreen(0, 255, 0, 255), CaptureBlue(0, 0, 255, 255), CaptureWhite(255, 255, 255, 255);

// Quadrants: red bottom-left, blue bottom-right, green top-left, white top-right.
Color32 QuadrantAt(int x, int y, int w, int h) {
    // y counts upwards from the bottom row, matching the bottom-left origin of CaptureArea.
    if (y < h / 2) return x < w / 2 ? CaptureRed : CaptureBlue;
    return x < w / 2 ? CaptureGreen : CaptureWhite;
}

std::shared_ptr<Engine::Texture> Quadrants(int w, int h) {
    auto t = Engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, QuadrantAt(x, y, w, h));
    // Point filtering keeps the borders between quadrants hard; blended colours there would fail
    // the exact comparisons.
    t->filterMode = Engine::FilterMode::Point;
    t->Apply();
    return t;
}

// Bottom-left, top-left, top-right, bottom-right, so indices 0 and 2 are opposite corners.
std::array<Vector3, 4> Corners(float x0, float y0, float x1, float y1) {
    return {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
}

// Runs without a renderer or camera, as AreaOf is pure arithmetic on points already in screen
// pixels.
TEST(CaptureAreaTest, TheAreaIsRoundedHalfToEvenClampedAndClipped) {
    struct Case {
        const char* name;
        std::array<Vector3, 4> corners;
        bool clip;
        CaptureArea want;
    };
    // Covers y 100 to 700 of the 400 x 800 screen; only the last case clips to it.
    const Engine::Rect safe(0, 100, 400, 600);
    // In the halves case 10.5 and 20.5 round down to 10 and 20, while 11.5 and 31.5 round up to 12
    // and 32, giving 10 x 20. Partly off screen, the top is cut at 800, so 100 rows remain from
    // 700. Wholly off screen, the origin stops at the last pixel, (399, 799), and the size at 1 x
    // 1.
    const Case cases[] = {
        {"inside", Corners(10, 20, 110, 220), false, {10, 20, 100, 200}},
        {"halves to even", Corners(10.5f, 11.5f, 20.5f, 31.5f), false, {10, 12, 10, 20}},
        {"partly off screen", Corners(-50, 700, 150, 900), false, {0, 700, 150, 100}},
        {"collapsed", Corners(50, 50, 50, 50), false, {50, 50, 1, 1}},
        {"all off screen", Corners(900, 900, 950, 950), false, {399, 799, 1, 1}},
        {"safe area", Corners(0, 0, 400, 800), true, {0, 100, 400, 600}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since all cases share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UICaptureAndShare::AreaOf(c.corners, nullptr, c.clip, safe, 400, 800), c.want);
    }
}

class CaptureFixture : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // The share history and its folder outlast a single test, so both are emptied before the
        // next one counts its shares.
        Quenor::Ostrel::DesktopShare::Reset();
        std::error_code ignored;
        // The error_code overload does not throw on a file system error, so a folder that cannot
        // be removed does not stop the setup.
        std::filesystem::remove_all(Quenor::Ostrel::DesktopShare::Folder(), ignored);
        Quenor::Ostrel::MainThreadDispatcher::Init();
    }
    void TearDown() override {
        // Derived fixtures may have set a main renderer; cleared here, it cannot serve the next
        // test.
        Engine::Renderer::SetMain(nullptr);
        Quenor::Ostrel::DesktopShare::Reset();
        KernelTest::TearDown();
    }
};

class CaptureFromFrame : public ScreenshotTesting::Offscreen<CaptureFixture, 1080, 2400> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        // Without a renderer there is nothing to draw on, so the setup ends here.
        if (!s_renderer) return;
        // CaptureToTexture falls back to the main renderer when the frame loop's backend offers
        // none, and the share routine resizes with it.
        Engine::Renderer::SetMain(s_renderer);
        // A null target means the screen, which is what ReadArea reads from.
        s_renderer->Blit(Quadrants(1080, 2400), nullptr);
    }
};

// The quadrants meet at (540, 1200), the centre of the area, so an offset or a flip in either axis
// would change the colours.
TEST_F(CaptureFromFrame, SupersamplingReadsTwiceTheAreaFromATargetTwiceTheScreen) {
    // The centre 200 x 200: a quarter of each colour.
    const CaptureArea area{440, 1100, 200, 200};
    auto plain = UICaptureAndShare::ReadArea(*s_renderer, area, 1);
    ASSERT_EQ(plain->Width(), 200);
    // Pixel (10, 10) is (450, 1110) on the screen, left of and below the centre; (190, 190) is
    // (630, 1290), right of and above it.
    EXPECT_EQ(plain->GetPixel(10, 10), CaptureRed);
    EXPECT_EQ(plain->GetPixel(190, 190), CaptureWhite);

    // The target is 2160 x 4800 and the area is read from (880, 2200), 400 x 400 in size. The
    // quadrants now meet at (1080, 2400), so (380, 20), which is (1260, 2220) there, is blue.
    auto twice = UICaptureAndShare::ReadArea(*s_renderer, area, 2);
    ASSERT_EQ(twice->Width(), 400);
    ASSERT_EQ(twice->Height(), 400);
    EXPECT_EQ(twice->GetPixel(20, 20), CaptureRed);
    EXPECT_EQ(twice->GetPixel(380, 20), CaptureBlue);
    EXPECT_EQ(twice->GetPixel(20, 380), CaptureGreen);
    EXPECT_EQ(twice->GetPixel(380, 380), CaptureWhite);
}

TEST_F(CaptureFromFrame, ASharedCaptureIsAlways1080By1920EvenFromASquare) {
    auto* root = Engine::GameObject::Create("Card");
    auto* rect = root->AddComponent<Engine::RectTransform>();
    // With the pivot at zero the anchored position is the card's bottom-left corner.
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({400, 400});
    // A 400 pixel square from here is centred on (540, 1200), so each quadrant covers a quarter of
    // it.
    rect->SetAnchoredPosition({340, 1000});
    auto* capture = root->AddComponent<UICaptureAndShare>();
    capture->targetRect = rect;
    const auto corners = rect->GetWorldCorners();
    ASSERT_FLOAT_EQ(corners[2].x - corners[0].x, 400) << "the card is 400 pixels wide in the world";

    capture->StartRoutine(capture->CaptureAndShareRoutine(nullptr, "look", "card_share"));
    // The capture waits for the end of a frame and the share follows when the outer routine
    // resumes, so a few frames are run.
    Frames(3);
    ASSERT_EQ(Quenor::Ostrel::DesktopShare::History().size(), 1u);
    const auto& shared = Quenor::Ostrel::DesktopShare::History()[0];
    EXPECT_EQ(shared.text, "look") << "the text goes with the picture";
    auto png = Engine::Texture::LoadPng(shared.imagePath);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->Width(), 1080);
    ASSERT_EQ(png->Height(), 1920);
    const int left = 0, right = 1079, bottom = 0, top = 1919;
    // Colours expected at the card's bottom-left and top-right corners, taken 5 pixels inside it.
    // Stretched to 1080 x 1920, the card still has its own corners in the picture's corners; a
    // crop or a flip would show other colours.
    const Color32 wanted[] = {QuadrantAt(static_cast<int>(corners[0].x) + 5, static_cast<int>(corners[0].y) + 5, 1080, 2400),
                              QuadrantAt(static_cast<int>(corners[2].x) - 5, static_cast<int>(corners[2].y) - 5, 1080, 2400)};
    EXPECT_EQ(png->GetPixel(left + 5, bottom + 5), wanted[0]);
    EXPECT_EQ(png->GetPixel(right - 5, top - 5), wanted[1]);
}

TEST_F(CaptureFromFrame, APreviewKeepsTheCaptureUntilCleanedUp) {
    auto* root = Engine::GameObject::Create("Screen");
    auto* rect = root->AddComponent<Engine::RectTransform>();
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 50});
    rect->SetAnchoredPosition({0, 0});
    auto* capture = root->AddComponent<UICaptureAndShare>();
    capture->targetRect = rect;
    auto* body = Engine::GameObject::Create("PreviewBody");
    // Hidden first, so that the later check proves the routine has shown it.
    body->SetActive(false);
    auto* imageObject = Engine::GameObject::Create("PreviewImage", body);
    auto* image = imageObject->AddComponent<Engine::RawImage>();

    capture->ShareCaptured("nothing yet", "x");
    EXPECT_TRUE(Quenor::Ostrel::DesktopShare::History().empty()) << "no capture, no share";
    // No fitter is passed, which the routine allows.
    capture->StartRoutine(capture->CaptureForPreviewRoutine(nullptr, body, image, nullptr));
    Frames(3);
    ASSERT_TRUE(capture->HasCapture());
    EXPECT_TRUE(body->ActiveSelf());
    ASSERT_TRUE(image->GetTexture());
    // The preview has the target's own width of 100, not the share width.
    EXPECT_EQ(image->GetTexture()->Width(), 100);
    // Shared twice, because sharing must not use up the stored bytes.
    capture->ShareCaptured("t", "", "A title");
    capture->ShareCaptured("t", "", "A title");
    ASSERT_EQ(Quenor::Ostrel::DesktopShare::History().size(), 2u);
    // The empty name was replaced by the default before the file was written.
    EXPECT_EQ(std::filesystem::path(Quenor::Ostrel::DesktopShare::History()[0].imagePath).filename(), "shared_ui.png");
    capture->CleanupCapturedImage();
    EXPECT_FALSE(capture->HasCapture());
    // The image object still exists after the cleanup but no longer holds the texture.
    EXPECT_FALSE(image->GetTexture());
}

// Runs the Android paths against a fake Java runtime that records intents, gallery images and
// calls.
class NativeShareAndroidTest : public CaptureFixture {
protected:
    void SetUp() override {
        CaptureFixture::SetUp();
        Engine::Application::SetPlatform("Android");
        android.Install();
    }
    void TearDown() override {
        // The runtime belongs to this fixture's android member, so it is taken out of use before
        // that member is destroyed.
        Engine::Java::JavaRuntime::SetCurrent(nullptr);
        CaptureFixture::TearDown();
    }
    // A field that was never set reads as "<unset>", which keeps it apart from one set to an empty
    // text.
    std::string Field(const Engine::Java::Fake::ObjectPtr& o, const std::string& name) {
        auto it = o->fields.find(name);
        return it == o->fields.end() ? "<unset>" : Engine::Java::Fake::FakeJavaRuntime::Text(it->second);
    }
    // The started intent is the chooser; the share itself is the intent in its "target" field.
    // Needs at least one started intent.
    Engine::Java::Fake::ObjectPtr Target() {
        return Engine::Java::Fake::FakeJavaRuntime::Obj(android.startedIntents.back()->fields.at("target"));
    }
    Engine::Java::Fake::FakeAndroid android;
};

TEST_F(NativeShareAndroidTest, TextAndPictureSharesOpenTheChooserWithTheirText) {
    NativeShareWithText::ShareText(std::nullopt);
    ASSERT_EQ(android.startedIntents.size(), 1u);
    EXPECT_EQ(Field(android.startedIntents[0], "chooserTitle"), "Share");
    EXPECT_EQ(Field(Target(), "extra:android.intent.extra.TEXT"), "") << "an absent text shares an empty one";

    Engine::Debug::Capture log;
    NativeShareWithText::Share({}, std::string("x"), "empty");
    // Empty bytes end the share with a warning before an intent is started, so the count stays at
    // one.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[NativeShareWithText] Empty image bytes, aborting share."));
    EXPECT_EQ(android.startedIntents.size(), 1u);

    // Two arbitrary bytes are enough, as the fake device takes them without a real PNG.
    NativeShareWithText::Share({1, 2}, std::string("Look"), "card");
    ASSERT_EQ(android.startedIntents.size(), 2u);
    EXPECT_EQ(android.galleryImages.back().first, "card");
    EXPECT_EQ(Field(Target(), "type"), "image/png");
    EXPECT_EQ(Field(Target(), "extra:android.intent.extra.TEXT"), "Look");
    EXPECT_EQ(Engine::Java::Fake::FakeJavaRuntime::Int(Target()->fields.at("flags")), 1) << "read access only";

    // The picture goes through the gallery first, so a failed save has to end the share.
    android.device.gallerySaveFails = true;
    NativeShareWithText::Share({1, 2}, std::string("Look"), "card");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[NativeShareWithText] Failed to save image to gallery"));
    android.device.activityReady = false;
    NativeShareWithText::ShareText(std::string("x"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[NativeShareWithText] currentActivity is null"));
    // Still the two intents from before: neither failure opened a chooser.
    EXPECT_EQ(android.startedIntents.size(), 2u);
}

// The saver passes a file path, its object's name and two method names to Java, and the result
// comes back later as an engine message to one of those methods.
TEST_F(NativeShareAndroidTest, TheGallerySaverHandsItsFileOverAndHearsTheAnswerByMessage) {
    auto* object = Engine::GameObject::Create("SaverObject");
    auto* saver = object->AddComponent<GallerySaverAndroid>();
    Frame();   // started: it answers to its object's name
    int saved = 0;
    std::string error;
    saver->SaveTexture(Engine::Texture::Create(4, 4), [&saved] { ++saved; }, [&error](const std::string& e) { error = e; });
    ASSERT_EQ(android.gallerySaverCalls.size(), 1u);
    const auto& call = android.gallerySaverCalls[0];
    EXPECT_EQ(std::filesystem::path(call[0]).filename(), "saved.png");
    // The file must be there at the time of the call, as Java is given only its path.
    EXPECT_TRUE(std::filesystem::exists(call[0]));
    EXPECT_EQ(call[1], "SaverObject");
    EXPECT_EQ(call[2], "OnSaveSuccess");
    EXPECT_EQ(call[3], "OnSaveError");
    // The test plays the Java side and sends both answers, error first, to show that each method
    // reaches its own callback.
    Quenor::Ostrel::EngineMessages::Send(call[1], call[3], "disk full");
    Quenor::Ostrel::EngineMessages::Send(call[1], call[2], "");
    Frame();
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(saved, 1);
}

}  // namespace

namespace {

// Register and Unregister take the Java route when the platform is "Android", so the desktop flag
// stays false.
TEST_F(NativeShareAndroidTest, TheScreenshotObserverIsStartedAndStoppedOnTheDevice) {
    ScreenshotNativeBridge::Register();
    EXPECT_TRUE(android.screenshotObserving);
    EXPECT_FALSE(ScreenshotNativeBridge::DesktopObserving()) << "no key watch on a device";
    ScreenshotNativeBridge::Unregister();
    EXPECT_FALSE(android.screenshotObserving);
    // Makes the fake's start call fail; Register does not catch the exception, so it has to arrive
    // here.
    android.Runtime().FailOn(std::string(ScreenshotNativeBridge::JavaClassName) + ".start");
    EXPECT_THROW(ScreenshotNativeBridge::Register(), Engine::Java::JavaException) << "a failure is the caller's";
}

}  // namespace
