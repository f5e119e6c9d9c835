// The "MainMenu" scene's installers and those of its child contexts (home-page buttons, navigation
// bar, background), and the templates they are copied from.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
// Forward declarations are enough, since the installers hold these types by pointer; the full
// types are needed where the fields are filled and used.
class GameObject;
}
class MenuUIButtonView;
class DailyQuestMenuButton;
class MissionCenterMenuButton;
class CuratorsSelectionMenuButton;
class DailyPuzzleMenuButton;
class MenuProgressiveMissionButton;
class NavigationBarView;
class MainMenuBackgroundView;
class ComingSoonPageView;
class LevelsFinishedPopupView;
class CollectibleZoomPopupView;
class CollectionCompleteView;

// Registers the controllers of the scene's popups and pages. Install just forwards to the static
// RegisterServices, which can therefore fill a context without an installer object.
class MainMenuInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override { RegisterServices(context); }
    static void RegisterServices(Quenor::Kelvar::Context& context);
    // The scene registers no event or stream types: the bootstrap context has them all.
    static void RegisterEvents(Quenor::Kelvar::Context&) {}
    static void RegisterStreams(Quenor::Kelvar::Context&) {}
};

// Registers the camera, then the child contexts, then the view factories. The scene context's
// template builder fills the fields before it adds this installer to the context. The class
// deletes none of the objects, so they must still exist when Install runs.
class MainMenuMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    void RegisterContexts(Quenor::Kelvar::Context& context);
    void RegisterFactories(Quenor::Kelvar::Context& context);

    const Engine::GameObject* _uiButtonContext = nullptr;
    const Engine::GameObject* _backgroundContext = nullptr;
    const Engine::GameObject* _navigationBarContext = nullptr;
    const Engine::GameObject* _menuPaintingContext = nullptr;
    const Engine::GameObject* _progressiveMissionPanelContext = nullptr;
    const Engine::GameObject* _dailyPuzzleContext = nullptr;
    const Engine::GameObject* _curatorsSelectionContext = nullptr;
    const Engine::GameObject* _dailyQuestContext = nullptr;
    // May stay null, in which case no mission center context is registered.
    const Engine::GameObject* _missionCenterContext = nullptr;
    const Engine::GameObject* _heritageContext = nullptr;
    const Engine::GameObject* _collectionPageContext = nullptr;
    // May stay null, with the same effect for the profile.
    const Engine::GameObject* _profileContext = nullptr;
    // This view and the three below are originals handed to the factories, taken from registered
    // templates and not from the running scene.
    ComingSoonPageView* _comingSoonPageView = nullptr;
    LevelsFinishedPopupView* _levelsFinishedPopupView = nullptr;
    CollectibleZoomPopupView* _collectibleZoomPopupView = nullptr;
    CollectionCompleteView* _collectionCompleteView = nullptr;
};

// Registers the home page's controller; its view source comes from MenuUIButtonMonoInstaller on
// the same context.
class MenuUIButtonInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class MenuUIButtonMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override { RegisterFactories(context); }
    // Besides the home page's view factory, this registers the controllers of the five features,
    // so all the button fields below have to be set first.
    void RegisterFactories(Quenor::Kelvar::Context& context);

    MenuUIButtonView* UIButtonView = nullptr;
    DailyQuestMenuButton* dailyQuestMenuButton = nullptr;
    MissionCenterMenuButton* missionCenterMenuButton = nullptr;
    CuratorsSelectionMenuButton* curatorsSelectionMenuButton = nullptr;
    DailyPuzzleMenuButton* dailyPuzzleMenuButton = nullptr;
    // Same type and same controller as the normal button; its template differs in the root's size,
    // 220 x 76 instead of 66 x 66.
    DailyPuzzleMenuButton* dailyPuzzleMenuButtonLarge = nullptr;
    MenuProgressiveMissionButton* progressiveMissionButton = nullptr;
};

// Registers nothing when the meta config is missing or inactive.
class NavigationBarInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// Tests the meta config for itself, so with an inactive config the view below is set but goes
// unused.
class NavigationBarMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override { RegisterFactories(context); }
    void RegisterFactories(Quenor::Kelvar::Context& context);

    NavigationBarView* _navigationBarView = nullptr;
};

// Registered without a condition, unlike the navigation bar: the background does not depend on the
// meta config.
class MainMenuBackgroundInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class MainMenuBackgroundMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;

    MainMenuBackgroundView* mainMenuBackgroundView = nullptr;
};

namespace MainMenuTemplates {
// MainMenuScene::Build tests this key to learn whether Register has run, so its template has to
// remain the last one registered.
inline constexpr const char* SceneContext = "MainMenu/SceneContext";
// Registers the menu's context and view templates (again after a template reset).
void Register();
}  // namespace MainMenuTemplates

namespace MainMenuScene {
inline constexpr const char* Name = "MainMenu";
// The scene's objects: camera, event system, fonts and the scene context copied from its template.
void Build();
}  // namespace MainMenuScene

LEXORA_DECLARE_TYPE(MainMenuInstaller);
LEXORA_DECLARE_TYPE(MainMenuMonoInstaller);
LEXORA_DECLARE_TYPE(MenuUIButtonInstaller);
LEXORA_DECLARE_TYPE(MenuUIButtonMonoInstaller);
LEXORA_DECLARE_TYPE(NavigationBarInstaller);
LEXORA_DECLARE_TYPE(NavigationBarMonoInstaller);
LEXORA_DECLARE_TYPE(MainMenuBackgroundInstaller);
LEXORA_DECLARE_TYPE(MainMenuBackgroundMonoInstaller);
