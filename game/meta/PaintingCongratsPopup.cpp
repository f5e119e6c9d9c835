/*
 * Runs the congratulations popup: a timed reveal, then an endless gentle pulse, then a fade out.
 * The view creates a new animator for each opening, hands it itself and the opening sound, and
 * starts it; the animator's setup methods then fill the sequences from whatever parts the view
 * has. Taps on the backdrop are let through at the end of the reveal and blocked again on closing.
 * The installers register the controller and the view factory, and the type descriptions at the
 * end describe the classes to the reflection system.
 */
#include "game/meta/PaintingCongratsPopup.h"

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Quenor::Ostrel::Localization;

namespace {

// Rises `units` from below its place with OutCirc.
void Rise(Engine::Sequence& s, float at, Engine::GameObject* go, float units, float duration) {
    // From() reverses the tween, so the element starts at the offset and ends where it is now:
    // with 15 units, one placed at y 100 starts at 85 and returns to 100. A missing object or rect
    // transform adds nothing.
    if (auto* rect = go ? Engine::RectTransform::Of(go) : nullptr)
        s.Insert(at, AnimationUtilities::DODeltaAnchorY(*rect, -units, duration).From().SetEase(Ease::OutCirc));
}

// A template because texts and images share this code. The fade ends at the alpha the graphic has
// now, so a half transparent one stays half transparent; null is skipped.
template <class T> void FadeIn(Engine::Sequence& s, float at, T* graphic, float duration) {
    if (graphic) s.Insert(at, AnimationUtilities::DOFadeIn(*graphic, duration, FadeInType::FromZeroToCurrent));
}

}  // namespace

// The number passed in is not used. Texts are looked up at the time of the call, so a later
// language change shows only after another call.
void PaintingCongratsPopupView::SetTexts(int) {
    if (_infoText) _infoText->SetText(Localization::GetText("PaintingCompleteReward"));
    if (_claimText) _claimText->SetText(Localization::GetText("TapToClaim"));
    if (_titleText) _titleText->SetText(Localization::GetText("CongratsTitleCase"));
}

// An earlier animator is stopped before it is replaced, so two reveals never drive the same parts.
// The view and the sound must be set before Animate(), because the setup methods read them.
void PaintingCongratsPopupView::OpenAnimation() {
    if (_paintingCongratsAnimator) _paintingCongratsAnimator->KillAnimations();
    _paintingCongratsAnimator = std::make_shared<PaintingCongratsAnimator>();
    _paintingCongratsAnimator->paintingCongratsPopupView = this;
    // The sound callback captures a raw this, so the weak handle is tested first, in case the view
    // is gone by the time it runs.
    std::weak_ptr<Engine::Component> self = WeakHandle();
    _paintingCongratsAnimator->congratsSound = [this, self] {
        if (!self.expired() && _playOpeningSfx) _playOpeningSfx();
    };
    _paintingCongratsAnimator->SetLinkTarget(GameObject());
    _paintingCongratsAnimator->Animate();
}

// Taps are blocked before anything else. Without an animator, because the popup was never opened,
// the end callback runs at once inside this call; otherwise it is handed to the closing animation.
void PaintingCongratsPopupView::CloseAnimation(std::function<void()> onAnimationEnd) {
    if (_fade) _fade->SetInteractable(false);
    if (!_paintingCongratsAnimator) {
        if (onAnimationEnd) onAnimationEnd();
        return;
    }
    _paintingCongratsAnimator->AnimateClose(std::move(onAnimationEnd));
    // Completing a running reveal runs its last step, which lets the backdrop take taps again.
    if (_fade) _fade->SetInteractable(false);
}

// True only if the reveal was current and was really skipped. During the pulse or the closing it
// returns false without trying, so the caller can treat the tap as something else.
bool PaintingCongratsPopupView::SkipOpeningAnimation() {
    return _paintingCongratsAnimator && _paintingCongratsAnimator->CurrentIsMainAnimation() &&
           _paintingCongratsAnimator->TrySkipCurrentAnimation() == SkipResult::Success;
}

// The animator holds a raw pointer to this view, so its animations must not run on after the view
// is destroyed.
void PaintingCongratsPopupView::OnDestroy() {
    if (_paintingCongratsAnimator) _paintingCongratsAnimator->KillAnimations();
}

// The parts overlap: the title runs from 0 to 0.5 s, the icon from 0.1 to 1.1 s, the info text
// from 0.3 to 0.8 s and the claim text from 0.7 to 1.5 s. Without a view the sequence stays empty.
void PaintingCongratsAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    IPaintingCongratsPopupView* view = paintingCongratsPopupView;
    if (!view) return;
    // Held weakly because the callback is stored in this animation's own sequence; a strong
    // pointer could keep the two alive through each other.
    std::weak_ptr<GameAnimation> animation = mainAnimation.shared_from_this();
    s.InsertCallback(0, [animation, sound = congratsSound] {
        if (auto a = animation.lock(); a && sound) a->PlaySoundCallback(sound);
    });
    if (QuenorTMP* title = view->TitleText()) {
        Rise(s, 0, title->GameObject(), 15, 0.5f);
        FadeIn(s, 0, title, 0.3f);
    }
    if (Engine::Image* icon = view->HintIcon()) {
        Rise(s, 0.1f, icon->GameObject(), 35, 1.0f);
        FadeIn(s, 0.2f, icon, 0.3f);
    }
    if (QuenorTMP* info = view->InfoText()) {
        Rise(s, 0.3f, info->GameObject(), 15, 0.5f);
        FadeIn(s, 0.4f, info, 0.3f);
    }
    FadeIn(s, 0.7f, view->ClaimText(), 0.8f);
    ::Fade* fade = view->GetFade();
    // An empty weak pointer counts as expired, so the one test in the callback covers both a view
    // without a fade and a fade destroyed in the meantime.
    std::weak_ptr<Engine::Component> backdrop = fade ? fade->WeakHandle() : std::weak_ptr<Engine::Component>();
    // Placed at 1.5 s, exactly when the claim text is fully visible (0.7 + 0.8). If the fade-in is
    // made longer, this time has to move with it.
    s.InsertCallback(1.5f, [backdrop, fade] {
        if (!backdrop.expired()) fade->SetInteractable(true);
    });
}

// The tweens all start at 0 and last 1.5 s, so size and alpha turn round together. With a
// different length for one of them, it would pause at its end until the longest is done.
void PaintingCongratsAnimator::SetupLoopingAnimation(GameAnimation& loopingAnimation) {
    Engine::Sequence& s = loopingAnimation.Sequence();
    IPaintingCongratsPopupView* view = paintingCongratsPopupView;
    if (!view) return;
    if (Engine::Image* icon = view->HintIcon()) s.Insert(0, Engine::DOScale(*icon->GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine));
    if (QuenorTMP* claim = view->ClaimText()) {
        s.Insert(0, Engine::DOScale(*claim->GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine));
        s.Insert(0, Engine::DOFade(*claim, 0.6f, 1.5f).SetEase(Ease::InOutSine));
    }
    // Yoyo plays each second pass backwards, so a full pulse takes 3 s: 1.5 s up to 1.05 and 1.5 s
    // back, with no jump between passes.
    s.SetLoops(-1, Engine::LoopType::Yoyo);
}

// Without a panel an empty interval of the same 0.5 s takes the place of the fade, so closing
// lasts equally long either way.
void PaintingCongratsAnimator::SetupClosingAnimation(GameAnimation& closingAnimation) {
    Engine::Sequence& s = closingAnimation.Sequence();
    if (Engine::CanvasGroup* panel = paintingCongratsPopupView ? paintingCongratsPopupView->PanelCanvasGroup() : nullptr)
        s.Append(Engine::DOFade(*panel, 0.0f, 0.5f));
    else
        s.AppendInterval(0.5f);
}

void PaintingCongratsInstaller::Install(Quenor::Kelvar::Context& c) {
    // A missing config counts as the meta layer being off, and then no controller is registered.
    // NonLazy creates the controller without waiting for something to request it.
    auto meta = RCService::GetMetaConfig();
    if (meta && meta->isActive) c.Register<PaintingCongratsPopupViewController>().FromNew().ToSelf().NonLazy();
}

// The factory is registered under the view source interface, with the view pointer as its
// argument, so _paintingCongratsPopupView has to be set before this runs.
void PaintingCongratsMonoInstaller::RegisterFactories(Quenor::Kelvar::Context& c) {
    c.RegisterFactory<PaintingCongratsPopupViewFactory>(_paintingCongratsPopupView)
        .To<Quenor::Kelvar::IViewSource<IPaintingCongratsPopupView>>();
}

// Type descriptions of PaintingCongratsPopup.h.
LEXORA_GAME_EVENT(OpenPaintingCongratsPopupSignal)
LEXORA_TYPE(IPaintingCongratsPopupView, "IPaintingCongratsPopupView") { t.NoFactory(); }
LEXORA_TYPE(PaintingCongratsPopupView, "PaintingCongratsPopupView") { t.Base<BasePopup>().Interface<IPaintingCongratsPopupView>(); }
LEXORA_TYPE(PaintingCongratsPopupViewFactory, "PaintingCongratsPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IPaintingCongratsPopupView>>();
}
// The two services are private, so each is described explicitly and carries the resolve mark.
// Renaming or removing one of these members means changing its line here too.
LEXORA_TYPE(PaintingCongratsPopupViewController, "PaintingCongratsPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IPaintingCongratsPopupView>>();
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(PaintingCongratsInstaller, "PaintingCongratsInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(PaintingCongratsMonoInstaller, "PaintingCongratsMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
