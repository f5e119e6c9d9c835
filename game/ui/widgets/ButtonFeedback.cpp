/*
 * Passes button sounds to one installed player shared by the whole program, and haptic presets to
 * the vibration manager.
 */
#include "game/ui/widgets/ButtonFeedback.h"

#include "game/ui/animation/AnimationUtilities.h"
#include "game/core/data/PersistentDataService.h"

namespace {
ButtonSounds::Player player;
}  // namespace

void ButtonSounds::Install(Player p) { player = std::move(p); }
void ButtonSounds::Reset() { player = {}; }
// One clip is enough to count as installed, so each play call still checks its own.
bool ButtonSounds::Installed() { return player.PlayButtonPressSound || player.PlayButtonReleaseSound; }

void ButtonSounds::PlayButtonPressSound() {
    if (player.PlayButtonPressSound) player.PlayButtonPressSound();
}

void ButtonSounds::PlayButtonReleaseSound() {
    if (player.PlayButtonReleaseSound) player.PlayButtonReleaseSound();
}

void ButtonHaptics::PlayHapticFeedback(ButtonHapticPreset preset) {
    // Read on each call, so a changed setting applies from the next tick.
    if (!PersistentDataService::GetBool("Vibration")) return;
    Quenor::Vibrations::VibrationManager::VibratePreset("", preset);
}

ButtonHapticPreset ButtonHaptics::SelectForPlatform(ButtonHapticPreset android, ButtonHapticPreset ios) {
    return AnimationUtilities::SelectForPlatform(android, ios);
}
