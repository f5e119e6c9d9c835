// A popup with a button, drawn headless: the dimmed backdrop, the panel, its title and the gold
// button where they belong; a finger on the button shrinks it and lifting it clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "architecture/view/Button.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Takes 0xRRGGBB with alpha apart: 0xD9A441 gives 217, 164 and 65 over 255, the same numbers the
// gold probes expect.
Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}

// `centre` is an offset from the parent's centre with y upwards. On the 400 by 300 canvas, {0,
// 120} with a height of 60 puts the heading at y 240 to 300.
RectTransform* Place(GameObject* go, Vector2 centre, Vector2 size) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

RectTransform* Stretch(GameObject* go) {
    auto* rt = RectTransform::Ensure(go);
    // With the anchors on the parent's corners, the size is a difference from the parent's, so the
    // zero set next means exactly as large as the parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

Engine::Image* Box(const char* name, GameObject* parent, Color color) {
    auto* image = GameObject::Create(name, parent)->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

QuenorTMP* Label(const char* name, GameObject* parent, const char* text, float size, Color color, int fontIndex) {
    auto* go = GameObject::Create(name, parent);
    Stretch(go);
    auto* label = go->AddComponent<QuenorTMP>();
    label->SetFont(fontIndex);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // The label covers its whole parent. As a raycast target it would lie between the finger and
    // the button under it.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

class WidgetScreenshot : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        Engine::Input::Reset();
        Engine::Input::InstallFrameHook();
        Engine::Application::SetScreenSize(400, 300);
        backend = Engine::OffscreenBackend::Create();
        // Skipping returns from SetUp and the test body does not run, but gtest still calls
        // TearDown, which therefore has to cope with a backend that was never given to the frame
        // loop.
        if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
        backend->SetDrawCallback(Engine::UIRenderer::DrawFrame);
        Engine::FrameLoop::Instance().SetBackend(backend);
    }
    void TearDown() override {
        // The frame loop lets go of the backend first, and the fixture drops its own reference
        // last, so the renderer is still there while the UI is being reset.
        Engine::FrameLoop::Instance().SetBackend(nullptr);
        Engine::Input::Reset();
        UiWidgetTest::TearDown();
        backend.reset();
    }
    Color32 Pixel(int x, int y) {
        auto px = backend->GetRenderer()->ReadPixels(x, y, 1, 1);
        // A failed read gives a default colour, which shows up as a mismatch instead of an access
        // to an empty vector.
        return px.empty() ? Color32() : px[0];
    }
    // Compares red, green and blue separately; alpha is left out.
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string Show(Color32 c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    void SavePng(const std::string& name) {
        const char* dir = std::getenv("LEXORA_SCREENSHOT_DIR");
        // The string from TempDir() lives until the end of this full expression, long enough to be
        // copied into the path. The process id keeps test processes running side by side from
        // overwriting each other's pictures.
        const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name + "-" +
                                 std::to_string(getpid()) + ".png";
        bool written = false;
        backend->RequestScreenshot(path, [&](bool ok) { written = ok; });
        // The screenshot is taken while a frame is drawn, so one has to run before `written` is
        // checked. A step of 1 ms hardly moves any animation.
        Frame(0.001);
        EXPECT_TRUE(written) << path;
        RecordProperty("screenshot", path);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) Frame(0.02);
    }

    std::shared_ptr<Engine::OffscreenBackend> backend;
};

TEST_F(WidgetScreenshot, PopupWithAButtonOverTheDimmedMenu) {
    Engine::FontFaces::Load();
    GameObject::Create("Fonts")->AddComponent<FontController>();
    GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Equal to the screen size set in SetUp, so the scale is 1 and canvas units are pixels; the
    // probes below rely on that.
    scaler->SetReferenceResolution({400, 300});
    canvasObject->AddComponent<Engine::GraphicRaycaster>();

    // The menu behind: ivory with a teal heading band.
    Stretch(Box("Background", canvasObject, Hex(0xF6F1E7))->GameObject());
    Place(Box("Heading", canvasObject, Hex(0x2F7F86))->GameObject(), {0, 120}, {400, 60});

    // Created after the background and the heading, so it is drawn over them.
    auto* popupObject = GameObject::Create("GiftPopup", canvasObject);
    Stretch(popupObject);
    auto* backdrop = Box("Fade", popupObject, Hex(0x1E2A3A, 0.6f));
    Stretch(backdrop->GameObject());
    auto* fade = backdrop->GameObject()->AddComponent<Fade>();
    fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = backdrop->GameObject()->AddComponent<Quenor::Kelvar::Button>();
    // The control's colour tint writes the graphic's own colour: the looks here are the images' colours.
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    // Set again now that the transition is off, since adding the button may already have tinted
    // the image.
    backdrop->SetColor(Hex(0x1E2A3A, 0.6f));

    auto* panel = Box("Panel", popupObject, Hex(0xFFFDF8));
    // Centred on the screen's (200, 150), the panel covers x 80 to 320 and y 60 to 240.
    auto* panelRect = Place(panel->GameObject(), {0, 0}, {240, 180});
    auto* content = panel->GameObject()->AddComponent<Engine::CanvasGroup>();
    auto* title = Label("Title", Place(GameObject::Create("TitleBox", panel->GameObject()), {0, 55}, {220, 40})->GameObject(),
                        "Daily gift", 26, Hex(0x2B2B2B), 3);
    Label("Body", Place(GameObject::Create("BodyBox", panel->GameObject()), {0, 10}, {220, 30})->GameObject(),
          "50 coins are waiting", 15, Hex(0x2B2B2B), 0);

    auto* gold = Box("CollectButton", panel->GameObject(), Hex(0xD9A441));
    // The centre lands at (200, 100), so at rest the button covers x 130 to 270 and y 78 to 122.
    // The probe at x = 132 is just inside its left edge and the one at 126 just outside.
    auto* buttonRect = Place(gold->GameObject(), {0, -50}, {140, 44});
    auto* control = gold->GameObject()->AddComponent<Quenor::Kelvar::Button>();
    control->SetTransition(Engine::Selectable::Transition::None);
    gold->SetColor(Hex(0xD9A441));
    auto* view = gold->GameObject()->AddComponent<BaseButtonView>();
    auto* feel = gold->GameObject()->AddComponent<DefaultButtonAnimationBehavior>();
    view->button = control;
    view->selfRectTransform = buttonRect;
    feel->targetRectTransform = buttonRect;
    view->_buttonAnimationBehaviors = {feel};
    // Created empty: the text comes from the model through InitializeButton, and the ink count
    // below would miss it otherwise.
    view->buttonText = Label("Label", gold->GameObject(), "", 18, Hex(0x2B2B2B), 2);
    int clicks = 0;
    BaseButtonModel model(Quenor::Kelvar::Callback<>([&] { ++clicks; }), "Collect");
    view->InitializeButton(model);

    auto* animator = popupObject->AddComponent<PopupAnimator>();
    animator->fade = fade;
    animator->contentCanvasGroup = content;
    animator->panel = panelRect;
    animator->OpenAnimation();
    Run(0.8);
    // An assertion that stops the test, because pixels read in the middle of the opening would say
    // nothing about the layout.
    ASSERT_TRUE(fade->button->Interactable()) << "the opening is over";
    EXPECT_EQ(title->GetText(), "Daily gift");
    SavePng("uiwidgets-popup");

    // Expected backdrop colours are blends: red over the menu is 0.6 × 30 + 0.4 × 246 = 116.4,
    // hence 116. The heading's are computed in whole numbers, 18 + 18 = 36 where the exact value
    // is 36.8, and the tolerance of 3 takes up the difference.
    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
        int tolerance;
    };
    // The backdrop: midnight at 60 % over ivory, and over the teal band.
    const Probe probes[] = {
        {"backdrop over the menu", 30, 30, Color32(116, 122, 127, 255), 3},
        {"backdrop over the heading", 30, 280, Color32(30 * 6 / 10 + 47 * 4 / 10, 42 * 6 / 10 + 127 * 4 / 10, 58 * 6 / 10 + 134 * 4 / 10, 255), 3},
        {"panel", 90, 150, Color32(255, 253, 248, 255), 2},
        {"panel's lower margin", 200, 68, Color32(255, 253, 248, 255), 2},
        {"button, left of its label", 140, 100, Color32(217, 164, 65, 255), 2},
        {"button's left edge", 132, 100, Color32(217, 164, 65, 255), 2},
        {"beside the button", 126, 100, Color32(255, 253, 248, 255), 2},
    };
    for (const auto& p : probes) {
        const Color32 got = Pixel(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected, p.tolerance))
            << p.what << " at (" << p.x << ", " << p.y << "): " << Show(got) << ", expected " << Show(p.expected);
    }
    // Ink of the title and of the button's label.
    auto inkIn = [&](int x, int y, int w, int h) {
        int ink = 0;
        // Counts pixels dark in all three channels. The text colour is 43 in each, while the panel
        // and the gold both have a red far above 120, so neither counts as ink.
        for (const auto& c : backend->GetRenderer()->ReadPixels(x, y, w, h)) ink += c.r < 120 && c.g < 120 && c.b < 120;
        return ink;
    };
    // Both rectangles lie inside the title box and the button. The limits are low marks that tell
    // drawn text from missing text, not exact glyph areas.
    EXPECT_GT(inkIn(100, 190, 200, 30), 150) << "title";
    EXPECT_GT(inkIn(150, 88, 100, 24), 60) << "button label";

    // A finger down on the button shrinks it to 95 %: its edge pixel shows the panel.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {200, 100});
    // Leaves time for the shrink: 95 % of 140 is 133, so the left edge moves from 130 to 133.5 and
    // the pixel at 132 falls outside the button.
    Run(0.2);
    EXPECT_TRUE(view->IsPressed());
    EXPECT_TRUE(Near(Pixel(132, 100), Color32(255, 253, 248, 255), 2)) << Show(Pixel(132, 100));
    SavePng("uiwidgets-popup-pressed");
    // Lifted at the point where it went down, still over the button, so the touch counts as a
    // click; after the wait the edge is back at 130.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {200, 100});
    Run(0.2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Near(Pixel(132, 100), Color32(217, 164, 65, 255), 2)) << Show(Pixel(132, 100));
}

}  // namespace
