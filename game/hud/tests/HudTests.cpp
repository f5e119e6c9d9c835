// The HUD's rules and its tab logic on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "architecture/view/Button.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tests/UITestSupport.h"
#include "framework/core/VibrationManager.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/hud/HintRules.h"
#include "game/economy/PlayerInventory.h"
#include "game/hud/HudSeam.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudTemplate.h"
#include "game/hud/HudView.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

TEST(HintRules, PriceBadgeAndTap) {
    const std::vector<int> prices{90, 120}, empty;
    struct Case {
        const std::vector<int>* list;
        int bought, price;
    } prices_[] = {{nullptr, 0, 90}, {&empty, 3, 90}, {&prices, 0, 90}, {&prices, 1, 120}, {&prices, 2, 120}, {&prices, -1, 90}};
    for (const Case& c : prices_) EXPECT_EQ(HintRules::HintPrice(c.list, c.bought), c.price) << c.bought;

    EXPECT_EQ(HintRules::BadgeState(0), HintButtonState::Buy);
    EXPECT_EQ(HintRules::BadgeState(1), HintButtonState::Hint);
    struct Tap {
        HintButtonState state;
        int coins, price;
        HintTapOutcome outcome;
    } taps[] = {{HintButtonState::Buy, 90, 90, HintTapOutcome::BuyWithCoins},
                {HintButtonState::Buy, 89, 90, HintTapOutcome::OpenShop},
                {HintButtonState::Hint, 0, 90, HintTapOutcome::UseHint}};
    for (const Tap& t : taps) EXPECT_EQ(HintRules::Tap(t.state, t.coins, t.price), t.outcome) << t.coins;
    EXPECT_THROW(HintRules::Tap(static_cast<HintButtonState>(7), 0, 90), std::out_of_range);
    EXPECT_STREQ(HintRules::HintType(HintTapOutcome::UseHint), "hint");
    EXPECT_STREQ(HintRules::HintType(HintTapOutcome::BuyWithCoins), "coin");

    struct Shown {
        int level;
        bool newFlow, shown;
    } shown[] = {{1, false, false}, {2, false, true}, {2, true, false}, {3, true, true}};
    for (const Shown& s : shown) EXPECT_EQ(HintRules::ButtonsShown(s.level, s.newFlow), s.shown) << s.level;
}

TEST(HintRules, FoundWordOrderAndRatio) {
    EXPECT_EQ(HintRules::FoundWordsOrder({"CAT", "STAR", "ARTS"}), (std::vector<std::string>{"ARTS", "STAR", "CAT"}));
    EXPECT_TRUE(HintRules::FoundWordsOrder({}).empty());
    // Letters outside ASCII count once each.
    EXPECT_EQ(HintRules::FoundWordsOrder({"ÄÖ", "ABC"}), (std::vector<std::string>{"ABC", "ÄÖ"}));
    EXPECT_DOUBLE_EQ(HintRules::CompletionRatio(0.125), 0.12);
    EXPECT_DOUBLE_EQ(HintRules::CompletionRatio(0.375), 0.38);
    EXPECT_EQ(HintRules::FoundWordsClickedValue(12, 0.125), "level:12, ratio:0.12");
    EXPECT_EQ(HintRules::FoundWordsClickedValue(3, 1.0), "level:3, ratio:1");
}

class HudTest : public Engine::UITesting::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::TweenManager::Reset();
        store.emplace();
        PersistentDataService::DeleteAll();   // the service caches what it read in an earlier test
        HudSeam::Reset();
        inventory = std::make_shared<PlayerInventory>();
        HudSeam::SetInventory(inventory);
        boardObject = Engine::GameObject::Create("Board");
        board = boardObject->AddComponent<Engine::CanvasGroup>();
        HudSeam::Level().boardGroup = board;
        HudSeam::Level().levelNumber = 7;
        HudSeam::Level().requiredPoints = 40;
        HudSeam::Level().currentPoints = 12;
        hudRoot = Engine::GameObject::Create("HUDContext");
        built = HudTemplate::Build(*hudRoot);
    }
    void TearDown() override {
        HudSeam::Reset();
        PersistentDataService::DeleteAll();
        Quenor::Ostrel::VibrationManager::Reset();
        Engine::TweenManager::Reset();
        UITest::TearDown();
        store.reset();
    }
    HUDViewController* hud() { return built.hudController; }
    // The balance set to exactly this amount.
    template <class T> void Hold(int amount) { inventory->Add<T>(amount - inventory->Get<T>()); }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    std::optional<Engine::Testing::TemporaryPersistentData> store;
    std::shared_ptr<PlayerInventory> inventory;
    Engine::GameObject* boardObject = nullptr;
    Engine::GameObject* hudRoot = nullptr;
    Engine::CanvasGroup* board = nullptr;
    HudTemplate::Built built;
};

TEST_F(HudTest, TabsOpenBlockTheBoardAndASecondTapCloses) {
    Frame();
    EXPECT_EQ(hud()->CurrentTab(), HUDView::LEVEL_TAB);
    EXPECT_EQ(built.hud->levelContent->counterText->GetText(), "28");
    EXPECT_FALSE(built.hud->tabs[HUDView::LEVEL_TAB]->button->Interactable());

    for (int tab : {HUDView::CURRENCY_TAB, HUDView::FOUND_WORDS_TAB, HUDView::SETTINGS_TAB}) {
        built.hud->tabs[tab]->button->Press();
        Frames(30);
        EXPECT_EQ(hud()->CurrentTab(), tab);
        EXPECT_TRUE(hud()->BoardBlocked());
        EXPECT_FLOAT_EQ(board->Alpha(), 0);
        EXPECT_FALSE(board->Interactable());
        EXPECT_FALSE(board->BlocksRaycasts());
        EXPECT_FALSE(built.buttons->canvasGroup->BlocksRaycasts());
        EXPECT_TRUE(built.hud->tabs[tab]->content->GameObject()->ActiveSelf());
        EXPECT_TRUE(built.hud->tabs[HUDView::LEVEL_TAB]->button->Interactable());
        built.hud->tabs[tab]->button->Press();   // the same tab again: back to the board
        Frames(30);
        EXPECT_EQ(hud()->CurrentTab(), HUDView::LEVEL_TAB);
        EXPECT_FLOAT_EQ(board->Alpha(), 1);
        EXPECT_TRUE(board->Interactable());
        EXPECT_FALSE(built.hud->tabs[tab]->content->GameObject()->ActiveSelf());
    }
    // Straight from one panel to another; the level tab closes; the shop is built once.
    hud()->CurrencyAction();
    hud()->SettingsAction();
    Frames(30);
    EXPECT_EQ(hud()->CurrentTab(), HUDView::SETTINGS_TAB);
    EXPECT_FALSE(built.hud->currencyContent->GameObject()->ActiveSelf());
    built.hud->tabs[HUDView::LEVEL_TAB]->button->Press();
    Frames(30);
    EXPECT_EQ(hud()->CurrentTab(), HUDView::LEVEL_TAB);
    hud()->CurrencyAction();
    EXPECT_EQ(built.hud->currencyContent->BuildCount(), 1);
}

TEST_F(HudTest, FoundWordsAreRebuiltAtEveryOpening) {
    Frame();
    HudSeam::Level().foundWords = {"CAT", "STAR", "ARTS"};
    hud()->FoundWordsAction();
    EXPECT_EQ(built.hud->foundWordsContent->ShownWords(), (std::vector<std::string>{"ARTS", "STAR", "CAT"}));
    hud()->LevelAction();
    HudSeam::Level().foundWords.clear();
    hud()->FoundWordsAction();
    EXPECT_TRUE(built.hud->foundWordsContent->ShownWords().empty());
}

TEST_F(HudTest, SettingsSwitchesStoreAndReopenAsStored) {
    Frame();
    hud()->SettingsAction();
    GameplaySettingsContent* s = built.hud->settingsContent;
    EXPECT_TRUE(s->_music.on);
    ASSERT_NE(s->_music.icon, nullptr);
    EXPECT_EQ(s->_music.icon->GetSprite(), Engine::Sprites::Get("icon_music_on"));
    s->_music.button->Press();
    EXPECT_EQ(s->_music.icon->GetSprite(), Engine::Sprites::Get("icon_music_off")) << "the icon follows the switch";
    ASSERT_TRUE(s->_vibration.button->IsInteractable());
    ASSERT_TRUE(s->_vibration.button->IsActiveAndEnabled());
    s->_vibration.button->Press();
    EXPECT_FALSE(s->_vibration.on);
    EXPECT_FALSE(PersistentDataService::GetBool("Music"));
    EXPECT_FALSE(PersistentDataService::GetBool("Vibration"));
    EXPECT_FALSE(Quenor::Ostrel::VibrationManager::IsVibrationEnabled());
    EXPECT_TRUE(PersistentDataService::GetBool("Sfx"));
    hud()->SettingsAction();   // closes
    hud()->SettingsAction();
    EXPECT_FALSE(s->_music.on);
    EXPECT_EQ(s->_music.icon->GetSprite(), Engine::Sprites::Get("icon_music_off")) << "reopened as stored";
    EXPECT_TRUE(s->_sound.on);
    EXPECT_EQ(s->_sound.icon->GetSprite(), Engine::Sprites::Get("icon_sound_on"));
    EXPECT_FALSE(s->_vibration.on);
    bool quitDaily = false, quit = false;
    hud()->onQuit = [&](bool daily) { quit = true; quitDaily = daily; };
    HudSeam::Level().isDaily = true;
    s->_quitButton->Press();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(quitDaily);
}

TEST_F(HudTest, HintTapBuysUsesOrOpensTheShop) {
    HudSeam::Level().levelNumber = 2;
    Hold<Coin>(90);
    Frame();
    UIButtonViewController* c = built.buttonsController;
    HintBadge* badge = built.buttons->_hintBadge;
    ASSERT_TRUE(built.buttons->_gameplayHintButton->GameObject()->ActiveSelf());
    EXPECT_EQ(badge->State(), HintButtonState::Buy);
    EXPECT_EQ(badge->coinAmountTextBox->GetText(), "90");
    built.buttons->_gameplayHintButton->button->Press();
    EXPECT_EQ(c->HintUsedCount(), 1);
    EXPECT_EQ(inventory->Get<Coin>(), 0);
    EXPECT_EQ(HudSeam::Level().levelHintBoughtCount, 1);
    // 89 coins: the shop tab opens, no hint is used.
    Hold<Coin>(89);
    c->UpdateBadge();
    built.buttons->_gameplayHintButton->button->Press();
    EXPECT_EQ(c->HintUsedCount(), 1);
    EXPECT_EQ(hud()->CurrentTab(), HUDView::CURRENCY_TAB);
    // An owned hint shows its count and is spent first.
    hud()->LevelAction();
    Hold<Hint>(2);
    c->UpdateBadge();
    EXPECT_EQ(badge->State(), HintButtonState::Hint);
    EXPECT_EQ(badge->hintAmountTextBox->GetText(), "2");
    built.buttons->_gameplayHintButton->button->Press();
    EXPECT_EQ(inventory->Get<Hint>(), 1);
    EXPECT_EQ(badge->hintAmountTextBox->GetText(), "1");
}

TEST_F(HudTest, LevelOneHidesTheBottomButtons) {
    HudSeam::Level().levelNumber = 1;
    Frame();
    EXPECT_FALSE(built.buttons->_gameplayHintButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(built.buttons->_gameplayRewardedButton->GameObject()->ActiveSelf());
}

TEST_F(HudTest, RewardedButtonPaysItsCoins) {
    HudSeam::Level().levelNumber = 5;
    built.buttonsController->_inGameRewardedConfig = {true, 4, 25};
    Frame();
    ASSERT_TRUE(built.buttons->_gameplayRewardedButton->GameObject()->ActiveSelf());
    built.buttons->_gameplayRewardedButton->button->Press();
    EXPECT_EQ(inventory->Get<Coin>(), 25);
    EXPECT_EQ(built.hud->coinText->GetText(), "25");
}

TEST_F(HudTest, IdleTiltComesOneIntervalAfterEachRefresh) {
    HudSeam::Level().levelNumber = 3;
    built.buttonsController->_hintTiltConfig = {true, 5};
    GameplayBoosterButton* hint = built.buttons->_gameplayHintButton;
    Frame(0);   // the set-up refresh starts the timer
    Frames(299, 1.0 / 60);   // 4.98 s
    EXPECT_EQ(hint->TiltCount(), 0);
    Frames(2, 1.0 / 60);
    EXPECT_EQ(hint->TiltCount(), 1);
    EXPECT_TRUE(hint->Tilting());
    Frames(70, 1.0 / 60);   // the shake lasts 1.1 s
    EXPECT_FALSE(hint->Tilting());
    // A stop, then a refresh: the next tilt is a full interval after the refresh.
    built.buttonsController->SetGameplayHintInteractable(false);
    EXPECT_FALSE(built.buttons->TiltRunning());
    Frames(600, 1.0 / 60);
    EXPECT_EQ(hint->TiltCount(), 1);
    built.buttonsController->HintTiltTimerRefresh(false);
    Frames(290, 1.0 / 60);
    EXPECT_EQ(hint->TiltCount(), 1);
    Frames(20, 1.0 / 60);
    EXPECT_EQ(hint->TiltCount(), 2);
}

}  // namespace

namespace {

TEST_F(HudTest, CarrierReachesSlidesAndRetracts) {
    Frame();
    HudTabPanelCarrier* carrier = built.hud->carrier;
    EXPECT_THROW(carrier->SetHudTargetSize(2), std::out_of_range);
    carrier->SetHudTargetSize(1);
    EXPECT_EQ(carrier->gameplayState.ContentHolderTarget, Engine::Vector2(335, 38));
    carrier->SetHudTargetSize(0);
    const auto tabX = [&](int tab) { return Engine::RectTransform::Of(built.hud->tabs[tab]->GameObject())->AnchoredPosition().x; };

    // Selecting the current tab starts nothing.
    carrier->AnimatePanelSelected(HUDView::LEVEL_TAB);
    EXPECT_FALSE(carrier->Animating());

    // Reach: the connector jumps to the new tab and stretches into the growing body.
    hud()->CurrencyAction();
    EXPECT_EQ(carrier->LastSwitch(), HudTabPanelCarrier::Switch::Reach);
    EXPECT_FLOAT_EQ(carrier->connector->AnchoredPosition().x, tabX(HUDView::CURRENCY_TAB));
    Frames(30);
    EXPECT_FALSE(carrier->Animating());
    EXPECT_EQ(carrier->contentHolder->SizeDelta(), carrier->hudState.ContentHolderTarget);
    EXPECT_EQ(carrier->connector->SizeDelta(), Engine::Vector2(120, 100));
    EXPECT_FLOAT_EQ(carrier->ConnectorRadii()[2], 0);
    EXPECT_FLOAT_EQ(carrier->MaxConnectionRadius(), 24);
    // The shop tab sits flush with the body's left edge: no smoothing there, the cap on the right.
    EXPECT_FLOAT_EQ(carrier->SmoothRadii()[0], 0);
    EXPECT_FLOAT_EQ(carrier->SmoothRadii()[1], 24);
    EXPECT_FLOAT_EQ(carrier->connectorBox->CornerRadius().BottomLeft, 0);
    EXPECT_FLOAT_EQ(carrier->connectorElement->SmoothRadius().TopRight, 24);

    // Slide: between two panels the connector moves over 0.4 s, its corners untouched.
    hud()->SettingsAction();
    EXPECT_EQ(carrier->LastSwitch(), HudTabPanelCarrier::Switch::Slide);
    Frames(12);   // 0.2 s: on its way
    const float x = carrier->connector->AnchoredPosition().x;
    EXPECT_GT(x, tabX(HUDView::CURRENCY_TAB));
    EXPECT_LT(x, tabX(HUDView::SETTINGS_TAB));
    EXPECT_FLOAT_EQ(carrier->ConnectorRadii()[2], 0);
    const float left = std::abs((x - 60) - (-HudTemplate::PanelWidth / 2));
    EXPECT_FLOAT_EQ(carrier->SmoothRadii()[0], std::min(left, 24.0f));   // re-clamped on the way
    Frames(18);
    EXPECT_FLOAT_EQ(carrier->connector->AnchoredPosition().x, tabX(HUDView::SETTINGS_TAB));

    // Interrupted: a quick second switch keeps the new tab's content on.
    hud()->FoundWordsAction();
    Frames(3);
    hud()->SettingsAction();
    Frames(30);
    EXPECT_TRUE(built.hud->settingsContent->GameObject()->ActiveSelf());
    EXPECT_FALSE(built.hud->foundWordsContent->GameObject()->ActiveSelf());

    // Retract: back to the level tab, the body shrinks to the level tab's size, the connector rounds.
    hud()->LevelAction();
    EXPECT_EQ(carrier->LastSwitch(), HudTabPanelCarrier::Switch::Retract);
    Frames(30);
    EXPECT_EQ(carrier->contentHolder->SizeDelta(), Engine::Vector2(201, 64));
    EXPECT_FLOAT_EQ(carrier->ConnectorRadii()[2], carrier->tabCornerRadius);
    EXPECT_FLOAT_EQ(carrier->MaxConnectionRadius(), carrier->gameplayState.ConnectorConnectionRadius);
    EXPECT_FLOAT_EQ(carrier->connector->AnchoredPosition().x, tabX(HUDView::LEVEL_TAB));
}

TEST_F(HudTest, RewardedHintPlacesAreRegistered) {
    RewardedHintPlacementService placements;
    built.hudController->RegisterRewardedHintButtons(placements);
    built.buttonsController->RegisterRewardedHintButtons(placements);
    EXPECT_EQ(placements.Get(RewardedHintPlacement::Hud), built.hud->RewardedHintButton);
    EXPECT_EQ(placements.Get(RewardedHintPlacement::Centered), built.hud->CenteredRewardedHintButton);
    EXPECT_EQ(placements.Get(RewardedHintPlacement::UIButton), built.buttons->_rewardedHintButton);
    EXPECT_EQ(placements.Get(RewardedHintPlacement::OverridenRewardedButton), built.buttons->_rewardedHintButton);
    // Hidden until offered; shown, it takes taps.
    RewardedHintButtonView* view = built.hud->RewardedHintButton;
    EXPECT_FALSE(view->Shown());
    view->Show(false, RewardedHintPlacement::Hud);
    EXPECT_TRUE(view->Shown());
    EXPECT_TRUE(view->Clickable());
    view->ShowDisabled(true);
    EXPECT_TRUE(view->Clickable());
    EXPECT_FALSE(view->LooksEnabled());
    view->Hide(true);
    EXPECT_FALSE(view->Shown());
}

}  // namespace
