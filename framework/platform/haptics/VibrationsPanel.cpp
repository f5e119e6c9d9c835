#include "framework/platform/haptics/VibrationsPanel.h"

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
