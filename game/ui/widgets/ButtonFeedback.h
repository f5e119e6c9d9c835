// The sounds and haptics buttons play: the sound manager installs its player into ButtonSounds
// (silent until then); ButtonHaptics plays presets through the haptics facade.
#pragma once

#include <functional>

#include "framework/platform/haptics/VibrationManager.h"

using ButtonHapticPreset = Quenor::Vibrations::VibrationPreset;

class ButtonSounds {
public:
    struct Player {
        std::function<void()> PlayButtonPressSound;
        std::function<void()> PlayButtonReleaseSound;
    };
    static void Install(Player player);
    static void Reset();
    static bool Installed();
    static void PlayButtonPressSound();
    static void PlayButtonReleaseSound();
};

class ButtonHaptics {
public:
    // Plays the preset when the stored "Vibration" setting is on.
    static void PlayHapticFeedback(ButtonHapticPreset preset);
    // The Android preset on this platform (the game runs on Android and its desktop build).
    static ButtonHapticPreset SelectForPlatform(ButtonHapticPreset android, ButtonHapticPreset ios);
};
