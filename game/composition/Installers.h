// The six installers that compose the game: the bootstrap context, the project context, the
// "Gameplay" scene's context and the admin tools.
#pragma once

#include <memory>

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
// Pointers and shared_ptr members are all this header needs of these types, so declarations are
// enough; a source file that calls into one of them must include its full header.
class GameObject;
}
class CurrencyIconInfos;
class ProgressiveMissionIconInfos;
class MissionMuseumSetCatalog;
class MissionMapCatalog;
class NicknameCatalog;
class MonoActionService;
class MetaAssetLoader;
class ProgressiveMissionAnimatableItem;
class PreviewPointTrail;
class BoardTileView;
class RewardElement;
class InfoBoxLarge;
class InfoBoxSmall;
class InfoBoxTiny;
class LevelWinView;
class DailyLevelWinView;
class ScreenshotObserverBridge;

// Plain installer, built without scene references. The event and stream steps are static and take
// everything they touch from the context argument, so they can run without an installer object.
class BootstrapInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    static void RegisterEvents(Quenor::Kelvar::Context& context);
    static void RegisterStreams(Quenor::Kelvar::Context& context);
};

// Counterpart of BootstrapInstaller for the objects that must be handed in from outside. The
// fields are public and start out null, so whoever creates the installer fills them before Install
// runs.
class BootstrapMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;

    // Raw pointers to const objects: the installer neither owns nor changes what they point to.
    const Engine::GameObject* _soundManager = nullptr;
    const Engine::GameObject* _camera = nullptr;
    const Engine::GameObject* _forceUpdateContext = nullptr;
};

// Install only forwards to the static RegisterServices, so the same services can be registered
// from a bare context.
class ProjectContextInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override { RegisterServices(context); }
    static void RegisterServices(Quenor::Kelvar::Context& context);

private:
    // The three parts are private because a context needs all of them together; RegisterServices
    // is the entry point for callers. A new service belongs in just one part, or it would be
    // registered twice.
    static void RegisterPlayServices(Quenor::Kelvar::Context& context);
    static void RegisterProgressServices(Quenor::Kelvar::Context& context);
    static void RegisterShellServices(Quenor::Kelvar::Context& context);
};

class ProjectContextMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    void RegisterContexts(Quenor::Kelvar::Context& context);
    void RegisterServices(Quenor::Kelvar::Context& context);
    void RegisterPools(Quenor::Kelvar::Context& context);

    // The views are raw pointers and stay owned elsewhere, so they must outlive the installer's
    // use of them. The shared_ptr members further down share ownership and keep their catalogs and
    // loader alive as long as this installer exists.
    BoardTileView* _hexagonTileView = nullptr;
    ProgressiveMissionAnimatableItem* _progressiveMissionAnimatableItem = nullptr;
    PreviewPointTrail* _previewPointTrail = nullptr;
    RewardElement* _rewardElement = nullptr;
    InfoBoxLarge* _infoBoxLarge = nullptr;
    InfoBoxSmall* _infoBoxSmall = nullptr;
    InfoBoxTiny* _infoBoxTiny = nullptr;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<ProgressiveMissionIconInfos> _progressiveMissionIconInfos;
    std::shared_ptr<MissionMuseumSetCatalog> _missionMuseumSetCatalog;
    std::shared_ptr<MissionMapCatalog> _missionMapCatalog;
    std::shared_ptr<NicknameCatalog> _nicknameCatalog;
    MonoActionService* _monoActionService = nullptr;
    std::shared_ptr<MetaAssetLoader> _metaAssetLoader;
    const Engine::GameObject* _settingsContext = nullptr;
    const Engine::GameObject* _tutorialContext = nullptr;
    const Engine::GameObject* _profileContext = nullptr;
    const Engine::GameObject* _languageContext = nullptr;
    const Engine::GameObject* _shopContext = nullptr;
    const Engine::GameObject* _currencyClaimContext = nullptr;
    const Engine::GameObject* _purchaseSuccessfulPopupContext = nullptr;
};

class GameplayMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    void RegisterContexts(Quenor::Kelvar::Context& context);
    void RegisterFactories(Quenor::Kelvar::Context& context);

    const Engine::GameObject* _boardContext = nullptr;
    const Engine::GameObject* _uiButtonContext = nullptr;
    const Engine::GameObject* _headsUpDisplayContext = nullptr;
    const Engine::GameObject* _backgroundContext = nullptr;
    // This and the next field have the same type and match the two parameters of
    // ChooseLevelWinView, normal first. Swapping them there would still compile and show the wrong
    // view.
    LevelWinView* NormalLevelWinView = nullptr;
    LevelWinView* _unfoundWordsLevelWinView = nullptr;
    DailyLevelWinView* _dailyLevelWinView = nullptr;
    ScreenshotObserverBridge* _screenshotObserver = nullptr;
};

// Has neither fields nor helper steps: everything it registers goes through the context passed to
// Install.
class AdminUtilityInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(BootstrapInstaller);
LEXORA_DECLARE_TYPE(BootstrapMonoInstaller);
LEXORA_DECLARE_TYPE(ProjectContextInstaller);
LEXORA_DECLARE_TYPE(ProjectContextMonoInstaller);
LEXORA_DECLARE_TYPE(GameplayMonoInstaller);
LEXORA_DECLARE_TYPE(AdminUtilityInstaller);
