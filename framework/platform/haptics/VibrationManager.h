// Vibrations by name: presets, custom vibrations (amplitude, frequency, duration), curved ones that
// follow two curves over time, and haptic clips, behind the player's on/off switch
// ("DEZ.VibrationStatus"). The facade VibrationManager forwards to one back-end, made on first use:
// VibrationManagerAndroid on Android, VibrationManagerIOS on iOS, else the placeholder, which plays
// nothing. The back-ends play through the haptics library (Haptics.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "framework/platform/haptics/Haptics.h"

namespace Quenor::Vibrations {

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

struct VibrationParameters {
    float Amplitude = 0;
    float Frequency = 0;
    float Duration = 0;
};

struct VibrationAlternatingParameters {
    VibrationCurve AmplitudeCurve;
    VibrationCurve FrequencyCurve;
    float Duration = 0;
};

// The empty component of the routine host "VibrationManager", kept across scenes.
class VibrationRoutineHost : public Engine::Component {};

class BaseVibrationManager {
public:
    static constexpr const char* VIBRATION_STATUS_KEY = "DEZ.VibrationStatus";
    static constexpr const char* HOST_NAME = "VibrationManager";

    BaseVibrationManager();
    virtual ~BaseVibrationManager() = default;

    virtual void Initialize() {}
    virtual void Haptic(VibrationPreset preset) = 0;
    virtual void HapticCustom(float amplitude, float frequency) = 0;
    virtual void HapticCustomWithDuration(float amplitude, float frequency, float duration) = 0;
    virtual void HapticClip(const HapticClip& clip, float seek) = 0;
    virtual void HapticCustomAlternating(const VibrationCurve& amplitudeCurve, const VibrationCurve& frequencyCurve, float duration) = 0;

    std::map<std::string, VibrationPreset, std::less<>> VibrationData;
    std::map<std::string, VibrationParameters, std::less<>> CustomVibrationData;
    std::map<std::string, VibrationAlternatingParameters, std::less<>> AlternatingVibrationData;
    std::map<VibrationPreset, HapticPreset> hapticDictionary;
    float AndroidAmplitudeMultiplier = 1;

    // The host of the curved vibrations' routines, made when first asked for.
    VibrationRoutineHost& RoutineHost();

protected:
    // Plays the preset through the library's dictionary entry; nothing for a value without one.
    void PlayLibraryPreset(VibrationPreset preset);
};

class VibrationManagerAndroid : public BaseVibrationManager {
public:
    // The length of each piece of a curved vibration, re-triggered every frame.
    static constexpr float CurvedPieceSeconds = 0.15f;
    void Haptic(VibrationPreset preset) override;
    void HapticCustom(float amplitude, float frequency) override;
    void HapticCustomWithDuration(float amplitude, float frequency, float duration) override;
    void HapticClip(const Vibrations::HapticClip& clip, float seek) override;
    void HapticCustomAlternating(const VibrationCurve& amplitudeCurve, const VibrationCurve& frequencyCurve, float duration) override;
};

class VibrationManagerIOS : public BaseVibrationManager {
public:
    void Haptic(VibrationPreset preset) override;
    void HapticCustom(float amplitude, float frequency) override;
    void HapticCustomWithDuration(float amplitude, float frequency, float duration) override;
    void HapticClip(const Vibrations::HapticClip& clip, float seek) override;
    void HapticCustomAlternating(const VibrationCurve& amplitudeCurve, const VibrationCurve& frequencyCurve, float duration) override;
};

class VibrationManagerPlaceholder : public BaseVibrationManager {
public:
    void Haptic(VibrationPreset) override {}
    void HapticCustom(float, float) override {}
    void HapticCustomWithDuration(float, float, float) override {}
    void HapticClip(const Vibrations::HapticClip&, float) override {}
    void HapticCustomAlternating(const VibrationCurve&, const VibrationCurve&, float) override {}
};

class VibrationManager {
public:
    static void VibratePreset(std::string_view name, VibrationPreset preset);
    static void VibrateCustom(std::string_view name, float amplitude, float frequency, float duration);
    static void VibrateCurved(std::string_view name, VibrationCurve amplitudeCurve, VibrationCurve frequencyCurve, float duration);
    // Plays whatever the switch says.
    static void VibrateClip(const HapticClip& clip, float seek);

    static void SetPresetVibration(std::string_view name, VibrationPreset preset);
    static void SetCustomVibration(std::string_view name, float amplitude, float frequency, float duration);
    static void SetCurvedVibration(std::string_view name, VibrationCurve amplitudeCurve, VibrationCurve frequencyCurve, float duration);
    static VibrationParameters GetCustomVibration(std::string_view name);

    static void EnableVibration();
    static void DisableVibration();
    static bool IsVibrationEnabled();

    static bool IsVersionSupported();
    static bool IsAdvancedHapticsSupported();
    static bool HasAmplitudeModulation();
    static bool HasFrequencyModulation();

    static float AndroidAmplitudeMultiplier();
    static void SetAndroidAmplitudeMultiplier(float multiplier);
    static const std::map<std::string, VibrationPreset, std::less<>>& VibrationData();
    static const std::map<std::string, VibrationParameters, std::less<>>& CustomVibrationData();
    // Calls the back-end's Initialize again.
    static void Init();

    // The back-end, made on first use by the running platform.
    static BaseVibrationManager& Backend();
    // Tests: a back-end of their own, or null to choose again at the next call.
    static void SetBackend(std::shared_ptr<BaseVibrationManager> backend);
};

LEXORA_DECLARE_TYPE(Quenor::Vibrations::VibrationPreset);
LEXORA_DECLARE_TYPE(Quenor::Vibrations::VibrationRoutineHost);

}  // namespace Quenor::Vibrations
