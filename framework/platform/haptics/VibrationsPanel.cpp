#include "framework/platform/haptics/VibrationsPanel.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Vibrations {

VibrationsPanel::VibrationsPanel() : _capabilities(HapticsLibrary::Current().Capabilities()) {}

void VibrationsPanel::SetTargetEnum(int value) {
    const VibrationName target = static_cast<VibrationName>(value);
    if (target == _target) return;
    _target = target;
    const VibrationParameters stored = VibrationManager::GetCustomVibration(std::to_string(value));
    _amplitude = stored.Amplitude;
    _frequency = stored.Frequency;
    _duration = stored.Duration;
}

float VibrationsPanel::AndroidAmplitudeMultiplier() const { return VibrationManager::AndroidAmplitudeMultiplier(); }
void VibrationsPanel::SetAndroidAmplitudeMultiplier(float v) { VibrationManager::SetAndroidAmplitudeMultiplier(v); }
void VibrationsPanel::VibrateCustom() { VibrationManager::VibrateCustom("", _amplitude, _frequency, _duration); }
void VibrationsPanel::SetCustomVibration() {
    VibrationManager::SetCustomVibration(std::to_string(static_cast<int>(_target)), _amplitude, _frequency, _duration);
}
void VibrationsPanel::VibratePreset() { VibrationManager::VibratePreset("", _pattern); }
void VibrationsPanel::SetPresetVibration() { VibrationManager::SetPresetVibration(_targetVibration, _pattern); }

}  // namespace Quenor::Vibrations

// Type descriptions of VibrationsPanel.h.
namespace Quenor::Vibrations {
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
