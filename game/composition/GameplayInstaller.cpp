/*
 * Registers the services of the gameplay scene in the scene's context. The hint placement service
 * waits for its first use; the others are marked NonLazy, so they do not depend on another class
 * asking for them.
 */
#include "game/composition/GameplayInstaller.h"

#include "architecture/Context.h"
#include "game/notifications/NotificationTapGameplayHandler.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/gameplay/ScreenshotListenerService.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/levelend/Objectives.h"
#include "game/gameplay/LevelTracker.h"
#include "engine/core/TypeRegistry.h"

void GameplayInstaller::RegisterServices(Quenor::Kelvar::Context& c) {
    c.Register<RewardedHintPlacementService>().FromNew().To<IRewardedHintPlacementService>();   // made on first use
    // The scene's own instance; the project context keeps another for the level service.
    c.Register<NewTutorialFlowManager>().FromNew().ToSelf().NonLazy();
    // ToSelf makes a service available under its own class. Dropping NonLazy here would delay the
    // tracker until something resolves it.
    c.Register<LevelTracker>().FromNew().ToSelf().NonLazy();
    c.Register<ScreenshotListenerService>().FromNew().ToSelf().NonLazy();
    // Registered under the interface, so users ask for IObjectiveController and not for the class.
    c.Register<ObjectiveController>().FromNew().To<IObjectiveController>().NonLazy();
    c.Register<LevelWinViewController>().FromNew().ToSelf().NonLazy();
    c.Register<DailyLevelWinViewController>().FromNew().ToSelf().NonLazy();
    c.Register<NotificationTapGameplayHandler>().FromNew().ToSelf().NonLazy();
}

// Type descriptions of GameplayInstaller.h.
LEXORA_TYPE(GameplayInstaller, "GameplayInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
