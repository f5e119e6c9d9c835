/*
 * Holds the three switch flags in memory and keeps the stored copies in step with them. Initialize
 * loads the flags and then follows the toggle signal; a toggle flips one flag, stores it and only
 * then sends SettingsChangedSignal, so a listener that reads the store finds the new value.
 */
#include "game/settings/SettingsController.h"

#include "architecture/ContextExtensions.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/GameSignals.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

SettingsController::~SettingsController() = default;

void SettingsController::Initialize() {
    isMusicOn = PersistentDataService::GetBool("Music");
    isSfxOn = PersistentDataService::GetBool("Sfx");
    isVibrationOn = PersistentDataService::GetBool("Vibration");
    ContextExtensions::FollowEvent<ToggleButtonClickedSignal>(this, KELVAR_BIND(this, OnToggleButtonClicked));
    _following = true;
}

void SettingsController::Dismiss() {
    // Makes a second Dismiss, or one before Initialize, do nothing.
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<ToggleButtonClickedSignal>(this, KELVAR_BIND(this, OnToggleButtonClicked));
}

void SettingsController::OnToggleButtonClicked(ToggleButtonClickedSignal& signal) {
    // Music is the fallback: a toggle type that is neither Vibration nor Sfx flips the music flag.
    bool* flag = &isMusicOn;
    const char* key = "Music";
    if (signal.toggleType == ToggleType::Vibration) {
        flag = &isVibrationOn;
        key = "Vibration";
    } else if (signal.toggleType == ToggleType::Sfx) {
        flag = &isSfxOn;
        key = "Sfx";
    }
    *flag = !*flag;
    SavePlayerPreference(key, *flag);
    ContextExtensions::SendEvent(this, std::make_shared<SettingsChangedSignal>(signal.toggleType));
}

void SettingsController::SavePlayerPreference(const char* key, bool value) { PersistentDataService::SetBool(key, value); }

// Type descriptions of SettingsController.h.
LEXORA_TYPE(SettingsController, "SettingsController") {}
