/*
 * Fills the bootstrap, project and gameplay scene contexts with their events, streams, services,
 * sub-contexts, pools and view factories. Class installers register types the context creates
 * itself, while mono installers register what the context templates have put in their fields, so
 * those fields must be set before Install runs. Sub-contexts, the sound manager and the camera are
 * parented to the installer's own object and so sit below the context that made them. NonLazy
 * marks what should exist without waiting for a first request.
 */
#include "game/composition/Installers.h"

#include "architecture/Context.h"
#include "architecture/Factory.h"
#include "engine/ui/Canvas.h"
#include "game/admin/AdminUtility.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/events/MissionMapCatalog.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/events/ProgressiveMissionAnimatableItem.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/HexagonTilePool.h"
#include "game/core/services/IBoardController.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinView.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/platform/ScreenshotObserverBridge.h"
#include "game/core/signals/GameEventTable.h"
#include "game/core/signals/GameStreams.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/scroll/QuenorScrollAdminTuner.h"
#include "framework/platform/haptics/VibrationsPanel.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/LevelWinViewChoice.h"
#include "game/core/services/SoundManager.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Context;
using Quenor::Kelvar::IViewSource;

// ---- Bootstrap ----

void BootstrapInstaller::Install(Context& context) {
    // Events and streams go in ahead of the services, so the signals are known to the context
    // before any of its users are registered.
    RegisterEvents(context);
    RegisterStreams(context);
    context.Register<GameSceneManager>().FromNew().To<ISceneManager>().NonLazy();
    context.Register<InteractionManager>().FromNew().ToSelf().NonLazy();
    context.Register<MenuPopupQueueCoordinator>().FromNew().ToSelf().NonLazy();
    context.Register<GameModeManager>().FromNew().To<IGameModeManager>().NonLazy();
    context.Register<LevelLoopMapper>().FromNew().To<ILevelLoopMapper>().NonLazy();
}

void BootstrapInstaller::RegisterEvents(Context& context) {
    // The table is the single list of events: a new signal is added there and needs no line here.
    // Each entry's type pointer is dereferenced unchecked, so it must not be null.
    for (const auto& entry : GameEventTable()) context.RegisterEvent(*entry.type);
}

void BootstrapInstaller::RegisterStreams(Context& context) {
    context.RegisterStream<LevelStartStream>();
    context.RegisterStream<WordSubmitStream>();
    context.RegisterStream<LevelEndStream>();
    context.RegisterStream<MenuStartStream>();
}

void BootstrapMonoInstaller::Install(Context& context) {
    // GameObject() is the object this installer sits on, so the sound manager made from the
    // template becomes a child of the bootstrap object.
    context.Register<SoundManager>().FromPrefab(_soundManager).WithParent(GameObject()).ToSelf().NonLazy();
    // Buttons are no services: they reach the run's sound manager through its instance.
    ButtonSounds::Install({[] {
                               // The instance is looked up at each press instead of being
                               // captured, so the callback never holds an old pointer. With no
                               // sound manager present the press is simply silent.
                               if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonPressSound();
                           },
                           [] {
                               if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonReleaseSound();
                           }});
    context.Register<Engine::Camera>().FromPrefab(_camera).WithParent(GameObject()).ToSelf().NonLazy();
    context.RegisterContext().FromPrefab(_forceUpdateContext).WithParent(GameObject());
}

// ---- Project ----

void ProjectContextInstaller::RegisterServices(Context& c) {
    // In the order they start; the parts compile apart.
    RegisterPlayServices(c);
    RegisterProgressServices(c);
    RegisterShellServices(c);
}

void ProjectContextMonoInstaller::Install(Context& context) {
    RegisterContexts(context);
    RegisterServices(context);
    RegisterPools(context);
}

void ProjectContextMonoInstaller::RegisterContexts(Context& c) {
    // These objects were loaded by the project template's builder. FromInstance registers them as
    // they are, so users share one copy of each catalog.
    c.Register<CurrencyIconInfos>().FromInstance(_currencyIconInfos).ToSelf().NonLazy();
    c.Register<ProgressiveMissionIconInfos>().FromInstance(_progressiveMissionIconInfos).ToSelf().NonLazy();
    c.Register<MissionMuseumSetCatalog>().FromInstance(_missionMuseumSetCatalog).ToSelf().NonLazy();
    c.Register<MissionMapCatalog>().FromInstance(_missionMapCatalog).ToSelf().NonLazy();
    c.Register<NicknameCatalog>().FromInstance(_nicknameCatalog).ToSelf().NonLazy();
    // Each sub-context is made from its own template and parented to the project object. A context
    // that is still bare is registered the same way, so its feature can be added without a change
    // here.
    c.RegisterContext().FromPrefab(_currencyClaimContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_settingsContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_tutorialContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_profileContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_languageContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_shopContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_purchaseSuccessfulPopupContext).WithParent(GameObject());
}

void ProjectContextMonoInstaller::RegisterServices(Context& c) {
    // This instance already exists as a child of the project root. FromNew here would give the
    // context a second one with no place in the scene.
    c.Register<MonoActionService>().FromInstance(_monoActionService).ToSelf().NonLazy();
    c.Register<MetaAssetLoader>().FromInstance(_metaAssetLoader).ToSelf().NonLazy();
}

void ProjectContextMonoInstaller::RegisterPools(Context& c) {
    // The minimum counts differ by use: 20 for the board tiles, 5 for the mission items and for
    // each info box size, 2 for reward elements and point trails, 44 in all. The argument is the
    // template's component, which serves as the pattern for the pooled items.
    c.RegisterPool<HexagonTilePool>(_hexagonTileView).WithMinimumCount(20).NonLazy();
    c.RegisterPool<ProgressiveMissionAnimatableItemPool>(_progressiveMissionAnimatableItem).WithMinimumCount(5).NonLazy();
    c.RegisterPool<RewardElementPool>(_rewardElement).WithMinimumCount(2).NonLazy();
    c.RegisterPool<PreviewPointTrailPool>(_previewPointTrail).WithMinimumCount(2).NonLazy();
    c.RegisterPool<InfoBoxLargePool>(_infoBoxLarge).WithMinimumCount(5).NonLazy();
    c.RegisterPool<InfoBoxSmallPool>(_infoBoxSmall).WithMinimumCount(5).NonLazy();
    c.RegisterPool<InfoBoxTinyPool>(_infoBoxTiny).WithMinimumCount(5).NonLazy();
}

// ---- Gameplay scene ----

void GameplayMonoInstaller::Install(Context& context) {
    RegisterContexts(context);
    RegisterFactories(context);
}

void GameplayMonoInstaller::RegisterContexts(Context& c) {
    // Kept as a reference so that Expose below acts on the registration held by the context and
    // not on a copy. It is used after three more registrations and relies on staying valid through
    // them.
    auto& board = c.RegisterContext().FromPrefab(_boardContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_headsUpDisplayContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_uiButtonContext).WithParent(GameObject());
    c.RegisterContext().FromPrefab(_backgroundContext).WithParent(GameObject());
    // The board controller is registered inside the board's own context, so it is exposed here for
    // the scene's other users. Without this line they could not reach it through the scene
    // context.
    board.Expose<IBoardController>();
}

void GameplayMonoInstaller::RegisterFactories(Context& c) {
    c.RegisterFactory<DailyLevelWinViewFactory>(_dailyLevelWinView).To<IViewSource<IDailyLevelWinView>>();
    // The choice between the two pages is made once, when this scene's installer runs, and not at
    // each win. Users see only IViewSource<ILevelWinView> and need not know which page was picked.
    c.RegisterFactory<LevelWinViewFactory>(ChooseLevelWinView(NormalLevelWinView, _unfoundWordsLevelWinView))
        .To<IViewSource<ILevelWinView>>();
    // Has no interface, so this factory is asked for by its own type.
    c.RegisterFactory<ScreenshotObserverBridgeFactory>(_screenshotObserver);
}

// ---- Admin ----

void AdminUtilityInstaller::Install(Context& c) {
    // Admin hooks are declared when a service is made, and game code has no need to ask for these
    // three. NonLazy is therefore what brings their entries into the panel.
    c.Register<AdminUtility>().FromNew().ToSelf().NonLazy();
    c.Register<QuenorScrollAdminTuner>().FromNew().ToSelf().NonLazy();
    c.Register<Quenor::Vibrations::VibrationsPanel>().FromNew().ToSelf().NonLazy();
}

// Type descriptions of Installers.h.
LEXORA_TYPE(BootstrapInstaller, "BootstrapInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
// The base named here follows the way the installer is added: Installer for those passed by type,
// MonoInstaller for the components that carry fields. A new installer needs its own line of this
// kind.
LEXORA_TYPE(BootstrapMonoInstaller, "BootstrapMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(ProjectContextInstaller, "ProjectContextInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(ProjectContextMonoInstaller, "ProjectContextMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(GameplayMonoInstaller, "GameplayMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(AdminUtilityInstaller, "AdminUtilityInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
