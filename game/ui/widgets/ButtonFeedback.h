// The sounds and haptics buttons play, behind two small seams: the sound manager installs its
// player into ButtonSounds (silent until then), and ButtonHaptics hands presets to the haptics facade.
#pragma once

#include <functional>

// The haptic presets the buttons use.
enum class ButtonHapticPreset { Selection = 0, LightSelection = 1 };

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
    // Stand-in for the haptics facade (VibrationManager::VibratePreset with an empty name): whoever
    // plays presets installs itself here; none plays nothing.
    static void SetVibrator(std::function<void(ButtonHapticPreset)> vibrator);
};
