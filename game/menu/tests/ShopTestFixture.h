// The shop fixture: the shop page over the main menu on the manual clock, the desktop store simulator
// and today's date; included by the shop tests' units, one copy each.
#pragma once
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

namespace ShopTesting {

namespace K = Quenor::Kelvar;
using Engine::Purchasing::StoreSimulator;

// The day is packed as year, month and day digits. Being fixed, it keeps the tests independent of
// the machine's calendar.
constexpr int Today = 20270305;

// A test writes its records and saved data first, then calls OpenMenu, and then uses the helpers.
// The pointers below stay null until OpenMenu has filled them, and the section accessors go
// through shop without checking it.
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
        // Keeps the heritage pages from opening over the menu; tests of those pages set it back to
        // false.
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        // Level 7 is enough for the rewarded coins (6) but not for heritage, which SellArtifact
        // opens by raising the level to 12.
        PersistentDataService::SetInt("CurrentLevel", 7);
        // The callback reads the member at the moment it is asked, so a test can move to another
        // day by assigning today.
        MenuNeighbours::Today() = [this] { return today; };
        // The rewarded offer's ad from the scripted test network, loaded before the shop opens.
        Ads::Start();
        // The network has to be started before an ad can be filled into it.
        Ads::Fill(Quenor::Ostrel::AdType::Rewarded);
    }
    void TearDown() override {
        // Stopped before the base fixture is taken down, the reverse of the order in SetUp.
        Ads::Stop();
        MenuFixture::TearDown();
    }
    // It returns void because the ASSERT macros leave the function with a plain return. A failed
    // one ends this helper, not the calling test.
    void OpenMenu() {
        project = Project();
        inventory = project->Resolve<PlayerInventory>();
        // The shop and the claim popup belong to the project's contexts and can be found before a
        // scene is loaded. The bar and the home buttons are searched for in the scene's contexts
        // after LoadMenu.
        for (K::Context* child : project->ChildContexts()) {
            if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            if (!claims) claims = child->Resolve<CurrencyClaimViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        }
        ASSERT_NE(shop, nullptr);
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        // The scene context is fetched after two frames, in which the requested menu is loaded.
        K::Context* scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
        for (K::Context* child : scene->ChildContexts()) {
            if (!bar) bar = child->Resolve<NavigationBarViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            if (!home) home = child->Resolve<MenuUIButtonViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        }
        comingSoon = scene->Resolve<ComingSoonPageController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        ASSERT_NE(bar, nullptr);
        Run(1.5);   // the menu's entrance
        // Taken after the entrance, so that what a first run grants is already inside the
        // baseline. With 250 coins granted at the start, Balance still begins at 0.
        coins0 = inventory->GetCurrency<Coin>();
        hints0 = inventory->GetCurrency<Hint>();
        rubies0 = inventory->GetCurrency<Ruby>();
    }
    // Needs OpenMenu first, since the tap goes through bar. The view is asserted here because the
    // section accessors dereference it.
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
        // Must run before the project is created, so that the game starts with this record.
        fake->live["heritage_parameters_v2"] =
            R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[)"
            R"({"id":"1_1","requiredRubyCount":100,"startDate":"2020-01-01 00:00:00"},)"
            R"({"id":"1_2","requiredRubyCount":100,"startDate":"2090-01-01 00:00:00"}]})";
        PersistentDataService::SetInt("CurrentLevel", 12);
    }
    // The difference is added, not the amount itself: going from 130 to 5 adds −125.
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
        // The remove-ads offer is not one of the bundle items, so it gets an id of its own at the
        // front of the list. The bundles follow in the order the section returns them.
        if (Offers()->RemoveAdsItem()) ids.push_back("removeads");
        for (BundleItemView* item : Offers()->BundleItems()) ids.push_back(item->Id);
        return ids;
    }

    // Read through the callback set in SetUp, so assigning it changes the day for the running
    // menu.
    int today = Today;
    int coins0 = 0, hints0 = 0, rubies0 = 0;
    std::shared_ptr<PlayerInventory> inventory;
    std::shared_ptr<ShopViewController> shop;
    std::shared_ptr<CurrencyClaimViewController> claims;
    std::shared_ptr<NavigationBarViewController> bar;
    std::shared_ptr<MenuUIButtonViewController> home;
    std::shared_ptr<ComingSoonPageController> comingSoon;
};

}  // namespace ShopTesting
