/*
 * Keeps the process's one haptics library and the fixed name and envelope tables of the presets.
 * The library slot starts with the silent implementation and is never left null, so callers can
 * use Current() without a check. The recording library turns calls into text lines, in call order,
 * and also keeps presets and constants as values.
 */
#include "framework/platform/haptics/Haptics.h"

#include <cstdio>

namespace Quenor::Vibrations {
namespace {

std::shared_ptr<IHapticsLibrary>& Installed() {
    static std::shared_ptr<IHapticsLibrary> library = std::make_shared<SilentHaptics>();
    return library;
}

// %g drops trailing zeros and rounds to six significant digits, so 0.2f is written as "0.2" and
// 100.0f as "100".
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

}  // namespace

const char* PresetName(HapticPreset preset) {
    // Indexed by the enum's value, so the order must follow HapticPreset; a new preset needs its
    // name at the same position.
    static const char* const names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",   "MediumImpact",
                                        "HeavyImpact", "RigidImpact", "SoftImpact", "LightSelection", "Softer"};
    const auto i = static_cast<std::size_t>(preset);
    // A value cast from outside the enum gives "?". Negative values turn into huge indexes and are
    // caught by the same test.
    return i < std::size(names) ? names[i] : "?";
}

const Envelope& PresetEnvelope(HapticPreset preset) {
    // Same order as HapticPreset, one row each. The second row, Success, has amplitude 0.157 at
    // 0.04 s, 0 at 0.08 s and 1 at 0.24 s; flat presets repeat one amplitude at start and end.
    static const Envelope envelopes[] = {
        {{0.0f, 0.471f}, {0.04f, 0.471f}},
        {{0.0f, 0.0f}, {0.04f, 0.157f}, {0.08f, 0.0f}, {0.24f, 1.0f}},
        {{0.0f, 0.0f}, {0.12f, 1.0f}, {0.24f, 0.0f}, {0.28f, 0.47f}},
        {{0.0f, 0.0f}, {0.08f, 0.47f}, {0.12f, 0.0f}, {0.2f, 0.47f}, {0.24f, 0.0f}, {0.4f, 1.0f}, {0.44f, 0.0f}, {0.48f, 0.157f}},
        {{0.0f, 0.078f}, {0.04f, 0.078f}},
        {{0.0f, 0.471f}, {0.08f, 0.471f}},
        {{0.0f, 1.0f}, {0.16f, 1.0f}},
        {{0.0f, 1.0f}, {0.04f, 1.0f}},
        {{0.0f, 0.156f}, {0.16f, 0.156f}},
        {{0.0f, 0.05f}, {0.025f, 0.05f}},
        {{0.0f, 0.039f}, {0.08f, 0.039f}},
    };
    static const Envelope none;
    const auto i = static_cast<std::size_t>(preset);
    // An unknown preset yields an empty envelope, so check for that before reading the first or
    // last point.
    return i < std::size(envelopes) ? envelopes[i] : none;
}

void RecordingHaptics::PlayPreset(HapticPreset preset) {
    presets.push_back(preset);
    played.push_back(std::string("preset ") + PresetName(preset));
}
void RecordingHaptics::PlayEmphasis(float amplitude, float frequency) {
    played.push_back("emphasis " + Number(amplitude) + " " + Number(frequency));
}
void RecordingHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    // Kept unrounded, unlike the text line below.
    constants.push_back({amplitude, frequency, duration});
    played.push_back("constant " + Number(amplitude) + " " + Number(frequency) + " " + Number(duration));
}
void RecordingHaptics::LoadClip(const HapticClip& clip) { played.push_back("load " + clip.name); }
void RecordingHaptics::Seek(float seconds) { played.push_back("seek " + Number(seconds)); }
void RecordingHaptics::Play() { played.push_back("play"); }
void RecordingHaptics::SetLevel(float level) { played.push_back("level " + Number(level)); }
void RecordingHaptics::SetFrequencyShift(float shift) { played.push_back("frequency " + Number(shift)); }

IHapticsLibrary& HapticsLibrary::Current() { return *Installed(); }
void HapticsLibrary::Set(std::shared_ptr<IHapticsLibrary> library) {
    // Null is swapped for a silent library, which keeps the slot filled. The old library is
    // released here, so a reference taken from Current() before may no longer be valid.
    Installed() = library ? std::move(library) : std::make_shared<SilentHaptics>();
}

}  // namespace Quenor::Vibrations
