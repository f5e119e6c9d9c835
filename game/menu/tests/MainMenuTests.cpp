// The "MainMenu" scene in its real contexts: a headless frame probed where the play button, the
// counters, the painting card and the tabs must be; a tap on play through the 0.3 s transition to
// "Gameplay"; the tab switch with its events, analytics and animation; the first-tap tracker;
// visibility and badge rules; the opening and level-complete entrances; the feature pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"
#include "engine/core/GamesService.h"
#include "framework/core/Localization.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/menu/MenuPaintingViewController.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/menu/NotificationTapMenuHandler.h"
#include "game/core/services/InteractionManager.h"
#include "engine/ui/Graphic.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/economy/CountDownText.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/menu/MainMenuFirstTapTracker.h"
#include "game/menukit/DefaultFeatureButton.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/MenuNeighbours.h"
#include "game/shop/ShopViewController.h"
#include "game/menukit/NotifBadge.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/daily/DailyQuestPanel.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/menukit/FeatureButtonUtility.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/meta/PaintingClaimPopup.h"
#include "game/meta/PaintingSelectionPopup.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using K::Callback;
using K::Context;

struct LoggedEvent {
    std::string name;
    std::string params;
};

class MenuTest : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        home.reset();
        bar.reset();
        comingSoon.reset();
        trace.clear();
        events.clear();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        MenuAnalytics::SetHook([this](const std::string& name, const Quenor::Ostrel::EventParams& params) {
            std::string line;
            for (const auto& p : params) line += (line.empty() ? "" : ",") + p.Key() + ":" + p.ValueJson();
            events.push_back({name, line});
        });
    }
    // The shipped collection in English and `wins` normal levels won from level 2, each ended by the
    // game state as the board ends it; returns the level now current.
    int WinLevels(int wins) {
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 2);
        project = Project();
        auto state = project->Resolve<IGameStateManager>();
        for (int i = 0; i < wins; ++i) {
            state->HandleGameWonNormal(GameMode::Normal);
            PersistentDataService::SetInt("CurrentLevel", PersistentDataService::GetInt("CurrentLevel") + 1);   // as the level flow moves on
        }
        return PersistentDataService::GetInt("CurrentLevel");
    }
    // The menu as the scene manager opens it: the scene loads, then the menu's stream plays.
    void OpenMenu() {
        project = Project();
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
        for (Context* child : scene->ChildContexts()) {
            if (!home) home = child->Resolve<MenuUIButtonViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            if (!bar) bar = child->Resolve<NavigationBarViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        }
        comingSoon = scene->Resolve<ComingSoonPageController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(home->isOpen());
    }
    // The menu entered again after a level: from the gameplay scene, so that it is built anew.
    void ReopenMenu() {
        if (Engine::SceneManager::ActiveScene().Name() == MainMenuScene::Name) {
            Engine::SceneManager::LoadScene("Gameplay");
            Frame();
            Frame();
        }
        home.reset();
        bar.reset();
        OpenMenu();
    }
    template <class T> std::shared_ptr<T> InChild() const {
        for (Context* child : scene->ChildContexts())
            if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
        return nullptr;
    }
    // The home page built again (as on a return to its tab) with these remote values.
    void Reopen(int level) {
        RCService::Reset();
        PersistentDataService::SetInt("CurrentLevel", level);
        if (!home) OpenMenu();
        else home->InitializeButtons();
    }
    static constexpr const char* QuestAt8 =
        R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3,5],"foundWordTargets":[20,30,45],"xPlusLetterWordTargets":[4,6,9],"x":5,)"
        R"("rewards":[{"type":"coin","amount":20},{"type":"hint","amount":1},{"type":"coin","amount":50}],)"
        R"("finalReward":{"type":"ruby","amount":1},"backUpFinalReward":{"type":"coin","amount":100}})";
    static constexpr const char* TeaserOf3 = R"({"isActive":true,"teaseLevelUnlockAmount":3})";
    static constexpr const char* BadgeFrom10 = R"({"isActive":true,"hardFirstLevel":10,"veryHardFirstLevel":10})";
    bool Logged(const std::string& name, const std::string& params) const {
        for (const auto& e : events)
            if (e.name == name && e.params == params) return true;
        return false;
    }
    template <class T> void Record(const std::string& line) {
        Bootstrap()->FollowEvent<T>(Callback<T&>([this, line](T&) { trace.push_back(line); }), nullptr);
    }

    std::vector<LoggedEvent> events;
    std::vector<std::string> trace;
    std::shared_ptr<MenuUIButtonViewController> home;
    std::shared_ptr<NavigationBarViewController> bar;
    std::shared_ptr<ComingSoonPageController> comingSoon;
};

// The shared view references the menu's pages publish go with the menu: once the next scene is in,
// none points at a view of the unloaded menu.
TEST_F(MenuTest, TheMenusViewReferencesAreForgottenWhenTheMenuUnloads) {
    PersistentDataService::SetInt("CurrentLevel", 7);
    OpenMenu();
    auto helper = project->Resolve<AnimationComponentHelper>();
    ASSERT_TRUE(helper);
    EXPECT_NE(helper->menuUIButtonView, nullptr);
    EXPECT_NE(helper->navigationBarView, nullptr);
    EXPECT_NE(helper->menuBackgroundView, nullptr);
    home.reset();
    bar.reset();
    comingSoon.reset();
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    Frame();
    const std::vector<std::pair<const char*, const void*>> slots = {
        {"home page", helper->menuUIButtonView},       {"coin holder", helper->currentPageCoinHolderButton},
        {"ruby holder", helper->currentPageRubyHolderButton}, {"navigation bar", helper->navigationBarView},
        {"background", helper->menuBackgroundView},    {"painting card", helper->menuPaintingView},
    };
    for (const auto& [name, slot] : slots) EXPECT_EQ(slot, nullptr) << name;
}

TEST_F(MenuTest, AMenuStartReportsEveryTierToTheGamesServiceAndLeavesGameCenterAlone) {
    fake->live["level_up_parameter"] = R"({"isActive":true})";
    Quenor::Ostrel::MainThreadDispatcher::Init();
    PersistentDataService::SetInt("CurrentLevel", 11);
    // The game has signed in by the time the menu starts.
    Project();
    for (int i = 0; i < 4; ++i) Frame();
    OpenMenu();
    for (int i = 0; i < 8; ++i) Frame();
    const auto records = Engine::GamesServices::DesktopGamesService::StoredAchievements();
    EXPECT_EQ(records.size(), 75u);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.completed; }), 1);
    EXPECT_FALSE(PersistentDataService::GetString("LUP.ReportedAchievements").empty());
    EXPECT_EQ(PersistentDataService::GetString("GMC.ReportedAchievements"), "");
    EXPECT_EQ(PersistentDataService::GetInt("GMC.weekly_leaderboard_level_count"), 1);
}

TEST_F(MenuTest, ATapOnPlayClearsTheMenuInAThirdOfASecondAndLoadsGameplay) {
    PersistentDataService::SetInt("CurrentLevel", 7);
    OpenMenu();
    Record<ExitedMainMenuSignal>("exited");
    Record<PlayButtonClickSignal>("play");
    IMenuUIButtonView* view = home->view;
    PlayButtonView* play = view->PlayButton();
    EXPECT_EQ(play->buttonText()->GetText(), "Level 7");
    const float restY = Engine::RectTransform::Ensure(play->GameObject())->AnchoredPosition().y;

    Tap(play->Button());
    EXPECT_EQ(trace, (std::vector<std::string>{"exited"}));
    auto interactions = project->Resolve<InteractionManager>();
    EXPECT_TRUE(interactions->IsCategoryBlocked(ClickCategory::Menu)) << "all input is blocked during the transition";
    Run(0.16);
    EXPECT_GT(view->ButtonsCanvasGroup()->Alpha(), 0.05f);
    EXPECT_LT(view->ButtonsCanvasGroup()->Alpha(), 0.95f);
    EXPECT_FALSE(GameSceneManager::IsLoadedScene("Gameplay"));
    Run(0.2);
    EXPECT_EQ(trace, (std::vector<std::string>{"exited", "play"}));
    EXPECT_FALSE(interactions->IsCategoryBlocked(ClickCategory::Menu));
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("Gameplay"));
    (void)restY;
}

TEST_F(MenuTest, TheTransitionRisesThePlayButtonSinksTheBarAndWarmsTheBackground) {
    OpenMenu();
    IMenuUIButtonView* view = home->view;
    auto* playRect = Engine::RectTransform::Ensure(view->PlayButton()->GameObject());
    const float playY = playRect->AnchoredPosition().y;
    auto* barRect = bar->view->RectTransform();
    const float barY = barRect->AnchoredPosition().y;
    auto card = InChild<MenuPaintingViewController>();
    ASSERT_TRUE(card && card->view);
    Engine::RectTransform* painting = card->view->GetExhibitElement()->PaintingRect();
    const float paintingY = painting->AnchoredPosition().y;
    Tap(view->PlayButton()->Button());
    auto* animator = home->LevelLoadAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_NEAR(animator->MainAnimation()->GetDuration(), 0.3f, 1e-4);
    Run(0.32);
    EXPECT_NEAR(playRect->AnchoredPosition().y, playY + 15, 0.01);
    EXPECT_NEAR(barRect->AnchoredPosition().y, barY - 25, 0.01);
    EXPECT_NEAR(bar->view->CanvasGroup()->Alpha(), 0, 0.01);
    EXPECT_NEAR(view->ButtonsCanvasGroup()->Alpha(), 0, 0.01);
    EXPECT_NEAR(painting->AnchoredPosition().y, paintingY + 15, 0.01) << "the painting rises";
    EXPECT_NEAR(card->view->CanvasGroup()->Alpha(), 0, 0.01) << "and its card fades";
}

TEST_F(MenuTest, TheShopTabSwitchesWithItsEventsAnalyticsAndTheHexagonMove) {
    OpenMenu();
    ASSERT_NE(bar, nullptr);
    Record<ExitedMainMenuSignal>("exited");
    Bootstrap()->FollowEvent<NavigationBarChangedSignal>(
        Callback<NavigationBarChangedSignal&>([this](NavigationBarChangedSignal& s) { trace.push_back("page " + std::to_string(s.NavigationBarPage)); }),
        nullptr);
    Bootstrap()->FollowEvent<ShopSignal>(
        Callback<ShopSignal&>([this](ShopSignal& s) { trace.push_back(std::string("shop ") + (s.isOpen ? "open" : "closed")); }), nullptr);
    INavigationBarView* nav = bar->view;
    auto* hex = nav->SelectionHex()->GameObject();
    const float shopX = nav->ShopButton()->IconHolder()->GameObject()->Position().x;
    const float homeX = hex->Position().x;

    Tap(nav->ShopButton());
    EXPECT_EQ(trace, (std::vector<std::string>{"exited", "page 1", "shop open"}));
    EXPECT_TRUE(Logged("shop_opened", R"(source:"navbar",had_badge:0)")) << (events.empty() ? "" : events.back().params);
    EXPECT_EQ(bar->ActiveButton(), nav->ShopButton());
    Frame(0.1);
    const float midX = hex->Position().x;
    EXPECT_LT(std::abs(midX - shopX), std::abs(homeX - shopX));
    EXPECT_GT(std::abs(midX - shopX), 0.5f) << "halfway, not there yet";
    Run(0.14);
    EXPECT_NEAR(hex->Position().x, shopX, 0.01);
    std::shared_ptr<ShopViewController> shop;
    for (Context* child : project->ChildContexts())
        if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isOpen());
    EXPECT_FALSE(comingSoon->isOpen()) << "the shop is a page of its own";

    // Again on the selected tab: only the release sound, no events.
    trace.clear();
    Tap(nav->ShopButton());
    EXPECT_TRUE(trace.empty());
    // Home closes the page and rebuilds the home page.
    Tap(nav->HomeButton());
    EXPECT_EQ(trace, (std::vector<std::string>{"page 2", "shop closed"}));
    Frame();
    EXPECT_FALSE(shop->isOpen());
}

TEST_F(MenuTest, TheCoinCounterOpensTheShopWithItsSource) {
    OpenMenu();
    Tap(home->view->CoinHolderButton());
    EXPECT_TRUE(Logged("shop_opened", R"(source:"coin_holder",had_badge:0)"));
    EXPECT_EQ(bar->ActiveButton(), bar->view->ShopButton());
}

TEST_F(MenuTest, WithoutTheMetaLayerTheMenuHasNoNavigationBar) {
    fake->live["meta_parameter_v2"] = R"({"isActive":false})";
    OpenMenu();
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(home->view->PlayButton()->buttonText()->GetText(), "Level 1");
}

TEST_F(MenuTest, TheFirstTapIsReportedOnceWithTheTimeOutsidePauses) {
    OpenMenu();
    auto relay = project->Resolve<MonoActionService>();
    Run(1.0);
    relay->OnApplicationPause(true);
    Run(0.5);
    relay->OnApplicationPause(false);
    Run(1.0);
    Tap(bar->view->ShopButton());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "main_menu_first_tap");
    EXPECT_NE(events.front().params.find(R"(button:"nav_shop",had_badge:1)"), std::string::npos) << events.front().params;
    const auto at = events.front().params.find("time_since_menu_open_ms:");
    ASSERT_NE(at, std::string::npos);
    const int ms = std::stoi(events.front().params.substr(at + 24));
    EXPECT_NEAR(ms, 2000, 60);
    const size_t before = events.size();
    Tap(home->view->PlayButton()->Button());
    for (size_t i = before; i < events.size(); ++i) EXPECT_NE(events[i].name, "main_menu_first_tap");
}

TEST_F(MenuTest, ANotificationStartMakesTheRunIneligible) {
    struct Case {
        const char* what;
        bool coldStart;   // else the tap arrives before the first menu
    };
    for (const Case& c : {Case{"cold start from a notification", true}, Case{"intent stashed before the menu", false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.coldStart) Quenor::Ostrel::Tools::Internal::NotificationManagerDesktop::SetLaunchIntent("DailyPuzzleNotification");
        Quenor::Ostrel::NotificationManager::Init();
        project = Project();
        if (!c.coldStart) Quenor::Ostrel::NotificationManager::OnNotificationReceived("DailyPuzzleNotification");
        auto tracker = project->Resolve<MainMenuFirstTapTracker>();
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        tracker->RecordFirstTap("play", false);
        EXPECT_FALSE(tracker->Eligible());
        for (const auto& e : events) EXPECT_NE(e.name, "main_menu_first_tap");
    }
}

TEST_F(MenuTest, ATapBeforeTheFirstMenuStartSendsNothing) {
    project = Project();
    auto tracker = project->Resolve<MainMenuFirstTapTracker>();
    tracker->RecordFirstTap("play", false);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tracker->Consumed());
}

TEST_F(MenuTest, AtTheLevelCapPlayOpensTheLevelsFinishedPopupAndStays) {
    PersistentDataService::SetInt("CurrentLevel", 9001);
    OpenMenu();
    Record<OpenLevelsFinishedPopup>("levels finished");
    Record<ExitedMainMenuSignal>("exited");
    PlayButtonView* play = home->view->PlayButton();
    EXPECT_EQ(play->buttonText()->GetText(), "Coming soon");
    EXPECT_EQ(play->GetCurrentBadge(), nullptr);
    Tap(play->Button());
    EXPECT_EQ(trace, (std::vector<std::string>{"levels finished"}));
    EXPECT_TRUE(play->Button()->IsInteractable());
}

// Both daily gifts seen on `seenOn`; the menu opens on `today`.
class ShopBadgeTest : public MenuTest {
protected:
    bool ShopBadgeShown(int seenOn, int today) {
        for (const char* flag : {"IsDailyGiftSeen", "IsDailyRubyGiftSeen"}) PersistentDataService::SetBool(flag, true);
        PersistentDataService::SetInt("DailyGiftSeenDay", seenOn);
        PersistentDataService::SetInt("DailyRubyGiftSeenDay", seenOn);
        MenuNeighbours::Today() = [today] { return today; };
        OpenMenu();
        Run(0.3);
        return bar->view->ShopButton()->IsBadgeActive();
    }
};

TEST_F(ShopBadgeTest, GiftsSeenTodayHideTheShopBadge) { EXPECT_FALSE(ShopBadgeShown(20270305, 20270305)); }

// Seen on 5 March, opened on 5 April: the day of the month alone would have kept them "seen".
TEST_F(ShopBadgeTest, GiftsSeenOnTheSameDayOfAnotherMonthShowIt) { EXPECT_TRUE(ShopBadgeShown(20270305, 20270405)); }

// The stored profile's name edited or not; the menu opens.
class ProfileBadgeTest : public MenuTest {
protected:
    bool ProfileBadgeShown(bool nameEdited) {
        PlayerProfile profile;
        profile.Name = "Player1";
        profile.isEditedUsername = nameEdited;
        PersistentDataService::SetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
        OpenMenu();
        Run(0.3);
        return bar->view->ProfileButton()->IsBadgeActive();
    }
};

TEST_F(ProfileBadgeTest, ANameNotEditedYetBadgesTheProfileTab) { EXPECT_TRUE(ProfileBadgeShown(false)); }

// It showed at every menu start, after the name was given too.
TEST_F(ProfileBadgeTest, AnEditedNameLeavesTheProfileTabUnbadged) { EXPECT_FALSE(ProfileBadgeShown(true)); }

// ---- Visibility, tooltips, badges ----

TEST_F(MenuTest, FeatureVisibilityByLevelSwitchAndTeaser) {
    struct Case {
        int level;
        bool active;
        int minLevel;
        const char* teaser;
        FeatureButtonVisibility expected;
    };
    const char* on = R"({"isActive":true,"teaseLevelUnlockAmount":3})";
    const char* off = R"({"isActive":false,"teaseLevelUnlockAmount":3})";
    for (const Case& c : {Case{30, false, 20, on, FeatureButtonVisibility::NotActive}, Case{20, true, 20, on, FeatureButtonVisibility::Playable},
                          Case{19, true, 20, on, FeatureButtonVisibility::TeaserActive}, Case{17, true, 20, on, FeatureButtonVisibility::TeaserActive},
                          Case{16, true, 20, on, FeatureButtonVisibility::NotActive}, Case{19, true, 20, off, FeatureButtonVisibility::NotActive}}) {
        SCOPED_TRACE(c.level);
        RCService::Reset();
        fake->live["feature_holder_locked_parameters"] = c.teaser;
        EXPECT_EQ(FeatureButtonUtility::GetFeatureButtonVisibility(c.level, c.active, c.minLevel), c.expected);
    }
}

TEST_F(MenuTest, TheHomePageShowsFeatureButtonsByLevelRemoteConfigAndSeenFlags) {
    struct Case {
        const char* what;
        int level;
        const char* quest;
        const char* teaser;
        bool listed;
        bool locked;
    };
    const char* off = R"({"isActive":false,"teaseLevelUnlockAmount":3})";
    for (const Case& c : {Case{"from the unlock level on", 10, QuestAt8, TeaserOf3, true, false},
                          Case{"a few levels below it, locked", 6, QuestAt8, TeaserOf3, true, true},
                          Case{"further below, hidden", 4, QuestAt8, TeaserOf3, false, false},
                          Case{"below it without the teaser", 6, QuestAt8, off, false, false},
                          Case{"an inactive feature", 30, R"({"isActive":false,"minLevel":8})", TeaserOf3, false, false}}) {
        SCOPED_TRACE(c.what);
        fake->live["daily_quest_parameters_v3"] = c.quest;
        fake->live["feature_holder_locked_parameters"] = c.teaser;
        Reopen(c.level);
        const auto& listed = home->FeatureMenuHolders();
        ASSERT_EQ(listed.size(), c.listed ? 1u : 0u);
        if (!c.listed) {
            EXPECT_EQ(InChild<DailyQuestController>()->Button(), nullptr) << "a button spawned earlier is destroyed";
            continue;
        }
        auto* quest = dynamic_cast<DailyQuestMenuButton*>(listed[0]);
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->defaultFeatureButton->lockedHolder->ActiveSelf(), c.locked);
        EXPECT_EQ(quest->defaultFeatureButton->countDownText->GameObject()->ActiveSelf(), !c.locked);
        EXPECT_EQ(quest->IsIdle(), !c.locked);
    }

    // The daily puzzle's badge: hidden while it was seen today, back on another date (the flag cleared).
    fake->live["daily_quest_parameters_v3"] = R"({"isActive":false})";
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":1,"beginningYear":2020})";
    MenuNeighbours::Today() = [] { return 20270405; };
    for (int seenDay : {20270405, 20270305}) {
        SCOPED_TRACE(seenDay);
        PersistentDataService::SetBool("IsDailyPuzzleSeen", true);
        PersistentDataService::SetInt("DailyPuzzleSeenDay", seenDay);
        Reopen(5);
        ASSERT_EQ(home->FeatureMenuHolders().size(), 1u);
        auto* puzzle = dynamic_cast<DailyPuzzleMenuButton*>(home->FeatureMenuHolders()[0]);
        ASSERT_NE(puzzle, nullptr);
        Run(0.5);
        EXPECT_EQ(puzzle->GetNotifBadge()->IsActive(), seenDay != 20270405);
        EXPECT_EQ(PersistentDataService::GetBool("IsDailyPuzzleSeen"), seenDay == 20270405);
        EXPECT_TRUE(puzzle->IsIdle());
    }

    // A beginning month that is no date leaves the button out; the rest of the page is built.
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":13,"beginningYear":2020})";
    Reopen(5);
    EXPECT_TRUE(home->FeatureMenuHolders().empty());
    EXPECT_EQ(home->view->PlayButton()->buttonText()->GetText(), "Level 5");
}

TEST_F(MenuTest, ALockedButtonShakesItsLockAndShowsOneTooltipThatClosesByItself) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    fake->live["feature_holder_locked_parameters"] = TeaserOf3;
    Reopen(6);
    auto controller = InChild<DailyQuestController>();
    ASSERT_NE(controller, nullptr);
    auto* quest = controller->Button();
    ASSERT_NE(quest, nullptr);
    Engine::GameObject* lock = quest->defaultFeatureButton->lockIcon->GameObject();

    Tap(quest->Button());
    Run(0.1);
    auto turned = [lock] {
        const float z = lock->LocalRotation().EulerAngles().z;
        return std::min(z, 360 - z);
    };
    EXPECT_GT(turned(), 1e-3) << "the lock turns";
    InfoBoxSmall* box = controller->ShownInfoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textHolder->GetText(), "Daily Quests unlocks at level 8");
    Run(0.2);
    const float shakenFor = quest->defaultFeatureButton->LockedClickAnimation().Elapsed();
    Tap(quest->Button());
    Frame(0.02);
    EXPECT_LT(quest->defaultFeatureButton->LockedClickAnimation().Elapsed(), shakenFor) << "a second tap restarts the shake";
    EXPECT_EQ(controller->ShownInfoBox(), box) << "one tooltip at a time";
    Run(0.6);
    EXPECT_NEAR(turned(), 0, 1e-2) << "the shake ends at rest";
    // Above the button by 38, its arrow pointing down at it.
    const float units = box->GameObject()->Parent()->LossyScale().y;
    EXPECT_NEAR(box->RectTransform()->Position().y, quest->GameObject()->Position().y + 38 * units, 0.5);
    EXPECT_EQ(box->infoBoxHolder->ArrowDirection().y, -1);
    EXPECT_TRUE(box->IsOpen());

    Run(2.5);   // 3 s after the last open
    EXPECT_FALSE(box->IsOpen());
    Run(0.5);
    EXPECT_EQ(controller->ShownInfoBox(), nullptr) << "back in its pool";
    EXPECT_FALSE(box->GameObject()->ActiveSelf());
}

TEST_F(MenuTest, TheLockedTooltipFillsBothPlaceholders) {
    EXPECT_EQ(FeatureButtonUtility::GetInfoBoxText(FeatureButtonUtility::InfoBoxData::From("DailyPuzzleTitle", 12)),
              "Daily Puzzle unlocks at level 12");
}

TEST_F(MenuTest, BadgePingsAlignToTheEngineClock) {
    struct Case {
        double enabledAt;
        double firstWait;
    };
    // Interval 4, resync 1: enabled at 10.5 the next ping is at 12, at 11.5 it skips 12 for 16.
    for (const Case& c : {Case{10.5, 1.5}, Case{11.5, 4.5}, Case{12.0, 4.0}})
        EXPECT_DOUBLE_EQ(NotifBadge::FirstPingWait(c.enabledAt, 4, 1), c.firstWait) << c.enabledAt;
    EXPECT_EQ(NotifBadge::FirstPingWait(3, 0, 1), 0) << "no schedule without an interval";

    fake->live["notification_badge_animation_parameters"] = R"({"pingInterval":4,"pingResyncDuration":1})";
    Run(10.5);
    auto* badge = Engine::GameObject::Create("Badge")->AddComponent<NotifBadge>();
    badge->EnableBadge();
    EXPECT_EQ(badge->PingCount(), 1);
    Run(1.6);   // 12.1
    EXPECT_EQ(badge->PingCount(), 2);
    Run(4.0);   // 16.1
    EXPECT_EQ(badge->PingCount(), 3);
    Run(4.0);   // 20.1
    EXPECT_EQ(badge->PingCount(), 4);
}

TEST_F(MenuTest, AZeroPingIntervalPingsOnceAndDoesNotLoop) {
    fake->live["notification_badge_animation_parameters"] = R"({"pingInterval":0,"pingResyncDuration":0})";
    auto* badge = Engine::GameObject::Create("Badge")->AddComponent<NotifBadge>();
    badge->EnableBadge();
    Run(1.0);
    EXPECT_EQ(badge->PingCount(), 1);
}

TEST_F(MenuTest, ATextButtonSquashesOnPressAndRestsAgainAfterAClick) {
    auto* go = Engine::GameObject::Create("TextButton");
    auto* rect = Engine::RectTransform::Ensure(go);
    rect->SetSizeDelta({400, 100});
    auto* image = go->AddComponent<Engine::Image>();
    auto* button = go->AddComponent<TextButtonView>();
    button->button = go->AddComponent<Quenor::Kelvar::Button>();
    button->selfRectTransform = rect;
    int clicks = 0;
    BaseButtonModel model(Callback<>([&clicks] { ++clicks; }), "");
    button->InitializeButton(model);
    (void)image;
    button->OnPress();
    Run(0.2);
    EXPECT_NEAR(go->LocalScale().x, 0.99f, 1e-4);
    EXPECT_NEAR(go->LocalScale().y, 0.96f, 1e-4);
    button->OnClick();
    EXPECT_EQ(clicks, 1);
    Run(0.2);
    // A click raises no release: without the click's own restore the button stayed squashed.
    EXPECT_NEAR(go->LocalScale().y, 1.0f, 1e-4);
}

TEST_F(MenuTest, ThePlayButtonBadgesTheNextLevelByItsFileFromTheFirstBadgedLevel) {
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    PersistentDataService::SetString("Language", "EN");
    struct Case {
        int level;
        Difficulty expected;
        const char* text;
    };
    // The shipped pack marks levels ending in 4 hard and in 9 very hard.
    const Case cases[] = {{4, Difficulty::Normal, nullptr}, {12, Difficulty::Normal, nullptr}, {14, Difficulty::Hard, "Hard"},
                          {19, Difficulty::VeryHard, "VeryHard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PersistentDataService::SetInt("CurrentLevel", c.level);
        ReopenMenu();
        PlayButtonView* play = home->view->PlayButton();
        EXPECT_EQ(play->CurrentDifficulty(), c.expected);
        DifficultyBadgeBase* badge = play->GetCurrentBadge();
        ASSERT_EQ(badge != nullptr, c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(badge->GameObject()->GetComponentInChildren<QuenorTMP>(true)->GetText(),
                      Quenor::Ostrel::Localization::GetText(c.text));
        }
    }
}

TEST_F(MenuTest, BesideTheLargeDailyButtonTheSmallerPlayButtonsBadgeClosesAroundIt) {
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":1,"beginningYear":2020})";
    fake->live["daily_puzzle_button_large_parameter"] = R"({"isActive":true})";
    PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);   // the calendar does not open by itself
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 14);   // a hard level of the shipped pack
    OpenMenu();
    PlayButtonView* play = home->view->PlayButton();
    ASSERT_EQ(play->GameObject()->Name(), "ShrunkenPlayButton");
    auto* badge = dynamic_cast<DifficultyBadgeSurrounding*>(play->GetCurrentBadge());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->_text->GetText(), Quenor::Ostrel::Localization::GetText("Hard"));
    // The entrance: the strip opens from a line and the frame closes in by 10 units, then both rest.
    Run(0.12);
    EXPECT_LT(badge->_badge->SizeDelta().y, 22);
    Run(1.5);
    EXPECT_NEAR(badge->_self->SizeDelta().x, 170 + 14, 1e-3f);
    EXPECT_NEAR(badge->_self->SizeDelta().y, 60 + 14, 1e-3f);
    EXPECT_NEAR(badge->_badge->SizeDelta().y, 22, 1e-3f);
    EXPECT_TRUE(badge->GameObject()->ActiveInHierarchy());
}

TEST_F(MenuTest, InGreekThePlayLabelMovesToTheGreekFaceAndStaysBold) {
    ASSERT_EQ(Engine::FontFaces::Load(), 8);
    struct Case {
        const char* language;
        bool greekSlot;
    };
    const Case cases[] = {{"EN", false}, {"GR", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PersistentDataService::SetString("Language", c.language);
        ReopenMenu();
        QuenorTMP* label = home->view->PlayButton()->buttonText();
        ASSERT_NE(label, nullptr);
        const Engine::FontAsset* face = Engine::FontSlots::Get(label->FontSlot());
        ASSERT_NE(face, nullptr);
        if (c.greekSlot) {
            EXPECT_EQ(label->FontSlot(), 1) << "the Greek UI slot";
            EXPECT_TRUE(label->Bold()) << "drawn in that slot's bold face";
            EXPECT_NE(face->regular, face->bold);
        } else {
            EXPECT_EQ(label->FontSlot(), 2);
            EXPECT_FALSE(label->Bold());
        }
    }
}

// ---- Entrances ----

TEST_F(MenuTest, TheHomePageAnimatesInWhenTheMenuOpensAndOnEachReturnToHome) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 14);   // a hard level of the shipped pack
    OpenMenu();
    ASSERT_NE(home->OpeningAnimator(), nullptr);
    PlayButtonView* play = home->view->PlayButton();
    ASSERT_EQ(home->FeatureMenuHolders().size(), 1u);
    BaseButtonView* quest = home->FeatureMenuHolders()[0]->Button();
    DifficultyBadgeBase* badge = play->GetCurrentBadge();
    ASSERT_NE(badge, nullptr);
    auto scale = [](Engine::GameObject* go) { return go->LocalScale().x; };

    // Sampled from the open: the button grows from 0.9 over 1 s, the badge waits for 0.1 s, the
    // feature tile pops in from 0.1 s (0.8 to full size, faded in over 0.2 s).
    auto expectEntrance = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_LT(scale(play->GameObject()), 0.95f);
        EXPECT_FALSE(badge->GameObject()->ActiveSelf());
        EXPECT_LT(quest->SelfCanvasGroup()->Alpha(), 0.05f);
        Run(0.06);
        EXPECT_FALSE(badge->GameObject()->ActiveSelf()) << "the badge enters at 0.1 s";
        Run(0.1);
        EXPECT_TRUE(badge->GameObject()->ActiveSelf());
        EXPECT_GT(quest->SelfCanvasGroup()->Alpha(), 0.05f);
        EXPECT_LT(quest->SelfCanvasGroup()->Alpha(), 0.95f);
        EXPECT_LT(scale(quest->GameObject()), 1.0f);
        Run(1.0);
        EXPECT_FLOAT_EQ(scale(play->GameObject()), 1.0f);
        EXPECT_FLOAT_EQ(scale(quest->GameObject()), 1.0f);
        EXPECT_FLOAT_EQ(quest->SelfCanvasGroup()->Alpha(), 1.0f);
    };
    expectEntrance("the menu opens");
    Tap(bar->view->ShopButton());
    Run(0.3);
    Tap(bar->view->HomeButton());
    expectEntrance("back on the home tab");
}

TEST_F(MenuTest, AfterAWonLevelThePaintingCardFillsItsBarThroughTheLevelCompleteEntrance) {
    struct Case {
        int wins;
        const char* before;
        const char* after;
        float sliderAfter;
        bool complete;
    };
    // The shipped collection's first painting needs five won levels.
    for (const Case& c : {Case{3, "2/5", "3/5", 0.6f, false}, Case{5, "4/5", "5/5", 1.0f, true}}) {
        SCOPED_TRACE(c.wins);
        TearDown();
        SetUp();
        const int level = WinLevels(c.wins);
        auto state = project->Resolve<IGameStateManager>();
        ASSERT_TRUE(state->IsLevelWon());
        bool streamWentOn = false;
        Bootstrap()->FollowStream<MenuStartStream>(Callback<MenuStartStream&>([&streamWentOn](MenuStartStream& s) {
                                                       streamWentOn = true;
                                                       s.End();
                                                   }),
                                                   nullptr, 50);
        OpenMenu();
        auto card = InChild<MenuPaintingViewController>();
        ASSERT_NE(card, nullptr);
        IMenuPaintingView* view = card->view;
        ASSERT_NE(view, nullptr);
        PlayButtonView* play = home->view->PlayButton();
        EXPECT_EQ(home->OpeningAnimator(), nullptr) << "no plain opening after a win";
        EXPECT_FALSE(state->IsLevelWon());
        EXPECT_EQ(view->ProgressText()->GetText(), c.before);
        EXPECT_EQ(play->buttonText()->GetText(), "Level " + std::to_string(level - 1));
        EXPECT_FALSE(streamWentOn) << "the stream waits for the entrance";

        Run(0.6);   // after the 0.5 s wait the button squeezes, then counts on
        EXPECT_LT(play->GameObject()->LocalScale().x, 1.0f);
        EXPECT_EQ(play->buttonText()->GetText(), "Level " + std::to_string(level - 1));
        Run(0.2);
        EXPECT_EQ(play->buttonText()->GetText(), "Level " + std::to_string(level));
        Run(1.6);   // 2.4 s: the bar has filled; a full bar still sweeps its outline (0.9 s more)
        EXPECT_NEAR(view->ProgressSlider()->Value(), c.sliderAfter, 1e-4);
        EXPECT_EQ(view->ProgressText()->GetText(), c.after);
        EXPECT_EQ(streamWentOn, !c.complete);
        Run(0.9);
        EXPECT_TRUE(streamWentOn);
        auto inventory = project->Resolve<PlayerInventory>();
        auto interaction = project->Resolve<InteractionManager>();
        if (c.complete) {
            // The finished painting is claimed first; the claim hands over to the next painting.
            EXPECT_EQ(inventory->Get<PaintingItem>(), 1);
            EXPECT_TRUE(interaction->IsCategoryBlocked(ClickCategory::Menu));
            auto claim = K::SceneContextCreator::sceneContext()->Resolve<PaintingClaimPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            ASSERT_TRUE(claim && claim->isOpen() && claim->view);
            Run(7.1);
            Tap(claim->view->ClaimButton());
            Run(0.6);
            EXPECT_FALSE(claim->isOpen());
            auto selection =
                K::SceneContextCreator::sceneContext()->Resolve<PaintingSelectionPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            ASSERT_TRUE(selection && selection->isOpen() && selection->view);
            Tap(selection->view->LeftPaintingOptionView()->ChooseButton());
            Run(7.5);
            EXPECT_FALSE(selection->isOpen());
        }
        EXPECT_EQ(inventory->Get<PaintingItem>(), 0) << "a collected painting is followed by the next";
        EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
        if (c.complete) {
            EXPECT_EQ(view->ProgressText()->GetText().rfind("0/", 0), 0u) << "the next painting starts empty";
        }
    }
}

TEST_F(MenuTest, APlayTapDuringTheLevelCompleteEntranceFinishesItAndTheStream) {
    WinLevels(3);
    OpenMenu();
    auto card = InChild<MenuPaintingViewController>();
    ASSERT_NE(card, nullptr);
    Record<PlayButtonClickSignal>("play");
    Run(0.3);
    Tap(home->view->PlayButton()->Button());
    EXPECT_EQ(card->view->ProgressText()->GetText(), "3/5") << "skipped to its end";
    Run(0.4);
    EXPECT_EQ(trace, (std::vector<std::string>{"play"}));
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("Gameplay"));
}

// ---- Feature pages ----

TEST_F(MenuTest, TheQuestTileOpensItsPanelWhoseCloseTellsTheMenuQueue) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    PersistentDataService::SetInt("CurrentLevel", 10);
    OpenMenu();
    Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
        Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { trace.push_back("closed " + s.popupId); }), nullptr);
    Run(1.2);
    auto quests = InChild<DailyQuestController>();
    ASSERT_TRUE(quests && quests->Button());
    Tap(quests->Button()->Button());
    Frame();
    auto* panel = Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(comingSoon->isOpen());
    EXPECT_EQ(panel->titleText->GetText(), "Daily Quests");
    Tap(panel->closeButton);
    Frame();
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>(), nullptr);
    EXPECT_EQ(trace, std::vector<std::string>{"closed DailyQuest"});
}

TEST_F(MenuTest, ANotificationTapOpensTheDailyPuzzleFirstInTheMenuQueue) {
    fake->live["notification_reward_popup_parameters"] = R"({"isActive":true,"coinAmount":150,"triggerLevels":[10]})";
    fake->live["daily_puzzle_notification_routing_parameter"] = R"({"isActive":true})";
    PersistentDataService::SetInt("CurrentLevel", 10);
    Notifications()->permission = Quenor::Ostrel::NotificationStatus::Undetermined;   // the reward popup is due too
    Quenor::Ostrel::Tools::Internal::NotificationManagerDesktop::SetLaunchIntent("DailyPuzzleNotification");
    Quenor::Ostrel::NotificationManager::Init();
    project = Project();
    Record<DailyPuzzlePlayButtonClickedSignal>("daily level");
    auto* routing = dynamic_cast<NotificationTapRoutingService*>(project->Resolve<INotificationTapRoutingService>().get());
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing->PendingIntent(), "DailyPuzzleNotification") << "the launching tap waits for the menu";
    project->Resolve<ISceneManager>()->LoadMenu(false);
    Frame();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "daily level") << "priority 1, before the notification reward";
    EXPECT_FALSE(routing->PendingIntent()) << "taken once";
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("Gameplay")) << "the day's puzzle is played at once";
}

TEST_F(MenuTest, TheMuseumTabStateLastsOneVisitOfTheMenu) {
    OpenMenu();
    auto tabs = scene->Resolve<MuseumTabStateService>();
    EXPECT_EQ(tabs->LastSelectedTabId, -1) << "no tab chosen yet";
    tabs->LastSelectedTabId = 2;
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    home.reset();
    OpenMenu();
    EXPECT_EQ(scene->Resolve<MuseumTabStateService>()->LastSelectedTabId, -1);
}

// ---- The screen ----

class MenuScreenshot : public MenuTesting::Screen<MenuTest> {
protected:
    void SetUp() override {
        Screen::SetUp();
        PersistentDataService::SetBool("HeritageInfoSeen", true);   // else the heritage pages open over the menu
    }
};

TEST_F(MenuScreenshot, TheHomePageWithItsCountersPlayButtonAndFiveTabs) {
    PersistentDataService::SetInt("CurrentLevel", 14);
    PersistentDataService::SetString("Language", "EN");
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    // The heritage artifacts are active from level 10, so the ruby counter shows.
    fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
    // The collection's first painting with one won level counted.
    auto store = Project()->Resolve<IPlayerMetaProgressService>();
    auto record = store->LoadMetaMovementProgress(1);
    ASSERT_NE(record, nullptr);
    record->rooms[0].paintings[0].currentProgress = 1;
    store->SaveMetaMovementProgress(*record, 1);
    OpenMenu();
    Run(1.2);
    SavePng("main_menu");

    const Color32 ivory(246, 241, 231, 255), panel(255, 253, 248, 255), gold(217, 164, 65, 255);
    const Color32 terracotta(200, 85, 61, 255), paleGold(242, 227, 194, 255);
    Expect("background", 10, 330, ivory);
    Expect("play button", 100, 200, gold);
    ExpectInk("play button label", 120, 185, 135, 30, gold);
    Expect("difficulty badge", 160, 238, terracotta, 30);
    Expect("coin counter", 130, 631, panel);
    ExpectInk("coin icon and amount", 30, 616, 110, 30, panel);
    Expect("ruby counter", 350, 631, panel);
    ExpectInk("ruby icon and amount", 250, 616, 110, 30, panel);
    Expect("navigation bar", 5, 20, panel);
    Expect("selection hexagon behind Home", 187, 28, paleGold, 20);
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        ExpectInk("tab icon", 22 + 75 * tab, 24, 30, 30, tab == 2 ? paleGold : panel);
    }
    // The painting card between the counters and the play button: the gilt frame, the collection's
    // first picture, its name and the bar at one of five.
    Expect("the card", 64, 400, panel);
    Expect("the painting's frame", 77, 492, gold, 40);
    ExpectInk("the painting", 100, 440, 170, 100, panel);
    ExpectInk("its name", 110, 370, 155, 20, panel);
    Expect("the bar's fill", 90, 340, gold, 20);
    Expect("the bar's track", 200, 340, paleGold, 20);
    ExpectInk("the count", 262, 332, 34, 16, panel);
}

TEST_F(MenuScreenshot, ALockedFeatureButtonWithItsTooltipBesideAPlayableOne) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    fake->live["feature_holder_locked_parameters"] = TeaserOf3;
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":1,"beginningYear":2020})";
    PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);   // the calendar does not open by itself
    Reopen(6);
    auto quests = InChild<DailyQuestController>();
    auto puzzle = InChild<DailyPuzzleController>();
    ASSERT_TRUE(quests && quests->Button() && puzzle && puzzle->Button());
    Run(1.0);
    Tap(quests->Button()->Button());
    Run(0.8);
    SavePng("main_menu_feature_buttons");

    const Color32 panel(255, 253, 248, 255), tooltip(47, 58, 72, 255);
    auto at = [](Engine::GameObject* go, float dx = 0, float dy = 0) {
        const Engine::Vector3 p = go->Position();
        return std::pair<int, int>(int(p.x + dx), int(p.y + dy));
    };
    // The tiles hang from the top of their columns (pivot at the top edge).
    auto [qx, qy] = at(quests->Button()->GameObject(), -28, -10);
    Expect("the locked quest tile", qx, qy, panel, 20);
    auto [lx, ly] = at(quests->Button()->defaultFeatureButton->lockIcon->GameObject());
    ExpectInk("its padlock", lx - 12, ly - 12, 24, 24, panel);
    auto [px, py] = at(puzzle->Button()->GameObject(), -28, -10);
    Expect("the playable puzzle tile", px, py, panel, 20);
    auto [ix, iy] = at(puzzle->Button()->GameObject(), -19, -52);
    ExpectInk("the puzzle's icon", ix, iy, 38, 38, panel);
    InfoBoxSmall* box = quests->ShownInfoBox();
    ASSERT_NE(box, nullptr);
    const Engine::Rect r = box->RectTransform()->GetRect();
    auto [bx, by] = at(box->GameObject(), 0, r.height * 0.5f);
    Expect("the tooltip", bx, by - int(r.height * 0.5f) + 3, tooltip, 25);
    ExpectInk("its text", bx - int(r.width * 0.5f) + 12, by - 8, int(r.width) - 24, 16, tooltip);
    auto [ax, ay] = at(box->infoBoxHolder->Arrow()->GameObject(), 0, -4);
    Expect("its arrow under the box", ax, ay, tooltip, 25);
}

TEST_F(MenuScreenshot, TheShopTabOpensTheComingSoonPage) {
    OpenMenu();
    Tap(bar->view->ShopButton());
    Run(0.5);
    SavePng("main_menu_shop");
    const Color32 panel(255, 253, 248, 255), paleGold(242, 227, 194, 255);
    Expect("the page's card", 60, 330, panel);
    ExpectInk("its title", 120, 360, 135, 40, panel);
    Expect("the hexagon under Shop", 112, 30, paleGold, 20);
}

TEST_F(MenuScreenshot, TheQuestTileOpensTheDailyQuestPanel) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    PersistentDataService::SetBool("IsDailyQuestSeen", true);   // no opening by itself at menu start
    Reopen(10);
    Run(1.2);
    auto quests = InChild<DailyQuestController>();
    ASSERT_TRUE(quests && quests->Button());
    Tap(quests->Button()->Button());
    Run(1.5);
    SavePng("main_menu_daily_quests_page");
    auto* panel = Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>();
    ASSERT_NE(panel, nullptr);
    const Color32 card(255, 253, 248, 255), row(246, 241, 231, 255);
    Expect("the panel's card", 25, 330, card);
    Expect("a quest row", 60, 330, row, 20);
}

}  // namespace
