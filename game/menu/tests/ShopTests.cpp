// The shop page over the main menu on the manual clock, opened by the bar's tab and the menu's
// counters: its sections, the coin packs bought through the desktop store simulator, the daily gifts
// by local date, its special offers by order and shop, connectivity and the scroll to the ruby item.
#include "game/menu/tests/ShopTestFixture.h"

namespace {

using namespace ShopTesting;

TEST_F(Shop, TheShopTabOpensThePageWithItsSectionsAndHomeClosesIt) {
    OpenMenu();
    OpenShop();
    // The pointer may be null when no coming-soon page exists, so it is tested first and a missing
    // page counts as closed.
    EXPECT_FALSE(comingSoon && comingSoon->isOpen()) << "the shop is no longer a coming-soon page";
    ShopView* view = shop->view;
    EXPECT_EQ(view->title->GetText(), "Shop");
    // The helper holds one current coin counter shared by all pages. Opening the shop points it at
    // the page's own holder and going home must point it elsewhere, or later claims would count
    // into a view that is gone.
    auto helper = project->Resolve<AnimationComponentHelper>();
    EXPECT_EQ(helper->currentPageCoinHolderButton, view->coinHolder) << "claims count into the page's counter";

    // Packs: amount, store price, and the sale badge on the 2940 pack only.
    ASSERT_EQ(Coins()->coinItems.size(), 2u);
    // The index is the pack's place in coinItems, so the size check above has to stop the test
    // before an index could run past the end.
    struct Pack { int index; const char* amount; bool sale; };
    for (Pack p : {Pack{0, "480", false}, Pack{1, "2940", true}}) {
        ShopItemView* item = Coins()->coinItems[p.index];
        EXPECT_EQ(item->amountText->GetText(), p.amount);
        EXPECT_FALSE(item->priceText->GetText().empty()) << p.amount;
        EXPECT_EQ(item->salesBadge->GameObject()->ActiveSelf(), p.sale) << p.amount;
        EXPECT_TRUE(item->LooksEnabled());
    }
    EXPECT_EQ(Coins()->coinItems[1]->salesBadge->SalesText->GetText(), "Sale");
    // First visit: the daily coin gift with its badge.
    ShopItemView* free = Coins()->rewardedCoinItem;
    EXPECT_EQ(free->amountText->GetText(), "25");
    EXPECT_EQ(free->priceText->GetText(), "Free");
    EXPECT_TRUE(free->notifBadge->ActiveSelf());
    EXPECT_FALSE(free->priceIcon->ActiveSelf());
    // Seen markers as whole dates.
    EXPECT_EQ(PersistentDataService::GetInt("DailyGiftSeenDay"), Today);
    EXPECT_EQ(PersistentDataService::GetInt("DailyRubyGiftSeenDay"), Today);

    GoHome();
    EXPECT_FALSE(shop->isOpen());
    // The view goes away with the page, so the item pointers taken above must not be used from
    // here on.
    EXPECT_EQ(shop->view, nullptr);
    EXPECT_NE(helper->currentPageCoinHolderButton, nullptr) << "the home page's counter again";
}

TEST_F(Shop, SectionTitlesComeInOneAfterAnotherAndTheCountersShowTheStoredBalance) {
    SellArtifact();
    OpenMenu();
    // Both amounts go in before the page opens. The counters must then show the full stored
    // totals, including the part that another animation has not yet presented.
    inventory->AddCurrency<Coin>(30, "test", true);   // held back for a claim animation elsewhere
    inventory->AddCurrency<Ruby>(4, "test", true);
    OpenShop();
    EXPECT_EQ(shop->view->coinHolder->ShownAmount(), inventory->GetCurrency<Coin>());
    EXPECT_EQ(shop->view->rubyHolder->ShownAmount(), inventory->GetCurrency<Ruby>());

    // The visible sections' titles, highest first: title k starts at 0.2·k and takes 0.7 s.
    std::vector<SeparatorTitle*> titles;
    // Sections that are absent or inactive are skipped, because a title's delay depends on its
    // place among the visible ones: the index in this vector has to equal the k of its start time.
    for (QuenorTMP* text : {Offers()->title, Coins()->title, Rubies()->title, Heritage()->title}) {
        if (!text || !text->GameObject()->ActiveInHierarchy()) continue;
        auto* separator = text->GameObject()->Parent()->GetComponent<SeparatorTitle>();
        ASSERT_NE(separator, nullptr) << text->GetText();
        titles.push_back(separator);
    }
    // The checks below read titles[2], so fewer than three visible sections would index past the
    // end.
    ASSERT_GE(titles.size(), 3u);
    // A larger y is higher on the screen, hence the descending comparison. The list above is
    // written in no particular screen order, so the animation order comes from the layout alone.
    std::stable_sort(titles.begin(), titles.end(),
                     [](SeparatorTitle* a, SeparatorTitle* b) { return a->GameObject()->Position().y > b->GameObject()->Position().y; });
    auto alpha = [](SeparatorTitle* t) { return t->Text()->Color().a; };
    auto rule = [](SeparatorTitle* t) { return Engine::RectTransform::Of(t->LineLeft()->GameObject())->LocalScale().x; };
    // 0.1 s in: the first is on its way, the later ones wait for their turn.
    EXPECT_GT(alpha(titles[0]), 0.0f);
    // Strictly between the two ends: at 0.1 s the first title is 0.1 of 0.7 s into its fade, while
    // the second only starts at 0.2 s.
    EXPECT_LT(alpha(titles[0]), 1.0f);
    for (std::size_t k = 1; k < titles.size(); ++k) {
        EXPECT_EQ(alpha(titles[k]), 0.0f) << k;
        // The line beside the title is only required to be under half its length, so it may start
        // from a scale above zero, unlike the text, which must be fully transparent.
        EXPECT_LT(rule(titles[k]), 0.5f) << k;
    }
    // The second title started at 0.2 s and is 0.15 s in. The third starts at 0.4 s, which leaves
    // 0.05 s of margin, so a longer step here would break the check on titles[2].
    Run(0.25);   // 0.35 s: the second has begun, the third not yet
    EXPECT_GT(alpha(titles[1]), 0.0f);
    EXPECT_EQ(alpha(titles[2]), 0.0f);
    // This brings the time to 1.85 s. With all four titles the last one starts at 0.6 s and ends
    // at 1.3 s, so each has settled.
    Run(1.5);
    for (SeparatorTitle* t : titles) {
        EXPECT_NEAR(alpha(t), 1.0f, 1e-3);
        EXPECT_NEAR(rule(t), 1.0f, 1e-3);
    }
}

TEST_F(Shop, APackGrantsOnlyOnSuccessWithTheClaimPopup) {
    OpenMenu();
    OpenShop();
    ShopItemView* pack = Coins()->coinItems[0];
    // The failures run before the success so that the balance must still be 0 after each. The same
    // pack is tapped every time, which also shows that a failed purchase leaves it usable.
    for (const char* failure : {"UserCancelled", "PaymentDeclined"}) {
        StoreSimulator::SetOutcome("lxcp480", failure);
        TapItem(pack);
        // The clock is manual, so nothing has advanced since the tap and the store's answer is
        // still pending. The Run below lets it arrive.
        EXPECT_FALSE(pack->IsTappable()) << "busy while the store answers";
        Run(0.6);
        EXPECT_EQ(Balance(), 0) << failure;
        EXPECT_TRUE(pack->IsTappable()) << failure;
        EXPECT_FALSE(claims->isOpen()) << failure;
    }
    StoreSimulator::SetOutcome("lxcp480", "");
    TapItem(pack);
    Run(0.6);
    EXPECT_EQ(Balance(), 480);
    ASSERT_TRUE(claims->isOpen());
    // The coins are granted before this point, but the pack stays out of use until the claim has
    // finished, so the check for it comes after the popup.
    ClaimPopup();
    EXPECT_TRUE(pack->IsTappable()) << "re-enabled as the claim ends";
    // Balance() counts what was gained since the start, whereas the counter shows the whole
    // amount, hence coins0 is added here.
    EXPECT_EQ(shop->view->coinHolder->ShownAmount(), coins0 + 480);
}

TEST_F(Shop, TheCoinGiftIsTakenOncePerDateThenTheAdOfferFollows) {
    OpenMenu();
    OpenShop();
    TapItem(Coins()->rewardedCoinItem);
    // The gift needs no store or ad, so the coins are there straight after the tap, without
    // running the clock.
    EXPECT_EQ(Balance(), 25);
    EXPECT_EQ(PersistentDataService::GetInt("DailyFreeShopCoinClaimedDay"), Today);
    ASSERT_TRUE(claims->isOpen()) << "the first gift ever opens the popup";
    ClaimPopup();
    // The same item serves both offers: once the gift is claimed its amount, icon and badge change
    // in place.
    ShopItemView* free = Coins()->rewardedCoinItem;
    EXPECT_EQ(free->amountText->GetText(), "40") << "the rewarded offer after the claim";
    EXPECT_TRUE(free->priceIcon->ActiveSelf());
    EXPECT_FALSE(free->notifBadge->ActiveSelf());

    // The ad offer: watched to the end, the page's counter counts up.
    ASSERT_TRUE(Quenor::Ostrel::Ads::RewardedInter().IsReady());
    TapItem(free);
    EXPECT_EQ(Balance(), 25) << "nothing before the ad ends";
    // The reward is tied to the end of the ad: 25 from the gift plus 40 from the ad gives the 65
    // expected below.
    Ads::Play(Quenor::Ostrel::AdType::Rewarded);
    Run(0.2);
    EXPECT_EQ(Balance(), 65);
    EXPECT_FALSE(claims->isOpen()) << "a page claim, no popup";

    // The next date (a month later on the same day of the month): the gift again, now a page claim.
    GoHome();
    // The date changes while the shop is closed and is picked up at the next opening. A marker
    // holding only the day of the month would take 5 April for the day already claimed, so the
    // full year, month and day must be compared.
    today = 20270405;
    OpenShop();
    EXPECT_EQ(Coins()->rewardedCoinItem->amountText->GetText(), "25");
    // The gift adds 25 to the 65 from before, making 90. The popup belongs to the first gift ever,
    // so this one must not open it.
    TapItem(Coins()->rewardedCoinItem);
    EXPECT_EQ(Balance(), 90);
    EXPECT_FALSE(claims->isOpen());
}

TEST_F(Shop, OfflinePacksLookDisabledExplainThemselvesAndReturnWithTheNetwork) {
    // Set before the menu opens, so the page is built offline and does not merely react to a lost
    // connection.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    OpenMenu();
    OpenShop();
    ShopItemView* pack = Coins()->coinItems[0];
    EXPECT_FALSE(pack->LooksEnabled());
    // Looking disabled and being tappable are separate states. An offline pack keeps accepting
    // taps so that it can explain why it cannot be bought.
    EXPECT_TRUE(pack->IsTappable());
    TapItem(pack);
    Run(0.6);
    EXPECT_EQ(Balance(), 0) << "nothing bought offline";
    EXPECT_TRUE(Coins()->rewardedCoinItem->LooksEnabled()) << "the daily gift works offline";
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The page checks the connection at intervals, so one whole interval plus half a second is
    // needed before the pack must have recovered.
    Run(ShopViewController::RecheckSeconds + 0.5);
    EXPECT_TRUE(pack->LooksEnabled()) << "enabled by the recheck, without a tap";
}

TEST_F(Shop, OffersFollowTheirOrderAndShopAndTheStarterPackGoesOnceBought) {
    // Must be set before the menu opens. The keys are deliberately out of step with the order
    // values. The entries to be dropped have order 0, so any that slipped through would sort ahead
    // of the starter pack: one is off in the menu shop, one lists three rewards with coin twice,
    // one has two types but a single amount, and one grants only rubies.
    fake->live["bundle_items_parameters"] = R"({"Bundles":{
        "c":{"id":"lxbundle2","type":["coin","hint"],"amount":[6000,40],"price":19.99,"name":"BigBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":3,"badge":"MostPopular"},
        "a":{"id":"lxstarterpack1","type":["coin","hint"],"amount":[500,5],"price":2.99,"name":"StarterPack","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":1,"badge":""},
        "b":{"id":"lxbundle1","type":["coin"],"amount":[1200],"price":4.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":2,"badge":""},
        "g":{"id":"lxgameonly","type":["coin"],"amount":[10],"price":0.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":false,"order":0,"badge":""},
        "x":{"id":"lxtriple","type":["coin","hint","coin"],"amount":[1,2,3],"price":0.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":""},
        "y":{"id":"lxuneven","type":["coin","hint"],"amount":[1],"price":0.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":""},
        "z":{"id":"lxnothing","type":["ruby"],"amount":[5],"price":0.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":""},
        "r":{"id":"lxremoveads","type":[],"amount":[],"price":9.99,"name":"StarterPack","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":5,"badge":"BestValue"}}})";
    OpenMenu();
    OpenShop();
    EXPECT_EQ(OfferIds(), (std::vector<std::string>{"removeads", "lxstarterpack1", "lxbundle1", "lxbundle2"}))
        << "remove-ads first, the rest by order; the game-only offer and the ones nobody could be granted are left out";
    // BundleItems() does not include the remove-ads offer, so index 0 is the starter pack and
    // index 2 is lxbundle2, one less than their places in OfferIds().
    BundleItemView* big = Offers()->BundleItems()[2];
    EXPECT_EQ(big->childTexts[0]->GetText(), "6000");
    EXPECT_EQ(big->childTexts[1]->GetText(), "x40");
    EXPECT_EQ(big->salesBadge->SalesText->GetText(), "Most popular");
    EXPECT_FALSE(Offers()->BundleItems()[1]->childTexts[1]->GameObject()->ActiveSelf()) << "one line, one child";
    // Each bundle's own picture: the starter pack's wide one 20 units lower, the bundles' taller ones.
    const struct {
        std::size_t item, sprite;
        Engine::Vector2 size, position;
    } pictures[] = {{1, 0, {181, 74}, {0, -20}}, {2, 1, {181, 116}, {0, 0}}, {3, 2, {181, 116}, {0, 0}}};
    // The item number in the table counts from 1 and the sprite number from 0, hence the
    // subtraction for the item alone.
    for (const auto& p : pictures) {
        BundleItemView* item = Offers()->BundleItems()[p.item - 1];
        ASSERT_EQ(item->bundleSprites.size(), 3u);
        ASSERT_NE(item->bundleSprites[p.sprite], nullptr);
        EXPECT_EQ(item->image->GetSprite(), item->bundleSprites[p.sprite]) << item->Id;
        auto* rect = Engine::RectTransform::Ensure(item->image->GameObject());
        EXPECT_EQ(rect->SizeDelta(), p.size) << item->Id;
        EXPECT_EQ(rect->AnchoredPosition(), p.position) << item->Id;
    }

    BundleItemView* starter = Offers()->BundleItems()[0];
    StoreSimulator::SetOutcome("lxstarterpack1", "");
    Tap(starter->button);
    Run(0.6);
    EXPECT_EQ(Balance(), 500);
    EXPECT_EQ(Hints(), 5);
    ASSERT_TRUE(claims->isOpen());
    ClaimPopup();
    // The offer must leave the open page as soon as the claim ends, even though the live
    // configuration still lists it. The reopening below shows that the purchase is remembered.
    EXPECT_EQ(OfferIds(), (std::vector<std::string>{"removeads", "lxbundle1", "lxbundle2"}));
    GoHome();
    OpenShop();
    EXPECT_EQ(OfferIds(), (std::vector<std::string>{"removeads", "lxbundle1", "lxbundle2"})) << "and in every later opening";
}

TEST_F(Shop, RemoveAdsIsBoughtByItsOwnIdAndNeverShownWithNoAds) {
    fake->live["bundle_items_parameters"] =
        R"({"Bundles":{"r":{"id":"other","type":[],"amount":[],"price":9.99,"name":"StarterPack","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":""}}})";
    OpenMenu();
    OpenShop();
    ASSERT_NE(Offers()->RemoveAdsItem(), nullptr);
    // The configuration calls this offer "other", so the purchase only succeeds if it goes through
    // the shop's own constant instead of the configured id.
    StoreSimulator::SetOutcome(ShopService::REMOVE_ADS_ID, "");
    Tap(Offers()->RemoveAdsItem()->button);
    Run(0.6);
    EXPECT_TRUE(Quenor::Ostrel::UserData::HasPermanentNoAds());
    // The item disappears without reopening the page. It must also stay away when the page is
    // rebuilt from the unchanged configuration.
    EXPECT_EQ(Offers()->RemoveAdsItem(), nullptr);
    GoHome();
    OpenShop();
    EXPECT_EQ(Offers()->RemoveAdsItem(), nullptr);
}

TEST_F(Shop, TheRubyCounterScrollsToTheRubyItemAndHeritageGatesTheRubies) {
    fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2026-01-01 00:00:00","Rewards":[]})";
    PersistentDataService::SetInt("CurrentLevel", 12);   // heritage opens at 10
    OpenMenu();
    Tap(home->view->RubyHolderButton());
    Run(0.1);
    ASSERT_TRUE(shop->isOpen());
    EXPECT_TRUE(Rubies()->GameObject()->ActiveSelf());
    EXPECT_TRUE(shop->view->rubyHolder->GameObject()->ActiveSelf());
    const float target = shop->GetNormalizedScrollValue(Rubies()->RubyItem()->rectTransform, 0);
    // A value of 1 is the top of the list. A target below it proves the ruby item needs a real
    // scroll, otherwise the position check after the wait would pass without any movement.
    EXPECT_LT(target, 1.0f);
    Run(1.0);
    EXPECT_NEAR(shop->view->scrollRect->VerticalNormalizedPosition(), target, 0.02);

    // The free ruby, then its countdown.
    ShopItemView* ruby = Rubies()->RubyItem();
    EXPECT_EQ(ruby->amountText->GetText(), "x2");
    TapItem(ruby);
    EXPECT_EQ(RubiesGained(), 2);
    EXPECT_FALSE(Rubies()->IsGiftAvailable());
    EXPECT_TRUE(Rubies()->countDownText->Running());
    EXPECT_FALSE(ruby->LooksEnabled());
    // The item looks disabled by now, but the tap is made anyway: the claim itself must refuse a
    // second gift on the same date.
    TapItem(ruby);
    EXPECT_EQ(RubiesGained(), 2) << "one a date";

    GoHome();
    // The heritage settings stay as they were and only the level drops below the required 10. It
    // changes while the shop is closed, so the next opening has to evaluate the gate anew.
    PersistentDataService::SetInt("CurrentLevel", 7);
    Tap(home->view->CoinHolderButton());
    Run(0.1);
    EXPECT_FALSE(Rubies()->GameObject()->ActiveSelf()) << "no rubies without heritage";
    EXPECT_FALSE(shop->view->rubyHolder->GameObject()->ActiveSelf());
}

TEST(ShopScroll, TheValueBringsTheTargetToTheViewportsMiddle) {
    struct Case { float y, offset, content, viewport, expected; };
    // The distance to scroll is -y - offset - viewport / 2, divided by content - viewport, taken
    // from 1 and kept within 0 and 1. For y = -500 that is 500 - 200 = 300 of 600, so 0.5; for
    // -950 it is 750 of 600, which is held at 0. Content no taller than the viewport has to give 1
    // before the division, since 400 - 400 would divide by zero.
    for (Case c : {Case{-100, 0, 1000, 400, 1},         // above the middle of the first screen
                   Case{-500, 0, 1000, 400, 1 - 300.0f / 600},
                   Case{-950, 0, 1000, 400, 0},          // past the end: the bottom
                   Case{-500, 50, 1000, 400, 1 - 250.0f / 600},   // the offset moves the target up
                   Case{-500, 0, 400, 400, 1},           // the content fits
                   Case{-500, 0, 300, 400, 1}})
        EXPECT_NEAR(ShopViewController::NormalizedScrollValue(c.y, c.offset, c.content, c.viewport), c.expected, 1e-5) << c.y << " " << c.content;
}

TEST_F(Shop, AtLevelFiveOpeningTheShopClosesTheTutorialHand) {
    int closed = 0;
    Bootstrap()->FollowEvent<CloseHandTutorialSignal>(K::Callback<CloseHandTutorialSignal&>([&](CloseHandTutorialSignal&) { ++closed; }), nullptr);
    // Level 6 comes first and must leave the count at 0, so the single signal counted afterwards
    // can only come from the opening at level 5.
    for (int level : {6, 5}) {
        PersistentDataService::SetInt("CurrentLevel", level);
        // The menu is opened in the first round only; the second reuses the existing bar.
        if (!bar) OpenMenu();
        OpenShop();
        EXPECT_EQ(closed, level == 5 ? 1 : 0) << level;
        GoHome();
    }
}

}  // namespace
