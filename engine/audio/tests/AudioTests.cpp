#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"

using namespace Engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Reset();
        silent = Audio::Silent();
        ASSERT_NE(silent, nullptr);
    }
    void TearDown() override { Audio::Reset(); }
    SilentAudioBackend* silent = nullptr;
};

// A short 16-bit mono WAV of silence.
std::string WriteWav(const std::string& name) {
    // Tests run as parallel processes: one file name per process.
    std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t samples = 4410, rate = 44100;
    out.write("RIFF", 4);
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

}  // namespace

TEST_F(AudioTest, MusicSourceAndOneShotsAreRecordedInOrder) {
    AudioSource music;
    music.clip = AudioClip::Create("menu");
    music.loop = true;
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
    EXPECT_EQ(silent->CallLines(), (std::vector<std::string>{"PlayMusic(one, once, 1)", "PlayMusic(two, once, 1)"}));
}

TEST_F(AudioTest, DestroyedSourceStopsItsMusicAndMuteSilences) {
    {
        AudioSource s;
        s.clip = AudioClip::Create("theme");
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
    Debug::Capture log;
    if (!Audio::Init()) GTEST_SKIP() << "SDL_mixer could not open the dummy audio device";
    EXPECT_EQ(Audio::Backend().Name(), "SDL_mixer");
    auto clip = AudioClip::Load(WriteWav("lexora_beep.wav"));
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
    std::string bad = testing::TempDir() + std::to_string(getpid()) + "_lexora_not_sound.wav";
    std::ofstream(bad) << "not a sound";
    auto badClip = AudioClip::Load(bad);
    ASSERT_TRUE(badClip);
    music.PlayOneShot(badClip);
    music.clip = badClip;
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "cannot load"));
    Audio::Reset();
    EXPECT_NE(Audio::Silent(), nullptr);
}
