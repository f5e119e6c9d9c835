// The zoom request and its opener, the swipe-to-dismiss overlay under real pointer input, and the
// statue surface's set-up, textures, rotations and clean-up on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/render/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// Common ground for the zoom tests: the scroll fixture with its templates reset and an event
// system in the scene, so that queued touches reach the widgets. Overlay and StatueSurface build
// on it, and both call its SetUp before adding their own objects.
class ZoomWorld : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        Engine::Templates::Reset();
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    // Each queued event gets a frame of its own, so the widgets see the path point by point. A
    // path of a single point is a tap, down and up in the same place. The path must not be empty,
    // since its first and last points are read without a check.
    void Drag(std::vector<Vector2> path, int finger = 0) {
        Input::QueueTouch(finger, PointerPhase::Down, path.front());
        Frame();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Input::QueueTouch(finger, PointerPhase::Move, path[i]);
            Frame();
        }
        Input::QueueTouch(finger, PointerPhase::Up, path.back());
        Frame();
    }
};

TEST_F(ZoomWorld, RequestsCarryTheirKindAndTheOpenerTheSourceGeometry) {
    auto statue = CollectibleZoomRequest::ForStatue(1, 2026, true, "statue_room", nullptr);
    EXPECT_EQ(statue->Type, CollectibleZoomType::Statue);
    // A statue is named by its month and year and a heritage piece by its artifact id; for both,
    // CollectibleId stays 0.
    EXPECT_EQ(statue->CollectibleId, 0);
    EXPECT_EQ(statue->StatueMonth, 1);
    // No rotation was passed, so the source counts as standing at rest.
    EXPECT_EQ(statue->SourceStatueRotation, Quaternion::Identity());
    auto painting = CollectibleZoomRequest::ForPainting(nullptr, false, 4, 2, "3", "main_menu", nullptr);
    EXPECT_EQ(painting->CollectibleId, 4);
    EXPECT_EQ(painting->RoomId, 2);
    EXPECT_EQ(painting->MovementKey, "3");
    auto heritage = CollectibleZoomRequest::ForHeritage(nullptr, true, "heritage_room", nullptr, "7");
    EXPECT_EQ(heritage->Type, CollectibleZoomType::Heritage);
    EXPECT_EQ(heritage->HeritageArtifactId, "7");
    EXPECT_EQ(heritage->CollectibleId, 0);

    auto* parent = Rect("Half", canvas, {0, 0}, {400, 400});
    // The half scale makes local and world sizes differ: 400 x 300 in the source's own units is
    // 200 x 150 in the world. An opener that copied the local size would fail here.
    parent->SetLocalScale({0.5f, 0.5f, 1});
    auto* source = Rect("Source", parent->GameObject(), {100, 100}, {400, 300});
    // The opener writes the source's geometry into the request it is given and passes that same
    // object on, which is why the checks below read painting and not a copy in the signal.
    auto signal = CollectibleZoomPopupOpener::CreateOpenSignal(*source, painting);
    EXPECT_EQ(signal->Request, painting) << "the same request object";
    EXPECT_NEAR(painting->SourceWorldSize.x, 200, 1e-3f);
    EXPECT_NEAR(painting->SourceWorldSize.y, 150, 1e-3f);
    // The rect's own centre taken through the matrix, so the expected point holds for whichever
    // pivot the source has.
    const Vector3 centre = source->LocalToWorldMatrix().MultiplyPoint3x4(Vector3(source->GetRect().Center().x, source->GetRect().Center().y, 0));
    EXPECT_NEAR(painting->SourceWorldCenter.x, centre.x, 1e-3f);
    EXPECT_NEAR(painting->SourceWorldCenter.y, centre.y, 1e-3f);
}

// A full-screen overlay over a collectible in the middle (100 … 300 on both axes).
class Overlay : public ZoomWorld {
protected:
    // Configure gets three callbacks: whether a swipe may close, which collectible is shown, and
    // what to do on dismissal. The first two read the fixture's fields when they are called, so a
    // test can change armed after set-up.
    void SetUp() override {
        ZoomWorld::SetUp();
        collectible = Rect("Collectible", canvas, {100, 100}, {200, 200});
        auto* layer = Rect("Overlay", canvas, {0, 0}, {400, 400});
        // An image with no alpha shows nothing, yet gives the overlay a graphic for the pointer to
        // hit.
        layer->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0, 0, 0, 0));
        overlay = layer->GameObject()->AddComponent<SwipeToDismissOverlay>();
        overlay->Configure([this] { return armed; }, [this] { return collectible; }, [this] { ++dismissals; });
        Engine::Canvas::ForceUpdateCanvases();
    }
    Engine::RectTransform* collectible = nullptr;
    SwipeToDismissOverlay* overlay = nullptr;
    bool armed = true;
    int dismissals = 0;
};

TEST_F(Overlay, ADownwardSwipeOfEightyCloses) {
    const struct {
        // The movement after the drag has begun, without the 12 px that start it.
        Vector2 move;
        bool armed;
        int dismissals;
    } cases[] = {
        {{0, -80}, true, 1},
        {{0, -79}, true, 0},
        {{80, -80}, true, 0},    // as far sideways as down
        {{-20, -120}, true, 1},
        {{0, 120}, true, 0},     // upwards
        {{0, -120}, false, 0},   // zoomed in: not at rest
    };
    // One overlay serves all the cases, so the count starts again at 0 each time. In the last case
    // the finger goes down at y 390, outside the collectible, and still nothing closes: a drag is
    // not taken for a tap outside, which would close even when not armed.
    for (const auto& c : cases) {
        dismissals = 0;
        armed = c.armed;
        // The drag begins 12 px down, past the drag threshold: the swipe is measured from there.
        const Vector2 start{200, 390}, begun = start + Vector2(0, -12);
        // For {0, -80} the finger goes through y 390, 378, 338 and 298. The 80 that count run from
        // 378 to 298.
        Drag({start, begun, begun + c.move * 0.5f, begun + c.move});
        EXPECT_EQ(dismissals, c.dismissals) << c.move.x << ", " << c.move.y << " armed " << c.armed;
    }
}

TEST_F(Overlay, ASecondFingerCancelsTheSwipe) {
    Input::QueueTouch(0, PointerPhase::Down, {200, 380});
    Frame();
    Input::QueueTouch(0, PointerPhase::Move, {200, 330});
    Frame();
    Input::QueueTouch(1, PointerPhase::Down, {200, 200});   // on the collectible: its own tap closes nothing
    Input::QueueTouch(0, PointerPhase::Move, {200, 280});
    Frame();
    Input::QueueTouch(1, PointerPhase::Up, {200, 200});
    Frame();
    Input::QueueTouch(0, PointerPhase::Up, {200, 280});
    Frame();
    EXPECT_EQ(dismissals, 0);
}

TEST_F(Overlay, ATapOutsideTheCollectibleClosesOneInsideDoesNot) {
    armed = false;   // zoomed in: a tap outside still closes
    // A path of one point is a tap. (200, 200) lies within the collectible's 100 … 300 on both
    // axes, while (350, 50) below lies outside on both.
    Drag({{200, 200}});
    EXPECT_EQ(dismissals, 0);
    Drag({{350, 50}});
    EXPECT_EQ(dismissals, 1);
}

// A statue surface: a 200 x 300 statue image at (100, 50), a preview camera, the daily puzzle service.
class StatueSurface : public ZoomWorld {
protected:
    // The statue and its camera live under a root of their own, apart from the canvas; the canvas
    // holds just the image that shows the rendered texture. References are assigned before
    // Construct is called, and the canvases are updated last so that Setup finds the image at its
    // laid-out size.
    void SetUp() override {
        ZoomWorld::SetUp();
        mainCamera = GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        auto* go = Rect("StatueSurface", canvas, {0, 0}, {400, 400})->GameObject();
        surface = go->AddComponent<StatueZoomSurface>();
        surface->statueImage = Rect("StatueImage", go, {100, 50}, {200, 300})->GameObject()->AddComponent<Engine::RawImage>();
        surface->statueAspectFitter = surface->statueImage->GameObject()->AddComponent<Engine::AspectRatioFitter>();
        surface->statueViewRoot = GameObject::Create("StatueRoot");
        auto* cameraObject = GameObject::Create("StatueCamera", surface->statueViewRoot);
        cameraObject->SetPosition({0, 1.0f, -6});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(30);
        // Off from the start, so that a test seeing it enabled knows the surface switched it on.
        camera->SetEnabled(false);
        surface->statuePreviewInput = surface->statueImage->GameObject()->AddComponent<StatuePreviewInput>();
        surface->statuePreviewInput->SetStatueRendererImage(surface->statueImage);
        surface->statuePreviewInput->SetCamera(camera);
        surface->Construct(&service, mainCamera);
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        // Tweens are dropped before the scene goes, so that no turn still running reaches for a
        // statue that has been taken down.
        Engine::TweenManager::Reset();
        ZoomWorld::TearDown();
    }
    // The surface keeps working with this service through a pointer. As a member of the fixture it
    // lasts through TearDown.
    DailyPuzzleService service;
    Engine::Camera* mainCamera = nullptr;
    Engine::Camera* camera = nullptr;
    StatueZoomSurface* surface = nullptr;
};

TEST_F(StatueSurface, SetUpShowsTheMonthsStatueAsTheSourceHadItThroughTheAtlas) {
    // A source turned by 40 degrees, so that the opening has a rotation to undo.
    const Quaternion turned = Quaternion::AngleAxis(40, Vector3::Up());
    surface->Setup(*CollectibleZoomRequest::ForStatue(1, 2026, true, "statue_info", nullptr, turned));
    ASSERT_NE(surface->Statue(), nullptr);
    // Months count from 1 and statue ids from 0, so month 1 gives id 0.
    EXPECT_EQ(surface->Statue()->ID(), 0);
    EXPECT_TRUE(surface->Statue()->IsUnlocked());
    EXPECT_EQ(surface->Statue()->GameObject()->Parent(), surface->statueViewRoot);
    EXPECT_EQ(surface->Statue()->GameObject()->LocalRotation(), turned) << "rendered at rest, shown as it was";
    ASSERT_NE(surface->StatueTexture(), nullptr);
    EXPECT_EQ(surface->StatueTexture()->name, "Statue Atlas Render Texture");
    // The same as the height of the statue image on the canvas.
    EXPECT_EQ(surface->StatueTexture()->Height(), 300);
    EXPECT_EQ(surface->statueImage->GetTexture(), surface->StatueTexture()->ColorTexture());
    EXPECT_FALSE(surface->statuePreviewInput->Enabled()) << "the drag waits for rotate mode";
    EXPECT_EQ(surface->statuePreviewInput->GetStatueView(), surface->Statue());
    EXPECT_FALSE(camera->Enabled());

    // The camera renders for as long as the statue turns and goes off again when it stands at
    // rest.
    surface->PlayOpenRotation(0.4f);
    EXPECT_TRUE(camera->Enabled());
    // Enough frames on the manual clock to outlast the turn of 0.4.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(StatueZoomSurface::IsIdentity(surface->Statue()->GameObject()->LocalRotation()));
    EXPECT_FALSE(camera->Enabled());

    // The open rotation has left the statue at identity, so there is no turn to wait for and the
    // drag input comes on within the call.
    surface->EnterRotateMode(0.4f);
    EXPECT_TRUE(surface->statuePreviewInput->Enabled()) << "already at rest: at once";
    EXPECT_FALSE(surface->statuePreviewInput->AutoReturnToIdle);

    surface->Cleanup();
    // A frame passes before the checks, so that the statue's removal has taken effect when the
    // root's children are counted.
    Frame();
    EXPECT_EQ(surface->Statue(), nullptr);
    EXPECT_EQ(surface->StatueTexture(), nullptr);
    EXPECT_EQ(surface->statueImage->GetTexture(), nullptr);
    EXPECT_FALSE(camera->HasCustomProjection());
    // The atlas path gave the camera its own projection and viewport; both are back to normal, so
    // the next set-up does not inherit them.
    EXPECT_EQ(camera->ViewportRect(), Engine::Rect(0, 0, 1, 1));
    EXPECT_EQ(surface->statueViewRoot->ChildCount(), 1u) << "only the camera is left";
}

TEST_F(StatueSurface, AStatueAtRestOpensWithoutATurnAndTheCameraStaysOff) {
    // With no source rotation given the statue starts at identity. Neither the opening nor the
    // closing has anything to turn, so the camera is not switched on for either.
    surface->Setup(*CollectibleZoomRequest::ForStatue(5, 2026, true, "statue_room", nullptr));
    surface->PlayOpenRotation(0.4f);
    EXPECT_FALSE(camera->Enabled());
    surface->PlayCloseRotation(0.35f);
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(StatueSurface, WithoutAFitterTheDirectTextureIsSizedOnScreenAndClamped) {
    // Taken away before Setup, because its absence is what selects the direct texture in place of
    // the atlas.
    surface->statueAspectFitter = nullptr;
    surface->Setup(*CollectibleZoomRequest::ForStatue(2, 2026, true, "statue_room", nullptr));
    auto texture = surface->statuePreviewInput->StatuePreviewRenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "RT_StatuePreview");
    // Width and height are those of the statue image, 200 x 300.
    EXPECT_EQ(texture->Width(), 200);
    EXPECT_EQ(texture->Height(), 300);
    EXPECT_EQ(texture->ColorTexture()->filterMode, Engine::FilterMode::Point);
    EXPECT_EQ(camera->TargetTexture(), texture);
    // Sizes are rounded and then held between 1 and 2048 per side. 0.4 rounds to 0 and is raised
    // to 1; 3000 is cut to 2048 while its partner 10 stays, so the proportions are not kept.
    // Halves go to the even neighbour: 150.5 becomes 150 and 151.5 becomes 152.
    for (auto [w, h, want] : std::vector<std::tuple<float, float, Engine::Vector2Int>>{
             {0.4f, 0.4f, {1, 1}}, {3000, 10, {2048, 10}}, {150.5f, 151.5f, {150, 152}}})
        EXPECT_EQ(StatueZoomSurface::ClampedTextureSize(w, h), want) << w << " x " << h;
}

TEST_F(StatueSurface, AStatueThatCannotLoadGetsNoModel) {
    // There is no month 13. The request is still created, and the failure shows up in Setup as an
    // absent statue.
    auto request = CollectibleZoomRequest::ForStatue(13, 2026, true, "statue_room", nullptr);
    surface->Setup(*request);
    EXPECT_EQ(surface->Statue(), nullptr);
    // Opening and cleaning up are still called on a surface without a statue, and must get through
    // with nothing to turn or remove.
    surface->PlayOpenRotation(0.4f);
    surface->Cleanup();
    EXPECT_FALSE(camera->Enabled());
}

}  // namespace
