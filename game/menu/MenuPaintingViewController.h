// The menu's current-painting card: the painting in its frame, its name and the bar of won levels
// counted toward it; after a won level it plays the level-complete entrance of the home page, which
// is why it lives with the menu while the card's view and progress are the meta layer's.
#pragma once

#include <memory>

#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/gameplay/LevelService.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/MetaProgressManager.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/SoundManager.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/MenuViews.h"

class MenuStartStream;
class RefreshMenuPaintingSignal;

class MenuPaintingViewController : public PlainViewController<IMenuPaintingView>,
                                   public Quenor::Kelvar::IInitializable,
                                   public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MenuPaintingViewController)

public:
    void Initialize() override;
    void Build() override;
    void Dismiss() override;
    void HandleMenuStart(MenuStartStream& stream);
    void RefreshMenuPaintingView();
    void OpenPaintingPopup();
    void OnPaintingPopupClosed();
    bool PaintingPopupOpen() const { return _paintingPopupOpen; }

private:
    struct Shown {
        std::shared_ptr<MetaPainting> painting;
        int counted = 0;
        int required = 1;
    };
    Shown Current() const;
    void OnRefresh(RefreshMenuPaintingSignal& signal);

    std::shared_ptr<IMetaProgressManager> _metaProgressManager;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<LevelCompleteMainMenuAnimator> _levelCompleteMainMenuAnimator;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<IGameStateManager> _gameStateManager;
    std::shared_ptr<ILevelLoopMapper> _levelLoopMapper;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<ProgressiveMissionService> _progressiveMissionService;
    bool _paintingPopupOpen = false;
};

class MenuPaintingViewFactory : public MenuViewFactory<MenuPaintingView, IMenuPaintingView> {};

// The card's context: the controller only with the meta layer, the view's factory.
class MenuPaintingInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class MenuPaintingMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    MenuPaintingView* _menuPaintingView = nullptr;
};

namespace MenuPaintingTemplates {
inline constexpr const char* Context = "MainMenu/MenuPaintingContext";
inline constexpr const char* View = "MainMenu/MenuPaintingView";
void Register();
}  // namespace MenuPaintingTemplates

LEXORA_DECLARE_TYPE(MenuPaintingViewController);
LEXORA_DECLARE_TYPE(MenuPaintingViewFactory);
LEXORA_DECLARE_TYPE(MenuPaintingInstaller);
LEXORA_DECLARE_TYPE(MenuPaintingMonoInstaller);
