// The museum's tutorial overlay, in two forms: a pointing hand that wobbles on the spot, or three
// explanation pieces popping in one after another over a dimmed backdrop with a pulsing continue line
// (taps step through them; the last one closes it and opens the museum in tutorial mode). It follows
// OpenMetaTutorialSignal, which nothing sends yet: the museum's info pages introduce it instead.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class Image;
}
class MetaTutorialPiece;
class OpenMetaTutorialSignal;
class QuenorTMP;

class IMetaTutorialPopupView : public IBasePopupView {
public:
    // Turns the overlay into the pointing hand and hides the pieces, arrows, backdrop and continue
    // line.
    virtual void EnableHandTutorial() = 0;
    // Shrinks the hand away and starts the stepped explanation from its first step.
    virtual void DisableHandTutorial() = 0;
    virtual void SetTexts() = 0;
    // One tap on the backdrop: finishes the running step, or raises CloseScreen when none is left.
    virtual void OnScreenClick() = 0;
    // Returned by reference so that the controller can subscribe to and unsubscribe from the
    // view's own event.
    virtual GameEvent& CloseScreen() = 0;
};

class MetaTutorialPopupView : public BasePopup, public IMetaTutorialPopupView {
public:
    // The pieces appear in this order, one per step; a null piece still takes up its step's time.
    MetaTutorialPiece* tutorialPiece1 = nullptr;
    MetaTutorialPiece* tutorialPiece2 = nullptr;
    MetaTutorialPiece* tutorialPiece3 = nullptr;
    QuenorTMP* _continueText = nullptr;
    Engine::Image* _firstArrow = nullptr;
    Engine::Image* _secondArrow = nullptr;
    // The container is what gets shown, hidden and shrunk, while the graphic below carries the
    // pop-in and the wobble.
    Engine::RectTransform* _handRectTransform = nullptr;
    Engine::RectTransform* _handGraphicRectTransform = nullptr;

    Engine::RectTransform* HandRectTransform() const { return _handRectTransform; }
    void EnableHandTutorial() override;
    void DisableHandTutorial() override;
    void SetTexts() override;
    void OnScreenClick() override;
    GameEvent& CloseScreen() override { return _closeScreen; }
    ::Fade* GetFade() const override { return _fade; }
    // Opening has no animation of its own, as the two tutorial forms bring their parts in
    // themselves.
    void OpenAnimation() override {}
    void CloseAnimation(std::function<void()> onAnimationEnd) override {
        // Called at once, because there is no closing animation to wait for; an empty callback is
        // allowed.
        if (onAnimationEnd) onAnimationEnd();
    }
    // Kills every tween and step the view holds, so none keeps running for a destroyed popup.
    void OnDestroy() override;

    // The step now playing (0 the backdrop, 1..3 the pieces), or -1.
    int CurrentStep() const { return _currentStep; }
    // True once the last step has completed and the continue line has begun to pulse; without that
    // line it stays false.
    bool TapLoopRunning() const { return _tapToContinueSequence.IsActive(); }

private:
    // Makes a held step the current one and lets it run.
    void Play(int step);
    // Built anew from the three fields on each call, so a later change to a field is picked up.
    // Entries can be null.
    std::array<MetaTutorialPiece*, 3> Pieces() const { return {tutorialPiece1, tutorialPiece2, tutorialPiece3}; }

    Engine::Tween _handMovementLoop;
    // Shared by the pop-in and the shrink of the hand, so starting one ends the other.
    Engine::Tween _handShrink;
    // All four are rebuilt by DisableHandTutorial, and indexes match CurrentStep().
    std::array<Engine::Sequence, 4> _steps;
    int _currentStep = -1;
    Engine::Sequence _tapToContinueSequence;
    GameEvent _closeScreen;
};

class MetaTutorialPopupViewController : public PlainViewController<IMetaTutorialPopupView>,
                                        public Quenor::Kelvar::IInitializable,
                                        public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MetaTutorialPopupViewController)

public:
    // Stored as true when the stepped form opens, not when the player reaches its end.
    static constexpr const char* SeenKey = "FirstMetaTutorialSeen";

    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void OpenMetaTutorial(OpenMetaTutorialSignal& signal);

private:
    void OnFadeClicked();
    void OnCloseScreen();

    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<SoundManager> _soundManager;
    // The id of the last CloseScreen subscription, kept so the next open can remove it before
    // subscribing again.
    int _closeSubscription = 0;
    // True between Initialize and Dismiss, which keeps the event from being unfollowed twice.
    bool _following = false;
};

class MetaTutorialPopupViewFactory : public Quenor::Kelvar::ObjectFactory<MetaTutorialPopupView>,
                                     public Quenor::Kelvar::IViewSource<IMetaTutorialPopupView> {
public:
    IMetaTutorialPopupView* Spawn(Engine::RectTransform* parent) override {
        // A null parent is passed on as a null game object instead of being dereferenced.
        return Quenor::Kelvar::ObjectFactory<MetaTutorialPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IMetaTutorialPopupView* view) override {
        // Destroys the whole game object, not just the component. A null view or another
        // implementation of the interface fails the cast and is left alone.
        if (auto* v = dynamic_cast<MetaTutorialPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<MetaTutorialPopupView>::Spawn;
};

// With the meta layer on: the controller.
class MetaTutorialPopupInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// The view source.
class MetaTutorialPopupMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    MetaTutorialPopupView* _metaTutorialPopupView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(IMetaTutorialPopupView);
LEXORA_DECLARE_TYPE(MetaTutorialPopupView);
LEXORA_DECLARE_TYPE(MetaTutorialPopupViewFactory);
LEXORA_DECLARE_TYPE(MetaTutorialPopupViewController);
LEXORA_DECLARE_TYPE(MetaTutorialPopupInstaller);
LEXORA_DECLARE_TYPE(MetaTutorialPopupMonoInstaller);
