/*
 * Registers the game's templates by name and holds the builders of the bootstrap, project and
 * gameplay scene contexts. Each of these builders adds a Context to the root, gives it class
 * installers by type, then fills the fields of a mono installer with templates, components and
 * loaded catalogs before handing it over. Names are the only link between a registration and its
 * lookup, so a renamed template has to change on both sides. Register adds the three context
 * builders last, after the templates they draw on.
 */
#include "game/composition/GameContextTemplates.h"

#include <string>

#include "architecture/Context.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/admin/AdminUtility.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/shop/ShopViewController.h"
#include "game/events/MissionMapCatalog.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/events/ProgressiveMissionAnimatableItem.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionTemplates.h"
#include "game/composition/GameplayInstaller.h"
#include "game/gameplay/rewarded/RewardedHintButtonInstaller.h"
#include "game/core/services/IBoardController.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardViewTemplate.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/hud/HudTemplate.h"
#include "game/levelend/LevelEndTemplates.h"
#include "game/levelend/LevelWinView.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/ProjectMetaInstaller.h"
#include "game/platform/ScreenshotObserverBridge.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/composition/Installers.h"
#include "game/menu/popups/MenuPopupTemplates.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/services/SoundManager.h"
#include "game/language/LanguagePanelViewController.h"
#include "game/settings/SettingsPanel.h"
#include "game/tutorial/TutorialViewController.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::Templates;

namespace GameContextTemplates {

namespace {

// A sub-context whose feature is not built yet: a bare context (its installers come with the feature).
void BareContext(const std::string& name) {
    Templates::Register(name, [](GameObject& root) { root.AddComponent<K::Context>(); });
}

// For templates that need nothing but one component: the type is fixed at compile time, so the
// builder captures nothing and sets no fields.
template <class T> void ComponentTemplate(const std::string& name) {
    Templates::Register(name, [](GameObject& root) { root.AddComponent<T>(); });
}

// Gives the component on the template object itself, not on a new copy, so a change made through
// this pointer would change the template. When the lookup yields null the result is null too, and
// a wrong name then shows up as an empty installer field rather than as an error here.
template <class T> T* Original(const std::string& name) {
    GameObject* original = Templates::Get(name);
    return original ? original->GetComponent<T>() : nullptr;
}

void BuildBootstrap(GameObject& root) {
    auto* context = root.AddComponent<K::Context>();
    // A class installer is passed as a type, since it has no references to fill. The mono
    // installer below is a component on the root, because it carries templates in its fields.
    context->AddInstaller(K::ClassTypeReference::Of<BootstrapInstaller>());
    auto* mono = root.AddComponent<BootstrapMonoInstaller>();
    mono->_soundManager = Templates::Get("Shell/SoundManager");
    mono->_camera = Templates::Get("Shell/Camera");
    mono->_forceUpdateContext = Templates::Get("Shell/ForceUpdateContext");
    // Added only once its fields are set, as its Install reads them to register the sound manager,
    // the camera and the sub-context.
    context->AddMonoInstaller(mono);
}

void BuildProject(GameObject& root) {
    auto* context = root.AddComponent<K::Context>();
    context->AddInstaller(K::ClassTypeReference::Of<ProjectContextInstaller>());
    context->AddInstaller(K::ClassTypeReference::Of<ProjectMetaInstaller>());
    context->AddInstaller(K::ClassTypeReference::Of<AdminUtilityInstaller>());
    auto* mono = root.AddComponent<ProjectContextMonoInstaller>();
    // The pools are registered with a typed component, so these fields take the component through
    // Original. The context fields further down take the whole template object instead.
    mono->_hexagonTileView = Original<BoardTileView>(BoardViewTemplate::TileViewTemplate);
    mono->_progressiveMissionAnimatableItem = Original<ProgressiveMissionAnimatableItem>("Shell/ProgressiveMissionAnimatableItem");
    mono->_previewPointTrail = Original<PreviewPointTrail>("Shell/PreviewPointTrail");
    mono->_rewardElement = Original<RewardElement>("Shell/RewardElement");
    mono->_infoBoxLarge = Original<InfoBoxLarge>("Shell/InfoBoxLarge");
    mono->_infoBoxSmall = Original<InfoBoxSmall>("Shell/InfoBoxSmall");
    mono->_infoBoxTiny = Original<InfoBoxTiny>("Shell/InfoBoxTiny");
    // The icon infos and catalogs are loaded while the project context is being built, and the
    // installer later registers these same instances.
    mono->_currencyIconInfos = CurrencyIconInfos::Load();
    mono->_progressiveMissionIconInfos = ProgressiveMissionIconInfos::Load();
    mono->_missionMuseumSetCatalog = MissionMuseumSetCatalog::Load();
    mono->_missionMapCatalog = MissionMapCatalog::Load();
    mono->_nicknameCatalog = NicknameCatalog::Load();
    // Unlike the templates around it, this is a live object: it is created at once as a child of
    // the project root, and the installer registers it as an existing instance.
    mono->_monoActionService = GameObject::Create("MonoActionService", &root)->AddComponent<MonoActionService>();
    mono->_metaAssetLoader = MetaAssetLoader::Load();
    mono->_currencyClaimContext = Templates::Get("Shell/CurrencyClaimContext");
    mono->_settingsContext = Templates::Get("Shell/SettingsContext");
    mono->_tutorialContext = Templates::Get("Shell/TutorialContext");
    mono->_profileContext = Templates::Get("Shell/ProfileContext");
    mono->_languageContext = Templates::Get("Shell/LanguageContext");
    mono->_shopContext = Templates::Get("Shell/ShopContext");
    mono->_purchaseSuccessfulPopupContext = Templates::Get("Shell/PurchaseSuccessfulPopupContext");
    context->AddMonoInstaller(mono);
}

void BuildGameplayScene(GameObject& root) {
    auto* context = root.AddComponent<K::Context>();
    // The win pages open on the scene's own viewer, above the board and the HUD.
    context->SetHasViewer(true);
    // A borrowed pointer: the settings component keeps the properties, and the lines below edit
    // them in place.
    auto* viewer = root.AddComponent<K::ViewerSettings>()->properties.get();
    viewer->renderSpace = K::RenderSpace::Overlay;
    // Has to stay higher than the order of the board and the HUD, or the win pages would open
    // behind them.
    viewer->sortingOrder = 5;
    viewer->manualReferenceScreen = {540, 960};
    context->AddInstaller(K::ClassTypeReference::Of<GameplayInstaller>());
    context->AddInstaller(K::ClassTypeReference::Of<RewardedHintButtonInstaller>());
    auto* mono = root.AddComponent<GameplayMonoInstaller>();
    mono->_boardContext = Templates::Get("Gameplay/BoardContext");
    mono->_headsUpDisplayContext = Templates::Get("Gameplay/HUDContext");
    mono->_uiButtonContext = Templates::Get("Gameplay/UIButtonContext");
    mono->_backgroundContext = Templates::Get("Gameplay/BackgroundContext");
    // This field and the next have the same type and differ only by template name.
    // GameplayMonoInstaller picks one of them when it registers the win view factory, so swapping
    // the names would still compile but show the wrong page.
    mono->NormalLevelWinView = Original<LevelWinView>("Gameplay/LevelWinView");
    mono->_unfoundWordsLevelWinView = Original<LevelWinView>("Gameplay/UnfoundWordsLevelWinView");
    mono->_dailyLevelWinView = Original<DailyLevelWinView>("Gameplay/DailyLevelWinView");
    mono->_screenshotObserver = Original<ScreenshotObserverBridge>("Gameplay/ScreenshotObserver");
    context->AddMonoInstaller(mono);
}

}  // namespace

void Register() {
    ComponentTemplate<SoundManager>("Shell/SoundManager");
    ComponentTemplate<Engine::Camera>("Shell/Camera");
    CurrencyClaimTemplates::Register();
    ShopTemplates::Register();
    // Names in this list get a context without installers. When a feature gets its own builder,
    // its name has to leave the list, so that it is not registered twice.
    for (const char* name : {"Shell/ForceUpdateContext",
                             "Shell/ProfileContext",
                             "Shell/PurchaseSuccessfulPopupContext"})
        BareContext(name);
    MenuPopupTemplates::RegisterShellContexts();
    TutorialContextTemplate::Register();
    SettingsTemplates::Register();
    // The language panel opened from the settings.
    Templates::Register("Shell/LanguageContext", [](GameObject& root) {
        root.AddComponent<K::Context>()->AddInstaller(K::ClassTypeReference::Of<LanguageInstaller>());
    });
    BoardViewTemplate::RegisterTemplates();
    // The board and HUD modules supply the build functions, while the names are given here. They
    // must match the strings that BuildGameplayScene looks up.
    Templates::Register("Gameplay/BoardContext", BoardViewTemplate::BuildContext);
    Templates::Register("Gameplay/BackgroundContext", BoardViewTemplate::BuildBackgroundContext);
    HudTemplate::RegisterTemplates();
    Templates::Register("Gameplay/HUDContext", HudTemplate::BuildHudContext);
    Templates::Register("Gameplay/UIButtonContext", HudTemplate::BuildUIButtonContext);
    Templates::Register("Shell/ProgressiveMissionAnimatableItem", ProgressiveMissionAnimatableItem::Build);
    Templates::Register("Shell/RewardElement", ProgressiveMissionTemplates::BuildRewardElement);
    InfoBoxTemplates::Register();
    LevelEndTemplates::Register();
    ComponentTemplate<ScreenshotObserverBridge>("Gameplay/ScreenshotObserver");
    // These three use the constants from the header, so code that asks for a context by constant
    // stays in step with its registration.
    Templates::Register(Bootstrap, BuildBootstrap);
    Templates::Register(Project, BuildProject);
    Templates::Register(GameplayScene, BuildGameplayScene);
}

}  // namespace GameContextTemplates
