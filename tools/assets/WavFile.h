// Reads the 16-bit PCM WAV files the sound builder writes (for its checks and its tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lexora::Assets {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved

    double Seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
    // Largest magnitude, 0..1.
    double Peak() const;
};

// Null when the file is missing, not RIFF/WAVE, not 16-bit PCM, or truncated.
std::optional<Wav> ReadWav(const std::string& path);

}  // namespace Lexora::Assets
