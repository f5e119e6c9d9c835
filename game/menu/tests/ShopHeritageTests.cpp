// The shop's heritage item over the main menu: an artifact sold for rubies, its confirmation leading to
// its heritage room, the first rubies counted up, and the heritage info pages of the menu start.
#include "game/menu/tests/ShopTestFixture.h"

namespace {

using namespace ShopTesting;

// The artifact costs 100, so balances of 99 and 100 fall on either side of the refusal.
// SellArtifact writes the parameters and the level first, because OpenMenu creates the project
// that is to start with them.
TEST_F(Shop, TheHeritageItemSellsTheArtifactOnlyForRubiesEnoughAndCancellingGivesItBack) {
    SellArtifact();
    OpenMenu();
    int asked = 0;
    // Counting the signal separates a refused tap, which leaves the count at 0, from a tap that
    // really asks for confirmation.
    Bootstrap()->FollowEvent<OpenArtifactAreYouSurePopupSignal>(
        K::Callback<OpenArtifactAreYouSurePopupSignal&>([&](OpenArtifactAreYouSurePopupSignal&) { ++asked; }), nullptr);
    // This has to follow OpenMenu, which resolves the inventory that SetRubies works on.
    SetRubies(99);
    OpenShop();
    ASSERT_TRUE(Heritage()->GameObject()->ActiveSelf());
    EXPECT_EQ(Heritage()->title->GetText(), "Heritage");
    HeritageShopItemView* item = Heritage()->HeritageShopItem();
    EXPECT_EQ(item->nameText->GetText(), "Scribe's Palette");
    EXPECT_EQ(item->button->buttonText->GetText(), "100");
    EXPECT_TRUE(item->IsTappable());
    EXPECT_FALSE(item->claimedText->GameObject()->ActiveSelf());
    EXPECT_NE(item->heritageItemViewParent->ChildCount(), 0u) << "the artifact's picture";

    // One ruby short: the tap must end in the info box, send no request for confirmation and leave
    // the item tappable for another try.
    Tap(item->button);   // 99 of 100
    EXPECT_TRUE(Heritage()->InfoBoxOpen()) << "InsufficientRubies";
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(item->IsTappable());
    // Nothing is tapped during these 3.5 s, so the box can go only through its own timing.
    Run(3.5);
    EXPECT_FALSE(Heritage()->InfoBoxOpen()) << "it closes by itself";

    SetRubies(100);
    auto confirmation = InScene<ArtifactAreYouSurePopupViewController>();
    ASSERT_NE(confirmation, nullptr);
    // With exactly 100 the same button asks for confirmation. The boundary is inclusive: a balance
    // equal to the price is enough.
    Tap(item->button);
    EXPECT_EQ(asked, 1);
    // The item is locked as soon as the confirmation is up, so a second tap cannot start another
    // request. Cancelling has to undo this, which is checked below.
    EXPECT_FALSE(item->IsTappable());
    ASSERT_TRUE(confirmation->isOpen());
    EXPECT_EQ(confirmation->view->ClaimButton()->buttonText->GetText(), "100");
    // The popup gets 0.6 s before its close button is tapped, and as long again before its state
    // is read.
    Run(0.6);
    Tap(confirmation->view->CloseButton());
    Run(0.6);
    EXPECT_FALSE(confirmation->isOpen());
    EXPECT_TRUE(item->IsTappable()) << "cancel gives the item back";
    // Opening and cancelling must cost nothing. The price is taken when the claim button is
    // tapped, as the next test shows with 130 falling to 30.
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 100);

    // A page change closes it too.
    Tap(item->button);
    ASSERT_TRUE(confirmation->isOpen());
    // The home button is tapped while the confirmation is still up; no close button is involved.
    // GoHome runs 0.3 s, within which the popup must be gone.
    GoHome();
    EXPECT_FALSE(confirmation->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 100);
    OpenShop();
    // The item has to be tappable on the reopened page too, or leaving by a page change would keep
    // the artifact locked.
    EXPECT_TRUE(Heritage()->HeritageShopItem()->IsTappable());
}

// Time is counted from the first tap on the claim button: the runs below stop at 1.1, 1.3, 2.2 and
// 2.6 s. Changing one of them shifts the later checkpoints, which are placed just before and just
// after a step of the animation.
TEST_F(Shop, ConfirmingBuysTheArtifactThenTheAnimationLeadsToItsHeritageRoom) {
    SellArtifact();
    OpenMenu();
    int museum = 0;
    std::string room;
    // The sum encodes both number and origin: one navigation from a purchase gives 1, two give 2,
    // and one without the purchase flag gives 100. Expecting exactly 1 rules out the others.
    Bootstrap()->FollowEvent<NavigateToMuseumSignal>(
        K::Callback<NavigateToMuseumSignal&>([&](NavigateToMuseumSignal& s) { museum += s.isFromArtifactPurchase ? 1 : 100; }), nullptr);
    // Missing metadata turns into an empty part, so "1_1/1" proves that the signal carried both
    // the artifact and its heritage. A later signal would overwrite the text.
    Bootstrap()->FollowEvent<NavigateToHeritageSignal>(K::Callback<NavigateToHeritageSignal&>([&](NavigateToHeritageSignal& s) {
        room = (s.artifactMetaData ? s.artifactMetaData->id : "") + "/" + (s.heritageMetaData ? s.heritageMetaData->id : "");
    }), nullptr);
    // 130 less the price of 100 leaves 30, a remainder that tells a payment from a balance set to
    // zero.
    SetRubies(130);
    OpenShop();
    auto heritage = project->Resolve<HeritageService>();
    auto confirmation = InScene<ArtifactAreYouSurePopupViewController>();
    ASSERT_NE(confirmation, nullptr);
    Tap(Heritage()->HeritageShopItem()->button);
    Run(0.6);
    Tap(confirmation->view->ClaimButton());
    // Paid and recorded at once; input blocked for the animation.
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 30);
    EXPECT_FALSE(heritage->CanPurchaseMonthly("1_1")) << "owned";
    auto interaction = project->Resolve<InteractionManager>();
    EXPECT_TRUE(interaction->IsCategoryBlocked(ClickCategory::Menu)) << "input blocked for the animation";
    // The same button is tapped again while the animation runs; the balance must stay at 30.
    Tap(confirmation->view->ClaimButton());
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 30) << "one purchase";
    ASSERT_NE(confirmation->ClaimAnimator(), nullptr);
    EXPECT_FLOAT_EQ(confirmation->ClaimAnimator()->PhaseTwoStart(), 1.0f) << "the claim button has its stroke";
    // The copy's frame keeps the card's shape (left corners rounded) until 1.2 s, then rounds all four alike.
    Run(1.1);
    ASSERT_NE(confirmation->ClaimAnimator()->Copy(), nullptr);
    // This pointer is read again after the next run, so the copy has to survive from 1.1 s to 1.3
    // s. The check at 2.2 s fetches the copy anew.
    SDFBox* mask = confirmation->ClaimAnimator()->Copy()->MaskBox();
    ASSERT_NE(mask, nullptr);
    EXPECT_GT(mask->CornerRadius().TopLeft, mask->CornerRadius().TopRight);
    // This reaches 1.3 s, past the change of shape at 1.2 s. The other three corners are compared
    // with the top left one, so the test does not depend on the radius itself.
    Run(0.2);
    for (float r : {mask->CornerRadius().TopRight, mask->CornerRadius().BottomLeft, mask->CornerRadius().BottomRight})
        EXPECT_EQ(r, mask->CornerRadius().TopLeft);
    Run(0.9);   // just before T + 1.4
    // At 2.2 s the navigation must not have been sent yet, while the copy is still on screen.
    EXPECT_EQ(museum, 0);
    ASSERT_NE(confirmation->ClaimAnimator()->Copy(), nullptr);
    EXPECT_TRUE(confirmation->ClaimAnimator()->Copy()->GameObject()->ActiveSelf()) << "the copy replaced the item";
    // At 2.6 s the animation is over. Navigation, the closed popup and the released input are
    // checked together, since a block left behind would keep the menu from reacting.
    Run(0.4);
    EXPECT_EQ(museum, 1);
    EXPECT_EQ(room, "1_1/1");
    EXPECT_FALSE(confirmation->isOpen());
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
    // The museum opened on the bought artifact's heritage room, which the back button leaves.
    auto heritageRoom = InScene<HeritageRoomPopUpViewController>();
    ASSERT_NE(heritageRoom, nullptr);
    ASSERT_TRUE(heritageRoom->isOpen());
    // SellArtifact configures 1_1 and 1_2, but the room is expected to list a single entry, named
    // like the bought 1_1.
    ASSERT_EQ(heritageRoom->ArtifactInfos().size(), 1u);
    EXPECT_EQ(heritageRoom->ArtifactInfos()[0].artifactName, heritage->GetArtifactMetaById("1_1")->artifactName);
    Run(1.2);
    Tap(heritageRoom->view->BackToHeritagesButton());
    Run(0.1);
    EXPECT_FALSE(heritageRoom->isOpen());

    // Bought: the claimed look with the countdown to the next release.
    Run(0.5);
    OpenShop();
    HeritageShopItemView* item = Heritage()->HeritageShopItem();
    EXPECT_TRUE(item->IsClaimed());
    EXPECT_FALSE(item->IsTappable());
    EXPECT_EQ(item->claimedText->GetText(), "Claimed");
    EXPECT_EQ(item->newHeritageText->GetText(), "New artifact in");
    EXPECT_TRUE(item->counter->Running());
    // Its chip was fitted to the longest text of the countdown's shape (days), then its layout went off.
    const float chip = item->timeRectTransform->SizeDelta().x;
    EXPECT_GT(chip, 96.0f) << "wider than the template's chip for a text of days";
    EXPECT_LE(chip, HeritageShopItemView::TimeMaxWidth) << "but within the card, however many days";
    // The text shown now, plus 24, must fit into the chip, with half a unit of tolerance for float
    // widths.
    EXPECT_LE(item->counter->textHolder->PreferredWidth() + 24, chip + 0.5f) << item->counter->textHolder->GetText();
    // With the layout group and the size fitter off, the changing digits no longer resize the chip
    // on each tick.
    EXPECT_FALSE(item->layoutGroup->Enabled());
    EXPECT_FALSE(item->contentSizeFitter->Enabled());
}

TEST_F(Shop, TheFirstRubiesCountUpOnceTheirPopupIsTappedAndLightTheMuseumBadge) {
    fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":250,"hintAmount":3,"rubyAmount":5})";
    OpenMenu();
    // The balance equals the configured rubyAmount, so the count starts at 5 − 5 = 0 and ends at
    // 5.
    SetRubies(5);
    int badges = 0;
    Bootstrap()->FollowEvent<EnableMuseumBadgeSignal>(K::Callback<EnableMuseumBadgeSignal&>([&](EnableMuseumBadgeSignal&) { ++badges; }), nullptr);
    auto popup = InScene<HeritageInitialCurrencyClaimViewController>();
    ASSERT_NE(popup, nullptr);
    // The popup is opened by sending its signal directly, so this test does not depend on the info
    // pages that precede it in a menu start.
    project->SendEvent(std::make_shared<OpenHeritageInitialCurrencyClaimPopupSignal>(), nullptr);
    ASSERT_TRUE(popup->isOpen());
    auto* view = dynamic_cast<HeritageInitialCurrencyClaimView*>(popup->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rubyHolder->ShownAmount(), 0) << "balance − amount";
    EXPECT_EQ(view->rewardHolder->text->GetText(), "x5");
    EXPECT_EQ(view->title->GetText(), "Heritage");

    // The first tap only ends the reveal; the second closes.
    Run(0.5);
    popup->OnFadeClick();
    EXPECT_TRUE(popup->Animator()->CurrentIsLoopingAnimation());
    EXPECT_FALSE(popup->Animator()->ClosingAnimation());
    // The calls recorded so far are taken and dropped, so the tally below holds just the sounds
    // that follow the closing tap.
    TakeAudioCalls();
    popup->OnFadeClick();
    Run(0.6);
    int coins = 0;
    // rfind with position 0 matches at the start of the line only, which makes it a prefix test;
    // the comparison adds 1 for a match and 0 otherwise.
    for (const std::string& line : TakeAudioCalls()) coins += line.rfind("PlayOneShot(sfx_coin", 0) == 0;
    // One sound plus ten more makes 11. Ten steps of 0.05 s take 0.5 s, so they fit into the 0.6 s
    // that were run.
    EXPECT_EQ(coins, 11) << "count-once and ten counting sounds 0.05 s apart";
    EXPECT_EQ(view->rubyHolder->ShownAmount(), 5);
    // The full amount is already shown, yet the badge signal must wait until the popup has closed.
    EXPECT_EQ(badges, 0);
    Run(1.0);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(badges, 1);
}

// The heritage info pages at the menu start with artifacts active: the first rubies once, the queue
// moving on, the replay granting nothing.
class HeritagePages : public Shop {
protected:
    // The menu is not started here: a test first changes what it needs and then calls StartMenu.
    // The callbacks are registered before the project exists, so they also see signals sent during
    // the start.
    void SetUp() override {
        Shop::SetUp();
        SellArtifact();
        fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":250,"hintAmount":3,"rubyAmount":5})";
        // This must come after Shop::SetUp, which marks the pages as seen.
        PersistentDataService::SetBool("HeritageInfoSeen", false);
        Bootstrap()->FollowEvent<MenuPopupClosedSignal>(K::Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) {
            if (s.popupId == "HeritageInfo") ++pagesReported;
        }), nullptr);
        Bootstrap()->FollowEvent<OpenHeritageInitialCurrencyClaimPopupSignal>(
            K::Callback<OpenHeritageInitialCurrencyClaimPopupSignal&>([this](OpenHeritageInitialCurrencyClaimPopupSignal&) { ++claimsAsked; }), nullptr);
    }
    // A menu start with `rubies` held before it.
    void StartMenu(int rubies) {
        project = Project();
        inventory = project->Resolve<PlayerInventory>();
        SetRubies(rubies);
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        Run(1.5);
        pages = InScene<HeritageInfoViewController>();
        ASSERT_NE(pages, nullptr);
    }
    // Two presses are needed to leave the pages: the first completes the steps, the second closes.
    void TapPagesBackdrop() { pages->view->GetFade()->button->Press(); }
    bool QueueBusy() const { return project->Resolve<MenuPopupQueueCoordinator>()->IsProcessing(); }
    std::shared_ptr<HeritageInfoViewController> pages;
    int pagesReported = 0;
    int claimsAsked = 0;
};

TEST_F(HeritagePages, TheFirstMenuStartGrantsTheFirstRubiesOnceAndTheQueueMovesOn) {
    StartMenu(7);   // rubies from a redeem code stay
    ASSERT_TRUE(pages->isOpen());
    EXPECT_FALSE(pages->IsReplay());
    EXPECT_TRUE(PersistentDataService::GetBool("HeritageInfoSeen"));
    // 7 held + 5 granted = 12. The grant is made when the pages open, before any tap, so leaving
    // early cannot lose it.
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 12) << "the configured 5 added, nothing reset";
    auto* view = dynamic_cast<HeritageInfoView*>(pages->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title()->GetText(), "Heritage");
    EXPECT_FALSE(view->FirstStep()->Text()->GetText().empty());
    const std::vector<QuenorTMP*>& tiles = view->letterTiles->tileLetters;
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0]->GetText() + tiles[3]->GetText(), "WD") << "W-O-R-D split at the dashes";
    EXPECT_TRUE(QueueBusy()) << "the queue waits for the pages";

    TapPagesBackdrop();   // completes the steps
    EXPECT_TRUE(pages->isOpen());
    EXPECT_EQ(claimsAsked, 0);
    TapPagesBackdrop();   // closes
    Run(0.1);
    EXPECT_FALSE(pages->isOpen());
    EXPECT_EQ(claimsAsked, 1) << "the first-rubies popup follows the first showing";
    auto claim = InScene<HeritageInitialCurrencyClaimViewController>();
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->isOpen());
    auto* claimView = dynamic_cast<HeritageInitialCurrencyClaimView*>(claim->view);
    // 12 − 5 = 7: the popup replays a grant that is already in the balance and adds nothing
    // itself.
    EXPECT_EQ(claimView->rubyHolder->ShownAmount(), 7) << "counted from balance − amount";
    // The queue's turn lasts until the claim has closed, so no next popup opens over it.
    EXPECT_EQ(pagesReported, 0);
    EXPECT_TRUE(QueueBusy());
    Run(0.5);
    claimView->fade->button->Press();   // ends the reveal
    // No time passes between the two presses, so the second must count as a close even though the
    // reveal was cut short just before. The count then runs on past 0.6 s and has ended by 1.6 s.
    claimView->fade->button->Press();   // closes
    Run(0.6);
    EXPECT_TRUE(claim->isOpen()) << "still counting";
    EXPECT_EQ(pagesReported, 0);
    Run(1.0);
    EXPECT_FALSE(claim->isOpen());
    EXPECT_EQ(pagesReported, 1);
    EXPECT_FALSE(QueueBusy());

    // The next menu start: nothing opens, nothing is granted, the queue is told at once.
    pagesReported = 0;
    // The menu is loaded again within the same project, so the inventory and the seen flag carry
    // over.
    project->Resolve<ISceneManager>()->LoadMenuFromAdminPanel();
    Frame();
    Frame();
    Run(1.5);
    // The controller is looked up again because it belongs to the menu scene, which has just been
    // replaced.
    pages = InScene<HeritageInfoViewController>();
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 12);
    // The report comes although no page opened; without it the queue would go on waiting for a
    // popup that is not there.
    EXPECT_EQ(pagesReported, 1);
    EXPECT_FALSE(QueueBusy());
}

TEST_F(HeritagePages, TheReplayFromTheMuseumGrantsNothingAndOpensNoClaim) {
    // Overrides the false written by SetUp, so this menu start finds the pages already seen.
    PersistentDataService::SetBool("HeritageInfoSeen", true);
    StartMenu(3);
    EXPECT_FALSE(pages->isOpen());
    // Without the replay flag, pages already seen stay shut.
    project->SendEvent(std::make_shared<HeritageInfoPopupSignal>(false, ""), nullptr);
    EXPECT_FALSE(pages->isOpen());
    // The first argument marks a replay and the second is a title key. The replay flag is what
    // gets past the seen check that stopped the signal before.
    project->SendEvent(std::make_shared<HeritageInfoPopupSignal>(true, "Shop"), nullptr);
    ASSERT_TRUE(pages->isOpen());
    EXPECT_TRUE(pages->IsReplay());
    EXPECT_NE(pages->view->Title()->GetText(), "Heritage") << "the title key replaces the title";
    TapPagesBackdrop();
    TapPagesBackdrop();
    Run(0.1);
    EXPECT_FALSE(pages->isOpen());
    // Closing clears the replay state as well, so a later showing does not inherit it.
    EXPECT_FALSE(pages->IsReplay());
    EXPECT_EQ(claimsAsked, 0);
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 3);
    EXPECT_TRUE(PersistentDataService::GetBool("HeritageInfoSeen"));
}

TEST_F(HeritagePages, InactiveArtifactsQueueNothing) {
    // Replaces the record written by SellArtifact under the same key, and so must come after SetUp
    // and before StartMenu.
    fake->live["heritage_parameters_v2"] = R"({"isActive":false})";
    StartMenu(0);
    EXPECT_FALSE(pages->isOpen());
    // The flag stays false, so the first showing is not used up while artifacts are inactive. The
    // configured 5 rubies are not granted and no turn of the queue is reported either.
    EXPECT_FALSE(PersistentDataService::GetBool("HeritageInfoSeen"));
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 0);
    EXPECT_EQ(pagesReported, 0);
}

}  // namespace
