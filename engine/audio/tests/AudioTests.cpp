/*
 * Checks the audio layer along two routes: against the silent backend, where the recorded call
 * lines must match exactly, and against SDL_mixer on SDL's dummy driver, where files written to a
 * per-process folder are loaded and played. One table of hand-built headers feeds both the header
 * check and the mixer, so a problem text must match in both places. The backend is process-wide
 * state, so tests that change it put the silent one back at their end, and device tests skip
 * themselves when no device opens.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"

using namespace Engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Reset();
        silent = Audio::Silent();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `silent`
        // without a null check.
        ASSERT_NE(silent, nullptr);
    }
    void TearDown() override { Audio::Reset(); }
    SilentAudioBackend* silent = nullptr;
};

// Tests run as parallel processes: one folder per process, removed when the process ends.
const std::string& Scratch() {
    struct Folder {
        std::filesystem::path path = std::filesystem::path(testing::TempDir()) / ("lexora_audio_" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        // Runs at process exit, where an exception leaving the destructor would terminate the
        // process; the error_code overload reports filesystem errors without throwing.
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    static const std::string prefix = folder.path.string() + "/";
    return prefix;
}

// A short 16-bit mono WAV of silence.
std::string WriteWav(const std::string& name) {
    std::string path = Scratch() + name;
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory, which is the order WAV wants on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 4410 samples at 44100 per second last a tenth of a second.
    const std::uint32_t samples = 4410, rate = 44100;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight bytes: 36 bytes of remaining headers plus 4410 * 2
    // bytes of samples make 8856.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
    return path;
}

// A sound file's header, chunk by chunk: what a bad file on disk can hold.
struct Header {
    const char* name;
    std::string bytes;
    const char* problem;   // what SoundFileProblem says; "" for none
};

// Least significant byte first, built by shifting so the host's byte order plays no part: Le(16,
// 2) gives 10 00 in hex.
std::string Le(std::uint32_t v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
}
// Most significant byte first, as AIFF stores numbers: Be(16, 2) gives 00 10 in hex.
std::string Be(std::uint32_t v, int n) {
    std::string out;
    for (int i = n - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
}
// The stored size counts the body alone, not the zero byte that follows an odd body: a 3-byte body
// is stored as size 3 and takes 12 bytes in all. `id` must have four characters.
std::string Chunk(const char* id, const std::string& body, bool littleEndian = true) {
    return std::string(id, 4) + (littleEndian ? Le(static_cast<std::uint32_t>(body.size()), 4) : Be(static_cast<std::uint32_t>(body.size()), 4)) +
           body + (body.size() % 2 ? std::string(1, '\0') : "");
}
// The fields add up to 16 bytes; `size` then pads with zeros (40 for the extensible case) or cuts
// (14 loses the bits per sample). The rates stay the one-channel figures whatever `channels` says.
std::string Format(std::uint16_t tag, std::uint16_t channels, std::size_t size = 16) {
    std::string f = Le(tag, 2) + Le(channels, 2) + Le(44100, 4) + Le(88200, 4) + Le(2, 2) + Le(16, 2);
    f.resize(size, '\0');
    return f;
}
std::string Wave(const std::string& chunks) { return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks; }
std::string Aiff(std::uint16_t channels) {
    // The explicit length 10 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    std::string comm = Be(channels, 2) + Be(50, 4) + Be(16, 2) + std::string("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10);
    std::string chunks = Chunk("COMM", comm, false) + Chunk("SSND", std::string(108, '\0'), false);
    return "FORM" + Be(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "AIFF" + chunks;
}

// The rows with a chunk ahead of the format chunk catch a reader that looks for the channel count
// at a fixed offset. The LIST body is 8 + 4 + 3 = 15 bytes, so it is padded, and a walk that
// forgets the pad byte misses the "fmt " id after it. The last row is neither WAV nor AIFF and
// must be reported as no problem.
std::vector<Header> Headers() {
    const std::string data = Chunk("data", std::string(100, '\0'));
    const char* none = "the header names no channels";
    return {
        {"PCM, one channel", Wave(Chunk("fmt ", Format(1, 1)) + data), ""},
        {"PCM, no channels", Wave(Chunk("fmt ", Format(1, 0)) + data), none},
        {"float, no channels", Wave(Chunk("fmt ", Format(3, 0)) + data), none},
        {"A-law, no channels", Wave(Chunk("fmt ", Format(6, 0)) + data), none},
        {"extensible, no channels", Wave(Chunk("fmt ", Format(0xFFFE, 0, 40)) + data), none},
        {"the format after the data", Wave(data + Chunk("fmt ", Format(1, 0))), none},
        {"a list chunk first", Wave(Chunk("LIST", "INFOISFT" + Le(3, 4) + "abc") + Chunk("fmt ", Format(1, 0)) + data), none},
        {"no format chunk", Wave(data), "a WAV file without a whole format chunk"},
        {"a format chunk cut short", Wave(Chunk("fmt ", Format(1, 1, 14)) + data), "a WAV file without a whole format chunk"},
        {"AIFF, two channels", Aiff(2), ""},
        {"AIFF, no channels", Aiff(0), none},
        {"not a sound", "not a sound at all", ""},
    };
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::string path = Scratch() + name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

// The decoder would divide by a header's channel count: such a file is named before it gets there.
TEST(SoundFiles, HeadersTheDecoderCannotTakeAreNamed) {
    for (const auto& h : Headers()) {
        // Each row overwrites the same file. The AIFF rows carry a .wav name too, so the format
        // has to be recognised from the content.
        auto problem = SoundFileProblem(WriteFile("header.wav", h.bytes));
        EXPECT_EQ(problem.value_or(""), h.problem) << h.name;
    }
    EXPECT_FALSE(SoundFileProblem("/nonexistent/sound.wav"));
}

// Every bad file, as music and as an effect, is logged and skipped; the good ones play.
TEST(AudioMixerTest, BadSoundFilesAreSkippedOnTheDummyDevice) {
    // Has to be set before Init, which opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::Init()) GTEST_SKIP() << "SDL_mixer could not open the dummy audio device";
    int n = 0;
    for (const auto& h : Headers()) {
        Debug::Capture log;
        auto clip = AudioClip::Load(WriteFile("mixer" + std::to_string(n++) + ".wav", h.bytes));
        // Loading succeeds even for a bad header, because decoding waits until the first play.
        ASSERT_TRUE(clip) << h.name;
        AudioSource source;
        source.clip = clip;
        source.Play();
        source.PlayOneShot(clip);
        // True when the problem text is not empty. The other rows only have to get through both
        // calls without a crash.
        if (*h.problem) {
            EXPECT_FALSE(source.IsPlaying()) << h.name;
            EXPECT_TRUE(log.Contains(LogType::Warning, h.problem)) << h.name;
        }
        source.Stop();
    }
    Audio::Reset();
}

TEST_F(AudioTest, MusicSourceAndOneShotsAreRecordedInOrder) {
    AudioSource music;
    music.clip = AudioClip::Create("menu");
    music.loop = true;
    // Set before Play, while the source does not own the music, so it adds no SetMusicVolume line;
    // the 0.9 shows up in the PlayMusic line instead.
    music.SetVolume(0.9f);
    AudioSource sfx;
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    sfx.PlayOneShot(AudioClip::Create("tap"));
    sfx.PlayOneShot(AudioClip::Create("tap"), 0.5f);   // overlaps the first, music keeps playing
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(sfx.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.UnPause();
    music.SetVolume(0.25f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    music.Stop();   // not playing any more: no second call
    EXPECT_EQ(silent->CallLines(),
              (std::vector<std::string>{"PlayMusic(menu, loop, 0.9)", "PlayOneShot(tap, 1)", "PlayOneShot(tap, 0.5)",
                                        "PauseMusic()", "ResumeMusic()", "SetMusicVolume(0.25)", "StopMusic()"}));
}

TEST_F(AudioTest, SecondSourceTakesTheMusicStream) {
    AudioSource a, b;
    a.clip = AudioClip::Create("one");
    b.clip = AudioClip::Create("two");
    a.Play();
    b.Play();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    a.Stop();    // no longer its stream: must not stop b's music
    a.SetVolume(0.1f);
    EXPECT_TRUE(b.IsPlaying());
    // Neither the takeover nor a's later Stop and SetVolume adds a line: PlayMusic itself replaces
    // the old track.
    EXPECT_EQ(silent->CallLines(), (std::vector<std::string>{"PlayMusic(one, once, 1)", "PlayMusic(two, once, 1)"}));
}

TEST_F(AudioTest, DestroyedSourceStopsItsMusicAndMuteSilences) {
    {
        AudioSource s;
        s.clip = AudioClip::Create("theme");
        // Mute does not hold calls back: the music and the effect are still sent to the backend,
        // with volume 0.
        s.SetMute(true);
        s.Play();
        s.PlayOneShot(AudioClip::Create("ding"));
    }
    EXPECT_EQ(silent->CallLines(),
              (std::vector<std::string>{"PlayMusic(theme, once, 0)", "PlayOneShot(ding, 0)", "StopMusic()"}));
}

TEST(AudioClipTest, MissingFileGivesNoClip) {
    EXPECT_EQ(AudioClip::Load("/nonexistent/sound.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load(""), nullptr);
}

TEST(AudioMixerTest, PlaysOnTheDummyDeviceWithoutCrashing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Captures from before Init on, so the warning checked at the end is found wherever playback
    // logs it.
    Debug::Capture log;
    if (!Audio::Init()) GTEST_SKIP() << "SDL_mixer could not open the dummy audio device";
    EXPECT_EQ(Audio::Backend().Name(), "SDL_mixer");
    auto clip = AudioClip::Load(WriteWav("beep.wav"));
    ASSERT_TRUE(clip);
    AudioSource music;
    music.clip = clip;
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    for (int i = 0; i < 20; ++i) music.PlayOneShot(clip);   // more than the channels: extra ones are dropped
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // A clip whose file is not a sound: a warning, no crash.
    std::string bad = Scratch() + "not_sound.wav";
    std::ofstream(bad) << "not a sound";
    auto badClip = AudioClip::Load(bad);
    ASSERT_TRUE(badClip);
    music.PlayOneShot(badClip);
    music.clip = badClip;
    // The stream was stopped above, so a failed load must leave it idle instead of counting as
    // playing.
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "cannot load"));
    // `music` outlives this call, so its destructor runs with the silent backend in use.
    Audio::Reset();
    EXPECT_NE(Audio::Silent(), nullptr);
}
