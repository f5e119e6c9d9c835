// The museum page through its scenes and the navigation bar: the tabs and their default, the movement
// rows that open their rooms, the gates and empty texts, the busts' month cells, the achievements'
// medals and why the tab is disabled, the tab badges, the first visit's info pages and highlight, and
// the visit's analytics (the tab entered automatically or by a tap, its time and actions, the time in
// the museum, flushed at quit).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/services/MonoActionService.h"
#include "game/museum/CollectionPageInfo.h"
#include "game/museum/MuseumAchievementList.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/menu/MenuViews.h"
#include "game/museum/CollectionPage.h"
#include "game/menu/scenes/MuseumScenes.h"
#include "game/museum/MuseumStatueList.h"
#include "game/museum/StatueRoomPopup.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/MovementItemView.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/RoomPopup.h"
#include "game/achievements/AchievementItemView.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// One analytics event as the tests compare it: each parameter is flattened to a single "key:value"
// string, such as "via:auto", so a check needs no knowledge of the parameter's type.
struct MuseumLogged {
    std::string name;
    std::vector<std::string> params;
};

// Fixture shared by the page tests. A test sets the live configuration and saved values first,
// then calls Start or Load to build the scene; events land in `logged`, and OpenedPage fills
// `page` and `view` once the museum is open.
class MuseumPage : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    // The base may skip the test, and then nothing below is installed: `hook` stays 0 and TearDown
    // has no frame hook to remove. The values set here are defaults; a test changes them before it
    // loads its scene.
    void SetUp() override {
        Screen::SetUp();
        if (IsSkipped()) return;
        Input::Reset();
        hook = Input::InstallFrameHook();
        // The busts tab's sample lights January and plays three days of the current month: December here.
        Engine::WallClock::Set(Engine::DateTime(2026, 12, 31, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        // The required level of 40 lies above the player's 12 set below, so the heritage tab is
        // visible but gated. The tests look for this same 40 in the gate's text and use level 45
        // to open it.
        fake->live["heritage_parameters_v2"] =
            R"({"isActive":true,"minRequiredLevel":40,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        // Level 12 lies between the gates: too low for the achievements at 15 and the heritage at
        // 40. A test that needs the achievements tab lowers its gate through the live
        // configuration and leaves the level alone.
        PersistentDataService::SetInt("CurrentLevel", 12);
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::Register(MuseumScene::Name, 10, [](Engine::Scene&) { MuseumScene::Build(); });
        Engine::SceneManager::Register(MuseumBustsScene::Name, 11, [](Engine::Scene&) { MuseumBustsScene::Build(); });
        Engine::SceneManager::Register(MuseumInfoScene::Name, 12, [](Engine::Scene&) { MuseumInfoScene::Build(); });
        // Each event is copied into `logged` in the order it is sent, so the tests can count
        // events and tell the first entry from the latest.
        MenuAnalytics::SetHook([this](const std::string& name, const Quenor::Ostrel::EventParams& params) {
            MuseumLogged e{name, {}};
            for (const auto& p : params) e.params.push_back(p.Key() + ":" + p.ValueText());
            logged.push_back(std::move(e));
        });
    }
    // The order matters. The connection override and the frame hook go first, then the page, then
    // the scene through the base, and the clock last, so that the next test starts from the real
    // time and connection.
    void TearDown() override {
        Engine::Application::SetInternetReachability(std::nullopt);
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        // The page goes with the scene's services it uses, not after them.
        page.reset();
        view = nullptr;
        Screen::TearDown();
        Engine::WallClock::Reset();
    }
    // Builds the project and loads the scene without expecting an open museum. The two frames let
    // the scene start, and the run lasts 0.6 seconds beyond the opener's delay, so whatever the
    // scene opens by itself is up on return.
    void Start(const char* scene) {
        project = Project();
        Engine::SceneManager::LoadScene(scene);
        Frame();
        Frame();
        Run(MenuSceneOpener::Delay + 0.6);
    }
    // For scenes that open the museum by themselves. Tests where something else comes first, such
    // as the info pages or the main menu, call Start and then OpenedPage when the page is due.
    void Load(const char* scene) {
        Start(scene);
        OpenedPage();
    }
    // Takes hold of the page and its view, and fails unless the page is open by now. It must be
    // called again after every scene load, since both then belong to another scene.
    void OpenedPage() {
        page = MenuTesting::InScene<CollectionPageViewController>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isOpen());
        view = page->view;
        ASSERT_NE(view, nullptr);
    }
    // Taps through real pointer input at the tab's centre, then runs 0.4 seconds so that the panel
    // switch and its events are complete before the caller checks them. A tap on the tab already
    // selected changes nothing.
    void TapTab(CollectionTabButton* tab) {
        TapAt(Centre(tab->ButtonView()->GameObject()));
        Run(0.4);
    }
    // The games service answers with the first `unlocked` tiers of the listed categories completed,
    // a day apart (the later tier the newer), and every other tier at 50 percent.
    std::vector<std::string> GiveAchievements(int unlocked) {
        // The service comes from the project that Start creates, so this works only after a scene
        // has been started.
        auto service = project->Resolve<IAchievementProgressService>();
        std::vector<AchievementPlatformCache::Entry> entries;
        std::vector<std::string> order;
        // Counts across categories, not within one: the completed tiers are the first `unlocked`
        // met in catalogue order, and may run from one category into the next.
        int given = 0;
        for (const auto& category : AchievementProgressService::Categories())
            for (std::size_t i = 0; i < category.Tiers.size(); ++i) {
                const bool done = given < unlocked;
                // The date grows with `given`: the first completed tier gets the base time, the
                // third gets it plus 172800 seconds. Tiers at 50 percent carry time 0.
                entries.push_back({AchievementProgressService::TierId(category, static_cast<int>(i)), done ? 100.0f : 50.0f,
                                   done ? 1767225600.0 + 86400.0 * given : 0.0});
                // Inserting at the front turns the oldest-first walk into a newest-first list. The
                // "category_index" form is also what the page records after "tap_", so a test can
                // compare the two directly.
                if (done) order.insert(order.begin(), category.CategoryId + "_" + std::to_string(i));
                given += done ? 1 : 0;
            }
        // Handing over the entries takes effect on an open page at once; one test checks the built
        // tab right after this call, with no frame in between.
        service->CachePlatformAchievements(entries);
        return order;
    }
    // Copies the events of one name in the order they were logged: index 0 is the earliest and
    // back() the latest. The result is empty when there were none, so check the size before
    // indexing.
    std::vector<MuseumLogged> Named(const std::string& name) const {
        std::vector<MuseumLogged> out;
        for (const auto& e : logged)
            if (e.name == name) out.push_back(e);
        return out;
    }
    // Matches the whole "key:value" string, never a part of it: "tab:move" does not find
    // "tab:movements".
    static bool Has(const MuseumLogged& e, const std::string& param) {
        return std::find(e.params.begin(), e.params.end(), param) != e.params.end();
    }

    // Handle of the installed frame hook; 0 means none.
    int hook = 0;
    std::shared_ptr<CollectionPageViewController> page;
    // Borrowed from `page`, so it is cleared wherever `page` is released.
    CollectionPageView* view = nullptr;
    // Filled by the analytics hook. Each test gets a fresh fixture and so an empty list; a test
    // that loads several scenes has to clear it between them.
    std::vector<MuseumLogged> logged;
};

// Walks the plain opening at level 12: what the page shows, what it stores and logs, how a pooled
// achievement tile is cleared, and the tap from a movement row into its room.
TEST_F(MuseumPage, OpensFromTheBarOnTheMovementsTabWithTheRowThatOpensItsRoom) {
    Load(MuseumScene::Name);
    SavePng("museum");
    EXPECT_EQ(view->Title()->GetText(), Quenor::Ostrel::Localization::GetText("Museum"));
    EXPECT_EQ(view->SelectedButtonIndex(), CollectionPageViewController::PANEL_TAB_ID_MOVEMENTS);
    // A hidden tab is inactive but stays in the list, so a button's index equals its panel's tab
    // id whatever is shown. The other tests rely on this when they index by PANEL_TAB_ID
    // constants.
    ASSERT_EQ(view->NavButtons().size(), 4u);
    EXPECT_EQ(view->NavButtons()[0]->ButtonView()->buttonText->GetText(), "Art Movements");
    EXPECT_TRUE(view->NavButtons()[2]->GameObject()->ActiveSelf()) << "the heritage tab shows, gated";
    EXPECT_FALSE(view->NavButtons()[3]->GameObject()->ActiveSelf()) << "achievements open from level 15";
    const auto& rows = view->MovementList()->Controllers();
    ASSERT_EQ(rows.size(), 1u);
    Engine::RectTransform* row = rows[0]->View()->RectTransform();
    EXPECT_FLOAT_EQ(row->AnchoredPosition().y, -50);
    EXPECT_FLOAT_EQ(view->MovementList()->content->SizeDelta().y, 136 + 20);
    EXPECT_EQ(rows[0]->View()->PaintingCount()->GetText(), "3");
    // Opening at level 12 stores the first visit.
    EXPECT_TRUE(PersistentDataService::GetBool("MuseumStatueSeen"));
    EXPECT_FALSE(PersistentDataService::GetBool("IsMovementFirstPaintingCompleted"));
    const auto entered = Named("museum_tab_clicked");
    // Opening counts as entering a tab, so exactly one event exists before any tap, and it is
    // marked as automatic.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_TRUE(Has(entered[0], "via:auto") && Has(entered[0], "tab:movements") && Has(entered[0], "empty_reason:none"))
        << ::testing::PrintToString(entered[0].params);

    const Color32 paper(246, 241, 231, 255);
    ExpectInk("title", 140, 600, 95, 28, paper);
    ExpectInk("tab row", 20, 560, 335, 26, paper);
    ExpectInk("the movement row", 40, 400, 300, 100, paper);
    ExpectInk("the navigation bar", 20, 10, 335, 60, paper);

    // The achievement tiles wait in their pools; a tile given back is empty again.
    auto locked = MenuTesting::InScene<LockedAchievementItemViewPool>();
    ASSERT_NE(locked, nullptr);
    EXPECT_GE(locked->AllCount(), 25u);
    AchievementItemView* tile = locked->Spawn(view->GameObject());
    ASSERT_NE(tile, nullptr);
    auto model = std::make_shared<AchievementItemViewModel>();
    // The tier is optional, so it has to be given a value before its fields are set.
    model->tier = AchievementTierProgress{};
    model->tier->TierIndex = 2;
    // The percentage is cut, not rounded: 37.9 is shown as 37.
    model->tier->Progress = 37.9f;
    model->achievementTitle = "Word Collector III";
    model->hasUnseenBadge = true;
    tile->Initialize(model);
    EXPECT_EQ(tile->TierIndex(), 2);
    EXPECT_EQ(tile->completePercentage->GetText(), "37<size=66%>%</size>");
    // The tile is cleared before it goes back to the pool. The pool keeps the object, so the
    // checks below can still read it and find the index at -1, which stands for no tier, and its
    // texts empty.
    tile->ResetForPool();
    locked->Despawn(tile);
    EXPECT_EQ(tile->TierIndex(), -1);
    EXPECT_TRUE(tile->title->GetText().empty());
    EXPECT_TRUE(tile->completePercentage->GetText().empty());

    TapAt(Centre(rows[0]->View()->GameObject()));
    Run(0.3);
    auto room = MenuTesting::InScene<RoomPopupViewController>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isOpen()) << "the row opens its room";
    ASSERT_EQ(page->TabActions().size(), 1u);
    // rfind with position 0 is a "starts with" test: it can match only at the front of the action.
    EXPECT_EQ(page->TabActions()[0].rfind("tap_", 0), 0u) << page->TabActions()[0];
}

// Follows one visit from the automatic entry to the close. An entry is logged when a tab is
// selected, its time when it is left, and the museum's total when the page closes.
TEST_F(MuseumPage, ATabTapSwitchesPanelsLogsTheVisitAndTheBarClosesTheMuseum) {
    Load(MuseumScene::Name);
    CollectionTabButton* heritage = view->NavButtons()[2];
    TapAt(Centre(heritage->ButtonView()->GameObject()));
    Run(0.4);
    EXPECT_EQ(view->SelectedButtonIndex(), CollectionPageViewController::PANEL_TAB_ID_HERITAGES);
    EXPECT_TRUE(heritage->Panel()->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->NavButtons()[0]->Panel()->GameObject()->ActiveSelf());
    EXPECT_NE(view->_emptyWarningTextHeritage->GetText().find("40"), std::string::npos) << "the heritage gate at its level";
    SavePng("museum-heritage-gate");
    const auto visits = Named("museum_tab_time");
    // Only the tab that was left has a time so far. It keeps how it was entered: the movements tab
    // opened automatically, though a tap ended its visit.
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_TRUE(Has(visits[0], "tab:movements") && Has(visits[0], "via:auto"));
    const auto clicks = Named("museum_tab_clicked");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(Has(clicks[1], "via:tap") && Has(clicks[1], "empty_reason:level_gated"));
    auto tabs = K::SceneContextCreator::sceneContext()->Resolve<MuseumTabStateService>();
    // The choice is held by the scene's tab state, outside the page; it is the value from which
    // the default tab is worked out.
    EXPECT_EQ(tabs->LastSelectedTabId, 2);

    // Tapping the tab that is already selected must not begin a second visit, so the number of
    // entries stays at two.
    TapAt(Centre(heritage->ButtonView()->GameObject()));
    EXPECT_EQ(Named("museum_tab_clicked").size(), 2u) << "the selected tab changes nothing";

    auto helper = project->Resolve<AnimationComponentHelper>();
    // The bar hands out its button by another type, and the cast reaches the component whose
    // object gives the place to tap.
    TapAt(Centre(dynamic_cast<Engine::Component*>(helper->navigationBarView->HomeButton())->GameObject()));
    Run(0.5);
    EXPECT_FALSE(page->isOpen());
    // Closing ends the heritage visit, which makes the second tab time, and adds the single total
    // for the museum.
    EXPECT_EQ(Named("museum_tab_time").size(), 2u);
    ASSERT_EQ(Named("time_spent_in_museum").size(), 1u);
}

// Checks the twelve month cells by state and by pixels, then taps a won month and an open one and
// compares the two signals they send.
TEST_F(MuseumPage, TheBustsTabShowsTwelveMonthsWithTheWonStatueLitAndTheirTapsLeadOn) {
    std::vector<std::string> sent;
    Load(MuseumBustsScene::Name);
    Bootstrap()->FollowEvent<OpenStatueRoomSignal>(K::Callback<OpenStatueRoomSignal&>([&](OpenStatueRoomSignal& s) {
        // A missing model is counted as 0 entries, so it shows up as a failed comparison instead
        // of a crash.
        sent.push_back("room " + std::to_string(s.Model ? s.Model->Entries.size() : 0));
    }), nullptr);
    Bootstrap()->FollowEvent<DailyPuzzleButtonClickedSignal>(K::Callback<DailyPuzzleButtonClickedSignal&>([&](DailyPuzzleButtonClickedSignal& s) {
        // Months count from 1 here, so 0 can only mean that the signal named no month.
        sent.push_back("daily " + std::to_string(s.TargetMonth.value_or(0)));
    }), nullptr);
    Run(0.3);
    SavePng("museum-busts");
    EXPECT_EQ(view->SelectedButtonIndex(), CollectionPageViewController::PANEL_TAB_ID_STATUES);
    VirtualStatueList* list = view->StatueList();
    ASSERT_EQ(list->StatueCollectionViews().size(), 12u);
    // Cells are indexed from 0 while months count from 1: January is 0, December is 11, and cell 4
    // is May.
    StatueCollectionView* january = list->StatueCollectionViews()[0];
    EXPECT_TRUE(january->IsClaimed());
    EXPECT_TRUE(january->_claimedView->ActiveSelf());
    EXPECT_FALSE(january->_titleText->GetText().empty()) << "the won statue's name";
    EXPECT_NE(january->Picture(), nullptr) << "rendered once into a still picture";
    StatueCollectionView* december = list->StatueCollectionViews()[11];
    EXPECT_FALSE(december->IsClaimed());
    EXPECT_TRUE(december->_radialFillObject->ActiveSelf()) << "three days played";
    // The statue drawn in January's cell, the dark shape in February's.
    const Vector2 lit = Centre(january->_rawImage->GameObject());
    const Vector2 dark = Centre(list->StatueCollectionViews()[1]->_rawImage->GameObject());
    // A rough brightness, the sum of the three channels from 0 to 765. The lit statue must beat
    // the dark shape by more than 60, which leaves room for small rendering differences.
    auto lum = [](Color32 c) { return int(c.r) + int(c.g) + int(c.b); };
    EXPECT_GT(lum(Pixel(int(lit.x), int(lit.y))), lum(Pixel(int(dark.x), int(dark.y))) + 60);
    ExpectInk("January's name", int(lit.x) - 45, int(lit.y) - 80, 90, 22, Color32(255, 253, 248, 255));
    // A month not won says under its name what wins it.
    StatueCollectionView* february = list->StatueCollectionViews()[1];
    EXPECT_EQ(february->_titleText->GetText(), Quenor::Ostrel::Localization::GetText("BustWinHint"));
    const Vector2 hint = Centre(february->_titleText->GameObject());
    ExpectInk("February's line", int(hint.x) - 35, int(hint.y) - 4, 70, 8, Color32(255, 253, 248, 255));
    // December's progress is a round pie on a pale track: a drag brings its row up.
    const Vector2 from = Centre(list->StatueCollectionViews()[7]->Button()->GameObject());
    // Plays one finger drag over eight equal moves, each with its own frame, so the list sees a
    // movement and not a jump: 320 becomes steps of 40. The second's run after the release lets
    // the scrolling settle before anything is measured.
    auto drag = [&](float dy) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, from);
        Frame(0.02);
        for (int step = 1; step <= 8; ++step) {
            Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, from + Vector2(0, dy * step / 8));
            Frame(0.02);
        }
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, from + Vector2(0, dy));
        Run(1.0);
    };
    drag(320);
    SavePng("museum-busts-december");
    // Corner 0 is the lower left and corner 2 the upper right, so their midpoint is the pie's
    // centre and half their distance in x its radius. They are read after the drag, as scrolling
    // moves them.
    const auto pie = Engine::RectTransform::Of(december->_radialFillObject)->GetWorldCorners();
    const Vector2 pieCentre = (Vector2(pie[0].x, pie[0].y) + Vector2(pie[2].x, pie[2].y)) * 0.5f;
    const float radius = (pie[2].x - pie[0].x) / 2;
    ASSERT_GT(pieCentre.y, 60.0f) << "December's row is on the screen";
    // Sampled to the right of the centre at 0.6 of the radius, well inside the circle. Three days
    // of December's 31 fill only about a tenth of it, so this point should show the track.
    const Color32 track = Pixel(int(pieCentre.x + radius * 0.6f), int(pieCentre.y));
    EXPECT_LT(track.r, 235) << "the track under the unplayed part";
    EXPECT_GT(track.r, 120) << "pale, not the fill";
    // One pixel inside the square's lower left corner, about 1.4 radii from the centre and so
    // outside a round pie. A square track would tint it like the sample above.
    const Color32 corner = Pixel(int(pie[0].x) + 1, int(pie[0].y) + 1);
    EXPECT_GT(corner.r, track.r + 15) << "round: the square's corner is not tinted";
    // Drags 80 further than the way up, so the list runs against its upper end.
    drag(-400);   // back to the top

    TapAt(Centre(january->Button()->GameObject()));
    // January's statue room covers the page until it is closed.
    auto room = MenuTesting::InScene<StatueRoomPopupViewController>();
    ASSERT_NE(room, nullptr);
    Run(0.3);
    // The room has to be closed first; while it covers the page, the tap on May's cell would not
    // reach it.
    Tap(room->view->CloseButton());
    Run(0.6);
    TapAt(Centre(list->StatueCollectionViews()[4]->Button()->GameObject()));
    // The comparison fixes order and number: January sends its one statue entry, May leads to the
    // daily puzzle of month 5, and neither sends anything more.
    EXPECT_EQ(sent, (std::vector<std::string>{"room 1", "daily 5"}));
}

// The badge is set when the tab is prepared, so each change of the stored state is followed by
// leaving the tab and coming back.
TEST_F(MuseumPage, AStatueThatTurnedNewShowsItsBadgeWhenTheBustsTabIsPreparedAgain) {
    Load(MuseumBustsScene::Name);
    Run(0.3);
    StatueCollectionView* december = view->StatueList()->StatueCollectionViews()[11];
    ASSERT_FALSE(december->IsLocked());
    // The id is December's index from 0, as text. Marking it seen gives a known start without a
    // badge, so the badge found later can come only from AddNewStatue.
    NewPaintingHelper::MarkStatueSeen("11");
    TapTab(view->NavButtons()[CollectionPageViewController::PANEL_TAB_ID_MOVEMENTS]);
    TapTab(view->NavButtons()[CollectionPageViewController::PANEL_TAB_ID_STATUES]);
    EXPECT_FALSE(december->_newBadge->GameObject()->ActiveSelf());
    // December's statue turns new while the page is open; the cells are not rebuilt, only prepared.
    NewPaintingHelper::AddNewStatue("11");
    TapTab(view->NavButtons()[CollectionPageViewController::PANEL_TAB_ID_MOVEMENTS]);
    TapTab(view->NavButtons()[CollectionPageViewController::PANEL_TAB_ID_STATUES]);
    EXPECT_EQ(view->SelectedButtonIndex(), CollectionPageViewController::PANEL_TAB_ID_STATUES);
    EXPECT_TRUE(december->_newBadge->GameObject()->ActiveSelf());
}

// Which tab a museum opening starts on.
TEST_F(MuseumPage, TheDefaultTabFollowsTheLastTabTheHeritageRuleAndWhatIsShown) {
    // One opening: the last chosen tab (-1 for none), whether there are artifacts, whether the
    // heritage tab is visible, whether achievements are active, whether the heritage was seen
    // before, and the tab expected from these.
    struct Case {
        const char* what;
        int last;
        bool artifacts, heritageTab, achievements, heritageSeen;
        int expected;
    };
    const Case cases[] = {
        {"never chosen", -1, false, false, false, false, 0},
        {"busts last", 1, false, false, false, false, 1},
        {"first artifact visit", 0, true, true, false, false, 2},
        {"heritage seen: the last tab", 1, true, true, false, true, 1},
        {"heritage last, no longer visible", 2, false, false, false, true, 0},
        {"achievements last, no longer active", 3, false, true, false, true, 0},
        {"achievements last, active", 3, false, true, true, true, 3},
        {"unknown", 7, false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for every case because resolving the tab can change it. In "first artifact
        // visit" it starts false, the answer is tab 2, and it is true afterwards.
        PersistentDataService::SetBool("MuseumHeritageSeen", c.heritageSeen);
        EXPECT_EQ(CollectionPageViewController::ResolveDefaultTab(c.last, c.artifacts, c.heritageTab, c.achievements), c.expected);
        // Reads as an implication: if there are artifacts, the heritage counts as seen after the
        // call. Cases without artifacts pass whatever the flag is.
        EXPECT_TRUE(PersistentDataService::GetBool("MuseumHeritageSeen") || !c.artifacts);
    }
}

// Why a tab is empty, as its first visit logs it: the museum opened from the bar, the tab tapped.
TEST_F(MuseumPage, EachTabLogsWhyItIsEmpty) {
    struct Case {
        const char* what;
        const char* scene;
        const char* daily;      // the daily puzzle's configuration, or null for the shipped one
        int level;              // the player's; the heritage opens at 40
        int tab;
        // The reason expected in the event; "none" means that the tab has content.
        const char* reason;
    };
    const Case cases[] = {
        {"no collected painting", "MainMenu", nullptr, 12, 0, "no_content"},
        {"paintings collected", MuseumScene::Name, nullptr, 12, 0, "none"},
        {"below the daily puzzle's level", MuseumScene::Name, R"({"isActive":true,"minLevel":20,"beginningMonth":1,"beginningYear":2025})", 12, 1, "level_gated"},
        {"the daily puzzle reached", MuseumScene::Name, nullptr, 12, 1, "none"},
        {"below the heritage's level", MuseumScene::Name, nullptr, 12, 2, "level_gated"},
        {"heritage open, nothing bought", MuseumScene::Name, nullptr, 45, 2, "no_content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, back() could return an event of the case before, and a tab that logged
        // nothing would go unnoticed.
        logged.clear();
        // The old page is released before the next scene is loaded, in the same order as in
        // TearDown.
        page.reset();
        view = nullptr;
        // Cases without their own configuration remove the key, so the minimum level of 20 does
        // not reach the next case, which expects level 12 to be enough.
        if (c.daily) fake->live["daily_puzzle_config_parameters_v2"] = c.daily;
        else fake->live.erase("daily_puzzle_config_parameters_v2");
        PersistentDataService::SetInt("CurrentLevel", c.level);
        // With the heritage already seen, the opening never chooses that tab on its own, and the
        // heritage cases enter it by the tap below.
        PersistentDataService::SetBool("MuseumHeritageSeen", true);
        RCService::Reset();   // read again at the scene's start
        // Wrapping one side in a string compares the text; two character pointers would compare
        // addresses.
        if (c.scene == std::string("MainMenu")) {
            // Here the museum is not opened by the scene, so the page is fetched only after the
            // tap on the bar.
            Start(MainMenuScene::Name);
            auto helper = project->Resolve<AnimationComponentHelper>();
            TapAt(Centre(dynamic_cast<Engine::Component*>(helper->navigationBarView->MuseumButton())->GameObject()));
            Run(0.5);
            OpenedPage();
            if (c.tab == 0) {
                EXPECT_EQ(view->_emptyWarningTextMovement->GetText(), Quenor::Ostrel::Localization::GetText("NoCompletedPaintingsNew"));
            }
        } else {
            Load(c.scene);
        }
        // Tab 0 is the one the museum opens on, so its automatic entry is the event to check;
        // tapping it again would log nothing.
        if (c.tab != 0) TapTab(view->NavButtons()[static_cast<std::size_t>(c.tab)]);
        const auto entered = Named("museum_tab_clicked");
        // Must stop the test when nothing was logged, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(entered.empty());
        EXPECT_TRUE(Has(entered.back(), std::string("empty_reason:") + c.reason)) << ::testing::PrintToString(entered.back().params);
        // The two parameters have to agree: "none" goes with is_empty 0, every other reason with
        // 1.
        EXPECT_TRUE(Has(entered.back(), std::string("is_empty:") + (c.reason == std::string("none") ? "0" : "1")));
    }
}

// Needs no scene or fixture, since both functions are static and work only on their arguments.
TEST(MuseumAnalytics, ActionsAreSanitisedAndCutIntoPiecesOf99) {
    struct Sanitised {
        const char* in;
        const char* out;
    };
    // Letters become lower case, each run of other characters becomes one underscore, and none is
    // left at the ends: "  Dutch--Masters " gives "dutch_masters". Digits stay. When nothing
    // usable remains, the key is "unknown" and not empty.
    for (const Sanitised& c : {Sanitised{"Hello World!", "hello_world"}, Sanitised{"  Dutch--Masters ", "dutch_masters"},
                               Sanitised{"!!!", "unknown"}, Sanitised{"", "unknown"}, Sanitised{"Art_Nouveau2", "art_nouveau2"}})
        EXPECT_EQ(CollectionPageViewController::SanitizeAnalyticsKey(c.in), c.out) << c.in;

    struct Split {
        size_t length;
        std::vector<size_t> pieces;
    };
    // Values around the limit of 99: exactly 99 stays whole, 100 leaves a piece of 1, and 250
    // gives 99 + 99 + 52.
    for (const Split& c : {Split{99, {99}}, Split{100, {99, 1}}, Split{250, {99, 99, 52}}}) {
        // A single long action shows that the cut goes by length alone and may fall inside an
        // action.
        const auto params = CollectionPageViewController::ActionParameters({std::string(c.length, 'a')});
        ASSERT_EQ(params.size(), c.pieces.size()) << c.length;
        for (size_t i = 0; i < params.size(); ++i) {
            // The parameter names count from 1, so the first piece is "actions1".
            EXPECT_EQ(params[i].first, "actions" + std::to_string(i + 1));
            EXPECT_EQ(params[i].second.size(), c.pieces[i]);
        }
    }
    EXPECT_TRUE(CollectionPageViewController::ActionParameters({}).empty());
    // The actions are joined with commas before the cut, so short ones share one parameter.
    EXPECT_EQ(CollectionPageViewController::ActionParameters({"scroll", "tap_x"})[0].second, "scroll,tap_x");
}

// Uses Start, because the info pages stand before the museum and the page is still closed. The
// test then follows the tap that opens it, the highlight over the first row, and the tap that ends
// the highlight.
TEST_F(MuseumPage, TheFirstVisitShowsTheInfoPagesAndThenHighlightsTheFirstRowUntilItIsTapped) {
    Start(MuseumInfoScene::Name);
    auto info = MenuTesting::InScene<CollectionPageInfoViewController>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->Showing()) << "the bar opens the info pages before the first visit";
    auto* pages = dynamic_cast<CollectionPageInfoView*>(info->view);
    ASSERT_NE(pages, nullptr);
    // Gives the steps time to appear before their texts and pixels are checked; after this wait a
    // single tap closes the pages.
    Run(3.0);
    SavePng("museum-info");
    EXPECT_EQ(pages->Title()->GetText(), Quenor::Ostrel::Localization::GetText("Museum"));
    EXPECT_EQ(pages->FirstStep()->Text()->GetText(), Quenor::Ostrel::Localization::GetText("MetaTutorial1"));
    EXPECT_EQ(pages->ThirdStep()->Text()->GetText(), Quenor::Ostrel::Localization::GetText("MetaTutorial3"));
    EXPECT_FALSE(pages->tileLetters->tileLetters[0]->GetText().empty()) << "the word's first letter on its tile";
    const Color32 midnight(30, 42, 58, 255);
    ExpectInk("the title", 110, 560, 155, 36, midnight);
    ExpectInk("the first step's text", 140, 430, 200, 60, midnight);
    ExpectInk("the third step's tabs", 50, 170, 100, 100, midnight);
    ExpectInk("tap to continue", 100, 90, 175, 30, midnight);
    Expect("the opaque backdrop over the museum", 10, 330, midnight, 2);
    // The museum's controller already exists in the scene under the info pages; it must not open
    // until they are dismissed.
    auto museum = MenuTesting::InScene<CollectionPageViewController>();
    ASSERT_NE(museum, nullptr);
    EXPECT_FALSE(museum->isOpen());

    TapAt({187, 333});
    Run(0.8);
    // The page can be fetched only now that the tap has closed the info pages and opened the
    // museum.
    OpenedPage();
    EXPECT_FALSE(info->Showing());
    EXPECT_TRUE(PersistentDataService::GetBool("FirstMetaTutorialSeen"));
    EXPECT_TRUE(view->TutorialRunning());
    EXPECT_TRUE(view->TutorialFade()->GameObject()->ActiveSelf());
    MovementItemView* row = view->MovementList()->GetFirstMovementItem()->View();
    // The row gets a canvas of its own only while it is highlighted; its sorting order, 4 above
    // the page's canvas, lifts it over the fade.
    auto* lifted = row->GameObject()->GetComponent<Engine::Canvas>();
    ASSERT_NE(lifted, nullptr) << "the row shows above the fade";
    EXPECT_EQ(lifted->SortingOrder(), view->GameObject()->GetComponentInParent<Engine::Canvas>()->SortingOrder() + 4);
    // The info box comes later than the fade and the lifted row, so it needs this further wait.
    Run(1.2);
    ASSERT_TRUE(view->TutorialInfoBox()->GameObject()->ActiveSelf());
    EXPECT_EQ(view->TutorialInfoBox()->textHolder->GetText(), Quenor::Ostrel::Localization::GetText("MetaTutorial4"));
    SavePng("museum-first-visit");
    ExpectInk("the highlighted row", 40, 400, 300, 100, Color32(64, 68, 72, 255));

    TapAt(Centre(row->GameObject()));
    Run(0.4);
    auto room = MenuTesting::InScene<RoomPopupViewController>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isOpen());
    EXPECT_FALSE(view->TutorialRunning());
    EXPECT_FALSE(view->TutorialFade()->GameObject()->ActiveSelf());
    // The extra canvas must go with the highlight, or the row would keep drawing above the page.
    EXPECT_EQ(row->GameObject()->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_TRUE(row->GameObject()->ActiveSelf()) << "shown again at the end of the frame";
}

// A replay differs from the first visit in two ways: the title names the movements, and closing
// the pages starts no highlight.
TEST_F(MuseumPage, TheMovementsInfoButtonReplaysTheInfoPagesTitledArtMovementsWithoutTheHighlight) {
    Load(MuseumScene::Name);
    TapAt(Centre(view->infoButton->GameObject()));
    Run(3.0);
    auto info = MenuTesting::InScene<CollectionPageInfoViewController>();
    ASSERT_TRUE(info && info->Showing());
    EXPECT_EQ(info->view->Title()->GetText(), Quenor::Ostrel::Localization::GetText("ArtMovements"));
    TapAt({187, 333});
    Run(0.4);
    EXPECT_TRUE(info->Showing()) << "the first tap only completes the steps";
    TapAt({187, 333});
    Run(0.4);
    EXPECT_FALSE(info->Showing());
    EXPECT_FALSE(view->TutorialRunning());
}

// Twelve unlocked tiers are more than the five medals shown, so this covers the see-all tile, the
// full count in the title and the limited number of locked tiles.
TEST_F(MuseumPage, TheAchievementsTabShowsTheFiveNewestMedalsASeeAllAndOnlyTheLockedTilesInView) {
    // Lowers the gate to level 1 so that the level 12 player sees the tab; it has to be set before
    // the scene reads its configuration.
    fake->live["achievements_parameters"] = R"({"isActive":true,"minLevel":1})";
    Load(MuseumScene::Name);
    const std::vector<std::string> newestFirst = GiveAchievements(12);
    CollectionTabButton* tab = view->NavButtons()[3];
    ASSERT_TRUE(tab->GameObject()->ActiveSelf());
    EXPECT_TRUE(tab->IsBadgeActive()) << "twelve tiers unlocked, none acknowledged";
    TapTab(tab);
    SavePng("museum-achievements");
    // Four tabs share the row: one label size for all of them, every pill inside the row.
    const auto rowCorners = Engine::RectTransform::Of(view->_navButtonsScrollRect->GameObject())->GetWorldCorners();
    for (CollectionTabButton* each : view->NavButtons()) {
        auto* label = dynamic_cast<Engine::Text*>(each->textGraphic);
        ASSERT_TRUE(label);
        // Compares the size really used for drawing with the first tab's; a label shrunk on its
        // own to fit would differ.
        EXPECT_FLOAT_EQ(label->FontSizeUsed(), dynamic_cast<Engine::Text*>(view->NavButtons()[0]->textGraphic)->FontSizeUsed())
            << label->GetText();
        const auto corners = each->RectTransform()->GetWorldCorners();
        EXPECT_GE(corners[0].x, rowCorners[0].x - 0.5f) << label->GetText();
        EXPECT_LE(corners[2].x, rowCorners[2].x + 0.5f) << label->GetText();
    }
    EXPECT_FALSE(tab->IsBadgeActive());
    // The achievements tab logs an event of its own besides the general tab entry.
    EXPECT_EQ(Named("achievements_tab_clicked").size(), 1u);
    VirtualAchievementList* list = view->AchievementList();
    // A locked medal's target stands under its padlock, not across it.
    int lockedChecked = 0;
    for (std::size_t i = 0; i < list->lockedContent->GameObject()->ChildCount(); ++i) {
        Engine::GameObject* tile = list->lockedContent->GameObject()->GetChild(i);
        auto* item = tile->GetComponent<AchievementItemView>();
        Engine::GameObject* lock = tile->FindChild("Disc/Lock");
        if (!item || !lock || !tile->ActiveSelf() || !item->iconText) continue;
        // y grows upwards: corner 0 gives the padlock's lower edge and corner 1 the text's upper
        // edge, so the text's top may be at most the lock's bottom, with half a unit for rounding.
        const float lockBottom = Engine::RectTransform::Of(lock)->GetWorldCorners()[0].y;
        const float textTop = Engine::RectTransform::Of(item->iconText->GameObject())->GetWorldCorners()[1].y;
        EXPECT_LE(textTop, lockBottom + 0.5f) << item->iconText->GetText();
        ++lockedChecked;
    }
    EXPECT_GT(lockedChecked, 0);
    ASSERT_EQ(list->CompletedItemControllers().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& model = list->CompletedItemControllers()[i]->view->Model();
        EXPECT_EQ(model->categoryId + "_" + std::to_string(model->TierIndex()), newestFirst[i]) << "newest first, tile " << i;
    }
    ASSERT_NE(list->SeeAllButton(), nullptr);
    // Five medals alone take 830, as the test with exactly five works out; the see-all tile adds
    // its 150 and one more gap of 10.
    EXPECT_FLOAT_EQ(list->completedContent->SizeDelta().x, 990);
    EXPECT_TRUE(list->CompletedTitleButton()->IsInteractable());
    EXPECT_TRUE(list->_completedTitleArrow->ActiveSelf());
    // The title counts all completed tiers, not only the five on show.
    EXPECT_NE(list->completedTitle->GetText().find("(12)"), std::string::npos) << list->completedTitle->GetText();
    // The locked grid keeps tiles only for the rows in view and two rows more.
    std::size_t total = 0;
    const auto all = project->Resolve<IAchievementProgressService>()->GetAllAchievements();
    ASSERT_TRUE(all.has_value());
    for (const auto& c : *all) total += c.Tiers.size();
    // Worked out from the service's own catalogue, so the expected count follows when tiers are
    // added.
    const std::size_t locked = total - 12;
    EXPECT_NE(list->lockedTitle->GetText().find("(" + std::to_string(locked) + ")"), std::string::npos);
    // Two columns: the one row in view under the medals and two buffer rows.
    EXPECT_EQ(list->LockedTileCount(), 6u) << "of " << locked;

    const Color32 paper(246, 241, 231, 255);
    ExpectInk("the completed medals", 20, 300, 335, 150, paper);
    ExpectInk("the tab row", 20, 560, 335, 26, paper);

    // A medal opens its detail and is recorded; see-all hands over every completed tier.
    std::vector<std::string> sent;
    Bootstrap()->FollowEvent<OpenAchievementDetailSignal>(K::Callback<OpenAchievementDetailSignal&>([&](OpenAchievementDetailSignal& s) {
        sent.push_back("detail " + s.viewModel->categoryId);
    }), nullptr);
    Bootstrap()->FollowEvent<OpenAllAchievementsPanelSignal>(K::Callback<OpenAllAchievementsPanelSignal&>([&](OpenAllAchievementsPanelSignal& s) {
        sent.push_back("all " + std::to_string(s.CompletedItems.size()));
    }), nullptr);
    // The medal is tapped before see-all, and both the signals and the page's recorded actions are
    // checked in that order.
    Tap(list->CompletedItemControllers()[0]->view->_button);
    Tap(list->SeeAllButton());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "all 12");
    ASSERT_EQ(page->TabActions().size(), 2u);
    EXPECT_EQ(page->TabActions()[0], "tap_" + newestFirst[0]);
    EXPECT_EQ(page->TabActions()[1], "tap_see_all");
}

// Fills the list directly with chosen numbers of models, to check the sizes at the point where
// see-all is not yet needed and where the last row is half empty.
TEST_F(MuseumPage, TheLockedGridHasFourRowsForSevenTiersAndExactlyFiveMedalsNeedNoSeeAll) {
    fake->live["achievements_parameters"] = R"({"isActive":true,"minLevel":1})";
    Load(MuseumScene::Name);
    VirtualAchievementList* list = view->AchievementList();
    auto pool = MenuTesting::InScene<LockedAchievementItemViewPool>();
    // The models stay blank, as only their number affects the layout checked here.
    auto models = [](int n) {
        std::vector<std::shared_ptr<AchievementItemViewModel>> out;
        for (int i = 0; i < n; ++i) out.push_back(std::make_shared<AchievementItemViewModel>());
        return out;
    };
    // The page has already filled the list while opening, so its tiles are given back before it is
    // filled again.
    list->Clear();
    list->Initialize(models(5), models(7), pool);
    EXPECT_EQ(list->CompletedItemControllers().size(), 5u);
    EXPECT_EQ(list->SeeAllButton(), nullptr);
    EXPECT_FALSE(list->CompletedTitleButton()->IsInteractable());
    // Five tiles of 150, four gaps of 10 between them and 40 more make 830, with no room for a
    // see-all tile.
    EXPECT_FLOAT_EQ(list->completedContent->SizeDelta().x, 4 * 10 + 5 * 150 + 4 * 10);
    auto* element = list->lockedContent->GameObject()->GetComponent<Engine::LayoutElement>();
    ASSERT_NE(element, nullptr);
    // Seven tiers in two columns need four rows, the last with one tile: 4 * 250 plus three gaps
    // of 15 is 1045. The height counts every row, though tiles exist only near the view, so the
    // scroll range is right.
    EXPECT_FLOAT_EQ(element->PreferredHeight(), 4 * 250 + 3 * 15) << "seven tiers in two columns";
    EXPECT_EQ(list->LockedColumns(), 2);
}

// Why the achievements tab is disabled, as the connection and the games service's sign-in stand.
TEST_F(MuseumPage, TheAchievementsTabSaysWhyItIsDisabledAndIsPreparedAgainWhenTheConnectionComesBack) {
    fake->live["achievements_parameters"] = R"({"isActive":true,"minLevel":1})";
    // Set before loading so that the page opens offline; TearDown removes the override.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Load(MuseumScene::Name);
    auto* panel = dynamic_cast<AchievementsCollectionTabPanel*>(view->NavButtons()[3]->Panel());
    ASSERT_NE(panel, nullptr);
    TapTab(view->NavButtons()[3]);
    EXPECT_EQ(panel->CurrentDisabledReason, AchievementsCollectionTabPanel::DisabledReason::NoInternet);
    EXPECT_TRUE(panel->noInternetBar->ActiveSelf());
    EXPECT_FALSE(panel->enabledBar->ActiveSelf());
    EXPECT_TRUE(Has(Named("museum_tab_clicked").back(), "empty_reason:no_internet"));
    SavePng("museum-achievements-offline");

    // Back online, not signed in to the games service: the page's checker sees it within its second.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Longer than the checker's one-second interval, so at least one check falls within it. The
    // tab is not tapped here: the panel has to change while it stays selected.
    Run(1.3);
    EXPECT_EQ(panel->CurrentDisabledReason, AchievementsCollectionTabPanel::DisabledReason::NoPlatformAuth);
    EXPECT_TRUE(panel->noPlatformAuthBar->ActiveSelf());
    EXPECT_FALSE(panel->noInternetBar->ActiveSelf());
    EXPECT_EQ(panel->noPlatformAuthText->GetText(), Quenor::Ostrel::Localization::GetText("AchievementLoginAndroidPlayGames"));
    // The reason is logged only on entering a tab, so the test leaves and returns to get an event
    // with the new one.
    TapTab(view->NavButtons()[0]);
    TapTab(view->NavButtons()[3]);
    EXPECT_TRUE(Has(Named("museum_tab_clicked").back(), "empty_reason:no_platform_auth"));

    // The platform's data arrive: the tab is built at once.
    GiveAchievements(1);
    // No frame is run after the data are handed over, so this also proves that the tab does not
    // wait for the next check.
    EXPECT_EQ(panel->CurrentDisabledReason, AchievementsCollectionTabPanel::DisabledReason::None);
    EXPECT_TRUE(panel->enabledBar->ActiveSelf());
    EXPECT_EQ(view->AchievementList()->CompletedItemControllers().size(), 1u);
}

TEST_F(MuseumPage, TheBustsBadgeShowsUntilTheTabIsSeenAndQuittingFlushesTheVisit) {
    // Has to be stored before loading, because the badge is set while the page opens.
    PersistentDataService::SetBool("TabStatueSeen", false);
    Load(MuseumScene::Name);
    CollectionTabButton* busts = view->NavButtons()[1];
    EXPECT_TRUE(busts->IsBadgeActive());
    TapTab(busts);
    EXPECT_FALSE(busts->IsBadgeActive());
    EXPECT_TRUE(PersistentDataService::GetBool("TabStatueSeen"));
    // The event keeps the badge as it was when the tab was tapped, although entering the tab has
    // already removed it.
    EXPECT_TRUE(Has(Named("museum_tab_clicked").back(), "had_badge:1"));

    // Calls the quit handler while the page is still open, so the visit can be logged only by the
    // flush and not by closing the museum.
    MonoActionService::Instance()->OnApplicationQuit();
    ASSERT_EQ(Named("time_spent_in_museum").size(), 1u);
    const auto visits = Named("museum_tab_time");
    // The first time comes from leaving the movements tab, the second from quitting on the busts
    // tab. The badge state from its entry is still reported, though the badge itself is gone.
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_TRUE(Has(visits[1], "tab:statues") && Has(visits[1], "had_badge:1"));
}

}  // namespace
