// The heritage room over the main menu, opened by its scene (a player given three artifacts of the
// second heritage) or by the signal the museum's rows send: the gallery on the last artifact, swipes
// by touch that step, snap back or go to the nearest, the texts following the closest artifact, the
// panel dragged open, the zoom, the empty room, and the description cut to four lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Utf16.h"
#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/museum/heritage/ArtifactInfo.h"
#include "game/museum/heritage/HeritageInstallers.h"
#include "game/museum/heritage/HeritageRoomPopup.h"
#include "game/menu/scenes/HeritageScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/museumkit/ArtifactItemView.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// Fixture for the room as a player meets it: Load starts the scene, waits until the room has
// opened itself and fills room, view and heritage, which the other helpers and the tests then rely
// on. Touches are queued and take effect as frames run, so a gesture is a series of queued points
// with a Frame after each. Load therefore comes first in a test.
class HeritageRoom : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void TearDown() override {
        // The frame loop is a single shared instance, so a hook left behind would go on running in
        // later tests. After a skipped SetUp the id is still 0 and there is nothing to remove.
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        Screen::TearDown();
    }
    void SetUp() override {
        Screen::SetUp();
        // Leaving here keeps hook at 0, which is what TearDown goes by.
        if (IsSkipped()) return;
        Input::Reset();   // no finger left down by an earlier test
        hook = Input::InstallFrameHook();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        // Open from level 10 with a start date long past, so the level 12 set below is enough to
        // have the heritage running.
        fake->live["heritage_parameters_v2"] =
            R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 12);
        // Texts are compared with localized strings and measured in lines, so the language has to
        // be fixed.
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::Register(HeritageRoomScene::Name, 10, [](Engine::Scene&) { HeritageRoomScene::Build(); });
    }
    // The scene, its room open and its entrance over.
    void Load() {
        project = Project();
        Engine::SceneManager::LoadScene(HeritageRoomScene::Name);
        Frame();
        Frame();
        // The opener waits its own Delay before it opens the room, and the further 1.4 s cover the
        // entrance. Shortening this would have tests touch a room that is still moving, with its
        // panel not yet enabled.
        Run(MenuSceneOpener::Delay + 1.4);
        room = MenuTesting::InScene<HeritageRoomPopUpViewController>();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->isOpen());
        // The controller holds its view by a more general type. The cast gives null for another
        // kind of view, which the next line stops on.
        view = dynamic_cast<HeritageRoomPopUpView*>(room->view);
        ASSERT_NE(view, nullptr);
        heritage = project->Resolve<HeritageService>();
    }
    void OpenRoomOf(const std::string& heritageId) {
        // The model is built at the moment of sending, so artifacts unlocked before this call are
        // in it. The id has to be a known heritage, as its meta is dereferenced unchecked.
        project->SendEvent(std::make_shared<OpenHeritageRoomSignal>(HeritageRoomModel::Of(*heritage, *heritage->GetHeritageMeta(heritageId))),
                           nullptr);
        Run(1.4);
    }
    // Pressed at `from`, moved 12 px to begin the drag, then `dx` further over `seconds`, lifted.
    void Swipe(Vector2 from, float dx, float seconds, bool lift = true) {
        // The first 12 px go in the direction of the swipe and only start the drag, and dx counts
        // from there. A swipe of 30 thus moves the finger 42 px in all.
        const float sign = dx < 0 ? -1.0f : 1.0f;
        const Vector2 begun = from + Vector2(12 * sign, 0);
        Input::QueueTouch(0, PointerPhase::Down, from);
        Frame(0.02);
        Input::QueueTouch(0, PointerPhase::Move, begun);
        Frame(0.02);
        // One move per frame of 0.02 s, rounded to the nearest: 0.1 s gives 5 moves and 0.6 s
        // gives 30. At least one is made, so a duration of 0 still moves the finger.
        const int steps = std::max(1, static_cast<int>(seconds / 0.02 + 0.5));
        for (int i = 1; i <= steps; ++i) {
            // Each point is computed from the start and not added to the last, so the final move
            // lands on dx without summed rounding.
            Input::QueueTouch(0, PointerPhase::Move, begun + Vector2(dx * static_cast<float>(i) / steps, 0));
            Frame(0.02);
        }
        // With lift false the finger stays down where the drag ended, and the caller has to queue
        // the release itself.
        if (!lift) return;
        // Released at the last move's point, so lifting adds no distance of its own.
        Input::QueueTouch(0, PointerPhase::Up, begun + Vector2(dx, 0));
        Frame(0.02);
    }
    Engine::GameObject* EmptyRoomShown() const {
        // The empty room's background is found by its template name among the root's children.
        // Null is the normal answer while the gallery has artifacts.
        for (Engine::GameObject* child : view->rootTr->GameObject()->Children())
            if (child->Name() == HeritageTemplates::EmptyRoom) return child;
        return nullptr;
    }
    // The gallery's scroll offset. It falls as the index rises, so dragging to the right leads to
    // earlier artifacts.
    float ContentX() const { return view->content->AnchoredPosition().x; }
    std::string Name() const { return view->infoSection->_nameText->GetText(); }

    // 0 stands for no hook installed.
    int hook = 0;
    std::shared_ptr<HeritageRoomPopUpViewController> room;
    // Belongs to the scene and is only borrowed here. It is null until Load has run.
    HeritageRoomPopUpView* view = nullptr;
    std::shared_ptr<HeritageService> heritage;
    // Left of the centred artifact, inside the gallery.
    const Vector2 galleryPoint{60, 450};
};

TEST_F(HeritageRoom, TheSceneShowsTheRoomOnItsLastArtifactWithItsTextsDotsAndBackButton) {
    Load();
    SavePng("heritage-room");
    // The list runs from the first acquired to the latest, which is why index 2 is the one the
    // room opens on.
    const std::vector<ArtifactMetaData> owned = heritage->GetCompletedArtifactMetasInHeritage("2");
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(view->title->GetText(), heritage->GetHeritageMeta("2")->heritageName);
    ASSERT_EQ(room->ArtifactItemViews().size(), 3u);
    EXPECT_EQ(room->ClosestElementIndex(), 2) << "the most recently acquired";
    // Each slot knows the content offset that centres it, so comparing the two shows that the
    // gallery rests exactly on the last artifact.
    EXPECT_NEAR(ContentX(), room->ArtifactInfos()[2].targetContentAnchorPosition.x, 0.01f);
    EXPECT_EQ(Name(), owned[2].artifactName);
    EXPECT_EQ(view->navigationDotsHolder->SelectedIndex(), 2);
    EXPECT_EQ(view->navigationDotsHolder->Dots().size(), 3u);
    // Wings only at the ends.
    const auto& items = room->ArtifactItemViews();
    // The first artifact carries the left wing and the last the right one, while the middle one
    // has neither.
    EXPECT_TRUE(items[0]->leftSideObj->ActiveSelf());
    EXPECT_FALSE(items[0]->rightSideObj->ActiveSelf());
    EXPECT_FALSE(items[1]->leftSideObj->ActiveSelf() || items[1]->rightSideObj->ActiveSelf());
    EXPECT_TRUE(items[2]->rightSideObj->ActiveSelf());
    EXPECT_FALSE(view->emptyDescription->GameObject()->ActiveSelf());

    const Color32 wall(30, 42, 58, 255);
    ExpectInk("title", 110, 608, 155, 28, wall);
    ExpectInk("back button", 20, 612, 22, 22, wall);
    ExpectInk("the centred artifact", 150, 420, 75, 75, wall);
    // The name and the description lie on the info panel, so their ink is looked for against the
    // panel's colour and not the wall's.
    ExpectInk("the artifact's name", 100, 206, 175, 22, Color32(38, 54, 77, 255));
    ExpectInk("the description", 60, 95, 255, 50, Color32(38, 54, 77, 255));
    ExpectInk("page dots", 160, 300, 55, 12, wall);
}

// Each swipe starts where the one before it left the gallery.
TEST_F(HeritageRoom, SwipesStepWithinTheirLimitsAndOtherwiseSnapToTheNearestArtifact) {
    Load();
    struct SwipeCase {
        const char* what;
        float dx, seconds;
        int expected;
    };
    // Traced from the opening on 2: 29 stays, 30 steps to 1, the slow -40 stays on 1 where a step
    // would give 2, the quick 40 goes to 0 and a further one has nowhere to go. Beyond 800 the
    // swipe no longer counts as one step but goes to the nearest artifact, here across the whole
    // gallery. Reordering the rows changes the expected indices.
    const std::vector<SwipeCase> cases = {
        {"29 units is no swipe", 29, 0.1f, 2},
        {"30 units steps back one", 30, 0.1f, 1},
        {"a slow one snaps back", -40, 0.6f, 1},
        {"a quick one steps", 40, 0.1f, 0},
        {"right on the first stays", 40, 0.1f, 0},
        {"801 units go to the nearest", -801, 0.2f, 2},
        {"and back", 801, 0.2f, 0},
    };
    for (const SwipeCase& c : cases) {
        // Leftward swipes start 250 further right, which gives them room on the gallery. The 801
        // ones still run past the screen's edge, and the drag goes on there.
        Swipe(galleryPoint + Vector2(c.dx > 0 ? 0 : 250, 0), c.dx, c.seconds);
        Run(0.5);
        EXPECT_EQ(room->FocusedElementIndex(), c.expected) << c.what;
        EXPECT_EQ(room->ClosestElementIndex(), c.expected) << c.what;
        EXPECT_NEAR(ContentX(), room->ArtifactInfos()[c.expected].targetContentAnchorPosition.x, 0.5f) << c.what;
        EXPECT_EQ(view->navigationDotsHolder->SelectedIndex(), c.expected) << c.what;
    }
    // The index and the dots change with the swipe, but the texts follow later, so the name is
    // read only after this extra wait.
    Run(1.2);
    EXPECT_EQ(Name(), heritage->GetCompletedArtifactMetasInHeritage("2")[0].artifactName) << "the texts followed";
}

TEST_F(HeritageRoom, TheTextsFollowTheClosestArtifactWhileTheGalleryIsDragged) {
    Load();
    const auto& slots = room->ArtifactInfos();
    // The distance between two neighbouring slots, positive because offsets fall with the index.
    // Dragging right by one pitch centres the artifact before.
    const float pitch = slots[1].targetContentAnchorPosition.x - slots[2].targetContentAnchorPosition.x;
    // 0.58 of the way to the middle artifact: still the last one's texts; at 0.77 the middle one's.
    Swipe(galleryPoint, pitch * 0.58f, 0.2f, false);
    // At 0.58 the middle artifact is already the nearer one, yet the index holds. The switch lies
    // somewhere between 0.58 and 0.77, not at the half.
    EXPECT_EQ(room->ClosestElementIndex(), 2);
    // Measured from the first touch, so the 12 px that began the drag in Swipe have to be added
    // again.
    Input::QueueTouch(0, PointerPhase::Move, galleryPoint + Vector2(12 + pitch * 0.77f, 0));
    Frame(0.02);
    EXPECT_EQ(room->ClosestElementIndex(), 1);
    EXPECT_EQ(view->navigationDotsHolder->SelectedIndex(), 1);
    // The finger is still down during this wait, so the name changes in the middle of a drag and
    // does not need the release.
    Run(1.5);
    EXPECT_EQ(Name(), heritage->GetCompletedArtifactMetasInHeritage("2")[1].artifactName);
    Input::QueueTouch(0, PointerPhase::Up, galleryPoint + Vector2(12 + pitch * 0.77f, 0));
    Frame(0.02);

    struct At {
        float x, index;
    };
    const float x0 = slots[0].targetContentAnchorPosition.x, x1 = slots[1].targetContentAnchorPosition.x,
                x2 = slots[2].targetContentAnchorPosition.x;
    // Linear between neighbouring slots and held at the ends: half way from slot 0 to 1 gives 0.5,
    // a quarter of the way from 1 to 2 gives 1.25, and 50 beyond either end stays at 0 or 2.
    for (At at : std::vector<At>{{x0 + 50, 0}, {x0, 0}, {(x0 + x1) / 2, 0.5f}, {x1 + (x2 - x1) * 0.25f, 1.25f}, {x2, 2}, {x2 - 50, 2}})
        EXPECT_NEAR(room->FractionalIndex(at.x), at.index, 1e-4f) << at.x;
}

TEST_F(HeritageRoom, DraggingThePanelUpShowsTheWholeTextDimsTheGalleryATapOnTheDimClosesItAndSidewaysSwipesGoToTheGallery) {
    Load();
    ViewportDragHandler* panel = view->viewportDragHandler;
    ASSERT_TRUE(panel->IsEnabled()) << "after the entrance";
    EXPECT_TRUE(room->InfoShowingTruncated());
    const Vector2 onText{187, 120};
    // The height the panel can gain between collapsed and fully open. Drags are given as a part of
    // it, so the test does not depend on the layout's numbers.
    const float span = panel->CappedExpandedHeight() - panel->_viewportCollapsedHeight;
    Input::QueueTouch(0, PointerPhase::Down, onText);
    Frame(0.02);
    // As in a sideways swipe, the first 12 px only start the drag, so the half span is counted
    // from there.
    Input::QueueTouch(0, PointerPhase::Move, onText + Vector2(0, 12));
    Frame(0.02);
    Input::QueueTouch(0, PointerPhase::Move, onText + Vector2(0, 12 + span * 0.5f));
    Frame(0.02);
    // Half open: visibility 0.5, so the title at ((0.5 − 0.2) / 0.8)², the dim at 0.4.
    EXPECT_NEAR(panel->ExpansionProgress(), 0.5f, 0.01f);
    EXPECT_NEAR(view->title->Color().a, 0.140625f, 0.01f);
    EXPECT_NEAR(view->fade->Color().a, 0.4f, 0.01f);
    // The closest picture shrinks and rises by 1 − smoothstep(1 − (1 − 0.5 / 0.8)^1.5) ≈ 0.134 of its range.
    ArtifactItemView* closest = room->ArtifactItemViews()[room->ClosestElementIndex()];
    const HeritageScrollData& range = closest->scrollData;
    // Worked out: 1 − 0.5/0.8 = 0.375, to the power 1.5 is 0.2296, so smoothstep is taken at
    // 0.7704 and gives 0.8660, leaving about 0.134.
    const float opened = 0.1339f;
    EXPECT_NEAR(closest->PaintingRect()->LocalScale().x,
                range.artifactCollapsedScale + (range.artifactExpendedScale - range.artifactCollapsedScale) * opened, 0.005f);
    EXPECT_NEAR(closest->PaintingRect()->AnchoredPosition().y,
                range.artifactCollapsedY + (range.artifactExpendedY - range.artifactCollapsedY) * opened, 0.5f);
    // The dim has to take touches as soon as it shows, as the tap that closes the panel lands on
    // it.
    EXPECT_TRUE(view->fade->RaycastTarget());
    EXPECT_FALSE(view->scrollRect->Horizontal()) << "the gallery holds still";
    // The full text is in place while the panel is only half open, so the player never drags up a
    // text that is still cut.
    EXPECT_FALSE(room->InfoShowingTruncated());
    EXPECT_EQ(view->infoSection->_bodyText->GetText(), room->ArtifactInfos()[2].description);
    // Let go at half way, the panel goes on to open fully and does not fall back.
    Input::QueueTouch(0, PointerPhase::Up, onText + Vector2(0, 12 + span * 0.5f));
    Frame(0.02);
    Run(0.5);
    ASSERT_EQ(panel->ExpansionState, ViewportDragHandler::ExpansionStates::Expanded);
    EXPECT_NEAR(closest->PaintingRect()->LocalScale().x, range.artifactExpendedScale, 0.005f);
    EXPECT_NEAR(closest->PaintingRect()->AnchoredPosition().y, range.artifactExpendedY, 0.5f);
    TapAt({330, 600});   // on the dim, beside the artifacts (they draw above it)
    Run(0.5);
    EXPECT_EQ(panel->ExpansionState, ViewportDragHandler::ExpansionStates::Collapsed);
    // The collapse has to undo everything the drag changed: the picture's size and height, the
    // dim, the gallery's scrolling and the cut text.
    EXPECT_NEAR(closest->PaintingRect()->LocalScale().x, range.artifactCollapsedScale, 0.005f);
    EXPECT_NEAR(closest->PaintingRect()->AnchoredPosition().y, range.artifactCollapsedY, 0.5f);
    EXPECT_NEAR(view->fade->Color().a, 0, 0.01f);
    EXPECT_TRUE(view->scrollRect->Horizontal());
    EXPECT_TRUE(room->InfoShowingTruncated());
    EXPECT_EQ(view->infoSection->_bodyText->GetText(), room->InfoTruncatedBody());

    // A sideways swipe on the texts moves the gallery and steps like one on it.
    Swipe(onText, 60, 0.1f);
    Run(0.5);
    EXPECT_EQ(room->FocusedElementIndex(), 1);
    EXPECT_NEAR(ContentX(), room->ArtifactInfos()[1].targetContentAnchorPosition.x, 0.5f);
}

TEST_F(HeritageRoom, ATapOnTheArtifactZoomsItAboveTheRoomItsCloseShowsItAgainAndTheBackButtonLeaves) {
    Load();
    ArtifactItemView* shown = room->ArtifactItemViews()[2];
    // The last artifact is the centred one after Load, so its middle is on the screen and can be
    // tapped.
    TapAt(Centre(shown->artifact->GameObject()));
    EXPECT_TRUE(room->ArtifactZoomOpen());
    // The room's own picture is hidden while the zoom is open, otherwise it would be seen twice.
    // The close has to bring it back, which is checked below.
    EXPECT_FALSE(shown->artifact->GameObject()->ActiveSelf()) << "the picture flies into the zoom";
    auto zoom = MenuTesting::InScene<CollectibleZoomPopupViewController>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(zoom->isOpen());
    Run(1.0);
    SavePng("heritage-room-zoom");
    const Color32 zoomBackdrop(30, 42, 58, 255);
    // The point lies within the area where the room's title is drawn, so finding the plain
    // backdrop there shows that the zoom covers the room.
    Expect("the zoom's backdrop over the room's title", 120, 622, zoomBackdrop, 14);
    ExpectInk("the artifact zoomed", 140, 290, 95, 95, zoomBackdrop);

    TapAt({325, 633});   // the zoom's close button
    // The picture needs its time to return, so the room's state is checked only after the close
    // has played out.
    Run(1.0);
    EXPECT_FALSE(zoom->isOpen());
    EXPECT_FALSE(room->ArtifactZoomOpen());
    EXPECT_TRUE(shown->artifact->GameObject()->ActiveSelf());

    TapAt(Centre(view->backToHeritagesButton->GameObject()));
    Run(0.2);
    EXPECT_FALSE(room->isOpen());
}

TEST_F(HeritageRoom, AHeritageWithoutArtifactsShowsTheEmptyRoomAndAReopeningRebuildsTheGallery) {
    Load();
    // The room is already open with three artifacts, so this also tests that a new signal clears
    // the old gallery and refills the same view.
    OpenRoomOf("4");
    SavePng("heritage-room-empty");
    EXPECT_TRUE(room->ArtifactItemViews().empty());
    EXPECT_EQ(view->content->GameObject()->ChildCount(), 0u) << "the last room's artifacts are gone";
    ASSERT_TRUE(view->emptyDescription->GameObject()->ActiveSelf());
    EXPECT_EQ(view->emptyDescription->GetText(), Quenor::Ostrel::Localization::GetText("HeritageCollectionEmptyInfo"));
    // With nothing to describe, the info section and the dots are switched off, and the reopening
    // with an artifact has to switch the section on again.
    EXPECT_FALSE(view->infoSection->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->navigationDotsHolder->GameObject()->ActiveSelf());
    Engine::GameObject* background = EmptyRoomShown();
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(background)->LocalScale().x, 1) << "settled from 1.05";
    ExpectInk("the empty plinth", 140, 400, 95, 95, Color32(30, 42, 58, 255));

    // One artifact: no dots, both wings on it, a swipe snaps back to it.
    heritage->UnlockArtifactById("4_2", "4");
    OpenRoomOf("4");
    ASSERT_EQ(room->ArtifactItemViews().size(), 1u);
    EXPECT_FALSE(view->emptyDescription->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->infoSection->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->navigationDotsHolder->GameObject()->ActiveSelf());
    // The only artifact is first and last at once, so it carries both wings.
    EXPECT_TRUE(room->ArtifactItemViews()[0]->leftSideObj->ActiveSelf() && room->ArtifactItemViews()[0]->rightSideObj->ActiveSelf());
    EXPECT_EQ(EmptyRoomShown(), nullptr);
    EXPECT_TRUE(view->scrollRect->Horizontal()) << "the gallery scrolls again";
    // Long and quick enough to be a step, but there is no next artifact, so the index stays at 0.
    Swipe(galleryPoint + Vector2(250, 0), -60, 0.1f);
    Run(0.5);
    EXPECT_EQ(room->FocusedElementIndex(), 0);
    // With a single slot there is no neighbour to measure against, and the index is 0 even 40 px
    // off the centre.
    EXPECT_FLOAT_EQ(room->FractionalIndex(ContentX() + 40), 0);
}

// The description by the room's own body widget: 4 lines at its width, the link always after it.
TEST_F(HeritageRoom, TheDescriptionIsCutToFourLinesWithTheLinkAndTheFirst174CharactersAlsoInTheInfoBlock) {
    Load();
    QuenorTMP* body = view->infoSection->_bodyText;
    // The link is appended to the text itself with its colour tag, so expected strings are built
    // with the same localized words.
    const std::string link = "<color=#EBAC1D>" + Quenor::Ostrel::Localization::GetText("SwipeMoreText") + "</color>";
    // Truncate uses the widget to measure lines, so its text is kept here to show that measuring
    // leaves no trace.
    const std::string shown = body->GetText();
    // An empty description stays empty and gets no link.
    EXPECT_EQ(ArtifactDescription::Truncate(body, ""), "");
    EXPECT_EQ(ArtifactDescription::Truncate(nullptr, "A cup."), "A cup.") << "no widget: the whole text";
    // The closing full stop is dropped before the link is added, even when nothing had to be cut.
    EXPECT_EQ(ArtifactDescription::Truncate(body, "A blue cup for water."), "A blue cup for water" + link);
    EXPECT_EQ(body->GetText(), shown) << "the widget keeps its text";
    // 174 characters fit on one line of a wide widget and stay whole; 175 are cut to 174, then to a space.
    auto* rect = Engine::RectTransform::Of(body->GameObject());
    const Vector2 size = rect->SizeDelta();
    // So wide that the four-line limit cannot come into play, which leaves the limit of 174
    // characters to be tested alone.
    rect->SetSizeDelta({4000, size.y});
    const std::string words = std::string(169, 'a') + " bcde";   // 174
    EXPECT_EQ(ArtifactDescription::Truncate(body, words), words + link);
    // The cut at 174 would end inside "bcdef", so it goes back to the space before it and keeps
    // the 169 letters.
    EXPECT_EQ(ArtifactDescription::Truncate(body, words + "f"), std::string(169, 'a') + link);
    // Characters, not bytes: 175 Greek letters keep 174.
    std::u16string greek(175, u'α');
    // Greek letters take two bytes each in UTF-8. A limit of 174 bytes would end near the 87th
    // letter, before this space at 100, and give a different result.
    greek[100] = u' ';
    EXPECT_EQ(ArtifactDescription::Truncate(body, Engine::ToUtf8(greek)), Engine::ToUtf8(greek.substr(0, 100)) + link);
    // The real width has to be back before the next part, which counts lines at it.
    rect->SetSizeDelta(size);

    const std::string longText =
        "Struck in silver for the city's markets, the coin shows the owl of wisdom with an olive sprig, "
        "and it travelled with traders across every harbour of the sea, from the islands to the far coasts.";
    const std::string cut = ArtifactDescription::Truncate(body, longText);
    // Taking the link off the end leaves the part of the description that was kept, which must be
    // an unbroken beginning of it.
    const std::string kept = cut.substr(0, cut.size() - link.size());
    EXPECT_EQ(longText.rfind(kept, 0), 0u);
    EXPECT_EQ(longText[kept.size()], ' ') << "at a word's end";
    body->SetText(cut);
    body->ForceMeshUpdate();
    EXPECT_LE(body->GetTextInfo().lineCount, 4);
    // Adds the next word and the link to what was kept. Going over four lines shows that the cut
    // is the longest one that fits, not just a short enough one.
    body->SetText(longText.substr(0, longText.find(' ', kept.size() + 1)) + link);
    body->ForceMeshUpdate();
    EXPECT_GT(body->GetTextInfo().lineCount, 4) << "one word more would not fit";

    // The stand-alone block: the same cut, the location row only with a location, the whole text from 0.1.
    auto* block = Engine::GameObject::Create("ArtifactInfo", view->rootTr->GameObject())->AddComponent<ArtifactInfo>();
    block->descriptionText = body;
    block->nameText = view->infoSection->_nameText;
    block->locationRow = view->infoSection->_locationGroup;
    block->locationText = view->infoSection->_locationText;
    // The last argument is the location. Left empty, it hides the whole row and not only the text.
    block->SetTexts("Owl Coin", longText, "c. 450 BC", "");
    EXPECT_EQ(body->GetText(), cut);
    EXPECT_FALSE(block->locationRow->ActiveSelf());
    // The switch is at 0.1 inclusive: 0.09 still shows the cut text and 0.1 the whole. The closing
    // 0 checks that the cut text comes back.
    for (auto [progress, full] : std::vector<std::pair<float, bool>>{{0.09f, false}, {0.1f, true}, {1, true}, {0, false}}) {
        block->UpdateTextWithMore(progress);
        EXPECT_EQ(body->GetText(), full ? longText : cut) << progress;
    }
    // The same block is filled a second time, so the row hidden by the empty location has to
    // appear again.
    block->SetTexts("Owl Coin", "A coin.", "c. 450 BC", "Athens");
    EXPECT_TRUE(block->locationRow->ActiveSelf());
    EXPECT_EQ(block->locationText->GetText(), "Athens");
}

}  // namespace
