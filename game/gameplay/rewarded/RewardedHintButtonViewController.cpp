/*
 * Turns board signals, a countdown, the ad's readiness and the online state into what the hint
 * button shows. Initialize runs Create, which resumes the stored countdown, and then follows the
 * signals; the button itself is bound only at the first state signal that finds a configuration
 * and a placement. The inputs change flags and end in RefreshVisibility, which works out the
 * button afresh from all of them. A tap plays an ad, and its success sends the reveal request and
 * stores the hint as used in _pending, the record that carries progress into the next run.
 */
#include "game/gameplay/rewarded/RewardedHintButtonViewController.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/Localization.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/monetization/AdComponents.h"
#include "game/gameplay/GameModeManager.h"
#include "game/core/services/SoundManager.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::RewardedAttemptResult;

namespace {
int CurrentLevel() { return PersistentDataService::GetInt("CurrentLevel"); }
bool Online() { return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable; }
void LogError(const std::string& what) { Engine::Debug::LogError("[RewardedHintButtonViewController] " + what); }
}  // namespace

RewardedHintButtonViewController::~RewardedHintButtonViewController() {
    *_alive = false;
    _countdownTween.Kill();
    // An index of -1 marks a listener that was never added or that Dismiss has already removed.
    if (_focusListener >= 0) Engine::Application::RemoveListener(_focusListener);
    if (_quitListener >= 0) Engine::Application::RemoveListener(_quitListener);
}

// May return null, also when useFixedConfig is set with no fixedConfig, so callers test the result
// before they use it.
std::shared_ptr<RewardedHintConfig> RewardedHintButtonViewController::Config() const {
    return useFixedConfig ? fixedConfig : RewardedHintConfigExtensions::Read();
}

// Sends nothing until Initialize has set _inContext, so a controller driven through Create alone
// still counts its offers and reveals without needing a context.
template <class T> void RewardedHintButtonViewController::Send() {
    if (_inContext) ContextExtensions::SendEvent(this, std::make_shared<T>());
}

void RewardedHintButtonViewController::Initialize() {
    _inContext = true;
    Create();
    // _disabledForGameMode is known only after Create, so following must come second; a daily
    // puzzle then receives no signals at all.
    if (!_disabledForGameMode) Follow();
}

void RewardedHintButtonViewController::Create() {
    // Leaves before the listeners and the countdown exist, so a daily puzzle neither resumes nor
    // changes the record stored for the normal level.
    if (_gameModeManager && _gameModeManager->CurrentGameMode() == GameMode::DailyPuzzle) {
        _disabledForGameMode = true;
        return;
    }
    // The callbacks hold only a weak pointer: once the controller is destroyed it has expired, and
    // a late call returns without touching the dead object.
    std::weak_ptr<bool> alive = _alive;
    _focusListener = Engine::Application::AddFocusListener([this, alive](bool focused) {
        if (!alive.expired() && !focused) Snapshot();
    });
    _quitListener = Engine::Application::AddQuitListener([this, alive] {
        if (!alive.expired()) Snapshot();
    });
    ResumeCountdown();
}

// Each subscription here needs its counterpart in Unfollow, with the same handler.
void RewardedHintButtonViewController::Follow() {
    ContextExtensions::FollowEvent<ChangeRewardedHintButtonStateSignal>(this, KELVAR_BIND(this, HandleState));
    ContextExtensions::FollowEvent<RewardedHintConsumedSignal>(this, KELVAR_BIND(this, HandleConsumed));
    ContextExtensions::FollowEvent<UpdateBoardInteraction>(this, KELVAR_BIND(this, HandleBoardInteraction));
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, HandleLevelStart), 1);
    // An ad that loads after the offer was checked shows the button then.
    Quenor::Ostrel::AdCallbacks::AddRewardedAdLoadListener(AdLoadListener());
    _following = true;
}

// The flag is cleared first, so a second call does nothing, even if one of the removals below
// throws.
void RewardedHintButtonViewController::Unfollow() {
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<ChangeRewardedHintButtonStateSignal>(this, KELVAR_BIND(this, HandleState));
    KelvarExtensions::TryUnfollowEvent<RewardedHintConsumedSignal>(this, KELVAR_BIND(this, HandleConsumed));
    KelvarExtensions::TryUnfollowEvent<UpdateBoardInteraction>(this, KELVAR_BIND(this, HandleBoardInteraction));
    KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, HandleLevelStart));
    Quenor::Ostrel::AdCallbacks::RemoveRewardedAdLoadListener(AdLoadListener());
}

// Used for both adding and removing, so that the two calls describe the same target, method and
// name.
Quenor::Ostrel::Listener<float> RewardedHintButtonViewController::AdLoadListener() {
    return Quenor::Ostrel::Listener<float>(this, &RewardedHintButtonViewController::OnRewardedAdLoaded, "OnRewardedAdLoaded");
}

void RewardedHintButtonViewController::OnRewardedAdLoaded(float) {
    // While an ad is running the refresh is left to OnAdResult, which does it for every result.
    // Before the view is bound there is nothing to show.
    if (_view && !_adInProgress) RefreshVisibility();
}

// Each block is guarded on its own: a failure in one does not keep the others from running.
void RewardedHintButtonViewController::Dismiss() {
    if (_disabledForGameMode) return;
    try {
        Unfollow();
        if (_focusListener >= 0) Engine::Application::RemoveListener(_focusListener);
        if (_quitListener >= 0) Engine::Application::RemoveListener(_quitListener);
        // Reset so that the destructor does not remove the same listeners again.
        _focusListener = _quitListener = -1;
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    try {
        if (_view && _clickListener) _view->RemoveClickListener(_clickListener);
        _clickListener = 0;
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    KillCountdown();
}

void RewardedHintButtonViewController::HandleState(ChangeRewardedHintButtonStateSignal& s) { OnStateChanged(s.ScoreConditionMet, s.NormalHintActive); }
void RewardedHintButtonViewController::HandleConsumed(RewardedHintConsumedSignal&) { OnConsumed(); }
void RewardedHintButtonViewController::HandleBoardInteraction(UpdateBoardInteraction& s) { OnBoardInteraction(s.isActive); }
void RewardedHintButtonViewController::HandleLevelStart(LevelStartStream& stream) {
    // The level's flags are reset before the stream is ended.
    OnLevelStart();
    stream.End();
}

// Binds the button once and keeps it; a missing configuration, service or view returns false, and
// the next state signal tries again. The placement is read only here, so _isOverridePlacement
// keeps its value even if the configuration later names another place.
bool RewardedHintButtonViewController::BindView() {
    if (_view) return true;
    const auto config = Config();
    if (!config || !_placementService) return false;
    const RewardedHintPlacement placement = RewardedHintConfigExtensions::GetPlacement(*config);
    _view = _placementService->Get(placement);
    if (!_view) return false;
    _view->SetLabel(Quenor::Ostrel::Localization::GetText("LastWordHintButton"));
    _isOverridePlacement = placement == RewardedHintPlacement::OverridenRewardedButton;
    _clickListener = _view->AddClickListener([this] { OnTap(); });
    _view->Hide(false);
    return true;
}

void RewardedHintButtonViewController::OnStateChanged(bool scoreConditionMet, bool normalHintActive) {
    // When no view can be bound the signal is dropped whole: its two flags are not stored and no
    // countdown starts.
    if (_disabledForGameMode || !BindView()) return;
    _scoreConditionMet = scoreConditionMet;
    _normalHintActive = normalHintActive;
    // Starts at most once per level. If the score condition is lost again the countdown runs on,
    // and only RefreshVisibility holds the button back.
    if (_scoreConditionMet && !_countdownStarted && !_countdownElapsed) StartCountdown();
    RefreshVisibility();
}

void RewardedHintButtonViewController::OnConsumed() {
    _consumedThisLevel = true;
    // Marking the countdown as started and elapsed keeps a later state signal from starting a new
    // one for a hint already spent.
    _countdownStarted = _countdownElapsed = true;
    RefreshVisibility();
}

void RewardedHintButtonViewController::OnBoardInteraction(bool isActive) {
    _gameplayActive = isActive;
    RefreshVisibility();
}

// Zero means no waiting: StartCountdown then completes at once. That holds for the override
// placement, whose button stays on screen in a disabled form, and for a missing configuration.
float RewardedHintButtonViewController::EffectiveDelay() const {
    const auto config = Config();
    if (!config || RewardedHintConfigExtensions::GetPlacement(*config) == RewardedHintPlacement::OverridenRewardedButton) return 0;
    return config->delaySeconds;
}

void RewardedHintButtonViewController::StartCountdown() {
    _countdownStarted = true;
    // Saved before the wait begins, so that a run ending in the middle of it leaves a started
    // record for ResumeCountdown.
    _pending = RewardedHintPendingCountdown{CurrentLevel(), true, 0, false, false};
    _pending.Save();
    const float delay = EffectiveDelay();
    if (delay <= 0) return CompleteCountdown();
    RunCountdown(delay);
}

// Takes the seconds still to wait, not the full delay. The old tween is killed first so that only
// one can complete, and the start time is what Snapshot measures from.
void RewardedHintButtonViewController::RunCountdown(float seconds) {
    _countdownTween.Kill();
    _tweenStartUnscaledTime = Engine::Time::UnscaledTime();
    std::weak_ptr<bool> alive = _alive;
    _countdownTween = Engine::Tweens::DelayedCall(seconds, [this, alive] {
        if (!alive.expired()) CompleteCountdown();
    }, true);
}

// Reached from the tween, or directly when nothing is left to wait. Storing the completion spares
// the next run of this level the countdown.
void RewardedHintButtonViewController::CompleteCountdown() {
    _countdownTween = Engine::Sequence();
    _countdownElapsed = true;
    _pending.completed = true;
    _pending.Save();
    RefreshVisibility();
}

void RewardedHintButtonViewController::KillCountdown() {
    _countdownTween.Kill();
    _countdownTween = Engine::Sequence();
}

void RewardedHintButtonViewController::Snapshot() {
    if (!_countdownStarted || _countdownElapsed || !_countdownTween.IsActive()) return;
    const double now = Engine::Time::UnscaledTime();
    _pending.elapsedSecondsSoFar += static_cast<float>(now - _tweenStartUnscaledTime);
    // Moving the start forward keeps time from being counted twice. With a start at 100, losing
    // focus at 104 adds 4 and quitting at 110 adds 6, giving 10; with the old start the second
    // call would add 10 and give 14.
    _tweenStartUnscaledTime = now;
    _pending.Save();
}

void RewardedHintButtonViewController::ResumeCountdown() {
    const RewardedHintPendingCountdown record = RewardedHintPendingCountdown::Load();
    // A record counts only for the level it was made in; one from another level is left for
    // OnLevelStart to clear.
    if (!record.started || record.level != CurrentLevel()) return;
    _pending = record;
    if (record.used) {
        _consumedThisLevel = _countdownStarted = _countdownElapsed = true;
        return;
    }
    _countdownStarted = true;
    if (record.completed) {
        _countdownElapsed = true;
        _appearOnFirstShow = true;
        return;
    }
    // With a delay of 30 and 10 seconds stored, 20 are left. _pending keeps the 10, so later
    // snapshots add to it.
    const float left = EffectiveDelay() - record.elapsedSecondsSoFar;
    if (left <= 0) {
        // Set before completing, because CompleteCountdown refreshes the button and the flag
        // chooses how it is shown.
        _appearOnFirstShow = true;
        return CompleteCountdown();
    }
    RunCountdown(left);
}

// A restart of the same level keeps its countdown and its used hint, but may announce the offer
// again. Only a started record of another level, say 7 when level 8 begins, wipes the progress.
void RewardedHintButtonViewController::OnLevelStart() {
    _overrideAppearPending = true;
    _offeredThisLevel = false;
    const RewardedHintPendingCountdown record = RewardedHintPendingCountdown::Load();
    if (record.started && record.level != CurrentLevel()) {
        KillCountdown();
        _consumedThisLevel = _countdownStarted = _countdownElapsed = false;
        _pending = RewardedHintPendingCountdown{};
        _pending.Save();
    }
}

void RewardedHintButtonViewController::PlayAppearSound() {
    if (_soundManager) _soundManager->PlayRewardedHintSound();
}

// A used hint outranks everything else; after it the button is live, disabled or hidden. Online
// state and ad readiness are read only here, so a change in them shows at the next refresh.
void RewardedHintButtonViewController::RefreshVisibility() {
    if (!_view) return;
    const auto config = Config();
    const int level = CurrentLevel();
    if (_consumedThisLevel) {
        _offerLive = _visible = false;
        if (!config || config->isActive) {
            // The override button stays tappable after use, so that a tap can reach ShowTooltip;
            // in other placements the button goes away.
            if (_isOverridePlacement) OverrideDisabled(true);
            else {
                _view->SetInteractable(false);
                _view->Hide(true);
            }
        } else {
            _view->SetInteractable(false);
            _view->Hide(false);
        }
        return;
    }
    // Level 1 never passes and level 3 onwards always does. Level 2 passes only without a tutorial
    // manager or when that manager does not use the new flow for it.
    const bool tutorialAllows = level >= 2 && (!_newTutorialFlowManager || !_newTutorialFlowManager->ShouldUseNewFlow(level) || level != 2);
    const bool configOn = config && config->isActive && level >= config->minLevel;
    const bool ready = _scoreConditionMet && configOn && _countdownElapsed && Online() && Quenor::Ostrel::Ads::RewardedVideo().IsReady();
    if (tutorialAllows && ready && _gameplayActive) {
        const bool wasVisible = _visible;
        // The offer is announced once per level, while the sound below plays each time the button
        // turns from hidden to visible, for instance after the board was blocked.
        if (!wasVisible && !_offeredThisLevel) {
            _offeredThisLevel = true;
            ++_offersSent;
            Send<RewardedHintOfferedSignal>();
        }
        _visible = true;
        if (!wasVisible) PlayAppearSound();
        if (!_isOverridePlacement) {
            if (_appearOnFirstShow) {
                _appearOnFirstShow = false;
                _view->Appear();
            } else {
                _view->Show(!wasVisible, RewardedHintConfigExtensions::GetPlacement(*config));
            }
        } else {
            // Only the step from disabled to live is animated; a refresh of an already live offer
            // passes false.
            const bool wasLive = _offerLive;
            _offerLive = true;
            OverrideEnabled(!wasLive);
        }
        return;
    }
    _visible = false;
    if (!_isOverridePlacement) return _view->Hide(true);
    _offerLive = false;
    // The override button keeps its place in disabled form while level and tutorial allow it, and
    // an active normal hint makes it ignore taps.
    if (tutorialAllows && configOn) OverrideDisabled(!_normalHintActive);
    else _view->Hide(true);
}

void RewardedHintButtonViewController::OverrideDisabled(bool interactable) {
    // OverrideEnabled shares this flag, so whichever of the two runs first after a level start
    // plays the appearance, and it plays once.
    if (_overrideAppearPending) {
        _overrideAppearPending = false;
        _view->AppearDisabled(interactable);
    } else {
        _view->ShowDisabled(interactable);
    }
}

void RewardedHintButtonViewController::OverrideEnabled(bool animated) {
    if (_overrideAppearPending) {
        _overrideAppearPending = false;
        _view->Appear();
    } else {
        const auto config = Config();
        _view->Show(animated, config ? RewardedHintConfigExtensions::GetPlacement(*config) : RewardedHintPlacement::Hud);
    }
}

void RewardedHintButtonViewController::OnTap() {
    // A tap on the disabled override button explains itself instead of playing an ad.
    if (_isOverridePlacement && !_offerLive) return ShowTooltip();
    // Blocks further taps until OnAdResult clears the flag, so one ad runs at a time.
    if (_adInProgress) return;
    _adInProgress = true;
    std::weak_ptr<bool> alive = _alive;
    Quenor::Ostrel::Ads::RewardedVideo().Show(Quenor::Ostrel::ScreenInternal("Game"), "InGameRewardedHint", [this, alive](RewardedAttemptResult result) {
        if (!alive.expired()) OnAdResult(result);
    });
}

void RewardedHintButtonViewController::OnAdResult(RewardedAttemptResult result) {
    _adInProgress = false;
    // Without success nothing is consumed, and the button can be offered again if its conditions
    // still hold.
    if (result != RewardedAttemptResult::Success) return RefreshVisibility();
    ++_revealRequests;
    Send<RewardedHintRevealRequestedSignal>();
    _consumedThisLevel = true;
    _pending.level = CurrentLevel();
    // Stored as used so that ResumeCountdown restores the spent state when this level is opened in
    // a later run.
    _pending.started = _pending.completed = _pending.used = true;
    _pending.Save();
    RefreshVisibility();
}

// The tooltip's text says why the disabled button does not play.
void RewardedHintButtonViewController::ShowTooltip() {
    // The first reason that fits wins: used, then score condition not met. The last text covers
    // every remaining case.
    const char* key = _consumedThisLevel ? "LastWordHintUsed" : !_scoreConditionMet ? "LastWordHintLocked" : "InternetConnectionRequired";
    _lastTooltip = Quenor::Ostrel::Localization::GetText(key);
    Engine::Debug::Log("[RewardedHintButtonViewController] " + _lastTooltip);
}

// Type descriptions of RewardedHintButtonViewController.h.
LEXORA_TYPE(IRewardedHintButtonViewController, "IRewardedHintButtonViewController") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintButtonViewController, "RewardedHintButtonViewController") {
    t.Interface<IRewardedHintButtonViewController>();
    // The controller works with any of these four null: without the placement service no button is
    // bound, without the mode manager the level counts as normal, without the tutorial manager
    // only level 1 is held back by the tutorial rule, and without the sound manager the button
    // appears silently.
    LEXORA_FIELD(_placementService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_newTutorialFlowManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
