// The "MainMenu" scene in its real contexts: a headless frame probed where the play button, the
// counters, the painting card and the tabs must be; a tap on play through the 0.3 s transition to
// "Gameplay"; the tab switch with its events, analytics and animation; the first-tap tracker; the
// shop and profile badges. The feature buttons and entrances are in MainMenuFeatureTests.cpp.
#include "game/menu/tests/MainMenuTestFixture.h"

namespace {

using namespace MainMenuTesting;

// The shared view references the menu's pages publish go with the menu: once the next scene is in,
// none points at a view of the unloaded menu.
TEST_F(MenuTest, TheMenusViewReferencesAreForgottenWhenTheMenuUnloads) {
    PersistentDataService::SetInt("CurrentLevel", 7);
    OpenMenu();
    auto helper = project->Resolve<AnimationComponentHelper>();
    ASSERT_TRUE(helper);
    // The references must be set at this point, or finding them null after the unload would prove
    // nothing.
    EXPECT_NE(helper->menuUIButtonView, nullptr);
    EXPECT_NE(helper->navigationBarView, nullptr);
    EXPECT_NE(helper->menuBackgroundView, nullptr);
    // The fixture's own shared pointers go first, so that the test does not itself hold the old
    // menu's controllers while the scene changes.
    home.reset();
    bar.reset();
    comingSoon.reset();
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    Frame();
    // The table is filled after the scene change, so it holds the values as they are now. The
    // views have different types, and const void* lets them share one list, with a name to show
    // which one failed.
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
    // At this level exactly one of the 75 records is completed. The others must be stored as well,
    // just not as completed.
    PersistentDataService::SetInt("CurrentLevel", 11);
    // The game has signed in by the time the menu starts.
    Project();
    for (int i = 0; i < 4; ++i) Frame();
    OpenMenu();
    // The reports are given eight frames after the menu is open before the stored records are
    // read.
    for (int i = 0; i < 8; ++i) Frame();
    const auto records = Engine::GamesServices::DesktopGamesService::StoredAchievements();
    EXPECT_EQ(records.size(), 75u);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.completed; }), 1);
    // The two keys are read as a pair: one list has been written while the other has stayed empty,
    // so only one of the two reporters has sent achievements. The weekly count below still goes up
    // to 1.
    EXPECT_FALSE(PersistentDataService::GetString("LUP.ReportedAchievements").empty());
    EXPECT_EQ(PersistentDataService::GetString("GMC.ReportedAchievements"), "");
    EXPECT_EQ(PersistentDataService::GetInt("GMC.weekly_leaderboard_level_count"), 1);
}

TEST_F(MenuTest, ATapOnPlayClearsTheMenuInAThirdOfASecondAndLoadsGameplay) {
    PersistentDataService::SetInt("CurrentLevel", 7);
    OpenMenu();
    // The recorders are added after the menu is open, so the trace holds only what follows from
    // the tap.
    Record<ExitedMainMenuSignal>("exited");
    Record<PlayButtonClickSignal>("play");
    IMenuUIButtonView* view = home->view;
    PlayButtonView* play = view->PlayButton();
    EXPECT_EQ(play->buttonText()->GetText(), "Level 7");
    const float restY = Engine::RectTransform::Ensure(play->GameObject())->AnchoredPosition().y;

    Tap(play->Button());
    // No frame has run since the tap, so the exit signal must come from the tap itself. The play
    // signal has to wait for the end of the transition.
    EXPECT_EQ(trace, (std::vector<std::string>{"exited"}));
    auto interactions = project->Resolve<InteractionManager>();
    EXPECT_TRUE(interactions->IsCategoryBlocked(ClickCategory::Menu)) << "all input is blocked during the transition";
    // About half of the 0.3 s. The wide alpha limits below ask only that the fade is under way and
    // leave its easing curve free.
    Run(0.16);
    EXPECT_GT(view->ButtonsCanvasGroup()->Alpha(), 0.05f);
    EXPECT_LT(view->ButtonsCanvasGroup()->Alpha(), 0.95f);
    EXPECT_FALSE(GameSceneManager::IsLoadedScene("Gameplay"));
    // Now 0.36 s after the tap, past the end of the transition, so the play signal has been sent
    // and the input block lifted.
    Run(0.2);
    EXPECT_EQ(trace, (std::vector<std::string>{"exited", "play"}));
    EXPECT_FALSE(interactions->IsCategoryBlocked(ClickCategory::Menu));
    // The load gets one more frame before the scene is checked.
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("Gameplay"));
    (void)restY;
}

TEST_F(MenuTest, TheTransitionRisesThePlayButtonSinksTheBarAndWarmsTheBackground) {
    OpenMenu();
    IMenuUIButtonView* view = home->view;
    auto* playRect = Engine::RectTransform::Ensure(view->PlayButton()->GameObject());
    // The resting places are read before the tap, as the expectations below are offsets from them
    // and not fixed coordinates.
    const float playY = playRect->AnchoredPosition().y;
    auto* barRect = bar->view->RectTransform();
    const float barY = barRect->AnchoredPosition().y;
    // The card exists here because SetUp turns the meta layer on. It is looked up in the child
    // contexts, since the fixture has no member for it.
    auto card = InChild<MenuPaintingViewController>();
    ASSERT_TRUE(card && card->view);
    Engine::RectTransform* painting = card->view->GetExhibitElement()->PaintingRect();
    const float paintingY = painting->AnchoredPosition().y;
    Tap(view->PlayButton()->Button());
    // The animator is asked for after the tap, which starts the transition it belongs to.
    auto* animator = home->LevelLoadAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_NEAR(animator->MainAnimation()->GetDuration(), 0.3f, 1e-4);
    // Just past the 0.3 s end, so the values below are the final ones and can be compared closely.
    Run(0.32);
    // Upwards is positive: the play button ends 15 units higher and the bar 25 units lower.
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
    // Record would drop what the signal carries, so the page number and the open flag get
    // callbacks of their own.
    Bootstrap()->FollowEvent<NavigationBarChangedSignal>(
        Callback<NavigationBarChangedSignal&>([this](NavigationBarChangedSignal& s) { trace.push_back("page " + std::to_string(s.NavigationBarPage)); }),
        nullptr);
    Bootstrap()->FollowEvent<ShopSignal>(
        Callback<ShopSignal&>([this](ShopSignal& s) { trace.push_back(std::string("shop ") + (s.isOpen ? "open" : "closed")); }), nullptr);
    INavigationBarView* nav = bar->view;
    auto* hex = nav->SelectionHex()->GameObject();
    // Both x values come from Position(), so the hexagon and the icon it moves to can be compared
    // directly, whatever their parents are.
    const float shopX = nav->ShopButton()->IconHolder()->GameObject()->Position().x;
    const float homeX = hex->Position().x;

    Tap(nav->ShopButton());
    // Leaving the menu comes first, then the page change, then the shop. Page 1 is Shop here, and
    // Home is page 2 further down.
    EXPECT_EQ(trace, (std::vector<std::string>{"exited", "page 1", "shop open"}));
    EXPECT_TRUE(Logged("shop_opened", R"(source:"navbar",had_badge:0)")) << (events.empty() ? "" : events.back().params);
    EXPECT_EQ(bar->ActiveButton(), nav->ShopButton());
    // One single step of 0.1 s, which must leave the hexagon on its way. The next run brings the
    // total to 0.24 s, when it must have arrived.
    Frame(0.1);
    const float midX = hex->Position().x;
    // The two checks belong together: closer to the shop than at the start, but still more than
    // half a unit away. A jump straight to the target would fail the second one.
    EXPECT_LT(std::abs(midX - shopX), std::abs(homeX - shopX));
    EXPECT_GT(std::abs(midX - shopX), 0.5f) << "halfway, not there yet";
    Run(0.14);
    EXPECT_NEAR(hex->Position().x, shopX, 0.01);
    std::shared_ptr<ShopViewController> shop;
    // The shop's controller is found among the children of the project context and not those of
    // the menu scene, so InChild would not look there. The first hit is kept.
    for (Context* child : project->ChildContexts())
        if (!shop) shop = child->Resolve<ShopViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isOpen());
    EXPECT_FALSE(comingSoon->isOpen()) << "the shop is a page of its own";

    // Again on the selected tab: only the release sound, no events.
    trace.clear();
    // The trace was emptied just before, so the check below covers this second tap alone.
    Tap(nav->ShopButton());
    EXPECT_TRUE(trace.empty());
    // Home closes the page and rebuilds the home page.
    Tap(nav->HomeButton());
    // The page change is again announced before the shop's own signal, as it was on opening.
    EXPECT_EQ(trace, (std::vector<std::string>{"page 2", "shop closed"}));
    // The closed state is read a frame after the signal.
    Frame();
    EXPECT_FALSE(shop->isOpen());
}

TEST_F(MenuTest, TheCoinCounterOpensTheShopWithItsSource) {
    OpenMenu();
    Tap(home->view->CoinHolderButton());
    // The same event as from the tab, told apart only by its source.
    EXPECT_TRUE(Logged("shop_opened", R"(source:"coin_holder",had_badge:0)"));
    // The bar must follow although the tap was not on it.
    EXPECT_EQ(bar->ActiveButton(), bar->view->ShopButton());
}

TEST_F(MenuTest, WithoutTheMetaLayerTheMenuHasNoNavigationBar) {
    // Replaces the value from SetUp, and must do so before the menu opens.
    fake->live["meta_parameter_v2"] = R"({"isActive":false})";
    OpenMenu();
    // OpenMenu leaves bar null when no child context has the controller, so null is the expected
    // result here and not a failed setup.
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(home->view->PlayButton()->buttonText()->GetText(), "Level 1");
}

TEST_F(MenuTest, TheFirstTapIsReportedOnceWithTheTimeOutsidePauses) {
    OpenMenu();
    auto relay = project->Resolve<MonoActionService>();
    // One second in the menu, half a second paused and another second in the menu: 2.5 s pass, but
    // only 2000 ms may be reported.
    Run(1.0);
    relay->OnApplicationPause(true);
    Run(0.5);
    relay->OnApplicationPause(false);
    Run(1.0);
    Tap(bar->view->ShopButton());
    ASSERT_FALSE(events.empty());
    // The tap opens the shop as well, which logs its own event. The first-tap event must come
    // before that one, and before anything else logged since SetUp.
    EXPECT_EQ(events.front().name, "main_menu_first_tap");
    EXPECT_NE(events.front().params.find(R"(button:"nav_shop",had_badge:1)"), std::string::npos) << events.front().params;
    const auto at = events.front().params.find("time_since_menu_open_ms:");
    ASSERT_NE(at, std::string::npos);
    // The key with its colon is 24 characters long, so the number starts right after it. stoi
    // stops at the first character that is not a digit, so later parameters do no harm.
    const int ms = std::stoi(events.front().params.substr(at + 24));
    // The 60 ms leave room for the frame steps.
    EXPECT_NEAR(ms, 2000, 60);
    // The one allowed report is already in the list, so only events after this index are searched
    // for a second one.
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
        // Each case gets a fresh fixture. The first pass discards the setup that the test
        // framework made, and the framework's own TearDown ends the last one.
        TearDown();
        SetUp();
        // In the cold start the intent is there before Init runs. In the other case the
        // notification arrives after Init, but still before the menu loads.
        if (c.coldStart) Quenor::Ostrel::Tools::Internal::NotificationManagerDesktop::SetLaunchIntent("DailyPuzzleNotification");
        Quenor::Ostrel::NotificationManager::Init();
        project = Project();
        if (!c.coldStart) Quenor::Ostrel::NotificationManager::OnNotificationReceived("DailyPuzzleNotification");
        // The tracker is resolved before the menu loads, and the same object is asked afterwards.
        auto tracker = project->Resolve<MainMenuFirstTapTracker>();
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        // The tracker is called directly, so the result depends on its eligibility alone and not
        // on a button.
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
    // A tap that comes too early must not use up the single report: the tracker stays unconsumed.
    EXPECT_FALSE(tracker->Consumed());
}

TEST_F(MenuTest, AtTheLevelCapPlayOpensTheLevelsFinishedPopupAndStays) {
    // At this stored level the label no longer shows a number and the play button carries no
    // badge.
    PersistentDataService::SetInt("CurrentLevel", 9001);
    OpenMenu();
    Record<OpenLevelsFinishedPopup>("levels finished");
    Record<ExitedMainMenuSignal>("exited");
    PlayButtonView* play = home->view->PlayButton();
    EXPECT_EQ(play->buttonText()->GetText(), "Coming soon");
    EXPECT_EQ(play->GetCurrentBadge(), nullptr);
    Tap(play->Button());
    // The trace must match in full, so it also proves that no exit signal was sent and the menu
    // was not left.
    EXPECT_EQ(trace, (std::vector<std::string>{"levels finished"}));
    // The button must stay usable, since the player is still in the menu.
    EXPECT_TRUE(play->Button()->IsInteractable());
}

// Both daily gifts seen on `seenOn`; the menu opens on `today`.
class ShopBadgeTest : public MenuTest {
protected:
    // Stores both gifts as seen on one day, opens the menu on another and tells whether the shop
    // tab has its badge. Both gifts get the same values, so neither can bring up the badge alone.
    // Days are whole numbers built from year, month and day, so equal days of different months
    // differ.
    bool ShopBadgeShown(int seenOn, int today) {
        for (const char* flag : {"IsDailyGiftSeen", "IsDailyRubyGiftSeen"}) PersistentDataService::SetBool(flag, true);
        PersistentDataService::SetInt("DailyGiftSeenDay", seenOn);
        PersistentDataService::SetInt("DailyRubyGiftSeenDay", seenOn);
        // The source of the current day is replaced before the menu opens. The value is captured
        // by copy because the function stays in place after this call has returned.
        MenuNeighbours::Today() = [today] { return today; };
        OpenMenu();
        // The badge is read 0.3 s after opening and not in the opening frames.
        Run(0.3);
        return bar->view->ShopButton()->IsBadgeActive();
    }
};

// Both numbers are the same, so the gifts count as seen.
TEST_F(ShopBadgeTest, GiftsSeenTodayHideTheShopBadge) { EXPECT_FALSE(ShopBadgeShown(20270305, 20270305)); }

// Seen on 5 March, opened on 5 April: the day of the month alone would have kept them "seen".
TEST_F(ShopBadgeTest, GiftsSeenOnTheSameDayOfAnotherMonthShowIt) { EXPECT_TRUE(ShopBadgeShown(20270305, 20270405)); }

// The stored profile's name edited or not; the menu opens.
class ProfileBadgeTest : public MenuTest {
protected:
    // The name is the same in both cases, so only the flag can decide about the badge. The profile
    // is stored before the menu opens, because the badge is expected from the menu start itself.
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

class MenuScreenshot : public MenuTesting::Screen<MenuTest> {
protected:
    void SetUp() override {
        Screen::SetUp();
        PersistentDataService::SetBool("HeritageInfoSeen", true);   // else the heritage pages open over the menu
    }
};

TEST_F(MenuScreenshot, TheHomePageWithItsCountersPlayButtonAndFiveTabs) {
    // Above both thresholds of 10 in BadgeFrom10, so the play button has a difficulty badge to
    // probe.
    PersistentDataService::SetInt("CurrentLevel", 14);
    PersistentDataService::SetString("Language", "EN");
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    // The heritage artifacts are active from level 10, so the ruby counter shows.
    fake->live["heritage_parameters_v2"] = R"({"isActive":true,"minRequiredLevel":10,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
    // The collection's first painting with one won level counted.
    auto store = Project()->Resolve<IPlayerMetaProgressService>();
    // The record is loaded, changed and saved back before the menu opens, so that the card is
    // built with one of five steps done.
    auto record = store->LoadMetaMovementProgress(1);
    ASSERT_NE(record, nullptr);
    record->rooms[0].paintings[0].currentProgress = 1;
    store->SaveMetaMovementProgress(*record, 1);
    OpenMenu();
    // Long enough for the entrances to settle; a probe taken earlier could meet buttons that are
    // still growing.
    Run(1.2);
    SavePng("main_menu");

    const Color32 ivory(246, 241, 231, 255), panel(255, 253, 248, 255), gold(217, 164, 65, 255);
    const Color32 terracotta(200, 85, 61, 255), paleGold(242, 227, 194, 255);
    Expect("background", 10, 330, ivory);
    // Probes are points with x from the left and y from the bottom: the bar lies at y 20, the
    // counters at 631. Where a number follows the colour, it is the allowed deviation.
    Expect("play button", 100, 200, gold);
    // Text and icons have no single point to probe. A rectangle of x, y, width and height is given
    // instead, with the colour that lies behind the content.
    ExpectInk("play button label", 120, 185, 135, 30, gold);
    Expect("difficulty badge", 160, 238, terracotta, 30);
    Expect("coin counter", 130, 631, panel);
    ExpectInk("coin icon and amount", 30, 616, 110, 30, panel);
    Expect("ruby counter", 350, 631, panel);
    ExpectInk("ruby icon and amount", 250, 616, 110, 30, panel);
    Expect("navigation bar", 5, 20, panel);
    // Five tabs share a width of 375, so each is 75 wide and the middle of the third is at about
    // 187.
    Expect("selection hexagon behind Home", 187, 28, paleGold, 20);
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        // Each icon area is 30 wide in the middle of its 75: tab 0 spans 22 to 52, tab 2 spans 172
        // to 202. Tab 2 is the selected one, so the hexagon's colour lies behind its icon.
        ExpectInk("tab icon", 22 + 75 * tab, 24, 30, 30, tab == 2 ? paleGold : panel);
    }
    // The painting card between the counters and the play button: the gilt frame, the collection's
    // first picture, its name and the bar at one of five.
    Expect("the card", 64, 400, panel);
    Expect("the painting's frame", 77, 492, gold, 40);
    ExpectInk("the painting", 100, 440, 170, 100, panel);
    ExpectInk("its name", 110, 370, 155, 20, panel);
    // The two points lie at the same height: x 90 is inside the filled fifth of the bar, x 200
    // well past it.
    Expect("the bar's fill", 90, 340, gold, 20);
    Expect("the bar's track", 200, 340, paleGold, 20);
    ExpectInk("the count", 262, 332, 34, 16, panel);
}

TEST_F(MenuScreenshot, ALockedFeatureButtonWithItsTooltipBesideAPlayableOne) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    fake->live["feature_holder_locked_parameters"] = TeaserOf3;
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":1,"beginningYear":2020})";
    PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);   // the calendar does not open by itself
    // Level 6 gives both states at once: quests start at 8 and are only teased, the puzzle starts
    // at 3 and can be played. Home is still null, so this opens the menu.
    Reopen(6);
    auto quests = InChild<DailyQuestController>();
    auto puzzle = InChild<DailyPuzzleController>();
    ASSERT_TRUE(quests && quests->Button() && puzzle && puzzle->Button());
    Run(1.0);
    Tap(quests->Button()->Button());
    Run(0.8);
    SavePng("main_menu_feature_buttons");

    const Color32 panel(255, 253, 248, 255), tooltip(47, 58, 72, 255);
    // Turns an object's position and an offset into whole coordinates for the probes, cutting off
    // the fraction.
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
    // The icon's square of 38 by 38, centred under the pivot: from 19 left to 19 right, and from
    // 52 to 14 below the top edge.
    auto [ix, iy] = at(puzzle->Button()->GameObject(), -19, -52);
    ExpectInk("the puzzle's icon", ix, iy, 38, 38, panel);
    InfoBoxSmall* box = quests->ShownInfoBox();
    ASSERT_NE(box, nullptr);
    const Engine::Rect r = box->RectTransform()->GetRect();
    // The box's position is taken as its bottom edge, so half the height up is its middle.
    auto [bx, by] = at(box->GameObject(), 0, r.height * 0.5f);
    // Back down from the middle to 3 units above the bottom edge, where no text lies.
    Expect("the tooltip", bx, by - int(r.height * 0.5f) + 3, tooltip, 25);
    // A strip 16 high around the middle, 12 units in from either side, hence the width less 24.
    ExpectInk("its text", bx - int(r.width * 0.5f) + 12, by - 8, int(r.width) - 24, 16, tooltip);
    auto [ax, ay] = at(box->infoBoxHolder->Arrow()->GameObject(), 0, -4);
    Expect("its arrow under the box", ax, ay, tooltip, 25);
}

TEST_F(MenuScreenshot, TheShopTabOpensTheComingSoonPage) {
    OpenMenu();
    Tap(bar->view->ShopButton());
    // Well past the 0.24 s within which the hexagon reaches its tab.
    Run(0.5);
    SavePng("main_menu_shop");
    const Color32 panel(255, 253, 248, 255), paleGold(242, 227, 194, 255);
    Expect("the page's card", 60, 330, panel);
    ExpectInk("its title", 120, 360, 135, 40, panel);
    // Shop is the second tab, so its middle is at 75 + 37 = 112.
    Expect("the hexagon under Shop", 112, 30, paleGold, 20);
}

TEST_F(MenuScreenshot, TheQuestTileOpensTheDailyQuestPanel) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    PersistentDataService::SetBool("IsDailyQuestSeen", true);   // no opening by itself at menu start
    // Two levels above the quests' minimum of 8, so the tap opens the panel and not the tooltip of
    // a locked tile.
    Reopen(10);
    Run(1.2);
    auto quests = InChild<DailyQuestController>();
    ASSERT_TRUE(quests && quests->Button());
    Tap(quests->Button()->Button());
    Run(1.5);
    SavePng("main_menu_daily_quests_page");
    // The panel is looked for in the scene by its type, and null means that the tap opened
    // nothing.
    auto* panel = Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>();
    ASSERT_NE(panel, nullptr);
    const Color32 card(255, 253, 248, 255), row(246, 241, 231, 255);
    Expect("the panel's card", 25, 330, card);
    Expect("a quest row", 60, 330, row, 20);
}

}  // namespace
