// The zoom popup in the main menu: a tap on the painting card opens the painting zoomed, closes run
// once, and the "PaintingZoom" and "StatueZoom" scenes drawn off-screen with pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/core/data/PersistentDataService.h"
#include "game/menu/CollectibleZoomScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/museum/StatueView.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;

class ZoomPopup : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        if (IsSkipped()) return;
        Engine::Input::InstallFrameHook();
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
    CollectibleZoomPopupViewController* Popup() {
        K::Context* scene = K::SceneContextCreator::sceneContext();
        return scene ? scene->Resolve<CollectibleZoomPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false).get() : nullptr;
    }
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
    void TapAt(Engine::Vector2 p) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, p);
        Frame(0.02);
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, p);
        Frame(0.02);
    }
    Engine::Vector2 Centre(Engine::GameObject* go) {
        const auto c = Engine::RectTransform::Of(go)->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
};

TEST_F(ZoomPopup, ATapOnThePaintingCardOpensItAndClosingTwiceRunsOnce) {
    Load(MainMenuScene::Name);
    Run(1.0);
    auto* card = Engine::SceneManager::FindObjectOfType<MenuPaintingView>();
    ASSERT_NE(card, nullptr);
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    TapAt(Centre(card->Painting()->GameObject()));
    ASSERT_NE(popup->view, nullptr) << "the card's tap opened the popup";
    EXPECT_TRUE(popup->IsOpening());
    Run(0.8);   // the flight, the buttons, then the hand
    EXPECT_FALSE(popup->IsOpening());
    ASSERT_EQ(popup->ActiveSurface(), popup->view->PaintingSurface());
    // Fitted: the painting fills the screen's width but its margins.
    const auto c = popup->ActiveSurface()->RectTransform()->GetWorldCorners();
    EXPECT_NEAR(c[2].x - c[0].x, 375 - 2 * popup->ActiveSurface()->HorizontalPadding(), 2.0f);
    EXPECT_TRUE(popup->view->PaintingActionButton()->GameObject()->ActiveInHierarchy()) << "opened from the main menu";
    EXPECT_FALSE(popup->view->StatueModeToggle()->GameObject()->ActiveInHierarchy());

    MenuFixture::Tap(popup->view->CloseButton());
    MenuFixture::Tap(popup->view->CloseButton());
    Run(0.6);
    const auto logged = analytics->Named("painting_zoomed");
    ASSERT_EQ(logged.size(), 1u) << "one close, one event";
    EXPECT_EQ(logged[0].params[0], "source:main_menu");
    EXPECT_EQ(logged[0].params[5], "did_zoom:0");
    EXPECT_FALSE(popup->IsClosing() && popup->view);
}

TEST_F(ZoomPopup, PaintingZoomSceneShowsThePaintingFramedOverTheBackdrop) {
    auto* popup = Shown(PaintingZoomScene::Name, "painting_zoom");
    ASSERT_TRUE(popup && popup->view);
    const Color32 midnight(0x1E, 0x2A, 0x3A, 255), ivory(246, 241, 231, 255), gold(217, 164, 65, 255);
    Expect("backdrop", 8, 600, midnight, 16);
    Expect("backdrop below", 8, 150, midnight, 16);
    ExpectInk("the painting", 60, 300, 255, 120, midnight);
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
    const auto c = surface->RectTransform()->GetWorldCorners();
    const int x0 = static_cast<int>(c[0].x), y0 = static_cast<int>(c[0].y), x1 = static_cast<int>(c[2].x), y1 = static_cast<int>(c[2].y);
    ASSERT_GT(x1 - x0, 100);
    const Color32 midnight(0x1E, 0x2A, 0x3A, 255), gold(217, 164, 65, 255);
    // Stone-coloured, shaded pixels inside the statue's slice; only the backdrop beside it.
    auto px = backend->GetRenderer()->ReadPixels(x0, y0, x1 - x0, y1 - y0);
    int stone = 0, darkest = 255, brightest = 0;
    for (auto& p : px)
        if (p.r > 90 && std::abs(p.r - p.b) < 60) {
            ++stone;
            darkest = std::min<int>(darkest, p.g);
            brightest = std::max<int>(brightest, p.g);
        }
    EXPECT_GT(stone, static_cast<int>(px.size()) / 5);
    EXPECT_GT(brightest - darkest, 50) << "lit, not flat";
    Expect("beside the statue", x0 - 12, (y0 + y1) / 2, midnight, 16);
    Expect("the slice's top corner", x0 + 3, y1 - 3, midnight, 16);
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
    for (int step = 1; step <= 4; ++step) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, centre + Engine::Vector2(15.0f * step, 0));
        Frame(0.02);
    }
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, centre + Engine::Vector2(60, 0));
    Frame(0.02);
    Run(2.0);
    EXPECT_GT(std::fabs(surface->Statue()->GameObject()->LocalRotation().y), 0.02f) << "turned, and not eased back in rotate mode";
    // Rotate mode off: the same drag leaves the statue alone.
    MenuFixture::Tap(popup->view->StatueModeToggle());
    EXPECT_FALSE(popup->StatueRotateMode());
    const Engine::Quaternion pose = surface->Statue()->GameObject()->LocalRotation();
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, centre);
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, centre + Engine::Vector2(60, 0));
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, centre + Engine::Vector2(60, 0));
    Run(0.5);
    ASSERT_TRUE(popup->view && surface->Statue()) << "a sideways drag does not close the popup";
    EXPECT_EQ(surface->Statue()->GameObject()->LocalRotation(), pose);
}

TEST_F(ZoomPopup, TheHandShowsUntilTheFirstTouchOnThePicture) {
    auto* popup = Shown(PaintingZoomScene::Name, "painting_zoom_hand");
    ASSERT_TRUE(popup && popup->view);
    EXPECT_TRUE(popup->view->ZoomTutorial()->ActiveSelf());
    TapAt(Centre(popup->view->PaintingSurface()->RectTransform()->GameObject()));
    Run(0.1);
    EXPECT_TRUE(PersistentDataService::GetBool(CollectibleZoomPopupViewController::TutorialSeenKey));
    EXPECT_FALSE(popup->view->ZoomTutorial()->ActiveSelf());
    EXPECT_TRUE(popup->view) << "a tap on the picture itself does not close it";
}

}  // namespace
