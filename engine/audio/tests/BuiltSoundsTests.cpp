// The sounds the build synthesises from data/audio: each one loads by name, decodes, is audible and
// unclipped, and has the length its use allows; the loops run into their own start without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"

using namespace Engine;

namespace {

struct Pcm {
    int rate = 0, channels = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // Counts samples, not frames, so the result is a duration for one channel only, which
    // CheckSound expects.
    double Seconds() const { return double(samples.size()) / rate; }
    double Peak() const {
        int p = 0;
        // Widened to int so that -32768 can become 32768, a peak of exactly 1.0; 16384 gives 0.5.
        for (auto s : samples) p = std::max(p, std::abs(int(s)));
        return p / 32768.0;
    }
};

// Walks the chunks and returns at the data chunk, so the format fields stay 0 when "fmt " has not
// come before it. An unreadable file gives an empty buffer and no result.
std::optional<Pcm> Decode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The top byte becomes unsigned before its shift, since a value of 128 or more would reach the
    // sign bit of an int.
    auto u32 = [&](std::size_t i) { return std::uint32_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16) | std::uint32_t(b[i + 3]) << 24; };
    auto u16 = [&](std::size_t i) { return int(b[i] | b[i + 1] << 8); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return std::nullopt;
    Pcm p;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::size_t size = u32(at + 4), body = at + 8;
        // Compared with what is left, which the loop condition keeps from going below zero; adding
        // `size` to `body` is thus avoided before it is checked.
        if (size > b.size() - body) return std::nullopt;
        if (!std::memcmp(b.data() + at, "fmt ", 4)) {
            p.channels = u16(body + 2);
            p.rate = int(u32(body + 4));
            p.bits = u16(body + 14);
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            p.samples.resize(size / 2);
            std::memcpy(p.samples.data(), b.data() + body, p.samples.size() * 2);
            return p;
        }
        // Chunks start at even offsets: a size of 15 moves on by 16.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
};

// A failed ASSERT leaves only this function, so the caller carries on with its next sound.
void CheckSound(const Expect& e) {
    SCOPED_TRACE(e.name);
    auto clip = AudioClip::LoadByName(e.name);
    ASSERT_TRUE(clip) << "build the lexora_assets target";
    EXPECT_EQ(clip->Name(), e.name);
    auto pcm = Decode(clip->Path());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->rate, 44100);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->bits, 16);
    EXPECT_GE(pcm->Seconds(), e.minSeconds);
    EXPECT_LE(pcm->Seconds(), e.maxSeconds);
    EXPECT_GT(pcm->Peak(), 0.05) << "too quiet";
    EXPECT_LT(pcm->Peak(), 0.95) << "too loud, or clipped";
}

}  // namespace

TEST(BuiltSoundsTest, EffectsAreShortAudibleAndUnclipped) {
    const Expect effects[] = {
        {"sfx_tap", 0.03, 0.5},         {"sfx_tile_select", 0.03, 0.5}, {"sfx_trace_step", 0.03, 0.5},
        {"sfx_trace_step_6", 0.03, 0.5}, {"sfx_correct", 0.1, 0.5},     {"sfx_wrong", 0.1, 0.5},
        {"sfx_already_found", 0.1, 0.5}, {"sfx_win", 0.5, 3.0},        {"sfx_coin", 0.1, 0.5},
        {"sfx_popup_open", 0.05, 0.5},   {"sfx_popup_close", 0.05, 0.5},
    };
    for (const auto& e : effects) CheckSound(e);
}

TEST(BuiltSoundsTest, MusicLoopsAreLongAndSeamless) {
    for (const char* name : {"music_menu", "music_gameplay", "music_daily"}) {
        CheckSound({name, 30, 60});
        auto clip = AudioClip::LoadByName(name);
        // CheckSound may have given up on this sound without ending the test, so the clip is
        // checked again before use.
        ASSERT_TRUE(clip);
        auto pcm = Decode(clip->Path());
        ASSERT_TRUE(pcm && pcm->samples.size() > 2);
        // The jump from the last sample back to the first is no larger than the music's own steps.
        const auto& s = pcm->samples;
        int largestStep = 0;
        // With samples 0, 5, 3 the largest step is 5 and the jump from 3 back to 0 is 3, which
        // passes.
        for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
    }
}

TEST(BuiltSoundsTest, NamesThatAreNotPlainOrNotBuiltGiveNoClipAndOneError) {
    // Covers a missing file, separators, an absolute path, an empty name, a leading dot and a ".."
    // behind a real file name.
    for (const char* name : {"sfx_no_such_sound", "../audio/sfx_tap", "audio/sfx_tap", "/etc/passwd", "", ".stamp",
                             "sfx_tap.wav/.."}) {
        SCOPED_TRACE(name);
        Debug::Capture log;
        EXPECT_EQ(AudioClip::LoadByName(name), nullptr);
        auto lines = log.Lines();
        // Exactly one line, so a refusal may not be reported twice; it also guards the index
        // below.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, LogType::Error);
    }
}
