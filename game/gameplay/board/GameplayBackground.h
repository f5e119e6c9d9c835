// The screen behind the board: a view, its controller, factory and the background context's installers.
#pragma once

#include <memory>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Graphic.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"

class IGameplayBackgroundView {
public:
    virtual ~IGameplayBackgroundView() = default;
    virtual Engine::Image* BackgroundImage() const = 0;
};

// Joins the engine component and the interface in one object, which lets the factory's Despawn
// cast from the interface back to the component.
class GameplayBackgroundView : public Engine::Component, public IGameplayBackgroundView {
public:
    // Set by Build and null until then. The image lives on a child of the view's object, which
    // owns it; this is a plain pointer.
    Engine::Image* _backgroundImage = nullptr;
    Engine::Image* BackgroundImage() const override { return _backgroundImage; }

    // The shipped look on `root`: midnight, with one large faint hexagon behind the board.
    static GameplayBackgroundView* Build(Engine::GameObject& root);
};

// Has no operations of its own: it is the type under which the installer registers the controller.
class IGameplayBackgroundViewController {
public:
    virtual ~IGameplayBackgroundViewController() = default;
};

class GameplayBackgroundViewController : public PlainViewController<IGameplayBackgroundView>,
                                         public IGameplayBackgroundViewController,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(GameplayBackgroundViewController)

public:
    // Empty because the look is already made by GameplayBackgroundView::Build on the template.
    void Build() override {}
    void Initialize() override;
    void Dismiss() override;

private:
    std::shared_ptr<SoundManager> _soundManager;
    // Resolved by the container; Initialize and Dismiss both check it for null.
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
};

class GameplayBackgroundViewFactory : public Quenor::Kelvar::ObjectFactory<GameplayBackgroundView>,
                                      public Quenor::Kelvar::IViewSource<IGameplayBackgroundView> {
public:
    // The backdrop reaches the screen's edges; the hexagon's area inside it does its own
    // adjusting.
    bool HasSafeArea() const { return false; }
    // Declaring this overload hides the base's Spawn, which the using declaration below brings
    // back.
    IGameplayBackgroundView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IGameplayBackgroundView* view) override;
    using Quenor::Kelvar::ObjectFactory<GameplayBackgroundView>::Spawn;
};

class GameplayBackgroundInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class GameplayBackgroundMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    // The template's view, not owned here. It has to be assigned before Install, which passes it
    // to the factory.
    GameplayBackgroundView* _gameplayBackgroundView = nullptr;
};

// Each declaration pairs with a LEXORA_TYPE description in the source file; a new type needs both.
LEXORA_DECLARE_TYPE(IGameplayBackgroundView);
LEXORA_DECLARE_TYPE(GameplayBackgroundView);
LEXORA_DECLARE_TYPE(IGameplayBackgroundViewController);
LEXORA_DECLARE_TYPE(GameplayBackgroundViewController);
LEXORA_DECLARE_TYPE(GameplayBackgroundViewFactory);
LEXORA_DECLARE_TYPE(GameplayBackgroundInstaller);
LEXORA_DECLARE_TYPE(GameplayBackgroundMonoInstaller);
