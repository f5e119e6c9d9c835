// The shop page over the main menu on the manual clock, opened by the bar's tab and the menu's
// counters: its sections, the coin packs bought through the desktop store simulator, the daily gifts
// by local date, its special offers by order and shop, connectivity and the scroll to the ruby item.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StoreSimulator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/ads/tests/ScriptedAdNetwork.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/SalesBadge.h"
#include "game/economy/ShopService.h"
#include "framework/user/UserData.h"
#include "game/economy/CountDownText.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/MenuNeighbours.h"
#include "game/menu/MenuViews.h"
#include "game/core/services/InteractionManager.h"
#include "game/museum/heritage/ArtifactPurchasePopup.h"
#include "game/museum/heritage/HeritageInfoPages.h"
#include "game/museum/heritage/HeritageInitialClaim.h"
#include "game/museum/heritage/HeritageRoomPopup.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/ui/widgets/Fade.h"
#include "game/economy/RewardHolder.h"
#include "game/shop/HeritageShop.h"
#include "game/museumkit/HeritageService.h"
#include "game/shop/ShopSections.h"
#include "game/shop/ShopViewController.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/menukit/ComingSoonPage.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Purchasing::StoreSimulator;

constexpr int Today = 20270305;

class Shop : public MenuTesting::MenuFixture {
protected:
    using Ads = Quenor::Ostrel::Testing::ScriptedAdNetwork;
    void SetUp() override {
        MenuFixture::SetUp();
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the store starts through it, after the online services
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";   // the navigation bar comes with it
        fake->live["shop_free_gifts_parameters"] = R"({"coinAmount":25,"rubyAmount":2})";
        fake->live["in_game_rewarded_parameters"] = R"({"isActive":true,"minLevel":6,"coinAmount":40})";
        fake->live["sales_badge_parameters_v3"] = R"({"Badges":{"lxcp2940":true}})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 7);
        MenuNeighbours::Today() = [this] { return today; };
        // The rewarded offer's ad from the scripted test network, loaded before the shop opens.
        Ads::Start();
        Ads::Fill(Quenor::Ostrel::AdType::Rewarded);
    }
    void TearDown() override {
        Ads::Stop();
        MenuFixture::TearDown();
    }
    void OpenMenu() {
        project = Project();
        inventory = project->Resolve<PlayerInventory>();
        for (K::Context* child : project->ChildContexts()) {
            if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            if (!claims) claims = child->Resolve<CurrencyClaimViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        }
        ASSERT_NE(shop, nullptr);
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        K::Context* scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
        for (K::Context* child : scene->ChildContexts()) {
            if (!bar) bar = child->Resolve<NavigationBarViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            if (!home) home = child->Resolve<MenuUIButtonViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        }
        comingSoon = scene->Resolve<ComingSoonPageController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        ASSERT_NE(bar, nullptr);
        Run(1.5);   // the menu's entrance
        coins0 = inventory->GetCurrency<Coin>();
        hints0 = inventory->GetCurrency<Hint>();
        rubies0 = inventory->GetCurrency<Ruby>();
    }
    void OpenShop() {
        Tap(bar->view->ShopButton());
        Run(0.1);
        ASSERT_TRUE(shop->isOpen());
        ASSERT_NE(shop->view, nullptr);
    }
    void GoHome() {
        Tap(bar->view->HomeButton());
        Run(0.3);
    }
    static void TapItem(ShopItemView* item) { Tap(item->button); }
    // The heritage context's controllers, in the menu scene.
    template <class T> std::shared_ptr<T> InScene() const { return MenuTesting::InScene<T>(); }
    // One artifact on sale at 100 rubies since 2020, the next in 2090; heritage opens at level 10.
    void SellArtifact() {
        fake->live["heritage_parameters_v2"] =
            R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[)"
            R"({"id":"1_1","requiredRubyCount":100,"startDate":"2020-01-01 00:00:00"},)"
            R"({"id":"1_2","requiredRubyCount":100,"startDate":"2090-01-01 00:00:00"}]})";
        PersistentDataService::SetInt("CurrentLevel", 12);
    }
    void SetRubies(int amount) { inventory->AddCurrency<Ruby>(amount - inventory->GetCurrency<Ruby>(), "test"); }
    HeritagePackContent* Heritage() const { return shop->view->heritageContent; }
    CoinPackContent* Coins() const { return shop->view->coinPackContent; }
    RubyPackContent* Rubies() const { return shop->view->rubyPackContent; }
    BundleContent* Offers() const { return shop->view->bundleContent; }
    // Gained since the menu opened (the first run's own grants aside).
    int Balance() { return inventory->GetCurrency<Coin>() - coins0; }
    int Hints() { return inventory->GetCurrency<Hint>() - hints0; }
    int RubiesGained() { return inventory->GetCurrency<Ruby>() - rubies0; }
    // Through the claim popup to its end: skip the reveal, claim, finish.
    void ClaimPopup() {
        ASSERT_TRUE(claims->isOpen());
        for (int i = 0; i < 3; ++i) claims->OnFadeClick();
        Run(0.6);
    }
    std::vector<std::string> OfferIds() const {
        std::vector<std::string> ids;
        if (Offers()->RemoveAdsItem()) ids.push_back("removeads");
        for (BundleItemView* item : Offers()->BundleItems()) ids.push_back(item->Id);
        return ids;
    }

    int today = Today;
    int coins0 = 0, hints0 = 0, rubies0 = 0;
    std::shared_ptr<PlayerInventory> inventory;
    std::shared_ptr<ShopViewController> shop;
    std::shared_ptr<CurrencyClaimViewController> claims;
    std::shared_ptr<NavigationBarViewController> bar;
    std::shared_ptr<MenuUIButtonViewController> home;
    std::shared_ptr<ComingSoonPageController> comingSoon;
};

TEST_F(Shop, TheShopTabOpensThePageWithItsSectionsAndHomeClosesIt) {
    OpenMenu();
    OpenShop();
    EXPECT_FALSE(comingSoon && comingSoon->isOpen()) << "the shop is no longer a coming-soon page";
    ShopView* view = shop->view;
    EXPECT_EQ(view->title->GetText(), "Shop");
    auto helper = project->Resolve<AnimationComponentHelper>();
    EXPECT_EQ(helper->currentPageCoinHolderButton, view->coinHolder) << "claims count into the page's counter";

    // Packs: amount, store price, and the sale badge on the 2940 pack only.
    ASSERT_EQ(Coins()->coinItems.size(), 2u);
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
    EXPECT_EQ(shop->view, nullptr);
    EXPECT_NE(helper->currentPageCoinHolderButton, nullptr) << "the home page's counter again";
}

TEST_F(Shop, SectionTitlesComeInOneAfterAnotherAndTheCountersShowTheStoredBalance) {
    SellArtifact();
    OpenMenu();
    inventory->AddCurrency<Coin>(30, "test", true);   // held back for a claim animation elsewhere
    inventory->AddCurrency<Ruby>(4, "test", true);
    OpenShop();
    EXPECT_EQ(shop->view->coinHolder->ShownAmount(), inventory->GetCurrency<Coin>());
    EXPECT_EQ(shop->view->rubyHolder->ShownAmount(), inventory->GetCurrency<Ruby>());

    // The visible sections' titles, highest first: title k starts at 0.2·k and takes 0.7 s.
    std::vector<SeparatorTitle*> titles;
    for (QuenorTMP* text : {Offers()->title, Coins()->title, Rubies()->title, Heritage()->title}) {
        if (!text || !text->GameObject()->ActiveInHierarchy()) continue;
        auto* separator = text->GameObject()->Parent()->GetComponent<SeparatorTitle>();
        ASSERT_NE(separator, nullptr) << text->GetText();
        titles.push_back(separator);
    }
    ASSERT_GE(titles.size(), 3u);
    std::stable_sort(titles.begin(), titles.end(),
                     [](SeparatorTitle* a, SeparatorTitle* b) { return a->GameObject()->Position().y > b->GameObject()->Position().y; });
    auto alpha = [](SeparatorTitle* t) { return t->Text()->Color().a; };
    auto rule = [](SeparatorTitle* t) { return Engine::RectTransform::Of(t->LineLeft()->GameObject())->LocalScale().x; };
    // 0.1 s in: the first is on its way, the later ones wait for their turn.
    EXPECT_GT(alpha(titles[0]), 0.0f);
    EXPECT_LT(alpha(titles[0]), 1.0f);
    for (std::size_t k = 1; k < titles.size(); ++k) {
        EXPECT_EQ(alpha(titles[k]), 0.0f) << k;
        EXPECT_LT(rule(titles[k]), 0.5f) << k;
    }
    Run(0.25);   // 0.35 s: the second has begun, the third not yet
    EXPECT_GT(alpha(titles[1]), 0.0f);
    EXPECT_EQ(alpha(titles[2]), 0.0f);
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
    for (const char* failure : {"UserCancelled", "PaymentDeclined"}) {
        StoreSimulator::SetOutcome("lxcp480", failure);
        TapItem(pack);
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
    ClaimPopup();
    EXPECT_TRUE(pack->IsTappable()) << "re-enabled as the claim ends";
    EXPECT_EQ(shop->view->coinHolder->ShownAmount(), coins0 + 480);
}

TEST_F(Shop, TheCoinGiftIsTakenOncePerDateThenTheAdOfferFollows) {
    OpenMenu();
    OpenShop();
    TapItem(Coins()->rewardedCoinItem);
    EXPECT_EQ(Balance(), 25);
    EXPECT_EQ(PersistentDataService::GetInt("DailyFreeShopCoinClaimedDay"), Today);
    ASSERT_TRUE(claims->isOpen()) << "the first gift ever opens the popup";
    ClaimPopup();
    ShopItemView* free = Coins()->rewardedCoinItem;
    EXPECT_EQ(free->amountText->GetText(), "40") << "the rewarded offer after the claim";
    EXPECT_TRUE(free->priceIcon->ActiveSelf());
    EXPECT_FALSE(free->notifBadge->ActiveSelf());

    // The ad offer: watched to the end, the page's counter counts up.
    ASSERT_TRUE(Quenor::Ostrel::Ads::RewardedInter().IsReady());
    TapItem(free);
    EXPECT_EQ(Balance(), 25) << "nothing before the ad ends";
    Ads::Play(Quenor::Ostrel::AdType::Rewarded);
    Run(0.2);
    EXPECT_EQ(Balance(), 65);
    EXPECT_FALSE(claims->isOpen()) << "a page claim, no popup";

    // The next date (a month later on the same day of the month): the gift again, now a page claim.
    GoHome();
    today = 20270405;
    OpenShop();
    EXPECT_EQ(Coins()->rewardedCoinItem->amountText->GetText(), "25");
    TapItem(Coins()->rewardedCoinItem);
    EXPECT_EQ(Balance(), 90);
    EXPECT_FALSE(claims->isOpen());
}

TEST_F(Shop, OfflinePacksLookDisabledExplainThemselvesAndReturnWithTheNetwork) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    OpenMenu();
    OpenShop();
    ShopItemView* pack = Coins()->coinItems[0];
    EXPECT_FALSE(pack->LooksEnabled());
    EXPECT_TRUE(pack->IsTappable());
    TapItem(pack);
    Run(0.6);
    EXPECT_EQ(Balance(), 0) << "nothing bought offline";
    EXPECT_TRUE(Coins()->rewardedCoinItem->LooksEnabled()) << "the daily gift works offline";
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Run(ShopViewController::RecheckSeconds + 0.5);
    EXPECT_TRUE(pack->LooksEnabled()) << "enabled by the recheck, without a tap";
}

TEST_F(Shop, OffersFollowTheirOrderAndShopAndTheStarterPackGoesOnceBought) {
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
    StoreSimulator::SetOutcome(ShopService::REMOVE_ADS_ID, "");
    Tap(Offers()->RemoveAdsItem()->button);
    Run(0.6);
    EXPECT_TRUE(Quenor::Ostrel::UserData::HasPermanentNoAds());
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
    TapItem(ruby);
    EXPECT_EQ(RubiesGained(), 2) << "one a date";

    GoHome();
    PersistentDataService::SetInt("CurrentLevel", 7);
    Tap(home->view->CoinHolderButton());
    Run(0.1);
    EXPECT_FALSE(Rubies()->GameObject()->ActiveSelf()) << "no rubies without heritage";
    EXPECT_FALSE(shop->view->rubyHolder->GameObject()->ActiveSelf());
}

TEST(ShopScroll, TheValueBringsTheTargetToTheViewportsMiddle) {
    struct Case { float y, offset, content, viewport, expected; };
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
    for (int level : {6, 5}) {
        PersistentDataService::SetInt("CurrentLevel", level);
        if (!bar) OpenMenu();
        OpenShop();
        EXPECT_EQ(closed, level == 5 ? 1 : 0) << level;
        GoHome();
    }
}

}  // namespace

namespace {

TEST_F(Shop, TheHeritageItemSellsTheArtifactOnlyForRubiesEnoughAndCancellingGivesItBack) {
    SellArtifact();
    OpenMenu();
    int asked = 0;
    Bootstrap()->FollowEvent<OpenArtifactAreYouSurePopupSignal>(
        K::Callback<OpenArtifactAreYouSurePopupSignal&>([&](OpenArtifactAreYouSurePopupSignal&) { ++asked; }), nullptr);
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

    Tap(item->button);   // 99 of 100
    EXPECT_TRUE(Heritage()->InfoBoxOpen()) << "InsufficientRubies";
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(item->IsTappable());
    Run(3.5);
    EXPECT_FALSE(Heritage()->InfoBoxOpen()) << "it closes by itself";

    SetRubies(100);
    auto confirmation = InScene<ArtifactAreYouSurePopupViewController>();
    ASSERT_NE(confirmation, nullptr);
    Tap(item->button);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(item->IsTappable());
    ASSERT_TRUE(confirmation->isOpen());
    EXPECT_EQ(confirmation->view->ClaimButton()->buttonText->GetText(), "100");
    Run(0.6);
    Tap(confirmation->view->CloseButton());
    Run(0.6);
    EXPECT_FALSE(confirmation->isOpen());
    EXPECT_TRUE(item->IsTappable()) << "cancel gives the item back";
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 100);

    // A page change closes it too.
    Tap(item->button);
    ASSERT_TRUE(confirmation->isOpen());
    GoHome();
    EXPECT_FALSE(confirmation->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 100);
    OpenShop();
    EXPECT_TRUE(Heritage()->HeritageShopItem()->IsTappable());
}

TEST_F(Shop, ConfirmingBuysTheArtifactThenTheAnimationLeadsToItsHeritageRoom) {
    SellArtifact();
    OpenMenu();
    int museum = 0;
    std::string room;
    Bootstrap()->FollowEvent<NavigateToMuseumSignal>(
        K::Callback<NavigateToMuseumSignal&>([&](NavigateToMuseumSignal& s) { museum += s.isFromArtifactPurchase ? 1 : 100; }), nullptr);
    Bootstrap()->FollowEvent<NavigateToHeritageSignal>(K::Callback<NavigateToHeritageSignal&>([&](NavigateToHeritageSignal& s) {
        room = (s.artifactMetaData ? s.artifactMetaData->id : "") + "/" + (s.heritageMetaData ? s.heritageMetaData->id : "");
    }), nullptr);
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
    Tap(confirmation->view->ClaimButton());
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 30) << "one purchase";
    ASSERT_NE(confirmation->ClaimAnimator(), nullptr);
    EXPECT_FLOAT_EQ(confirmation->ClaimAnimator()->PhaseTwoStart(), 1.0f) << "the claim button has its stroke";
    // The copy's frame keeps the card's shape (left corners rounded) until 1.2 s, then rounds all four alike.
    Run(1.1);
    ASSERT_NE(confirmation->ClaimAnimator()->Copy(), nullptr);
    SDFBox* mask = confirmation->ClaimAnimator()->Copy()->MaskBox();
    ASSERT_NE(mask, nullptr);
    EXPECT_GT(mask->CornerRadius().TopLeft, mask->CornerRadius().TopRight);
    Run(0.2);
    for (float r : {mask->CornerRadius().TopRight, mask->CornerRadius().BottomLeft, mask->CornerRadius().BottomRight})
        EXPECT_EQ(r, mask->CornerRadius().TopLeft);
    Run(0.9);   // just before T + 1.4
    EXPECT_EQ(museum, 0);
    ASSERT_NE(confirmation->ClaimAnimator()->Copy(), nullptr);
    EXPECT_TRUE(confirmation->ClaimAnimator()->Copy()->GameObject()->ActiveSelf()) << "the copy replaced the item";
    Run(0.4);
    EXPECT_EQ(museum, 1);
    EXPECT_EQ(room, "1_1/1");
    EXPECT_FALSE(confirmation->isOpen());
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
    // The museum opened on the bought artifact's heritage room, which the back button leaves.
    auto heritageRoom = InScene<HeritageRoomPopUpViewController>();
    ASSERT_NE(heritageRoom, nullptr);
    ASSERT_TRUE(heritageRoom->isOpen());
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
    EXPECT_LE(item->counter->textHolder->PreferredWidth() + 24, chip + 0.5f) << item->counter->textHolder->GetText();
    EXPECT_FALSE(item->layoutGroup->Enabled());
    EXPECT_FALSE(item->contentSizeFitter->Enabled());
}

TEST_F(Shop, TheFirstRubiesCountUpOnceTheirPopupIsTappedAndLightTheMuseumBadge) {
    fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":250,"hintAmount":3,"rubyAmount":5})";
    OpenMenu();
    SetRubies(5);
    int badges = 0;
    Bootstrap()->FollowEvent<EnableMuseumBadgeSignal>(K::Callback<EnableMuseumBadgeSignal&>([&](EnableMuseumBadgeSignal&) { ++badges; }), nullptr);
    auto popup = InScene<HeritageInitialCurrencyClaimViewController>();
    ASSERT_NE(popup, nullptr);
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
    TakeAudioCalls();
    popup->OnFadeClick();
    Run(0.6);
    int coins = 0;
    for (const std::string& line : TakeAudioCalls()) coins += line.rfind("PlayOneShot(sfx_coin", 0) == 0;
    EXPECT_EQ(coins, 11) << "count-once and ten counting sounds 0.05 s apart";
    EXPECT_EQ(view->rubyHolder->ShownAmount(), 5);
    EXPECT_EQ(badges, 0);
    Run(1.0);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(badges, 1);
}

// The heritage info pages at the menu start with artifacts active: the first rubies once, the queue
// moving on, the replay granting nothing.
class HeritagePages : public Shop {
protected:
    void SetUp() override {
        Shop::SetUp();
        SellArtifact();
        fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":250,"hintAmount":3,"rubyAmount":5})";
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
    EXPECT_EQ(claimView->rubyHolder->ShownAmount(), 7) << "counted from balance − amount";
    // The queue's turn lasts until the claim has closed, so no next popup opens over it.
    EXPECT_EQ(pagesReported, 0);
    EXPECT_TRUE(QueueBusy());
    Run(0.5);
    claimView->fade->button->Press();   // ends the reveal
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
    project->Resolve<ISceneManager>()->LoadMenuFromAdminPanel();
    Frame();
    Frame();
    Run(1.5);
    pages = InScene<HeritageInfoViewController>();
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 12);
    EXPECT_EQ(pagesReported, 1);
    EXPECT_FALSE(QueueBusy());
}

TEST_F(HeritagePages, TheReplayFromTheMuseumGrantsNothingAndOpensNoClaim) {
    PersistentDataService::SetBool("HeritageInfoSeen", true);
    StartMenu(3);
    EXPECT_FALSE(pages->isOpen());
    // Without the replay flag, pages already seen stay shut.
    project->SendEvent(std::make_shared<HeritageInfoPopupSignal>(false, ""), nullptr);
    EXPECT_FALSE(pages->isOpen());
    project->SendEvent(std::make_shared<HeritageInfoPopupSignal>(true, "Shop"), nullptr);
    ASSERT_TRUE(pages->isOpen());
    EXPECT_TRUE(pages->IsReplay());
    EXPECT_NE(pages->view->Title()->GetText(), "Heritage") << "the title key replaces the title";
    TapPagesBackdrop();
    TapPagesBackdrop();
    Run(0.1);
    EXPECT_FALSE(pages->isOpen());
    EXPECT_FALSE(pages->IsReplay());
    EXPECT_EQ(claimsAsked, 0);
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 3);
    EXPECT_TRUE(PersistentDataService::GetBool("HeritageInfoSeen"));
}

TEST_F(HeritagePages, InactiveArtifactsQueueNothing) {
    fake->live["heritage_parameters_v2"] = R"({"isActive":false})";
    StartMenu(0);
    EXPECT_FALSE(pages->isOpen());
    EXPECT_FALSE(PersistentDataService::GetBool("HeritageInfoSeen"));
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), 0);
    EXPECT_EQ(pagesReported, 0);
}

}  // namespace
