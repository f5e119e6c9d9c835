// Currency claims over the main menu on the manual clock: the tap-to-claim popup (its reveal, pulse
// and count-up, the backdrop taps, refused lists) and the page claim into the home page's counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/SceneManager.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/RewardHolder.h"
#include "game/menu/scenes/CurrencyClaimScene.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/MenuNeighbours.h"
#include "game/menu/MenuViews.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"

namespace {

namespace K = Quenor::Kelvar;

// Sends claim signals to a running main menu and checks what the player sees against what the
// inventory holds. An amount can be stored outright or held back, so that the shown balance lags
// until a claim releases it; GetCurrency(true) reads that shown balance. The popup tests move
// through reveal, pulse and count-up with backdrop taps, the page tests watch the home page's own
// counters over time. The shared fixture has to store its parameters and level before the project
// context is built, and the menu must finish its entrance before a claim is sent. The last test
// loads the claim's own scene and checks its pixels.
RewardList Rewards(std::initializer_list<std::pair<const char*, int>> list) {
    RewardList rewards;
    for (auto [type, amount] : list) rewards.push_back(std::make_shared<CurrencyInfo>(type, amount));
    return rewards;
}

// What the player reads at the coin counter on each frame of a claim: the popup's counter while the
// popup is open, the page's otherwise, each change kept once. Also notes a frame where the page's
// counter behind the popup is already ahead of the popup's.
struct CoinReadings {
    // Distinct neighbouring values only: a counter read as 0, 0, 10, 10, 25 leaves 0, 10, 25.
    std::vector<int> seen;
    std::vector<std::string> faults;
    // Reads the label itself and not the counter's stored amount, so it gives what is on the
    // screen. "1,250" and "1 250" both become 1250; a label without digits gives -1, which Record
    // ignores.
    static int Shown(CurrencyHolderView* holder) {
        std::string digits;   // whatever groups them
        for (char c : holder->currencyAmountText->GetText())
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    }
    void Record(CurrencyHolderView* page, const CurrencyClaimViewController* claims) {
        // The page's counter can be null or already destroyed, for example between menus, so both
        // are tested before its object is touched.
        const bool pageShown = page && !page->IsDestroyed() && page->GameObject()->ActiveInHierarchy();
        // Follows the popup only while it is open and has a view, as the view goes away with the
        // popup.
        CurrencyHolderView* popup = claims && claims->isOpen() && claims->view ? claims->view->CoinHolder() : nullptr;
        int value = -1;
        // The popup's counter wins when both are visible, because it lies on top. If the popup
        // shows no coins, the page's counter is what the player reads.
        if (popup && popup->GameObject()->ActiveInHierarchy()) {
            value = Shown(popup);
            // A page already at 225 behind a popup still at 200 would give the new balance away
            // before the count-up, so it is noted as a fault even though the popup's value is the
            // one recorded.
            if (pageShown && Shown(page) > value)
                faults.push_back("page " + std::to_string(Shown(page)) + " behind popup " + std::to_string(value));
        } else if (pageShown) {
            value = Shown(page);
        }
        if (value >= 0 && (seen.empty() || seen.back() != value)) seen.push_back(value);
    }
    // Rises once from `from` to `to`, never down.
    void ExpectRise(int from, int to) const {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), from) << ::testing::PrintToString(seen);
        EXPECT_EQ(seen.back(), to) << ::testing::PrintToString(seen);
        // Record has already dropped equal neighbours, so this comparison can fail only where the
        // counter went down.
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << ::testing::PrintToString(seen);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
};

class CurrencyClaim : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";   // the navigation bar comes with it
        // The heritage artifacts are active from level 5, so the ruby counter shows.
        fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":5,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 7);
        // Built only now, after the parameters and the level are stored, so that the services
        // start with both features active.
        project = Project();
        inventory = project->Resolve<PlayerInventory>();
        helper = project->Resolve<AnimationComponentHelper>();
        // The claim controller lives in one of the project's child contexts, not in the project
        // context itself, so the children are asked in turn and the first hit is kept.
        for (K::Context* child : project->ChildContexts())
            if (!claims) claims = child->Resolve<CurrencyClaimViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        ASSERT_NE(claims, nullptr);
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        Run(1.5);   // the menu's entrance
        // The page hands its counters to the helper when it is built. Without them there is
        // nothing to count up, and a failed assertion in SetUp keeps the test body from running.
        ASSERT_NE(helper->currentPageCoinHolderButton, nullptr);
    }
    // A balance shown as `shown` while `held` more are held back for a claim to count up.
    template <class T> void Grant(int shown, int held) {
        // Order and flag make the two parts: after Grant(200, 50) the inventory holds 250 coins,
        // but shows 200 until a claim releases the rest. The refresh then brings the page's
        // counters to the shown part.
        inventory->AddCurrency<T>(shown, "test");
        inventory->AddCurrency<T>(held, "test", true);
        RefreshMenu();
    }
    void RefreshMenu() {
        auto changed = std::make_shared<CurrencyChangedSignal>();
        // Asks the counters to redraw from the inventory; the signal carries no amounts of its
        // own.
        changed->shouldChangeUI = true;
        project->SendEvent(changed, nullptr);
    }
    template <class T> void Send(std::shared_ptr<T> signal) { project->SendEvent(std::move(signal), nullptr); }
    // Presses the button directly, without a pointer or a frame in between. Several calls in a row
    // therefore reach the popup at the same moment of animation time.
    void TapBackdrop() { claims->view->Fade()->button->Press(); }
    int Plays(const std::string& clip) {
        int n = 0;
        // The comma after the clip name keeps a longer name with the same beginning from being
        // counted.
        for (const std::string& line : ShellTesting::ShellFixture::TakeAudioCalls())
            if (line.rfind("PlayOneShot(" + clip + ",", 0) == 0) ++n;
        return n;
    }
    std::shared_ptr<PlayerInventory> inventory;
    std::shared_ptr<AnimationComponentHelper> helper;
    std::shared_ptr<CurrencyClaimViewController> claims;
};

TEST_F(CurrencyClaim, AHeldBackPopupClaimCountsUpOnTheCloseTap) {
    Grant<Coin>(200, 50);
    EXPECT_EQ(helper->currentPageCoinHolderButton->ShownAmount(), 200);
    auto signal = std::make_shared<OpenCurrencyClaimPopupSignal>(Rewards({{"coin", 50}}));
    // Tells the claim that its amount was held back and is to be released by it. Without it the
    // popup takes the reward as already part of the balance.
    signal->UseAnimationValues = true;
    int before = 0;
    signal->OnBeforeAnimationComplete = [&] { ++before; };
    Send(signal);
    ASSERT_TRUE(claims->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), 200) << "held back until the popup counts it up";
    CurrencyHolderView* counter = claims->view->CoinHolder();
    EXPECT_TRUE(counter->GameObject()->ActiveSelf());
    EXPECT_FALSE(claims->view->RubyHolder()->GameObject()->ActiveSelf());
    EXPECT_EQ(counter->ShownAmount(), 200);
    EXPECT_FALSE(claims->view->Title()->GameObject()->ActiveSelf()) << "no title given";
    EXPECT_EQ(claims->view->TapToClaim()->GetText(), "Tap to claim");
    RewardHolder* single = claims->view->GetRewardHolders(1)[0];
    EXPECT_TRUE(single->GameObject()->ActiveSelf());
    EXPECT_EQ(single->Text()->GetText(), "50");

    Run(0.2);
    TapBackdrop();   // skips the reveal: the pulse begins
    EXPECT_TRUE(claims->PopupAnimator()->CurrentIsLoopingAnimation());
    Run(1.0);
    // Throws away the sounds of the reveal, so the count below covers the claim alone.
    TakeAudioCalls();
    TapBackdrop();   // the claim
    EXPECT_TRUE(claims->PopupAnimator()->CurrentIsClosingAnimation());
    Run(0.5);
    EXPECT_GT(counter->ShownAmount(), 200);
    // The popup's counter goes with the popup: read it only while the popup is open.
    int shown = counter->ShownAmount();
    // Stops at the close or after 120 frames, which is 2 s, so a popup that never closes fails the
    // test and does not hang it. The value is read before each step, so the last one is from an
    // open popup.
    for (int frame = 0; frame < 120 && claims->isOpen(); ++frame) {
        shown = counter->ShownAmount();
        Run(1.0 / 60);
    }
    EXPECT_EQ(shown, 250);
    EXPECT_EQ(Plays("sfx_coin"), 6) << "min(50, 5) + 1 increments";
    // The follow-up has to run exactly once, however many taps and frames the claim took.
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(claims->isOpen());
    EXPECT_EQ(helper->currentPageCoinHolderButton->ShownAmount(), 250) << "the page's counter refreshed";
}

// A claim's coin counter read on every frame from before the grant to after the close: it rises once,
// from the old balance to the new, with the count-up. Both ways senders grant: held back for the
// claim, and stored first with the counters refreshed (daily quests, rewarded coins), where the page
// used to show the new balance and the popup then counted from the old.
TEST_F(CurrencyClaim, TheCoinCounterRisesOnceFromTheOldBalanceToTheNew) {
    // The second pass goes on from the balance of the first: if that went from 0 to 25, this one
    // goes from 25 to 50. The balance is therefore read anew in each pass.
    for (bool heldBack : {true, false}) {
        SCOPED_TRACE(heldBack ? "held back" : "granted first");
        CoinReadings readings;
        auto record = [&] { readings.Record(helper->currentPageCoinHolderButton, claims.get()); };
        auto frames = [&](double seconds) {
            // Adding 0.02 repeatedly is not exact, and the small margin keeps rounding from adding
            // a frame: 4.0 s stays at 200 frames.
            for (double t = 0; t < seconds - 1e-9; t += 0.02) {
                Frame(0.02);
                record();
            }
        };
        const int before = inventory->GetCurrency<Coin>();
        // The old balance is recorded before the grant, as the first value that ExpectRise
        // compares with.
        record();
        inventory->AddCurrency<Coin>(25, "test", heldBack);
        RefreshMenu();
        auto signal = std::make_shared<OpenCurrencyClaimPopupSignal>(Rewards({{"coin", 25}}));
        signal->UseAnimationValues = heldBack;
        // Grant, refresh and claim follow each other without a frame between them, so the player
        // never sees the page on its own with the new balance.
        Send(signal);
        RefreshMenu();   // a sender's refresh after its claim
        record();
        ASSERT_TRUE(claims->isOpen());
        frames(4.0);
        // Four seconds without a tap let the reveal end by itself, so a single tap is now the
        // claim. During the reveal the first tap would only skip it.
        ASSERT_TRUE(claims->PopupAnimator()->CurrentIsLoopingAnimation());
        TapBackdrop();   // the claim
        record();
        frames(3.0);
        EXPECT_FALSE(claims->isOpen());
        readings.ExpectRise(before, before + 25);
        EXPECT_EQ(inventory->GetCurrency<Coin>(true), before + 25) << "nothing stays held back";
    }
}

TEST_F(CurrencyClaim, TwoRewardsUseHoldersAAndBAndASkippedRunStaysSilent) {
    auto signal = std::make_shared<OpenCurrencyClaimPopupSignal>(Rewards({{"coin", 120}, {"ruby", 5}}));
    signal->Title = "Gift";
    int before = 0;
    signal->OnBeforeAnimationComplete = [&] { ++before; };
    // Stored outright and not held back, and the signal leaves UseAnimationValues alone. The popup
    // then has to work out the old balance itself: 5 rubies owned minus 5 rewarded gives the 0
    // expected at its ruby counter.
    inventory->AddCurrency<Coin>(120, "test");
    inventory->AddCurrency<Ruby>(5, "test");
    TakeAudioCalls();
    Send(signal);
    ASSERT_TRUE(claims->isOpen());
    auto holders = claims->view->GetRewardHolders(2);
    EXPECT_EQ(holders[0]->Text()->GetText(), "120");
    EXPECT_EQ(holders[1]->Text()->GetText(), "x5");
    EXPECT_FALSE(claims->view->GetRewardHolders(1)[0]->GameObject()->ActiveSelf());
    EXPECT_EQ(claims->view->Title()->GetText(), "Gift");
    EXPECT_FALSE(claims->view->Description()->GameObject()->ActiveSelf());
    EXPECT_EQ(claims->view->RubyHolder()->ShownAmount(), 0);

    // Three presses without a frame between them: no animation time passes, so neither the reveal
    // nor the count-up gets to play a sound.
    TapBackdrop();   // skip
    TapBackdrop();   // claim
    TapBackdrop();   // finish at once
    EXPECT_EQ(before, 1);
    // The last press may already have closed the popup and dropped its view; the expected value
    // then stands in for the counter.
    EXPECT_EQ(claims->view ? claims->view->CoinHolder()->ShownAmount() : 120, 120);
    Run(0.5);
    EXPECT_FALSE(claims->isOpen());
    for (const char* clip : {"sfx_celebrate", "sfx_coin", "sfx_shine"}) EXPECT_EQ(Plays(clip), 0) << clip;
}

TEST_F(CurrencyClaim, AClaimArrivingWhileOneShowsTakesItsPlace) {
    Grant<Coin>(100, 30);
    auto first = std::make_shared<OpenCurrencyClaimPopupSignal>(Rewards({{"coin", 30}}));
    first->UseAnimationValues = true;
    int firstBefore = 0, secondBefore = 0;
    first->OnBeforeAnimationComplete = [&] { ++firstBefore; };
    Send(first);
    Run(1.0);
    inventory->AddCurrency<Ruby>(4, "test");
    auto second = std::make_shared<OpenCurrencyClaimPopupSignal>(Rewards({{"ruby", 4}}));
    second->OnBeforeAnimationComplete = [&] { ++secondBefore; };
    // Sent while the first claim is still on show. The first is finished inside this call: its
    // follow-up runs and its 30 held-back coins reach the page, 100 + 30 = 130, before any further
    // frame.
    Send(second);
    EXPECT_EQ(firstBefore, 1) << "the replaced claim's follow-up runs once";
    EXPECT_EQ(helper->currentPageCoinHolderButton->ShownAmount(), 130);
    ASSERT_TRUE(claims->isOpen());
    EXPECT_EQ(claims->view->GetRewardHolders(1)[0]->Text()->GetText(), "x4");
    // The new claim has only rubies, so the coin counter of the replaced one must not stay behind.
    EXPECT_FALSE(claims->view->CoinHolder()->GameObject()->ActiveSelf());
    TapBackdrop();
    TapBackdrop();
    Run(3.0);
    EXPECT_FALSE(claims->isOpen());
    // Checked again at the end, because closing the second claim must not run the follow-up of the
    // first a second time.
    EXPECT_EQ(firstBefore, 1);
    EXPECT_EQ(secondBefore, 1);
}

TEST_F(CurrencyClaim, RefusedRewardListsOpenNothingAndReleaseNothing) {
    // The 30 held-back coins are there to show that a refused claim releases nothing: the shown
    // balance has to stay 0 in every case, although each signal asks for a release.
    inventory->AddCurrency<Coin>(30, "test", true);
    struct Case {
        RewardList rewards;
        const char* error;
    };
    // The three ways to be refused: no rewards, more than two, and a null entry. The null sits
    // second in a list of two, so it is holder B that the error names.
    const Case cases[] = {
        {{}, "[Currency Claim Popup] Could not initialize with no rewards."},
        {Rewards({{"coin", 10}, {"ruby", 1}, {"hint", 1}}), "[Currency Claim Popup] Reward count: 3 is not supported!"},
        {{std::make_shared<CurrencyInfo>("coin", 10), nullptr}, "[Currency Claim Popup] RewardHolderDoubleB Reward info is null!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a message from an earlier case cannot satisfy a later one.
        engineLog.clear();
        auto signal = std::make_shared<OpenCurrencyClaimPopupSignal>(c.rewards);
        signal->UseAnimationValues = true;
        Send(signal);
        EXPECT_FALSE(claims->isOpen()) << c.error;
        EXPECT_TRUE(EngineLogHas(c.error)) << c.error;
        EXPECT_EQ(inventory->GetCurrency<Coin>(true), 0) << c.error;
    }
}

TEST_F(CurrencyClaim, APageClaimBumpsCoinsThenRubiesAndCompletesOnce) {
    Grant<Coin>(100, 25);
    Grant<Ruby>(10, 3);
    CurrencyHolderView* coins = helper->currentPageCoinHolderButton;
    CurrencyHolderView* rubies = helper->currentPageRubyHolderButton;
    ASSERT_NE(rubies, nullptr);
    auto signal = std::make_shared<ClaimCurrentPageCurrencySignal>(Rewards({{"coin", 25}, {"ruby", 3}}));
    signal->UseAnimationValues = true;
    // The delay gives the timeline for the checks below, counted from the send: nothing moves at
    // 0.4 s, the coins are done at 1.1 s, the rubies are moving at 2.1 s and finished by 4.1 s.
    signal->InitialDelay = 0.5f;
    int completed = 0;
    signal->OnComplete = [&] { ++completed; };
    Send(signal);
    // The inventory releases both amounts at once, while the labels follow later. Anything that
    // reads the balance during the animation already gets the final number.
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), 125);
    EXPECT_EQ(inventory->GetCurrency<Ruby>(true), 13);
    Run(0.4);
    EXPECT_EQ(coins->ShownAmount(), 100);
    Run(0.7);   // 1.1 s: the coins have counted up, the rubies wait their turn
    EXPECT_EQ(coins->ShownAmount(), 125);
    EXPECT_EQ(rubies->ShownAmount(), 10);
    Run(1.0);   // 2.1 s
    EXPECT_GT(rubies->ShownAmount(), 10);
    Run(2.0);
    EXPECT_EQ(rubies->ShownAmount(), 13);
    EXPECT_EQ(completed, 1);

    // A second claim while one runs completes the first at once.
    int first = 0, second = 0;
    auto a = std::make_shared<ClaimCurrentPageCurrencySignal>(Rewards({{"coin", 5}}));
    a->OnComplete = [&] { ++first; };
    auto b = std::make_shared<ClaimCurrentPageCurrencySignal>(Rewards({{"coin", 7}}));
    b->OnComplete = [&] { ++second; };
    // One grant covers both claims, 5 + 7 = 12, so the counter has to end at 125 + 12 = 137 even
    // though the first claim is cut short.
    inventory->AddCurrency<Coin>(12, "test");
    Send(a);
    Run(0.1);
    Send(b);
    // No frame has run since the second claim was sent, so the first one's completion happens
    // inside that call and is neither delayed nor lost.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Run(2.0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(coins->ShownAmount(), 137);
}

TEST_F(CurrencyClaim, APageChangeStopsThePageClaimSilently) {
    Grant<Coin>(100, 40);
    auto signal = std::make_shared<ClaimCurrentPageCurrencySignal>(Rewards({{"coin", 40}}));
    signal->UseAnimationValues = true;
    int completed = 0;
    signal->OnComplete = [&] { ++completed; };
    Send(signal);
    // The claim is under way but not finished when the page changes, so its completion is still
    // pending.
    Run(0.2);
    std::shared_ptr<NavigationBarViewController> bar;
    // The navigation bar belongs to the menu's scene, so it is looked up among the scene context's
    // children and not the project's, where the claim controller is.
    for (K::Context* child : K::SceneContextCreator::sceneContext()->ChildContexts())
        if (!bar) bar = child->Resolve<NavigationBarViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_NE(bar, nullptr);
    Tap(bar->view->ShopButton());
    Run(2.0);
    // A stopped claim does not report completion, so a sender cannot count on OnComplete when the
    // player may leave the page. The coins are not affected: 100 + 40 were released when the claim
    // began.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), 140) << "what it released stays released";
}

TEST_F(CurrencyClaim, HintsAloneMoveNoCounterButAreReleased) {
    inventory->AddCurrency<Hint>(2, "test", true);
    auto signal = std::make_shared<ClaimCurrentPageCurrencySignal>(Rewards({{"hint", 2}}));
    signal->UseAnimationValues = true;
    int completed = 0;
    signal->OnComplete = [&] { ++completed; };
    Send(signal);
    // The page has no counter to move for hints, so no animation is created and OnComplete is not
    // called either. The release must still happen, or the two hints would stay hidden from the
    // shown balance.
    EXPECT_EQ(claims->PageAnimator(), nullptr);
    Run(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(inventory->GetCurrency<Hint>(true), 2) << "nothing will count them up: shown at once";
}

}  // namespace

namespace {

// The "CurrencyClaim" scene as the game loads it, drawn at 375 x 667.
class ClaimSceneFixture : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        // Registered before the test loads the scene by this name.
        Engine::SceneManager::Register(CurrencyClaimScene::Name, 3, [](Engine::Scene&) { CurrencyClaimScene::Build(); });
        // The heritage artifacts are active from level 5, so the ruby counter shows.
        fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":5,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 7);
    }
};
// Adds the off-screen drawing and the pixel probes on top of the scene's fixture.
class CurrencyClaimScreenshot : public MenuTesting::Screen<ClaimSceneFixture> {};

TEST_F(CurrencyClaimScreenshot, TwoRewardsOverTheDimmedMenu) {
    project = Project();
    auto inventory = project->Resolve<PlayerInventory>();
    // The balance before the scene opens its claim, needed twice: the popup's counter has to start
    // from it, and the final balance is measured against it.
    const int coinsBefore = inventory->GetCurrency<Coin>(true);
    Engine::SceneManager::LoadScene(CurrencyClaimScene::Name);
    Frame();
    Frame();
    // The scene's opener waits for Delay before it sends the claim; the extra second makes sure
    // that it has.
    Run(CurrencyClaimSceneOpener::Delay + 1.0);
    std::shared_ptr<CurrencyClaimViewController> claims;
    for (K::Context* child : project->ChildContexts())
        if (!claims) claims = child->Resolve<CurrencyClaimViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_TRUE(claims && claims->isOpen()) << "the scene opens the claim";
    Run(3.5);   // the reveal
    ASSERT_TRUE(claims->PopupAnimator()->CurrentIsLoopingAnimation());
    EXPECT_EQ(claims->view->CoinHolder()->ShownAmount(), coinsBefore) << "counts up only on the tap";
    SavePng("currency_claim");

    // Midnight at 60 % over the ivory page; the rewards and texts on an opaque midnight card.
    const Color32 dimmed(116, 122, 127, 255), panel(255, 253, 248, 255), card(0x1E, 0x2A, 0x3A, 255);
    // The dimmed colour is 60 % of midnight (30, 42, 58) plus 40 % of ivory (246, 241, 231): 18 +
    // 98.4 = 116, 25.2 + 96.4 = 122 and 34.8 + 92.4 = 127.
    Expect("backdrop over the page", 6, 330, dimmed);
    // A tolerance of 2 is tight on purpose: a card that is even slightly transparent would let the
    // lighter menu shift the colour and fail.
    Expect("the card, nothing of the menu through it", 30, 450, card, 2);
    Expect("the card under the amounts", 187, 230, card, 2);
    // Each ink box is checked against the ground it lies on: the card for piles, amounts and
    // title, the light panel for the counters, and the dimmed page for the tap line outside the
    // card.
    ExpectInk("coin pile", 80, 335, 60, 50, card);
    ExpectInk("ruby pile", 236, 335, 60, 50, card);
    ExpectInk("coin amount", 70, 258, 80, 30, card);
    ExpectInk("ruby amount", 226, 258, 80, 30, card);
    EXPECT_EQ(claims->view->GetRewardHolders(2)[0]->Text()->GetText(), "250");
    EXPECT_EQ(claims->view->GetRewardHolders(2)[1]->Text()->GetText(), "x5");
    Expect("popup's coin counter", 130, 631, panel);
    ExpectInk("its icon and amount", 24, 616, 100, 30, panel);
    Expect("popup's ruby counter", 350, 631, panel);
    ExpectInk("its icon and amount", 244, 616, 100, 30, panel);
    ExpectInk("tap line", 110, 130, 155, 28, dimmed);
    ExpectInk("title", 110, 490, 155, 30, card);

    // The claim: both counters count up and the popup fades away.
    claims->view->Fade()->button->Press();
    // The reveal was already over at the press, so that one press was the claim; the four seconds
    // cover the count-up and the fade.
    Run(4.0);
    EXPECT_FALSE(claims->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), coinsBefore + CurrencyClaimScene::Coins);
}

}  // namespace
