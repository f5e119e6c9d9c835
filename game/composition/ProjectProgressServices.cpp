// The project context's services, a part of ProjectContextInstaller::RegisterServices: language, achievements, the game
// state and progression, the cloud copy and the daily puzzle.
// Each part is a unit of its own: every registration instantiates its service's initializers.
#include "game/composition/Installers.h"

#include "architecture/Context.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterAchievementManager.h"
#include "game/achievements/GameCenterInterfaces.h"
#include "game/achievements/GameCenterLeaderboardManager.h"
#include "game/achievements/LevelUpAchievementManager.h"
#include "game/achievements/LevelUpInterfaces.h"
#include "game/achievements/LevelUpLeaderboardManager.h"
#include "game/composition/flow/ApplicationConfigurationManager.h"
#include "game/composition/flow/CloudUserDataSynchronizer.h"
#include "game/composition/flow/LevelProgressionManager.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzlePagerController.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/StatueController.h"
#include "game/museumkit/HeritageService.h"

// Register needs the complete type, so a service added here needs its header above as well as its
// line. Services with an interface are filed under it, the rest under their own type.
void ProjectContextInstaller::RegisterProgressServices(Quenor::Kelvar::Context& c) {
    // RefactoredGameFlowController::Initialize resolves this interface and the one of
    // ApplicationConfigurationManager, so both must be registered before that controller is
    // initialized.
    c.Register<LanguageManager>().FromNew().To<ILanguageManager>().NonLazy();
    c.Register<AchievementProgressService>().FromNew().To<IAchievementProgressService>().NonLazy();
    c.Register<GameCenterAchievementManager>().FromNew().To<IGameCenterAchievementManager>().NonLazy();
    c.Register<GameCenterLeaderboardManager>().FromNew().To<IGameCenterLeaderboardManager>().NonLazy();
    c.Register<LevelUpAchievementManager>().FromNew().To<ILevelUpAchievementManager>().NonLazy();
    c.Register<LevelUpLeaderboardManager>().FromNew().To<ILevelUpLeaderboardManager>().NonLazy();
    // GameWon resolves this and ILevelProgressionManager by interface on every win: the
    // progression manager raises the counter, then the state manager handles the won game.
    c.Register<GameStateManager>().FromNew().To<IGameStateManager>().NonLazy();
    c.Register<LevelProgressionManager>().FromNew().To<ILevelProgressionManager>().NonLazy();
    c.Register<ApplicationConfigurationManager>().FromNew().To<IApplicationConfigurationManager>().NonLazy();
    // Its work hangs on the LevelEndStream subscription made in its Initialize, not on a caller
    // that asks for it. Without NonLazy() it could stay uncreated and no synchronisation would
    // start.
    c.Register<CloudUserDataSynchronizer>().FromNew().ToSelf().NonLazy();
    c.Register<DailyPuzzleService>().FromNew().ToSelf().NonLazy();
    c.Register<HeritageService>().FromNew().ToSelf().NonLazy();
    c.Register<CalendarController>().FromNew().ToSelf().NonLazy();
    c.Register<StatueController>().FromNew().ToSelf().NonLazy();
    c.Register<DailyPuzzleRewardController>().FromNew().ToSelf().NonLazy();
    c.Register<DailyPuzzlePagerController>().FromNew().ToSelf().NonLazy();
}
