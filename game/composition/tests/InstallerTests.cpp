// Every registration of the six installers, checked against their tables: order of creation, the
// binding each row resolves under (and not under the other), laziness, child contexts and pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterAchievementManager.h"
#include "game/achievements/GameCenterLeaderboardManager.h"
#include "game/achievements/GameCenterManager.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpAchievementManager.h"
#include "game/achievements/LevelUpLeaderboardManager.h"
#include "game/achievements/LevelUpManager.h"
#include "game/achievements/LevelUpService.h"
#include "game/admin/AdminUtility.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzlePagerController.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/DailyQuestService.h"
#include "game/daily/StatueController.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/PlayerTransferInventory.h"
#include "game/economy/ShopService.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionMapCatalog.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/events/ProgressiveMissionAnimatableItem.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/HexagonTilePool.h"
#include "game/core/services/IBoardController.h"
#include "game/gameplay/share/LevelDataSerializer.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/PlayerSegmentationService.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinView.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/gameplay/rewarded/RewardedHintStrategies.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/museumkit/HeritageService.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/notifications/NotificationOrchestratorService.h"
#include "game/notifications/NotificationTapRoutingService.h"
#include "game/platform/ScreenshotObserverBridge.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/scroll/QuenorScrollAdminTuner.h"
#include "framework/platform/haptics/VibrationsPanel.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/composition/flow/ApplicationConfigurationManager.h"
#include "game/composition/flow/CloudUserDataSynchronizer.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/composition/flow/LevelProgressionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/MonoActionService.h"
#include "game/composition/flow/RefactoredGameFlowController.h"
#include "game/core/services/SoundManager.h"
#include "game/core/language/LanguageManager.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/MainMenuFirstTapTracker.h"

namespace {

using Quenor::Kelvar::Context;
using Quenor::Kelvar::IViewSource;
using Quenor::Kelvar::ServiceType;

// One row: the key it resolves under, the key it must not resolve under (none for own-type rows),
// and whether it is made when its context initialises.
struct Row {
    std::string name;
    ServiceType key;
    std::optional<ServiceType> refused;
    bool eager;
};
template <class T> Row Self(bool eager = true) { return {Engine::TypeOf<T>().FullName(), ServiceType::Of<T>(), std::nullopt, eager}; }
template <class T, class I> Row Only(bool eager = true) {
    return {Engine::TypeOf<T>().FullName(), ServiceType::Of<I>(), ServiceType::Of<T>(), eager};
}

// The eager rows in the order their context made them, then every row resolved by its binding.
void CheckRows(Context* context, const std::vector<Row>& rows) {
    std::vector<std::string> made, expected;
    for (const auto& [key, service] : context->Locator()->Services()) made.push_back(key.ToString());
    for (const auto& row : rows)
        if (row.eager) expected.push_back(row.key.ToString());
    EXPECT_EQ(made, expected);
    for (const auto& row : rows) {
        if (!row.eager) {
            EXPECT_EQ(std::find(made.begin(), made.end(), row.key.ToString()), made.end()) << row.name << " is lazy";
        }
        EXPECT_NE(context->Resolve(row.key, nullptr, false), nullptr) << row.name;
        if (row.refused) {
            EXPECT_EQ(context->Resolve(*row.refused, nullptr, false), nullptr) << row.name << " by its class";
        }
    }
}

std::vector<std::string> ChildNames(Context* context) {
    std::vector<std::string> names;
    for (Context* child : context->ChildContexts()) names.push_back(child->GameObject()->Name());
    return names;
}

class InstallerTest : public ShellTesting::ShellFixture {};

TEST_F(InstallerTest, BootstrapServicesTemplatesAndChildContext) {
    Context* bootstrap = Bootstrap();
    CheckRows(bootstrap, {Only<GameSceneManager, ISceneManager>(), Self<InteractionManager>(), Self<MenuPopupQueueCoordinator>(),
                          Only<GameModeManager, IGameModeManager>(), Only<LevelLoopMapper, ILevelLoopMapper>(),
                          Self<SoundManager>(), Self<Engine::Camera>()});
    auto sound = bootstrap->Resolve<SoundManager>();
    EXPECT_EQ(sound->GameObject()->Parent(), bootstrap->GameObject());
    EXPECT_EQ(ChildNames(bootstrap), (std::vector<std::string>{"Shell/ForceUpdateContext"}));
}

TEST_F(InstallerTest, ProjectServicesCataloguesSceneObjectsAndPools) {
    Context* project = Project();
    CheckRows(project, {
        Self<LevelService>(), Self<OutlineWordRevealStrategy>(false), Self<RevealLettersRevealStrategy>(false),
        Only<RewardedHintStrategyProvider, IRewardedHintStrategyProvider>(false), Self<PlayerInventory>(),
        Self<PlayerTransferInventory>(), Self<AnimationComponentHelper>(), Self<LevelCompleteMainMenuAnimator>(),
        // The progressive missions' service resolves the scene's MonoActionService as it starts.
        Self<ProgressiveMissionService>(), Self<MonoActionService>(), Self<ProgressiveMissionNotificationManager>(),
        // The games services' managers are made with the service that injects them, ahead of their own rows.
        Self<GameCenterService>(), Self<GameCenterManager>(),
        Only<GameCenterAchievementManager, IGameCenterAchievementManager>(),
        Only<AchievementProgressService, IAchievementProgressService>(),
        Only<GameCenterLeaderboardManager, IGameCenterLeaderboardManager>(), Self<LevelUpService>(), Self<LevelUpManager>(),
        Only<LevelUpAchievementManager, ILevelUpAchievementManager>(),
        Only<LevelUpLeaderboardManager, ILevelUpLeaderboardManager>(), Self<PlayerSegmentationService>(),
        Self<CuratorsSelectionService>(), Only<LanguageManager, ILanguageManager>(), Only<GameStateManager, IGameStateManager>(),
        Only<LevelProgressionManager, ILevelProgressionManager>(),
        Only<ApplicationConfigurationManager, IApplicationConfigurationManager>(), Self<CloudUserDataSynchronizer>(),
        Self<DailyPuzzleService>(), Self<HeritageService>(), Self<CalendarController>(), Self<StatueController>(),
        Self<DailyPuzzleRewardController>(), Self<DailyPuzzlePagerController>(), Self<DailyPuzzleNotificationManager>(),
        // The mission center takes its catalogues when it starts, so they are made here.
        Self<DailyQuestService>(), Self<MissionCenterService>(),
        Self<MissionMuseumSetCatalog>(), Self<MissionMapCatalog>(), Self<NicknameCatalog>(),
        Self<DailyQuestNotificationManager>(),
        Self<NewTutorialFlowManager>(), Self<FirstPaintingProgressManager>(),
        Only<RefactoredGameFlowController, IGameFlowController>(), Self<TutorialComponentHelper>(), Self<ShopService>(),
        Self<DictionaryService>(), Self<GameNotificationManager>(), Self<NotificationOrchestratorService>(),
        Only<NotificationTapRoutingService, INotificationTapRoutingService>(), Self<MainMenuFirstTapTracker>(),
        Self<LevelDataSerializer>(), Only<LevelShareService, ILevelShareService>(),
        // The admin installer is listed by the project context after its other plain installers.
        Self<AdminUtility>(), Self<QuenorScrollAdminTuner>(), Self<Quenor::Vibrations::VibrationsPanel>(),
        Self<CurrencyIconInfos>(), Self<ProgressiveMissionIconInfos>(), Self<MetaAssetLoader>(),
        Self<HexagonTilePool>(), Self<ProgressiveMissionAnimatableItemPool>(), Self<RewardElementPool>(),
        Self<PreviewPointTrailPool>(), Self<InfoBoxLargePool>(), Self<InfoBoxSmallPool>(), Self<InfoBoxTinyPool>(),
    });
    EXPECT_EQ(ChildNames(project), (std::vector<std::string>{"Shell/CurrencyClaimContext", "Shell/SettingsContext",
                                                             "Shell/TutorialContext", "Shell/ProfileContext",
                                                             "Shell/LanguageContext", "Shell/ShopContext",
                                                             "Shell/PurchaseSuccessfulPopupContext"}));
    for (Context* child : project->ChildContexts()) EXPECT_EQ(child->GameObject()->Parent(), project->GameObject());
    // Right after initialisation each pool already holds its minimum of waiting items.
    EXPECT_EQ(project->Resolve<HexagonTilePool>()->InactiveCount(), 20u);
    EXPECT_EQ(project->Resolve<ProgressiveMissionAnimatableItemPool>()->InactiveCount(), 5u);
    EXPECT_EQ(project->Resolve<RewardElementPool>()->InactiveCount(), 2u);
    EXPECT_EQ(project->Resolve<PreviewPointTrailPool>()->InactiveCount(), 2u);
    EXPECT_EQ(project->Resolve<InfoBoxLargePool>()->InactiveCount(), 5u);
    EXPECT_EQ(project->Resolve<InfoBoxSmallPool>()->InactiveCount(), 5u);
    EXPECT_EQ(project->Resolve<InfoBoxTinyPool>()->InactiveCount(), 5u);
    // The relay is the template's own scene object.
    EXPECT_EQ(project->Resolve<MonoActionService>().get(), MonoActionService::Instance());
}

TEST_F(InstallerTest, GameplaySceneContextsExposeTheBoardAndBindTheWinViewFactories) {
    Project();
    auto* holder = Engine::GameObject::Create("GameplayScene");
    holder->SetActive(false);
    auto* creator = holder->AddComponent<Quenor::Kelvar::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
    holder->SetActive(true);
    Context* scene = Quenor::Kelvar::SceneContextCreator::sceneContext();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ChildNames(scene), (std::vector<std::string>{"Gameplay/BoardContext", "Gameplay/HUDContext",
                                                           "Gameplay/UIButtonContext", "Gameplay/BackgroundContext"}));
    EXPECT_NE(scene->Resolve<IBoardController>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    EXPECT_NE(scene->Resolve<IViewSource<IDailyLevelWinView>>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    EXPECT_EQ(scene->Resolve<DailyLevelWinViewFactory>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    auto levelWin = scene->Resolve<IViewSource<ILevelWinView>>(nullptr, ServiceType::DEFAULT_ID, false);
    ASSERT_NE(levelWin, nullptr);
    EXPECT_EQ(scene->Resolve<LevelWinViewFactory>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    EXPECT_NE(scene->Resolve<ScreenshotObserverBridgeFactory>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
}

}  // namespace
