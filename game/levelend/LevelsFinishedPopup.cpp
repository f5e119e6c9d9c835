/*
 * Shows one popup on request and closes it again, whichever of its three controls is tapped. The
 * controller listens for OpenLevelsFinishedPopup between Initialize and Dismiss; the handler opens
 * the view, wires the buttons, sets the text and starts the opening animation, in that order. All
 * three controls end in OnGotItButtonClicked, which plays the closing animation and calls Close
 * from its end callback. The _closing flag covers the time between that tap and Close.
 */
#include "game/levelend/LevelsFinishedPopup.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "framework/core/Localization.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/services/SoundManager.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/levelend/LevelEndPages.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::Localization;

void LevelsFinishedPopupView::OpenAnimation() {
    if (popupAnimator) popupAnimator->OpenAnimation();
}

// Without an animator the callback runs at once; if it were dropped, the controller's Close would
// not happen and the popup would stay open.
void LevelsFinishedPopupView::CloseAnimation(std::function<void()> onAnimationEnd) {
    if (popupAnimator) popupAnimator->CloseAnimation(std::move(onAnimationEnd));
    else if (onAnimationEnd) onAnimationEnd();
}

void LevelsFinishedPopupViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenLevelsFinishedPopup>(this, KELVAR_BIND(this, HandlePopup), 0);
    _following = true;
}

void LevelsFinishedPopupViewController::Dismiss() {
    if (!_following) return;
    // Cleared before the call, so a throw still leaves the controller marked as not following and
    // a second Dismiss returns early.
    _following = false;
    try {
        ContextExtensions::UnfollowEvent<OpenLevelsFinishedPopup>(this, KELVAR_BIND(this, HandlePopup));
    } catch (...) {
        // Leaving: nothing to undo when the bus is already gone.
    }
}

void LevelsFinishedPopupViewController::HandlePopup(OpenLevelsFinishedPopup&) {
    LevelEndPages::EnsureEventSystem();
    Open(true, 0);
    // InitializeButtons uses the view without a check of its own, so this return must stay ahead
    // of it.
    if (!view) return;
    // A finished close leaves the flag set; without this reset the next opening would ignore its
    // taps.
    _closing = false;
    InitializeButtons();
    SetInfoText();
    view->OpenAnimation();
}

void LevelsFinishedPopupViewController::InitializeButtons() {
    if (BaseButtonView* gotIt = view->GotItButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnGotItButtonClicked), Localization::GetText("GotIt"));
        gotIt->InitializeButton(model);
    }
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnGotItButtonClicked));
        close->InitializeButton(model);
    }
    if (::Fade* fade = view->GetFade(); fade && fade->button) {
        // Removing before adding keeps repeated openings on the same fade from stacking up
        // handlers.
        fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnFadeClicked);
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnFadeClicked);
    }
}

void LevelsFinishedPopupViewController::SetInfoText() {
    if (view && view->InfoText()) view->InfoText()->SetText(Localization::GetText("NewLevelsComingSoon"));
}

void LevelsFinishedPopupViewController::OnFadeClicked() {
    if (_soundManager) _soundManager->PlayButtonPressSound();
    OnGotItButtonClicked();
}

void LevelsFinishedPopupViewController::OnGotItButtonClicked() {
    // The close button, got-it and the backdrop may all be tapped while the popup closes: once is enough.
    if (!view || !isOpen() || _closing) return;
    // Set before CloseAnimation, which may call Close synchronously.
    _closing = true;
    view->CloseAnimation([this] { Close(); });
}

// Type descriptions of LevelsFinishedPopup.h.
LEXORA_TYPE(ILevelsFinishedPopupView, "ILevelsFinishedPopupView") { t.NoFactory(); }
LEXORA_TYPE(LevelsFinishedPopupView, "LevelsFinishedPopupView") { t.Base<Engine::Component>().Interface<ILevelsFinishedPopupView>(); }
LEXORA_TYPE(LevelsFinishedPopupViewFactory, "LevelsFinishedPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<ILevelsFinishedPopupView>>();
}
LEXORA_TYPE(LevelsFinishedPopupViewController, "LevelsFinishedPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<ILevelsFinishedPopupView>>();
    // The pointer is tested before use, so the popup also works, silently, without a sound
    // manager.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
