// The painting congrats popup: a title, a hint icon, a reward line and a pulsing line inviting a tap,
// over a dimmed backdrop. Its view and animations are complete; its controller has no behaviour and
// nothing sends OpenPaintingCongratsPopupSignal (a painting is claimed through the claim popup).
#pragma once

#include <functional>
#include <memory>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
// A forward declaration is enough, since this header uses Image through pointers alone; code that
// calls into it needs the full type.
class Image;
}
class QuenorTMP;
class PaintingCongratsAnimator;

// Not registered with the event bus: nothing sends it.
class OpenPaintingCongratsPopupSignal : public Quenor::Kelvar::Event {};

// What code outside the view may use: plain accessors for the widgets plus the opening sound and
// the skip. Code written against it does not depend on the concrete popup class.
class IPaintingCongratsPopupView : public IBasePopupView {
public:
    virtual void SetTexts(int hintAmount) = 0;
    virtual QuenorTMP* TitleText() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    virtual QuenorTMP* ClaimText() const = 0;
    virtual Engine::Image* HintIcon() const = 0;
    virtual Engine::CanvasGroup* PanelCanvasGroup() const = 0;
    // Returns a reference to the stored function, which is empty until one is set. Test it before
    // calling, and copy it if it must outlive the next setPlayOpeningSfx or the view itself.
    virtual const std::function<void()>& playOpeningSfx() const = 0;
    virtual void setPlayOpeningSfx(std::function<void()> sound) = 0;
    // True when the reveal was playing and is now skipped.
    virtual bool SkipOpeningAnimation() = 0;
};

// One object with two faces: the popup that sits on a GameObject and the interface handed to
// callers. The two base parts can have different addresses, so go from one to the other by
// implicit conversion or dynamic_cast, as the factory below does, and not by reinterpreting the
// pointer.
class PaintingCongratsPopupView : public BasePopup, public IPaintingCongratsPopupView {
public:
    // These start out null and the getters return them untested, so a caller has to check a widget
    // before using it.
    QuenorTMP* _titleText = nullptr;
    QuenorTMP* _infoText = nullptr;
    QuenorTMP* _claimText = nullptr;
    Engine::Image* _hintIcon = nullptr;

    void SetTexts(int hintAmount) override;
    QuenorTMP* TitleText() const override { return _titleText; }
    QuenorTMP* InfoText() const override { return _infoText; }
    QuenorTMP* ClaimText() const override { return _claimText; }
    Engine::Image* HintIcon() const override { return _hintIcon; }
    // _panelCanvasGroup is inherited, unlike the widgets returned by the getters above.
    Engine::CanvasGroup* PanelCanvasGroup() const override { return _panelCanvasGroup; }
    const std::function<void()>& playOpeningSfx() const override { return _playOpeningSfx; }
    void setPlayOpeningSfx(std::function<void()> sound) override { _playOpeningSfx = std::move(sound); }
    bool SkipOpeningAnimation() override;
    ::Fade* GetFade() const override { return _fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
    void OnDestroy() override;

    // Empty until an animator has been assigned. It hands back a reference to the member, so copy
    // the shared_ptr to hold on to the animator beyond the view's life.
    const std::shared_ptr<PaintingCongratsAnimator>& Animator() const { return _paintingCongratsAnimator; }

private:
    // PaintingCongratsAnimator is merely declared at this point. A shared_ptr member allows that
    // because its deleter is fixed when the object is created; a unique_ptr would need the full
    // type wherever the view is destroyed.
    std::shared_ptr<PaintingCongratsAnimator> _paintingCongratsAnimator;
    std::function<void()> _playOpeningSfx;
};

// Supplies three timelines to the animator base class: the main reveal, the loop and the closing.
// The two public members are inputs, to be set before the animator is started.
class PaintingCongratsAnimator : public GameAnimatorWithClose {
public:
    // A plain pointer because the view holds the animator by shared_ptr; an owning pointer back
    // would tie the two in a cycle. The view therefore has to outlive any running animation that
    // uses it.
    IPaintingCongratsPopupView* paintingCongratsPopupView = nullptr;
    GameAnimationSoundCallback congratsSound;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
    void SetupLoopingAnimation(GameAnimation& loopingAnimation) override;
    void SetupClosingAnimation(GameAnimation& closingAnimation) override;
};

// Registered, and idle: it follows nothing.
class PaintingCongratsPopupViewController : public PlainViewController<IPaintingCongratsPopupView>,
                                            public Quenor::Kelvar::IInitializable,
                                            public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(PaintingCongratsPopupViewController)

public:
    void Build() override {}
    void Initialize() override {}
    void Dismiss() override {}
    void HandleMenuStart(OpenPaintingCongratsPopupSignal&) {}
    void HandlePopupClose() {}

private:
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<SoundManager> _soundManager;
};

// Joins two roles: the object factory makes the concrete view, and IViewSource offers it by its
// interface. Declaring Spawn here hides the base class's overloads, so the using line at the end
// makes them callable again.
class PaintingCongratsPopupViewFactory : public Quenor::Kelvar::ObjectFactory<PaintingCongratsPopupView>,
                                         public Quenor::Kelvar::IViewSource<IPaintingCongratsPopupView> {
public:
    // A null parent is accepted and passed on as a null GameObject.
    IPaintingCongratsPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<PaintingCongratsPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IPaintingCongratsPopupView* view) override {
        // The cast gets from the interface to the concrete view; for null or another
        // implementation it gives null and nothing is destroyed. The whole GameObject goes, not
        // just the component.
        if (auto* v = dynamic_cast<PaintingCongratsPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<PaintingCongratsPopupView>::Spawn;
};

// With the meta layer on: the controller.
class PaintingCongratsInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// The view source.
class PaintingCongratsMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    PaintingCongratsPopupView* _paintingCongratsPopupView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override { RegisterFactories(context); }
    // Install does nothing but forward here, so anything else the installer should set up belongs
    // in Install.
    void RegisterFactories(Quenor::Kelvar::Context& context);
};

LEXORA_DECLARE_TYPE(OpenPaintingCongratsPopupSignal);
LEXORA_DECLARE_TYPE(IPaintingCongratsPopupView);
LEXORA_DECLARE_TYPE(PaintingCongratsPopupView);
LEXORA_DECLARE_TYPE(PaintingCongratsPopupViewFactory);
LEXORA_DECLARE_TYPE(PaintingCongratsPopupViewController);
LEXORA_DECLARE_TYPE(PaintingCongratsInstaller);
LEXORA_DECLARE_TYPE(PaintingCongratsMonoInstaller);
