/*
 * Runs the tutorial overlay: the controller answers OpenMetaTutorialSignal by opening the view and
 * choosing the hand form or the stepped form. For the stepped form the view builds four sequences
 * at once and holds all but the first; each one's completion starts the next, and _currentStep
 * tells which is running. A tap travels from the backdrop's button through the controller to
 * OnScreenClick, which finishes the running step or raises the close event. That event returns to
 * the controller, which closes the popup and sends MuseumSignal.
 */
#include "game/meta/MetaTutorialPopup.h"

#include <cmath>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Engine::Vector3;
using Quenor::Kelvar::ContextExtensions;

namespace {

// Accepts null, so view fields left unassigned are simply skipped.
void Show(Engine::Component* c, bool active) {
    if (c) c->GameObject()->SetActive(active);
}

}  // namespace

void MetaTutorialPopupView::EnableHandTutorial() {
    Show(_handRectTransform, true);
    if (_fade) Show(_fade, false);
    for (MetaTutorialPiece* piece : Pieces()) Show(piece, false);
    Show(_firstArrow, false);
    Show(_secondArrow, false);
    Show(_continueText, false);
    if (!_handGraphicRectTransform) return;
    Engine::RectTransform* hand = _handGraphicRectTransform;
    // Both tweens may still be running from an earlier call; without the kills, two would drive
    // the same hand.
    _handMovementLoop.Kill();
    _handShrink.Kill();
    _handShrink = Engine::DOScale(*hand, 1.0f, 0.4f).From(Vector3()).SetEase(Ease::OutBack).SetLink(hand->GameObject());
    // The loop has no end of its own, so its callback checks this handle before touching the raw
    // hand pointer.
    std::weak_ptr<Engine::Component> link = hand->WeakHandle();
    _handMovementLoop = Engine::Tweens::Float(0, 1, 1.0f, [link, hand](float v) {
                            if (link.expired()) return;
                            // One sine wave per second: at v = 0.25 s is 1, giving a tilt of -2
                            // and the position (3, -3); at v = 0.75 both are mirrored. At 0 and 1
                            // the sine is 0, so the restart shows no jump.
                            const float s = std::sin(2.0f * 3.14159265f * v);
                            hand->SetLocalRotation(Engine::Quaternion::Euler(0, 0, -2.0f * s));
                            hand->SetAnchoredPosition({3.0f * s, -3.0f * s});
                        })
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, Engine::LoopType::Restart)
                            .SetLink(hand->GameObject());
}

void MetaTutorialPopupView::DisableHandTutorial() {
    if (_handRectTransform) {
        _handShrink.Kill();
        Engine::RectTransform* container = _handRectTransform;
        std::weak_ptr<Engine::Component> link = container->WeakHandle();
        // The container is deactivated only once the shrink has finished; doing it earlier would
        // cut the animation off.
        _handShrink = Engine::DOScale(*container, 0.0f, 0.3f).SetEase(Ease::InBack).SetLink(container->GameObject()).OnComplete([link, container] {
            if (!link.expired()) container->GameObject()->SetActive(false);
        });
    }
    if (_fade) {
        _fade->SetInteractable(true);
        Show(_fade, true);
    }
    for (MetaTutorialPiece* piece : Pieces()) Show(piece, true);
    Show(_firstArrow, true);
    Show(_secondArrow, true);
    std::weak_ptr<Engine::Component> self = WeakHandle();
    // A reopened popup may still have steps from last time, whose completions would advance the
    // new run.
    for (auto& step : _steps) step.Kill();

    // Step 0: the backdrop.
    _steps[0] = Engine::Tweens::Sequence();
    if (_fade && _fade->canvasGroup) _steps[0].Append(AnimationUtilities::DOFadeIn(*_fade->canvasGroup, 0.5f, FadeInType::FromZeroToCurrent));
    else _steps[0].AppendInterval(0.5f);

    // Steps 1..3: one piece each, made now and held until their turn.
    const auto pieces = Pieces();
    // Piece i belongs to step i + 1, as step 0 is the backdrop.
    for (int i = 0; i < 3; ++i) {
        Engine::Sequence& s = _steps[i + 1];
        s = Engine::Tweens::Sequence();
        MetaTutorialPiece* piece = pieces[i];
        if (Engine::RectTransform* part = piece ? piece->CustomAnimationPart() : nullptr)
            s.Insert(0, Engine::DOScale(*part, 1.0f, 0.5f).From(Vector3()).SetEase(Ease::OutBack));
        if (QuenorTMP* text = piece ? piece->Text() : nullptr)
            s.Insert(0.1f, Engine::DOScale(*text->GameObject(), 1.0f, 0.5f).From(Vector3()).SetEase(Ease::OutBack));
        // The empty callback stretches the step to 0.8 s, although the text is done at 0.1 + 0.5 =
        // 0.6 s. It also gives a step with no piece the same length.
        s.InsertCallback(0.8f, [] {});
    }
    if (_continueText) {
        Show(_continueText, true);
        ::Fade* fade = _fade;
        std::weak_ptr<Engine::Component> backdrop = fade ? fade->WeakHandle() : std::weak_ptr<Engine::Component>();
        // Appended behind the 0.8 s of the last piece, so the line fades in from 0.8 to 1.8 s and
        // the final step ends with it.
        _steps[3].Append(AnimationUtilities::DOFadeIn(*_continueText, 1.0f, FadeInType::FromZeroToCurrent).OnStart([backdrop, fade] {
            if (!backdrop.expired()) fade->SetInteractable(true);
        }));
    }
    for (int i = 0; i < 4; ++i) {
        _steps[i].SetLink(GameObject());
        _steps[i].OnComplete([this, self, i] {
            // The handle is tested before any member is touched, since the view may be gone by the
            // time a step completes.
            if (self.expired()) return;
            if (i < 3) {
                Play(i + 1);
                return;
            }
            // From here no step is running, so the next tap closes the popup. It is set before the
            // text check so that it also holds without a continue line.
            _currentStep = -1;
            if (!_continueText) return;
            _tapToContinueSequence.Kill();
            _tapToContinueSequence = Engine::Tweens::Sequence();
            _tapToContinueSequence.Join(Engine::DOFade(*_continueText, 0.6f, 1.5f));
            _tapToContinueSequence.Join(Engine::DOScale(*_continueText->GameObject(), 1.05f, 1.5f));
            // Yoyo plays every second pass backwards, so one full pulse of alpha and scale takes 3
            // s.
            _tapToContinueSequence.SetEase(Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(GameObject());
        });
        // Steps 1 to 3 wait here for Play; otherwise all four would run together.
        if (i > 0) _steps[i].Pause();
    }
    _currentStep = 0;
}

void MetaTutorialPopupView::Play(int step) {
    _currentStep = step;
    _steps[step].Play();
}

void MetaTutorialPopupView::SetTexts() {
    if (_continueText) _continueText->SetText(Quenor::Ostrel::Localization::GetText("TapToSkip"));
}

void MetaTutorialPopupView::OnScreenClick() {
    if (_currentStep >= 0) {
        // Completing with callbacks runs the step's OnComplete, which moves _currentStep on. A tap
        // during step 1 leaves it at 2 and returns; a tap during step 3 leaves it at -1 and falls
        // through to close at once.
        _steps[_currentStep].Complete(true);
        if (_currentStep >= 0) return;
    }
    _closeScreen.Invoke();
}

void MetaTutorialPopupView::OnDestroy() {
    _tapToContinueSequence.Kill();
    _handMovementLoop.Kill();
    _handShrink.Kill();
    for (auto& step : _steps) step.Kill();
    _currentStep = -1;
}

void MetaTutorialPopupViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenMetaTutorialSignal>(this, KELVAR_BIND(this, OpenMetaTutorial), 0);
    _following = true;
}

void MetaTutorialPopupViewController::Dismiss() {
    // The flag makes a second Dismiss, or one without Initialize, do nothing.
    if (!_following) return;
    _following = false;
    try {
        ContextExtensions::UnfollowEvent<OpenMetaTutorialSignal>(this, KELVAR_BIND(this, OpenMetaTutorial));
    } catch (...) {
        // Leaving: nothing to undo when the bus is already gone.
    }
}

void MetaTutorialPopupViewController::OpenMetaTutorial(OpenMetaTutorialSignal& signal) {
    Open(true, 0);
    if (!view) return;
    // The hand form stops here: it neither stores the seen flag nor unblocks the navigation
    // categories nor hooks up the closing tap.
    if (signal.isOnlyHand) {
        view->EnableHandTutorial();
        return;
    }
    PersistentDataService::SetBool(SeenKey, true);
    if (_interactionManager) {
        _interactionManager->SetCategoryBlocked(ClickCategory::NavigationBar, false);
        _interactionManager->SetCategoryBlocked(ClickCategory::Menu, false);
    }
    view->DisableHandTutorial();
    if (::Fade* fade = view->GetFade(); fade && fade->button) {
        // Removing the binding before adding it keeps one handler however often the popup opens;
        // two would make one tap skip two steps.
        fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnFadeClicked);
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnFadeClicked);
    }
    // The earlier subscription is dropped for the same reason, so one close event gives one call.
    view->CloseScreen().Unsubscribe(_closeSubscription);
    _closeSubscription = view->CloseScreen().Subscribe([this] { OnCloseScreen(); });
    view->SetTexts();
}

void MetaTutorialPopupViewController::OnFadeClicked() {
    if (_soundManager) _soundManager->PlayButtonPressSound();
    if (view) view->OnScreenClick();
}

void MetaTutorialPopupViewController::OnCloseScreen() {
    // Ignores a close event that arrives when the popup is already shut, so MuseumSignal is not
    // sent again.
    if (!isOpen()) return;
    Close();
    ContextExtensions::SendEvent(this, std::make_shared<MuseumSignal>(true, true));
}

void MetaTutorialPopupInstaller::Install(Quenor::Kelvar::Context& c) {
    auto meta = RCService::GetMetaConfig();
    // The configuration is read once, at install time; a missing or inactive one leaves the signal
    // without this controller.
    if (meta && meta->isActive) c.Register<MetaTutorialPopupViewController>().FromNew().ToSelf().NonLazy();
}

void MetaTutorialPopupMonoInstaller::Install(Quenor::Kelvar::Context& c) {
    c.RegisterFactory<MetaTutorialPopupViewFactory>(_metaTutorialPopupView).To<Quenor::Kelvar::IViewSource<IMetaTutorialPopupView>>();
}

// Type descriptions of MetaTutorialPopup.h.
LEXORA_TYPE(IMetaTutorialPopupView, "IMetaTutorialPopupView") { t.NoFactory(); }
LEXORA_TYPE(MetaTutorialPopupView, "MetaTutorialPopupView") { t.Base<BasePopup>().Interface<IMetaTutorialPopupView>(); }
LEXORA_TYPE(MetaTutorialPopupViewFactory, "MetaTutorialPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IMetaTutorialPopupView>>();
}
LEXORA_TYPE(MetaTutorialPopupViewController, "MetaTutorialPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMetaTutorialPopupView>>();
    // The controller checks both services for null before using them.
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(MetaTutorialPopupInstaller, "MetaTutorialPopupInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(MetaTutorialPopupMonoInstaller, "MetaTutorialPopupMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
