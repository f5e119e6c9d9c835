// The "Gameplay" scene's services in their order of creation, each under its binding; the board context
// picks its controller and view template by the stored game mode; the tile views come from their pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/gameplay/HexagonTilePool.h"
#include "game/core/services/IBoardController.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/BoardViewController.h"
#include "game/gameplay/board/GameplayBackground.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/platform/NotificationTapGameplayHandler.h"
#include "game/gameplay/standins/ScreenshotListenerServiceStandIn.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/composition/GameContextTemplates.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/levelend/Objectives.h"
#include "game/gameplay/LevelTracker.h"

namespace {

using Quenor::Kelvar::Context;
using Quenor::Kelvar::IViewSource;
using Quenor::Kelvar::ServiceType;

class GameplayInstallerTest : public ShellTesting::ShellFixture {
protected:
    Context* OpenScene() {
        Project();
        auto* holder = sceneHolder = Engine::GameObject::Create("GameplayScene");
        holder->SetActive(false);
        auto* creator = holder->AddComponent<Quenor::Kelvar::SceneContextCreator>();
        creator->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
        holder->SetActive(true);
        return Quenor::Kelvar::SceneContextCreator::sceneContext();
    }
    Engine::GameObject* sceneHolder = nullptr;
    static Context* Child(Context* scene, const std::string& name) {
        for (Context* c : scene->ChildContexts())
            if (c->GameObject()->Name() == name) return c;
        return nullptr;
    }
};

TEST_F(GameplayInstallerTest, TheScenesServicesInTheirOrderUnderTheirBindings) {
    struct Row {
        const char* name;
        ServiceType key;
        std::optional<ServiceType> refused;
        bool eager;
    };
    const std::vector<Row> rows = {
        {"RewardedHintPlacementService", ServiceType::Of<IRewardedHintPlacementService>(), ServiceType::Of<RewardedHintPlacementService>(), false},
        {"NewTutorialFlowManager", ServiceType::Of<NewTutorialFlowManager>(), std::nullopt, true},
        {"LevelTracker", ServiceType::Of<LevelTracker>(), std::nullopt, true},
        {"ScreenshotListenerService", ServiceType::Of<ScreenshotListenerService>(), std::nullopt, true},
        {"ObjectiveController", ServiceType::Of<IObjectiveController>(), ServiceType::Of<ObjectiveController>(), true},
        {"LevelWinViewController", ServiceType::Of<LevelWinViewController>(), std::nullopt, true},
        {"DailyLevelWinViewController", ServiceType::Of<DailyLevelWinViewController>(), std::nullopt, true},
        {"NotificationTapGameplayHandler", ServiceType::Of<NotificationTapGameplayHandler>(), std::nullopt, true},
    };
    Context* scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    // The services the scene made at its start, in order, among the eager rows' keys (a lazy one is made
    // later, when the HUD first asks for it).
    std::vector<std::string> made, expected;
    for (const auto& [key, service] : scene->Locator()->Services())
        if (std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.eager && r.key.ToString() == key.ToString(); }))
            made.push_back(key.ToString());
    for (const Row& row : rows)
        if (row.eager) expected.push_back(row.key.ToString());
    EXPECT_EQ(made, expected);
    for (const Row& row : rows) {
        EXPECT_NE(scene->Resolve(row.key, nullptr, false), nullptr) << row.name;
        if (row.refused) {
            EXPECT_EQ(scene->Resolve(*row.refused, nullptr, false), nullptr) << row.name << " by its class";
        }
    }
    // The scene's tutorial flow is its own; the project keeps the level service's.
    EXPECT_NE(scene->Resolve<NewTutorialFlowManager>(), Project()->Resolve<NewTutorialFlowManager>());
}

TEST_F(GameplayInstallerTest, TheBoardAndItsViewFollowTheStoredGameMode) {
    struct Case {
        int gameMode;
        bool daily;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, false}}) {
        SCOPED_TRACE(c.gameMode);
        PersistentDataService::SetInt("GameMode", c.gameMode);
        Context* scene = OpenScene();
        ASSERT_NE(scene, nullptr);
        Context* board = Child(scene, "Gameplay/BoardContext");
        ASSERT_NE(board, nullptr);
        auto controller = scene->Resolve<IBoardController>();
        EXPECT_EQ(std::dynamic_pointer_cast<DailyPuzzleGameBoardController>(controller) != nullptr, c.daily);
        EXPECT_EQ(std::dynamic_pointer_cast<NormalGameBoardController>(controller) != nullptr, !c.daily);
        // The view controller opened its view at once, from the mode's template, and left it interactable.
        auto views = board->Resolve<IBoardViewController>();
        ASSERT_NE(views->GetView(), nullptr);
        auto* view = dynamic_cast<BoardView*>(views->GetView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsInteractable());
        EXPECT_EQ(view->Category(), ClickCategory::Board);
        EXPECT_NE(view->GetInteractionManager(), nullptr);
        EXPECT_NE(board->Resolve<IViewSource<IBoardView>>(), nullptr);
        EXPECT_EQ(board->Resolve<BoardViewFactory>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
        // The board's interaction event reaches the view.
        board->SendEvent(std::make_shared<UpdateBoardInteraction>(false), nullptr);
        EXPECT_FALSE(view->IsInteractable());
        // The background opened behind the board and told the animation helper.
        Context* background = Child(scene, "Gameplay/BackgroundContext");
        ASSERT_NE(background, nullptr);
        EXPECT_NE(background->Resolve<IGameplayBackgroundViewController>(), nullptr);
        auto helper = Project()->Resolve<AnimationComponentHelper>();
        ASSERT_NE(helper->gameplayBackgroundView, nullptr);
        EXPECT_NE(helper->gameplayBackgroundView->BackgroundImage(), nullptr);
        Engine::Destroy(sceneHolder);
        Frame();
    }
}

TEST_F(GameplayInstallerTest, TileViewsComeFromTheirPoolAndGoBack) {
    auto pool = Project()->Resolve<HexagonTilePool>();
    ASSERT_EQ(pool->InactiveCount(), 20u);
    auto* parent = Engine::GameObject::Create("Holder");
    BoardTileView* view = pool->Spawn(parent);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GameObject()->Parent(), parent);
    EXPECT_TRUE(view->GameObject()->ActiveSelf());
    EXPECT_NE(view->LetterText(), nullptr) << "a pooled tile has the shipped look";
    EXPECT_EQ(pool->InactiveCount(), 19u);
    pool->Despawn(view);
    EXPECT_EQ(pool->InactiveCount(), 20u);
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
}

}  // namespace
