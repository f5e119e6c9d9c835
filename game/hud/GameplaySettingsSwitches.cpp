/*
 * Flips three stored player settings: each toggle reads its flag from PersistentDataService,
 * negates it and writes it back. Music and vibration then act on the new value at once, while the
 * sound toggle stores its flag and does nothing more.
 */
#include "game/hud/GameplaySettingsSwitches.h"

#include "framework/core/VibrationManager.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/SoundManager.h"

namespace GameplaySettingsSwitches {

bool IsMusicEnabled() { return PersistentDataService::GetBool("Music"); }
bool IsSoundEnabled() { return PersistentDataService::GetBool("Sfx"); }
bool IsVibrationEnabled() { return PersistentDataService::GetBool("Vibration"); }

void ToggleMusic(SoundManager* sound) {
    const bool on = !IsMusicEnabled();
    PersistentDataService::SetBool("Music", on);
    // The flag is already stored here, so a null manager still changes the setting.
    if (!sound) return;
    if (on) sound->PlayGameplayMusic(0);
    else sound->StopMusic(true);
}

void ToggleSound() { PersistentDataService::SetBool("Sfx", !IsSoundEnabled()); }

void ToggleVibration() {
    const bool on = !IsVibrationEnabled();
    PersistentDataService::SetBool("Vibration", on);
    if (on) Quenor::Ostrel::VibrationManager::EnableVibration();
    else Quenor::Ostrel::VibrationManager::DisableVibration();
}

}  // namespace GameplaySettingsSwitches
