// The project context's services, a part of ProjectContextInstaller::RegisterServices: quests, the mission center, tutorials,
// the flow, the shop, the dictionary, notifications and sharing.
// Each part is a unit of its own: every registration instantiates its service's initializers.
#include "game/composition/Installers.h"

#include "architecture/Context.h"
#include "game/composition/flow/RefactoredGameFlowController.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/daily/DailyQuestService.h"
#include "game/economy/ShopService.h"
#include "game/events/MissionCenterService.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/GameDictionaryService.h"
#include "game/gameplay/share/LevelDataSerializer.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/menu/MainMenuFirstTapTracker.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/notifications/DailyPuzzleNotificationManager.h"
#include "game/notifications/DailyQuestNotificationManager.h"
#include "game/notifications/GameNotificationManager.h"
#include "game/notifications/NotificationOrchestratorService.h"
#include "game/notifications/NotificationTapRoutingService.h"

// Every entry here is NonLazy(): the service is created with the context instead of at its first
// use. That matters for services that work by listening, since signals sent before they exist
// would pass them by.
void ProjectContextInstaller::RegisterShellServices(Quenor::Kelvar::Context& c) {
    c.Register<DailyPuzzleNotificationManager>().FromNew().ToSelf().NonLazy();
    c.Register<DailyQuestService>().FromNew().ToSelf().NonLazy();
    c.Register<MissionCenterService>().FromNew().ToSelf().NonLazy();
    c.Register<DailyQuestNotificationManager>().FromNew().ToSelf().NonLazy();
    // Filed under its concrete type because GameWon resolves it that way, to ask ShouldUseNewFlow
    // about the level that comes next.
    c.Register<NewTutorialFlowManager>().FromNew().ToSelf().NonLazy();
    c.Register<FirstPaintingProgressManager>().FromNew().ToSelf().NonLazy();
    // Driven by the signals it follows from Initialize on, so it has to exist before the first
    // play button click; nobody needs to call it through IGameFlowController for that.
    c.Register<RefactoredGameFlowController>().FromNew().To<IGameFlowController>().NonLazy();
    c.Register<TutorialComponentHelper>().FromNew().ToSelf().NonLazy();
    c.Register<ShopService>().FromNew().ToSelf().NonLazy();
    // Filed under DictionaryService, so code that resolves the dictionary names that type and
    // stays unaware of GameDictionaryService.
    c.Register<GameDictionaryService>().FromNew().To<DictionaryService>().NonLazy();
    c.Register<GameNotificationManager>().FromNew().ToSelf().NonLazy();
    c.Register<NotificationOrchestratorService>().FromNew().ToSelf().NonLazy();
    c.Register<NotificationTapRoutingService>().FromNew().To<INotificationTapRoutingService>().NonLazy();
    c.Register<MainMenuFirstTapTracker>().FromNew().ToSelf().NonLazy();
    c.Register<LevelDataSerializer>().FromNew().ToSelf().NonLazy();
    c.Register<LevelShareService>().FromNew().To<ILevelShareService>().NonLazy();
}
