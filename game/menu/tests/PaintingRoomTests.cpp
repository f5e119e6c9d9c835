// A movement's room over the main menu, opened by its scene as the movement's museum row opens it (a
// player given the first three paintings of its first room, the newest marked new): the gallery on
// the last painting, swipes by touch that step or snap back, the title fading as the painting's texts
// open, the zoom, the back button and the row that opens the room again, and the empty gallery.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "framework/platform/Sharing.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/SalesBadge.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/menu/scenes/PaintingRoomScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MovementItemView.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/PaintingInfoPopup.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/RoomPopup.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/museumkit/HeritageCollectionItemView.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// Fixture that opens the room through its own scene. SetUp registers the scene and stores the
// player's state, Load brings the room up and fills room, view and opener, and the tests then
// drive it with touches. Coordinates grow upwards: the title is at about y 612 and the back button
// at about 30.
class PaintingRoom : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void TearDown() override {
        // GoogleTest runs TearDown after a skipped SetUp too; hook is then still 0 and there is
        // nothing to remove.
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        Screen::TearDown();
    }
    void SetUp() override {
        Screen::SetUp();
        // The base may skip the test. Returning here matters because a skip in the base's SetUp
        // doesn't end this one.
        if (IsSkipped()) return;
        Input::Reset();
        // Queued touches are delivered through this frame hook, so it is installed before a test
        // swipes or taps.
        hook = Input::InstallFrameHook();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        // Marks the heritage introduction as seen in the stored data before the project is
        // created.
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 12);
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::Register(PaintingRoomScene::Name, 10, [](Engine::Scene&) { PaintingRoomScene::Build(); });
    }
    // Loads the scene and waits until the room is open. The run covers the opener's delay plus one
    // second for the opening itself. The ASSERT macros return without a value, which is why this
    // is a void function. Tests call it first, since view and opener are null until then.
    void Load() {
        project = Project();
        Engine::SceneManager::LoadScene(PaintingRoomScene::Name);
        Frame();
        Frame();
        Run(MenuSceneOpener::Delay + 1.0);
        room = MenuTesting::InScene<RoomPopupViewController>();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->isOpen());
        view = dynamic_cast<RoomPopupView*>(room->view);
        ASSERT_NE(view, nullptr);
        opener = Engine::SceneManager::FindObjectOfType<PaintingRoomSceneOpener>();
        ASSERT_NE(opener, nullptr);
        ASSERT_NE(opener->Row(), nullptr);
    }
    // Drags one finger sideways by dx pixels, after a first move of 12 pixels in the same
    // direction that starts the drag. The finger therefore travels dx plus 12: from x 60 with dx
    // 30 it goes to 72, then in five steps of 6 to 102, where it lifts. The eight frames of 0.02
    // seconds take 0.16 seconds; the caller then runs more time for the strip to settle.
    void Swipe(Vector2 from, float dx) {
        const float sign = dx < 0 ? -1.0f : 1.0f;
        const Vector2 begun = from + Vector2(12 * sign, 0);
        Input::QueueTouch(0, PointerPhase::Down, from);
        Frame(0.02);
        Input::QueueTouch(0, PointerPhase::Move, begun);
        Frame(0.02);
        for (int i = 1; i <= 5; ++i) {
            Input::QueueTouch(0, PointerPhase::Move, begun + Vector2(dx * static_cast<float>(i) / 5, 0));
            Frame(0.02);
        }
        Input::QueueTouch(0, PointerPhase::Up, begun + Vector2(dx, 0));
        Frame(0.02);
    }
    // The strip's position that centres exhibit i.
    float CentredX(int i) const { return view->GetCenteredPosition(*view->AllElements()[i]->RectTransform()); }
    // The strip's present position, in the same terms as CentredX, so the two can be compared
    // directly.
    float ContentX() const { return view->_paintingsHolder->AnchoredPosition().x; }

    int hook = 0;
    // The room is shared, while view and opener are plain pointers that own nothing and must not
    // be used once their objects are gone.
    std::shared_ptr<RoomPopupViewController> room;
    RoomPopupView* view = nullptr;
    PaintingRoomSceneOpener* opener = nullptr;
    const Vector2 galleryPoint{60, 470};   // beside the centred painting, inside the gallery
};

TEST_F(PaintingRoom, TheRowOpensTheRoomOnItsLastPaintingWithItsTextsDotsAndButtons) {
    Load();
    SavePng("painting-room");
    MovementItemView* row = opener->Row();
    ASSERT_EQ(view->AllElements().size(), 3u);
    EXPECT_EQ(view->Title()->GetText(), row->_model.movementName);
    EXPECT_EQ(view->_galleryCountText->GetText(), "Gallery 1");
    // Indices start at zero, so 2 is the last of three paintings.
    EXPECT_EQ(view->CurrentlyInViewPaintingIndex(), 2);
    EXPECT_EQ(view->CenteredElement(), view->AllElements()[2]);
    EXPECT_NEAR(ContentX(), CentredX(2), 0.5f) << "the last painting in the middle";
    EXPECT_EQ(view->_navigationDotsHolder->SelectedIndex(), 2);
    EXPECT_EQ(view->_navigationDotsHolder->Dots().size(), 3u);
    // The newest painting carries its mark in this opening; the marks are gone for the next one.
    EXPECT_TRUE(view->AllElements()[2]->_newBadge->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->AllElements()[1]->_newBadge->GameObject()->ActiveSelf());
    // Opening the room has used up the record of the newest painting: -1 means none is left,
    // though the badge checked above stays visible during this opening.
    EXPECT_EQ(NewPaintingHelper::GetNewestPaintingId(std::to_string(row->_model.movementId)), -1);
    // The row's click was the movement's first: both bits are set and its badge went.
    EXPECT_TRUE(MuseumBadgeBits::IsSet(MuseumBadgeBits::NewBadgeMovements, row->_model.movementId));
    EXPECT_TRUE(MuseumBadgeBits::IsSet(MuseumBadgeBits::NotificationBadgeMovements, row->_model.movementId));
    EXPECT_FALSE(row->_newBadge->GameObject()->ActiveSelf());
    EXPECT_EQ(row->_paintingCount->GetText(), "3");

    // The colour behind the elements. Each ExpectInk names a box by x, y, width and height, and
    // looks there for something drawn over the given colour.
    const Color32 wall(31, 59, 63, 255);
    ExpectInk("title", 110, 612, 155, 26, wall);
    ExpectInk("close button", 334, 614, 22, 22, wall);
    ExpectInk("the centred painting", 110, 400, 150, 130, wall);
    ExpectInk("the painting's name", 60, 300, 255, 26, Color32(30, 42, 58, 255));
    ExpectInk("page dots", 160, 100, 55, 12, wall);
    ExpectInk("the back button", 80, 30, 215, 26, Color32(22, 43, 46, 255));
    EXPECT_EQ(view->_backToMovementsLabel->GetText(), Quenor::Ostrel::Localization::GetText("BackToMuseum"));
}

// Each swipe starts where the one before it left the gallery.
TEST_F(PaintingRoom, SwipesOf30PixelsStepAndShorterOnesSnapBack) {
    Load();
    struct SwipeCase {
        const char* what;
        float dx;
        int expected;
    };
    // The cases run in order on one gallery, each expected index building on the last: 2, 1, 0, 0,
    // 1, 1. The pairs 29 and 30, and -29 and -30, pin the threshold from both sides. Reordering or
    // removing a case changes what the later ones should expect.
    const std::vector<SwipeCase> cases = {
        {"29 pixels snap back", 29, 2},
        {"30 pixels to the right step back one", 30, 1},
        {"and again", 60, 0},
        {"right on the first stays", 40, 0},
        {"30 to the left step on", -30, 1},
        {"-29 snap back", -29, 1},
    };
    for (const SwipeCase& c : cases) {
        // A swipe to the right starts at x 60 and one to the left at 310, so the finger has room:
        // with dx -30 it goes from 310 to 298 and ends at 268.
        Swipe(galleryPoint + Vector2(c.dx > 0 ? 0 : 250, 0), c.dx);
        // Half a second lets the strip finish its step or snap before its position is compared.
        Run(0.5);
        EXPECT_EQ(view->FocusedPaintingIndex(), c.expected) << c.what;
        EXPECT_EQ(view->CenteredElement(), view->AllElements()[c.expected]) << c.what;
        EXPECT_NEAR(ContentX(), CentredX(c.expected), 0.5f) << c.what;
        EXPECT_EQ(view->_navigationDotsHolder->SelectedIndex(), c.expected) << c.what;
    }
}

TEST_F(PaintingRoom, TheTitleFadesAsTheCentredPaintingsTextsOpen) {
    Load();
    ViewportDragHandler* drag = view->CenteredElement()->GetViewportDragHandler();
    ASSERT_NE(drag, nullptr);
    // The callback is called directly below, so it must be bound by now.
    ASSERT_TRUE(drag->OnPaintingVisibilityChanged);
    struct AlphaCase {
        float visibility, alpha;
    };
    // The expected values fit a squared ramp from 0.3 to 1: at 0.65, (0.65 - 0.3) / 0.7 is 0.5 and
    // its square is 0.25. At 0.3 and below the title is fully transparent. The last case goes back
    // to 0.1, which shows that the title also fades out again and leaves it at 0 for the next
    // part.
    for (AlphaCase c : std::vector<AlphaCase>{{0.3f, 0}, {0.65f, 0.25f}, {1, 1}, {0.1f, 0}}) {
        drag->OnPaintingVisibilityChanged(c.visibility);
        EXPECT_NEAR(view->Title()->Color().a, c.alpha, 1e-4f) << c.visibility;
    }
    // After a step the new centre drives the title and the old one no longer does.
    Swipe(galleryPoint, 40);
    Run(0.5);
    ASSERT_EQ(view->FocusedPaintingIndex(), 1);
    // The old painting reports 0.3, which would have set the alpha to 0 were it still connected.
    // The alpha of 1 also shows that the step itself brought the title back, since the cases above
    // left it at 0.
    drag->OnPaintingVisibilityChanged(0.3f);
    EXPECT_NEAR(view->Title()->Color().a, 1, 1e-4f);
    view->CenteredElement()->GetViewportDragHandler()->OnPaintingVisibilityChanged(0.65f);
    EXPECT_NEAR(view->Title()->Color().a, 0.25f, 1e-4f);
}

TEST_F(PaintingRoom, ATapOnTheWallCollapsesTheCentredPaintingsOpenText) {
    Load();
    ViewportDragHandler* drag = view->CenteredElement()->GetViewportDragHandler();
    ASSERT_NE(drag, nullptr);
    TapAt({8, 8});   // the wall's corner, below the gallery
    Run(0.5);
    EXPECT_EQ(drag->ExpansionState, ViewportDragHandler::ExpansionStates::Collapsed) << "a collapsed text stays so";
    // Opens the text by code, so that the second tap has something to collapse; the first tap had
    // shown that tapping doesn't expand it.
    drag->ExpandText();
    Run(0.5);
    ASSERT_EQ(drag->ExpansionState, ViewportDragHandler::ExpansionStates::Expanded);
    TapAt({8, 8});
    Run(0.5);
    EXPECT_EQ(drag->ExpansionState, ViewportDragHandler::ExpansionStates::Collapsed);
}

TEST_F(PaintingRoom, ATapOnThePaintingZoomsItTheBackButtonLeavesAndTheRowOpensTheRoomAgain) {
    Load();
    ExhibitElement* shown = view->AllElements()[2];
    TapAt(Centre(shown->PaintingRect()->GameObject()));
    EXPECT_TRUE(room->PaintingZoomOpen());
    EXPECT_FALSE(shown->Painting()->GameObject()->ActiveSelf()) << "the painting flies into the zoom";
    auto zoom = MenuTesting::InScene<CollectibleZoomPopupViewController>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isOpen());
    TapAt({325, 633});   // the zoom's close button
    // Gives the zoom time to close; the gallery's own painting is shown again after that.
    Run(1.0);
    EXPECT_FALSE(room->PaintingZoomOpen());
    EXPECT_TRUE(shown->Painting()->GameObject()->ActiveSelf());

    TapAt(Centre(view->BackToMovementsButton()->GameObject()));
    Run(0.2);
    EXPECT_FALSE(room->isOpen());
    Run(0.5);
    SavePng("painting-room-row");
    TapAt(Centre(opener->Row()->GameObject()));
    Run(0.2);
    ASSERT_TRUE(room->isOpen());
    // The view is taken again from the room, so the checks below look at the view of this second
    // opening.
    view = dynamic_cast<RoomPopupView*>(room->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->AllElements().size(), 3u);
    EXPECT_FALSE(view->AllElements()[2]->_newBadge->GameObject()->ActiveSelf()) << "seen in the first opening";
    TapAt(Centre(view->CloseButton()->GameObject()));
    Run(0.2);
    EXPECT_FALSE(room->isOpen());
}

TEST_F(PaintingRoom, AMovementWithoutCollectedPaintingsShowsTheEmptyGalleryAndATutorialOpeningIsRemembered) {
    Load();
    // A model with a movement but no paintings added. It is sent while the room from Load is still
    // open, so the same view has to change from the filled gallery to the empty one.
    auto model = std::make_shared<RoomPopupModel>();
    model->MovementIndex = 7;
    // The line break tests the clean-up of the name: both the title and the empty text must show
    // it with a space instead.
    model->MovementName = "Dutch\nMasters";
    model->RoomIndex = 1;
    // The true marks the opening as part of the tutorial, and the stored key checked at the end
    // depends on it.
    project->SendEvent(std::make_shared<OpenRoomSignal>(model, true), nullptr);
    Run(0.5);
    SavePng("painting-room-empty");
    EXPECT_TRUE(view->AllElements().empty());
    EXPECT_EQ(view->Title()->GetText(), "Dutch Masters");
    EXPECT_TRUE(view->_emptyCollectionObj->ActiveSelf());
    EXPECT_FALSE(view->_collectionObj->ActiveSelf());
    const std::string expected = Quenor::Ostrel::Localization::GetText("NoCompletedPaintings");
    EXPECT_NE(view->_emptyGalleryText->GetText().find("Dutch Masters"), std::string::npos);
    // No %@ may remain in the text: the placeholder has been replaced by the movement's name. On
    // failure the raw localized text is printed for comparison.
    EXPECT_EQ(view->_emptyGalleryText->GetText().find("%@"), std::string::npos) << expected;
    EXPECT_EQ(view->_backToMovementsLabel->GetText(), Quenor::Ostrel::Localization::GetText("BackToMuseum"));
    EXPECT_TRUE(PersistentDataService::GetBool(RoomPopupViewController::SecondTutorialKey));
    ExpectInk("the empty text", 50, 290, 275, 60, Color32(31, 59, 63, 255));
}

// A collected painting's info popup through its scene: the painting in its frame with its texts, a tap
// on the backdrop finishing the appear, the close button logging the time spent and closing it.
class PaintingInfoPopupScreen : public PaintingRoom {
protected:
    // Adds the analytics recorder and the info scene to the room fixture. The skip is checked
    // again, because the return inside the parent's SetUp leaves that function alone.
    void SetUp() override {
        PaintingRoom::SetUp();
        if (IsSkipped()) return;
        analytics = EconomyTesting::AnalyticsRecorder::Install();
        Engine::SceneManager::Register(PaintingInfoScene::Name, 11, [](Engine::Scene&) { PaintingInfoScene::Build(); });
    }
    // The recorder is removed before the parent's clean-up, in the reverse order of SetUp.
    void TearDown() override {
        EconomyTesting::AnalyticsRecorder::Remove();
        PaintingRoom::TearDown();
    }
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
};

TEST_F(PaintingInfoPopupScreen, ShowsThePaintingAndItsTextsAndTheCloseButtonLogsTheTimeSpent) {
    project = Project();
    Engine::SceneManager::LoadScene(PaintingInfoScene::Name);
    Frame();
    Frame();
    Run(MenuSceneOpener::Delay + 1.0);
    auto info = MenuTesting::InScene<PaintingInfoPopupViewController>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isOpen());
    auto* popup = dynamic_cast<PaintingInfoPopupView*>(info->view);
    ASSERT_NE(popup, nullptr);
    // The appear is still playing after the opening run, so the tap below has something to finish.
    // A shorter appear or a longer run would make this check fail.
    EXPECT_TRUE(info->AppearSequence().IsPlaying());
    TapAt({20, 330});   // the backdrop finishes the appear
    EXPECT_FALSE(info->AppearSequence().IsPlaying());
    Run(0.5);
    SavePng("painting-info");
    auto* section = popup->MenuHolder()->InfoSection();
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->_nameText->GetText().empty());
    // Compares the last four characters of the art id, leaving the part before them open.
    EXPECT_EQ(info->ArtId().substr(info->ArtId().size() - 4), "_1_3") << info->ArtId();
    ASSERT_TRUE(popup->_shareButton->GameObject()->ActiveInHierarchy()) << "the appear shows the share button";

    const Color32 backdrop(30, 42, 58, 255);
    ExpectInk("the painting", 140, 430, 95, 110, backdrop);
    ExpectInk("the painting's name", 60, 300, 255, 30, backdrop);
    ExpectInk("the close button", 321, 608, 32, 32, backdrop);
    // The share button says what it does, beside its camera.
    EXPECT_EQ(popup->_shareButton->buttonText->GetText(), Quenor::Ostrel::Localization::GetText("Share"));
    const Vector2 share = Centre(popup->_shareButton->GameObject());
    const Color32 gold(242, 193, 78, 255);   // its face
    // Both boxes are measured from the button's centre: the camera lies from 56 to 36 pixels left
    // of it, the label from 20 left to 40 right. They don't overlap, so the label can't pass for
    // the camera.
    ExpectInk("the share button's camera", int(share.x) - 56, int(share.y) - 10, 20, 20, gold);
    ExpectInk("the share button's label", int(share.x) - 20, int(share.y) - 10, 60, 20, gold);

    // The share button sends the popup as the player sees it, with its text, and reports the art.
    Quenor::Ostrel::DesktopShare::Reset();
    Run(0.9);
    TapAt(Centre(popup->_shareButton->GameObject()));
    Run(0.2);
    // The history was reset just before, so one entry means that this tap shared exactly once.
    ASSERT_EQ(Quenor::Ostrel::DesktopShare::History().size(), 1u);
    const auto shared = Quenor::Ostrel::DesktopShare::History()[0];
    EXPECT_EQ(shared.text, PaintingInfoPopupViewController::ShareText);
    EXPECT_EQ(std::filesystem::path(shared.imagePath).filename(), "painting_share.png");
    // Loading the file proves that a readable PNG was written, and its size is then checked as
    // 1080 by 1920.
    auto picture = Engine::Texture::LoadPng(shared.imagePath);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 1920);
    const auto clicked = analytics->Named("share_clicked_event");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].params, std::vector<std::string>{"art_id:" + info->ArtId()});

    // This wait counts towards the logged time. With the second after the opener's delay, the runs
    // up to the closing tap add up to 1.0 + 0.5 + 0.9 + 0.2 + 0.9 = 3.5 seconds, plus the frames
    // of the taps, which is logged as 3 whole seconds. Changing one of these runs can move the
    // result to another second.
    Run(0.9);
    TapAt(Centre(popup->CloseButton()->GameObject()));
    Run(1.0);
    EXPECT_FALSE(info->isOpen());
    const auto logged = analytics->Named("time_spent_on_painting_info_popup");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].params, std::vector<std::string>{"seconds:3"}) << "whole seconds from the opening";
}

}  // namespace
