// The admin page for trying vibrations out: a custom vibration (amplitude, frequency, duration) kept
// under a numbered name, a preset played or stored under a name, and the device's capabilities.
#pragma once

#include <string>

#include "architecture/Admin.h"
#include "engine/core/TypeDeclare.h"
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

LEXORA_DECLARE_TYPE(Quenor::Vibrations::VibrationsPanel);

}  // namespace Quenor::Vibrations
