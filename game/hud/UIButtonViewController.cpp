/*
 * Runs the bottom hint button and the button that pays coins for a rewarded ad. Build follows the
 * signals, Initialize opens the view and shares it with the helpers, and each level start runs
 * SetUpButtons again. A hint tap goes out as a signal, and the badge is then redrawn from the
 * inventory. A rewarded tap shows an ad whose result may grant coins, and while no ad is usable
 * the button stays disabled and the controller listens for a load. Dismiss undoes the
 * subscriptions and the shared pointers.
 */
#include "game/hud/UIButtonViewController.h"

#include <exception>
#include <stdexcept>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/monetization/AdComponents.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RewardedHintTypes.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/hud/HudLooks.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::RewardedAttemptResult;

namespace {
bool Online() { return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable; }
}  // namespace

// Clearing the flag tells a late ad result or claim callback that the controller is going away.
// The ad-load listener refers to this object, so it is removed here too, in case Dismiss did not
// run.
UIButtonViewController::~UIButtonViewController() {
    *_alive = false;
    UnfollowAdLoads();
}

// Gives null when there is no view or it is of another class, which is why callers check the
// result before using it.
UIButtonView* UIButtonViewController::View() const { return dynamic_cast<UIButtonView*>(view); }

// A standard exception thrown while sending becomes a warning, so the caller's remaining steps,
// such as updating the badge after a hint tap, still run.
template <class T, class... A> void UIButtonViewController::Send(A&&... args) {
    try {
        ContextExtensions::SendEvent(this, std::make_shared<T>(std::forward<A>(args)...));
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[UIButtonViewController] ") + e.what());
    }
}

void UIButtonViewController::Build() {
    // Keeps a second Build from following everything twice; Dismiss resets the flag, so a later
    // Build follows again.
    if (_following) return;
    ContextExtensions::FollowEvent<RefreshHintBadgeSignal>(this, KELVAR_BIND(this, OnRefreshHintBadge));
    ContextExtensions::FollowEvent<HintTiltTimerRefreshSignal>(this, KELVAR_BIND(this, OnHintTiltTimerRefresh));
    ContextExtensions::FollowEvent<SetGameplayHintInteractableSignal>(this, KELVAR_BIND(this, OnSetGameplayHintInteractable));
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart), 4);
    ContextExtensions::FollowEvent<CurrencyChangedSignal>(this, KELVAR_BIND(this, OnCurrencyChanged));
    _following = true;
    // A missing configuration counts as inactive.
    if (auto config = RCService::GetHintTiltConfig()) _hintTiltConfig = *config;
}

void UIButtonViewController::Initialize() {
    Open(true, 0);
    UIButtonView* buttons = View();
    if (!buttons) {
        Engine::Debug::LogError("[UIButtonViewController] The bottom buttons did not open");
        return;
    }
    // The same view is registered under two placements, so a lookup of either one finds this
    // button.
    if (_rewardedHintPlacementService && buttons->RewardedHintButton()) {
        _rewardedHintPlacementService->Register(RewardedHintPlacement::UIButton, buttons->RewardedHintButton());
        _rewardedHintPlacementService->Register(RewardedHintPlacement::OverridenRewardedButton, buttons->RewardedHintButton());
    }
    _animationComponentHelper->uiButtonView = buttons;
    if (_tutorialComponentHelper) _tutorialComponentHelper->uiButtonView = buttons;
    SetUpButtons();
}

void UIButtonViewController::Dismiss() {
    UnfollowAdLoads();
    if (_following) {
        _following = false;
        KelvarExtensions::TryUnfollowEvent<RefreshHintBadgeSignal>(this, KELVAR_BIND(this, OnRefreshHintBadge));
        KelvarExtensions::TryUnfollowEvent<HintTiltTimerRefreshSignal>(this, KELVAR_BIND(this, OnHintTiltTimerRefresh));
        KelvarExtensions::TryUnfollowEvent<SetGameplayHintInteractableSignal>(this, KELVAR_BIND(this, OnSetGameplayHintInteractable));
        KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart));
        KelvarExtensions::TryUnfollowEvent<CurrencyChangedSignal>(this, KELVAR_BIND(this, OnCurrencyChanged));
    }
    UIButtonView* buttons = View();
    // A view that is already destroyed is skipped, since its buttons can no longer be read.
    if (buttons && !buttons->GameObject()->IsDestroyed() && _interactionManager)
        for (GameplayBoosterButton* b : {buttons->_gameplayHintButton, buttons->_gameplayRewardedButton}) {
            // Each button has its own try, so a failure on the first doesn't keep the second
            // registered.
            try {
                if (b && b->button) _interactionManager->UnregisterClickable(b->button);
            } catch (const std::exception&) {
            }
        }
    // Cleared only if the helper still points at this view; a newer view set by someone else stays
    // in place.
    if (_animationComponentHelper && _animationComponentHelper->uiButtonView == view) _animationComponentHelper->uiButtonView = nullptr;
    if (_tutorialComponentHelper && _tutorialComponentHelper->uiButtonView == view) _tutorialComponentHelper->uiButtonView = nullptr;
}

int UIButtonViewController::CurrentLevel() const { return PersistentDataService::GetInt("CurrentLevel"); }

// The level-complete animation fades the layer and the buttons out; the next level shows them as it sets them up.
void UIButtonViewController::OnLevelStart(LevelStartStream& stream) {
    if (UIButtonView* buttons = View()) {
        buttons->GameObject()->SetActive(true);
        if (buttons->canvasGroup) buttons->canvasGroup->SetAlpha(1);
        SetUpButtons();
    }
    // Reached with or without a view, so this follower ends its part of the stream in both cases.
    stream.End();
}

// Decides both buttons for the current level. Below the level where buttons are shown, both are
// hidden. Otherwise the hint is set up first, and the rewarded place then goes to the
// rewarded-hint view, to nobody, or to the coin button, in that order of checks.
void UIButtonViewController::SetUpButtons() {
    UIButtonView* buttons = View();
    if (!buttons) return;
    const int level = CurrentLevel();
    GameplayBoosterButton* hint = buttons->_gameplayHintButton;
    GameplayBoosterButton* rewarded = buttons->_gameplayRewardedButton;
    const bool newFlow = _newTutorialFlowManager && _newTutorialFlowManager->ShouldUseNewFlow(level);
    if (!HintRules::ButtonsShown(level, newFlow)) {
        hint->SetActive(false);
        rewarded->SetActive(false);
        return;
    }
    HudLooks::Bind(hint->button, [this] { OnHintClick(); });
    hint->SetActive(true);
    if (_interactionManager) _interactionManager->RegisterClickable(hint->button, ClickCategory::Board);
    UpdateBadge();
    // Sent after the hint button is made active, because HintTiltTimerRefresh returns early for a
    // hidden one. False means restart the tilt rather than just stop it.
    if (_hintTiltConfig.isActive) Send<HintTiltTimerRefreshSignal>(false);
    // Without a game mode manager the mode counts as normal.
    const bool normal = !_gameModeManager || _gameModeManager->CurrentGameMode() == GameMode::Normal;
    if (normal && RewardedHintConfigExtensions::OverridesRewardedButton(level)) {
        rewarded->SetActive(false);
        // The rewarded-hint view takes over the hidden coin button's parent, anchors, size and
        // position.
        if (buttons->_rewardedHintButton) buttons->_rewardedHintButton->PlaceAt(rewarded->rect);
        return;
    }
    if (!InGameRewardedAvailable()) {
        rewarded->SetActive(false);
        return;
    }
    rewarded->SetActive(true);
    if (_interactionManager) _interactionManager->RegisterClickable(rewarded->button, ClickCategory::Board);
    HudLooks::Bind(rewarded->button, [this] { OnRewardedClick(); });
    if (RewardedAdUsable()) {
        rewarded->SetInteractable(true);
    } else {
        // The button stays visible but disabled until OnRewardedAdLoaded enables it.
        rewarded->SetInteractable(false);
        FollowAdLoads();
    }
}

// The minimum level is included: with minLevel 5 the offer starts at level 5. A missing
// configuration means no offer.
bool UIButtonViewController::InGameRewardedAvailable() const {
    auto config = RCService::GetInGameRewardedConfig();
    return config && config->isActive && CurrentLevel() >= config->minLevel;
}

// A loaded ad isn't enough; the device must be online as well.
bool UIButtonViewController::RewardedAdUsable() const { return Quenor::Ostrel::Ads::RewardedInter().IsReady() && Online(); }

// The price is looked up by LevelHintBoughtCount, so it can change after a purchase. The badge and
// the tap both ask here and therefore agree on it.
int UIButtonViewController::HintPrice() const {
    return RCService::GetHintCoinParityConfig()->GetHintCoinParity(_animationComponentHelper->LevelHintBoughtCount);
}

// The badge shows either the number of hints owned or the coin price of the next one. Without an
// inventory the count is 0.
void UIButtonViewController::UpdateBadge() {
    UIButtonView* buttons = View();
    if (!buttons || !buttons->_hintBadge) return;
    const int hints = _playerInventory ? _playerInventory->Get<Hint>() : 0;
    if (HintRules::BadgeState(hints) == HintButtonState::Hint) buttons->_hintBadge->SetHintHolderBadge(hints);
    else buttons->_hintBadge->SetCoinHolderBadge(HintPrice());
}

void UIButtonViewController::OnHintClick() {
    UIButtonView* buttons = View();
    if (!buttons || !buttons->_hintBadge) return;
    const int coins = _playerInventory ? _playerInventory->Get<Coin>() : 0;
    // The outcome rests on the state the badge is showing, so the tap does what the player sees,
    // even if the inventory has changed since the badge was drawn.
    const HintTapOutcome outcome = HintRules::Tap(buttons->_hintBadge->State(), coins, HintPrice());
    if (outcome == HintTapOutcome::OpenShop) {
        Send<OpenCurrencyHUDSignal>();
        return;
    }
    // The board spends the hint (or takes the price) and reveals it.
    Send<HintUsedSignal>(HintRules::HintType(outcome));
    if (_soundManager) _soundManager->PlayHintUseSound();
    // Runs after the signal, so whatever its handlers have spent by then is already in the count
    // or the price shown.
    UpdateBadge();
}

void UIButtonViewController::OnHintTiltTimerRefresh(HintTiltTimerRefreshSignal& signal) { HintTiltTimerRefresh(signal.onlyStop); }

// Stops the running tilt before starting another, so two never overlap. With an inactive
// configuration the visibility check is skipped and the call just stops the tilt, even on a hidden
// button.
void UIButtonViewController::HintTiltTimerRefresh(bool onlyStop) {
    UIButtonView* buttons = View();
    GameplayBoosterButton* hint = buttons ? buttons->_gameplayHintButton : nullptr;
    if (!hint) return;
    if (_hintTiltConfig.isActive && !hint->GameObject()->ActiveInHierarchy()) return;
    buttons->StopHintTilt();
    if (_hintTiltConfig.isActive && !onlyStop) buttons->StartHintTilt(_hintTiltConfig.durationSeconds);
}

void UIButtonViewController::OnSetGameplayHintInteractable(SetGameplayHintInteractableSignal& signal) {
    SetGameplayHintInteractable(signal.Interactable, signal.Animate);
}

// Requests for a hidden hint button are dropped, not remembered; SetUpButtons handles the button
// when it is shown again.
void UIButtonViewController::SetGameplayHintInteractable(bool interactable, bool animate) {
    UIButtonView* buttons = View();
    GameplayBoosterButton* hint = buttons ? buttons->_gameplayHintButton : nullptr;
    if (!hint || !hint->GameObject()->ActiveInHierarchy()) return;
    UpdateBadge();
    if (animate) hint->SetInteractableWithAnimation(interactable);
    else hint->SetInteractable(interactable);
    // A disabled hint must not go on tilting for attention. Enabling it again doesn't restart the
    // tilt here.
    if (!interactable && _hintTiltConfig.isActive) Send<HintTiltTimerRefreshSignal>(true);
}

void UIButtonViewController::FollowAdLoads() {
    // Keeps the listener from being added twice when both SetUpButtons and OnRewardedResult find
    // no usable ad.
    if (_followsAdLoads) return;
    Quenor::Ostrel::AdCallbacks::AddPersistentRewardedAdLoadListener(
        Quenor::Ostrel::Listener<float>(this, &UIButtonViewController::OnRewardedAdLoaded, "OnRewardedAdLoaded"));
    _followsAdLoads = true;
}

void UIButtonViewController::UnfollowAdLoads() {
    if (!_followsAdLoads) return;
    // Cleared before the removal, so an exception there still leaves the controller free to follow
    // again. The listener is built from the same object, method and name as in FollowAdLoads.
    _followsAdLoads = false;
    try {
        Quenor::Ostrel::AdCallbacks::RemovePersistentRewardedAdLoadListener(
            Quenor::Ostrel::Listener<float>(this, &UIButtonViewController::OnRewardedAdLoaded, "OnRewardedAdLoaded"));
    } catch (const std::exception&) {
    }
}

// Works once per wait: the first load enables the button and ends the listening.
void UIButtonViewController::OnRewardedAdLoaded(float) {
    UIButtonView* buttons = View();
    if (buttons && buttons->_gameplayRewardedButton) buttons->_gameplayRewardedButton->SetInteractableWithAnimation(true);
    UnfollowAdLoads();
}

void UIButtonViewController::OnRewardedClick() {
    // Further taps are ignored until the result of the running ad arrives and clears the flag.
    if (_adShowing) return;
    _adShowing = true;
    // The callback holds only a weak reference, so it doesn't extend the flag's life. Once the
    // controller is gone the lock fails and the result is dropped without touching this.
    std::weak_ptr<bool> alive = _alive;
    Quenor::Ostrel::Ads::RewardedInter().Show(Quenor::Ostrel::ScreenInternal("Game"), "InGameRewarded", [this, alive](RewardedAttemptResult result) {
        if (auto a = alive.lock(); a && *a) OnRewardedResult(result);
    });
}

void UIButtonViewController::OnRewardedResult(RewardedAttemptResult result) {
    _adShowing = false;
    if (result == RewardedAttemptResult::Success) {
        UnfollowAdLoads();
        auto config = RCService::GetInGameRewardedConfig();
        // The amount is read when the ad has finished, not when it was tapped. A missing
        // configuration gives 0, which GrantRewardedCoins ignores.
        GrantRewardedCoins(config ? config->coinAmount : 0);
    }
    UIButtonView* buttons = View();
    GameplayBoosterButton* rewarded = buttons ? buttons->_gameplayRewardedButton : nullptr;
    if (!rewarded) return;
    // Checked after every result, successful or not, because the ad just shown may have left none
    // ready.
    if (RewardedAdUsable()) {
        rewarded->SetInteractableWithAnimation(true);
    } else {
        rewarded->SetInteractableWithAnimation(false);
        FollowAdLoads();
    }
}

void UIButtonViewController::GrantRewardedCoins(int amount) {
    if (!_playerInventory || amount <= 0) return;
    _playerInventory->AddCurrency<Coin>(amount, "rewarded", false);
    // Read after the coins are added, so the logged balance includes them: 100 coins plus a reward
    // of 25 logs a change of 25 and a balance of 125.
    const int balance = _playerInventory->Get<Coin>();
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("Gameplay", "Coin", amount, balance, "InGameRewarded");
    auto claim = std::make_shared<OpenCurrencyClaimPopupSignal>(RewardList{std::make_shared<CurrencyInfo>("coin", amount)});
    std::weak_ptr<bool> alive = _alive;
    // Set before the claim is sent, since a handler may use it from that moment on. The weak flag
    // guards against the popup finishing after the controller is destroyed.
    claim->OnBeforeAnimationComplete = [this, alive] {
        if (auto a = alive.lock(); a && *a) Send<UpdateCurrencyButtonImmediate>();
    };
    try {
        // Sent directly rather than through Send, which would build a new signal without the
        // callback.
        ContextExtensions::SendEvent(this, claim);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[UIButtonViewController] ") + e.what());
    }
    // The claim holds the new coins back: the HUD keeps the old balance until the popup has counted up.
    Send<UpdateCurrencyButtonImmediate>();
}

IUIButtonView* UIButtonViewFactory::Spawn(Engine::RectTransform* parent) {
    return Quenor::Kelvar::ObjectFactory<UIButtonView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void UIButtonViewFactory::Despawn(IUIButtonView* view) {
    // The cast gives null for a null view or one of another class, and both are ignored, as is a
    // view already destroyed elsewhere.
    if (auto* v = dynamic_cast<UIButtonView*>(view); v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
}

void UIButtonInstaller::Install(K::Context& context) {
    context.Register<UIButtonViewController>().FromNew().To<IUIButtonViewController>().NonLazy();
}

// Hands _uiButtonView to the factory and registers the factory as the source of IUIButtonView, the
// view type the controller works with.
void UIButtonMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<UIButtonViewFactory>(_uiButtonView).To<K::IViewSource<IUIButtonView>>();
}

// Type descriptions of UIButtonViewController.h.
LEXORA_TYPE(IUIButtonViewController, "IUIButtonViewController") { t.NoFactory(); }
LEXORA_TYPE(UIButtonViewController, "UIButtonViewController") {
    t.Base<Quenor::Kelvar::ViewController<IUIButtonView>>().Interface<IUIButtonViewController>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    // The one dependency marked without false: Initialize and HintPrice use it with no null check.
    // The fields marked false may be absent, and the code tests each of them before use; keep mark
    // and check together when changing either.
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_tutorialComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_newTutorialFlowManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_rewardedHintPlacementService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(UIButtonViewFactory, "UIButtonViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IUIButtonView>>(); }
LEXORA_TYPE(UIButtonInstaller, "UIButtonInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(UIButtonMonoInstaller, "UIButtonMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
