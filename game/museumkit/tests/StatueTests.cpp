// The statues: recipes and templates, the drag-to-turn preview on the manual clock with real pointer
// input, the atlas renderer's sizes and framing, and a headless render of a shipped statue.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MeshRenderer.h"
#include "game/museumkit/StatueRecipe.h"
#include "game/museumkit/StatueTemplates.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

TEST(StatueRecipe, BadRecipesNameTheirLine) {
    // The number of values before the colon is checked as well as their form: "lathe 0 0 0 1" has
    // four of the five it needs. Points differ by word: "0,0" suits a lathe but not a sweep, whose
    // points have three coordinates.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"colour 1 1 1\nspiral 0 0 0 : 1,1", "line 2: unknown word: spiral"},
        {"lathe 0 0 0 1 x : 0,0 1,1", "line 1: not a number: x"},
        {"lathe 0 0 0 1 1 : 0,0", "line 1: lathe needs at least 2 points"},
        {"extrude 0.1 0 0 0 : 0,0 1,0", "line 1: extrude needs at least 3 points"},
        {"sweep 0.1 : 0,0 1,1,1", "line 1: not a point: 0,0"},
        {"lathe 0 0 0 1 : 0,0 1,1", "line 1: lathe needs 5 numbers, then ':'"},
        {"# only a comment\nname Nobody\n", "line 0: no parts"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseStatueRecipe(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Collects every logged message and offers statues either as the shared template original or as a
// placed copy.
class StatueWorld : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        Engine::Templates::Reset();
        // The sink captures the fixture, so TearDown has to remove it before the fixture is gone.
        Engine::Debug::SetSink([this](Engine::LogType, const std::string& text) { errors.push_back(text); });
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    void TearDown() override {
        Engine::Debug::SetSink(nullptr);
        ScrollTest::TearDown();
    }
    // A perspective camera at `position` looking along +z.
    static Engine::Camera* PreviewCamera(Vector3 position) {
        auto* go = GameObject::Create("StatueCamera");
        go->SetPosition(position);
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(30);
        return camera;
    }
    // The template's original, as the daily puzzle service loads it.
    static StatueView* Prefab(int id) {
        // Registers on each call, so a test can ask for a statue without preparing anything. An id
        // with no template gives null.
        StatueTemplates::Register();
        Engine::GameObject* original = Engine::Templates::Get(StatueTemplates::kPathPrefix + std::to_string(id));
        return original ? original->GetComponent<StatueView>() : nullptr;
    }
    StatueView* Statue(const std::string& id, Vector3 position) {
        StatueView* prefab = Prefab(std::stoi(id));
        if (!prefab) return nullptr;
        // Works on a copy, because moving or turning the original would change what later copies
        // start from.
        auto* copy = Engine::Templates::Instantiate(prefab);
        copy->GameObject()->SetPosition(position);
        return copy;
    }

    std::vector<std::string> errors;
};

// Checks what the rest of the code relies on in a statue: an id that matches its template, a mesh
// whose lowest point is at y = 0 so that its position is where it stands, and more than 1000
// triangles.
TEST_F(StatueWorld, EveryMonthHasATemplateStandingOnItsPlinth) {
    for (int id = 0; id < StatueTemplates::kCount; ++id) {
        StatueView* view = Prefab(id);
        ASSERT_NE(view, nullptr) << id;
        ASSERT_NE(view->MeshRenderer(), nullptr);
        EXPECT_EQ(view->ID(), id);
        const Engine::Bounds b = view->MeshRenderer()->LocalBounds();
        EXPECT_NEAR(b.Min().y, 0.0f, 1e-4f) << id;
        EXPECT_GT(b.Size().y, 1.8f) << id;
        EXPECT_GT(view->MeshRenderer()->GetMesh()->indices.size(), 3000u) << id;
    }
    // The message is evaluated when the check fails, that is when the list holds at least one
    // entry, so front() has something to return.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // An id counts in its plain decimal form alone: "03" and "1 " are refused although a lenient
    // parser would read 3 and 1, and "12" lies past the last statue.
    for (const char* id : {"12", "-1", "03", "1 ", "../0", ""}) EXPECT_FALSE(StatueTemplates::ParseId(id)) << id;
    EXPECT_EQ(StatueTemplates::ParseId("11"), 11);
}

// A statue shown through a 200 x 300 preview image at (100, 50) of the 400 x 400 screen.
class StatuePreview : public StatueWorld {
protected:
    void SetUp() override {
        StatueWorld::SetUp();
        auto* image = Rect("Preview", canvas, {100, 50}, {200, 300})->GameObject()->AddComponent<Engine::RawImage>();
        input = image->GameObject()->AddComponent<StatuePreviewInput>();
        input->SetStatueRendererImage(image);
        camera = PreviewCamera({0, 1.1f, -5});
        // The camera starts switched off, and the input component turns it on for the frames that
        // need a new picture.
        camera->SetEnabled(false);
        input->SetCamera(camera);
        statue = Statue("0", {0, 0, 0});
        ASSERT_NE(statue, nullptr);
        // Statues are unlocked here because a locked one ignores the drag.
        statue->UnlockedView();
        input->SetStatueView(statue);
        // The action passed here is counted, so a test can tell how often the preview reported a
        // lift.
        input->RefreshRenderTexture([this] { ++releases; });
        Frame();
    }
    // The statue's turn about the vertical axis in degrees, from its rotation.
    float Turn() const {
        // A turn by a about the vertical axis is stored as y = sin(a / 2) and w = cos(a / 2), so
        // twice the angle of (w, y) gives a back, with its sign.
        const Quaternion q = statue->GameObject()->LocalRotation();
        return 2 * std::atan2(q.y, q.w) * Engine::Mathf::Rad2Deg;
    }
    // One frame; records whether the statue moved and whether the camera was on for it.
    void Step(double dt = 1.0 / 60) {
        // The components are compared exactly, so the smallest turn counts as movement.
        const Quaternion before = statue->GameObject()->LocalRotation();
        Frame(dt);
        const Quaternion after = statue->GameObject()->LocalRotation();
        const bool moved = before.x != after.x || before.y != after.y || before.z != after.z || before.w != after.w;
        // When strict, the camera must be on in the frames that turned the statue and off in the
        // others. When not strict, an enabled camera without a visible turn is accepted.
        if (strict) {
            EXPECT_EQ(camera->Enabled(), moved) << "the camera renders exactly the frames that turned the statue (frame "
                                                << Engine::Time::FrameCount() << ")";
        } else if (moved) {
            EXPECT_TRUE(camera->Enabled()) << "a turned statue is rendered (frame " << Engine::Time::FrameCount() << ")";
        }
        if (moved) ++movingFrames;
    }
    // The height of 200 lies inside the preview, which spans y 50 to 350, so the tests vary x
    // alone.
    void Down(float x) { Input::QueueTouch(0, PointerPhase::Down, {x, 200}); }
    void Move(float x, float y = 200) { Input::QueueTouch(0, PointerPhase::Move, {x, y}); }
    void Up(float x) { Input::QueueTouch(0, PointerPhase::Up, {x, 200}); }

    StatuePreviewInput* input = nullptr;
    Engine::Camera* camera = nullptr;
    StatueView* statue = nullptr;
    int releases = 0;
    int movingFrames = 0;
    // Off where a decaying velocity keeps the camera on after the turns have become too small to see.
    bool strict = true;
};

// Follows one drag to its end: a step of 30 pixels turns -6 degrees, the next frame adds 30 * (1 -
// 7 / 60) * 0.2 = 5.3 more, and after the lift the statue coasts and then returns.
TEST_F(StatuePreview, DragTurnsCoastsAndEasesBackExactlyToRest) {
    Down(150);
    Step();
    Move(180);   // 30 px: past the drag threshold, one step of 30
    Step();
    EXPECT_NEAR(Turn(), -30 * 0.2f, 1e-3f) << "0.2 degrees per pixel, once per frame, against the drag";
    Step();
    EXPECT_NEAR(Turn(), -6 - 30 * (1 - 7.0f / 60) * 0.2f, 1e-3f) << "the step decays by 7 dt between drag steps";
    Move(180, 240);   // straight up, no horizontal movement: the statue stops at once, the finger still down
    Step();
    const float held = Turn();
    Step();
    Step();
    // Exact equality is right here, as a statue that has stopped keeps its rotation untouched.
    EXPECT_EQ(Turn(), held);
    EXPECT_FALSE(camera->Enabled());

    Move(220);
    Step();
    Up(220);
    Step();
    EXPECT_EQ(releases, 1) << "the release action runs at every lift";
    const float lifted = Turn();
    for (int i = 0; i < 30; ++i) Step();   // half a second of coasting, slower every frame
    // Dragging to the right turns towards negative angles, so coasting on makes the angle smaller
    // still.
    EXPECT_LT(Turn(), lifted);
    EXPECT_FALSE(input->IsReturning());
    // With the lift's own frame this makes 51 frames, or 0.85 s, just past the 0.8 s delay. The
    // check after the first 30 was well before it.
    for (int i = 0; i < 20; ++i) Step();   // past 0.8 s: the return starts and ends
    EXPECT_TRUE(input->IsReturning() || statue->GameObject()->LocalRotation().w == 1.0f);
    for (int i = 0; i < 240; ++i) Step();
    const Quaternion rest = statue->GameObject()->LocalRotation();
    // Compared exactly and not within a tolerance: a tiny leftover turn would mean that the statue
    // had not settled.
    EXPECT_TRUE(rest.x == 0 && rest.y == 0 && rest.z == 0 && rest.w == 1) << "exactly the identity";
    EXPECT_FALSE(camera->Enabled());
    // Guards the per-frame camera check, which would prove little if the statue had hardly moved.
    EXPECT_GT(movingFrames, 20);
}

TEST_F(StatuePreview, PressingAgainWithinTheDelayKeepsCoasting) {
    Down(150);
    Step();
    Move(200);
    Step();
    Up(200);
    Step();
    for (int i = 0; i < 40; ++i) Step();   // 0.67 s
    Down(200);
    Step();
    Up(200);
    Step();
    for (int i = 0; i < 30; ++i) Step();   // 0.5 s after the second lift
    EXPECT_FALSE(input->IsReturning());
    EXPECT_LT(Turn(), -1.0f) << "not yet eased back";
    EXPECT_EQ(releases, 2);
}

// At 200 degrees w is cos(100 degrees), about -0.17. The quaternions with w = 1 and w = -1
// describe the same pose, and the return has to end on the positive one for the exact comparison
// below to hold.
TEST_F(StatuePreview, ASpinPastHalfACircleStillSettles) {
    statue->RotateBy(200);
    ASSERT_LT(statue->GameObject()->LocalRotation().w, 0.0f);
    for (int i = 0; i < 400; ++i) Step();
    const Quaternion rest = statue->GameObject()->LocalRotation();
    EXPECT_TRUE(rest.x == 0 && rest.y == 0 && rest.z == 0 && rest.w == 1);
    EXPECT_FALSE(camera->Enabled()) << "a settled statue costs no rendering";
}

// Locked statues ignore the drag with and without the automatic return. The strict check in Step
// also requires the camera to stay off throughout, since nothing turns.
TEST_F(StatuePreview, LockedStatuesNeverTurn) {
    for (bool autoReturn : {true, false}) {
        input->AutoReturnToIdle = autoReturn;
        statue->LockedView();
        Down(150);
        Step();
        Move(250);
        Step();
        Move(300);
        Step();
        Up(300);
        Step();
        EXPECT_EQ(Turn(), 0.0f) << autoReturn;
        EXPECT_FALSE(camera->Enabled());
    }
}

TEST_F(StatuePreview, WithoutAutoReturnTheSpunPoseStays) {
    input->AutoReturnToIdle = false;
    // Set before the drag, because without a return the velocity fades out slowly and may keep the
    // camera on after the turns are too small to register.
    strict = false;
    Down(150);
    Step();
    Move(250);
    Step();
    Up(250);
    for (int i = 0; i < 300; ++i) Step();
    // The 100 pixels alone give -20 degrees in the first step, so a smaller angle shows that the
    // coasting was kept as well.
    EXPECT_LT(Turn(), -20.0f);
    EXPECT_FALSE(input->IsReturning());
}

// The texture is attached to both the camera and the image, then the camera is given another one.
// The release must clear the image, which still shows the old texture, and leave the camera's new
// target in place.
TEST_F(StatuePreview, ReleasingTheTextureDetachesOnlyWhatShowsIt) {
    auto owned = Engine::RenderTexture::Create(32, 32, 16);
    std::vector<bool> raised;
    input->OnRenderTextureSet.push_back([&](const std::shared_ptr<Engine::RenderTexture>& t) { raised.push_back(t != nullptr); });
    input->SetStatuePreviewRenderTexture(owned);
    input->SetRenderTexture();
    EXPECT_EQ(camera->TargetTexture(), owned);
    EXPECT_EQ(input->StatueRendererImage()->GetTexture(), owned->ColorTexture());
    auto other = Engine::RenderTexture::Create(8, 8, 16);
    camera->SetTargetTexture(other);
    input->ReleaseRenderTexture();
    EXPECT_EQ(camera->TargetTexture(), other) << "another texture stays";
    EXPECT_EQ(input->StatueRendererImage()->GetTexture(), nullptr);
    EXPECT_EQ(input->StatuePreviewRenderTexture(), nullptr);
    input->ReleaseRenderTexture();
    // One call with a texture when it was attached and one with null when it was released. The
    // second release had nothing to let go and raised nothing.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// Flat boxes (no depth) on the camera's axis: their framed rectangle has the aspect of the widened box.
class StatueAtlas : public StatueWorld {
protected:
    // The rendering camera looks along +z from z = -10, so boxes at z = 0 are in front of it. The
    // main camera is a separate object, passed to the renderer beside it.
    void SetUp() override {
        StatueWorld::SetUp();
        mainCamera = GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        renderingCamera = PreviewCamera({0, 0, -10});
    }
    // A statue-like object whose framed rectangle is `pixelAspect` wide per unit of height on a square camera.
    StatueRenderingData Box(float pixelAspect, float areaHeight, float x = 0) {
        auto* go = GameObject::Create("Box");
        go->SetPosition({x, 0, 0});
        auto mesh = std::make_shared<Engine::Mesh>();
        // The framed rectangle is the box widened 1.5 times across and 1.075 times upwards, and
        // this width undoes both. For an aspect of 0.5, ex is about 0.358, widened to 0.5375,
        // which over 1.075 is 0.5 again.
        const float ey = 1, ex = pixelAspect * 1.075f * ey / 1.5f;
        mesh->AddRect(Engine::Rect(-ex, -ey, 2 * ex, 2 * ey), Engine::Color32(255, 255, 255, 255));
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetMesh(mesh);
        auto* shown = Rect("Shown", canvas, {0, 0}, {100, 100});
        auto* area = Rect("Area", canvas, {0, 0}, {100, areaHeight});
        return {go, renderer, shown->GameObject()->AddComponent<Engine::RawImage>(),
                shown->GameObject()->AddComponent<Engine::AspectRatioFitter>(), area};
    }
    // The rendering camera as a fresh preview has it (a render leaves the last slice's framing on it).
    void Unframe() {
        renderingCamera->SetTargetTexture(nullptr);
        renderingCamera->SetViewportRect(Engine::Rect(0, 0, 1, 1));
        // Framing is measured through the camera's projection, so the next boxes would come out
        // wrong if the last slice's matrix were still in place.
        renderingCamera->ResetProjectionMatrix();
    }
    Engine::Camera* mainCamera = nullptr;
    Engine::Camera* renderingCamera = nullptr;
};

// A slice's width is its framed aspect times the atlas height: 0.5 * 300 = 150. The slices stand
// side by side, and each display gets its own part as a UV rectangle and the matching aspect
// ratio.
TEST_F(StatueAtlas, SlicesAreSizedFromTheDisplayAreasAndFramedRectangles) {
    {
        auto one = Box(0.5f, 300);
        StatueRenderer renderer({one}, mainCamera, renderingCamera);
        auto atlas = renderer.SetGraphics(false);
        EXPECT_EQ(atlas->Width(), 150);
        EXPECT_EQ(atlas->Height(), 300);
        EXPECT_EQ(atlas->name, "Statue Atlas Render Texture");
        EXPECT_EQ(atlas->ColorTexture()->filterMode, Engine::FilterMode::Bilinear);
        EXPECT_FALSE(atlas->useMipMap);
        const Engine::Rect uv = one.displayer->UVRect();
        EXPECT_EQ(uv, Engine::Rect(0, 0, 1, 1));
        EXPECT_NEAR(one.displayerFitter->AspectRatio(), 0.5f, 1e-5f);
        EXPECT_TRUE(one.gameObject->ActiveSelf()) << "kept without destroyAfterRender";
        // After rendering, the camera is switched off but keeps the atlas as its target.
        EXPECT_FALSE(renderingCamera->Enabled());
        EXPECT_EQ(renderingCamera->TargetTexture(), atlas);
    }
    Unframe();
    {
        // The second box has a display area 250 high, yet its slice is 200 wide, two thirds of the
        // atlas height of 300. Its own height would give about 167. It starts at 151, where the
        // first slice ends.
        auto a = Box(151.0f / 300, 300, -3), b = Box(200.0f / 300, 250, 3);
        StatueRenderer renderer({a, b}, mainCamera, renderingCamera);
        auto atlas = renderer.SetGraphics(true);
        EXPECT_EQ(atlas->Width(), 351);
        EXPECT_EQ(atlas->Height(), 300) << "the tallest display area";
        EXPECT_NEAR(b.displayer->UVRect().x, 151.0f / 351, 1e-6f);
        EXPECT_NEAR(b.displayer->UVRect().width, 200.0f / 351, 1e-6f);
        EXPECT_EQ(renderer.Infos()[1].AtlasXPosition, 151);
        EXPECT_EQ(renderingCamera->PixelRect(), Engine::Rect(151, 0, 200, 300)) << "the last slice's rectangle stays";
        EXPECT_FALSE(a.gameObject->ActiveSelf()) << "deactivated, then destroyed";
    }
    Unframe();
    {
        auto half = Box(0.5f, 300.5f);
        auto atlas = StatueRenderer({half}, mainCamera, renderingCamera).SetGraphics(false);
        EXPECT_EQ(atlas->Height(), 300) << "300.5 rounds to the even neighbour";
    }
    // Halves go to the even neighbour: 150.5 falls to 150 while 151.5 rises to 152, and 0.5
    // becomes 0.
    for (auto [v, want] : std::vector<std::pair<float, int>>{{150.5f, 150}, {151.5f, 152}, {150.49f, 150}, {0.5f, 0}})
        EXPECT_EQ(StatueRenderer::RoundHalfEven(v), want) << v;
}

// The slice projection stretches the framed part of the view over the whole clip space, so the
// lower left corner of the widened box must land on (-1, -1) and the upper right on (1, 1).
TEST_F(StatueAtlas, TheSliceProjectionFillsTheClipSpaceWithTheFramedRectangle) {
    auto off = Box(0.4f, 300, 2.5f);   // right of the camera's axis: an off-centre rectangle
    const Engine::Rect r = StatueRenderer::RenderingRect(*off.meshRenderer, *renderingCamera);
    // The view's middle is at 0.5, so this makes sure that the rectangle really lies to its right,
    // since a centred one would not test the shift.
    ASSERT_GT(r.x, 0.55f);
    const Engine::Matrix4x4 slice = StatueRenderer::SliceProjection(renderingCamera->ProjectionMatrix(), r);
    const Engine::Matrix4x4 vp = slice * renderingCamera->WorldToCameraMatrix();
    // Half the widened box: 0.4 * 1.075 / 1.5 is the box itself and the last 1.5 its widening,
    // which gives 0.43. The corners are therefore at x 2.07 and 2.93.
    const float ex = 0.4f * 1.075f / 1.5f * 1.5f, ey = 1.075f;
    for (auto [corner, want] : std::vector<std::pair<Vector3, Vector2>>{{{2.5f - ex, -ey, 0}, {-1, -1}}, {{2.5f + ex, ey, 0}, {1, 1}}}) {
        const Vector3 ndc = vp.MultiplyPoint(corner);
        EXPECT_NEAR(ndc.x, want.x, 1e-4f);
        EXPECT_NEAR(ndc.y, want.y, 1e-4f);
    }
    // Wholly behind the camera: nothing to frame.
    off.gameObject->SetPosition({0, 0, -20});
    // At z = -20 the box is 10 units behind the camera, and the result is an empty rectangle.
    EXPECT_EQ(StatueRenderer::RenderingRect(*off.meshRenderer, *renderingCamera), Engine::Rect(0, 0, 0, 0));
}

// Renders two shipped statues into one atlas and reads the pixels back, checking that the first
// one fills, shades and stays within its own slice.
TEST_F(StatueAtlas, AShippedStatueRendersShadedInsideItsSliceOnly) {
    std::string error;
    std::unique_ptr<Engine::Renderer> gpu = Engine::Renderer::CreateHeadless(64, 64, &error);
    // Without a graphics context nothing can be rendered, so the test is skipped with the reason
    // and does not fail.
    if (!gpu) GTEST_SKIP() << "no headless GL ES 3 context: " << error;
    // The main renderer is a plain pointer to an object this test owns, so it is set to null at
    // the end, before the object is destroyed.
    Engine::Renderer::SetMain(gpu.get());
    renderingCamera->GameObject()->SetPosition({0, 1.0f, -6});
    StatueView* first = Statue("0", {0, 0, 0});
    StatueView* second = Statue("6", {2.5f, 0, 0});   // off the camera's axis: framed by its slice projection
    auto* area = Rect("Area", canvas, {0, 0}, {100, 200});
    auto* shown0 = Rect("Shown0", canvas, {0, 0}, {100, 200})->GameObject()->AddComponent<Engine::RawImage>();
    auto* shown1 = Rect("Shown1", canvas, {100, 0}, {100, 200})->GameObject()->AddComponent<Engine::RawImage>();
    // The fitters are null here: a display without one is accepted, and its UV rectangle is still
    // set.
    StatueRenderer renderer({{first->GameObject(), first->MeshRenderer(), shown0, nullptr, area},
                             {second->GameObject(), second->MeshRenderer(), shown1, nullptr, area}},
                            mainCamera, renderingCamera);
    auto atlas = renderer.SetGraphics(false);
    const int w = atlas->Width(), h = atlas->Height(), slice = renderer.Infos()[0].Resolution.x;
    ASSERT_EQ(h, 200);
    // The samples below sit 1 and 2 pixels from the slice's edges and at its middle, which needs a
    // slice of some width to be meaningful.
    ASSERT_GT(slice, 60);
    // Writes the atlas to a picture file when the environment variable names a folder. The checks
    // do not depend on it.
    if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) gpu->SaveScreenshot(std::string(keep) + "/StatueAtlas.png", atlas.get());
    const auto px = gpu->ReadPixels(0, 0, w, h, atlas.get());
    // The pixels lie row by row, starting with the bottom row, which is why the plinth is looked
    // up at a tenth of the height and the head at eight tenths.
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; };
    // Both extremes start at the wrong end, so the first lit pixel replaces them. With no lit
    // pixel the difference is -255 and the shading check fails too.
    int lit = 0, darkest = 255, brightest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < slice; ++x)
            if (at(x, y).a > 0) {
                ++lit;
                darkest = std::min<int>(darkest, at(x, y).g);
                brightest = std::max<int>(brightest, at(x, y).g);
            }
    // At least a fifth of the slice must be covered: for a slice 100 wide and 200 high that means
    // more than 4000 pixels.
    EXPECT_GT(lit, slice * h / 5) << "the bust fills a good part of its slice";
    EXPECT_GT(brightest - darkest, 60) << "shaded, not flat";
    // The samples are the two top corners and both edges at half height. Those near the right edge
    // would also catch the second statue reaching over into this slice.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, h - 2}, {slice - 2, h - 2}, {1, h / 2}, {slice - 2, h / 2}})
        EXPECT_EQ(at(x, y).a, 0) << "beside the statue at " << x << ", " << y;
    EXPECT_GT(at(slice / 2, h / 10).a, 0) << "the plinth";
    EXPECT_GT(at(slice / 2, h * 8 / 10).a, 0) << "the head";
    Engine::Renderer::SetMain(nullptr);
}

}  // namespace
