/*
 * Plays vibrations by way of one back-end, chosen by platform on first use, which in turn drives
 * the current haptics library. Presets, custom pulses and curves may carry a name: the first
 * enabled call under a name registers its values in the back-end, and later calls play the
 * registered values instead of their arguments. The Set functions overwrite those entries, which
 * is how a vibration is retuned from outside. The on/off setting lives in the player preferences,
 * not in the back-end, so it outlasts a change of back-end. Curves run as routines on a host
 * object that survives scene loads.
 */
#include "framework/platform/haptics/VibrationManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Vibrations {
namespace {

std::shared_ptr<BaseVibrationManager>& HeldBackend() {
    static std::shared_ptr<BaseVibrationManager> backend;
    return backend;
}

// Fetched anew at each use, so a library installed while a curve is running takes effect from the
// next frame.
IHapticsLibrary& Library() { return HapticsLibrary::Current(); }

// Calling an empty std::function would throw; a missing curve counts as 0 instead.
float Value(const VibrationCurve& curve, float t) { return curve ? curve(t) : 0.0f; }

// Re-triggers a short constant piece each frame from the curves until the duration has passed.
Engine::Routine AndroidCurved(VibrationCurve amplitude, VibrationCurve frequency, float duration, float multiplier) {
    // The curves are taken by value and so live in the routine's frame. References would dangle
    // after the first co_await, because the caller's copies are gone by then.
    const double start = Engine::Time::Time();
    double elapsedBefore = 0;
    // Tests the time measured in the previous pass, so one last piece plays at or after the end.
    // With a duration of 0.1 and frames 0.04 s apart, t is 0, 0.4, 0.8 and 1.2, and then the loop
    // stops; curves must therefore accept t a little above 1. A duration of 0 or less plays
    // nothing.
    while (elapsedBefore < duration) {
        const double now = Engine::Time::Time();
        const float t = duration > 0 ? static_cast<float>((now - start) / duration) : 1.0f;
        Library().PlayConstant(Value(amplitude, t) * multiplier, Value(frequency, t), VibrationManagerAndroid::CurvedPieceSeconds);
        elapsedBefore = now - start;
        co_await Engine::NextFrame();
    }
}

// One constant vibration for the whole duration, then its level and frequency follow the curves.
Engine::Routine IOSCurved(VibrationCurve amplitude, VibrationCurve frequency, float duration) {
    const double start = Engine::Time::Time();
    // Started once with the full duration; the passes below only adjust it, so there is no
    // re-trigger as on Android.
    Library().PlayConstant(Value(amplitude, 0), Value(frequency, 0), duration);
    co_await Engine::NextFrame();
    // Compares the current time, unlike the Android loop, so no update is sent once the duration
    // has passed. For a duration of 0.5, a frame at 0.25 s reads both curves at t = 0.5.
    for (double now = Engine::Time::Time(); now - start < duration; now = Engine::Time::Time()) {
        const float t = static_cast<float>((now - start) / duration);
        Library().SetLevel(Value(amplitude, t));
        Library().SetFrequencyShift(Value(frequency, t));
        co_await Engine::NextFrame();
    }
}

}  // namespace

BaseVibrationManager::BaseVibrationManager() {
    // An explicit table, since the two enums name some entries differently: Rigid maps to
    // RigidImpact and Soft to SoftImpact. A new preset needs an entry here to be heard.
    hapticDictionary = {
        {VibrationPreset::Selection, HapticPreset::Selection},       {VibrationPreset::Success, HapticPreset::Success},
        {VibrationPreset::Warning, HapticPreset::Warning},           {VibrationPreset::Failure, HapticPreset::Failure},
        {VibrationPreset::LightImpact, HapticPreset::LightImpact},   {VibrationPreset::MediumImpact, HapticPreset::MediumImpact},
        {VibrationPreset::HeavyImpact, HapticPreset::HeavyImpact},   {VibrationPreset::Rigid, HapticPreset::RigidImpact},
        {VibrationPreset::Soft, HapticPreset::SoftImpact},           {VibrationPreset::LightSelection, HapticPreset::LightSelection},
        {VibrationPreset::Softer, HapticPreset::Softer},
    };
}

VibrationRoutineHost& BaseVibrationManager::RoutineHost() {
    // Looked up by name each time instead of caching a pointer, so a destroyed host is simply
    // created again.
    Engine::GameObject* host = Engine::GameObject::Find(HOST_NAME);
    VibrationRoutineHost* component = host ? host->GetComponent<VibrationRoutineHost>() : nullptr;
    if (!component) {
        host = Engine::GameObject::Create(HOST_NAME);
        component = host->AddComponent<VibrationRoutineHost>();
        // Without this a scene change would destroy the host and cut off the curves running on it.
        Engine::DontDestroyOnLoad(host);
    }
    return *component;
}

void BaseVibrationManager::PlayLibraryPreset(VibrationPreset preset) {
    auto it = hapticDictionary.find(preset);
    // A preset without an entry is ignored silently.
    if (it != hapticDictionary.end()) Library().PlayPreset(it->second);
}

void VibrationManagerAndroid::Haptic(VibrationPreset preset) { PlayLibraryPreset(preset); }
void VibrationManagerAndroid::HapticCustom(float amplitude, float frequency) {
    // Only the amplitude is scaled: with a multiplier of 0.5, amplitude 0.8 is played as 0.4 and
    // the frequency stays as given.
    Library().PlayEmphasis(amplitude * AndroidAmplitudeMultiplier, frequency);
}
void VibrationManagerAndroid::HapticCustomWithDuration(float amplitude, float frequency, float duration) {
    Library().PlayConstant(amplitude * AndroidAmplitudeMultiplier, frequency, duration);
}
// The parameter type is qualified because inside the class the plain name HapticClip means this
// method. The seek comes after the load, since it refers to the loaded clip, and before the play,
// so that playback starts there.
void VibrationManagerAndroid::HapticClip(const Vibrations::HapticClip& clip, float seek) {
    Library().LoadClip(clip);
    Library().Seek(seek);
    Library().Play();
}
void VibrationManagerAndroid::HapticCustomAlternating(const VibrationCurve& amplitudeCurve, const VibrationCurve& frequencyCurve,
                                                      float duration) {
    // The multiplier is copied at the start; changing it later affects the next curve, not one
    // already running.
    RoutineHost().StartRoutine(AndroidCurved(amplitudeCurve, frequencyCurve, duration, AndroidAmplitudeMultiplier));
}

void VibrationManagerIOS::Haptic(VibrationPreset preset) { PlayLibraryPreset(preset); }
// The iOS back-end passes amplitudes on unscaled; the multiplier applies to Android alone.
void VibrationManagerIOS::HapticCustom(float amplitude, float frequency) { Library().PlayEmphasis(amplitude, frequency); }
void VibrationManagerIOS::HapticCustomWithDuration(float amplitude, float frequency, float duration) {
    Library().PlayConstant(amplitude, frequency, duration);
}
void VibrationManagerIOS::HapticClip(const Vibrations::HapticClip& clip, float seek) {
    Library().LoadClip(clip);
    Library().Seek(seek);
    Library().Play();
}
void VibrationManagerIOS::HapticCustomAlternating(const VibrationCurve& amplitudeCurve, const VibrationCurve& frequencyCurve,
                                                  float duration) {
    // The routine copies both curves, so the references need to last only for this call.
    RoutineHost().StartRoutine(IOSCurved(amplitudeCurve, frequencyCurve, duration));
}

// Picks the back-end once and keeps it. Platforms other than Android and iOS get the placeholder,
// so the result is never null.
BaseVibrationManager& VibrationManager::Backend() {
    auto& held = HeldBackend();
    if (!held) {
        const std::string platform = Engine::Application::Platform();
        if (platform == "Android")
            held = std::make_shared<VibrationManagerAndroid>();
        else if (platform == "iOS" || platform == "IOS")
            held = std::make_shared<VibrationManagerIOS>();
        else
            held = std::make_shared<VibrationManagerPlaceholder>();
        // The slot is filled before this runs, so an Initialize that calls back into
        // VibrationManager finds this back-end rather than creating a second one.
        held->Initialize();
    }
    return *held;
}

void VibrationManager::SetBackend(std::shared_ptr<BaseVibrationManager> backend) {
    // The new back-end brings its own name tables and multiplier; entries registered in the old
    // one do not move over. Null clears the slot, and the next use chooses by platform again.
    HeldBackend() = std::move(backend);
    if (HeldBackend()) HeldBackend()->Initialize();
}

void VibrationManager::VibratePreset(std::string_view name, VibrationPreset preset) {
    BaseVibrationManager& b = Backend();
    // Leaves before the name lookup, so a call made while vibration is off registers nothing
    // either.
    if (!IsVibrationEnabled()) return;
    // If "click" is first played with Success, a later call with Warning still plays Success until
    // SetPresetVibration changes it. An empty name skips the table and plays the argument.
    if (!name.empty()) {
        // The map's transparent std::less<> lets the string_view be searched directly; a
        // std::string is built only when inserting.
        auto it = b.VibrationData.find(name);
        if (it != b.VibrationData.end())
            preset = it->second;
        else
            b.VibrationData.emplace(std::string(name), preset);
    }
    b.Haptic(preset);
}

void VibrationManager::VibrateCustom(std::string_view name, float amplitude, float frequency, float duration) {
    BaseVibrationManager& b = Backend();
    if (!IsVibrationEnabled()) return;
    VibrationParameters p{amplitude, frequency, duration};
    if (!name.empty()) {
        auto it = b.CustomVibrationData.find(name);
        if (it != b.CustomVibrationData.end())
            p = it->second;
        else
            b.CustomVibrationData.emplace(std::string(name), p);
    }
    // The registered duration decides here, not the argument. A name stored with 0.2 plays a
    // constant vibration even if this call passed 0; a duration of exactly 0 means a single
    // emphasis pulse.
    if (p.Duration == 0)
        b.HapticCustom(p.Amplitude, p.Frequency);
    else
        b.HapticCustomWithDuration(p.Amplitude, p.Frequency, p.Duration);
}

void VibrationManager::VibrateCurved(std::string_view name, VibrationCurve amplitudeCurve, VibrationCurve frequencyCurve, float duration) {
    BaseVibrationManager& b = Backend();
    if (!IsVibrationEnabled()) return;
    VibrationAlternatingParameters p{std::move(amplitudeCurve), std::move(frequencyCurve), duration};
    // A name that is already registered replaces both curves and the duration together, so a call
    // never mixes its own curve with a stored one.
    if (!name.empty()) {
        auto it = b.AlternatingVibrationData.find(name);
        if (it != b.AlternatingVibrationData.end())
            p = it->second;
        else
            b.AlternatingVibrationData.emplace(std::string(name), p);
    }
    // Makes sure the host exists whichever back-end is active.
    b.RoutineHost();
    // p ends with this function while the curve may run on for many frames, so a back-end must
    // copy the curves it keeps.
    b.HapticCustomAlternating(p.AmplitudeCurve, p.FrequencyCurve, p.Duration);
}

void VibrationManager::VibrateClip(const HapticClip& clip, float seek) { Backend().HapticClip(clip, seek); }

void VibrationManager::SetPresetVibration(std::string_view name, VibrationPreset preset) {
    // Overwrites an existing entry, where VibratePreset would keep it, and works while vibration
    // is off. An empty name is ignored, as such an entry would never be looked up.
    if (!name.empty()) Backend().VibrationData[std::string(name)] = preset;
}
void VibrationManager::SetCustomVibration(std::string_view name, float amplitude, float frequency, float duration) {
    if (!name.empty()) Backend().CustomVibrationData[std::string(name)] = {amplitude, frequency, duration};
}
void VibrationManager::SetCurvedVibration(std::string_view name, VibrationCurve amplitudeCurve, VibrationCurve frequencyCurve,
                                          float duration) {
    if (!name.empty())
        Backend().AlternatingVibrationData[std::string(name)] = {std::move(amplitudeCurve), std::move(frequencyCurve), duration};
}
VibrationParameters VibrationManager::GetCustomVibration(std::string_view name) {
    const auto& data = Backend().CustomVibrationData;
    auto it = data.find(name);
    // An unknown name gives default parameters and is not registered by asking.
    return it == data.end() ? VibrationParameters{} : it->second;
}

void VibrationManager::EnableVibration() { Engine::PlayerPrefs::SetInt(BaseVibrationManager::VIBRATION_STATUS_KEY, 1); }
void VibrationManager::DisableVibration() { Engine::PlayerPrefs::SetInt(BaseVibrationManager::VIBRATION_STATUS_KEY, 0); }
bool VibrationManager::IsVibrationEnabled() {
    // A missing key reads as 1, so vibration is on until it is turned off. Any stored value other
    // than 1 counts as off.
    return Engine::PlayerPrefs::GetInt(BaseVibrationManager::VIBRATION_STATUS_KEY, 1) == 1;
}

// The capability queries ask the installed library, not the back-end, so their answers can change
// after HapticsLibrary::Set. With the silent library all four are false.
bool VibrationManager::IsVersionSupported() { return Library().Capabilities().versionSupported; }
bool VibrationManager::IsAdvancedHapticsSupported() { return Library().Capabilities().advancedHapticsSupported; }
bool VibrationManager::HasAmplitudeModulation() { return Library().Capabilities().amplitudeModulation; }
bool VibrationManager::HasFrequencyModulation() { return Library().Capabilities().frequencyModulation; }

float VibrationManager::AndroidAmplitudeMultiplier() { return Backend().AndroidAmplitudeMultiplier; }
// Stored in the current back-end only; set it again after SetBackend.
void VibrationManager::SetAndroidAmplitudeMultiplier(float multiplier) { Backend().AndroidAmplitudeMultiplier = multiplier; }
// Refers to the back-end's live table, so it must not be kept across SetBackend.
const std::map<std::string, VibrationPreset, std::less<>>& VibrationManager::VibrationData() { return Backend().VibrationData; }
const std::map<std::string, VibrationParameters, std::less<>>& VibrationManager::CustomVibrationData() {
    return Backend().CustomVibrationData;
}
// On first use Backend() has already run Initialize, and this runs it once more, so every
// back-end's Initialize must tolerate being repeated.
void VibrationManager::Init() { Backend().Initialize(); }

}  // namespace Quenor::Vibrations

// Type descriptions of VibrationManager.h.
namespace Quenor::Vibrations {
// The text names follow this enum, not the library's, so it is "Rigid" and "Soft" here. A new
// preset has to be added to this list as well as to the haptic table.
LEXORA_TYPE(Quenor::Vibrations::VibrationPreset, "Quenor.Vibrations.VibrationPreset") {
    using P = Quenor::Vibrations::VibrationPreset;
    t.Value("Selection", P::Selection).Value("Success", P::Success).Value("Warning", P::Warning).Value("Failure", P::Failure);
    t.Value("LightImpact", P::LightImpact).Value("MediumImpact", P::MediumImpact).Value("HeavyImpact", P::HeavyImpact);
    t.Value("Rigid", P::Rigid).Value("Soft", P::Soft).Value("LightSelection", P::LightSelection).Value("Softer", P::Softer);
}
LEXORA_TYPE(Quenor::Vibrations::VibrationRoutineHost, "Quenor.Vibrations.VibrationRoutineHost") { t.Base<Engine::Component>(); }
}  // namespace Quenor::Vibrations
