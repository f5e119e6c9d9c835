/*
 * Pays the reward for a completed collection and shows it in a popup. The controller waits for
 * CollectionCompleteSignal, opens the view, adds the coins, fills the widgets and then starts the
 * animator with the amounts before and after. Payment is done before the animation begins, so it
 * does not depend on the player watching it. The backdrop ignores taps until the appear animation
 * has finished; a tap then fades the view out, and the popup closes when that fade completes.
 */
#include "game/meta/CollectionCompletePopup.h"

#include <algorithm>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyHolderAnimations.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/RewardHolder.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::Localization;

void CollectionCompleteView::CloseAnimation(std::function<void()> onAnimationEnd) {
    // A close animation still running is stopped first, so two sequences never drive the same
    // fades.
    _closeSequence.Kill();
    _closeSequence = Engine::Tweens::Sequence();
    // The panel fades from 0 to 0.3 s. The backdrop joins it with a 0.2 s delay and ends at 0.5 s,
    // so it outlasts the panel.
    if (_panelCanvasGroup) _closeSequence.Append(Engine::DOFade(*_panelCanvasGroup, 0.0f, 0.3f).SetEase(Ease::OutQuad));
    if (_fade && _fade->canvasGroup)
        _closeSequence.Join(Engine::DOFade(*_fade->canvasGroup, 0.0f, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.2f));
    _closeSequence.OnComplete([onAnimationEnd = std::move(onAnimationEnd)] {
        if (onAnimationEnd) onAnimationEnd();
    });
}

void CollectionCompleteAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    // The backdrop fade opens the sequence, and the joined tweens run alongside it, staggered by
    // their own delays. Each widget is optional, and a missing one just leaves its tween out.
    Engine::Sequence& s = mainAnimation.Sequence();
    ::Fade* fade = _view ? _view->GetFade() : nullptr;
    if (fade && fade->canvasGroup) s.Append(AnimationUtilities::DOFadeIn(*fade->canvasGroup, 0.5f, FadeInType::FromZeroToCurrent));
    if (QuenorTMP* title = _view ? _view->CollectionEndText() : nullptr) {
        s.Join(AnimationUtilities::DOFadeIn(*title, 0.5f, FadeInType::FromZeroToCurrent).SetEase(Ease::OutSine).SetDelay(0.2f));
        if (auto* rect = Engine::RectTransform::Of(title->GameObject()))
            s.Join(AnimationUtilities::DODeltaAnchorY(*rect, -30, 1.0f).From().SetEase(Ease::OutExpo));
    }
    if (RewardHolder* holder = _view ? _view->CoinHolder() : nullptr) s.Join(holder->GetRewardAppearAnimation().SetDelay(0.8f));
    if (QuenorTMP* tap = _view ? _view->TapToContinueText() : nullptr)
        s.Join(AnimationUtilities::DOFadeIn(*tap, 0.5f, FadeInType::FromZeroToCurrent).SetDelay(0.5f));
    // Counts the displayed amount from the old balance to the new one held in _coins.
    if (CurrencyHolderView* counter = _view ? _view->CoinAmountButton() : nullptr)
        s.Join(CurrencyHolderAnimations::DOCurrencyButton(*counter, _coins));
    // The callback runs later, when the backdrop may have been destroyed, so the raw pointer is
    // used only while this handle is alive. Without a backdrop the handle is empty and counts as
    // expired, so the null pointer is not touched.
    std::weak_ptr<Engine::Component> backdrop = fade ? fade->WeakHandle() : std::weak_ptr<Engine::Component>();
    s.AppendCallback([backdrop, fade] {
        if (!backdrop.expired()) fade->SetInteractable(true);
    });
}

void CollectionCompleteAnimator::SetupLoopingAnimation(GameAnimation& loopingAnimation) {
    Engine::Sequence& s = loopingAnimation.Sequence();
    // Half-cycles repeated as a yoyo: a tween inside a sequence cannot loop for ever.
    if (QuenorTMP* tap = _view ? _view->TapToContinueText() : nullptr) {
        s.Join(Engine::DOScale(*tap->GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine));
        // The fade's own loop is shorter: one 1.0 s half-cycle within each scale half-cycle.
        s.Insert(0.5f, Engine::DOFade(*tap, 0.6f, 1.0f).SetEase(Ease::InOutSine));
    }
    if (RewardHolder* holder = _view ? _view->CoinHolder() : nullptr)
        s.Insert(0, Engine::DOScale(*holder->GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine));
    // The scale tweens take 1.5 s and the text fade runs from 0.5 to 1.5 s, so both turn round
    // together. A full pulse there and back lasts 3 s and repeats until the animations are killed.
    s.SetLoops(-1, Engine::LoopType::Yoyo);
}

void CollectionCompleteViewController::Initialize() {
    ContextExtensions::FollowEvent<CollectionCompleteSignal>(this, KELVAR_BIND(this, OpenPopup), 0);
    _following = true;
}

void CollectionCompleteViewController::Dismiss() {
    if (_animator) _animator->KillAnimations();
    if (!_following) return;
    // Cleared before the unfollow call, so a repeated Dismiss does not try again even if that call
    // throws.
    _following = false;
    try {
        ContextExtensions::UnfollowEvent<CollectionCompleteSignal>(this, KELVAR_BIND(this, OpenPopup));
    } catch (...) {
        // Leaving: nothing to undo when the bus is already gone.
    }
}

void CollectionCompleteViewController::OpenPopup(CollectionCompleteSignal&) {
    Open(true, 0);
    Quenor::Ostrel::Ads::Banner().Hide();
    // The view is checked only after Open. Without one the method ends here, with the banner
    // hidden but no coins added.
    if (!view) return;
    _closing = false;
    if (::Fade* fade = view->GetFade()) {
        fade->SetInteractable(false);
        if (fade->button) {
            // Removing the handler before adding it keeps a single subscription when the popup
            // opens again on the same button; otherwise one tap would call it several times.
            fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnFadeClicked);
            fade->button->ButtonClickEvent += KELVAR_BIND(this, OnFadeClicked);
        }
    }

    auto config = RCService::GetCollectionCompletionRewardConfig();
    // A missing configuration counts as 0 coins, and the popup still opens.
    int coins = config ? config->coinAmount : 0;
    if (!config) Engine::Debug::LogWarning("[CollectionComplete] no reward configuration: no coins paid");
    if (coins < 0) {
        // A negative reward would take coins away.
        Engine::Debug::LogWarning("[CollectionComplete] negative coin reward " + std::to_string(coins) + " ignored");
        coins = 0;
    }
    // The balance is read on both sides of the payment, so the counter ends on what the inventory
    // really holds: 120 plus a reward of 50 normally gives 120 and 170. Without an inventory both
    // are 0.
    const int before = _playerInventory ? _playerInventory->GetCurrency<Coin>() : 0;
    int after = before;
    if (_playerInventory) {
        _playerInventory->AddCurrency<Coin>(coins, Reason);
        after = _playerInventory->GetCurrency<Coin>();
    }
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("CollectionComplete", "Coin", coins, after, AnalyticsReason);

    if (RewardHolder* holder = view->CoinHolder()) {
        RewardInfo info;
        if (_currencyIconInfos) info.Icon = _currencyIconInfos->GetCoinIcon(coins);
        info.Text = std::to_string(coins);
        holder->Initialize(info);
    }
    // Starts at the old balance, because the appear animation does the counting up.
    if (CurrencyHolderView* counter = view->CoinAmountButton()) counter->SetCurrencyAmount(before);
    if (QuenorTMP* tap = view->TapToContinueText()) tap->SetText(Localization::GetText("TapToContinue"));
    if (QuenorTMP* title = view->CollectionEndText()) title->SetText(Localization::GetText("CollectionCompleted"));
    if (_soundManager) _soundManager->PlayLevelWinFirstSound();

    // The previous animator is stopped before it is replaced, or its endless loop could go on
    // moving the same widgets.
    if (_animator) _animator->KillAnimations();
    _animator = std::make_shared<CollectionCompleteAnimator>(view, AnimationUpdatableData<int>(before, after));
    // The view interface is not itself a component, so the cast finds out whether there is a
    // GameObject to link the animations to. The link is set before they start.
    if (auto* component = dynamic_cast<Engine::Component*>(view)) _animator->SetLinkTarget(component->GameObject());
    _animator->Animate();
}

void CollectionCompleteViewController::OnFadeClicked() {
    if (_soundManager) _soundManager->PlayButtonPressSound();
    OnTapToContinueClicked();
}

void CollectionCompleteViewController::OnTapToContinueClicked() {
    if (_soundManager) _soundManager->PlayButtonPressSound();
    // Further taps during the closing fade are dropped; without _closing each would restart the
    // fade from the beginning.
    if (!view || !isOpen() || _closing) return;
    _closing = true;
    if (::Fade* fade = view->GetFade()) fade->SetInteractable(false);
    // The tap text and reward keep pulsing while the view fades; the loop is stopped only when the
    // fade is over, just before Close.
    view->CloseAnimation([this] {
        if (_animator) _animator->KillAnimations();
        Close();
    });
}

// Type descriptions of CollectionCompletePopup.h.
LEXORA_TYPE(ICollectionCompleteView, "ICollectionCompleteView") { t.NoFactory(); }
LEXORA_TYPE(CollectionCompleteView, "CollectionCompleteView") { t.Base<BasePopup>().Interface<ICollectionCompleteView>(); }
LEXORA_TYPE(CollectionCompleteViewFactory, "CollectionCompleteViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<ICollectionCompleteView>>();
}
LEXORA_TYPE(CollectionCompleteViewController, "CollectionCompleteViewController") {
    t.Base<Quenor::Kelvar::ViewController<ICollectionCompleteView>>();
    // The controller checks these three for null at each use, so the popup can open without sound,
    // inventory or coin icon.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
