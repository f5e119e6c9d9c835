// The two generic controllers of the popups that show one collectible: an info popup (look at it,
// close, share) and a claim popup (it was just won; a claim button ends it). They follow their open
// event for the life of their context, play the appear and close sequences, let a tap skip the
// appear, and tear down with the context. What the popup shows and does is its own.
#pragma once

#include <exception>
#include <functional>

#include "architecture/ContextExtensions.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "game/meta/CollectibleInfoAnimators.h"
#include "game/meta/CollectiblePreview.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

class ICollectibleInfoPopupView : public IBasePopupView {
public:
    virtual ICollectibleImage* Image() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* ShareButton() const = 0;
    virtual ViewportDragHandler* GetViewportDragHandler() const = 0;
    virtual Engine::CanvasGroup* PanelCanvasGroup() const = 0;
    virtual CollectibleMenuHolderView* MenuHolder() const = 0;
};

class ICollectibleClaimPopupView : public IBasePopupView {
public:
    virtual ICollectibleImage* Image() const = 0;
    virtual BaseButtonView* ClaimButton() const = 0;
    virtual ViewportDragHandler* GetViewportDragHandler() const = 0;
    virtual Engine::CanvasGroup* PanelCanvasGroup() const = 0;
    virtual CollectibleMenuHolderView* MenuHolder() const = 0;
};

// The view under a collectible popup's interface `TInterface`: the backdrop, the panel and the menu
// holder, whose image is the popup's. The controllers animate the popup, so the view's own open and
// close do nothing.
template <class TInterface>
class CollectiblePopupView : public BasePopup, public TInterface {
public:
    CollectibleMenuHolderView* _menuHolder = nullptr;

    ::Fade* GetFade() const override { return _fade; }
    void OpenAnimation() override {}
    void CloseAnimation(std::function<void()> onAnimationEnd) override {
        if (onAnimationEnd) onAnimationEnd();
    }
    ICollectibleImage* Image() const override { return _menuHolder ? _menuHolder->Image() : nullptr; }
    Engine::CanvasGroup* PanelCanvasGroup() const override { return _panelCanvasGroup; }
    CollectibleMenuHolderView* MenuHolder() const override { return _menuHolder; }
};

namespace CollectibleControllerDetail {
// A failure while tearing down is logged and the teardown goes on.
inline void Guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
    } catch (...) {
        Engine::Debug::LogError("collectible popup: teardown step failed");
    }
}
}  // namespace CollectibleControllerDetail

// What both bases share; `TView` is the popup's view interface.
template <class TSignal, class TView>
class BaseCollectibleController : public PlainViewController<TView>,
                                  public Quenor::Kelvar::IInitializable,
                                  public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override {
        Quenor::Kelvar::ContextExtensions::FollowEvent<TSignal>(this, KELVAR_BIND(this, OnSignal), 0);
        OnInitialize();
    }

    void Dismiss() override {
        CollectibleControllerDetail::Guarded(
            [this] { Quenor::Kelvar::ContextExtensions::UnfollowEvent<TSignal>(this, KELVAR_BIND(this, OnSignal)); });
        if (this->view) CollectibleControllerDetail::Guarded([this] { CollectibleInfoSectionAnimator::KillActive(Section()); });
        _appearSequence.Kill();
        _appearSequence = Engine::Sequence();
        _closeSequence.Kill();
        _closeSequence = Engine::Sequence();
        if (this->view)
            if (ICollectibleImage* image = this->view->Image()) image->Cleanup();
        OnDismiss();
    }

    // A tap during the appear completes it at once (false); true when nothing was playing.
    bool SkipMainAnimation() {
        if (!_appearSequence.IsActive() || !_appearSequence.IsPlaying()) return true;
        _appearSequence.Complete(true);
        return false;
    }

    virtual void OnInitialize() {}
    virtual void OnDismiss() {}
    virtual void OnSignal(TSignal& signal) = 0;
    virtual void PlayAppear(const CollectibleInfoSectionData& data) = 0;

    // Kills the appear, fades the panel and the backdrop out (0.7 s), then `onComplete`.
    virtual void PlayClose(std::function<void()> onComplete) {
        ::Fade* fade = StopForClose();
        _closeSequence = CollectiblePopupAnimator::PlayClose(this->view ? this->view->PanelCanvasGroup() : nullptr, fade);
        if (onComplete) _closeSequence.OnComplete(std::move(onComplete));
    }

    const Engine::Sequence& AppearSequence() const { return _appearSequence; }
    const Engine::Sequence& CloseSequence() const { return _closeSequence; }

protected:
    CollectibleInfoSection* Section() const {
        CollectibleMenuHolderView* holder = this->view ? this->view->MenuHolder() : nullptr;
        return holder ? holder->InfoSection() : nullptr;
    }
    // The drag handler leaves room for the shrunken preview; a running appear is killed.
    void PrepareAppear() {
        CollectibleMenuHolderView* holder = this->view->MenuHolder();
        if (ViewportDragHandler* drag = this->view->GetViewportDragHandler(); drag && holder && holder->Preview())
            drag->SetPreviewCollapsedHeight(holder->Preview()->CollapsedHeight());
        _appearSequence.Kill();
    }
    // Every close starts so: the appear, an earlier close and the section's own sequence stop, and
    // the backdrop (returned) takes no more taps.
    ::Fade* StopForClose() {
        _appearSequence.Kill();
        _closeSequence.Kill();
        CollectibleControllerDetail::Guarded([this] { CollectibleInfoSectionAnimator::KillActive(Section()); });
        ::Fade* fade = this->view ? this->view->GetFade() : nullptr;
        if (fade) fade->SetInteractable(false);
        return fade;
    }

    Engine::Sequence _appearSequence;
    Engine::Sequence _closeSequence;
};

template <class TSignal, class TView>
class BaseCollectibleInfoController : public BaseCollectibleController<TSignal, TView> {
public:
    virtual void OnAppearComplete() {}

    void PlayAppear(const CollectibleInfoSectionData& data) override {
        if (this->view) PlayInfoAppear(data, this->view->Image());
    }

protected:
    // The default appear with `image` (none: the popup brings its picture in by itself).
    void PlayInfoAppear(const CollectibleInfoSectionData& data, ICollectibleImage* image) {
        if (!this->view) return;
        this->PrepareAppear();
        CollectibleInfoPopupAnimator::AppearParams p;
        p.Section = this->Section();
        p.SectionData = data;
        p.Image = image;
        p.Fade = this->view->GetFade();
        p.CloseButton = this->view->CloseButton();
        p.ShareButton = this->view->ShareButton();
        p.DragHandler = this->view->GetViewportDragHandler();
        p.OnAppearComplete = [this] { OnAppearComplete(); };
        p.SectionAppearStyle = SectionAppearStyle::Fade;
        p.SectionConfigOverride = CollectibleInfoSectionAnimator::CuratorsSelectionDefault;
        this->_appearSequence = CollectibleInfoPopupAnimator::PlayAppear(p);
    }
};

template <class TSignal, class TView>
class BaseCollectibleClaimController : public BaseCollectibleController<TSignal, TView> {
public:
    void PlayAppear(const CollectibleInfoSectionData& data) override {
        if (!this->view) return;
        this->PrepareAppear();
        CollectibleClaimPopupAnimator::AppearParams p;
        p.Section = this->Section();
        p.SectionData = data;
        p.Image = this->view->Image();
        p.Fade = this->view->GetFade();
        p.ClaimButton = this->view->ClaimButton();
        p.DragHandler = this->view->GetViewportDragHandler();
        this->_appearSequence = CollectibleClaimPopupAnimator::PlayAppear(p);
    }
};
