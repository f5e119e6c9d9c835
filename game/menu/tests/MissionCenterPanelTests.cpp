// The mission center in the main menu on the manual clock: the button opening the panel, its rows by
// stage, tabs and tooltips, a claim flying its points into the bar, the milestone sequence with the
// museum preview and the visit, the last milestone, the first-time popup in the menu's queue, the map's
// slots and paths from a layout, the museum's flight rectangles, and the look-at scenes drawn off-screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/events/EventMenuButtons.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterMap.h"
#include "game/events/MissionCenterMuseums.h"
#include "game/events/MissionCenterPanel.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionCenterTemplates.h"
#include "game/events/MissionMapCatalog.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/menu/scenes/MissionCenterScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/UISplineRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoBox.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using Engine::DateTime;
using Engine::Vector2;
using Engine::Vector3;

// Five missions of five stages; a stage pays 10, 20, 30, 40, 50 points, so milestone k needs 5 x its
// stage's points: 50, 150, 300, 500, 750 in all.
constexpr const char* McConfig =
    R"({"isActive":true,"minLevel":20,"targets":{"word":[10,20,30,40,50],"level":[1,2,3,4,5],"hardLevel":[1,2,3,4,5],)"
    R"("progressiveMissionItem":[10,20,30,40,50],"hint":[1,2,3,4,5]}})";

// The order matches the index into the service's missions list, because FinishStage uses the same
// i for McTypes, McStageOne and Data()->missions. Reordering one of them alone would credit the
// wrong mission.
const MissionType McTypes[] = {MissionType::FindWords, MissionType::CompleteLevels, MissionType::PassVeryHardLevels,
                               MissionType::ProgressiveMissionCurrency, MissionType::UseHints};
// A later stage's target is the base times the stage number, so hints at the fourth stage need 1 x
// 4 and words 10 x 4. FinishStage relies on McConfig keeping to these straight multiples.
const int McStageOne[] = {10, 1, 1, 10, 1};   // the first stage's targets, in the missions' order

// Base for the tests that drive the whole panel through real taps. It pins the wall clock, seeds
// the live config and the saved flags, and records the signals the panel and its popups send, so a
// test can check both what is drawn and what was announced.
class McPanel : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    // The config, language, level and seen flags are all in place before a test body resolves the
    // service or loads the menu. A test that needs other values overwrites them at its very start,
    // ahead of the first load.
    void SetUp() override {
        Screen::SetUp();
        // A skip raised in the base SetUp only returns from that function, so the derived one has
        // to stop by itself before it touches the fixture's objects.
        if (IsSkipped()) return;
        Engine::Input::InstallFrameHook();
        Engine::WallClock::Set(DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local));   // a Wednesday
        fake->live["mission_center_parameters"] = McConfig;
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        PersistentDataService::SetString("Language", "EN");
        // Above the config's minLevel of 20, so the level does not hold the feature back.
        PersistentDataService::SetInt("CurrentLevel", 40);
        PersistentDataService::SetBool(MissionCenterPanelViewController::SeenKey, true);   // no first-time popup unless asked
        PersistentDataService::SetBool(MissionCenterInfoViewController::SeenKey, true);
        // The followers only record. The signals are stored as copies, so their fields can still
        // be read long after the sender has moved on, and a duplicate shows up as a second entry.
        Bootstrap()->FollowEvent<OpenMissionCenterMuseumPreviewSignal>(
            K::Callback<OpenMissionCenterMuseumPreviewSignal&>([this](OpenMissionCenterMuseumPreviewSignal& s) { previews.push_back(s); }), nullptr);
        Bootstrap()->FollowEvent<MissionCenterMuseumPreviewClosedSignal>(
            K::Callback<MissionCenterMuseumPreviewClosedSignal&>([this](MissionCenterMuseumPreviewClosedSignal& s) { previewClosed.push_back(s.MilestoneIndex); }),
            nullptr);
        Bootstrap()->FollowEvent<OpenMissionCenterVisitorMuseumSignal>(
            K::Callback<OpenMissionCenterVisitorMuseumSignal&>([this](OpenMissionCenterVisitorMuseumSignal& s) { visits.push_back(s); }), nullptr);
        Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
            K::Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { popupsClosed.push_back(s.popupId); }), nullptr);
    }
    // The wall clock is shared by the whole process. Without the reset the pinned date would carry
    // over into whichever test runs next.
    void TearDown() override {
        Engine::WallClock::Reset();
        Screen::TearDown();
    }
    std::shared_ptr<MissionCenterService> Service() { return Project()->Resolve<MissionCenterService>(); }
    std::shared_ptr<MissionCenterPanelViewController> Controller() { return MenuTesting::InScene<MissionCenterPanelViewController>(); }
    // Looks the panel up afresh on each call and gives null once it has closed, which tests use as
    // the sign that it is gone.
    MissionCenterPanelView* Panel() { return Engine::SceneManager::FindObjectOfType<MissionCenterPanelView>(); }
    // Dereferences Panel() without a check, so the panel must be open. The same five row views
    // serve all the stages: Row(0) is the first mission of whichever tab is selected at that
    // moment.
    MissionItemView* Row(int i) { return Panel()->missionItemViews[static_cast<size_t>(i)]; }
    void TapOn(Engine::GameObject* go) { TapAt(Centre(go)); }
    // Loads a scene by its registered name and then steps the manual clock. Nothing moves on
    // between calls unless Run or Frame advances it, so the seconds given here decide how far the
    // opening animations have come.
    void Load(const char* name, double seconds = 1.6) {
        Project();
        Engine::SceneManager::LoadScene(name);
        Run(seconds);
    }
    // Every mission of the current stage done by play (the service's own counting).
    void FinishStage(int stage) {
        // Adds only the difference between the stage's cumulative target and what is already
        // counted. With 4 words done, stage 0 adds 10 - 4 = 6; after that, stage 1 adds 20 - 10 =
        // 10. Finish stages in rising order, since a stage already passed would give a negative
        // amount.
        for (int i = 0; i < 5; ++i) Service()->AddProgress(McTypes[i], McStageOne[i] * (stage + 1) - Service()->Data()->missions[static_cast<size_t>(i)].cumulativeProgress);
    }
    // Claims the stage's missions but the last through the service, as earlier visits did.
    void ClaimAllBut(int stage, int keep) {
        // The mission at index keep is left for the test to claim by tapping. A keep of -1 matches
        // no index, so all five are claimed. At stage 0 four claims give 40 points, which leaves
        // the tapped one to reach the first milestone at 50.
        for (int i = 0; i < 5; ++i)
            if (i != keep) Service()->ClaimMission(i, stage);
    }
    // Goes the player's way in: loads the menu, taps the button and waits out the opening. A
    // missing button fails the expectation and returns null, so callers assert on the result
    // before using it.
    MissionCenterPanelView* OpenFromTheMenu() {
        Load(MainMenuScene::Name);
        auto* button = Engine::SceneManager::FindObjectOfType<MissionCenterMenuButton>();
        EXPECT_NE(button, nullptr) << "the home page shows the mission center's button";
        if (!button || !button->Button()) return nullptr;
        TapOn(button->Button()->GameObject());
        Run(1.5);   // the opening animation
        return Panel();
    }

    std::vector<OpenMissionCenterMuseumPreviewSignal> previews;
    std::vector<int> previewClosed;
    std::vector<OpenMissionCenterVisitorMuseumSignal> visits;
    std::vector<std::string> popupsClosed;
};

// A goal of one reads in the singular; the weekend's long goal wraps at the list's size.
TEST_F(McPanel, TheGoalsNameTheirCountsAndTheLongGoalWrapsAtTheListsSize) {
    // Replaces the Wednesday from SetUp. It has to happen before the menu loads, because the goal
    // text of the progressive mission depends on which event the day brings.
    Engine::WallClock::Set(DateTime(2027, 1, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local));   // a Friday: the Patrons' Gala
    Quenor::Ostrel::DateTimeAPI::Reset();
    fake->live["progressive_mission_parameters_v4"] =
        R"({"isActive":true,"minLevel":20,"fridayToSundayMission":{"isActive":true,"targetAmountsByLanguage":{"en":[10]},)"
        R"("steps":[{"reward":{"type":"coin","amount":10}}]}})";
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    const struct {
        int stage;
        std::vector<std::string> goals;
    } cases[] = {
        {0, {"Find <b>10</b> words", "Win <b>1</b> level", "Win <b>1</b> very hard level", "Collect <b>10</b> letters at the Patrons' Gala",
             "Use <b>1</b> hint"}},
        {1, {"Find <b>20</b> words", "Win <b>2</b> levels", "Win <b>2</b> very hard levels", "Collect <b>20</b> letters at the Patrons' Gala",
             "Use <b>2</b> hints"}},
    };
    // Both tabs are read in one visit, although the second stage is still locked: a locked tab can
    // be selected and shows its goals. The counts go from 1 to 2 between the stages, which is what
    // switches level, very hard level and hint to the plural.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        TapOn(panel->stageButtons[static_cast<size_t>(c.stage)]->GameObject());
        Run(1.0);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Row(i)->progressGoalText->GetText(), c.goals[static_cast<size_t>(i)]);
    }
    SavePng("mission-center-weekend-goals");
    // The loop above ended on the second stage's tab, so these rows hold its plural goals,
    // including the long gala goal that needs to wrap.
    for (int i = 0; i < 5; ++i) {
        QuenorTMP* goal = Row(i)->progressGoalText;
        SCOPED_TRACE(goal->GetText());
        // Text that shrinks to fit would report a smaller size here, so the long goal has to gain
        // a line instead.
        EXPECT_GE(goal->FontSizeUsed(), 14.0f) << "at the list's size, not shrunk";
        // Drawn inside the row, above its bar.
        const auto row = Engine::RectTransform::Of(Row(i)->GameObject())->GetWorldCorners();
        // World corners run from the bottom left over the top left to the top right, and y grows
        // upwards. Corner 1 is therefore a rectangle's top edge, both for the row and for the bar.
        const auto bar = Engine::RectTransform::Of(Row(i)->progressBar->GameObject())->GetWorldCorners();
        const auto box = Engine::RectTransform::Of(goal->GameObject())->GetWorldCorners();
        // Wrapped text can be taller than its own box, so the check uses the preferred height
        // around the box's middle and not the box's edges. This holds as long as the goal is
        // centred vertically.
        const float middle = (box[0].y + box[1].y) / 2, height = goal->PreferredHeight();
        EXPECT_LE(middle + height / 2, row[1].y + 0.5f);
        EXPECT_GE(middle - height / 2, bar[1].y - 1.0f);
    }
}

TEST_F(McPanel, TheButtonOpensThePanelOnTheCurrentStageWithItsRowsTabsAndBar) {
    Project();
    // Counted before the panel opens, so the first row has something to show: 4 of 10 words is a
    // bar at 0.4. Progress alone earns no points, which is why the points text still reads 0/50.
    Service()->AddProgress(MissionType::FindWords, 4);
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr) << "the button opens the panel, not the coming-soon page";
    EXPECT_EQ(panel->titleText->GetText(), "Missions");
    EXPECT_EQ(panel->pointsText->GetText(), "0/50");
    EXPECT_EQ(Row(0)->progressGoalText->GetText(), "Find <b>10</b> words");
    EXPECT_EQ(Row(0)->progressText->GetText(), "4/10");
    EXPECT_NEAR(Row(0)->progressBar->Value(), 0.4f, 1e-4f);
    EXPECT_EQ(Row(0)->missionRewardPointsText->GetText(), "10");
    EXPECT_EQ(panel->stageButtons[2]->buttonText->GetText(), "Stage 3");
    // Stages count from 0 in the controller and from 1 on the tabs, so stageButtons[2] is labelled
    // Stage 3 while the first stage is selected as 0.
    EXPECT_EQ(Controller()->SelectedStage(), 0);
    EXPECT_TRUE(panel->map->nextLocationPin->GameObject()->ActiveSelf()) << "the pin on the first milestone's slot";
    EXPECT_FALSE(panel->map->slots[0]->GameObject()->ActiveSelf()) << "no museum reached yet";
    EXPECT_TRUE(panel->currentMilestoneView->rewardImage->GameObject()->ActiveSelf());
    EXPECT_EQ(Service()->Data()->missions[0]._lastShownProgress, 4) << "the shown progress is recorded";

    // Closing marks the badge seen and refreshes the button.
    TapOn(panel->closeButton->GameObject());
    // The panel leaves the scene only after its closing animation, so the null check below needs
    // this time to pass.
    Run(0.6);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(popupsClosed.empty()) << "a panel the button opened does not report to the queue";
}

// Every slot of every shipped map layout stands on land: a museum's dot in the sea looks lost.
TEST_F(McPanel, EveryMapsSlotsStandOnItsLand) {
    // Works on the open panel's own map view and swaps the shipped maps and layouts through it,
    // reading back the pixels really drawn under the slots.
    Project();
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    auto catalog = MissionMapCatalog::Load();
    // With an empty catalog the loops below would run zero times and the test would pass without
    // having looked at a single slot.
    ASSERT_TRUE(catalog && catalog->MapCount() > 0);
    MissionMapView* map = panel->map;
    const Color32 sea = Engine::Color32(0x2F, 0x7F, 0x86, 0xFF);
    for (int m = 0; m < catalog->MapCount(); ++m)
        for (int l = 0; l < catalog->GetLayoutCount(m); ++l) {
            SCOPED_TRACE(catalog->_maps[static_cast<size_t>(m)].map + " layout " + std::to_string(l));
            map->SetMap(catalog->GetMap(m));
            map->SetSlotLayout(*catalog->GetLayout(m, l));
            // No museums and no pin: either of them would cover the spot and hide whether there is
            // land or sea beneath.
            map->SetMuseums({}, {});
            map->nextLocationPin->GameObject()->SetActive(false);
            // The new map and layout have to be drawn once before the pixels are read; otherwise
            // the picture would still be that of the previous layout.
            Run(0.1);
            for (int i = 0; i < map->SlotCount(); ++i) {
                const Engine::Vector2 at = Engine::RectTransformUtility::WorldToScreenPoint(map->GetSlotWorldPosition(i));
                // The square read is 13 by 13 pixels, from 6 left and below the slot's centre to 6
                // right and above it. A pixel counts as sea when its three channel differences add
                // up to less than 40: 10 off in each channel gives 30 and counts, 20 off in each
                // gives 60 and does not. One sea pixel is enough to fail.
                int seaPixels = 0;
                for (const auto& p : backend->GetRenderer()->ReadPixels(static_cast<int>(at.x) - 6, static_cast<int>(at.y) - 6, 13, 13))
                    seaPixels += std::abs(p.r - sea.r) + std::abs(p.g - sea.g) + std::abs(p.b - sea.b) < 40;
                EXPECT_EQ(seaPixels, 0) << "slot " << i << " at (" << at.x << ", " << at.y << ")";
            }
        }
}

TEST_F(McPanel, RowsTakeTheLookOfTheirStageState) {
    Project();
    FinishStage(0);
    ClaimAllBut(0, 4);   // stage 0: four claimed, hints ready
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int tab, row;
        const char* look;
    };
    // Names a row's look from what the view shows. The checks run in a fixed order and the first
    // match wins, so a row is called in progress only when it is visible and neither completed,
    // claimable nor locked.
    auto lookOf = [](MissionItemView* row) -> std::string {
        if (!row->GameObject()->ActiveSelf()) return "hidden";
        if (row->ShowsCompleted()) return "claimed";
        if (row->ShowsClaimable()) return "claimable";
        return row->rewardLockedHolder->GameObject()->ActiveSelf() ? "locked" : "in progress";
    };
    // The last mission of stage 0 is still unclaimed, so the stages after it stay locked. The list
    // ends on tab 4 on purpose for the checks after the loop: they look for the highlight under
    // stageButtons[4] and for the rounding of the right edge.
    for (const Case& c : {Case{0, 0, "claimed"}, Case{0, 4, "claimable"}, Case{1, 0, "locked"}, Case{4, 2, "locked"}}) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
        TapOn(panel->stageButtons[static_cast<size_t>(c.tab)]->GameObject());
        Run(0.4);
        EXPECT_EQ(Controller()->SelectedStage(), c.tab);
        EXPECT_EQ(lookOf(Row(c.row)), c.look);
    }
    EXPECT_NEAR(panel->topPart->GameObject()->Position().x, panel->stageButtons[4]->GameObject()->Position().x, 0.5f)
        << "the highlight slides under the selected tab";
    EXPECT_EQ(panel->topElement->CornerRadius().TopRight, panel->rightEdgeRadius.TopRight);

    // The claim converts the row and moves on to stage 2 once its bar and the milestone are done.
    TapOn(panel->stageButtons[0]->GameObject());
    Run(0.4);
    TapOn(Row(4)->claimButton->GameObject());
    // The service moves on within the tap itself: the fifth claim makes 40 + 10 = 50 points,
    // reaches the first milestone and ends the stage. The view catches up only during the seconds
    // that follow.
    EXPECT_EQ(Service()->Data()->currentStage, 1);
    Run(3.5);
    // The five row views are reused, so the one just claimed has to be visible again as the new
    // stage's last mission.
    EXPECT_TRUE(Row(4)->GameObject()->ActiveSelf());
    EXPECT_EQ(Controller()->SelectedStage(), 1) << "the milestone sequence moves the tabs on";
    EXPECT_EQ(lookOf(Row(0)), "in progress");
}

TEST_F(McPanel, TooltipsNameWhatIsMissing) {
    Project();
    FinishStage(0);
    ClaimAllBut(0, 4);
    Service()->AddProgress(MissionType::FindWords, 5);   // stage 1: 15 of 20 words
    // This fifth claim reaches 50 points before the panel is opened. The panel therefore starts on
    // the second stage with no milestone sequence to wait for, and the next milestone at 150 is
    // 150 - 50 = 100 points away.
    Service()->ClaimMission(4, 0);
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Controller()->SelectedStage(), 1);
    struct Case {
        int tab, row;
        const char* text;
        bool leftAnchor;
    };
    // One row in progress, one claimed and one locked. The row in progress names the stage's whole
    // target of 20 words, not the 5 still missing, and its tooltip is the only one of the three
    // set from the button's left edge.
    for (const Case& c : {Case{1, 0, "Find <color=#F6C530><b>20</b></color> words", true},
                          Case{0, 2, "You have already claimed this mission.", false},
                          Case{3, 1, "Finish the stage before to unlock these missions.", false}}) {
        SCOPED_TRACE(c.text);
        TapOn(panel->stageButtons[static_cast<size_t>(c.tab)]->GameObject());
        Run(0.4);
        BaseButtonView* button = Row(c.row)->claimButton;
        // The claim button answers taps in all three states. Where there is nothing to claim it
        // opens a tooltip, and the service is left as it was.
        TapOn(button->GameObject());
        InfoBoxSmall* box = Controller()->CurrentInfoBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Controller()->OpenInfoBoxIndex(), c.row);
        EXPECT_EQ(box->textHolder->GetText(), c.text);
        auto* rect = Engine::RectTransform::Of(button->GameObject());
        const float left = rect->GetWorldCorners()[0].x;
        // The tooltip points 23 units in from the button's left edge for a row in progress, and at
        // the button's own position for the claimed and the locked row.
        const float expected = c.leftAnchor ? left + 23 : button->GameObject()->Position().x;
        EXPECT_NEAR(box->infoBoxHolder->_targetPosition.x, expected, 0.5f);
        // Just under the 3 seconds, so a tooltip that closes too early fails here. The 0.8 seconds
        // afterwards cover the rest of its time and its closing animation, and the controller then
        // lets go of the box.
        Run(2.9);
        EXPECT_TRUE(box->IsOpen());
        Run(0.8);   // 3 s, then its closing animation
        EXPECT_EQ(Controller()->CurrentInfoBox(), nullptr) << "a tooltip closes after 3 s";
    }
    TapOn(panel->progressBarButton->GameObject());
    ASSERT_NE(Controller()->CurrentInfoBox(), nullptr);
    EXPECT_EQ(Controller()->OpenInfoBoxIndex(), MissionCenterPanelViewController::PROGRESS_BAR_INFO_ID);
    EXPECT_EQ(Controller()->CurrentInfoBox()->textHolder->GetText(), "100 more points to your next destination.");
    // Kept as a pointer to tell a tooltip that stays from one that is closed and built again with
    // the same words.
    InfoBoxSmall* first = Controller()->CurrentInfoBox();
    TapOn(panel->progressBarButton->GameObject());
    EXPECT_EQ(Controller()->CurrentInfoBox(), first) << "the same element keeps its tooltip";
    // Waits until the bar's tooltip has gone. The pin's tooltip has the same text, so a box left
    // open could be mistaken for it; the index checked below tells the two apart.
    Run(3.8);
    ASSERT_TRUE(panel->map->nextLocationPin->GameObject()->ActiveInHierarchy());
    TapOn(panel->map->nextLocationPin->GameObject());
    ASSERT_NE(Controller()->CurrentInfoBox(), nullptr) << "the pin on the map names the points still to gain";
    EXPECT_EQ(Controller()->OpenInfoBoxIndex(), MissionCenterPanelViewController::NEXT_LOCATION_PIN_INFO_ID);
    EXPECT_EQ(Controller()->CurrentInfoBox()->textHolder->GetText(), "100 more points to your next destination.");
}

// Guards against a claim's late animation steps landing on the wrong stage. The row views are
// shared by all the tabs, so a step meant for stage 0's first mission would otherwise paint stage
// 1's first mission as completed.
TEST_F(McPanel, AnotherTabDuringAClaimLeavesTheOtherStagesRowsAsTheyAre) {
    Project();
    FinishStage(0);
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    // Brings 10 of the 50 points. Input is held only for a claim that reaches a milestone, so the
    // tab below can be tapped while this one is still playing.
    TapOn(Row(0)->claimButton->GameObject());   // 10 points, no milestone yet
    Run(0.2);
    TapOn(panel->stageButtons[1]->GameObject());
    // Long enough for the rest of the claim's animation to have run out with the other tab on
    // screen.
    Run(1.5);
    EXPECT_EQ(Controller()->SelectedStage(), 1);
    EXPECT_FALSE(Row(0)->ShowsCompleted()) << "stage 2's first mission is not claimed";
    EXPECT_TRUE(Row(0)->rewardLockedHolder->GameObject()->ActiveSelf());
    TapOn(panel->stageButtons[0]->GameObject());
    Run(0.4);
    // Coming back fills the row from the service's data, so the claim shows even though its own
    // animation was cut off by the change of tab.
    EXPECT_TRUE(Row(0)->ShowsCompleted()) << "stage 1's claimed mission";
}

TEST_F(McPanel, AClaimFliesACopyOfTheRowsRewardIconIntoTheBar) {
    Project();
    FinishStage(0);
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    Engine::Image* icon = Row(0)->MissionRewardIcon();
    ASSERT_NE(icon, nullptr);
    // Read before the tap, because the icon hides as soon as its copy sets off.
    const Vector3 start = icon->GameObject()->Position();
    TapOn(Row(0)->claimButton->GameObject());
    // Early in the flight: the copy exists, and its x is still that of the icon it left from.
    Run(0.1);
    Engine::GameObject* copy = panel->GameObject()->FindChild("FlyingRewardIcon");
    ASSERT_NE(copy, nullptr) << "the copy flies under the panel's root";
    auto* copyImage = copy->GetComponent<Engine::Image>();
    ASSERT_NE(copyImage, nullptr);
    EXPECT_EQ(copyImage->GetSprite(), icon->GetSprite()) << "the row's own reward picture";
    EXPECT_FALSE(icon->GameObject()->ActiveSelf()) << "the row's icon hides while its copy flies";
    EXPECT_NEAR(copy->Position().x, start.x, 0.5f);
    Run(0.5);
    EXPECT_EQ(panel->GameObject()->FindChild("FlyingRewardIcon"), nullptr) << "gone when its flight ends";
    // The icon returns with the row's completed look, which comes some time after the copy has
    // landed, so the two moments are checked apart.
    Run(1.0);
    EXPECT_TRUE(icon->GameObject()->ActiveSelf()) << "back once the row has turned completed";
}

// Follows the sequence on the manual clock from the tap: bar full by about 1.32 s, museum and
// preview by 1.64 s, the next milestone's museum and an emptied bar by 2.36 s, and the bar at its
// new value by 3.56 s. The Run calls add up, so changing one shifts all the checks after it.
TEST_F(McPanel, AClaimReachingAMilestonePlaysItsSequenceAndOpensThePreview) {
    Project();
    FinishStage(0);
    ClaimAllBut(0, 2);
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    MissionCenterMilestoneItemView* milestone = panel->currentMilestoneView;
    Vector3 rewardCentre;
    Vector2 rewardSize;
    // Taken before the claim. The sequence later puts the next museum into this view, while the
    // preview has to grow from the rectangle the reward had at the start.
    ASSERT_TRUE(milestone->TryGetRewardWorldRect(rewardCentre, rewardSize));
    TapOn(Row(2)->claimButton->GameObject());   // the claim reaching milestone 0: 50 points
    // The service records the milestone at the tap, ahead of all the animations, so leaving the
    // panel halfway loses nothing that was earned.
    ASSERT_EQ(Service()->Data()->claimedMilestones, std::vector<int>{0});
    // Input is held from the claim: another tab does nothing.
    TapOn(panel->stageButtons[3]->GameObject());
    EXPECT_EQ(Controller()->SelectedStage(), 0);
    Run(0.5);
    Run(0.82);   // the bar's fill
    EXPECT_EQ(panel->pointsText->GetText(), "50/50");
    EXPECT_NEAR(panel->pointsBar->Value(), 1.0f, 1e-3f);
    // The bar is full but the milestone's own animation is still to come, so the museum must not
    // be on the map yet.
    EXPECT_FALSE(panel->map->slots[0]->GameObject()->ActiveSelf());
    Run(0.32);   // the milestone's 0.3 s
    EXPECT_TRUE(panel->map->slots[0]->GameObject()->ActiveSelf()) << "slot 0 shows its museum";
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].MilestoneIndex, 0);
    EXPECT_EQ(previews[0].EntrySource, "auto_claim");
    EXPECT_NEAR(previews[0].SourceWorldCenter.x, rewardCentre.x, 0.5f) << "the preview grows from the reward's rectangle";
    EXPECT_NEAR(previews[0].SourceWorldSize.x, rewardSize.x, 0.5f);
    auto preview = MenuTesting::InScene<MissionCenterMuseumPreviewViewController>();
    ASSERT_TRUE(preview && preview->isOpen());
    Run(0.72);   // 1.0 s: the next museum, the bar from empty
    EXPECT_EQ(milestone->rewardImage->GetSprite(), Service()->GetMilestoneMuseumSprite(1));
    // The bar now measures the way to 150 points, where 50 is about 0.33. A value below 0.4 shows
    // that it was emptied first and did not stay at 1 from the milestone just filled.
    EXPECT_LT(panel->pointsBar->Value(), 0.4f);
    EXPECT_EQ(Controller()->SelectedStage(), 1);
    Run(1.2);
    EXPECT_EQ(panel->pointsText->GetText(), "50/150");
    EXPECT_NEAR(panel->pointsBar->Value(), 50.0f / 150.0f, 1e-3f);

    // The preview goes to its slot; the pin moves on and path 0 is drawn.
    auto* previewView = Engine::SceneManager::FindObjectOfType<MissionCenterMuseumPreviewView>();
    ASSERT_NE(previewView, nullptr);
    // Position 0 means that the text starts with the highlighted part, and a text without it would
    // give npos.
    EXPECT_EQ(previewView->infoText->GetText().find("<b><color=#EBAC1D>"), 0u) << previewView->infoText->GetText();
    TapOn(previewView->closeButton->GameObject());
    TapOn(previewView->closeButton->GameObject());   // a second close while closing
    Run(0.6);
    // Two taps on the close button, one closed signal: the second tap came while the preview was
    // already closing and must not report again.
    EXPECT_EQ(previewClosed, std::vector<int>{0});
    // Time for the path from slot 0 to slot 1 to be drawn and the pin to move. Both wait for the
    // preview to close, so that the player sees them on the free map.
    Run(1.1);
    EXPECT_TRUE(panel->map->paths[0]->GameObject()->ActiveSelf());
    EXPECT_NEAR(panel->map->paths[0]->FillAmount(), 1.0f, 1e-3f);
    EXPECT_EQ(Engine::RectTransform::Of(panel->map->nextLocationPin->GameObject())->AnchoredPosition().x,
              Engine::RectTransform::Of(panel->map->slots[1]->GameObject())->AnchoredPosition().x);
    // The map's slot visits its museum.
    TapOn(panel->map->slots[0]->image->GameObject());
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].EntrySource, "map_press");
    // From the map nothing has darkened the screen yet, so the museum does its own fade. A visit
    // from the preview sends SkipFade as true.
    EXPECT_FALSE(visits[0].SkipFade);
}

TEST_F(McPanel, VisitingFromThePreviewHandsOverOnceWithTheBackdropDark) {
    Project();
    FinishStage(0);
    ClaimAllBut(0, 0);
    OpenFromTheMenu();
    TapOn(Row(0)->claimButton->GameObject());
    // Past the 1.64 s at which the milestone's preview opens, with some time for it to settle
    // before its visit button is tapped.
    Run(1.8);
    auto* previewView = Engine::SceneManager::FindObjectOfType<MissionCenterMuseumPreviewView>();
    ASSERT_NE(previewView, nullptr);
    Engine::GameObject* backdrop = previewView->_fade->GameObject();
    // Computed while the preview still exists, since its backdrop is gone by the time the point is
    // tapped. The offset of 300 moves the tap away from the centre.
    const Vector2 backdropPoint = Centre(backdrop) + Vector2(0, -300);
    TapOn(previewView->visitButton->GameObject());
    Run(0.5);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_TRUE(visits[0].SkipFade);
    EXPECT_EQ(visits[0].MilestoneIndex, 0);
    // A visit closes the preview as well, so one closed signal goes out along with the one visit.
    EXPECT_EQ(previewClosed, std::vector<int>{0});
    auto* visitor = Engine::SceneManager::FindObjectOfType<MissionCenterVisitorMuseumView>();
    ASSERT_NE(visitor, nullptr);
    // The visitor museum takes over from a backdrop that is already dark. Fading in from clear
    // would let the menu flash up between the two.
    EXPECT_NEAR(visitor->_fade->canvasGroup->Alpha(), 1.0f, 1e-4f) << "the backdrop stays dark";
    TapAt(backdropPoint);   // the preview is gone: its backdrop sends nothing more
    EXPECT_EQ(previewClosed, std::vector<int>{0});
}

TEST_F(McPanel, TheLastMilestoneFreesInputAtOnceAndShrinksTheMilestone) {
    Project();
    // Rising order matters: the service counts progress cumulatively and claims belong to the
    // current stage. These four stages bring 50 + 100 + 150 + 200 = 500 points and four
    // milestones.
    for (int stage = 0; stage < 4; ++stage) {
        FinishStage(stage);
        ClaimAllBut(stage, -1);
    }
    FinishStage(4);
    // Four claims of 50 points make 700, so the tapped one brings the total to 750 and reaches the
    // fifth and last milestone.
    ClaimAllBut(4, 1);
    MissionCenterPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Controller()->SelectedStage(), 4);
    TapOn(Row(1)->claimButton->GameObject());
    EXPECT_EQ(Service()->Data()->claimedMilestones.size(), 5u);
    Run(1.4);   // the fill: the sequence starts, input comes back at once
    // In the earlier milestones input stays held while the sequence goes on to the next stage.
    // Here no stage follows, so a tab must answer as soon as the bar is full.
    TapOn(panel->stageButtons[2]->GameObject());
    EXPECT_EQ(Controller()->SelectedStage(), 2);
    Run(1.4);
    EXPECT_NEAR(panel->currentMilestoneView->GameObject()->LocalScale().x, 0.0f, 1e-3f);
    // There is no further threshold to count towards, so the text stays on the full total and does
    // not start on a new range.
    EXPECT_EQ(panel->pointsText->GetText(), "750/750");
}

TEST_F(McPanel, AnotherTabDuringTheOpeningStopsTheRowsAnimation) {
    Project();
    Service()->AddProgress(MissionType::FindWords, 6);
    // Opens the panel by hand because OpenFromTheMenu runs the clock past the opening, and this
    // test has to act while the rows are still animating.
    Load(MainMenuScene::Name);
    auto* button = Engine::SceneManager::FindObjectOfType<MissionCenterMenuButton>();
    ASSERT_TRUE(button && button->Button());
    TapOn(button->Button()->GameObject());
    auto animator = Controller()->OpeningAnimator();
    ASSERT_NE(animator, nullptr);
    // Asserted first, since the check that the animation has stopped would also pass if it had
    // never started.
    ASSERT_TRUE(animator->panelAppearAnimation && animator->panelAppearAnimation->AnimationPlaying());
    TapOn(Panel()->stageButtons[2]->GameObject());
    EXPECT_FALSE(animator->panelAppearAnimation->AnimationPlaying());
    EXPECT_EQ(Controller()->SelectedStage(), 2);
}

TEST_F(McPanel, TheFirstTimePopupOpensOnceInTheQueueAndHandsOnWhenClosed) {
    // Undoes the flags from SetUp before the menu loads, so both the panel and its info pages
    // count as never seen.
    PersistentDataService::SetBool(MissionCenterPanelViewController::SeenKey, false);
    PersistentDataService::SetBool(MissionCenterInfoViewController::SeenKey, false);
    std::vector<std::string> opened;
    // Puts a second popup into the same queue. Its command only notes that it was opened, which
    // shows whether the queue waits for the mission center and then moves on. Outside the queue
    // system there is no coordinator, hence the check before it is used.
    Bootstrap()->FollowStream<MenuStartStream>(K::Callback<MenuStartStream&>([&](MenuStartStream& s) {
                                                   if (s.useQueueSystem && s.queueCoordinator)
                                                       s.queueCoordinator->EnqueuePopup(
                                                           std::make_shared<MenuPopupCommand>("After", 20, [&opened] { opened.push_back("After"); }));
                                                   s.End();
                                               }),
                                               nullptr, 30);
    Project()->Resolve<ISceneManager>()->LoadMenu(false);
    Run(3.0);
    MissionCenterPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the queue opened the panel";
    // The flag is written on opening and not on closing, so a player who quits with the panel up
    // does not get the popup again.
    EXPECT_TRUE(PersistentDataService::GetBool(MissionCenterPanelViewController::SeenKey));
    auto info = MenuTesting::InScene<MissionCenterInfoViewController>();
    ASSERT_TRUE(info && info->Showing()) << "with the info pages over it";
    EXPECT_TRUE(opened.empty());
    auto* infoView = Engine::SceneManager::FindObjectOfType<MissionCenterInfoView>();
    ASSERT_NE(infoView, nullptr);
    TapOn(infoView->_fade->GameObject());
    Run(0.1);
    TapOn(infoView->_fade->GameObject());
    Run(0.6);
    EXPECT_FALSE(info->Showing());
    TapOn(panel->closeButton->GameObject());
    Run(0.6);
    // A panel the queue opened has to report its closing under its popup id, because the queue
    // waits for that signal. A panel opened by the button stays silent, as the test of the button
    // checks.
    EXPECT_EQ(popupsClosed, std::vector<std::string>{"MissionCenter"});
    Run(1.5);
    EXPECT_EQ(opened, std::vector<std::string>{"After"}) << "the queue's next popup opens after the panel";

    // A later menu visit does not open it again.
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    Project()->Resolve<ISceneManager>()->LoadMenu(false);
    Run(3.0);
    // The seen flag set by the first visit is what keeps the panel out of this second queue.
    EXPECT_EQ(Panel(), nullptr);
}

// ---- parts ----

class McParts : public MenuTesting::MenuFixture {
protected:
    // The parts are built straight from their templates with no scene loaded, so the templates
    // have to be registered before the first Instantiate.
    void SetUp() override {
        MenuFixture::SetUp();
        MissionCenterTemplates::Register();
    }
    // Builds a whole panel and hands back its map. The map belongs to the panel's tree, so the
    // caller keeps root and destroys it when done, and the map pointer is dead from then on.
    static MissionMapView* Map(Engine::GameObject*& root) {
        root = Engine::Templates::Instantiate(MissionCenterTemplates::PanelView);
        return root->GetComponent<MissionCenterPanelView>()->map;
    }
};

TEST_F(McParts, SlotsAndPathsFollowTheLayout) {
    struct Case {
        const char* what;
        int locations;
        int sprites;
        std::vector<int> claimed;
        std::vector<bool> slotsShown;
        std::vector<bool> pathsShown;
    };
    // A slot shows when its milestone is claimed and there is both a location and a sprite for it.
    // Path i shows when slot i has its museum and a location i + 1 exists. With three locations
    // and milestones 0, 1 and 2 claimed, paths 0 and 1 show, while path 2 would lead nowhere and
    // stays hidden.
    const Case cases[] = {
        {"more locations than slots", 7, 5, {0, 1, 4}, {true, true, false, false, true}, {true, true, false, false}},
        {"fewer sprites than slots", 5, 2, {0, 1, 2}, {true, true, false, false, false}, {true, true, false, false}},
        {"a short layout leaves its last path hidden", 3, 5, {0, 1, 2}, {true, true, true, false, false}, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject* root = nullptr;
        MissionMapView* map = Map(root);
        std::vector<MissionSlotLocation> layout;
        // Slot i lies at (100 + 120i, 500 - 60i), so slot 0 is at (100, 500) and slot 1 at (220,
        // 440). The path's control points below are worked out from these two.
        for (int i = 0; i < c.locations; ++i) layout.push_back({{100.0f + 120 * i, 500.0f - 60 * i}, static_cast<MapCountry>(i + 1)});
        map->SetSlotLayout(layout);
        std::vector<std::shared_ptr<Engine::Sprite>> sprites(static_cast<size_t>(c.sprites), Engine::Sprites::Get("mission_museum_1_1"));
        map->SetMuseums(sprites, c.claimed);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(map->slots[static_cast<size_t>(i)]->GameObject()->ActiveSelf(), c.slotsShown[static_cast<size_t>(i)]) << "slot " << i;
            // A short layout gives no position to the slots beyond its end, so for those only
            // their being hidden is checked.
            if (i < c.locations) {
                EXPECT_EQ(Engine::RectTransform::Of(map->slots[static_cast<size_t>(i)]->GameObject())->AnchoredPosition().x, 100.0f + 120 * i);
                EXPECT_EQ(map->GetSlotCity(i), static_cast<MapCountry>(i + 1));
            }
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(map->paths[static_cast<size_t>(i)]->GameObject()->ActiveSelf(), c.pathsShown[static_cast<size_t>(i)]) << "path " << i;
        // A path leaves its slot vertically and arrives at the next one vertically.
        UISplineRenderer* path = map->paths[0];
        // The first control point keeps the start's x and takes the end's y; the second keeps the
        // end's x and takes the start's y. Both arms of the curve are therefore vertical, whatever
        // the distance between the slots.
        EXPECT_EQ(path->P0(), (Vector2{100, 500}));
        EXPECT_EQ(path->P1(), (Vector2{100, 440}));
        EXPECT_EQ(path->P2(), (Vector2{220, 500}));
        EXPECT_EQ(path->P3(), (Vector2{220, 440}));
        Vector3 centre;
        Vector2 size;
        // There are five slots, so 7 is out of range in all the cases, even where the layout has
        // seven locations. The call reports failure and the size reads zero, and the position of
        // slot -1 is the zero vector.
        EXPECT_FALSE(map->TryGetSlotWorldRect(7, centre, size));
        EXPECT_EQ(size, Vector2());
        EXPECT_EQ(map->GetSlotWorldPosition(-1), Vector3());
        Engine::DestroyImmediate(root);
    }
}

TEST_F(McParts, ARowsBarHandlesAnEmptyTargetAndProgressBeyondIt) {
    Engine::GameObject* root = Engine::Templates::Instantiate(MissionCenterTemplates::PanelView);
    MissionItemView* row = root->GetComponent<MissionCenterPanelView>()->missionItemViews[0];
    struct Case {
        int progress, target;
        float bar;
        const char* text;
        bool fill;
    };
    // A target of 0 must not be divided by: the bar stays at 0 and the text clamps the progress to
    // 0/0. Progress of 14 out of 10 is held at a full bar and 10/10. The fill is hidden only when
    // the progress itself is 0, so 3 of 0 still shows it.
    for (const Case& c : {Case{3, 0, 0, "0/0", true}, Case{14, 10, 1, "10/10", true}, Case{0, 10, 0, "0/10", false}, Case{5, 10, 0.5f, "5/10", true}}) {
        SCOPED_TRACE(c.text);
        row->SetProgressBar(c.progress, c.target);
        EXPECT_NEAR(row->progressBar->Value(), c.bar, 1e-5f);
        EXPECT_EQ(row->progressText->GetText(), c.text);
        EXPECT_EQ(row->progressBarFill->ActiveSelf(), c.fill);
    }
    [[maybe_unused]] Engine::Sequence none = row->GetProgressBarAnimation(2, 5, 0, 0.5f);
    // 30 frames of 0.02 make 0.6 seconds, a little over the 0.5 asked of the animation, so
    // whatever it does has ended.
    for (int i = 0; i < 30; ++i) Frame(0.02);
    EXPECT_EQ(row->progressBar->Value(), 0.0f) << "a target of 0 changes nothing";
    // Without an icon the holder has to end up empty, with no child left over from an earlier
    // icon.
    row->SetMissionIcon(nullptr, nullptr);
    EXPECT_EQ(row->missionIconHolder->GameObject()->ChildCount(), 0u);
    Engine::DestroyImmediate(root);
}

TEST_F(McParts, TheMuseumFitsARectangleByWidthOrByHeight) {
    struct Case {
        bool byHeight;
        Vector2 size;
        float scale;
    };
    // The museum is 100 by 200. By width the scale is 50 / 100 = 0.5 and the height of 500 is
    // ignored; by height it is 50 / 200 = 0.25 and the width is ignored. The unused side is made
    // very large so that picking the wrong one gives 2.5 or 5 and fails clearly.
    for (const Case& c : {Case{false, {50, 500}, 0.5f}, Case{true, {500, 50}, 0.25f}}) {
        SCOPED_TRACE(c.byHeight ? "by height" : "by width");
        auto* parent = Engine::GameObject::Create("Parent");
        auto* parentRect = Engine::RectTransform::Ensure(parent);
        parentRect->SetSizeDelta({400, 400});
        auto* museum = Engine::GameObject::Create("Museum", parent);
        auto* rect = Engine::RectTransform::Ensure(museum);
        rect->SetSizeDelta({100, 200});
        auto* animator = parent->AddComponent<MissionCenterMuseumAnimator>();
        animator->_museumRect = rect;
        animator->_matchSourceByHeight = c.byHeight;
        animator->ApplySourceRect(Vector3(30, -20, 0), c.size);
        EXPECT_NEAR(museum->LocalScale().x, c.scale, 1e-4f);
        const auto corners = rect->GetWorldCorners();
        // The midpoint of two opposite corners is the rectangle's centre whatever its pivot, and
        // it has to land on the source's centre.
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 30, 1e-3f);
        EXPECT_NEAR((corners[0].y + corners[2].y) / 2, -20, 1e-3f);
        Engine::DestroyImmediate(parent);
    }
}

TEST(McVisitorSeconds, EngagedSecondsRoundHalfToEven) {
    struct Case {
        double seconds;
        int rounded;
    };
    // 2.5 goes down to 2 and 3.5 goes up to 4. Rounding halves up would give 3 for the first, and
    // cutting off the fraction would give 3 for the second, so the pair admits neither.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{2.49, 2}, Case{0, 0}})
        EXPECT_EQ(MissionCenterVisitorMuseumViewController::EngagedSeconds(c.seconds), c.rounded) << c.seconds;
}

// ---- the look-at scenes ----

class McScenes : public McPanel {
protected:
    // Builds on the panel fixture's clock, config and signal records. Load finds a scene by name,
    // so the four builders are registered here before a test asks for one of them.
    void SetUp() override {
        McPanel::SetUp();
        if (IsSkipped()) return;
        Engine::SceneManager::Register(MissionCenterScene::Name, 10, [](Engine::Scene&) { MissionCenterScene::Build(); });
        Engine::SceneManager::Register(MissionCenterScene::PreviewName, 11, [](Engine::Scene&) { MissionCenterScene::BuildPreview(); });
        Engine::SceneManager::Register(MissionCenterScene::VisitorName, 12, [](Engine::Scene&) { MissionCenterScene::BuildVisitor(); });
        Engine::SceneManager::Register(MissionCenterScene::InfoName, 13, [](Engine::Scene&) { MissionCenterScene::BuildInfo(); });
        // As the scenes' run seeds its profile: before the services read their records.
        MissionCenterScene::Seed();
    }
};

TEST_F(McScenes, ThePanelShowsItsSampleWindowAtStageThree) {
    // Four seconds let the opening and the bar filling run out, so the texts and pixels below are
    // read from a picture at rest.
    Load(MissionCenterScene::Name, 4.0);
    MissionCenterPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Controller()->SelectedStage(), 2);
    // The first two milestones at 50 and 150 are passed and the third at 300 is not, which is why
    // slots 0 and 1 show a museum and slot 2 does not. The 180 is 50 + 100 from the finished
    // stages and one claim of 30, that of row 1.
    EXPECT_EQ(panel->pointsText->GetText(), "180/300");
    EXPECT_TRUE(panel->map->slots[0]->GameObject()->ActiveSelf());
    EXPECT_TRUE(panel->map->slots[1]->GameObject()->ActiveSelf());
    EXPECT_FALSE(panel->map->slots[2]->GameObject()->ActiveSelf());
    EXPECT_TRUE(Row(0)->ShowsClaimable());
    EXPECT_TRUE(Row(1)->ShowsCompleted());
    EXPECT_TRUE(Row(4)->ShowsClaimable()) << "its bar filled during the opening";
    SavePng("mission-center-panel");
    // Screen y counts from the bottom of a view 667 high, so 667 - 45 is a point 45 below the top
    // edge. The colour passed last is the ground that the title has to stand out from.
    ExpectInk("the title on the teal header", 110, 667 - 45, 155, 30, Color32(47, 127, 134, 255));
    ExpectInk("the first row's goal", 70, 667 - 427, 180, 20, Color32(251, 239, 207, 255));
    Expect("the points bar's gold fill", 100, 667 - 322, Color32(217, 164, 65, 255), 30);
    Expect("the selected tab's gold highlight", 158, 667 - 368, Color32(217, 164, 65, 255), 30);
    const Vector2 slot = Centre(panel->map->slots[0]->image->GameObject());
    ExpectInk("the first museum in its slot", static_cast<int>(slot.x) - 6, static_cast<int>(slot.y) - 6, 12, 12, Color32(47, 127, 134, 255));
    // Every slot of the layout sits on a town dot of the map (the empty ones show their dot), and no
    // two slots cover each other.
    const auto& slots = panel->map->slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto a = Engine::RectTransform::Of(slots[i]->GameObject())->GetWorldCorners();
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            const auto b = Engine::RectTransform::Of(slots[j]->GameObject())->GetWorldCorners();
            // Two rectangles are clear of each other when they are separated along at least one
            // axis. The half unit allows for rounding: a right edge at 20 beside a left edge at
            // 19.6 still counts as apart.
            const bool apartX = a[2].x <= b[0].x + 0.5f || b[2].x <= a[0].x + 0.5f;
            const bool apartY = a[1].y <= b[0].y + 0.5f || b[1].y <= a[0].y + 0.5f;
            EXPECT_TRUE(apartX || apartY) << "slots " << i << " and " << j << " overlap";
        }
        const auto* pin = Engine::RectTransform::Of(panel->map->nextLocationPin->GameObject());
        const auto* rect = Engine::RectTransform::Of(slots[i]->GameObject());
        // The pin is placed at a slot's own anchored position, so a distance under 1 means that it
        // stands on this slot.
        const bool pinned = (pin->AnchoredPosition() - rect->AnchoredPosition()).Magnitude() < 1;
        if (slots[i]->GameObject()->ActiveSelf() || pinned) continue;   // a museum or the pin covers its dot
        const Vector2 at = Centre(slots[i]->GameObject());
        // Looks at a patch of 5 by 5 pixels and needs at least 4 gold ones, which leaves room for
        // soft edges. Gold has much more red than blue, as in (217, 164, 65), while the sea's teal
        // (47, 127, 134) has less.
        int gold = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Color32 p = Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                gold += p.r > p.b + 25;   // the dot's gold, over the land's ivory or the sea's teal
            }
        EXPECT_GT(gold, 3) << "the town dot under empty slot " << i;
    }
}

TEST_F(McScenes, TheVisitorMuseumShowsItsOwnerAndPieces) {
    Load(MissionCenterScene::VisitorName, 4.0);
    auto* view = Engine::SceneManager::FindObjectOfType<MissionCenterVisitorMuseumView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pageTitleText->GetText(), Service()->GetMilestoneNickname(0));
    // Two empty strings would also be equal, so the comparison above proves a nickname only
    // together with this check.
    EXPECT_FALSE(view->pageTitleText->GetText().empty());
    EXPECT_EQ(view->latestAdditionsText->GetText(), "Latest additions");
    SavePng("mission-center-visitor");
    ExpectInk("the nickname", 60, 333 - 10 + 110 - 14, 255, 28, Color32(246, 241, 231, 255));
    // Takes the place from the laid-out view and not from fixed numbers, so the check follows the
    // picture if the layout moves.
    const Vector2 museum = Centre(view->museumImage->GameObject());
    ExpectInk("the museum's picture", static_cast<int>(museum.x) - 20, static_cast<int>(museum.y) - 20, 40, 40, Color32(246, 241, 231, 255));
}

TEST_F(McScenes, ThePreviewAndTheInfoPagesDraw) {
    Load(MissionCenterScene::PreviewName, 4.0);
    auto* preview = Engine::SceneManager::FindObjectOfType<MissionCenterMuseumPreviewView>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->titleText->GetText(), "New museum unlocked!");
    SavePng("mission-center-preview");
    // Sampled near the corner, away from the title and the museum, and reused as the ground for
    // the two ink checks. This way they do not depend on the exact colour that the backdrop blends
    // to.
    const Color32 backdrop = Pixel(20, 20);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 200) << "the dark backdrop";
    ExpectInk("the gold title", 40, 333 + 230 - 18, 295, 36, backdrop);
    ExpectInk("the museum", 160, 333 + 30 - 20, 55, 40, backdrop);

    Load(MissionCenterScene::InfoName, 4.0);
    auto info = MenuTesting::InScene<MissionCenterInfoViewController>();
    ASSERT_TRUE(info && info->Showing());
    SavePng("mission-center-info");
    // The corner pixel is read again because this is another scene, whose ground can differ from
    // the preview's backdrop.
    ExpectInk("the first step's text", 130, 333 + 140 - 28, 215, 55, Pixel(20, 20));
    // Opaque over the panel: its header, map and rows do not show through.
    for (const auto& [what, x, y] : {std::tuple{"the panel's header", 200, 667 - 20}, std::tuple{"the panel's map", 360, 667 - 200},
                                     std::tuple{"the panel's last row", 250, 667 - 640}})
        Expect(what, x, y, Color32(0x1E, 0x2A, 0x3A, 255), 2);
}

}  // namespace
