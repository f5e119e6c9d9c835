// The zoom popup in the main menu: a tap on the painting card opens the painting zoomed, closes run
// once, and the "PaintingZoom" and "StatueZoom" scenes drawn off-screen with pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menu/scenes/CollectibleZoomScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/museumkit/StatueView.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;

// Shared ground for the popup's tests. Most of them call Shown and start with the zoom fully open,
// while those that begin in the main menu call Load and open the popup themselves. Touches are
// queued and then taken up by a frame, so the gesture helpers run a frame after what they queue.
class ZoomPopup : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        if (IsSkipped()) return;
        // Done before any test queues a touch, so that the frames run later deliver it.
        Engine::Input::InstallFrameHook();
        // The live values and saved settings are written here because Load creates the project
        // afterwards.
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 14);
        Engine::SceneManager::Register(PaintingZoomScene::Name, 10, [](Engine::Scene&) { PaintingZoomScene::Build(); });
        Engine::SceneManager::Register(StatueZoomScene::Name, 11, [](Engine::Scene&) { StatueZoomScene::Build(); });
        analytics = EconomyTesting::AnalyticsRecorder::Install();
    }
    void TearDown() override {
        EconomyTesting::AnalyticsRecorder::Remove();
        Screen::TearDown();
    }
    // Null when there is no scene context or it has no popup; the last argument makes the lookup
    // an optional one. The pointer owns nothing, since the shared one it comes from is dropped on
    // return, so it must not be kept beyond the scene it was resolved in.
    CollectibleZoomPopupViewController* Popup() {
        K::Context* scene = K::SceneContextCreator::sceneContext();
        return scene ? scene->Resolve<CollectibleZoomPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false).get() : nullptr;
    }
    // The 0.2 seconds only get the scene going. A caller that needs the zoom finished has to run
    // on, as Shown does.
    void Load(const char* name) {
        Project();
        Engine::SceneManager::LoadScene(name);
        Run(0.2);
    }
    // The scene after its zoom has opened, drawn and kept as `png`.
    CollectibleZoomPopupViewController* Shown(const char* scene, const char* png) {
        Load(scene);
        Run(1.4);
        SavePng(png);
        return Popup();
    }
    // Two fingers spreading from `from` to `to` pixels either side of `centre`, kept down (lifted, the
    // zoom springs back home).
    void Pinch(Engine::Vector2 centre, float from, float to) {
        // Both fingers go down before the same frame, so the gesture starts with two touches and
        // never passes through a one-finger drag.
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, centre - Engine::Vector2(from, 0));
        Engine::Input::QueueTouch(1, Engine::PointerPhase::Down, centre + Engine::Vector2(from, 0));
        Frame(0.02);
        // Six even steps with a frame after each. From 20 to 110 the offsets are 35, 50, 65, 80,
        // 95 and 110, so the fingers end 5.5 times as far apart as they began. No lift is queued;
        // a caller that wants one must queue it for both touch ids.
        for (int step = 1; step <= 6; ++step) {
            const float d = from + (to - from) * static_cast<float>(step) / 6;
            Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, centre - Engine::Vector2(d, 0));
            Engine::Input::QueueTouch(1, Engine::PointerPhase::Move, centre + Engine::Vector2(d, 0));
            Frame(0.02);
        }
    }
    // One finger along `path`, lifted at its end.
    void Drag(std::vector<Engine::Vector2> path) {
        // The path needs at least one point. Its first point is the press, each later one a move
        // with a frame of its own so that none is skipped, and the last is used again for the
        // lift.
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, path.front());
        Frame(0.02);
        for (std::size_t i = 1; i < path.size(); ++i) {
            Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, path[i]);
            Frame(0.02);
        }
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, path.back());
        Frame(0.02);
    }
    // The button's own group only; fading done by a parent would not show in this value.
    static float Alpha(BaseButtonView* button) { return button->SelfCanvasGroup()->Alpha(); }
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
};

TEST_F(ZoomPopup, ATapOnThePaintingCardOpensItAndClosingTwiceRunsOnce) {
    Load(MainMenuScene::Name);
    Run(1.0);
    auto* card = Engine::SceneManager::FindObjectOfType<MenuPaintingView>();
    ASSERT_NE(card, nullptr);
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Taken while the painting is still on the card. The popup hides it there, and the same spot
    // is tapped twice more: once when it must do nothing and once to open the popup again.
    const auto at = Centre(card->Painting()->GameObject());
    TapAt(at);
    ASSERT_NE(popup->view, nullptr) << "the card's tap opened the popup";
    EXPECT_TRUE(popup->IsOpening());
    EXPECT_FALSE(card->Painting()->GameObject()->ActiveSelf()) << "the card's painting is the one zoomed";
    TapAt(at);   // nothing of the card is left to tap
    Run(0.8);   // the flight, the buttons, then the hand
    EXPECT_FALSE(popup->IsOpening());
    ASSERT_EQ(popup->ActiveSurface(), popup->view->PaintingSurface());
    // Fitted: the painting fills the screen's width but its margins.
    const auto c = popup->ActiveSurface()->RectTransform()->GetWorldCorners();
    EXPECT_NEAR(c[2].x - c[0].x, 375 - 2 * popup->ActiveSurface()->HorizontalPadding(), 2.0f);
    EXPECT_TRUE(popup->view->PaintingActionButton()->GameObject()->ActiveInHierarchy()) << "opened from the main menu";
    EXPECT_FALSE(popup->view->StatueModeToggle()->GameObject()->ActiveInHierarchy());

    MenuFixture::Tap(popup->view->CloseButton());
    // The second tap lands while the first one's close is still running. It must neither restart
    // the close nor log a second event.
    MenuFixture::Tap(popup->view->CloseButton());
    Run(0.6);
    const auto logged = analytics->Named("painting_zoomed");
    ASSERT_EQ(logged.size(), 1u) << "one close, one event";
    EXPECT_EQ(logged[0].params[0], "source:main_menu");
    // Parameters are read by position, so a change in the event's order breaks this check. The
    // flag is 0 because nothing was pinched in this test.
    EXPECT_EQ(logged[0].params[5], "did_zoom:0");
    // Fails only if the popup is still closing and still has its view 0.6 seconds after the tap;
    // having finished in either respect is enough.
    EXPECT_FALSE(popup->IsClosing() && popup->view);
    EXPECT_TRUE(card->Painting()->GameObject()->ActiveSelf()) << "back on the card";
    TapAt(at);
    EXPECT_NE(popup->view, nullptr) << "and a tap opens it anew";
}

TEST_F(ZoomPopup, PaintingZoomSceneShowsThePaintingFramedOverTheBackdrop) {
    auto* popup = Shown(PaintingZoomScene::Name, "painting_zoom");
    ASSERT_TRUE(popup && popup->view);
    const Color32 midnight(0x1E, 0x2A, 0x3A, 255), ivory(246, 241, 231, 255), gold(217, 164, 65, 255);
    // Heights count from the bottom edge, so 600 lies above the painting and 150 below it. Both
    // probes hug the left side.
    Expect("backdrop", 8, 600, midnight, 16);
    Expect("backdrop below", 8, 150, midnight, 16);
    ExpectInk("the painting", 60, 300, 255, 120, midnight);
    // The point lies just left of the cross, whose box starts at x 333, so it meets the plain face
    // of the button. The museum button is probed the same way, at x 110 with its label starting at
    // 120.
    Expect("close button", 325, 633, ivory, 20);
    ExpectInk("its cross", 333, 625, 16, 16, ivory);
    Expect("museum button", 110, 70, gold, 40);
    ExpectInk("its label", 120, 58, 135, 26, gold);
}

TEST_F(ZoomPopup, StatueZoomSceneShowsTheStatueShadedInItsSliceInRotateMode) {
    auto* popup = Shown(StatueZoomScene::Name, "statue_zoom");
    ASSERT_TRUE(popup && popup->view);
    EXPECT_TRUE(popup->StatueRotateMode());
    StatueZoomSurface* surface = popup->view->StatueSurface();
    ASSERT_NE(surface->Statue(), nullptr);
    EXPECT_TRUE(surface->statuePreviewInput->Enabled()) << "a drag turns the statue";
    // The slice's place is taken from the layout and not written down, so the pixel checks below
    // follow the surface if it moves or changes size.
    const auto c = surface->RectTransform()->GetWorldCorners();
    const int x0 = static_cast<int>(c[0].x), y0 = static_cast<int>(c[0].y), x1 = static_cast<int>(c[2].x), y1 = static_cast<int>(c[2].y);
    ASSERT_GT(x1 - x0, 100);
    const Color32 midnight(0x1E, 0x2A, 0x3A, 255), gold(217, 164, 65, 255);
    // Stone-coloured, shaded pixels inside the statue's slice; only the backdrop beside it.
    auto px = backend->GetRenderer()->ReadPixels(x0, y0, x1 - x0, y1 - y0);
    // A pixel counts as stone when its red is above 90, which rules out the backdrop with its red
    // of 30, and when red and blue differ by less than 60, which rules out strong tints such as
    // the gold (217 against 65). The extremes start reversed, so the first stone pixel sets both.
    int stone = 0, darkest = 255, brightest = 0;
    for (auto& p : px)
        if (p.r > 90 && std::abs(p.r - p.b) < 60) {
            ++stone;
            darkest = std::min<int>(darkest, p.g);
            brightest = std::max<int>(brightest, p.g);
        }
    // A fifth of the slice leaves room for the backdrop around the figure, yet fails when the
    // statue is missing or tiny.
    EXPECT_GT(stone, static_cast<int>(px.size()) / 5);
    // The spread of the green channel stands for shading: a figure drawn in one flat colour would
    // give 0.
    EXPECT_GT(brightest - darkest, 50) << "lit, not flat";
    Expect("beside the statue", x0 - 12, (y0 + y1) / 2, midnight, 16);
    // Three pixels inside the upper right corner the backdrop must still show, so the slice has no
    // ground of its own behind the statue.
    Expect("the slice's top corner", x0 + 3, y1 - 3, midnight, 16);
    // Right of the middle of the 375 wide screen (187.5), which is the side the knob takes in
    // rotate mode.
    Expect("rotate toggle's knob, on", 201, 70, gold, 40);
}

TEST_F(ZoomPopup, InRotateModeADragTurnsTheStatueAndItKeepsItsPose) {
    auto* popup = Shown(StatueZoomScene::Name, "statue_zoom_turned");
    ASSERT_TRUE(popup && popup->view);
    StatueZoomSurface* surface = popup->view->StatueSurface();
    ASSERT_NE(surface->Statue(), nullptr);
    const Engine::Vector2 centre = Centre(surface->statueImage->GameObject());
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, centre);
    Frame(0.02);
    // Moves of 15, 30, 45 and 60 pixels to the right, a frame for each, and then a lift at 60
    // where the last move ended.
    for (int step = 1; step <= 4; ++step) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, centre + Engine::Vector2(15.0f * step, 0));
        Frame(0.02);
    }
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, centre + Engine::Vector2(60, 0));
    Frame(0.02);
    // Two seconds after the lift give any return to the old pose time to show, so what is left is
    // the pose the statue keeps.
    Run(2.0);
    // The y part of the rotation is the sine of half the angle about the upright axis, so 0.02 is
    // a turn of a little over 2 degrees. The absolute value leaves the direction open.
    EXPECT_GT(std::fabs(surface->Statue()->GameObject()->LocalRotation().y), 0.02f) << "turned, and not eased back in rotate mode";
    // Rotate mode off: the same drag leaves the statue alone.
    MenuFixture::Tap(popup->view->StatueModeToggle());
    EXPECT_FALSE(popup->StatueRotateMode());
    // Read after the switch, so the exact comparison at the end covers two things: the drag does
    // not turn the statue, and leaving rotate mode does not start easing it back.
    const Engine::Quaternion pose = surface->Statue()->GameObject()->LocalRotation();
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, centre);
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, centre + Engine::Vector2(60, 0));
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, centre + Engine::Vector2(60, 0));
    Run(0.5);
    // The view is tested first because the surface belongs to it. Half a second has passed since
    // the lift, time enough for a close to have begun.
    ASSERT_TRUE(popup->view && surface->Statue()) << "a sideways drag does not close the popup";
    EXPECT_EQ(surface->Statue()->GameObject()->LocalRotation(), pose);
}

TEST_F(ZoomPopup, TheHandPlaysUntilTheFirstTouchOnThePictureThenFadesAway) {
    auto* popup = Shown(PaintingZoomScene::Name, "painting_zoom_hand");
    ASSERT_TRUE(popup && popup->view);
    ZoomTutorialAnimator* hand = popup->view->TutorialAnimator();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->GameObject()->ActiveSelf());
    EXPECT_TRUE(hand->LoopingTutorial().IsPlaying());
    // Back and forth: the hand tilts between 15 and 4 degrees, the arrows spread from 250 to 390.
    float lowest = 1e9f, highest = -1e9f, shortest = 1e9f, tallest = 0;
    bool open = false, pressing = false;
    // 60 frames of 20 ms make 1.2 seconds, in which the hand must reach both ends of its swing.
    // The sprite flags only ever turn on, so each picture has to appear in just one of the frames.
    for (int i = 0; i < 60; ++i) {
        Frame(0.02);
        open |= hand->hand->GetSprite() == Engine::Sprites::Get("tutorial_hand");
        pressing |= hand->hand->GetSprite() == Engine::Sprites::Get("tutorial_hand_press");
        const float tilt = Engine::RectTransform::Of(hand->hand->GameObject())->LocalRotation().EulerAngles().z;
        lowest = std::min(lowest, tilt);
        highest = std::max(highest, tilt);
        shortest = std::min(shortest, hand->arrowsParent->SizeDelta().y);
        tallest = std::max(tallest, hand->arrowsParent->SizeDelta().y);
    }
    EXPECT_NEAR(lowest, 4, 1.0f);
    EXPECT_NEAR(highest, 15, 1.0f);
    // The looser margins allow for the sampling: a frame rarely falls exactly on the end of a
    // swing.
    EXPECT_NEAR(shortest, 250, 8.0f);
    EXPECT_NEAR(tallest, 390, 8.0f);
    EXPECT_TRUE(open && pressing) << "its frames play";

    TapAt(Centre(popup->view->PaintingSurface()->RectTransform()->GameObject()));
    // The key is saved by the touch itself, before the hand has finished fading.
    EXPECT_TRUE(PersistentDataService::GetBool(CollectibleZoomPopupViewController::TutorialSeenKey));
    Run(0.1);
    EXPECT_TRUE(hand->GameObject()->ActiveSelf()) << "fading";
    EXPECT_LT(hand->canvasGroup->Alpha(), 1);
    Run(0.2);
    EXPECT_FALSE(hand->GameObject()->ActiveSelf());
    // The loop has to be ended as well, not merely left running on a hidden object.
    EXPECT_FALSE(hand->LoopingTutorial().IsActive());
    EXPECT_TRUE(popup->view) << "a tap on the picture itself does not close it";
}

TEST_F(ZoomPopup, ZoomingInHidesTheMuseumButtonAndItsTapGoesToTheMuseumAfterTheClose) {
    // Saved before Shown, which creates the project and loads the scene.
    PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
    auto* popup = Shown(PaintingZoomScene::Name, "painting_zoom_pinched");
    ASSERT_TRUE(popup && popup->view);
    BaseButtonView* action = popup->view->PaintingActionButton();
    const Engine::Vector2 centre = Centre(popup->view->PaintingSurface()->RectTransform()->GameObject());
    Pinch(centre, 20, 110);
    Run(0.2);
    // Checked before the button, whose hiding follows from the scale. The fingers are still down
    // here, so the zoom is held.
    ASSERT_GT(popup->view->PaintingSurface()->ZoomController()->ZoomScale(), 2.5f);
    EXPECT_NEAR(Alpha(action), 0, 1e-3f) << "hidden once the painting's lower edge would reach it";
    // Turned off along with the alpha, because a button that is merely invisible could still take
    // a tap.
    EXPECT_FALSE(action->SelfCanvasGroup()->Interactable());
    // Both fingers lift where the pinch left them, 110 pixels from the centre. The painting then
    // springs back, and the button has to return with it.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, centre - Engine::Vector2(110, 0));
    Engine::Input::QueueTouch(1, Engine::PointerPhase::Up, centre + Engine::Vector2(110, 0));
    Run(0.5);
    ASSERT_LT(popup->view->PaintingSurface()->ZoomController()->ZoomScale(), 1.5f);
    EXPECT_NEAR(Alpha(action), 1, 1e-3f);
    EXPECT_TRUE(action->SelfCanvasGroup()->Interactable());

    // Notes each museum signal as it arrives, open or closed, so the test can tell both when it
    // came and that no other came with it.
    std::vector<std::string> trace;
    Bootstrap()->FollowEvent<MuseumSignal>(
        K::Callback<MuseumSignal&>([&](MuseumSignal& s) { trace.push_back(s.isOpen ? "museum" : "museum closed"); }), nullptr);
    MenuFixture::Tap(action);
    // One frame after the tap the popup is still closing, so the signal must not be out yet. The
    // 0.6 seconds that follow let the close finish.
    Frame(0.02);
    EXPECT_TRUE(trace.empty()) << "only after the close";
    Run(0.6);
    EXPECT_EQ(trace, std::vector<std::string>{"museum"});
    ASSERT_EQ(analytics->Named("painting_zoom_view_more_clicked").size(), 1u);
    const auto zoomed = analytics->Named("painting_zoomed");
    ASSERT_EQ(zoomed.size(), 1u);
    // Still 1 although the painting was back at its normal size before the close: the event tells
    // whether it was zoomed at some time, not how it ended.
    EXPECT_EQ(zoomed[0].params[5], "did_zoom:1");
}

TEST_F(ZoomPopup, ASwipeOffTheStatueToggleSetsItsSideAndTheClickThatEndsItIsSwallowed) {
    auto* popup = Shown(StatueZoomScene::Name, "statue_zoom_swiped");
    ASSERT_TRUE(popup && popup->view);
    ASSERT_TRUE(popup->StatueRotateMode());
    const Engine::Vector2 c = Centre(popup->view->StatueModeToggle()->GameObject());
    // Off the left edge (the toggle is 64 wide), lifted outside.
    Drag({c, c + Engine::Vector2(-15, 0), c + Engine::Vector2(-40, 0), c + Engine::Vector2(-60, 0)});
    EXPECT_FALSE(popup->StatueRotateMode());
    // Off the right edge and back: the tap the touch ends with does not flip it again.
    Drag({c, c + Engine::Vector2(15, 0), c + Engine::Vector2(40, 0), c});
    EXPECT_TRUE(popup->StatueRotateMode());
    // The same swipe once more shows that a side is set and not toggled: to the right means on,
    // whatever the mode was.
    Drag({c, c + Engine::Vector2(15, 0), c + Engine::Vector2(40, 0), c});
    EXPECT_TRUE(popup->StatueRotateMode()) << "already on that side";
    // Swallowing has to end with its touch; a mark left behind would eat this tap.
    TapAt(c);
    EXPECT_FALSE(popup->StatueRotateMode()) << "a plain tap still switches it";
}

TEST_F(ZoomPopup, TheStatueTogglesKnobSlidesToItsSideAndTheEventCountsTheTimeOutsidePauses) {
    auto* popup = Shown(StatueZoomScene::Name, "statue_zoom_toggle");
    ASSERT_TRUE(popup && popup->view);
    ASSERT_TRUE(popup->StatueRotateMode());
    auto* view = dynamic_cast<CollectibleZoomPopupView*>(popup->view);
    ASSERT_NE(view, nullptr);
    // Reads the position anew on each call, since the knob moves between the checks.
    auto knobX = [&] { return Engine::RectTransform::Of(view->statueModeKnob->GameObject())->AnchoredPosition().x; };
    EXPECT_FLOAT_EQ(knobX(), 14.0f);
    TapAt(Centre(popup->view->StatueModeToggle()->GameObject()));
    ASSERT_FALSE(popup->StatueRotateMode());
    // Halfway through the slide the knob must lie strictly between its ends, so a jump to either
    // side fails. The full duration run next goes past the end, and the knob must then rest
    // exactly at -14.
    Run(CollectibleZoomPopupView::StatueModeKnobSeconds / 2);
    EXPECT_LT(knobX(), 14.0f);
    EXPECT_GT(knobX(), -14.0f) << "on its way";
    Run(CollectibleZoomPopupView::StatueModeKnobSeconds);
    EXPECT_FLOAT_EQ(knobX(), -14.0f);

    // Opened 1.4 s before the toggle; then a pause of 20 s in the background, 2 s more on screen.
    Engine::Application::NotifyPause(true);
    // The frames go on running during the pause, so the time does pass and the popup has to leave
    // it out by itself.
    Run(20);
    Engine::Application::NotifyPause(false);
    Run(2);
    MenuFixture::Tap(popup->view->CloseButton());
    Run(0.6);
    const auto logged = analytics->Named("statue_zoomed");
    ASSERT_EQ(logged.size(), 1u);
    // 1.4 seconds before the toggle and 2 after the pause make 3.4, plus the knob's short slide,
    // logged as 3 whole seconds. With the pause counted it would be 23 or more.
    EXPECT_EQ(logged[0].params.back(), "seconds:3") << "the pause is not counted";
}

TEST_F(ZoomPopup, TheStatueToggleHidesWhileTheStatueIsZoomedIn) {
    auto* popup = Shown(StatueZoomScene::Name, "statue_zoom_pinched");
    ASSERT_TRUE(popup && popup->view);
    BaseButtonView* toggle = popup->view->StatueModeToggle();
    TapAt(Centre(toggle->GameObject()));
    ASSERT_FALSE(popup->StatueRotateMode()) << "zooming needs rotate mode off";
    Run(0.5);
    const Engine::Vector2 centre = Centre(popup->view->StatueSurface()->RectTransform()->GameObject());
    // From 20 to 60 the fingers end three times as far apart. They stay down, so the scale holds
    // while the toggle is checked.
    Pinch(centre, 20, 60);
    Run(0.2);
    // Compared with the view's own threshold, so the test still holds if that is tuned. Reaching
    // it exactly is enough to hide the toggle.
    ASSERT_GE(popup->view->StatueSurface()->ZoomController()->ZoomScale(), popup->view->StatueToggleHideScaleThreshold());
    EXPECT_NEAR(Alpha(toggle), 0, 1e-3f);
    // Without this the faded toggle would still catch touches meant for the statue beneath it.
    EXPECT_FALSE(toggle->SelfCanvasGroup()->BlocksRaycasts());
}

TEST_F(ZoomPopup, AnArtifactOpensOnTheHeritageSurfaceWithoutTheMenuButtons) {
    Load(MainMenuScene::Name);
    Run(1.0);
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    // An artifact's picture of its own, wider than tall.
    auto sprite = Engine::Sprite::Create(Engine::Texture::Create(300, 200, Color32(180, 120, 60, 255)), Engine::Rect(0, 0, 300, 200));
    // The callback counts closes in a local variable, and the last argument is the id that comes
    // back in the event as "artifact_id:7".
    auto request = CollectibleZoomRequest::ForHeritage(sprite, true, "heritage_room", [&] { ++closed; }, "7");
    // The place and size the zoom starts from are given by hand, as the request does not come from
    // a tapped card.
    request->SourceWorldCenter = {187, 333, 0};
    request->SourceWorldSize = {60, 60};
    auto signal = std::make_shared<OpenCollectibleZoomPopupSignal>();
    signal->Request = request;
    // Sent through the scene's context, the one Popup resolves the controller from.
    K::SceneContextCreator::sceneContext()->SendEvent(signal, nullptr);
    Run(0.8);
    ASSERT_TRUE(popup->view);
    HeritageZoomSurface* surface = popup->view->HeritageSurface();
    ASSERT_EQ(popup->ActiveSurface(), surface);
    EXPECT_TRUE(surface->SurfaceObject()->ActiveSelf());
    EXPECT_FALSE(popup->view->PaintingSurface()->SurfaceObject()->ActiveSelf());
    EXPECT_EQ(surface->image->GetSprite(), sprite);
    // 300 by 200 gives 1.5, so the fitter takes its ratio from the sprite and the picture is not
    // stretched.
    EXPECT_FLOAT_EQ(surface->aspectRatioFitter->AspectRatio(), 1.5f);
    const auto c = surface->RectTransform()->GetWorldCorners();
    // An upper limit and not an equality as for the painting, with one pixel for rounding. The
    // lower limit of 200 shows that it grew well beyond its source width of 60.
    EXPECT_LE(c[2].x - c[0].x, 375 - 2 * surface->HorizontalPadding() + 1);
    EXPECT_GT(c[2].x - c[0].x, 200) << "fitted to the screen";
    // The scene is the main menu, where a zoomed painting does show this button, so it is the kind
    // of collectible that hides it.
    EXPECT_FALSE(popup->view->PaintingActionButton()->GameObject()->ActiveInHierarchy());
    EXPECT_FALSE(popup->view->StatueModeToggle()->GameObject()->ActiveInHierarchy());

    MenuFixture::Tap(popup->view->CloseButton());
    Run(0.6);
    EXPECT_EQ(closed, 1);
    const auto logged = analytics->Named("heritage_zoomed");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].params[1], "artifact_id:7");
}

}  // namespace
