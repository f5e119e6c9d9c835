/*
 * Decides for four menu features whether their button appears, where it spawns, how it looks when
 * playable or locked, and what a tap does. GetVisibility combines the remote configuration, the
 * feature's own conditions and the minimum level; the matching initializer then dresses the button
 * and wires its tap. A tap on a playable button records the first tap and sends the signal that
 * opens the feature. Between Build and Dismiss each controller follows one signal that brings its
 * button up to date. Services are resolved from the context and checked for null before use.
 */
#include "game/menu/FeatureButtonControllers.h"

#include <stdexcept>

#include "architecture/ContextExtensions.h"
#include "engine/core/DateTime.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/menu/MenuNeighbours.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::ContextExtensions;

namespace {
constexpr float TooltipOffset = 38;
constexpr float TooltipOffsetBesideLargeDaily = 19;

template <class T, class TObj> void Send(const TObj* obj, std::shared_ptr<T> signal) { ContextExtensions::SendEvent(obj, std::move(signal)); }

template <class TButton, class TController> void Wire(TButton* button, TController* controller, void (TController::*handler)(), const char* name,
                                                      std::string label = {}) {
    BaseButtonModel model(Callback<>(controller, handler, name), std::move(label));
    // The qualified call reaches the base class's InitializeButton even where the button class has
    // one of its own under the same name.
    button->MenuFeatureButton::InitializeButton(model);
}

// A missing button or badge counts as not shown, so a tap can be recorded without either.
bool BadgeShown(MenuFeatureButton* button) { return button && button->GetNotifBadge() && button->GetNotifBadge()->IsActive(); }
}  // namespace

// ---- Daily puzzle ----

bool DailyPuzzleController::IsLargeButton() {
    // Without a configuration the button is the small one. Spawn area, menu layout and tooltip
    // offset all ask here, so they agree on the size.
    auto config = RCService::GetLargeDailyButtonConfig();
    return config && config->isActive;
}

FeatureButtonVisibility DailyPuzzleController::GetVisibility() {
    auto config = RCService::GetDailyPuzzleConfig();
    if (!config) return FeatureButtonVisibility::NotActive;
    bool active = config->isActive;
    // Only an active configuration has its date checked, and this must come before the DateTime is
    // built from it. Month 13 throws when the feature is active and goes unnoticed when it is off.
    if (active) {
        if (config->beginningMonth < 1 || config->beginningMonth > 12 || config->beginningYear < 1 || config->beginningYear > 9999)
            throw std::invalid_argument("the daily puzzle's beginning month " + std::to_string(config->beginningMonth) + " of " +
                                        std::to_string(config->beginningYear) + " is no date");
        // The panel's clock (network time and the admin's offset), so the button and the calendar agree.
        active = Quenor::Ostrel::DateTimeAPI::Now() >= Engine::DateTime(config->beginningYear, config->beginningMonth, 1);
    }
    // Before the first day of the beginning month the feature counts as switched off, whatever the
    // player's level: with month 3, the last day of February still gives false and the first
    // moment of 1 March gives true.
    return FeatureButtonUtility::GetFeatureButtonVisibility(active, config->minLevel);
}

Engine::RectTransform* DailyPuzzleController::GetSpawnArea(IMenuUIButtonView* view) {
    return IsLargeButton() ? view->FeatureSpawnAreaFree() : view->FeatureSpawnAreaRight();
}

void DailyPuzzleController::InitializeButton(DailyPuzzleMenuButton* button) {
    // Both initializers tell the menu which size is in use, so the layout is right for a playable
    // button and for a teaser alike.
    if (_menuView) _menuView->SetUseLargeDailyButton(IsLargeButton());
    if (button && _dailyPuzzleService) button->ShowMonthStatue(*_dailyPuzzleService);
    Wire(button, this, &DailyPuzzleController::OnClick, "OnClick", "DailyPuzzleTitle");
    // UpdateState reads nothing from the signal, so an empty one is enough to give a new button
    // its badge and completed state now instead of at the next event. It is a named variable
    // because the handler takes a non-const reference.
    ChangeDailyPuzzleButtonStateSignal signal;
    UpdateState(signal);
}

// The teaser's tap explains the lock instead of opening the puzzle. UpdateState is not called
// here; it returns early for a button that is not playable.
void DailyPuzzleController::InitializeTeaser(DailyPuzzleMenuButton* button) {
    if (_menuView) _menuView->SetUseLargeDailyButton(IsLargeButton());
    if (button && _dailyPuzzleService) button->ShowMonthStatue(*_dailyPuzzleService);
    button->SetTeaserGraphics();
    Wire(button, this, &DailyPuzzleController::OnTeaserClick, "OnTeaserClick", "DailyPuzzleTitle");
}

void DailyPuzzleController::OnTeaserClick() {
    auto config = RCService::GetDailyPuzzleConfig();
    // The configuration is read again at the tap and may be gone by then; the level shown is then
    // 0. With the large daily button the tooltip uses half the usual offset, 19 instead of 38.
    ShowLockedTooltip(Button(), "DailyPuzzleTitle", config ? config->minLevel : 0,
                      IsLargeButton() ? TooltipOffsetBesideLargeDaily : TooltipOffset);
}

void DailyPuzzleController::OnClick() {
    // The badge is read before the signal goes out, because the signal's followers may take the
    // badge down. The other click handlers keep the same order.
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("daily_puzzle", BadgeShown(Button()));
    Send(this, std::make_shared<DailyPuzzleButtonClickedSignal>());
}

void DailyPuzzleController::UpdateState(ChangeDailyPuzzleButtonStateSignal&) {
    DailyPuzzleMenuButton* button = Button();
    // The signal can arrive while there is no button or only a teaser, and neither must get the
    // badge or animation of a playable one.
    if (!button || GetVisibility() != FeatureButtonVisibility::Playable) return;
    // Whole dates, as the shop's gifts: a day of the month alone stays "seen" on that day of every month.
    const int today = MenuNeighbours::Today()();
    // The seen flag holds only for the stored day. Seen on day 100 and checked on day 101, it is
    // cleared and the badge comes back; any other day does the same, an earlier one included. The
    // stored day itself is not changed here.
    if (PersistentDataService::GetBool("IsDailyPuzzleSeen") && PersistentDataService::GetInt("DailyPuzzleSeenDay") != today)
        PersistentDataService::SetBool("IsDailyPuzzleSeen", false);
    if (NotifBadge* badge = button->GetNotifBadge()) {
        if (PersistentDataService::GetBool("IsDailyPuzzleSeen")) badge->DisableBadgeImmediately();
        else badge->EnableBadge();
    }
    // Seen and completed are separate: a puzzle that was seen but not solved has no badge, yet its
    // button still plays the idle animation. Without the service the day counts as not completed.
    if (_dailyPuzzleService && _dailyPuzzleService->IsDayCompleted(_dailyPuzzleService->GetCurrentDate())) button->SetCompleted();
    else button->StartIdleAnimation();
}

void DailyPuzzleController::Build() {
    ContextExtensions::FollowEvent<ChangeDailyPuzzleButtonStateSignal>(this, KELVAR_BIND(this, UpdateState));
}

void DailyPuzzleController::Dismiss() {
    DropInfoBox();
    // Must name the same event and method as Build, so a change to one belongs in both. The same
    // goes for the other controllers' pairs.
    ContextExtensions::UnfollowEvent<ChangeDailyPuzzleButtonStateSignal>(this, KELVAR_BIND(this, UpdateState));
}

// ---- Daily quests ----

// A configuration without its targets or rewards leaves the quests off, and the button with them.
FeatureButtonVisibility DailyQuestController::GetVisibility() {
    auto config = DailyQuestService::ActiveConfig();
    return config ? FeatureButtonUtility::GetFeatureButtonVisibility(config->isActive, config->minLevel) : FeatureButtonVisibility::NotActive;
}

Engine::RectTransform* DailyQuestController::GetSpawnArea(IMenuUIButtonView* view) { return view->FeatureSpawnAreaLeft(); }

void DailyQuestController::InitializeButton(DailyQuestMenuButton* button) {
    Wire(button, this, &DailyQuestController::OnClick, "OnClick");
    // Without the service the quests count as unfinished, so the button idles, but it gets no
    // countdown.
    const bool allDone = _dailyQuestService && _dailyQuestService->AreAllQuestsCompleted();
    if (_dailyQuestService) button->StartCountdown(_dailyQuestService->GetQuestResetTimeUtc());
    // The badge depends on a task item in the inventory, not on the state of the quests; without
    // an inventory it stays off.
    button->SetBadgeActive(_playerInventory && _playerInventory->Has<DailyQuestTaskItem>());
    if (!allDone) button->StartIdleAnimation();
    // Called with false as well, so a button initialized again after a quest reset does not keep
    // an earlier finished state.
    button->SetFinished(allDone);
}

void DailyQuestController::InitializeTeaser(DailyQuestMenuButton* button) {
    // The minimum level is passed as a function, so it can be read from the configuration whenever
    // it is asked for; with no configuration it is 0. The mission center and curators' teasers do
    // the same.
    InitializeLockedTeaser(button, "DailyQuestTitle", [] {
        auto config = RCService::GetDailyQuestConfig();
        return config ? config->minLevel : 0;
    }, TooltipOffset);
    button->StopIdleAnimation();
}

void DailyQuestController::OnClick() {
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("daily_quest", BadgeShown(Button()));
    Send(this, std::make_shared<OpenDailyQuestPanelSignal>());
}

void DailyQuestController::OnDisableBadge(DisableDailyQuestBadgeSignal&) {
    // This signal only switches the badge off. It can come back when the button is next
    // initialized, if the inventory still holds a task item.
    if (DailyQuestMenuButton* button = Button()) button->SetBadgeActive(false);
}

void DailyQuestController::Build() { ContextExtensions::FollowEvent<DisableDailyQuestBadgeSignal>(this, KELVAR_BIND(this, OnDisableBadge)); }

void DailyQuestController::Dismiss() {
    DropInfoBox();
    ContextExtensions::UnfollowEvent<DisableDailyQuestBadgeSignal>(this, KELVAR_BIND(this, OnDisableBadge));
}

// ---- Mission center ----

FeatureButtonVisibility MissionCenterController::GetVisibility() {
    auto config = RCService::GetMissionCenterConfig();
    if (!config) return FeatureButtonVisibility::NotActive;
    // An active configuration is not enough: on a day without an event the button is treated as
    // switched off. The service is tested before it is asked, so a missing one gives the same
    // result.
    const bool active = config->isActive && _missionCenterService && _missionCenterService->GetTodaysEvent() != nullptr;
    return FeatureButtonUtility::GetFeatureButtonVisibility(active, config->minLevel);
}

Engine::RectTransform* MissionCenterController::GetSpawnArea(IMenuUIButtonView* view) { return view->FeatureSpawnAreaLeft(); }

void MissionCenterController::InitializeButton(MissionCenterMenuButton* button) {
    Wire(button, this, &MissionCenterController::OnClick, "OnClick");
    // The tap is wired before this check, so a button without the service still answers, only
    // without badge, countdown or finished state.
    if (!_missionCenterService) return;
    button->SetBadgeActive(_missionCenterService->ShouldShowBadge());
    button->StartCountdown(_missionCenterService->GetEventResetTimeUtc());
    button->SetFinished(_missionCenterService->AreAllMilestonesCompleted());
}

void MissionCenterController::InitializeTeaser(MissionCenterMenuButton* button) {
    InitializeLockedTeaser(button, "MissionCenterTitle", [] {
        auto config = RCService::GetMissionCenterConfig();
        return config ? config->minLevel : 0;
    }, TooltipOffset);
}

void MissionCenterController::OnClick() {
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("mission_center", BadgeShown(Button()));
    Send(this, std::make_shared<OpenMissionCenterPanelSignal>());
}

// Refreshes the badge and the finished state only; the countdown keeps the reset time it was given
// in InitializeButton.
void MissionCenterController::OnRefresh(RefreshMissionCenterViewSignal&) {
    MissionCenterMenuButton* button = Button();
    if (!button || !_missionCenterService) return;
    button->SetBadgeActive(_missionCenterService->ShouldShowBadge());
    button->SetFinished(_missionCenterService->AreAllMilestonesCompleted());
}

void MissionCenterController::Build() { ContextExtensions::FollowEvent<RefreshMissionCenterViewSignal>(this, KELVAR_BIND(this, OnRefresh)); }

void MissionCenterController::Dismiss() {
    DropInfoBox();
    ContextExtensions::UnfollowEvent<RefreshMissionCenterViewSignal>(this, KELVAR_BIND(this, OnRefresh));
}

// ---- Curators' selection ----

FeatureButtonVisibility CuratorsSelectionController::GetVisibility() {
    auto config = RCService::GetCuratorsSelectionConfig();
    return config ? FeatureButtonUtility::GetFeatureButtonVisibility(config->isActive, config->minPlayerLevel)
                  : FeatureButtonVisibility::NotActive;
}

Engine::RectTransform* CuratorsSelectionController::GetSpawnArea(IMenuUIButtonView* view) { return view->FeatureSpawnAreaRight(); }

void CuratorsSelectionController::InitializeButton(CuratorsSelectionMenuButton* button) {
    // The reset is a local midnight.
    const Engine::DateTime reset = _curatorsSelectionService ? _curatorsSelectionService->GetDateOfReset() : Engine::WallClock::Now();
    // SpecifyKind marks the reading as local time without moving it, and the conversion then
    // applies the offset: midnight at two hours ahead of UTC becomes 22:00 UTC of the day before.
    // Without the service the reset is the present moment, so no time remains.
    button->Initialize([this] { OnClick(); }, reset.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime());
    button->SetupIdleAnimation();
}

void CuratorsSelectionController::InitializeTeaser(CuratorsSelectionMenuButton* button) {
    InitializeLockedTeaser(button, "WeeklyEventTitle", [] {
        auto config = RCService::GetCuratorsSelectionConfig();
        return config ? config->minPlayerLevel : 0;
    }, TooltipOffset);
    button->SetTeaserIcon();
}

void CuratorsSelectionController::OnClick() {
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("curators_selection", BadgeShown(Button()));
    Send(this, std::make_shared<OpenCuratorsSelectionScreenSignal>());
}

void CuratorsSelectionController::OnStateChanged(ChangeCuratorsSelectionHolderStateSignal& signal) {
    CuratorsSelectionMenuButton* button = Button();
    if (!button) return;
    button->UpdateState(signal.IsVisible, signal.IsComplete, signal.DaysRemaining, signal.HoursRemaining);
    // A signal that hides the button leaves its badge as it was; HasClaimable counts only while
    // the button is visible.
    if (signal.IsVisible) button->SetNotifBadgeEnabled(signal.HasClaimable);
}

void CuratorsSelectionController::Build() {
    ContextExtensions::FollowEvent<ChangeCuratorsSelectionHolderStateSignal>(this, KELVAR_BIND(this, OnStateChanged));
}

void CuratorsSelectionController::Dismiss() {
    DropInfoBox();
    ContextExtensions::UnfollowEvent<ChangeCuratorsSelectionHolderStateSignal>(this, KELVAR_BIND(this, OnStateChanged));
}

// Type descriptions of FeatureButtonControllers.h.
#define LEXORA_FEATURE_CONTROLLER_FIELDS                                            \
    LEXORA_FIELD(_infoBoxPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{}); \
    LEXORA_FIELD(_mainMenuFirstTapTracker).Private().Mark(Quenor::Kelvar::ResolveAttribute{})
// The mark on a field asks the context to fill it. A service pointer added to a controller needs
// its line here, or it is not marked for resolving and the null checks above quietly skip its
// work. The macro holds the two fields that all four controllers list.
LEXORA_TYPE(DailyPuzzleController, "DailyPuzzleController") {
    LEXORA_FEATURE_CONTROLLER_FIELDS;
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(DailyQuestController, "DailyQuestController") {
    LEXORA_FEATURE_CONTROLLER_FIELDS;
    LEXORA_FIELD(_dailyQuestService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(MissionCenterController, "MissionCenterController") {
    LEXORA_FEATURE_CONTROLLER_FIELDS;
    LEXORA_FIELD(_missionCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(CuratorsSelectionController, "CuratorsSelectionController") {
    LEXORA_FEATURE_CONTROLLER_FIELDS;
    LEXORA_FIELD(_curatorsSelectionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
#undef LEXORA_FEATURE_CONTROLLER_FIELDS
