/*
 * Fills the contexts of the main menu scene and builds the scene's own objects.
 * MainMenuScene::Build registers the templates if needed and activates a holder whose creator has
 * been given the scene context's template; the installers then register controllers, view
 * factories and child contexts. The Mono installers carry the prefabs and view originals in their
 * fields, which the template builders fill beforehand, while the plain installers need no such
 * data. MenuStartFallback, on the same holder, plays the menu's stream if the home page has not
 * opened by its Start.
 */
#include "game/menu/MainMenuInstallers.h"

#include "game/menu/ProgressiveMissionController.h"

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/levelend/LevelsFinishedPopup.h"
#include "game/meta/CollectionCompletePopup.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/menu/NotificationTapMenuHandler.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/MenuViews.h"
#include "game/menu/popups/MenuPopupControllers.h"
#include "game/menu/popups/MenuPopupTemplates.h"
#include "game/ui/text/FontController.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using K::Context;
using K::IViewSource;

namespace {
bool MetaActive() {
    // A missing config counts as inactive, so without one the navigation bar is not installed.
    auto meta = RCService::GetMetaConfig();
    return meta && meta->isActive;
}
}  // namespace

void MainMenuInstaller::RegisterServices(Context& c) {
    // In this order: it is the order in which equal-numbered followers of the menu's stream are served
    // (the remove-ads offer before the rate-us popup). Popups of features not built yet are absent.
    c.Register<LevelsFinishedPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<RemoveAdsPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<MenuRewardViewController>().FromNew().ToSelf().NonLazy();
    c.Register<RateUsPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<WelcomeGiftPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<NotificationRewardPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<NotificationTapMenuHandler>().FromNew().ToSelf().NonLazy();
    c.Register<MuseumTabStateService>().FromNew().ToSelf().NonLazy();
    c.Register<CollectibleZoomPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<CollectionCompleteViewController>().FromNew().ToSelf().NonLazy();
    // The page the features not built yet open.
    c.Register<ComingSoonPageController>().FromNew().ToSelf().NonLazy();
}

void MainMenuMonoInstaller::Install(Context& c) {
    // Finds the camera that MainMenuScene::Build creates before it activates the context's holder;
    // in the other order the search could come back empty.
    c.Register<Engine::Camera>().FromInstance(Engine::SceneManager::FindObjectOfType<Engine::Camera>()).NonLazy();
    RegisterContexts(c);
    RegisterFactories(c);
}

void MainMenuMonoInstaller::RegisterContexts(Context& c) {
    Engine::GameObject* self = GameObject();
    c.RegisterContext().FromPrefab(_progressiveMissionPanelContext).WithParent(self);
    c.RegisterContext().FromPrefab(_menuPaintingContext).WithParent(self);
    c.RegisterContext().FromPrefab(_dailyPuzzleContext).WithParent(self);
    c.RegisterContext().FromPrefab(_curatorsSelectionContext).WithParent(self);
    c.RegisterContext().FromPrefab(_heritageContext).WithParent(self);
    c.RegisterContext().FromPrefab(_dailyQuestContext).WithParent(self);
    // This prefab and the profile's are optional: when one is null, the menu comes up without that
    // child context. The others are registered without a test and have to be set.
    if (_missionCenterContext) c.RegisterContext().FromPrefab(_missionCenterContext).WithParent(self);
    c.RegisterContext().FromPrefab(_uiButtonContext).WithParent(self);
    c.RegisterContext().FromPrefab(_backgroundContext).WithParent(self);
    c.RegisterContext().FromPrefab(_navigationBarContext).WithParent(self);
    c.RegisterContext().FromPrefab(_collectionPageContext).WithParent(self);
    if (_profileContext) c.RegisterContext().FromPrefab(_profileContext).WithParent(self);
}

void MainMenuMonoInstaller::RegisterFactories(Context& c) {
    // Each factory is given a view original and is registered under IViewSource of the view's
    // type, so whoever needs the view asks for that source and does not have to know the template.
    c.RegisterFactory<ComingSoonPageViewFactory>(_comingSoonPageView).To<IViewSource<ComingSoonPageView>>();
    MenuPopups::RegisterFactories(c);
    c.RegisterFactory<LevelsFinishedPopupViewFactory>(_levelsFinishedPopupView).To<IViewSource<ILevelsFinishedPopupView>>();
    c.RegisterFactory<CollectibleZoomPopupViewFactory>(_collectibleZoomPopupView).To<IViewSource<ICollectibleZoomPopupView>>();
    c.RegisterFactory<CollectionCompleteViewFactory>(_collectionCompleteView).To<IViewSource<ICollectionCompleteView>>();
}

void MenuUIButtonInstaller::Install(Context& c) { c.Register<MenuUIButtonViewController>().FromNew().ToSelf().NonLazy(); }

void MenuUIButtonMonoInstaller::RegisterFactories(Context& c) {
    // The five feature controllers are constructed here because each takes its button originals as
    // constructor arguments; the daily puzzle's takes two, the normal and the large one. The
    // fields must therefore be filled before Install runs.
    c.Register<MissionCenterController>().FromInstance(std::make_shared<MissionCenterController>(missionCenterMenuButton)).NonLazy();
    c.Register<DailyQuestController>().FromInstance(std::make_shared<DailyQuestController>(dailyQuestMenuButton)).NonLazy();
    c.Register<CuratorsSelectionController>()
        .FromInstance(std::make_shared<CuratorsSelectionController>(curatorsSelectionMenuButton))
        .NonLazy();
    c.Register<DailyPuzzleController>()
        .FromInstance(std::make_shared<DailyPuzzleController>(dailyPuzzleMenuButton, dailyPuzzleMenuButtonLarge))
        .NonLazy();
    c.Register<ProgressiveMissionController>()
        .FromInstance(std::make_shared<ProgressiveMissionController>(progressiveMissionButton))
        .NonLazy();
    c.RegisterFactory<MenuUIButtonViewFactory>(UIButtonView).To<IViewSource<IMenuUIButtonView>>();
}

void NavigationBarInstaller::Install(Context& c) {
    // The same test guards the view factory in NavigationBarMonoInstaller. Changing one condition
    // alone would register a controller without its view source, or the reverse.
    if (MetaActive()) c.Register<NavigationBarViewController>().FromNew().ToSelf().NonLazy();
}

void NavigationBarMonoInstaller::RegisterFactories(Context& c) {
    if (MetaActive()) c.RegisterFactory<NavigationBarViewFactory>(_navigationBarView).To<IViewSource<INavigationBarView>>();
}

void MainMenuBackgroundInstaller::Install(Context& c) { c.Register<MainMenuBackgroundViewController>().FromNew().ToSelf().NonLazy(); }

void MainMenuBackgroundMonoInstaller::Install(Context& c) {
    c.RegisterFactory<MainMenuBackgroundViewFactory>(mainMenuBackgroundView).To<IViewSource<IMainMenuBackgroundView>>();
}

namespace {

// Plays the menu's stream when the scene was entered without the scene manager (`--scene MainMenu`):
// the scene manager plays it from its scene-loaded listener, which runs before any Start.
class MenuStartFallback : public Engine::Component {
public:
    void Start() override {
        Context* scene = K::SceneContextCreator::sceneContext();
        if (!scene) return;
        // Looks in the scene context first and then in its direct children, not deeper.
        // MenuUIButtonInstaller registers the controller in a child context, so a null here is a
        // normal result and the loop below is what usually finds it.
        auto home = scene->Resolve<MenuUIButtonViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        if (!home) {
            for (Context* child : scene->ChildContexts())
                if ((home = child->Resolve<MenuUIButtonViewController>(nullptr, K::ServiceType::DEFAULT_ID, false))) break;
        }
        // An open home page means the menu has already started; playing the stream again would
        // serve its followers a second time.
        if (home && !home->isOpen())
            if (Context* bootstrap = K::RootContextCreator::BootstrapContext())
                bootstrap->PlayStream(std::make_shared<MenuStartStream>(), nullptr);
    }
};

LEXORA_TYPE(MenuStartFallback, "MenuStartFallback") { t.Base<Engine::Component>(); }

}  // namespace

void MainMenuScene::Build() {
    // Register adds the scene context's template last, so its presence stands for all the others.
    // After a template reset it is gone, and the whole set is registered again.
    if (!Engine::Templates::Exists(MainMenuTemplates::SceneContext)) MainMenuTemplates::Register();
    GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    // An event system or font controller that already exists is kept, so building this scene
    // beside another adds no second one.
    if (!Engine::EventSystem::Current()) GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    if (!Engine::SceneManager::FindObjectOfType<FontController>()) GameObject::Create("Fonts")->AddComponent<FontController>();
    auto* holder = GameObject::Create("MainMenuScene");
    // The holder stays inactive while its components are added, so that the creator has its
    // contextPrefab before it wakes. On an active holder it could wake inside AddComponent, with
    // the field still unset.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<K::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(MainMenuTemplates::SceneContext);
    holder->AddComponent<MenuStartFallback>();
    holder->SetActive(true);
}

// Type descriptions of MainMenuInstallers.h.
LEXORA_TYPE(MainMenuInstaller, "MainMenuInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(MainMenuMonoInstaller, "MainMenuMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(MenuUIButtonInstaller, "MenuUIButtonInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(MenuUIButtonMonoInstaller, "MenuUIButtonMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(NavigationBarInstaller, "NavigationBarInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(NavigationBarMonoInstaller, "NavigationBarMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(MainMenuBackgroundInstaller, "MainMenuBackgroundInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(MainMenuBackgroundMonoInstaller, "MainMenuBackgroundMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
