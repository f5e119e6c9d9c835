/*
 * Answers two claim signals: one opens the popup, the other bumps the counters of the current
 * page. Both turn each reward into an old and a new value through GetButtonInfoAnimation, hand the
 * pairs to an animator and set the page counters from the inventory at the end. The popup also
 * records the amounts it holds back in _popupHolds and the work due before its end in
 * _pendingBefore. That work runs once, either when the count-up is done or when another claim
 * takes over; Dismiss drops it and only releases the holds.
 */
#include "game/economy/CurrencyClaimViewController.h"

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/KillPoints.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/RewardHolder.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;

namespace {

// Empty text hides the whole object, so a title left by an earlier claim cannot show.
void ShowText(QuenorTMP* text, const std::string& value) {
    if (!text) return;
    text->GameObject()->SetActive(!value.empty());
    if (!value.empty()) text->SetText(value);
}

}  // namespace

CurrencyClaimViewController::~CurrencyClaimViewController() = default;

// Each pair of signal and handler here needs its counterpart in Dismiss.
void CurrencyClaimViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenCurrencyClaimPopupSignal>(this, KELVAR_BIND(this, OpenClaimPopup), 0);
    ContextExtensions::FollowEvent<ClaimCurrentPageCurrencySignal>(this, KELVAR_BIND(this, ClaimCurrentPageCurrencies), 0);
    ContextExtensions::FollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, FinishAnimation), 0);
}

// Undoes Initialize and lets go of a popup still open. The sender's callback is dropped, not run,
// but its amounts are released.
void CurrencyClaimViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<OpenCurrencyClaimPopupSignal>(this, KELVAR_BIND(this, OpenClaimPopup));
    KelvarExtensions::TryUnfollowEvent<ClaimCurrentPageCurrencySignal>(this, KELVAR_BIND(this, ClaimCurrentPageCurrencies));
    KelvarExtensions::TryUnfollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, FinishAnimation));
    // The view may already be gone with its scene.
    try {
        // The flag keeps the view untouched if no click handler was ever attached. An exception
        // from a view already gone is swallowed so that the clean-up below still runs.
        if (view && _fadeAttached)
            if (::Fade* fade = view->Fade(); fade && fade->button) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnFadeClick);
    } catch (const std::exception&) {
    }
    _fadeAttached = false;
    // A popup gone before its count-up leaves no balance held back for the rest of the run.
    _pendingBefore = nullptr;
    ReleasePopupHolds();
}

// Returns the message to log, or an empty string for a list that can be shown. It mirrors the
// limits of InitializeRewards: one or two rewards, none null. A coin reward followed by a null one
// names RewardHolderDoubleB.
std::string CurrencyClaimViewController::CheckRewards(const RewardList& rewards) {
    if (rewards.empty()) return "[Currency Claim Popup] Could not initialize with no rewards.";
    if (rewards.size() > 2) return "[Currency Claim Popup] Reward count: " + std::to_string(rewards.size()) + " is not supported!";
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (!rewards[i]) {
            const char* holder = rewards.size() == 1 ? "RewardHolderSingle" : (i == 0 ? "RewardHolderDoubleA" : "RewardHolderDoubleB");
            return std::string("[Currency Claim Popup] ") + holder + " Reward info is null!";
        }
    return {};
}

// Works out the count-up for one reward. With animation values the shown balance is still the old
// one: 100 shown and a reward of 50 give 100 to 150. Otherwise the inventory already contains the
// reward: 150 less 50 gives the same 100 to 150. Without a live counter, a currency type or an
// inventory it returns null and has changed nothing.
std::shared_ptr<RewardCurrencyHolderInfo> CurrencyClaimViewController::GetButtonInfoAnimation(const CurrencyInfo& reward,
                                                                                              CurrencyHolderView* holder,
                                                                                              bool useAnimationValues,
                                                                                              bool holdUntilCounted) {
    const Engine::TypeInfo* type = reward.GetCurrencyType();
    if (!holder || holder->IsDestroyed() || !type || !_playerInventory) return nullptr;
    int oldValue = 0, newValue = 0;
    if (useAnimationValues) {
        oldValue = _playerInventory->GetCurrency(*type, true);
        newValue = oldValue + reward.Amount;
        // Without a hold the amount is released at once; the counter still counts from the old
        // value, which was read just before. With one, it stays back until ReleasePopupHolds.
        if (!holdUntilCounted) _playerInventory->UseAnimationValue(*type, reward.Amount);
    } else {
        newValue = _playerInventory->GetCurrency(*type);
        oldValue = newValue - reward.Amount;
        // Here the balance already includes the reward, so it has to be held back explicitly to
        // show the old value meanwhile.
        if (holdUntilCounted) _playerInventory->HoldBack(*type, reward.Amount);
    }
    // Noted so that ReleasePopupHolds gives back exactly this amount; zero or less is not
    // recorded.
    if (holdUntilCounted && reward.Amount > 0) _popupHolds.emplace_back(type, reward.Amount);
    return std::make_shared<RewardCurrencyHolderInfo>(holder, AnimationUpdatableData<int>(oldValue, newValue));
}

// For a reward that got no pairing. Only a sender using animation values has an amount waiting to
// be released; in the other mode a failed pairing has held nothing back.
void CurrencyClaimViewController::ReleaseUnpaired(const CurrencyInfo& reward, bool useAnimationValues) {
    if (!useAnimationValues || !_playerInventory) return;
    if (const Engine::TypeInfo* type = reward.GetCurrencyType()) _playerInventory->UseAnimationValue(*type, reward.Amount);
}

void CurrencyClaimViewController::OpenClaimPopup(OpenCurrencyClaimPopupSignal& signal) {
    // Checked before anything opens: a refused list would leave a dimmed popup that nothing closes.
    if (std::string error = CheckRewards(signal.Rewards); !error.empty()) {
        Engine::Debug::LogError(error);
        return;
    }
    // A claim arriving while one shows takes its place: the shown one stops where it is, and what its
    // sender asked to run before the end runs now (its counters end on the true balance).
    if (std::shared_ptr<CurrencyClaimPopupAnimator> previous = std::move(_currencyClaimPopupAnimator)) previous->KillAnimations();
    // Must come before the new amounts are read: the earlier claim's holds would make the old
    // values too low, and its entries would mix with the new ones in _popupHolds.
    RunPendingBefore();
    Open(true, 0);
    // Nothing has been held back yet, so leaving here needs no clean-up.
    if (!view) return;
    std::vector<std::shared_ptr<RewardInfo>> infos;
    for (const std::shared_ptr<CurrencyInfo>& reward : signal.Rewards) {
        auto info = std::make_shared<RewardInfo>();
        info->Icon = _currencyIconInfos ? _currencyIconInfos->GetCurrencyIcon(*reward) : nullptr;
        info->Text = reward->GetAmountText();
        // Only coins and rubies have a counter in the popup; another type gets null, hence no
        // pairing, and is released just below.
        CurrencyHolderView* counter = reward->Type == CurrencyInfo::COIN   ? view->CoinHolder()
                                      : reward->Type == CurrencyInfo::RUBY ? view->RubyHolder()
                                                                           : nullptr;
        info->currencyHolderInfo = GetButtonInfoAnimation(*reward, counter, signal.UseAnimationValues, true);
        if (!info->currencyHolderInfo) ReleaseUnpaired(*reward, signal.UseAnimationValues);
        infos.push_back(std::move(info));
    }
    // A sender that granted first may have shown the new balance already: back to the old one.
    RefreshPageCounters();
    // Nothing will count up after a refusal, so the holds taken in the loop are returned and the
    // page shows the full balance again.
    if (!view->InitializeRewards(infos)) {
        ReleasePopupHolds();
        RefreshPageCounters();
        return;
    }
    ShowText(view->Title(), signal.Title);
    ShowText(view->Description(), signal.Description);
    if (QuenorTMP* tap = view->TapToClaim()) tap->SetText(Quenor::Ostrel::Localization::GetText("TapToClaim"));

    auto animator = std::make_shared<CurrencyClaimPopupAnimator>();
    animator->CurrencyClaimView = view;
    animator->Rewards = view->GetRewardHolders(static_cast<int>(infos.size()));
    if (_soundManager) {
        // The callbacks keep this raw pointer, so the sound manager must outlive the animator.
        // Without a manager the sound fields stay empty and the animation plays silently.
        SoundManager* sounds = _soundManager.get();
        animator->playCurrencyPurchaseSound = [sounds] { sounds->PlayPurchaseComplete(); };
        animator->playCurrencyAppearSound = [sounds] { sounds->PlayPurchaseRewardEach(); };
        animator->playShineSound = [sounds] { sounds->ShineEffectSound(); };
        animator->playCurrencyPurchaseClaim = [sounds] { sounds->PlayHeritagePieceCollectClicked(); };
        animator->playCurrencyIncrementSound = [sounds] { sounds->PlayHeritageRubyClaimCounting(); };
    }
    // The order matters: the holds go first so that the sender's callback meets the full balance,
    // and the page counters are read last to include what it changed. The callback is copied, as
    // the signal is only a reference.
    _pendingBefore = [this, before = signal.OnBeforeAnimationComplete] {
        ReleasePopupHolds();
        if (before) before();
        RefreshPageCounters();
    };
    // Goes through RunPendingBefore, so work already done by a replacing claim is not repeated.
    animator->BeforeAnimationEndCallback = [this] {
        Engine::KillPoints::Reach("claim.counted");
        RunPendingBefore();
    };
    animator->AnimationEndCallback = [this] {
        Engine::KillPoints::Reach("claim.closing");
        Close();
    };
    // Stored before it starts, because taps and a following claim reach the running animation
    // through this member.
    _currencyClaimPopupAnimator = animator;
    animator->Animate();
    Engine::KillPoints::Reach("claim.opened");

    if (::Fade* fade = view->Fade(); fade && fade->button) {
        // Removing before adding leaves one subscription however often the popup opens; with two,
        // a single tap could skip the reveal and start the closing at once.
        fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnFadeClick);
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnFadeClick);
        _fadeAttached = true;
    }
}

// A tap moves the popup one stage on: during the reveal it skips to its end, during the pulse it
// starts the closing, during the closing it completes it. The local copy keeps the animator alive
// even if a callback run by the tap replaces the member.
void CurrencyClaimViewController::OnFadeClick() {
    std::shared_ptr<CurrencyClaimPopupAnimator> animator = _currencyClaimPopupAnimator;
    if (!animator) return;
    if (animator->CurrentIsClosingAnimation())
        animator->TryCompleteCloseAnimation();
    else if (animator->CurrentIsMainAnimation() && !animator->ClosingAnimation())
        animator->TrySkipCurrentAnimation();
    else if (!animator->ClosingAnimation())
        animator->AnimateClose();
}

// Bumps the counters of the page now showing, without a popup. Null rewards are skipped, and a
// reward whose currency has no counter on this page is only released.
void CurrencyClaimViewController::ClaimCurrentPageCurrencies(ClaimCurrentPageCurrencySignal& signal) {
    std::vector<std::shared_ptr<RewardCurrencyHolderInfo>> pairs;
    std::vector<const CurrencyInfo*> unpaired;
    for (const std::shared_ptr<CurrencyInfo>& reward : signal.Rewards) {
        if (!reward) continue;
        CurrencyHolderView* counter = nullptr;
        if (_animationComponentHelper) {
            if (reward->Type == CurrencyInfo::COIN) counter = _animationComponentHelper->currentPageCoinHolderButton;
            if (reward->Type == CurrencyInfo::RUBY) counter = _animationComponentHelper->currentPageRubyHolderButton;
        }
        if (auto pairing = GetButtonInfoAnimation(*reward, counter, signal.UseAnimationValues))
            pairs.push_back(std::move(pairing));
        else
            unpaired.push_back(reward.get());
    }
    // Nothing will count these up: the shown balance must not stay behind for the rest of the run.
    for (const CurrencyInfo* reward : unpaired) ReleaseUnpaired(*reward, signal.UseAnimationValues);
    // With no counter to move, no animation starts and OnComplete is not called.
    if (pairs.empty()) return;
    // An earlier bump is brought to its end first, so two animations never drive the same counter.
    // The local copy keeps it alive while it completes.
    if (std::shared_ptr<CurrencyClaimCurrentPageAnimator> running = _claimCurrentPageAnimator) running->CompleteAnimations();

    auto animator = std::make_shared<CurrencyClaimCurrentPageAnimator>();
    animator->Rewards = std::move(pairs);
    animator->InitialDelay = signal.InitialDelay;
    if (_soundManager) {
        SoundManager* sounds = _soundManager.get();
        animator->playCurrencyPurchaseSound = [sounds] { sounds->PlayPurchaseComplete(); };
        animator->playCurrencyIncrementSound = [sounds] { sounds->PlayHeritageRubyClaimCounting(); };
    }
    // The sender's callback runs first, so the refresh shows whatever it did to the balance.
    animator->AnimationEndCallback = [this, complete = signal.OnComplete] {
        if (complete) complete();
        RefreshPageCounters();
    };
    // The pairs were moved into the animator, so they are read from there. The front exists, as an
    // empty list has returned above, and its counter was checked when the pair was made.
    animator->SetLinkTarget(animator->Rewards.front()->CurrencyHolder->GameObject());
    _claimCurrentPageAnimator = animator;
    animator->Animate();
}

// The page changes, so its counters stop being the ones to animate. Only the page animation is
// killed; an open popup goes on.
void CurrencyClaimViewController::FinishAnimation(NavigationBarChangedSignal&) {
    if (_claimCurrentPageAnimator) _claimCurrentPageAnimator->KillAnimations();
}

void CurrencyClaimViewController::RunPendingBefore() {
    if (!_pendingBefore) return;
    // Taken out and cleared before the call, so a callback that leads back here finds nothing to
    // run a second time. The explicit null is needed because a moved-from function has no defined
    // content.
    std::function<void()> before = std::move(_pendingBefore);
    _pendingBefore = nullptr;
    before();
}

// Gives each held amount back once: the list is emptied before the inventory is called, so a
// second call, such as from Dismiss after the count-up, does nothing.
void CurrencyClaimViewController::ReleasePopupHolds() {
    std::vector<std::pair<const Engine::TypeInfo*, int>> holds = std::move(_popupHolds);
    _popupHolds.clear();
    if (!_playerInventory) return;
    for (const auto& [type, amount] : holds) _playerInventory->UseAnimationValue(*type, amount);
}

// Reads the shown balance, which leaves out what is still held: 150 owned with 50 held back shows
// 100. Called after a release, it shows the full 150.
void CurrencyClaimViewController::RefreshPageCounters() {
    if (!_animationComponentHelper || !_playerInventory) return;
    if (CurrencyHolderView* coin = _animationComponentHelper->currentPageCoinHolderButton)
        coin->SetCurrencyAmount(_playerInventory->GetCurrency<Coin>(true));
    if (CurrencyHolderView* ruby = _animationComponentHelper->currentPageRubyHolderButton)
        ruby->SetCurrencyAmount(_playerInventory->GetCurrency<Ruby>(true));
}

void CurrencyClaimInstaller::Install(K::Context& context) {
    // Nothing asks for the controller by itself, so it is created with the context; otherwise it
    // would not be there to follow the signals.
    context.Register<CurrencyClaimViewController>().FromNew().ToSelf().NonLazy();
}

void CurrencyClaimMonoInstaller::Install(K::Context& context) {
    // Registered under the view source interface, so the controller can get a popup without
    // knowing the concrete view.
    context.RegisterFactory<CurrencyClaimViewFactory>(_currencyClaimView).To<K::IViewSource<ICurrencyClaimView>>();
}

// Type descriptions of CurrencyClaimViewController.h.
LEXORA_TYPE(CurrencyClaimViewController, "CurrencyClaimViewController") {
    t.Base<Quenor::Kelvar::ViewController<ICurrencyClaimView>>();
    // The marked fields are filled by the context. The controller tests each for null before use,
    // so a missing one costs its sounds, icons or counting but not the claim handling itself.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(CurrencyClaimInstaller, "CurrencyClaimInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(CurrencyClaimMonoInstaller, "CurrencyClaimMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
