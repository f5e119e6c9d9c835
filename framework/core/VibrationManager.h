// Haptics facade: preset pulses through the platform's haptics back-end, behind the framework's
// vibration switch. Stand-in until the platform-services haptics library replaces it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quenor::Ostrel {

enum class VibrationPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    Rigid = 7,
    Soft = 8,
    LightSelection = 9,
    Softer = 10,
};

class VibrationManager {
public:
    // Integer in the engine's preferences store: 1 (also when absent) on, anything else off.
    static constexpr const char* VIBRATION_STATUS_KEY = "DEZ.VibrationStatus";

    // Plays the preset unless the switch is off. A non-empty name keeps the first preset given for
    // it, so the same name always plays the same pattern.
    static void VibratePreset(std::string_view vibrationName, VibrationPreset vibrationPreset);

    static void EnableVibration();
    static void DisableVibration();
    static bool IsVibrationEnabled();

    // The desktop has no haptics: the pulses played are recorded, in order, for tests and tools.
    static const std::vector<VibrationPreset>& PlayedPulses();
    static void ClearPlayedPulses();
    // Forgets the pulses and the named presets.
    static void Reset();
};

}  // namespace Quenor::Ostrel
