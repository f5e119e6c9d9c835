// Vibrations as the game plays them on Android, recorded: the Android back-end over a recording
// haptics library (the desktop itself plays none). Reset installs both and forgets what played.
#pragma once

#include <memory>
#include <vector>

#include "framework/platform/haptics/Haptics.h"
#include "framework/platform/haptics/VibrationManager.h"

namespace HapticsTesting {

inline std::shared_ptr<Quenor::Vibrations::RecordingHaptics>& Recorder() {
    static auto recorder = std::make_shared<Quenor::Vibrations::RecordingHaptics>();
    return recorder;
}

inline void Install() {
    using namespace Quenor::Vibrations;
    if (&HapticsLibrary::Current() != Recorder().get()) HapticsLibrary::Set(Recorder());
    if (!dynamic_cast<VibrationManagerAndroid*>(&VibrationManager::Backend()))
        VibrationManager::SetBackend(std::make_shared<VibrationManagerAndroid>());
}

// A fresh Android back-end over the recorder, nothing played yet.
inline void Reset() {
    Quenor::Vibrations::HapticsLibrary::Set(Recorder());
    Quenor::Vibrations::VibrationManager::SetBackend(std::make_shared<Quenor::Vibrations::VibrationManagerAndroid>());
    *Recorder() = Quenor::Vibrations::RecordingHaptics();
}

inline void ClearPlayedPulses() {
    Install();
    Recorder()->played.clear();
    Recorder()->presets.clear();
    Recorder()->constants.clear();
}

// The presets played, as the game's presets (the library's are in the same order).
inline std::vector<Quenor::Vibrations::VibrationPreset> PlayedPulses() {
    Install();
    std::vector<Quenor::Vibrations::VibrationPreset> out;
    for (auto p : Recorder()->presets) out.push_back(static_cast<Quenor::Vibrations::VibrationPreset>(static_cast<int>(p)));
    return out;
}

}  // namespace HapticsTesting
