/*
 * Drives a menu feature button from an event record that holds two positions: the step and
 * progress reached, and the step and progress last shown. The button is drawn at the shown
 * position. After a won level OnMenuStart leads through ClaimStep and CollectRewards to
 * BuildAnimationSequence, which claims finished steps, moves the shown position on and returns the
 * steps for the claim animator. Dismiss sets the shown position to the reached one, so the next
 * visit animates from there. SetGraphics, CreateStepInfo and BuildAnimationSequence use the
 * mission service unchecked; their callers here check it first.
 */
#include "game/menu/ProgressiveMissionController.h"

#include <algorithm>

#include "architecture/ContextExtensions.h"
#include "engine/core/Object.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RewardElement.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// Replaces the first occurrence only, so a text that holds the token twice keeps the second one. A
// text without the token comes back unchanged.
std::string ProgressiveReplace(std::string text, const std::string& token, const std::string& value) {
    if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

ProgressiveMissionController::~ProgressiveMissionController() {
    // The steps given to the animator carry callbacks that release held currency, so running
    // animations are stopped here, while the controller's members still exist.
    if (_claimAnimator) _claimAnimator->KillAnimations();
}

FeatureButtonVisibility ProgressiveMissionController::GetVisibility() {
    auto config = RCService::GetProgressiveMissionConfig();
    // A missing config reads as NotActive; the level rule is asked only when there is a minimum
    // level to compare.
    return config ? FeatureButtonUtility::GetFeatureButtonVisibility(config->isActive, config->minLevel) : FeatureButtonVisibility::NotActive;
}

Engine::RectTransform* ProgressiveMissionController::GetSpawnArea(IMenuUIButtonView* view) { return view->FeatureSpawnAreaFree(); }

// Tells whether the running event still has a step to claim, and counts a finished event as a side
// effect. The stored flag makes the count happen once: with all steps claimed and a count of 2,
// the first call stores 3 and sets the flag, and later calls return at the flag.
bool ProgressiveMissionController::GetMenuButtonPlayableShouldBeActive() {
    if (!_missionService) return false;
    const ActiveEvent event = _missionService->GetActiveEvent();
    if (event == ActiveEvent::None) return false;
    const MissionEventData& record = _missionService->GetEventData(event);
    if (!record.IsValid()) return false;
    if (record.AllStepsClaimed()) {
        if (PersistentDataService::GetBool("ProgressiveMissionCurrentCompleted")) return false;
        const char* counter = event == ActiveEvent::MondayToThursday ? "GMC.completed_curators_collection_count" : "GMC.completed_patrons_gala_count";
        PersistentDataService::SetInt(counter, PersistentDataService::GetInt(counter) + 1);
        PersistentDataService::SetBool("ProgressiveMissionCurrentCompleted", true);
        return false;
    }
    // An unfinished record clears the flag, so that the next event to be completed is counted
    // again.
    PersistentDataService::SetBool("ProgressiveMissionCurrentCompleted", false);
    return true;
}

void ProgressiveMissionController::InitializeButton(MenuProgressiveMissionButton* button) {
    if (!button || !_missionService) return;
    const ActiveEvent event = _missionService->GetActiveEvent();
    if (button->_canvasGroup) button->_canvasGroup->SetAlpha(1);
    // The record is drawn at its last shown position, not at the reached one, because
    // BuildAnimationSequence starts its first step from the same two values. Drawing the reached
    // progress here would make the bar jump back when the claim animation begins.
    SetGraphics(button, event, _missionService->GetEventData(event));
    BaseButtonModel model(Quenor::Kelvar::Callback<>(this, &ProgressiveMissionController::OnClick, "OnClick"));
    button->MenuFeatureButton::InitializeButton(model);
}

void ProgressiveMissionController::SetGraphics(MenuProgressiveMissionButton* button, ActiveEvent event, const MissionEventData& record) {
    if (_progressiveMissionIconInfos) button->SetEventIconSprite(_progressiveMissionIconInfos->GetEventIcon(event));
    // Without steps there is nothing to index, and the clamp below would get an upper bound of -1
    // under its lower bound of 0, which std::clamp does not allow. The progress bar, reward icon
    // and countdown are then left untouched.
    if (record.steps.empty()) return;
    // The stored index can lie outside the steps, for instance when Dismiss copied a current step
    // that is past the last one. With 3 steps a stored 3 becomes 2 and a stored -1 becomes 0.
    const int step = std::clamp(record.lastDisplayedStepIndex, 0, static_cast<int>(record.steps.size()) - 1);
    button->InitializeProgressBar(record.lastDisplayedProgress, _missionService->GetTargetForStep(event, step));
    if (const auto& reward = record.steps[step].reward; reward && _currencyIconInfos)
        if (auto icon = _currencyIconInfos->GetCurrencyIcon(CurrencyInfo(reward->type, reward->amount))) button->SetRewardIconSprite(icon->Icon());
    button->StartTimerCountdown(_missionService->GetDateOfResetUtc());
}

// The locked form needs neither the mission service nor a running event: it takes the minimum
// level from the config, or 0 without one, and sends taps to the tooltip instead of the panel.
void ProgressiveMissionController::InitializeTeaser(MenuProgressiveMissionButton* button) {
    if (!button) return;
    auto config = RCService::GetProgressiveMissionConfig();
    button->minLevel = config ? config->minLevel : 0;
    button->SetVisibilityLocked();
    BaseButtonModel model(Quenor::Kelvar::Callback<>(this, &ProgressiveMissionController::OnTeaserClick, "OnTeaserClick"));
    button->MenuFeatureButton::InitializeButton(model);
}

void ProgressiveMissionController::OnTeaserClick() {
    MenuProgressiveMissionButton* button = Button();
    if (!button) return;
    button->PlayLockedClickAnimation();
    auto config = RCService::GetProgressiveMissionConfig();
    std::string text = Localization::GetText("ProgressiveMissionLockedTooltipInfo");
    // The three tokens stand for the titles of both events and the level to reach. Each call
    // searches the text as the call before left it, so a translated title must not itself contain
    // a token that is replaced later.
    text = ProgressiveReplace(text, "%#", Localization::GetText("ProgressiveMission1Title"));
    text = ProgressiveReplace(text, "%?", Localization::GetText("ProgressiveMission2Title"));
    text = ProgressiveReplace(text, "%@", std::to_string(config ? config->minLevel : 0));
    // The info box points at the progress slider when the button has one, otherwise at the button
    // itself.
    Engine::GameObject* target = button->_progressSlider ? button->_progressSlider->GameObject() : button->GameObject();
    SpawnInfoBox(button->InfoBoxSpawnArea(), text, target, TooltipOffset);
}

void ProgressiveMissionController::OnClick() {
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("progressive_mission", false);
    // False marks an opening by the player's tap; ClaimStep sends the same signal with true when
    // the panel opens by itself.
    ContextExtensions::SendEvent(this, std::make_shared<ProgressiveMissionOpenSignal>(false));
}

void ProgressiveMissionController::Build() {
    // A second Build without a Dismiss in between would follow the stream and both signals twice,
    // and a won level would then be claimed by two handlers.
    if (_following) return;
    _following = true;
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart), 6);
    ContextExtensions::FollowEvent<RefreshProgressiveMissionViewSignal>(this, KELVAR_BIND(this, OnRefresh), 0);
    ContextExtensions::FollowEvent<ExitedMainMenuSignal>(this, KELVAR_BIND(this, OnExitedMainMenu), 0);
}

void ProgressiveMissionController::Dismiss() {
    DropInfoBox();
    // A menu scene that comes back builds its controller again.
    _isBuilt = false;
    // The info box and the built flag are reset on each call, but the unfollowing and the saving
    // below belong to one Build and run once for it.
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart));
    KelvarExtensions::TryUnfollowEvent<RefreshProgressiveMissionViewSignal>(this, KELVAR_BIND(this, OnRefresh));
    KelvarExtensions::TryUnfollowEvent<ExitedMainMenuSignal>(this, KELVAR_BIND(this, OnExitedMainMenu));
    if (!_missionService) return;
    const ActiveEvent event = _missionService->GetActiveEvent();
    if (event == ActiveEvent::None) return;
    MissionEventData& record = _missionService->GetEventData(event);
    if (record.steps.empty()) return;
    // The player has now seen the menu, so whatever was not animated counts as shown. With step 1
    // at progress 4 stored here, a level that adds 2 is later animated from 4 to 6 if the target
    // is not passed.
    record.lastDisplayedStepIndex = record.currentStep;
    record.lastDisplayedProgress = record.currentProgress;
    _missionService->SaveData();
}

void ProgressiveMissionController::OnMenuStart(MenuStartStream& stream) {
    // With a queue the claim waits for its turn among the other popups; without one it runs at
    // once. The queued lambda holds a plain this, so the controller has to live until the queue
    // runs it.
    if (_stateManager && _stateManager->IsLevelWon()) {
        if (stream.useQueueSystem && stream.queueCoordinator)
            stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(PopupId, PopupPriority, [this] { ClaimStep(); }));
        else ClaimStep();
    }
    // Ended on both paths, even though a queued claim has not run yet: the stream covers only the
    // queuing, and the popup's turn is the queue's business.
    stream.End();
}

void ProgressiveMissionController::ClaimStep() {
    // The first time the panel opens with its info page; its close hands the queue on, so that the
    // next popup (the mission center's) does not open over it.
    const bool push = !PersistentDataService::GetBool("ProgressiveMissionPushSeen");
    if (push) {
        PersistentDataService::SetBool("ProgressiveMissionPushSeen", true);
        ContextExtensions::SendEvent(this, std::make_shared<ProgressiveMissionOpenSignal>(true));
    }
    // Runs on the first showing too, so the rewards of the won level are claimed whether or not
    // the info page opens.
    CollectRewards();
    if (!push) {
        auto closed = std::make_shared<MenuPopupClosedSignal>();
        closed->popupId = PopupId;
        ContextExtensions::SendEvent(this, closed);
    }
    // Cleared after the claim, so that the next menu start does not treat the same won level as a
    // new one.
    if (_stateManager) _stateManager->SetIsLevelWon(false);
}

void ProgressiveMissionController::CollectRewards() {
    if (!_missionService) return;
    const ActiveEvent event = _missionService->GetActiveEvent();
    if (event == ActiveEvent::None) return;
    MissionEventData& record = _missionService->GetEventData(event);
    if (record.steps.empty()) return;
    // Read before it is cleared: the reward element shows this number, and the zero keeps a later
    // claim from showing the same gain again.
    const int gain = record.gatheredProgressInLastLevel;
    record.gatheredProgressInLastLevel = 0;
    std::vector<ProgressiveMissionClaimAnimator::StepInfo> steps = BuildAnimationSequence();
    // BuildAnimationSequence returns without saving when the shown position is already level with
    // the record, so the cleared gain is stored here.
    if (steps.empty()) {
        _missionService->SaveData();
        return;
    }
    const int last = static_cast<int>(record.steps.size()) - 1;
    // Worked out before the steps are moved into the animator. With 3 steps, last is 2, and a
    // current step of 2 or 3 passes the first test. The second test needs the final entry to have
    // reached its end, which rules out a sequence that stops halfway through the last step.
    const bool allCompleted = std::min(record.currentStep, last) == last && steps.back().HasReachedEnd();
    MenuProgressiveMissionButton* button = Button();
    if (!button) return;
    if (button->_rewardElement && _progressiveMissionIconInfos)
        button->_rewardElement->Initialize(_progressiveMissionIconInfos->GetEventIcon(event), std::to_string(gain));
    // An earlier claim may still be playing on this button. It is stopped before its animator is
    // replaced, so that two animations do not drive the same bar.
    if (_claimAnimator) _claimAnimator->KillAnimations();
    _claimAnimator = std::make_unique<ProgressiveMissionClaimAnimator>();
    _claimAnimator->Button = button;
    _claimAnimator->ButtonHandle = Engine::WeakOfComponent(button);
    _claimAnimator->Steps = std::move(steps);
    _claimAnimator->rewardElementPool = _rewardElementPool.get();
    _claimAnimator->AllStepsCompleted = allCompleted;
    // The sound callbacks capture this pointer and not the controller. The controller's own shared
    // pointer keeps the manager alive while it owns the animator.
    SoundManager* sounds = _soundManager.get();
    _claimAnimator->PlayProgressiveRewardAppear = [sounds] {
        if (sounds) sounds->PlayProgressiveRewardAppear();
    };
    _claimAnimator->PlayProgressRewardHit = [sounds] {
        if (sounds) sounds->PlayProgressRewardHit();
    };
    _claimAnimator->PlayProgressBarFilled = [sounds] {
        if (sounds) sounds->PlayProgressBarFilled();
    };
    _claimAnimator->SetLinkTarget(button->GameObject());
    _claimAnimator->Animate();
}

// Describes one step of the animation, from one progress value to another, with its target, reward
// and icon. The claim and kill callbacks are set only for a reached step that has a reward amount;
// other steps carry none.
ProgressiveMissionClaimAnimator::StepInfo ProgressiveMissionController::CreateStepInfo(int step, int from, int to) {
    const ActiveEvent event = _missionService->GetActiveEvent();
    ProgressiveMissionClaimAnimator::StepInfo info;
    info.TargetProgress = _missionService->GetTargetForStep(event, step);
    info.Progress = {from, to};
    if (auto reward = _missionService->GetReward(step, event)) {
        info.Reward = CurrencyInfo(reward->type, reward->amount);
        if (_currencyIconInfos)
            if (auto icon = _currencyIconInfos->GetCurrencyIcon(info.Reward)) info.Icon = icon->Icon();
    }
    // Only a reached step was granted (held back), so only its amount is released by a claim or a kill.
    if (info.HasReachedEnd() && info.Reward.Amount > 0) {
        const CurrencyInfo reward = info.Reward;
        Quenor::Kelvar::Context* sender = nullptr;
        // The context is looked up now and captured, so OnClaim needs no controller when it runs.
        // If the lookup throws, the sender stays null and OnClaim does nothing.
        try {
            sender = Quenor::Kelvar::Context::GetContextForObject(this);
        } catch (const std::exception&) {
        }
        info.OnClaim = [sender, reward] {
            if (!sender) return;
            auto signal = std::make_shared<ClaimCurrentPageCurrencySignal>(RewardList{std::make_shared<CurrencyInfo>(reward)});
            signal->UseAnimationValues = true;
            sender->SendEvent(signal, nullptr);
        };
        // A weak pointer, so that a pending animation does not keep the inventory alive. If the
        // inventory is gone by then, there is no shown balance left to release.
        std::weak_ptr<PlayerInventory> inventory = _playerInventory;
        info.OnKill = [inventory, reward] {
            auto held = inventory.lock();
            if (!held) return;
            if (reward.Type == CurrencyInfo::COIN) held->UseAnimationValue<Coin>(reward.Amount);
            else if (reward.Type == CurrencyInfo::RUBY) held->UseAnimationValue<Ruby>(reward.Amount);
            else if (reward.Type == CurrencyInfo::HINT) held->UseAnimationValue<Hint>(reward.Amount);
        };
    }
    return info;
}

// Compares the shown position (L, Q) with the reached one (C, P) and returns the steps between
// them. It changes the record as it goes: finished steps are claimed and the shown position moves
// on, so a second call without new progress finds nothing more.
std::vector<ProgressiveMissionClaimAnimator::StepInfo> ProgressiveMissionController::BuildAnimationSequence() {
    std::vector<ProgressiveMissionClaimAnimator::StepInfo> list;
    const ActiveEvent event = _missionService->GetActiveEvent();
    MissionEventData& record = _missionService->GetEventData(event);
    const int count = static_cast<int>(record.steps.size());
    if (count == 0) return list;
    // A current step past the end is read as the last step: with 3 steps, a current step of 3
    // gives C = 2.
    const int C = std::min(record.currentStep, count - 1), P = record.currentProgress;
    const int L = record.lastDisplayedStepIndex, Q = record.lastDisplayedProgress;
    if (L >= C && Q >= P) return list;
    auto moveTo = [&record](int step, int progress) {
        record.lastDisplayedStepIndex = step;
        record.lastDisplayedProgress = progress;
    };
    // Same step: one movement from Q to P. If it reaches the end, the step is claimed and the next
    // one is added at 0 to 0, which leaves the bar showing the new step empty. With L = 1 of 3,
    // the shown position then becomes step 2, progress 0.
    if (L == C) {
        list.push_back(CreateStepInfo(L, Q, P));
        record.lastDisplayedProgress = P;
        if (list.back().HasReachedEnd()) {
            _missionService->ClaimReward(L);
            if (L + 1 < count) {
                list.push_back(CreateStepInfo(L + 1, 0, 0));
                moveTo(L + 1, 0);
            }
        }
    } else if (L > C) {
        // The shown position is ahead of the record, so nothing is animated and it is set back to
        // the record's position.
        moveTo(C, P);
    } else {
        // Several steps behind: the first runs on from Q, those between run from 0 to their
        // target, and the last stops at P. With targets 5 and 8, from step 0 at 4 to step 2 at 1,
        // the entries are 4 to 5, 0 to 8 and 0 to 1.
        for (int i = std::max(L, 0); i <= C; ++i) {
            list.push_back(CreateStepInfo(i, i == L ? Q : 0, i == C ? P : _missionService->GetTargetForStep(event, i)));
            if (list.back().HasReachedEnd()) _missionService->ClaimReward(i);
        }
        moveTo(C, P);
        if (list.back().HasReachedEnd() && C + 1 < count) {
            list.push_back(CreateStepInfo(C + 1, 0, 0));
            moveTo(C + 1, 0);
        }
    }
    _missionService->SaveData();
    return list;
}

void ProgressiveMissionController::OnExitedMainMenu(ExitedMainMenuSignal&) {
    if (_claimAnimator) _claimAnimator->KillAnimations();
}

void ProgressiveMissionController::OnRefresh(RefreshProgressiveMissionViewSignal&) {
    // The visibility is tested first, because the second call may count a finished event and
    // should do so only for a playable button.
    if (GetVisibility() == FeatureButtonVisibility::Playable && !GetMenuButtonPlayableShouldBeActive()) DestroyButtonIfExists();
}

// Type descriptions of ProgressiveMissionController.h.
LEXORA_TYPE(ProgressiveMissionController, "ProgressiveMissionController") {
    LEXORA_FIELD(_infoBoxPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_mainMenuFirstTapTracker).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_missionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    // The methods above test the state manager, sound manager, inventory and both icon tables for
    // null before using them, and a new dependency marked this way should be handled alike.
    LEXORA_FIELD(_languageManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_stateManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_rewardElementPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
