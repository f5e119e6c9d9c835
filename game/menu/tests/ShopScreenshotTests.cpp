// The shop page and the heritage screens over it as their scenes open them, drawn at 375 x 667: their
// looks, and the shop's labels in each of the twenty languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/MainThreadDispatcher.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Language.h"
#include "game/menu/scenes/HeritageScenes.h"
#include "game/menu/scenes/MenuSceneOpener.h"
#include "game/menu/scenes/ShopScene.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/shop/HeritageShop.h"
#include "game/shop/ShopSections.h"
#include "game/shop/ShopViewController.h"
#include "game/ui/tests/LabelFitSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;

// The "Shop" scene as the game loads it, drawn at 375 x 667.
class ShopSceneFixture : public MenuTesting::MenuFixture {
protected:
    // The base SetUp runs first because the fake configuration written below comes from it. No
    // project is created here, so a test can still replace a record before the game starts.
    void SetUp() override {
        MenuFixture::SetUp();
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the store starts through it, after the online services
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        // The scene name is tied to its builder, which runs when a test loads the scene by that
        // name.
        Engine::SceneManager::Register(ShopScene::Name, 3, [](Engine::Scene&) { ShopScene::Build(); });
        // The shipped values of the shop's records.
        fake->live["shop_free_gifts_parameters"] = R"({"coinAmount":25,"rubyAmount":1})";
        fake->live["in_game_rewarded_parameters"] = R"({"isActive":true,"minLevel":6,"coinAmount":25})";
        fake->live["sales_badge_parameters_v3"] = R"({"Badges":{"lxcp2940":true}})";
        fake->live["bundle_items_parameters"] = R"({"Bundles":{
            "starter":{"id":"lxstarterpack1","type":["coin","hint"],"amount":[500,5],"price":2.99,"name":"StarterPack","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":"BestValue"},
            "bundle1":{"id":"lxbundle1","type":["coin","hint"],"amount":[1200,10],"price":4.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":1,"badge":""}}})";
        // Heritage is active but has nothing to sell. HeritageScreenshot::Load replaces this
        // record with one that has artifacts.
        fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2026-01-01 00:00:00","Rewards":[]})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        // Level 12 is above both limits set here: 6 for the rewarded coins and 10 for heritage.
        PersistentDataService::SetInt("CurrentLevel", 12);
        // The network state is forced, so the shop does not depend on the machine that runs the
        // test.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // The forced state is global, so it is withdrawn here; otherwise it would reach the tests
        // that run later in the same process.
        Engine::Application::SetInternetReachability(std::nullopt);
        MenuFixture::TearDown();
    }
};
class ShopScreenshot : public MenuTesting::Screen<ShopSceneFixture> {
protected:
    // A start of the game in `language`: a fresh shell builds its screens in it, then the scene opens the shop.
    std::shared_ptr<ShopViewController> OpenIn(const std::string& language, const std::function<void()>& seed = {}) {
        // The order matters: the old shell goes first, the language is set before the project
        // builds its screens, and the saved setting names the same language so that the start does
        // not choose another.
        ResetShell();
        GameContextTemplates::Register();
        LanguageHandler::SetLanguageById(language);
        PersistentDataService::SetString("Language", language);
        // The default seed is an empty function, and calling that would throw. A given seed runs
        // right before the project is created, so the game starts with its values.
        if (seed) seed();
        project = Project();
        Engine::SceneManager::LoadScene(ShopScene::Name);
        Frame();
        Frame();
        // The wait is measured from the opener's own delay, so a change to that delay moves the
        // test along with it.
        Run(ShopSceneOpener::Delay + 1.0);
        std::shared_ptr<ShopViewController> shop;
        // The controller lives in one of the project's child contexts. A child without it yields
        // null and the search goes on; the first one found is kept. If there is none, null is
        // returned, which the callers assert against.
        for (K::Context* child : project->ChildContexts())
            if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        return shop;
    }
};

// Every label of the shop fits its box in each of the twenty languages: a long title, price or badge
// shrinks or wraps by words, never splits a word or runs past its box.
TEST_F(ShopScreenshot, EveryLabelFitsItsBoxInEveryLanguage) {
    // Misfits are gathered over the whole table, so a single run names each failing label with its
    // language instead of stopping at the first.
    std::vector<std::string> misfits;
    for (const LanguageInfo& language : LanguageHandler::Table()) {
        std::shared_ptr<ShopViewController> shop = OpenIn(language.id);
        // This one has to stop the test, because the shop's view is used right after it.
        ASSERT_TRUE(shop && shop->isOpen()) << language.id;
        const std::string id = language.id;
        if (id == "GR" || id == "RU") SavePng("shop-" + id);
        for (const std::string& label : LabelFit::NotFitting(shop->view->GameObject())) misfits.push_back(id + " " + label);
    }
    // The language is shared by the whole process, so English is restored for the tests that
    // follow. It comes before the expectation, which does not end the test in any case.
    LanguageHandler::SetLanguageById("EN");
    EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
}

// The ad mark beside a price never covers the price's text: the watch-an-ad coins' "Free", in each of
// the twenty languages (the Greek "Δωρεάν" ran under the star).
TEST_F(ShopScreenshot, ThePriceIconStaysClearOfThePriceInEveryLanguage) {
    std::vector<std::string> overlaps;
    for (const LanguageInfo& language : LanguageHandler::Table()) {
        // Today's gift taken: the coins are for a rewarded ad, with the mark.
        std::shared_ptr<ShopViewController> shop =
            OpenIn(language.id, [] { PersistentDataService::SetInt("DailyFreeShopCoinClaimedDay", ShopDates::Today()); });
        // The seed has marked today's free coins as claimed, which moves the offer to its rewarded
        // form. Without it the mark checked below would not be shown.
        ASSERT_TRUE(shop && shop->isOpen()) << language.id;
        std::vector<CoinPackContent*> packs = shop->view->GameObject()->GetComponentsInChildren<CoinPackContent>();
        ASSERT_FALSE(packs.empty()) << language.id;
        ShopItemView* item = packs.front()->rewardedCoinItem;
        // The icon must be visible in the hierarchy; comparing the price with a hidden icon would
        // say nothing.
        ASSERT_TRUE(item && item->priceIcon->ActiveInHierarchy()) << language.id;
        QuenorTMP* price = item->priceText;
        ASSERT_FALSE(price->GetText().empty()) << language.id;
        // The bounds start inside out, so the first corner replaces both of them.
        float iconLeft = 1e9f, iconRight = -1e9f;
        // Taking the minimum and maximum over the corners gives the horizontal extent without
        // relying on their order.
        for (const Engine::Vector3& corner : Engine::RectTransform::Ensure(item->priceIcon)->GetWorldCorners()) {
            iconLeft = std::min(iconLeft, corner.x);
            iconRight = std::max(iconRight, corner.x);
        }
        float textLeft = 1e9f, textRight = -1e9f;
        // The drawn characters are measured rather than the label's box, which can be wider than
        // its text. Their corners are local to the label, so TransformPoint brings them into the
        // same world space as the icon's corners.
        for (const Engine::TextCharacterInfo& c : price->GetTextInfo().characterInfo) {
            // Characters that draw nothing, such as spaces, must not widen the extent.
            if (!c.isVisible) continue;
            textLeft = std::min(textLeft, price->GameObject()->TransformPoint(c.bottomLeft).x);
            textRight = std::max(textRight, price->GameObject()->TransformPoint(c.topRight).x);
        }
        // If no character was visible, the bounds are still 1e9 and −1e9 and this fails, instead
        // of letting an empty price pass as clear.
        ASSERT_LT(textLeft, textRight) << language.id << " draws no text";
        // Two ranges overlap when each begins before the other ends. Text from 10 to 40 and an
        // icon from 35 to 50 collide, as 10 < 50 and 35 < 40; an icon starting at 40 merely
        // touches and passes. Only the horizontal extent counts, and the icon may stand on either
        // side.
        if (textLeft < iconRight && iconLeft < textRight)
            overlaps.push_back(std::string(language.id) + " \"" + price->GetText() + "\" from " + std::to_string(textLeft) + ", icon to " +
                               std::to_string(iconRight));
        if (language.id == std::string("GR")) SavePng("shop-price-icon-GR");
    }
    LanguageHandler::SetLanguageById("EN");
    EXPECT_TRUE(overlaps.empty()) << ::testing::PrintToString(overlaps);
}

TEST_F(ShopScreenshot, TheShopPageWithItsOffersAndCoins) {
    project = Project();
    Engine::SceneManager::LoadScene(ShopScene::Name);
    Frame();
    Frame();
    // The run goes well past the opening, so that the page has come to rest before it is drawn.
    Run(ShopSceneOpener::Delay + 2.5);
    std::shared_ptr<ShopViewController> shop;
    for (K::Context* child : project->ChildContexts())
        if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_TRUE(shop && shop->isOpen()) << "the scene chooses the shop tab";
    SavePng("shop");
    const Color32 page(246, 241, 231, 255), teal(47, 127, 134, 255), gold(217, 164, 65, 255), ruby(194, 24, 91, 255),
        chest(140, 90, 43, 255);
    // Both bundles of the fixture's record are active in the menu shop, hence two. A bundle added
    // there changes this number and may move the points checked below.
    ASSERT_EQ(shop->view->bundleContent->BundleItems().size(), 2u);
    EXPECT_TRUE(shop->view->rubyPackContent->GameObject()->ActiveSelf());
    Expect("page", 8, 300, page);
    Expect("hero", 140, 480, teal, 20);
    // ExpectInk is given the colour of the ground, not of the text: the hero itself is checked as
    // teal, and its title is then looked for against teal.
    ExpectInk("hero title", 140, 520, 95, 30, teal);
    Expect("hero awning", 20, 586, gold);
    ExpectInk("hero coins", 30, 478, 40, 16, teal);
    Expect("hero rubies", 292, 496, ruby);
    Expect("starter pack's gift box", 59, 344, teal);
    Expect("small bundle's chest", 78, 245, chest);
}


// The two heritage scenes as the game loads them.
class HeritageScreenshot : public MenuTesting::Screen<ShopSceneFixture> {
protected:
    // The seconds are added to the opener's delay, so a test states how long its screen has been
    // open. The records and scenes are set before the project is created, and the shop scene from
    // SetUp can be loaded through here as well.
    void Load(const char* name, double seconds) {
        // 2_1 was released in the past and is on sale for 250. 2_2 lies far in the future, which
        // leaves the shop a next release to count down to.
        fake->live["heritage_parameters_v2"] =
            R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[)"
            R"({"id":"2_1","requiredRubyCount":250,"startDate":"2020-01-01 00:00:00"},)"
            R"({"id":"2_2","requiredRubyCount":250,"startDate":"2090-01-01 00:00:00"}]})";
        fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":250,"hintAmount":3,"rubyAmount":50})";
        Engine::SceneManager::Register(ArtifactPurchaseScene::Name, 4, [](Engine::Scene&) { ArtifactPurchaseScene::Build(); });
        Engine::SceneManager::Register(InitialRubyClaimScene::Name, 5, [](Engine::Scene&) { InitialRubyClaimScene::Build(); });
        Engine::SceneManager::Register(HeritageInfoScene::Name, 6, [](Engine::Scene&) { HeritageInfoScene::Build(); });
        project = Project();
        Engine::SceneManager::LoadScene(name);
        Frame();
        Frame();
        Run(MenuSceneOpener::Delay + seconds);
    }
};

TEST_F(HeritageScreenshot, TheArtifactConfirmationOverTheShop) {
    // The confirmation's own scene is loaded, so no tap in the shop is needed to bring it up.
    Load(ArtifactPurchaseScene::Name, 1.5);
    SavePng("artifact-purchase");
    const Color32 ivory(255, 253, 248, 255), gold(217, 164, 65, 255);
    Expect("card", 60, 380, ivory, 16);
    Expect("claim button", 150, 245, gold, 20);
    ExpectInk("price", 180, 232, 60, 26, gold);
    ExpectInk("title", 110, 360, 160, 24, ivory);
}

TEST_F(HeritageScreenshot, TheInfoPagesWithTheirThreeSteps) {
    // The longer wait covers the reveal of the steps, since the checks reach from the first
    // medallion down to the artifact and the closing tap line.
    Load(HeritageInfoScene::Name, 4.0);
    SavePng("heritage-info");
    const Color32 midnight(30, 42, 58, 255), ivory(255, 253, 248, 255);
    ExpectInk("title", 120, 570, 140, 30, midnight);
    Expect("first medallion", 34, 475, ivory, 16);
    // The pictures are looked for against ivory, the colour of the medallions, while the texts
    // beside them stand on the dark page.
    ExpectInk("letter tiles", 45, 465, 60, 25, ivory);
    ExpectInk("first text", 135, 460, 200, 35, midnight);
    ExpectInk("ruby", 50, 330, 45, 30, ivory);
    ExpectInk("artifact", 50, 200, 45, 35, ivory);
    ExpectInk("tap line", 110, 95, 160, 24, midnight);
}

TEST_F(HeritageScreenshot, TheFirstRubiesPopup) {
    // The popup is drawn before any tap, with its amount and tap line already on screen.
    Load(InitialRubyClaimScene::Name, 1.6);
    SavePng("initial-ruby-claim");
    const Color32 midnight(30, 42, 58, 255);
    ExpectInk("ruby pile", 140, 330, 95, 60, midnight);
    ExpectInk("title", 120, 500, 140, 26, midnight);
    ExpectInk("amount", 150, 250, 70, 30, midnight);
    ExpectInk("tap line", 110, 130, 160, 24, midnight);
}

TEST_F(HeritageScreenshot, TheShopsHeritageItemWithItsArtifactAndPrice) {
    Load(ShopScene::Name, 2.5);
    std::shared_ptr<ShopViewController> shop;
    for (K::Context* child : project->ChildContexts())
        if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_TRUE(shop && shop->isOpen());
    // The section is shown because Load has put an artifact on sale.
    ASSERT_TRUE(shop->view->heritageContent->GameObject()->ActiveSelf());
    // The points checked below hold for this scroll position alone. The short run afterwards lets
    // the page settle before it is drawn.
    shop->view->scrollRect->SetVerticalNormalizedPosition(0);   // the bottom of the page
    Run(0.3);
    SavePng("shop-heritage");
    HeritageShopItemView* item = shop->view->heritageContent->HeritageShopItem();
    EXPECT_EQ(item->nameText->GetText(), "Owl Tetradrachm") << "the artifact on sale";
    // The price comes from requiredRubyCount of 2_1 in Load, so the two have to be changed
    // together.
    EXPECT_EQ(item->button->buttonText->GetText(), "250");
    const Color32 midnight(30, 42, 58, 255), ivory(255, 253, 248, 255);
    Expect("artifact frame", 40, 250, midnight, 16);
    ExpectInk("artifact picture", 64, 170, 60, 70, midnight);
    ExpectInk("artifact name", 180, 243, 150, 20, ivory);
    // The remaining time depends on the day of the run, so the check asks for some text here and
    // not for a certain one.
    ExpectInk("countdown", 200, 172, 110, 18, ivory);
}

}  // namespace
