/*
 * Shows the first rubies in a popup and closes it again once they have been counted up. The open
 * signal starts it: the controller fills the view, works out the count's start and end from the
 * balance, and hands both to a new animator. A tap on the backdrop first skips the appearing
 * animation, and the next one starts the closing, whose end callback closes the popup and sends
 * the signal that ends the menu queue's turn. The rubies are not granted here; the balance read on
 * opening is the count's end value.
 */
#include "game/museum/heritage/HeritageInitialClaim.h"

#include <algorithm>
#include <string>
#include <utility>

#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/CurrencyHolderAnimations.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/RewardHolder.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Engine::Ease;
using Quenor::Ostrel::Localization;

namespace {

// A text from transparent to opaque over [start, start + duration].
void FadeTextIn(Engine::Sequence& s, QuenorTMP* text, float start, float duration) {
    if (!text) return;
    Engine::Color c = text->Color();
    c.a = 0;
    // The alpha drops to 0 during setup, not at start, so the text stays hidden through its delay;
    // the tap line, for example, waits 0.8 seconds.
    text->SetColor(c);
    s.Insert(start, Engine::DOFade(*text, 1.0f, duration));
}

}  // namespace

void HeritageInitialCurrencyClaimView::SetTexts() {
    if (title) title->SetText(Localization::GetText("Heritage"));
    if (description) description->SetText(Localization::GetText("SecondCurrencyGiftInfo"));
    if (tapToClaim) tapToClaim->SetText(Localization::GetText("TapToClaim"));
}

IHeritageInitialCurrencyClaimView* HeritageInitialCurrencyClaimViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<HeritageInitialCurrencyClaimView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void HeritageInitialCurrencyClaimViewFactory::Despawn(IHeritageInitialCurrencyClaimView* view) {
    if (auto* v = dynamic_cast<HeritageInitialCurrencyClaimView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- animator ----

void HeritageInitialClaimAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    HeritageInitialCurrencyClaimView* v = currencyClaimView;
    // The interval gives the sequence a length of 0.3 seconds even without a view. The inserts
    // below use absolute times, and the last one, the tap line, ends at 1.3 seconds.
    s.AppendInterval(0.3f);
    if (!v) return;
    if (v->fade && v->fade->canvasGroup) v->fade->canvasGroup->SetAlpha(1);
    if (v->rewardHolder) s.Insert(0.3f, v->rewardHolder->AnimateRewardAppear());
    if (v->rubyHolderGroup) {
        v->rubyHolderGroup->SetAlpha(0);
        s.Insert(0.3f, Engine::DOFade(*v->rubyHolderGroup, 1.0f, 0.5f));
    }
    FadeTextIn(s, v->title, 0.3f, 0.5f);
    FadeTextIn(s, v->description, 0.5f, 0.5f);
    FadeTextIn(s, v->tapToClaim, 0.8f, 0.5f);
}

void HeritageInitialClaimAnimator::SetupLoopingAnimation(GameAnimation& loopingAnimation) {
    Engine::Sequence& s = loopingAnimation.Sequence();
    QuenorTMP* tap = currencyClaimView ? currencyClaimView->tapToClaim : nullptr;
    if (!tap) return;
    s.Insert(0, Engine::DOFade(*tap, 0.6f, 0.5f));
    s.Insert(0, Engine::DOScale(*tap->GameObject(), 1.05f, 0.5f));
    // With Yoyo the half second runs forward and then back, so one breath takes a second: alpha
    // falls to 0.6 and returns while the scale grows to 1.05 and returns. It repeats until killed.
    s.SetLoops(-1, Engine::LoopType::Yoyo);
}

void HeritageInitialClaimAnimator::SetupClosingAnimation(GameAnimation& closingAnimation) {
    Engine::Sequence& s = closingAnimation.Sequence();
    HeritageInitialCurrencyClaimView* v = currencyClaimView;
    if (v && v->tapToClaim) v->tapToClaim->GameObject()->SetLocalScale({1, 1, 1});   // the breathing stops where it was
    if (targetHolder) s.Insert(0, CurrencyHolderAnimations::DOCurrencyButton(*targetHolder, rubyCount, rubyGainSfx));
    if (v && v->canvasGroup) s.Insert(0.9f, Engine::DOFade(*v->canvasGroup, 0.0f, 0.3f).SetEase(Ease::OutQuad));
    if (v && v->fade && v->fade->canvasGroup) s.Insert(1.1f, Engine::DOFade(*v->fade->canvasGroup, 0.0f, 0.3f).SetEase(Ease::OutQuad));
    // The callback is copied when this method runs, so animationEndCallback has to be set before;
    // a later change does not reach this sequence. It fires at 1.4 seconds, when the backdrop's
    // fade ends.
    s.InsertCallback(1.4f, [end = animationEndCallback] {
        if (end) end();
    });
}

// ---- controller ----

HeritageInitialCurrencyClaimViewController::~HeritageInitialCurrencyClaimViewController() {
    // The animator's callbacks hold a bare this, so its animations have to stop before the
    // controller is gone.
    if (_animator) _animator->KillAnimations();
    _gainSounds.Kill();
}

void HeritageInitialCurrencyClaimViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenHeritageInitialCurrencyClaimPopupSignal>(this, KELVAR_BIND(this, OnOpen));
}

void HeritageInitialCurrencyClaimViewController::Dismiss() {
    try {
        KelvarExtensions::TryUnfollowEvent<OpenHeritageInitialCurrencyClaimPopupSignal>(this, KELVAR_BIND(this, OnOpen));
    } catch (...) {
    }
    if (_animator) _animator->KillAnimations();
    _gainSounds.Kill();
}

void HeritageInitialCurrencyClaimViewController::OnOpen(OpenHeritageInitialCurrencyClaimPopupSignal& signal) {
    if (!_menuPopupId.empty() && _menuPopupId != signal.menuPopupId) Finish();   // an earlier turn is not left waiting
    _menuPopupId = signal.menuPopupId;
    Open(true, 0);
    auto* v = dynamic_cast<HeritageInitialCurrencyClaimView*>(view);
    // Without a view of the expected type there is nothing to animate, so the turn ends at once
    // rather than holding up the queue.
    if (!v) {
        Finish();
        return;
    }
    _closing = false;
    if (_soundManager) _soundManager->PlayHeritageRubyClaimPage();
    const std::shared_ptr<InitialCurrencyConfig> config = RCService::GetInitialCurrencyConfig();
    // A missing config counts as 0 rubies: the label reads x0 and the counter starts and ends at
    // the balance.
    const int amount = config ? config->rubyAmount : 0;
    const int balance = _playerInventory->GetCurrency<Ruby>();
    v->SetTexts();
    if (v->rewardHolder) {
        RewardInfo info;
        info.Icon = _currencyIconInfos ? _currencyIconInfos->GetCurrencyIcon(CurrencyInfo(CurrencyInfo::RUBY, amount)) : nullptr;
        info.Text = "x" + std::to_string(amount);
        v->rewardHolder->Initialize(info);
    }
    // A counter never shows less than nothing (a balance below the amount was not granted it).
    const int before = std::max(0, balance - amount);
    // With 10 rubies granted and a balance of 30 the counter starts at 20; with a balance of 4 it
    // starts at 0, not -6. The empty callback makes a tap on the counter do nothing.
    if (v->rubyHolder) v->rubyHolder->Initialize(K::Callback<>([] {}), before);
    // The page's own counter goes straight to the final balance; the count is played on the
    // popup's counter.
    if (_animationComponentHelper && _animationComponentHelper->currentPageRubyHolderButton)
        _animationComponentHelper->currentPageRubyHolderButton->SetCurrencyAmount(balance);

    if (_animator) _animator->KillAnimations();
    auto animator = std::make_shared<HeritageInitialClaimAnimator>();
    animator->currencyClaimView = v;
    animator->rubyCount = AnimationUpdatableData<int>(before, balance);
    animator->targetHolder = v->rubyHolder;
    animator->rubyGainSfx = [this] { PlayRubyGain(); };
    // The end callback for a closing that did not come from a tap; OnFadeClick replaces it with
    // one that also lights the badge.
    animator->animationEndCallback = [this] {
        CloseImmediately();
        Finish();
    };
    animator->SetLinkTarget(v->GameObject());
    _animator = animator;
    animator->Animate();
    if (v->fade && v->fade->button && !_fadeAttached) {
        v->fade->button->ButtonClickEvent += KELVAR_BIND(this, OnFadeClick);
        _fadeAttached = true;
    }
}

void HeritageInitialCurrencyClaimViewController::OnFadeClick() {
    std::shared_ptr<HeritageInitialClaimAnimator> animator = _animator;
    if (!animator || _closing) return;
    // A successful skip uses up the tap. If the main animation cannot be skipped, the tap goes on
    // to close the popup.
    if (animator->CurrentIsMainAnimation() && animator->TrySkipCurrentAnimation() == SkipResult::Success) return;
    _closing = true;
    if (view)
        if (::Fade* fade = view->Fade(); fade && fade->button && _fadeAttached) {
            fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnFadeClick);
            _fadeAttached = false;
        }
    animator->animationEndCallback = [this] {
        ContextExtensions::SendEvent(this, std::make_shared<EnableMuseumBadgeSignal>());
        CloseImmediately();
        Finish();
    };
    animator->AnimateClose();
}

void HeritageInitialCurrencyClaimViewController::Finish() {
    if (_menuPopupId.empty()) return;
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    // The id is cleared before the signal goes out, so a second Finish, even one called from a
    // handler, sends nothing.
    closed->popupId = std::exchange(_menuPopupId, std::string());
    ContextExtensions::SendEvent(this, closed);
}

void HeritageInitialCurrencyClaimViewController::PlayRubyGain() {
    if (!_soundManager) return;
    SoundManager* sounds = _soundManager.get();
    _gainSounds.Kill();
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.InsertCallback(0, [sounds] { sounds->PlayHeritageRubyClaimCountOnce(); });
    // Ten sounds 0.05 seconds apart: the first at 0 together with the single start sound, the last
    // at 0.45.
    for (int i = 0; i < CountingSounds; ++i) s.InsertCallback(CountingInterval * i, [sounds] { sounds->PlayHeritageRubyClaimCounting(); });
    _gainSounds = s;
}

// Type descriptions of HeritageInitialClaim.h.
LEXORA_TYPE(IHeritageInitialCurrencyClaimView, "IHeritageInitialCurrencyClaimView") { t.NoFactory(); }
LEXORA_TYPE(HeritageInitialCurrencyClaimView, "HeritageInitialCurrencyClaimView") {
    t.Base<Engine::Component>().Interface<IHeritageInitialCurrencyClaimView>();
}
LEXORA_TYPE(HeritageInitialCurrencyClaimViewController, "HeritageInitialCurrencyClaimViewController") {
    t.Base<Quenor::Kelvar::ViewController<IHeritageInitialCurrencyClaimView>>();
    // The fields marked with false are checked for null before use; _playerInventory has no such
    // check, so it must be resolved before the popup opens.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(HeritageInitialCurrencyClaimViewFactory, "HeritageInitialCurrencyClaimViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IHeritageInitialCurrencyClaimView>>();
}
