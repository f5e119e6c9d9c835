/*
 * Loads a whole WAV file into memory and walks its RIFF chunks up to the samples; a fmt chunk has
 * to come before the data chunk, and other chunks are skipped.
 */
#include "tools/assets/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace Lexora::Assets {

double Wav::Peak() const {
    int peak = 0;
    // Taken as int because the magnitude of -32768 does not fit in a sample; it gives a peak of
    // exactly 1.0.
    for (auto s : samples) peak = std::max(peak, s < 0 ? -int(s) : int(s));
    return peak / 32768.0;
}

std::optional<Wav> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Neither reader checks bounds, so callers must first know that the bytes are there.
    auto u32 = [&](std::size_t at) { return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24; };
    auto u16 = [&](std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    Wav w;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = u32(at + 4);
        std::size_t body = at + 8;
        // Compared with the bytes left, so that a huge size cannot overflow a sum.
        if (size > b.size() - body) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            std::uint16_t format = u16(body);
            w.channels = u16(body + 2);
            w.rate = static_cast<int>(u32(body + 4));
            std::uint16_t bits = u16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format (other writers use it for 16-bit too).
            if ((format != 1 && format != 0xFFFE) || bits != 16 || w.channels < 1) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat) {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), b.data() + body, w.samples.size() * 2);  // little-endian host
            return w;
        }
        // RIFF pads chunks to an even length: a 5-byte body takes up 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace Lexora::Assets
