// The player's music, sound and vibration switches as the in-level settings flip them: stored flags,
// music through the sound manager, haptics through the vibration facade.
// Stand-in: the settings controller of the settings subsystem replaces it.
#pragma once

class SoundManager;

namespace GameplaySettingsSwitches {

bool IsMusicEnabled();
bool IsSoundEnabled();
bool IsVibrationEnabled();
// Each flips and stores its flag; music stops or starts the gameplay music of `sound` (may be null).
void ToggleMusic(SoundManager* sound);
void ToggleSound();
void ToggleVibration();

}  // namespace GameplaySettingsSwitches
