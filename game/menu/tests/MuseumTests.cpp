// The museum page through its scenes and the navigation bar: the tabs and their default, the movement
// rows that open their rooms, the gates and empty texts, the busts' month cells, and the visit's
// analytics (the tab entered automatically or by a tap, its time and actions, the time in the museum).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/menu/MenuButtonWidgets.h"
#include "game/menu/MenuViews.h"
#include "game/menu/museum/CollectionPage.h"
#include "game/menu/museum/MuseumScenes.h"
#include "game/menu/museum/MuseumStatueList.h"
#include "game/menu/museum/StatueRoomPopup.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/MovementItemView.h"
#include "game/meta/RoomPopup.h"
#include "game/museum/AchievementItemView.h"
#include "game/museum/MuseumTabStateService.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

struct MuseumLogged {
    std::string name;
    std::vector<std::string> params;
};

class MuseumPage : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        if (IsSkipped()) return;
        Input::Reset();
        hook = Input::InstallFrameHook();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["heritage_parameters_v2"] =
            R"({"isActive":true,"minRequiredLevel":40,"heritageStartDate":"2020-01-01 00:00:00","Rewards":[]})";
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 12);
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::Register(MuseumScene::Name, 10, [](Engine::Scene&) { MuseumScene::Build(); });
        Engine::SceneManager::Register(MuseumBustsScene::Name, 11, [](Engine::Scene&) { MuseumBustsScene::Build(); });
        MenuAnalytics::SetHook([this](const std::string& name, const Quenor::Ostrel::EventParams& params) {
            MuseumLogged e{name, {}};
            for (const auto& p : params) e.params.push_back(p.Key() + ":" + p.ValueText());
            logged.push_back(std::move(e));
        });
    }
    void TearDown() override {
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        // The page goes with the scene's services it uses, not after them.
        page.reset();
        view = nullptr;
        Screen::TearDown();
    }
    void Load(const char* scene) {
        project = Project();
        Engine::SceneManager::LoadScene(scene);
        Frame();
        Frame();
        Run(MenuSceneOpener::Delay + 0.6);
        page = MenuTesting::InScene<CollectionPageViewController>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isOpen());
        view = page->view;
        ASSERT_NE(view, nullptr);
    }
    void TapAt(Vector2 p) {
        Input::QueueTouch(0, PointerPhase::Down, p);
        Frame(0.02);
        Input::QueueTouch(0, PointerPhase::Up, p);
        Frame(0.02);
    }
    static Vector2 Centre(Engine::GameObject* go) {
        const auto c = Engine::RectTransform::Of(go)->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    std::vector<MuseumLogged> Named(const std::string& name) const {
        std::vector<MuseumLogged> out;
        for (const auto& e : logged)
            if (e.name == name) out.push_back(e);
        return out;
    }
    static bool Has(const MuseumLogged& e, const std::string& param) {
        return std::find(e.params.begin(), e.params.end(), param) != e.params.end();
    }

    int hook = 0;
    std::shared_ptr<CollectionPageViewController> page;
    CollectionPageView* view = nullptr;
    std::vector<MuseumLogged> logged;
};

TEST_F(MuseumPage, OpensFromTheBarOnTheMovementsTabWithTheRowThatOpensItsRoom) {
    Load(MuseumScene::Name);
    SavePng("museum");
    EXPECT_EQ(view->Title()->GetText(), Quenor::Ostrel::Localization::GetText("Museum"));
    EXPECT_EQ(view->SelectedButtonIndex(), CollectionPageViewController::PANEL_TAB_ID_MOVEMENTS);
    ASSERT_EQ(view->NavButtons().size(), 4u);
    EXPECT_EQ(view->NavButtons()[0]->ButtonView()->buttonText->GetText(), "Art Movements");
    EXPECT_TRUE(view->NavButtons()[2]->GameObject()->ActiveSelf()) << "the heritage tab shows, gated";
    EXPECT_FALSE(view->NavButtons()[3]->GameObject()->ActiveSelf()) << "achievements ship off";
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
    model->tier = 2;
    model->achievementTitle = "Word Collector III";
    model->hasUnseenBadge = true;
    tile->Initialize(model);
    EXPECT_EQ(tile->TierIndex(), 2);
    EXPECT_TRUE(tile->_badge->ActiveSelf());
    tile->ResetForPool();
    locked->Despawn(tile);
    EXPECT_EQ(tile->TierIndex(), -1);
    EXPECT_TRUE(tile->_title->GetText().empty());
    EXPECT_FALSE(tile->_badge->ActiveSelf());

    TapAt(Centre(rows[0]->View()->GameObject()));
    Run(0.3);
    auto room = MenuTesting::InScene<RoomPopupViewController>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isOpen()) << "the row opens its room";
    ASSERT_EQ(page->TabActions().size(), 1u);
    EXPECT_EQ(page->TabActions()[0].rfind("tap_", 0), 0u) << page->TabActions()[0];
}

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
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_TRUE(Has(visits[0], "tab:movements") && Has(visits[0], "via:auto"));
    const auto clicks = Named("museum_tab_clicked");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(Has(clicks[1], "via:tap") && Has(clicks[1], "empty_reason:level_gated"));
    auto tabs = K::SceneContextCreator::sceneContext()->Resolve<MuseumTabStateService>();
    EXPECT_EQ(tabs->LastSelectedTabId, 2);

    TapAt(Centre(heritage->ButtonView()->GameObject()));
    EXPECT_EQ(Named("museum_tab_clicked").size(), 2u) << "the selected tab changes nothing";

    auto helper = project->Resolve<AnimationComponentHelper>();
    TapAt(Centre(dynamic_cast<Engine::Component*>(helper->navigationBarView->HomeButton())->GameObject()));
    Run(0.5);
    EXPECT_FALSE(page->isOpen());
    EXPECT_EQ(Named("museum_tab_time").size(), 2u);
    ASSERT_EQ(Named("time_spent_in_museum").size(), 1u);
}

TEST_F(MuseumPage, TheBustsTabShowsTwelveMonthsWithTheWonStatueLitAndTheirTapsLeadOn) {
    std::vector<std::string> sent;
    Load(MuseumBustsScene::Name);
    Bootstrap()->FollowEvent<OpenStatueRoomSignal>(K::Callback<OpenStatueRoomSignal&>([&](OpenStatueRoomSignal& s) {
        sent.push_back("room " + std::to_string(s.Model ? s.Model->Entries.size() : 0));
    }), nullptr);
    Bootstrap()->FollowEvent<DailyPuzzleButtonClickedSignal>(K::Callback<DailyPuzzleButtonClickedSignal&>([&](DailyPuzzleButtonClickedSignal& s) {
        sent.push_back("daily " + std::to_string(s.TargetMonth.value_or(0)));
    }), nullptr);
    Run(0.3);
    SavePng("museum-busts");
    EXPECT_EQ(view->SelectedButtonIndex(), CollectionPageViewController::PANEL_TAB_ID_STATUES);
    VirtualStatueList* list = view->StatueList();
    ASSERT_EQ(list->StatueCollectionViews().size(), 12u);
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
    auto lum = [](Color32 c) { return int(c.r) + int(c.g) + int(c.b); };
    EXPECT_GT(lum(Pixel(int(lit.x), int(lit.y))), lum(Pixel(int(dark.x), int(dark.y))) + 60);
    ExpectInk("January's name", int(lit.x) - 45, int(lit.y) - 80, 90, 22, Color32(255, 253, 248, 255));

    TapAt(Centre(january->Button()->GameObject()));
    // January's statue room covers the page until it is closed.
    auto room = MenuTesting::InScene<StatueRoomPopupViewController>();
    ASSERT_NE(room, nullptr);
    Run(0.3);
    Tap(room->view->CloseButton());
    Run(0.6);
    TapAt(Centre(list->StatueCollectionViews()[4]->Button()->GameObject()));
    EXPECT_EQ(sent, (std::vector<std::string>{"room 1", "daily 5"}));
}

// Which tab a museum opening starts on.
TEST_F(MuseumPage, TheDefaultTabFollowsTheLastTabTheHeritageRuleAndWhatIsShown) {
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
        PersistentDataService::SetBool("MuseumHeritageSeen", c.heritageSeen);
        EXPECT_EQ(CollectionPageViewController::ResolveDefaultTab(c.last, c.artifacts, c.heritageTab, c.achievements), c.expected);
        EXPECT_TRUE(PersistentDataService::GetBool("MuseumHeritageSeen") || !c.artifacts);
    }
}

TEST(MuseumAnalytics, ActionsAreSanitisedAndCutIntoPiecesOf99) {
    struct Sanitised {
        const char* in;
        const char* out;
    };
    for (const Sanitised& c : {Sanitised{"Hello World!", "hello_world"}, Sanitised{"  Dutch--Masters ", "dutch_masters"},
                               Sanitised{"!!!", "unknown"}, Sanitised{"", "unknown"}, Sanitised{"Art_Nouveau2", "art_nouveau2"}})
        EXPECT_EQ(CollectionPageViewController::SanitizeAnalyticsKey(c.in), c.out) << c.in;

    struct Split {
        size_t length;
        std::vector<size_t> pieces;
    };
    for (const Split& c : {Split{99, {99}}, Split{100, {99, 1}}, Split{250, {99, 99, 52}}}) {
        const auto params = CollectionPageViewController::ActionParameters({std::string(c.length, 'a')});
        ASSERT_EQ(params.size(), c.pieces.size()) << c.length;
        for (size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i].first, "actions" + std::to_string(i + 1));
            EXPECT_EQ(params[i].second.size(), c.pieces[i]);
        }
    }
    EXPECT_TRUE(CollectionPageViewController::ActionParameters({}).empty());
    EXPECT_EQ(CollectionPageViewController::ActionParameters({"scroll", "tap_x"})[0].second, "scroll,tap_x");
}

}  // namespace
