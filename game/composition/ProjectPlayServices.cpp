// The project context's services, a part of ProjectContextInstaller::RegisterServices: level play, hints, the inventories,
// progressive missions and the games services.
// Each part is a unit of its own: every registration instantiates its service's initializers.
#include "game/composition/Installers.h"

#include "architecture/Context.h"
#include "game/achievements/GameCenterManager.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpManager.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/PlayerTransferInventory.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/PlayerSegmentationService.h"
#include "game/gameplay/rewarded/RewardedHintStrategies.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/notifications/ProgressiveMissionNotificationManager.h"

// ToSelf() files a service under its concrete type and To<...>() under an interface, and callers
// must resolve it by that same type. LevelProgressionManager, for example, asks for LevelService
// itself. Moving a service to an interface therefore means changing each place that resolves it.
void ProjectContextInstaller::RegisterPlayServices(Quenor::Kelvar::Context& c) {
    c.Register<LevelService>().FromNew().ToSelf().NonLazy();
    // The two strategies and their provider are the entries here without NonLazy(): they can wait
    // until something asks for them, while the others are created up front.
    c.Register<OutlineWordRevealStrategy>().FromNew().ToSelf();
    c.Register<RevealLettersRevealStrategy>().FromNew().ToSelf();
    // Filed under the interface, so users of the provider do not depend on this class and another
    // implementation can be put in on this line alone.
    c.Register<RewardedHintStrategyProvider>().FromNew().To<IRewardedHintStrategyProvider>();
    c.Register<PlayerInventory>().FromNew().ToSelf().NonLazy();
    c.Register<PlayerTransferInventory>().FromNew().ToSelf().NonLazy();
    c.Register<AnimationComponentHelper>().FromNew().ToSelf().NonLazy();
    c.Register<LevelCompleteMainMenuAnimator>().FromNew().ToSelf().NonLazy();
    c.Register<ProgressiveMissionService>().FromNew().ToSelf().NonLazy();
    c.Register<ProgressiveMissionNotificationManager>().FromNew().ToSelf().NonLazy();
    c.Register<GameCenterService>().FromNew().ToSelf().NonLazy();
    c.Register<GameCenterManager>().FromNew().ToSelf().NonLazy();
    c.Register<LevelUpService>().FromNew().ToSelf().NonLazy();
    c.Register<LevelUpManager>().FromNew().ToSelf().NonLazy();
    c.Register<PlayerSegmentationService>().FromNew().ToSelf().NonLazy();
    c.Register<CuratorsSelectionService>().FromNew().ToSelf().NonLazy();
}
