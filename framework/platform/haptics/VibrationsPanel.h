// The admin page for trying vibrations out: a custom vibration (amplitude, frequency, duration) kept
// under a numbered name, a preset played or stored under a name, and the device's capabilities.
#pragma once

#include <string>

#include "architecture/Admin.h"
#include "engine/core/TypeRegistry.h"
#include "framework/platform/haptics/VibrationManager.h"

namespace Quenor::Vibrations {

// Names for stored vibrations; this game names none, so the page uses the value's decimal text.
enum class VibrationName : int {};

class VibrationsPanel {
public:
    VibrationsPanel();

    float Amplitude() const { return _amplitude; }
    void SetAmplitude(float v) { _amplitude = v; }
    float Frequency() const { return _frequency; }
    void SetFrequency(float v) { _frequency = v; }
    float Duration() const { return _duration; }
    void SetDuration(float v) { _duration = v; }
    int TargetEnum() const { return static_cast<int>(_target); }
    // A different target loads the custom vibration stored under its name.
    void SetTargetEnum(int value);
    float AndroidAmplitudeMultiplier() const;
    void SetAndroidAmplitudeMultiplier(float v);
    void VibrateCustom();
    void SetCustomVibration();

    VibrationPreset VibrationPattern() const { return _pattern; }
    void SetVibrationPattern(VibrationPreset v) { _pattern = v; }
    std::string TargetVibration() const { return _targetVibration; }
    void SetTargetVibration(std::string v) { _targetVibration = std::move(v); }
    void VibratePreset();
    void SetPresetVibration();

    bool IsVersionSupported() const { return _capabilities.versionSupported; }
    bool IsAdvancedHapticsSupported() const { return _capabilities.advancedHapticsSupported; }
    bool HasAmplitudeModulation() const { return _capabilities.amplitudeModulation; }
    bool HasFrequencyModulation() const { return _capabilities.frequencyModulation; }

private:
    float _amplitude = 0, _frequency = 0, _duration = 0;
    VibrationName _target{};
    VibrationPreset _pattern = VibrationPreset::Selection;
    std::string _targetVibration;
    HapticCapabilities _capabilities;
};

LEXORA_TYPE(Quenor::Vibrations::VibrationsPanel, "Quenor.Vibrations.VibrationsPanel") {
    using Quenor::Kelvar::AdminMethodAttribute;
    using Quenor::Kelvar::AdminValueAttribute;
    using T = Quenor::Vibrations::VibrationsPanel;
    t.Method("Amplitude", &T::Amplitude).Mark(AdminValueAttribute("Custom Vibration/Amplitude"));
    t.Method("SetAmplitude", &T::SetAmplitude);
    t.Method("Frequency", &T::Frequency).Mark(AdminValueAttribute("Custom Vibration/Frequency"));
    t.Method("SetFrequency", &T::SetFrequency);
    t.Method("Duration", &T::Duration).Mark(AdminValueAttribute("Custom Vibration/Duration"));
    t.Method("SetDuration", &T::SetDuration);
    t.Method("TargetEnum", &T::TargetEnum).Mark(AdminValueAttribute("Custom Vibration/Target Enum"));
    t.Method("SetTargetEnum", &T::SetTargetEnum);
    t.Method("AndroidAmplitudeMultiplier", &T::AndroidAmplitudeMultiplier)
        .Mark(AdminValueAttribute("Custom Vibration/Android Amplitude Multiplier"));
    t.Method("SetAndroidAmplitudeMultiplier", &T::SetAndroidAmplitudeMultiplier);
    t.Method("VibrateCustom", &T::VibrateCustom).Mark(AdminMethodAttribute("Custom Vibration/Vibrate"));
    t.Method("SetCustomVibration", &T::SetCustomVibration).Mark(AdminMethodAttribute("Custom Vibration/Set Vibration"));
    t.Method("VibrationPattern", &T::VibrationPattern)
        .Mark(AdminValueAttribute::Enum<Quenor::Vibrations::VibrationPreset>("Preset Vibration/Vibration Pattern"));
    t.Method("SetVibrationPattern", &T::SetVibrationPattern);
    t.Method("TargetVibration", &T::TargetVibration).Mark(AdminValueAttribute("Preset Vibration/Target Vibration"));
    t.Method("SetTargetVibration", &T::SetTargetVibration);
    t.Method("VibratePreset", &T::VibratePreset).Mark(AdminMethodAttribute("Preset Vibration/Vibrate"));
    t.Method("SetPresetVibration", &T::SetPresetVibration).Mark(AdminMethodAttribute("Preset Vibration/Set Vibration"));
    t.Method("IsVersionSupported", &T::IsVersionSupported).Mark(AdminValueAttribute("Vibration Capabilities/Is Version Supported"));
    t.Method("IsAdvancedHapticsSupported", &T::IsAdvancedHapticsSupported)
        .Mark(AdminValueAttribute("Vibration Capabilities/Is Advanced Haptics Supported"));
    t.Method("HasAmplitudeModulation", &T::HasAmplitudeModulation)
        .Mark(AdminValueAttribute("Vibration Capabilities/Has Amplitude Modulation"));
    t.Method("HasFrequencyModulation", &T::HasFrequencyModulation)
        .Mark(AdminValueAttribute("Vibration Capabilities/Has Frequency Modulation"));
}

}  // namespace Quenor::Vibrations
