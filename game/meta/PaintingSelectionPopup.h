// The painting selection popup: after a claim the player picks the next painting from one or two
// cards (or lets the game pick); the chosen painting flies into the menu's painting card and the
// menu's popup queue goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/meta/MetaProgressManager.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class CanvasGroup;
class Image;
class Sprite;
}  // namespace Engine
class BaseButtonView;
class Fade;
class IMenuPaintingView;
class OpenPaintingSelectionPopupSignal;
class PaintingOrientationHandler;
class QuenorTMP;
class SDFRenderer;

// Data for one card, handed over whole so that the card needs no access to the meta services. A
// default-made model has empty actions, and calling an empty std::function throws
// std::bad_function_call, so an action must be set or tested before it is called.
struct PaintingSelectionItemModel {
    std::string title;
    std::string name;
    std::function<void()> chooseAction;
    std::function<void()> zoomAction;
    int paintingCount = 0;
    // Shared ownership: the sprite stays alive at least as long as a model that refers to it.
    std::shared_ptr<Engine::Sprite> paintingImage;
    int requiredStar = 0;
};

// The values are fixed because a side doubles as an index:
// static_cast<int>(SelectionPosition::Right) is 1. A scoped enum does not convert to int by
// itself, so the cast has to be written out.
enum class SelectionPosition { Left = 0, Right = 1 };

// One card: the movement's name, the painting, its level count and its "Choose" button.
class PaintingOptionView : public Engine::Component {
public:
    // These pointers are plain references to other objects; the card does not delete them. They
    // start null and the accessors below return them unchecked, so a reference left unset reaches
    // the caller as null.
    Engine::RectTransform* _rectTransform = nullptr;
    SDFRenderer* _backgroundRenderer = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    BaseButtonView* _chooseButton = nullptr;
    BaseButtonView* _paintingZoomButton = nullptr;
    SDFRenderer* _chooseButtonRenderer = nullptr;
    QuenorTMP* _title = nullptr;
    QuenorTMP* _name = nullptr;
    QuenorTMP* _difficultyText = nullptr;
    Engine::GameObject* _newBorderObj = nullptr;
    QuenorTMP* _newText = nullptr;
    PaintingOrientationHandler* _paintingOrientationHandler = nullptr;

    // Takes the model by const reference, so the caller's copy keeps its actions and its share of
    // the sprite.
    void Initialize(const PaintingSelectionItemModel& model);
    PaintingOrientationHandler* Painting() const { return _paintingOrientationHandler; }
    // The accessor has the same name as its type. Inside this class the bare name finds the
    // method, which is why the type is written with its namespace; the same holds for CanvasGroup.
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    BaseButtonView* ChooseButton() const { return _chooseButton; }
    BaseButtonView* PaintingZoomButton() const { return _paintingZoomButton; }
    SDFRenderer* BackgroundRenderer() const { return _backgroundRenderer; }
    SDFRenderer* ChooseButtonRenderer() const { return _chooseButtonRenderer; }
    QuenorTMP* Title() const { return _title; }
    QuenorTMP* Name() const { return _name; }
    QuenorTMP* DifficultyText() const { return _difficultyText; }
    Engine::GameObject* NewBorder() const { return _newBorderObj; }
};

// The controller is typed on this interface and the animators hold a pointer to it, so another
// view can take the place of the component below without changes to either.
class IPaintingSelectionPopupView {
public:
    // Virtual so that deleting through an interface pointer runs the destructor of the real view.
    virtual ~IPaintingSelectionPopupView() = default;
    virtual ::Fade* GetFade() const = 0;
    virtual Engine::Image* BackgroundTexture() const = 0;
    virtual QuenorTMP* Title() const = 0;
    virtual Engine::RectTransform* PaintingParent() const = 0;
    virtual PaintingOptionView* LeftPaintingOptionView() const = 0;
    virtual PaintingOptionView* RightPaintingOptionView() const = 0;
    virtual Engine::Image* FocusSeparator() const = 0;
    virtual BaseButtonView* ChooseForMeButton() const = 0;
    virtual SDFRenderer* ChooseForMeRenderer() const = 0;
    // The interface does not derive from Engine::Component, so this is how a holder of the
    // interface reaches the game object behind the view.
    virtual Engine::GameObject* ViewObject() = 0;
};

// Being both a component and the interface, one object has two base parts. Going back from an
// interface pointer to the component needs a checked cast, as Despawn in the factory does.
class PaintingSelectionPopupView : public Engine::Component, public IPaintingSelectionPopupView {
public:
    ::Fade* _fade = nullptr;
    Engine::Image* _backgroundTexture = nullptr;
    QuenorTMP* _title = nullptr;
    PaintingOptionView* _leftPaintingOptionView = nullptr;
    PaintingOptionView* _rightPaintingOptionView = nullptr;
    BaseButtonView* _chooseForMeButton = nullptr;
    SDFRenderer* _chooseForMeRenderer = nullptr;
    Engine::RectTransform* _paintingParent = nullptr;
    Engine::Image* _focusSeparator = nullptr;

    ::Fade* GetFade() const override { return _fade; }
    Engine::Image* BackgroundTexture() const override { return _backgroundTexture; }
    QuenorTMP* Title() const override { return _title; }
    Engine::RectTransform* PaintingParent() const override { return _paintingParent; }
    PaintingOptionView* LeftPaintingOptionView() const override { return _leftPaintingOptionView; }
    PaintingOptionView* RightPaintingOptionView() const override { return _rightPaintingOptionView; }
    Engine::Image* FocusSeparator() const override { return _focusSeparator; }
    BaseButtonView* ChooseForMeButton() const override { return _chooseForMeButton; }
    SDFRenderer* ChooseForMeRenderer() const override { return _chooseForMeRenderer; }
    Engine::GameObject* ViewObject() override { return GameObject(); }
};

// The title, the cards and the choose-for-me button rise into place.
class PaintingSelectionPanelOpeningAnimator : public GameAnimatorSingle {
public:
    // Input from outside: it starts null and this class does not fill it in itself, so it belongs
    // to the preparation before the animation is set up.
    IPaintingSelectionPopupView* paintingSelectionPopupView = nullptr;
    bool isSingleCardMode = false;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

// The choice confirmed on screen, then the chosen painting's flight into the menu's card.
class PaintingSelectAnimator : public GameAnimatorSingle {
public:
    // One set of stroke parameters shared by all instances of the animator; being const, it cannot
    // be tuned for a single run.
    static const StrokeAnimationParameters _ButtonStrokeAnimationParams;
    static const StrokeAnimationParameters _BackgroundStrokeAnimationProperties;

    IPaintingSelectionPopupView* paintingSelectionPopupView = nullptr;
    IMenuPaintingView* menuPaintingView = nullptr;
    // An index rather than a SelectionPosition; the default 0 equals Left.
    int selectedPaintingIndex = 0;
    bool wasSelectedRandomly = false;
    bool isSingleCardMode = false;
    GameAnimationSoundCallback selectedSoundCallback;
    GameAnimationSoundCallback chooseForMeSfxCallback;
    GameAnimationSoundCallback chooseForMeStartCallback;
    // Empty unless assigned, so it needs a test before the call.
    std::function<void()> onAnimationComplete;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    Engine::Sequence AnimateUIDisappear();
    // The animation comes as a weak pointer so that callbacks stored in the sequence do not own
    // it. A strong pointer captured there could form a cycle, with the animation holding the
    // sequence and the sequence holding the animation. A callback has to lock it and accept null.
    Engine::Sequence AnimateSelection(PaintingOptionView* selected, PaintingOptionView* discarded, GameAnimationSoundCallback sound,
                                      const std::weak_ptr<GameAnimation>& animation);
};

// Initialize and Dismiss bracket the controller's life in the container, while the view type comes
// in through the PlainViewController template argument.
class PaintingSelectionPopupViewController : public PlainViewController<IPaintingSelectionPopupView>,
                                             public Quenor::Kelvar::IInitializable,
                                             public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(PaintingSelectionPopupViewController)

public:
    static constexpr float SingleCardAutoSelectDelay = 1.5f;

    void Initialize() override;
    void Dismiss() override;
    // Deliberately empty override, so a call to Build has no effect on this controller.
    void Build() override {}

    void HandleMenuStart(OpenPaintingSelectionPopupSignal& signal);
    // The flag tells a pick made for the player from one made by hand; LogSelection takes the same
    // pair of arguments and PaintingSelectAnimator has matching fields.
    void SetSelection(int selectedIndex, bool wasChosenRandomly);
    void OnChooseForMeButtonClick();
    void OpenPaintingZoom(int index);
    void OnFadeClicked();
    void ClosePopup();

    // There is no separate waiting state: the answer is _isOpen, so whatever changes that flag
    // also changes what outside callers see.
    bool IsWaitingForChoice() const { return _isOpen; }
    bool IsSingleCardMode() const { return _isSingleCardMode; }
    // Returns a reference to the member, not a new share. A caller that wants the animator to
    // outlive the controller must copy the shared pointer, and it is null as long as no animator
    // has been created.
    const std::shared_ptr<PaintingSelectAnimator>& SelectAnimator() const { return _paintingSelectAnimator; }
    const std::shared_ptr<PaintingSelectionPanelOpeningAnimator>& OpeningAnimator() const { return _paintingSelectionPanelOpeningAnimator; }

private:
    PaintingSelectionItemModel ModelOf(int index);
    void LogSelection(int selectedIndex, bool wasChosenRandomly) const;
    void SendPopupClosed();

    std::shared_ptr<IMetaProgressManager> _metaProgressService;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    // Held by value. Code that turns a card index into an option has to keep it below size(),
    // since operator[] does no range check.
    std::vector<MetaPaintingOption> _paintingOptions;
    std::shared_ptr<PaintingSelectionPanelOpeningAnimator> _paintingSelectionPanelOpeningAnimator;
    std::shared_ptr<PaintingSelectAnimator> _paintingSelectAnimator;
    bool _isOpen = false;
    bool _paintingZoomOpen = false;
    bool _isSingleCardMode = false;
    // A member rather than a local, so that the running timer can still be reached from methods
    // other than the one that started it.
    Engine::Sequence _singleCardTimer;
};

// Joins two ways of spawning: the view source works with the interface and a RectTransform parent,
// the object factory with the concrete view and a GameObject. Declaring Spawn here hides the
// inherited overloads, so the using line at the end brings them back.
class PaintingSelectionPopupViewFactory : public Quenor::Kelvar::ObjectFactory<PaintingSelectionPopupView>,
                                          public Quenor::Kelvar::IViewSource<IPaintingSelectionPopupView> {
public:
    // A null parent is passed on as a null game object instead of being dereferenced. The base is
    // named explicitly to pick the factory's Spawn, and the concrete pointer it returns converts
    // to the interface.
    IPaintingSelectionPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<PaintingSelectionPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    // The cast gives null for a null view and for any other implementation of the interface, and
    // then nothing is destroyed. Otherwise the whole game object goes, not just the component.
    void Despawn(IPaintingSelectionPopupView* view) override {
        if (auto* v = dynamic_cast<PaintingSelectionPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<PaintingSelectionPopupView>::Spawn;
};

// The controller only with the meta layer on.
class PaintingSelectionInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// The view source.
class PaintingSelectionMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    // Reference to the view used for the binding; it is null until assigned from outside this
    // class.
    PaintingSelectionPopupView* _paintingSelectionPopupView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

// The views, the interface, the factory, the controller and the installers are declared to the
// type system here. The card model, the enum and the two animators are not on the list.
LEXORA_DECLARE_TYPE(PaintingOptionView);
LEXORA_DECLARE_TYPE(IPaintingSelectionPopupView);
LEXORA_DECLARE_TYPE(PaintingSelectionPopupView);
LEXORA_DECLARE_TYPE(PaintingSelectionPopupViewFactory);
LEXORA_DECLARE_TYPE(PaintingSelectionPopupViewController);
LEXORA_DECLARE_TYPE(PaintingSelectionInstaller);
LEXORA_DECLARE_TYPE(PaintingSelectionMonoInstaller);
