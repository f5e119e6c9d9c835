// The HUD over the board of the "Gameplay" scene, driven by the pointer: its tabs and panels, the
// settings switches and the Home button, the hint button's price, badge and rules, the rewarded coin
// button and the idle tilt, as the remote configuration sets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "architecture/ContextExtensions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/Localization.h"
#include "framework/core/PersistentData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/CurrencyClaimView.h"
#include "game/economy/PlayerInventory.h"
#include "game/shop/ShopSections.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/StoreSimulator.h"
#include "game/gameplay/SavedLevel.h"
#include "game/gameplay/Utf.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudView.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoBox.h"

namespace {

namespace K = Quenor::Kelvar;

class HudSceneTest : public Lexora::AppTesting::HudSceneFixture {
protected:
    void SetUp() override {
        HudSceneFixture::SetUp();
        HapticsTesting::Reset();
    }
    void TearDown() override {
        HapticsTesting::Reset();
        HudSceneFixture::TearDown();
    }
    // A remote value as the fetched configuration would serve it, before the scene opens.
    static void Remote(const char* key, const char* json) {
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict[key] = json;
        RCService::Reset();
    }
    static std::shared_ptr<PlayerInventory> Inventory() { return K::RootContextCreator::ProjectContext()->Resolve<PlayerInventory>(); }
    // A tap and the panels' animation after it.
    void Tap(Engine::Component* c) {
        HudSceneFixture::Tap(c);
        StepFor(0.6, 1.0 / 60);
    }
    // A placed word of the board short of its points and shorter than a praise asks.
    std::vector<HexagonTileController*> ShortWord() {
        for (const std::string& w : board->LiveLevelModel()->placedWords) {
            if (Utf::ToUtf16(w).size() > 4 || board->Score() + board->GetScoreOfWord(w) >= board->MaxScore()) continue;
            if (const auto& tiles = board->FindTilesForWord(w)) return *tiles;
        }
        return {};
    }
    int Coins() const { return Inventory()->Get<Coin>(); }
    // The player's coins and hints set through the inventory (the HUD follows its changes).
    static void Hold(int coins, int hints) {
        auto inventory = Inventory();
        inventory->AddCurrency<Coin>(coins - inventory->Get<Coin>(), "test");
        inventory->AddCurrency<Hint>(hints - inventory->Get<Hint>(), "test");
    }
};

// Each tab opens its panel over the faded, untouchable board; the same tab again closes it. The
// found words are the board's; the switches store the player's choice and the game follows it.
TEST_F(HudSceneTest, TabsOpenTheirPanelsAndTheSwitchesRuleTheGame) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Engine::CanvasGroup* boardGroup = driver->boardView->_canvasGroup;
    ASSERT_NE(boardGroup, nullptr);
    EXPECT_EQ(hud->carrier->CurrentTab(), HUDView::LEVEL_TAB);

    // A traced word sounds each step of its path and ticks with the vibration on.
    Quenor::Ostrel::PersistentData::Set<bool>("Vibration", true);
    Engine::Audio::Silent()->ClearCalls();
    HapticsTesting::ClearPlayedPulses();
    const auto word = ShortWord();
    ASSERT_FALSE(word.empty());
    Trace(driver->boardView, word);
    int steps = 0;
    for (const std::string& line : Engine::Audio::Silent()->CallLines()) steps += line.find("sfx_trace_step") != std::string::npos;
    EXPECT_EQ(steps, static_cast<int>(word.size())) << "one step sound a tile";
    EXPECT_GE(HapticsTesting::PlayedPulses().size(), word.size()) << "one tick a tile";
    StepFor(1.5, 1.0 / 30);
    ASSERT_EQ(board->FoundWords().size(), 1u);

    struct Case {
        int tab;
        const char* what;
    } cases[] = {{HUDView::CURRENCY_TAB, "shop"}, {HUDView::FOUND_WORDS_TAB, "found words"}, {HUDView::SETTINGS_TAB, "settings"}};
    for (const Case& c : cases) {
        HudTabButton* tab = hud->tabs[static_cast<std::size_t>(c.tab)];
        Engine::Audio::Silent()->ClearCalls();
        Tap(tab);
        bool clicked = false;
        for (const std::string& line : Engine::Audio::Silent()->CallLines()) clicked = clicked || line.find("sfx_tap") != std::string::npos;
        EXPECT_TRUE(clicked) << c.what << ": the tab's press sounds";
        EXPECT_EQ(hud->carrier->CurrentTab(), c.tab) << c.what;
        EXPECT_TRUE(tab->content->GameObject()->ActiveSelf()) << c.what;
        EXPECT_FLOAT_EQ(boardGroup->Alpha(), 0) << c.what;
        EXPECT_FALSE(boardGroup->BlocksRaycasts()) << c.what;
        EXPECT_FALSE(buttons->canvasGroup->BlocksRaycasts()) << c.what;
        if (c.tab == HUDView::FOUND_WORDS_TAB) {
            EXPECT_EQ(hud->foundWordsContent->ShownWords(), board->FoundWords());
        }
        // The level pill still names the level: its title and number are not in the hidden content.
        StepFor(0.5, 1.0 / 30);
        for (QuenorTMP* text : {hud->levelContent->title, hud->levelContent->numberTitle}) {
            EXPECT_TRUE(text->GameObject()->ActiveInHierarchy()) << c.what;
            EXPECT_FALSE(text->GetText().empty()) << c.what;
            for (Engine::GameObject* g = text->GameObject(); g; g = g->Parent())
                if (auto* group = g->GetComponent<Engine::CanvasGroup>()) {
                    EXPECT_GT(group->Alpha(), 0.99f) << c.what << ": " << g->Name();
                }
        }
        Tap(tab);
        EXPECT_EQ(hud->carrier->CurrentTab(), HUDView::LEVEL_TAB) << c.what;
        EXPECT_FLOAT_EQ(boardGroup->Alpha(), 1) << c.what;
        EXPECT_FALSE(tab->content->GameObject()->ActiveSelf()) << c.what;
    }

    // Sound effects and vibration off: a traced word is silent and still.
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    GameplaySettingsContent* settings = hud->settingsContent;
    ASSERT_TRUE(settings->_sound.on && settings->_vibration.on);
    Tap(settings->_sound.button);
    Tap(settings->_vibration.button);
    EXPECT_FALSE(settings->_sound.on);
    EXPECT_EQ(settings->_sound.icon->GetSprite(), Engine::Sprites::Get("icon_sound_off")) << "the icon follows the switch";
    EXPECT_FALSE(settings->_vibration.on);
    ASSERT_NE(Engine::Sprites::Get("icon_vibration_off"), nullptr);
    EXPECT_EQ(settings->_vibration.icon->GetSprite(), Engine::Sprites::Get("icon_vibration_off")) << "off looks off, not only a grey ring";
    EXPECT_FALSE(PersistentDataService::GetBool("Sfx"));
    EXPECT_FALSE(PersistentDataService::GetBool("Vibration"));
    EXPECT_TRUE(PersistentDataService::GetBool("Music"));
    // The music switch: silent at once in the level, and playing again when switched back on.
    Tap(settings->_music.button);
    EXPECT_FALSE(PersistentDataService::GetBool("Music"));
    EXPECT_FALSE(Engine::Audio::Silent()->IsMusicPlaying());
    Tap(settings->_music.button);
    EXPECT_TRUE(PersistentDataService::GetBool("Music"));
    EXPECT_TRUE(Engine::Audio::Silent()->IsMusicPlaying());
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    Engine::Audio::Silent()->ClearCalls();
    HapticsTesting::ClearPlayedPulses();
    const auto second = ShortWord();
    ASSERT_FALSE(second.empty());
    Trace(driver->boardView, second);
    for (const std::string& line : Engine::Audio::Silent()->CallLines()) EXPECT_EQ(line.find("PlayOneShot"), std::string::npos) << line;
    EXPECT_TRUE(HapticsTesting::PlayedPulses().empty());
    // Opened again, the panel shows what is stored.
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    EXPECT_FALSE(settings->_sound.on);
    EXPECT_EQ(settings->_sound.icon->GetSprite(), Engine::Sprites::Get("icon_sound_off")) << "reopened as stored";
    EXPECT_EQ(settings->_vibration.icon->GetSprite(), Engine::Sprites::Get("icon_vibration_off")) << "reopened as stored";
    EXPECT_TRUE(settings->_music.on);
    EXPECT_EQ(settings->_music.icon->GetSprite(), Engine::Sprites::Get("icon_music_on"));
}

// Home in the settings panel: the level is saved as it stands and the flow is asked for the menu.
TEST_F(HudSceneTest, HomeInTheSettingsSavesTheLevelAndLoadsTheMenu) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    std::vector<bool> menuLoads;
    K::RootContextCreator::BootstrapContext()->FollowEvent<LoadMenuSignal>(
        K::Callback<LoadMenuSignal&>([&](LoadMenuSignal& s) { menuLoads.push_back(s.isDaily); }), nullptr);
    const auto word = ShortWord();
    ASSERT_FALSE(word.empty());
    Trace(driver->boardView, word);
    StepFor(1.5, 1.0 / 30);
    const std::vector<std::string> found = board->FoundWords();
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    HudSceneFixture::Tap(hud->settingsContent->_quitButton);
    EXPECT_EQ(menuLoads, (std::vector<bool>{false}));
    auto saved = SavedLevel::Read(GameMode::Normal);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->foundWords, found);
    EXPECT_TRUE(PersistentDataService::GetBool("IsLevelUnfinished"));
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 3) << "a level left is not won";
}

// The badge shows the remote price of the next hint and the board charges the same; with too few
// coins the tap opens the shop; an owned hint is spent first.
TEST_F(HudSceneTest, TheHintButtonChargesTheRemotePriceItShows) {
    Remote("hint_coin_parity_v3", R"({"values":[60,75]})");
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Hold(100, 0);
    GameplayBoosterButton* hint = buttons->_gameplayHintButton;
    ASSERT_TRUE(hint->GameObject()->ActiveInHierarchy()) << "the hint button shows on level 3";
    ASSERT_TRUE(hint->Interactable());
    EXPECT_EQ(buttons->_hintBadge->State(), HintButtonState::Buy);
    EXPECT_EQ(buttons->_hintBadge->coinAmountTextBox->GetText(), "60");

    Engine::Audio::Silent()->ClearCalls();
    Tap(hint);
    EXPECT_EQ(Coins(), 40) << "the board took the price the badge showed";
    bool sounded = false;
    for (const std::string& line : Engine::Audio::Silent()->CallLines()) sounded = sounded || line.find("sfx_hint") != std::string::npos;
    EXPECT_TRUE(sounded) << "the hint's sound";
    EXPECT_TRUE(board->OutlineHint().IsValid());
    EXPECT_EQ(buttons->_hintBadge->coinAmountTextBox->GetText(), "75") << "the next hint's price";
    EXPECT_EQ(hud->coinText->GetText(), "40");

}

TEST_F(HudSceneTest, TooFewCoinsForTheHintOpenTheShop) {
    Remote("hint_coin_parity_v3", R"({"values":[60,75]})");
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Hold(59, 0);
    Tap(buttons->_gameplayHintButton);
    EXPECT_EQ(Coins(), 59);
    EXPECT_FALSE(board->OutlineHint().IsValid());
    EXPECT_EQ(hud->carrier->CurrentTab(), HUDView::CURRENCY_TAB);
}

TEST_F(HudSceneTest, AnOwnedHintIsSpentBeforeAnyCoin) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Hold(100, 2);
    EXPECT_EQ(buttons->_hintBadge->State(), HintButtonState::Hint);
    EXPECT_EQ(buttons->_hintBadge->hintAmountTextBox->GetText(), "2");
    Tap(buttons->_gameplayHintButton);
    EXPECT_TRUE(board->OutlineHint().IsValid());
    EXPECT_EQ(Inventory()->Get<Hint>(), 1);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(buttons->_hintBadge->hintAmountTextBox->GetText(), "1");
}

// A page claim in a level: the HUD has only a coin counter, so the coins count up and the rubies,
// which no counter will count, are shown at once.
TEST_F(HudSceneTest, APageClaimCountsUpOnlyTheHudsCoins) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Hold(100, 0);
    auto inventory = Inventory();
    inventory->AddCurrency<Coin>(25, "test", true);
    inventory->AddCurrency<Ruby>(3, "test", true);
    auto helper = K::RootContextCreator::ProjectContext()->Resolve<AnimationComponentHelper>();
    ASSERT_EQ(helper->currentPageCoinHolderButton, hud->coinHolder);
    EXPECT_EQ(helper->currentPageRubyHolderButton, nullptr);
    EXPECT_EQ(hud->coinText->GetText(), "100");

    auto claim = std::make_shared<ClaimCurrentPageCurrencySignal>(
        RewardList{std::make_shared<CurrencyInfo>("coin", 25), std::make_shared<CurrencyInfo>("ruby", 3)});
    claim->UseAnimationValues = true;
    int completed = 0;
    claim->OnComplete = [&] { ++completed; };
    K::RootContextCreator::ProjectContext()->SendEvent(claim, nullptr);
    EXPECT_EQ(inventory->GetCurrency<Ruby>(true), inventory->Get<Ruby>()) << "released: nothing counts rubies here";
    StepFor(0.3, 1.0 / 60);
    const int midway = std::stoi(hud->coinText->GetText());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 125);
    StepFor(2.0, 1.0 / 60);
    EXPECT_EQ(hud->coinText->GetText(), "125");
    EXPECT_EQ(completed, 1);
}

// The in-level shop: the coin counter opens the in-game offers (remove-ads first, the menu-only
// bundle left out) and the coin packs. Offline a pack looks disabled, its tap shows the one
// no-internet box, and the panel's own 15 s recheck brings the look back.
TEST_F(HudSceneTest, TheCoinCounterOpensTheInGameOffersAndOfflinePacksExplainThemselves) {
    Remote("bundle_items_parameters", R"({"Bundles":{
        "s":{"id":"lxstarterpack1","type":["coin","hint"],"amount":[500,5],"price":2.99,"name":"StarterPack","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":"BestValue"},
        "b":{"id":"lxbundle1","type":["coin","hint"],"amount":[1200,10],"price":4.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":1,"badge":""},
        "m":{"id":"lxbundle2","type":["coin","hint"],"amount":[6000,40],"price":19.99,"name":"BigBundle","isActiveInGameShop":false,"isActiveInMenuShop":true,"order":2,"badge":""}}})");
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Tap(hud->tabs[HUDView::CURRENCY_TAB]);
    CurrencyContent* shop = hud->currencyContent;
    ASSERT_TRUE(shop->GameObject()->ActiveInHierarchy());
    std::vector<std::string> ids;
    for (BundleItemView* item : shop->_bundleContent->BundleItems()) ids.push_back(item->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"lxstarterpack1", "lxbundle1"})) << "the in-game offers by order, the menu-only one left out";
    EXPECT_EQ(PersistentDataService::GetInt("DailyGiftSeenDay"), ShopDates::Today()) << "the menu's shop badge is seen";

    ShopItemView* pack = shop->_coinPackContent->coinItems[0];
    EXPECT_FALSE(pack->LooksEnabled());
    auto openBoxes = [&] {
        int n = 0;
        for (Engine::GameObject* child : shop->GameObject()->Children())
            if (auto* box = child->GetComponent<InfoBoxSmall>(); box && box->IsOpen()) ++n;
        return n;
    };
    Tap(pack->button);
    EXPECT_EQ(openBoxes(), 1);
    EXPECT_EQ(shop->GameObject()->Children().back()->GetComponent<InfoBoxSmall>()->textHolder->GetText(),
              Quenor::Ostrel::Localization::GetText("InternetConnectionRequired"));
    StepFor(3.5, 1.0 / 30);
    EXPECT_EQ(openBoxes(), 0) << "closed after 3 s and back in its pool";
    EXPECT_EQ(Coins(), 0) << "nothing bought offline";

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    StepFor(15.5, 0.5);
    EXPECT_TRUE(pack->LooksEnabled()) << "the 15 s recheck";
    Engine::Application::SetInternetReachability(std::nullopt);

    // Closed and opened again: the same sections, not rebuilt.
    Tap(shop->_closeButton);
    Tap(hud->tabs[HUDView::CURRENCY_TAB]);
    EXPECT_EQ(shop->_coinPackContent->coinItems[0], pack);
    EXPECT_EQ(shop->BuildCount(), 1);
}

// A bundle bought in a level grants its coins and hints through the claim popup, and the hint
// button's badge is refreshed to the new hints.
TEST_F(HudSceneTest, ABundleBoughtInALevelRefreshesTheHintBadge) {
    Remote("bundle_items_parameters", R"({"Bundles":{
        "s":{"id":"lxstarterpack1","type":["coin","hint"],"amount":[500,5],"price":2.99,"name":"StarterPack","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":0,"badge":"BestValue"},
        "b":{"id":"lxbundle1","type":["coin","hint"],"amount":[1200,10],"price":4.99,"name":"SmallBundle","isActiveInGameShop":true,"isActiveInMenuShop":true,"order":1,"badge":""},
        "m":{"id":"lxbundle2","type":["coin","hint"],"amount":[6000,40],"price":19.99,"name":"BigBundle","isActiveInGameShop":false,"isActiveInMenuShop":true,"order":2,"badge":""}}})");
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    Hold(0, 0);
    int refreshes = 0;
    K::RootContextCreator::ProjectContext()->FollowEvent<RefreshHintBadgeSignal>(
        K::Callback<RefreshHintBadgeSignal&>([&](RefreshHintBadgeSignal&) { ++refreshes; }), nullptr);
    Tap(hud->tabs[HUDView::CURRENCY_TAB]);
    BundleItemView* starter = hud->currencyContent->_bundleContent->BundleItems()[0];
    ASSERT_EQ(starter->Id, "lxstarterpack1");
    // Scrolled down to the bundles, under the coins.
    hud->currencyContent->_content->GameObject()->Parent()->GetComponent<Engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    StepFor(0.3, 1.0 / 30);
    Engine::Purchasing::StoreSimulator::SetOutcome("lxstarterpack1", "");
    Tap(starter->button);
    auto* claims = Engine::SceneManager::FindObjectOfType<CurrencyClaimView>();
    ASSERT_NE(claims, nullptr) << "the claim popup opens over the level";
    for (int i = 0; i < 3; ++i) {
        Tap(claims);
        StepFor(0.5, 1.0 / 30);
    }
    StepFor(3.0, 1.0 / 30);
    EXPECT_EQ(Inventory()->Get<Hint>(), 5);
    EXPECT_GE(refreshes, 1);
    EXPECT_EQ(buttons->_hintBadge->State(), HintButtonState::Hint);
    EXPECT_EQ(buttons->_hintBadge->hintAmountTextBox->GetText(), "5");
    EXPECT_TRUE(PersistentDataService::GetBool("IsStarterPack1Purchased"));
}

// Level 2 under the new tutorial flow keeps the bottom buttons hidden; without it the hint button
// shows and the level's hint tutorial opens on it once the board has appeared.
TEST_F(HudSceneTest, LevelTwoHintButtonFollowsTheTutorialFlow) {
    ASSERT_TRUE(Play(2)) << "level 2 of EN did not open";
    EXPECT_FALSE(buttons->_gameplayHintButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(buttons->_gameplayRewardedButton->GameObject()->ActiveSelf());
}

TEST_F(HudSceneTest, LevelTwoWithoutTheNewFlowOpensTheHintTutorial) {
    Remote("tutorial_flow_parameters", R"({"isActive":false,"tutorialLevelCount":3})");
    ASSERT_TRUE(Play(2)) << "level 2 of EN did not open";
    EXPECT_TRUE(buttons->_gameplayHintButton->GameObject()->ActiveSelf());
    auto* tutorial = Engine::SceneManager::FindObjectOfType<TutorialView>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->GameObject()->ActiveInHierarchy()) << "the board's appearance opens the hint tutorial";
    EXPECT_FALSE(tutorial->InfoText()->GetText().empty());
    EXPECT_TRUE(buttons->_gameplayHintButton->Interactable()) << "the tutorial asks for the hint button";
}

// The rewarded coin button from its level: the ad watched to its end pays its coins into the
// inventory and the HUD shows the new balance once the claim has counted it up.
TEST_F(HudSceneTest, TheRewardedCoinButtonPaysThroughTheAdAndTheInventory) {
    Remote("in_game_rewarded_parameters", R"({"isActive":true,"minLevel":3,"coinAmount":25})");
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    GameplayBoosterButton* rewarded = buttons->_gameplayRewardedButton;
    ASSERT_TRUE(rewarded->GameObject()->ActiveInHierarchy());
    WaitForAdFill();
    ASSERT_TRUE(rewarded->Interactable()) << "the test network's ad has loaded";
    const int before = Coins();
    Tap(rewarded);
    ASSERT_NE(TestAdPage::Current(), nullptr) << "the test ad's page";
    EXPECT_EQ(Coins(), before) << "nothing before the ad ends";
    WatchAdPage();
    EXPECT_EQ(TestAdPage::Current(), nullptr);
    EXPECT_EQ(Coins(), before + 25);
    // The claim over the level counts them up; the HUD's counter rises once it has, never before.
    EXPECT_EQ(hud->coinText->GetText(), std::to_string(before));
    StepFor(4.0, 1.0 / 30);
    auto* claim = Engine::SceneManager::FindObjectOfType<CurrencyClaimView>();
    ASSERT_TRUE(claim && claim->Fade() && claim->Fade()->button) << "the claim popup shows";
    EXPECT_EQ(hud->coinText->GetText(), std::to_string(before));
    Tap(claim->Fade()->button);
    StepFor(3.0, 1.0 / 30);
    EXPECT_EQ(hud->coinText->GetText(), std::to_string(before + 25));

    // An ad the player leaves early pays nothing.
    WaitForAdFill();
    ASSERT_TRUE(rewarded->Interactable());
    Tap(rewarded);
    StepFor(1.0);
    CloseAdPage();
    StepFor(1.5);
    EXPECT_EQ(Coins(), before + 25);
}

// With the remote idle tilt on, an untouched hint button tilts one interval after the level starts.
TEST_F(HudSceneTest, TheIdleHintButtonTiltsAtTheRemoteInterval) {
    Remote("hint_tilt_parameters_v2", R"({"isActive":true,"durationSeconds":5})");
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    GameplayBoosterButton* hint = buttons->_gameplayHintButton;
    ASSERT_TRUE(buttons->TiltRunning());
    const int before = hint->TiltCount();
    StepFor(6.0, 1.0 / 30);
    EXPECT_GT(hint->TiltCount(), before);
}

// The day's puzzle: the level tab names the day and the puzzle's category instead of the points to go,
// and Home asks for the menu in daily mode.
TEST_F(HudSceneTest, TheDailyPuzzleShowsItsDayAndCategoryAndQuitsToTheDailyMenu) {
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 12);
    PersistentDataService::SetInt("GameMode", static_cast<int>(GameMode::DailyPuzzle));
    driver = Open();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->Controller() && driver->Controller()->LiveLevelModel()) << "the day's puzzle did not load";
    StepFor(1.5, 1.0 / 30);
    hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    ASSERT_TRUE(hud && hud->levelContent);
    LevelContent* level = hud->levelContent;
    EXPECT_TRUE(level->dailyHolder->ActiveSelf());
    EXPECT_FALSE(level->normalHolder->ActiveSelf());
    const auto& model = *driver->Controller()->LiveLevelModel();
    EXPECT_EQ(level->dailyCategory->GetText().empty(), model.category.value_or("").empty());
    EXPECT_EQ(level->numberTitle->GetText(), std::to_string(Engine::WallClock::Now().Day()));
    EXPECT_FALSE(level->title->GetText().empty()) << "the month";

    std::vector<bool> menuLoads;
    K::RootContextCreator::BootstrapContext()->FollowEvent<LoadMenuSignal>(
        K::Callback<LoadMenuSignal&>([&](LoadMenuSignal& s) { menuLoads.push_back(s.isDaily); }), nullptr);
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    HudSceneFixture::Tap(hud->settingsContent->_quitButton);
    EXPECT_EQ(menuLoads, (std::vector<bool>{true}));
}

}  // namespace
