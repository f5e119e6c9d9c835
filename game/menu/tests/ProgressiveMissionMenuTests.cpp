// The progressive missions in the main menu on the manual clock: levels won with letters found, the
// claim queued at menu start with the first-time panel, the button's claim animation and its kill, and
// a finished ladder fading the button out and counting the event once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "game/ui/text/QuenorTMP.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/ProgressiveMissionPanel.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/ProgressiveMissionController.h"
#include "game/menu/scenes/ProgressiveMissionScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/core/services/ISceneManager.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::DateTime;

// Three steps: 10 letters for 40 coins, 10 for 2 hints, 20 for 3 rubies.
const char* PmMenuConfig = R"({"isActive":true,"minLevel":10,
  "mondayToThursdayMission":{"isActive":true,"targetAmountsByLanguage":{"en":[10,10,20]},
    "steps":[{"reward":{"type":"coin","amount":40}},{"reward":{"type":"hint","amount":2}},{"reward":{"type":"ruby","amount":3}}]},
  "fridayToSundayMission":{"isActive":true,"targetAmountsByLanguage":{"en":[10]},"steps":[{"reward":{"type":"coin","amount":10}}]}})";

// Fixture for the menu tests. SetUp fixes the clock, config and profile before building the
// project, and the helpers then win levels and enter the menu. What the tests compare comes from
// the service's record, the inventory, the claim animator's steps and the two signal logs.
class ProgressiveMenu : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The weekday picks the mission: a Wednesday falls under mondayToThursdayMission, so the
        // three-step ladder runs and not the one-step weekend ladder. The clock is set before
        // Project() so that the services start on this date.
        Engine::WallClock::Set(DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local));   // a Wednesday
        Quenor::Ostrel::DateTimeAPI::Reset();
        fake->live["progressive_mission_parameters_v4"] = PmMenuConfig;
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";   // the home page with its navigation bar
        PersistentDataService::SetString("Language", "EN");
        // Level 30 clears the config's minLevel of 10. With a level below that the mission's
        // conditions would not be met and the tests would have no button to look at.
        PersistentDataService::SetInt("CurrentLevel", 30);
        // The hook runs after the clock, config and profile are set and before the project exists,
        // so an override can still replace stored values the services will read.
        BeforeProject();
        project = Project();
        // Each signal adds one entry, so comparing the whole vector checks both how often the
        // panel opened and whether it was flagged as a first opening.
        Bootstrap()->FollowEvent<ProgressiveMissionOpenSignal>(
            K::Callback<ProgressiveMissionOpenSignal&>([this](ProgressiveMissionOpenSignal& s) { opened.push_back(s.firstOpen); }), nullptr);
        Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
            K::Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { closed.push_back(s.popupId); }), nullptr);
    }
    void TearDown() override {
        // The clock and the time API are shared by the whole process, so both are put back here
        // before the base fixture tears down, and the next test does not inherit the fixed
        // Wednesday.
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        MenuFixture::TearDown();
    }
    // What a fixture stores before the services read their records.
    virtual void BeforeProject() {}
    // A won normal level, played away from the menu, whose words had these many letters, as the board
    // submits them.
    void WinWithLetters(int letters) {
        // The win has to happen away from the menu, since it is the next menu start that claims.
        // The letters are played before the win is reported, so they are already gathered when the
        // level counts as won.
        LeaveMenu();
        auto stream = std::make_shared<WordSubmitStream>();
        // One word of the given length stands for the whole level: 13 gives a single 13-letter
        // word, which is enough because the tests depend on the letter total.
        stream->word = std::string(letters, 'A');
        Bootstrap()->PlayStream(stream, nullptr);
        project->Resolve<IGameStateManager>()->HandleGameWonNormal(GameMode::Normal);
    }
    // The menu entered from the gameplay scene, its queue given time to open the claim.
    void LeaveMenu() {
        // Does nothing when another scene is already active, so WinWithLetters and EnterMenu can
        // both call it, in either order, without loading the gameplay scene twice.
        if (Engine::SceneManager::ActiveScene().Name() != MainMenuScene::Name) return;
        Engine::SceneManager::LoadScene("Gameplay");
        Frame();
        Frame();
    }
    // The run time is counted after the won level has been dealt with. Short values stop inside
    // the claim animation, such as 0.05 or 1.4 seconds, and longer ones let it go on.
    void EnterMenu(double run = 0.3) {
        LeaveMenu();
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        // The scene and its controller are looked up again on every entry, because the menu has
        // been loaded anew. Button or view pointers a test took from an earlier visit must not be
        // used after this.
        scene = K::SceneContextCreator::sceneContext();
        controller = MenuTesting::InScene<ProgressiveMissionController>();
        // The menu's queue opens the claim after the level's entrance on the home page.
        auto state = project->Resolve<IGameStateManager>();
        // Steps the menu in 0.02 second frames until the won level is consumed, for at most about
        // 12 simulated seconds. With no won level the loop ends at once. Running out of time
        // raises no failure here, so the tests' own checks have to catch it.
        for (double t = 0; t < 12 && state->IsLevelWon(); t += 0.02) Frame(0.02);
        Run(run);
    }
    // The game started again on a ladder of ten steps of 10 letters.
    void UseTenSteps() {
        // Rewards repeat in threes by index: coins of 25 * (i + 1), one hint, three rubies. Index
        // 4 is therefore a single hint, index 5 is 3 rubies and index 6 is 175 coins, which the
        // ladder test reads back from the views.
        std::string config = R"({"isActive":true,"minLevel":10,"mondayToThursdayMission":{"isActive":true,"targetAmountsByLanguage":{"en":[10,10,10,10,10,10,10,10,10,10]},"steps":[)";
        for (int i = 0; i < 10; ++i)
            config += std::string(i ? "," : "") + R"({"reward":{"type":")" + (i % 3 == 1 ? "hint" : i % 3 == 2 ? "ruby" : "coin") +
                      R"(","amount":)" + std::to_string(i % 3 == 0 ? 25 * (i + 1) : i % 3 == 1 ? 1 : 3) + "}}";
        // The order matters: the old config is dropped and the new one stored, then the mission's
        // saved record is deleted, and the context is rebuilt last so that its services start from
        // both. SetUp's signal subscriptions are not repeated here, so a test that calls this
        // should not count on opened and closed.
        RCService::Reset();
        fake->live["progressive_mission_parameters_v4"] = config + "]}}";
        Quenor::Ostrel::PersistentData::DeleteDomain(ProgressiveMissionService::DOMAIN);
        Quenor::Kelvar::RootContextCreator::Reset();
        project = Project();
    }
    // Returns a reference fetched from the service on each call, so a check after another menu
    // visit reads the current record and not a copy taken earlier.
    MissionEventData& Record() { return Service()->GetCurrentEventData(); }
    std::shared_ptr<ProgressiveMissionService> Service() { return project->Resolve<ProgressiveMissionService>(); }
    std::shared_ptr<PlayerInventory> Inventory() { return project->Resolve<PlayerInventory>(); }
    // Turns the animator's steps into text so that a whole claim compares in one line. It gives an
    // empty list when there is no controller or no animator, so the comparison fails with a
    // readable message and nothing is dereferenced.
    std::vector<std::string> Animated() {
        std::vector<std::string> out;
        if (auto* a = controller ? controller->ClaimAnimator() : nullptr)
            for (const auto& s : a->Steps) out.push_back(s.ToString());
        return out;
    }

    // Null until the first EnterMenu, and replaced by each later one.
    std::shared_ptr<ProgressiveMissionController> controller;
    std::vector<bool> opened;
    std::vector<std::string> closed;
};

TEST_F(ProgressiveMenu, WonLevelsClaimTheirStepsAndTheFirstOpensThePanelOnce) {
    // Balances are noted before the first win, so the expectations are differences and do not
    // depend on what the profile starts with.
    const int coins = Inventory()->Get<Coin>(), hints = Inventory()->Get<Hint>();
    WinWithLetters(13);   // step 1 completed, 3 letters on step 2
    EnterMenu();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Button(), nullptr);
    EXPECT_EQ(opened, std::vector<bool>{true}) << "the first-time panel";
    auto panel = MenuTesting::InScene<ProgressiveMissionPanelViewController>();
    auto info = MenuTesting::InScene<ProgressiveMissionInfoViewController>();
    ASSERT_TRUE(panel && info);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(info->Showing()) << "with its info popup over it";
    EXPECT_TRUE(PersistentDataService::GetBool("ProgressiveMissionPushSeen"));
    EXPECT_TRUE(closed.empty()) << "the queue's next popup waits for the panel";
    EXPECT_FALSE(project->Resolve<IGameStateManager>()->IsLevelWon());
    // Each entry shows reward, target and progress from and to. The 13 letters split into 10 that
    // complete step 1 and 3 that carry over, so step 2 is animated to 3 without being paid.
    EXPECT_EQ(Animated(), (std::vector<std::string>{"[R: coin 40, T: 10, P: 0->10]", "[R: hint 2, T: 10, P: 0->3]"}));
    EXPECT_EQ(Inventory()->Get<Coin>(), coins + 40);
    // Step indexes start at 0, so 1 means step 2. Together with the shown progress of 3 it is
    // where the next claim's animation starts.
    EXPECT_EQ(Record().lastDisplayedStepIndex, 1);
    EXPECT_EQ(Record().lastDisplayedProgress, 3);
    // The gathered letters are back at zero once they are claimed. If they stayed, the next menu
    // start would count them again.
    EXPECT_EQ(Record().gatheredProgressInLastLevel, 0);
    Run(5);
    // Get counts the reward as soon as it is claimed, while GetCurrency with true leaves out
    // amounts still held back for an animation. After five seconds the two agree.
    EXPECT_EQ(Inventory()->GetCurrency(Engine::TypeOf<Coin>(), true), coins + 40) << "the counters were given the claim";
    EXPECT_TRUE(closed.empty()) << "the panel is still open";
    auto* panelView = dynamic_cast<ProgressiveMissionPanelView*>(panel->view);
    ASSERT_TRUE(panelView && panelView->CloseButton());
    Tap(panelView->CloseButton());
    EXPECT_EQ(closed, std::vector<std::string>{"ProgressiveMission"}) << "its close hands the queue on";

    // Step 2 completed from its shown 3 and half of step 3: two step infos, one claim; no panel again.
    WinWithLetters(17);
    EnterMenu();
    EXPECT_EQ(opened, std::vector<bool>{true});
    // Of the 17 letters 7 take step 2 from 3 to 10, and the other 10 go to step 3, which stands at
    // half of its 20.
    EXPECT_EQ(Animated(), (std::vector<std::string>{"[R: hint 2, T: 10, P: 3->10]", "[R: ruby 3, T: 20, P: 0->10]"}));
    EXPECT_EQ(Inventory()->Get<Hint>(), hints + 2);
    EXPECT_TRUE(Record().claimedSteps[1]);
    EXPECT_FALSE(Record().claimedSteps[2]);
    EXPECT_EQ(Record().lastDisplayedStepIndex, 2);
    EXPECT_EQ(Record().lastDisplayedProgress, 10);

    // The last step: claimed, the button fades out; the next menu start counts the event once and
    // shows no button.
    WinWithLetters(30);
    EnterMenu();
    // The 30 letters are more than step 3 needs: 10 complete it and the animation stops at the
    // target of 20, with no further step to carry the rest to.
    EXPECT_EQ(Animated(), std::vector<std::string>{"[R: ruby 3, T: 20, P: 10->20]"});
    ASSERT_TRUE(controller->ClaimAnimator()->AllStepsCompleted);
    Run(6);
    MenuProgressiveMissionButton* button = controller->Button();
    ASSERT_NE(button, nullptr);
    // On this visit the button still exists but is inactive and transparent. On the visits below
    // it is not there at all, which is why those check for null.
    EXPECT_FALSE(button->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(button->CanvasGroup()->Alpha(), 0);
    // The first visit counts the finished event and the second shows that the count stays at 1.
    for (int visit = 0; visit < 2; ++visit) {
        EnterMenu();
        EXPECT_EQ(PersistentDataService::GetInt("GMC.completed_curators_collection_count"), 1);
        EXPECT_EQ(controller->Button(), nullptr);
    }
}

TEST_F(ProgressiveMenu, TheLadderOfTenStepsOpensAtTheCurrentStepWithItsBadgesAndTooltips) {
    // With the first-time panel marked as seen, the panel opens from the tap on the button below
    // and not by itself.
    PersistentDataService::SetBool("ProgressiveMissionPushSeen", true);
    UseTenSteps();
    auto stream = std::make_shared<WordSubmitStream>();
    stream->word = std::string(35, 'A');   // step 4 of 10, half filled
    Bootstrap()->PlayStream(stream, nullptr);
    // No level was won here, since the letters were played without reporting a win. The wait
    // inside EnterMenu therefore ends at once and the 1.5 seconds are the menu's whole run.
    EnterMenu(1.5);
    Tap(controller->Button()->Button());
    Run(1.0);
    auto panel = MenuTesting::InScene<ProgressiveMissionPanelViewController>();
    ASSERT_TRUE(panel && panel->isOpen());
    auto* view = dynamic_cast<ProgressiveMissionPanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    VirtualProgressiveList* list = view->_virtualProgressiveList;
    const auto& steps = list->ProgressiveItemControllers();
    ASSERT_EQ(steps.size(), 10u);
    // Ten steps have nine gaps between them and position 0 is the bottom, where step 1 stands. The
    // current step has index 3, so the list should rest at 3/9, about 0.33.
    EXPECT_NEAR(list->ScrollRect()->VerticalNormalizedPosition(), 3.0f / 9.0f, 0.01f);
    EXPECT_EQ(steps.back()->View()->GameObject()->SiblingIndex(), 0) << "the last step at the top";
    EXPECT_NE(steps.back()->View()->_grandPrizeText, nullptr) << "from the last step's template";
    // The 35 letters fill three steps and half of the fourth, so indexes 0 to 2 are completed, 3
    // is current and 4 to 9 are locked. The completed badge takes the place of the reward, which
    // the current and locked steps still show.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        ProgressiveItemView* step = steps[i]->View();
        const Engine::Color expected = i < 3 ? ProgressiveMissionOrder::_OliveGreen : i == 3 ? ProgressiveMissionOrder::_BrownGold : ProgressiveMissionOrder::_GoldBeige;
        EXPECT_EQ(step->_order->fill->Color(), expected);
        EXPECT_EQ(step->_order->orderText->GetText(), std::to_string(i + 1));
        EXPECT_EQ(step->_lockedBadge->ActiveSelf(), i > 3);
        EXPECT_EQ(step->_rewardHolder->ActiveSelf(), i >= 3);
        EXPECT_EQ(step->_completedBadge->ActiveSelf(), i < 3);
    }
    EXPECT_EQ(steps[5]->View()->_amountText->GetText(), "x3") << "rubies count as x{0}";
    EXPECT_FALSE(steps[4]->View()->_amountText->GameObject()->ActiveSelf()) << "a single hint hides its count";
    EXPECT_EQ(steps[6]->View()->_amountText->GetText(), "175");

    // Tooltips: step 6, then step 7 closes it; step 7 again keeps its own; a scroll closes it.
    auto openBox = [&](int index) {
        // The boxes are keyed by step view. A step whose box was never created and one whose box
        // is closed both give null, so the checks need not tell them apart.
        auto it = list->CreatedInfoBoxes().find(steps[index]->View());
        return it != list->CreatedInfoBoxes().end() && it->second->IsOpen() ? it->second : nullptr;
    };
    Tap(steps[5]->View()->_button);
    Run(0.4);
    ASSERT_NE(openBox(5), nullptr);
    Tap(steps[6]->View()->_button);
    Run(0.4);
    EXPECT_EQ(openBox(5), nullptr);
    InfoBoxLarge* seven = openBox(6);
    ASSERT_NE(seven, nullptr);
    Tap(steps[6]->View()->_button);
    Run(0.2);
    // Comparing the pointers shows that the second tap neither closed the box nor put a new one in
    // its place.
    EXPECT_EQ(openBox(6), seven);
    // A finger drags the ladder down.
    Engine::Input::InstallFrameHook();
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {60, 200});
    Frame(0.02);
    // Eight moves of 10 units with a frame after each, from 190 to 120, so the list sees a gradual
    // drag and not one jump.
    for (float y = 190; y >= 120; y -= 10) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, {60, y});
        Frame(0.02);
    }
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {60, 120});
    Run(0.4);
    EXPECT_TRUE(list->CreatedInfoBoxes().empty());
}

TEST_F(ProgressiveMenu, ClosingTheFirstInfoPopupTakesTheLadderOnItsGuidedTour) {
    UseTenSteps();
    WinWithLetters(13);
    EnterMenu();
    auto panel = MenuTesting::InScene<ProgressiveMissionPanelViewController>();
    auto info = MenuTesting::InScene<ProgressiveMissionInfoViewController>();
    ASSERT_TRUE(panel && info && info->Showing());
    auto* view = dynamic_cast<ProgressiveMissionPanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    Engine::ScrollRect* scroll = view->ScrollRect();
    ASSERT_NE(scroll, nullptr);
    Run(4);   // the three steps have played
    // A finger on the backdrop closes the popup.
    Engine::Input::InstallFrameHook();
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {187, 80});
    // The frame between press and release lets each be handled on its own, as with a real tap.
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {187, 80});
    Frame(0.02);
    ASSERT_FALSE(info->Showing());
    EXPECT_FALSE(scroll->Vertical()) << "the ladder is not the player's during the tour";
    float highest = 0;
    double topAt = -1;
    for (double t = 0; t < 7; t += 0.02) {
        Frame(0.02);
        const float at = scroll->VerticalNormalizedPosition();
        // Only a strictly higher position updates the time, so topAt is the moment the peak was
        // first reached, and resting at the top does not move it.
        if (at > highest) highest = at, topAt = t;
    }
    EXPECT_GT(highest, 0.99f) << "up to the grand prize";
    EXPECT_GT(topAt, 2.0) << "over three seconds";
    // The tour ends at step 1 and not at the current step. With 13 letters step 2 is current and
    // would sit at 1/9, about 0.11, well outside the tolerance.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.01f) << "back down to step 1";
    EXPECT_TRUE(scroll->Vertical());
}

TEST_F(ProgressiveMenu, LeavingMidAnimationReleasesOnlyThePaidSteps) {
    PersistentDataService::SetBool("ProgressiveMissionPushSeen", true);
    WinWithLetters(25);   // steps 1 and 2 paid, 5 letters on step 3
    // Another claim's coins wait for their own animation.
    Inventory()->AddCurrency(Engine::TypeOf<Coin>(), 7, "test", true);
    // Taken after the 7 held coins are added and before the menu pays the steps, so coins already
    // contains the 7 and the claim adds exactly 40.
    const int coins = Inventory()->Get<Coin>(), hints = Inventory()->Get<Hint>();
    EnterMenu(0.05);
    ASSERT_NE(controller->ClaimAnimator(), nullptr);
    // Two completed steps and the partial third one make three entries, though just the first two
    // carry a payment.
    EXPECT_EQ(Animated().size(), 3u);
    // The shop tab leaves the home page while the gain still flies.
    auto bar = MenuTesting::InScene<NavigationBarViewController>();
    ASSERT_NE(bar, nullptr);
    Tap(bar->view->ShopButton());
    Frame();
    EXPECT_EQ(Inventory()->Get<Coin>(), coins + 40);
    // Leaving must release what this claim held and nothing more. Releasing every held coin would
    // give coins + 40 here, and releasing none would leave the 40 out as well.
    EXPECT_EQ(Inventory()->GetCurrency(Engine::TypeOf<Coin>(), true), coins + 40 - 7) << "the step's 40 released, the other 7 still held";
    EXPECT_EQ(Inventory()->GetCurrency(Engine::TypeOf<Hint>(), true), hints + 2);
}

}  // namespace

namespace {

using ProgressiveMenuScreen = MenuTesting::Screen<ProgressiveMenu, 16>;

TEST_F(ProgressiveMenuScreen, TheButtonMidClaimFillsItsBarTowardTheStepsReward) {
    PersistentDataService::SetBool("ProgressiveMissionPushSeen", true);
    WinWithLetters(7);
    EnterMenu(1.4);   // the gain has landed, the bar is filling
    ASSERT_NE(controller->ClaimAnimator(), nullptr);
    SavePng("progressive-menu-button-claim");
    Expect("the bar's filled part", 95, 272, Color32(217, 164, 65, 255));
    Expect("the bar still to fill", 270, 272, Color32(227, 226, 224, 255));
    // The card's own colour is sampled from the picture and used as the ground against which the
    // icons must stand out.
    const Color32 card = Pixel(200, 306);
    ExpectInk("the event's medallion", 30, 255, 40, 36, card);
    ExpectInk("the step's coins", 308, 255, 40, 36, card);
    MenuProgressiveMissionButton* button = controller->Button();
    ASSERT_NE(button, nullptr);
    // The slider's value is not the plain progress fraction, so both bounds go through the
    // button's own mapping. The upper one is 7/10, with a little room for rounding.
    EXPECT_GT(button->ProgressSlider()->Value(), button->GetSliderFillAmount(0.05f)) << "on its way to 7/10";
    EXPECT_LE(button->ProgressSlider()->Value(), button->GetSliderFillAmount(0.7f) + 1e-4f);
    // The first character is dropped because the count is still running. It is a single digit
    // throughout, since it ends at 7.
    EXPECT_EQ(button->_progressText->GetText().substr(1), "/10");

    // The visible fill runs from the medallion's right edge to the reward's left edge.
    auto worldX = [](Engine::GameObject* go, int corner) { return Engine::RectTransform::Of(go)->GetWorldCorners()[corner].x; };
    Engine::GameObject* slider = button->ProgressSlider()->GameObject();
    const float left = worldX(slider, 0), right = worldX(slider, 2);
    const float from = worldX(button->EventIcon()->GameObject(), 2), to = worldX(button->RewardIcon()->GameObject(), 0);
    struct Case {
        float p, worldX;
    };
    // Empty and full reach the slider's own edges, but half progress must lie midway between the
    // two icons, which cover the slider's ends. A plain fraction would put it at the slider's
    // middle instead.
    for (const Case& c : {Case{0, left}, Case{0.5f, (from + to) / 2}, Case{1, right}}) {
        SCOPED_TRACE(c.p);
        EXPECT_NEAR(left + button->GetSliderFillAmount(c.p) * (right - left), c.worldX, 0.5f);
    }
}

}  // namespace

namespace {

// Loads the mission's panel and info scenes directly, without winning levels first. The seeded
// profile supplies the progress they show.
class ProgressiveScenes : public ProgressiveMenuScreen {
protected:
    void SetUp() override {
        ProgressiveMenuScreen::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before registering scenes.
        if (IsSkipped()) return;
        Engine::SceneManager::Register(ProgressiveMissionScene::Name, 10, [](Engine::Scene&) { ProgressiveMissionScene::Build(); });
        Engine::SceneManager::Register(ProgressiveMissionInfoScene::Name, 11, [](Engine::Scene&) { ProgressiveMissionInfoScene::Build(); });
    }
    // As the scenes' run seeds its profile: before the services read their records.
    void BeforeProject() override { ProgressiveMissionScene::Seed(); }
    void Load(const char* name, double seconds) {
        Engine::SceneManager::LoadScene(name);
        Run(seconds);
    }
};

TEST_F(ProgressiveScenes, ThePanelShowsItsSampleLadderAtStepFour) {
    Load(ProgressiveMissionScene::Name, 3.5);
    auto panel = MenuTesting::InScene<ProgressiveMissionPanelViewController>();
    ASSERT_TRUE(panel && panel->isOpen());
    auto* view = dynamic_cast<ProgressiveMissionPanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_titleText->GetText(), "Curators' Collection");
    EXPECT_EQ(view->_progressText->GetText(), "12/60");
    SavePng("progressive-panel");
    Expect("the panel's ivory page", 20, 217, Color32(246, 241, 231, 255));
    Expect("step 4's brown-gold badge", 47, 150, Color32(180, 137, 100, 255), 20);
    Expect("step 5's beige badge", 47, 236, Color32(202, 176, 127, 255), 20);
    ExpectInk("the title", 60, 429, 255, 28, Color32(246, 241, 231, 255));
    // Each amount stands beside its icon, level with it, and is drawn there.
    int probed = 0;
    for (const auto& step : view->_virtualProgressiveList->ProgressiveItemControllers()) {
        ProgressiveItemView* item = step->View();
        if (!item || !item->_amountText || !item->_amountText->GameObject()->ActiveInHierarchy()) continue;
        const auto icon = Engine::RectTransform::Of(item->_rewardImage->GameObject())->GetWorldCorners();
        const auto text = Engine::RectTransform::Of(item->_amountText->GameObject())->GetWorldCorners();
        // Steps outside the 667 unit high screen have no pixels to probe, so they are passed over.
        // The counter below makes sure that the loop did not pass over everything.
        if (text[0].y < 0 || text[1].y > 667) continue;   // scrolled out of sight
        SCOPED_TRACE(item->_amountText->GetText());
        ++probed;
        EXPECT_GE(text[0].x, icon[2].x - 1) << "right of the icon, not across it";
        const float textMiddle = (text[0].y + text[1].y) / 2;
        // The corners are sorted with min and max, so the check holds whichever of the two has the
        // larger y.
        EXPECT_TRUE(textMiddle > std::min(icon[0].y, icon[1].y) && textMiddle < std::max(icon[0].y, icon[1].y)) << "level with it";
        ExpectInk("the amount", static_cast<int>(text[0].x), static_cast<int>(std::min(text[0].y, text[1].y)),
                  static_cast<int>(text[2].x - text[0].x), static_cast<int>(std::abs(text[1].y - text[0].y)), Color32(255, 253, 248, 255));
    }
    EXPECT_GE(probed, 2) << "the ladder shows amounts on screen";
}

TEST_F(ProgressiveScenes, TheInfoPopupShowsTheEventsThreeSteps) {
    Load(ProgressiveMissionInfoScene::Name, 4.0);
    auto info = MenuTesting::InScene<ProgressiveMissionInfoViewController>();
    ASSERT_TRUE(info && info->Showing());
    auto* view = Engine::SceneManager::FindObjectOfType<ProgressiveMissionInfoView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_firstStep->Text()->GetText(), "Every word you find in a level adds its letters to the collection.");
    SavePng("progressive-info");
    const Color32 backdrop = Pixel(20, 20);
    // The three channels can add up to 765, so 200 means clearly dark. The colour expected further
    // down adds up to 30 + 42 + 58 = 130.
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 200) << "the dark backdrop over the panel";
    ExpectInk("the gold title", 40, 567, 295, 34, backdrop);
    ExpectInk("the first step's text", 130, 442, 215, 55, backdrop);
    // Opaque over the panel: its title bar and ladder do not show through.
    for (const auto& [what, x, y] : {std::tuple{"the panel's title bar", 200, 667 - 20}, std::tuple{"the panel's ladder", 20, 217},
                                     std::tuple{"the ladder's foot", 250, 667 - 640}})
        Expect(what, x, y, Color32(0x1E, 0x2A, 0x3A, 255), 2);
}

TEST_F(ProgressiveScenes, TheSecondStepSweepsALightOverTheMedallionsBar) {
    Engine::SceneManager::LoadScene(ProgressiveMissionInfoScene::Name);
    ProgressiveMissionInfoView* view = nullptr;
    // Steps frame by frame until the view exists, for at most 100 frames, instead of using Load
    // with a fixed time. The sweep's times below are measured from this moment, so running on
    // would shift them.
    for (int i = 0; i < 100 && !view; ++i) {
        Frame(0.02);
        view = Engine::SceneManager::FindObjectOfType<ProgressiveMissionInfoView>();
    }
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->_shineControls.size(), 1u);
    Engine::Image* band = view->_shineControls[0]->band;
    ASSERT_NE(band, nullptr);
    auto* rect = Engine::RectTransform::Of(band->GameObject());
    float brightest = 0, firstX = 0, lastX = 0;
    double litAt = -1;
    for (double t = 0; t < 2.5; t += 0.02) {
        Frame(0.02);
        if (!band->GameObject()->ActiveInHierarchy()) continue;
        const float a = band->Color().a;
        // The first visible frame fixes the start time and position, and later ones keep moving
        // lastX. An alpha of 0.01 or less counts as unlit.
        if (a > 0.01f && litAt < 0) litAt = t, firstX = rect->AnchoredPosition().x;
        if (a > 0.01f) lastX = rect->AnchoredPosition().x;
        brightest = std::max(brightest, a);
    }
    EXPECT_GT(brightest, 0.4f);
    EXPECT_GT(litAt, 0.8) << "not before the second step";
    EXPECT_LT(litAt, 1.6);
    EXPECT_GT(lastX, firstX) << "left to right";
    // Reads the band after the 2.5 seconds have run, so it checks the state the sweep leaves
    // behind and not a frame in the middle of it.
    EXPECT_LT(band->Color().a, 0.01f) << "gone once it has swept";
}

}  // namespace
