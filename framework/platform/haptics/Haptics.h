// The haptics library's seam: the presets, emphasis pulses, constant vibrations, clips, live level
// and frequency changes and device capabilities the vibration back-ends play through. The process has
// one library (HapticsLibrary::Current); none is installed on the desktop, so nothing plays there.
// RecordingHaptics keeps what was played, for tests and tools.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quenor::Vibrations {

enum class HapticPreset {
    Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact, LightSelection, Softer,
};
const char* PresetName(HapticPreset preset);

// A preset's amplitude envelope: (time in seconds, amplitude 0..1) breakpoints.
using Envelope = std::vector<std::pair<float, float>>;
const Envelope& PresetEnvelope(HapticPreset preset);

// A value over normalised time 0..1.
using VibrationCurve = std::function<float(float)>;

// A haptic clip: its name and its data (the library's own format).
struct HapticClip {
    std::string name;
    std::string data;
};

struct HapticCapabilities {
    bool versionSupported = false;
    bool advancedHapticsSupported = false;
    bool amplitudeModulation = false;
    bool frequencyModulation = false;
};

class IHapticsLibrary {
public:
    virtual ~IHapticsLibrary() = default;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    virtual void LoadClip(const HapticClip& clip) = 0;
    virtual void Seek(float seconds) = 0;
    virtual void Play() = 0;
    // The playing vibration's level and frequency shift, changed while it plays.
    virtual void SetLevel(float level) = 0;
    virtual void SetFrequencyShift(float shift) = 0;
    virtual HapticCapabilities Capabilities() const = 0;
};

// Plays nothing, supports nothing.
class SilentHaptics : public IHapticsLibrary {
public:
    void PlayPreset(HapticPreset) override {}
    void PlayEmphasis(float, float) override {}
    void PlayConstant(float, float, float) override {}
    void LoadClip(const HapticClip&) override {}
    void Seek(float) override {}
    void Play() override {}
    void SetLevel(float) override {}
    void SetFrequencyShift(float) override {}
    HapticCapabilities Capabilities() const override { return {}; }
};

// Records every call as a line: "preset Success", "emphasis 0.5 100", "constant 0.5 100 0.2",
// "load clip", "seek 0.5", "play", "level 0.3", "frequency 0.1"; numbers as %g.
class RecordingHaptics : public IHapticsLibrary {
public:
    void PlayPreset(HapticPreset preset) override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void LoadClip(const HapticClip& clip) override;
    void Seek(float seconds) override;
    void Play() override;
    void SetLevel(float level) override;
    void SetFrequencyShift(float shift) override;
    HapticCapabilities Capabilities() const override { return capabilities; }

    HapticCapabilities capabilities{true, true, true, true};
    std::vector<std::string> played;
    std::vector<HapticPreset> presets;
    struct Constant {
        float amplitude, frequency, duration;
    };
    std::vector<Constant> constants;
};

class HapticsLibrary {
public:
    static IHapticsLibrary& Current();
    // Null: the silent library again.
    static void Set(std::shared_ptr<IHapticsLibrary> library);
};

}  // namespace Quenor::Vibrations
