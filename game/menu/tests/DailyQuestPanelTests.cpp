// The daily quests in the main menu on the manual clock: the button opening the panel, claims made as it
// opens and their animation (fills, ticks into the final bar), the ninth step's prize popup leading to
// round 2, closing mid-animation, the info popup at the first automatic opening only, the button's shine
// and the two look-at scenes drawn off-screen with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "architecture/view/Button.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/daily/DailyQuestAnimators.h"
#include "game/daily/DailyQuestPanel.h"
#include "game/daily/DailyQuestService.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/scenes/DailyQuestScenes.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/Fade.h"
#include "game/museumkit/SeparatorTitle.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using Engine::DateTime;

// Levels 2+3+5, words 3+4+5, long words (5 letters) 1+2+3; round 2 1+2+3 each.
constexpr const char* kQuestConfig =
    R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3,5],"foundWordTargets":[3,4,5],"xPlusLetterWordTargets":[1,2,3],"x":5,)"
    R"("rewards":[{"type":"coin","amount":20},{"type":"hint","amount":1},{"type":"coin","amount":50}],)"
    R"("finalReward":{"type":"ruby","amount":2},"backUpFinalReward":{"type":"coin","amount":100}})";

// Fixture that runs the real menu scenes on a fake remote config and a set wall clock. A test
// first shapes the day with Admin, then subscribes its recorders, then opens the panel and moves
// time on with Run, Frame or Watch. The order matters, because rewards are paid and signals are
// sent while the panel is being built, so a recorder or a balance taken after the opening would
// miss them.
class QuestPanel : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it is checked here
        // before the rest touches a fixture that was not set up.
        if (IsSkipped()) return;
        Engine::Input::InstallFrameHook();
        // Noon local time leaves twelve hours before midnight, so the seconds a test runs cannot
        // carry it into the next quest day.
        Engine::WallClock::Set(DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        // This key holds round 1. The other quest key, set just below, holds round 2 and stays
        // inactive until a test calls Round2On.
        fake->live["daily_quest_parameters_v3"] = kQuestConfig;
        fake->live["daily_quest_parameters_v4"] =
            R"({"isActive":false,"levelAdvanceTargets":[1,2,3],"foundWordTargets":[1,2,3],"xPlusLetterWordTargets":[1,2,3]})";
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        PersistentDataService::SetString("Language", "EN");
        // Level 20 clears the config's minLevel of 8, without which the quests would not be open
        // to this player.
        PersistentDataService::SetInt("CurrentLevel", 20);
        PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);
        PersistentDataService::SetBool("IsDailyQuestSeen", true);   // no automatic opening unless a test wants it
        // Scenes are loaded by name, so both have to be registered before Load asks for them. The
        // callback builds the scene's content at each load.
        Engine::SceneManager::Register(DailyQuestScene::Name, 10, [](Engine::Scene&) { DailyQuestScene::Build(); });
        Engine::SceneManager::Register(DailyQuestInfoScene::Name, 11, [](Engine::Scene&) { DailyQuestInfoScene::Build(); });
    }
    void TearDown() override {
        // The clock is process-wide, so the set date has to be taken back or it would leak into
        // the tests that follow.
        Engine::WallClock::Reset();
        Screen::TearDown();
    }
    void Round2On() {
        // Swaps in an active round 2 with targets 1, 2 and 3 for each quest. The reset after it
        // makes the config be read anew, so this belongs before the quest service is first
        // resolved.
        fake->live["daily_quest_parameters_v4"] =
            R"({"isActive":true,"levelAdvanceTargets":[1,2,3],"foundWordTargets":[1,2,3],"xPlusLetterWordTargets":[1,2,3]})";
        RCService::Reset();
    }
    // Resolved from the project context, which outlives the scenes. That is why a service fetched
    // before the panel opens still shows the payments the panel makes later.
    template <class T> std::shared_ptr<T> Service() { return Project()->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    std::shared_ptr<DailyQuestService> Quests() { return Service<DailyQuestService>(); }
    // Stands in for playing levels. The amount runs through a quest's steps in order: 7 found
    // words fill Easy (3) and Medium (4) and leave 0 towards Hard.
    void Admin(QuestType type, int amount) { Project()->SendEvent(std::make_shared<WinQuestFromAdminSignal>(type, amount), nullptr); }
    template <class T> void Record(std::function<void(T&)> action) {
        // Listens on the bootstrap context, where signals sent from the scenes also arrive. The
        // callbacks fill the test's locals by reference.
        Bootstrap()->FollowEvent<T>(K::Callback<T&>(std::move(action)), nullptr);
    }
    void Load(const char* name) {
        // Called for its effect alone: the project context has to stand before a scene is loaded
        // on top of it.
        Project();
        Engine::SceneManager::LoadScene(name);
        // Gives the loaded scene 1.6 s to finish starting before a test looks for objects or taps
        // anything.
        Run(1.6);
    }
    // Null while the panel is closed. A reopened panel has to be looked up again, since an earlier
    // pointer belongs to the closed one.
    DailyQuestPanelView* Panel() { return Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>(); }
    std::shared_ptr<DailyQuestPanelViewController> Controller() { return MenuTesting::InScene<DailyQuestPanelViewController>(); }
    std::shared_ptr<DailyQuestInfoViewController> Info() { return MenuTesting::InScene<DailyQuestInfoViewController>(); }
    std::shared_ptr<DailyQuestTickPool> Ticks() { return MenuTesting::InScene<DailyQuestTickPool>(); }
    std::shared_ptr<CurrencyClaimViewController> Claims() {
        // The claim popup's controller is bound in one of the project's child contexts, so they
        // are searched in turn. The first that can resolve it wins, and null means none could.
        for (K::Context* child : Project()->ChildContexts())
            if (auto found = child->Resolve<CurrencyClaimViewController>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
        return nullptr;
    }
    DailyQuestMenuButton* MenuButton() { return Engine::SceneManager::FindObjectOfType<DailyQuestMenuButton>(); }
    void TapOn(Engine::GameObject* go) {
        // The point is worked out once, so press and release land on the same spot even if the
        // object moves in between.
        const Engine::Vector2 p = Centre(go);
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, p);
        // Press and release go into separate frames, so the press is handled as a state of its own
        // before the release turns it into a click.
        Frame(0.02);
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, p);
        Frame(0.02);
    }
    DailyQuestPanelView* OpenFromTheMenu() {
        Load(MainMenuScene::Name);
        DailyQuestMenuButton* button = MenuButton();
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // failure and hands back null for the caller's own ASSERT to stop on.
        EXPECT_NE(button, nullptr) << "the home page shows the quest button";
        if (!button || !button->Button()) return nullptr;
        TapOn(button->Button()->GameObject());
        // Looked up one frame after the release. The claims are already paid by then but the
        // animation has hardly begun, so tests go on with Watch.
        return Panel();
    }
    // Runs the clock, noting the most ticks in flight and the final bar's highest step.
    void Watch(double seconds) {
        // Fixed steps of 0.02 s, so Watch(3.0) is 150 frames. The tiny margin keeps the rounding
        // of the summed steps from adding one more.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) {
            Frame(0.02);
            // Frames without a panel controller or a claim animator are passed over, so finalSteps
            // can stay empty if no claim animation ever existed.
            if (auto controller = Controller(); controller && controller->ClaimAnimator()) {
                mostTicks = std::max(mostTicks, controller->ClaimAnimator()->TicksOut());
                // Noted once per frame and not once per change, so values repeat. Only the last
                // entry tells where the bar stands.
                finalSteps.push_back(controller->ClaimAnimator()->FinalRewardStep());
            }
        }
    }
    int Plays(const std::string& clip) {
        int n = 0;
        // Taking the calls empties the log, so the count covers what was played since the last
        // take. The match is by prefix: clips whose names merely begin with the given text count
        // too.
        for (const std::string& line : TakeAudioCalls()) n += line.rfind("PlayOneShot(" + clip, 0) == 0;
        return n;
    }
    // A missing label reads as "(none)", so a comparison fails with a readable text instead of
    // dereferencing null.
    static std::string Text(QuenorTMP* text) { return text ? text->GetText() : std::string("(none)"); }
    // True when each tick the pool ever made is back in it, and also for a pool that has made
    // none.
    static bool PoolWhole(const DailyQuestTickPool& pool) { return pool.AllCount() == pool.InactiveCount(); }

    // A peak over the whole test, not per opening. It has to be set back to 0 before a second
    // opening is judged alone.
    int mostTicks = 0;
    std::vector<int> finalSteps;
};

// One level of the first two is progress but no finished step. The first opening shows that
// progress, so the second has nothing new to animate.
TEST_F(QuestPanel, AnOpeningWithoutNewProgressClaimsNothingAndOnlyPunchesTheRewards) {
    Admin(QuestType::LevelAdvance, 1);
    DailyQuestPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    Watch(3.0);
    Tap(panel->closeButton);
    Run(0.5);
    EXPECT_EQ(Panel(), nullptr) << "closed";

    ASSERT_NE(MenuButton(), nullptr);
    TapOn(MenuButton()->Button()->GameObject());
    panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Drops the sounds of the first opening. Together with the reset of mostTicks this leaves only
    // the second opening to be measured.
    TakeAudioCalls();
    mostTicks = 0;
    Watch(3.0);
    EXPECT_EQ(mostTicks, 0) << "no tick flies";
    EXPECT_TRUE(Controller()->ClaimedCurrencies().empty());
    EXPECT_EQ(Quests()->GetQuestsCompletedAmount(), 0);
    EXPECT_EQ(Plays("_progressBar"), 0) << "no bar moves";
    // One of two levels gives the label 1/2 and a bar at 0.5. The final bar counts finished steps,
    // three for each of three quests, and so stays at 0/9.
    EXPECT_EQ(Text(panel->itemViews[0]->progressText), "1/2");
    EXPECT_FLOAT_EQ(panel->itemViews[0]->progressBar->Value(), 0.5f);
    EXPECT_EQ(Text(panel->itemViews[1]->goalText), "Find 3 words");
    // The 5 comes from the config's "x", while the 3 in the row above is that quest's first
    // target.
    EXPECT_EQ(Text(panel->itemViews[2]->goalText), "Find words of 5+ letters");
    EXPECT_EQ(Text(panel->finalRewardItemView->progressText), "0/9");
    EXPECT_EQ(Text(panel->infoText), "Finish the steps to win the grand prize.");
    EXPECT_FALSE(panel->roundText->GameObject()->ActiveSelf()) << "round 2 is off";
    EXPECT_FLOAT_EQ(panel->itemViews[0]->rewardIcon->GameObject()->LocalScale().x, 1.0f) << "the punch is over";
}

// Seven words use up the targets 3 and 4 exactly, so the row ends on Hard at 0/5 with the rewards
// of the first two steps, 20 coins and 1 hint.
TEST_F(QuestPanel, TwoStepsInOneRowFillTwiceSendTwoTicksAndTheClosedPanelFliesBothRewards) {
    Admin(QuestType::FindWords, 7);   // Easy and Medium at once
    auto inventory = Service<PlayerInventory>();
    // One item, although the single signal finished two steps. The opening below takes it back to
    // 0.
    EXPECT_EQ(inventory->GetCurrency<DailyQuestTaskItem>(), 1);
    // Balances are taken before the opening and compared as differences, so whatever the player
    // starts with does not matter.
    const int coins = inventory->GetCurrency<Coin>(), hints = inventory->GetCurrency<Hint>();
    std::vector<std::string> flown;
    Record<ClaimCurrentPageCurrencySignal>([&](ClaimCurrentPageCurrencySignal& s) {
        for (auto& r : s.Rewards) flown.push_back(r->Type + ":" + std::to_string(r->Amount));
    });
    int badgeOffs = 0;
    Record<DisableDailyQuestBadgeSignal>([&](DisableDailyQuestBadgeSignal&) { ++badgeOffs; });
    DailyQuestPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    // Payment happens at the build and not when the animation ends, so closing the panel early
    // cannot cost the player a reward.
    EXPECT_EQ(inventory->GetCurrency<Coin>() - coins, 20) << "paid while the panel was built";
    EXPECT_EQ(inventory->GetCurrency<Hint>() - hints, 1);
    EXPECT_EQ(inventory->GetCurrency<DailyQuestTaskItem>(), 0);
    EXPECT_GE(badgeOffs, 1);
    EXPECT_EQ(Quests()->GetQuest(QuestType::FindWords)->currentStep, QuestStep::Hard);
    Watch(9.0);
    // mostTicks is a peak, so a 2 means both ticks were out in the same frame, not merely one
    // after the other.
    EXPECT_EQ(mostTicks, 2) << "one tick per filled step";
    ASSERT_FALSE(finalSteps.empty());
    EXPECT_EQ(finalSteps.back(), 2) << "the final bar advanced twice";
    EXPECT_EQ(Text(panel->itemViews[1]->progressText), "0/5") << "the row stands on its last step";
    EXPECT_EQ(Text(panel->finalRewardItemView->progressText), "2/9");
    Tap(panel->closeButton);
    Run(0.1);
    // Exact equality also shows that the rewards were sent for flying once only, in the order of
    // their steps.
    EXPECT_EQ(flown, (std::vector<std::string>{"coin:20", "hint:1"}));
}

// Three steps are finished here: words Easy (20 coins) and Medium (1 hint), and levels Easy (20
// coins). The two coin rewards fly as one of 40.
TEST_F(QuestPanel, ClosingMidAnimationReturnsEveryTickAndPopUpAndStillFliesTheRewards) {
    Admin(QuestType::FindWords, 7);
    Admin(QuestType::LevelAdvance, 2);
    std::vector<std::string> flown;
    Record<ClaimCurrentPageCurrencySignal>([&](ClaimCurrentPageCurrencySignal& s) {
        for (auto& r : s.Rewards) flown.push_back(r->Type + ":" + std::to_string(r->Amount));
    });
    DailyQuestPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    Watch(2.2);
    auto claim = Controller()->ClaimAnimator();
    ASSERT_NE(claim, nullptr);
    // Guards the test's own timing: if no tick were out at 2.2 s, the checks after the close would
    // pass without proving anything.
    EXPECT_GT(claim->TicksOut(), 0) << "closed while ticks fly";
    Tap(panel->closeButton);
    Run(0.1);
    // The animator may be gone once the panel is closed, which counts as nothing out. The pool
    // check below then tells returned ticks from forgotten ones.
    EXPECT_EQ(Controller()->ClaimAnimator() ? Controller()->ClaimAnimator()->TicksOut() : 0, 0);
    EXPECT_EQ(Controller()->ClaimAnimator() ? Controller()->ClaimAnimator()->RewardElementsOut() : 0, 0);
    ASSERT_NE(Ticks(), nullptr);
    EXPECT_TRUE(PoolWhole(*Ticks()));
    EXPECT_EQ(flown, (std::vector<std::string>{"coin:40", "hint:1"})) << "merged by type";
    EXPECT_EQ(Text(MenuButton() ? MenuButton()->timeText : nullptr).empty(), false);
}

// Eight steps are claimed by hand beforehand, so the opening finds just one left to claim, the
// long words' Hard step, and that one completes the prize.
TEST_F(QuestPanel, TheNinthStepPaysThePrizeShowsItsPopupAndGoesOnToRoundTwo) {
    Round2On();
    auto quests = Quests();
    // These amounts are the full sums of the targets: 2+3+5 levels, 3+4+5 words and 1+2+3 long
    // words.
    Admin(QuestType::LevelAdvance, 10);
    Admin(QuestType::FindWords, 12);
    Admin(QuestType::FindWordsByLength, 6);
    Admin(QuestType::LevelAdvance, 2);   // held for round 2
    for (QuestType type : {QuestType::LevelAdvance, QuestType::FindWords})
        for (QuestStep step : {QuestStep::Easy, QuestStep::Medium, QuestStep::Hard}) quests->ClaimReward(type, step);
    quests->ClaimReward(QuestType::FindWordsByLength, QuestStep::Easy);
    quests->ClaimReward(QuestType::FindWordsByLength, QuestStep::Medium);
    auto inventory = Service<PlayerInventory>();
    const int rubies = inventory->GetCurrency<Ruby>();
    std::vector<std::string> popups;
    Record<OpenCurrencyClaimPopupSignal>([&](OpenCurrencyClaimPopupSignal& s) {
        for (auto& r : s.Rewards) popups.push_back(r->Type + ":" + std::to_string(r->Amount));
    });

    DailyQuestPanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(inventory->GetCurrency<Ruby>() - rubies, 2) << "the prize is paid as the panel is built";
    EXPECT_EQ(PersistentDataService::GetInt("MuseumTourCount"), 1);
    // This row's steps were claimed before the panel existed, so it stands completed from the
    // start without an animation.
    EXPECT_TRUE(panel->itemViews[0]->ShowsCompleted());
    EXPECT_EQ(Text(panel->roundText), "Round 1");
    Watch(6.0);
    EXPECT_EQ(popups, (std::vector<std::string>{"ruby:2"})) << "the prize popup after the final bar filled";
    auto claims = Claims();
    ASSERT_NE(claims, nullptr);
    // Presses the popup's backdrop once a second until the round changes. The view comes and goes,
    // hence the null checks, and the limit of 8 turns a popup that never ends into a failure
    // instead of a hang.
    for (int i = 0; i < 8 && quests->Data()->currentRound == 1; ++i) {
        if (claims->view && claims->view->Fade() && claims->view->Fade()->button) claims->view->Fade()->button->Press();
        Run(1.0);
    }
    ASSERT_EQ(quests->Data()->currentRound, 2) << "the popup's end started round 2";
    EXPECT_EQ(Text(panel->roundText), "Round 2");
    // Two held levels against round 2's targets of 1 and 2 finish the first step and leave 1 of 2
    // on the second. The claim is already in the data while the final bar still reads 0/9, and the
    // Watch below brings it to 1.
    EXPECT_EQ(quests->GetQuest(QuestType::LevelAdvance)->claimedSteps[0], 1) << "the held two levels claimed round 2's first step";
    EXPECT_EQ(Text(panel->finalRewardItemView->progressText), "0/9");
    Watch(3.0);
    EXPECT_EQ(finalSteps.back(), 1);
    EXPECT_EQ(Text(panel->infoText), "Round 2: 1 of 9 steps done.");
}

TEST_F(QuestPanel, TheInfoPopupOpensByItselfOnlyAtTheFirstAutomaticOpening) {
    // Takes back the flag SetUp wrote, so that starting the menu opens the panel without a tap.
    PersistentDataService::SetBool("IsDailyQuestSeen", false);
    Load(MainMenuScene::Name);
    Run(2.0);
    ASSERT_NE(Panel(), nullptr) << "the menu start opened the panel";
    ASSERT_TRUE(Info()->Showing()) << "with the info popup over it";
    EXPECT_TRUE(PersistentDataService::GetBool("IsDailyQuestSeen"));
    EXPECT_TRUE(PersistentDataService::GetBool("DailyQuestInfoSeen"));
    auto* infoView = Engine::SceneManager::FindObjectOfType<DailyQuestInfoView>();
    ASSERT_NE(infoView, nullptr);
    EXPECT_EQ(infoView->tileLetters->tileLetters[0]->GetText(), "W");
    // Opaque over the panel: the backdrop's own midnight beside the steps, the third step's text legible.
    Run(2.0);
    SavePng("daily-quest-info-over-panel");
    // A tolerance of 2 leaves no room for the panel shimmering through the backdrop.
    Expect("the backdrop over the panel", 10, 330, Color32(0x1E, 0x2A, 0x3A, 255), 2);
    Expect("the backdrop over the panel's top", 187, 640, Color32(0x1E, 0x2A, 0x3A, 255), 2);
    EXPECT_GE(infoView->_thirdStep->Text()->FontSizeUsed(), 15.0f) << "the third step's text is read at the others' size";
    // Up to three presses half a second apart, ending as soon as the popup is gone. The check
    // after the loop fails if it is still there.
    for (int i = 0; i < 3 && Info()->Showing(); ++i) {
        infoView->GetFade()->button->Press();
        Run(0.5);
    }
    EXPECT_FALSE(Info()->Showing()) << "the backdrop closes it";
    Tap(Panel()->closeButton);
    Run(0.5);

    // The same profile starts the menu again. Only the flags stored by the first opening have
    // changed, so they alone keep the panel shut.
    Load(MainMenuScene::Name);
    Run(2.0);
    EXPECT_EQ(Panel(), nullptr) << "seen once: no automatic opening";
    TapOn(MenuButton()->Button()->GameObject());
    ASSERT_NE(Panel(), nullptr);
    Run(0.5);
    EXPECT_FALSE(Info()->Showing()) << "the button's opening brings no info popup";
    Tap(Panel()->infoButton);
    Run(0.2);
    EXPECT_TRUE(Info()->Showing()) << "the info button always opens it";
}

TEST_F(QuestPanel, TheButtonShinesOnceLoopedAndTurnsFinishedWhenTheDayIsDone) {
    Load(MainMenuScene::Name);
    DailyQuestMenuButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsIdle());
    button->StartIdleAnimation();
    // The second start must not lay another loop over the first. The times below count from here:
    // shining until 0.6 s, resting until 8.6 s, shining again until 9.2 s.
    button->StartIdleAnimation();
    Run(0.3);
    EXPECT_TRUE(button->shineImage->GameObject()->ActiveSelf()) << "the shine plays";
    Run(1.0);
    EXPECT_FALSE(button->shineImage->GameObject()->ActiveSelf()) << "one loop: resting after 0.6 s";
    // This brings the time to 0.3 + 1.0 + 7.6 = 8.9 s, the middle of the second shine.
    Run(7.6);
    EXPECT_TRUE(button->shineImage->GameObject()->ActiveSelf()) << "again after the 8 s rest";
    // Finished in the middle of a shine, so the image has to be hidden at once and not when the
    // loop would have rested.
    button->SetFinished(true);
    EXPECT_FALSE(button->IsIdle());
    EXPECT_FALSE(button->shineImage->GameObject()->ActiveSelf());
    button->SetFinished(false);
    // Clearing the finished state does not bring the loop back. Whoever wants the shine again has
    // to call StartIdleAnimation.
    EXPECT_FALSE(button->IsIdle()) << "not restarted";
    EXPECT_FALSE(Text(button->timeText).empty()) << "the time to midnight";
}

TEST_F(QuestPanel, TheLookAtScenesShowTheSampleDayAndTheInfoPopup) {
    // As the scene's run seeds its profile: before the services read their records.
    DailyQuestScene::Seed();
    Load(DailyQuestScene::Name);
    // Long enough for the opening's claims and their animation to settle before the picture is
    // taken.
    Run(6.0);
    DailyQuestPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Quests()->Data());
    const DailyQuestData sample = DailyQuestScene::SampleDay();
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the sample's
    // size.
    ASSERT_EQ(Quests()->Data()->quests.size(), sample.quests.size());
    for (size_t i = 0; i < sample.quests.size(); ++i)
        EXPECT_EQ(Quests()->Data()->quests[i].currentProgress, sample.quests[i].currentProgress) << "the service plays the stored day, quest " << i;
    EXPECT_FALSE(panel->itemViews[0]->ShowsCompleted());
    EXPECT_TRUE(panel->itemViews[2]->ShowsCompleted());
    SavePng("daily-quest-scene");
    // The card, a row, the reward disc's icon, the final bar's gold fill and the countdown's text.
    auto probe = [&](const char* what, Engine::GameObject* go, Color32 background) {
        // Corner 0 is the smallest x and y and corner 2 the largest, so their difference gives the
        // width and height to search.
        const auto c = Engine::RectTransform::Of(go)->GetWorldCorners();
        ExpectInk(what, static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x - c[0].x), static_cast<int>(c[2].y - c[0].y),
                  background);
    };
    const Color32 card(0xFF, 0xFD, 0xF8, 255);
    // The background has to be the colour directly behind the element: the row's own tint for
    // things inside a row, the card's for the countdown and the final bar.
    probe("the first row's goal", panel->itemViews[0]->goalText->GameObject(), Color32(0xF6, 0xF1, 0xE7, 255));
    probe("the first row's reward", panel->itemViews[0]->rewardIcon->GameObject(), Color32(0xF6, 0xF1, 0xE7, 255));
    probe("the countdown", panel->timerText->GameObject(), card);
    probe("the final bar", panel->finalRewardItemView->progressBar->GameObject(), card);
    probe("the done row's badge", panel->itemViews[2]->completedBadge->GameObject(), Color32(0xF6, 0xF1, 0xE7, 255));

    // The second scene starts from a fresh shell, and the templates are registered again before it
    // loads. Pointers into the first scene, such as panel, are not to be used from here on.
    ResetShell();
    GameContextTemplates::Register();
    Load(DailyQuestInfoScene::Name);
    Run(3.0);
    auto* info = Engine::SceneManager::FindObjectOfType<DailyQuestInfoView>();
    ASSERT_NE(info, nullptr);
    SavePng("daily-quest-info-scene");
    probe("the info title", info->_title->GameObject(), Color32(0x1E, 0x2A, 0x3A, 255));
}

}  // namespace
