/*
 * Checks the recipe parser directly on text in memory, then runs the real sound builder on a
 * recipe file and reads its WAV files back with ReadWav. The parser tests need no files; the
 * builder test works in a temporary folder of its own and removes it at the end.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/assets/SoundRecipe.h"
#include "tools/assets/WavFile.h"

using namespace Lexora::Assets;
namespace fs = std::filesystem;

// The text mixes both kinds of indent, a trailing comment and the sharp in D#5, which must not be
// cut off as a comment. The effect after the music shows that an unindented line ends the loop.
TEST(SoundRecipeTest, ReadsEffectsAndMusicWithTheirVoices) {
    auto file = ParseRecipes(
        "# sounds\n"
        "effect sfx_a: synth 0.1 sine 440 gain -10   # trailing comment\n"
        "\n"
        "music music_b 8 60\n"
        "  pad 4: C3+E3+G3 -\n"
        "\tpluck 0.5: C5 D#5 Eb5 -\n"
        "effect sfx_c: synth 0.2 pluck C5\n",
        "t.recipe");
    // The message is built only on failure, so errors[0] is not touched when the list is empty.
    ASSERT_TRUE(file.errors.empty()) << file.errors[0];
    ASSERT_EQ(file.recipes.size(), 3u);
    EXPECT_EQ(file.recipes[0].name, "sfx_a");
    EXPECT_EQ(file.recipes[0].soxEffects, (std::vector<std::string>{"synth", "0.1", "sine", "440", "gain", "-10"}));
    const auto& m = file.recipes[1];
    EXPECT_EQ(m.kind, SoundRecipe::Kind::Music);
    EXPECT_EQ(m.seconds, 8);
    ASSERT_EQ(m.voices.size(), 2u);
    EXPECT_EQ(m.voices[1].instrument, "pluck");
    EXPECT_EQ(m.voices[1].beats, 0.5);
    EXPECT_EQ(m.voices[0].steps, (std::vector<std::string>{"C3+E3+G3", "-"}));
    EXPECT_EQ(file.recipes[2].name, "sfx_c");
}

TEST(SoundRecipeTest, BadLinesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"effect ../x: synth 1", "t:1: bad sound name '../x'"},
        {"effect Sfx: synth 1", "t:1: bad sound name 'Sfx'"},
        {"effect sfx_a:\n", "t:1: effect 'sfx_a' has no sox effects"},
        {"effect a: synth 1\neffect a: synth 1", "t:2: sound 'a' is made twice"},
        {"music m 0 60\n  pad 1: C3", "t:1: music 'm' needs <seconds> (at most 300) and <bpm>"},
        {"music m 10 60\n  drum 1: C3", "t:2: unknown voice 'drum' (pad, pluck or bell)"},
        {"music m 10 60\n  pad 1: H3", "t:2: bad step 'H3'"},
        {"music m 10 60\n  pad 3: C3", "t:2: the loop of 10.0000 beats is not a whole number of 3.0000-beat steps"},
        {"music m 10 60\n", "t: music 'm' has no voices"},
        {"  pad 1: C3", "t:1: cannot read 'pad 1: C3'"},
        {"sfx_a: synth 1", "t:1: cannot read 'sfx_a: synth 1'"},
    };
    for (const auto& c : cases) {
        auto file = ParseRecipes(c.text, "t");
        ASSERT_FALSE(file.errors.empty()) << c.text;
        // Only the first error is compared, since some cases cause more: a refused voice also
        // leaves its music without voices, and a refused music line makes the voice below it
        // unreadable.
        EXPECT_EQ(file.errors[0], c.error) << c.text;
    }
}

TEST(SoundRecipeTest, BuilderIsDeterministicAndChecksWhatItMade) {
    const fs::path dir = fs::path(testing::TempDir()) / ("lexora_sounds_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "t.recipe") << "effect sfx_t: synth 0.2 pluck C5 gain -6\n"
                                       "effect sfx_silent: synth 0.2 sine 440 gain -90\n"
                                       "music music_t 4 60\n  pad 2: C3+G3 A2+E3\n  pluck 1: C5 - E5 G5\n";
    // Each run gets its own output folder and log, named after its argument, so results can be
    // compared side by side.
    auto run = [&](const std::string& out) {
        std::string cmd = std::string(LEXORA_SOUND_BUILDER) + " " + (dir / out).string() + " " + (dir / "t.recipe").string() +
                          " > " + (dir / (out + ".log")).string() + " 2>&1";
        return std::system(cmd.c_str());
    };
    // The silent effect fails the check: no sounds are reported as made.
    EXPECT_NE(run("a"), 0);
    std::ifstream log(dir / "a.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("'sfx_silent' is silent"), std::string::npos) << text;
    // One failed sound is enough to withhold the stamp, although the other recipes are valid.
    EXPECT_FALSE(fs::exists(dir / "a" / ".stamp"));

    // Opening the file again empties it, so this replaces the recipe with one that lacks the
    // silent effect.
    std::ofstream(dir / "t.recipe") << "effect sfx_t: synth 0.2 pluck C5 gain -6\n"
                                       "music music_t 4 60\n  pad 2: C3+G3 A2+E3\n  pluck 1: C5 - E5 G5\n";
    ASSERT_EQ(run("b"), 0);
    ASSERT_EQ(run("c"), 0);
    for (const char* name : {"sfx_t.wav", "music_t.wav"}) {
        auto b = ReadWav((dir / "b" / name).string());
        auto c = ReadWav((dir / "c" / name).string());
        ASSERT_TRUE(b && c) << name;
        // Two separate builds must agree sample for sample, which covers the plucked notes too, as
        // their synthesis starts from noise.
        EXPECT_EQ(b->samples, c->samples) << name;
    }
    auto music = ReadWav((dir / "b" / "music_t.wav").string());
    // The loop keeps its 4 s because the tail is folded into the start; appended, it would make 7
    // s. The tolerance is about 44 samples.
    EXPECT_NEAR(music->Seconds(), 4.0, 0.001);
    // A successful build leaves no folder of intermediate pieces.
    EXPECT_FALSE(fs::exists(dir / "b" / ".pieces"));
    fs::remove_all(dir);
}
