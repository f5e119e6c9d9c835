// Sound recipes (data/audio/*.recipe): the game's effects and music loops, synthesised with SoX.
//
//   # a comment runs to the end of its line (a '#' that begins a word)
//   effect <name>: <sox effects>             one sox run from silence: sox -n <name>.wav <sox effects>
//   music <name> <seconds> <bpm>              a loop, made of the voice lines that follow it
//     <voice> <beats>: <step> <step> …        voice pad, pluck or bell; each step lasts <beats> beats;
//                                             a step is a note (C4, A#3), a chord (C3+E3+G3) or "-" (rest);
//                                             the steps repeat until the loop is full
//
// A loop is rendered one length plus a reverb tail, and the tail is mixed back into its start, so the
// end runs into the beginning without a seam. Every output is 16-bit mono at 44.1 kHz, and deterministic
// (SoX in repeatable mode, no dither).
#pragma once

#include <string>
#include <vector>

namespace Lexora::Assets {

struct Voice {
    std::string instrument;          // "pad", "pluck", "bell"
    double beats = 1;                // per step
    std::vector<std::string> steps;  // "C4", "C3+E3+G3", "-"
};

struct SoundRecipe {
    enum class Kind { Effect, Music };
    Kind kind = Kind::Effect;
    std::string name;
    std::vector<std::string> soxEffects;  // Effect
    double seconds = 0;                   // Music
    double bpm = 0;
    std::vector<Voice> voices;
};

struct RecipeFile {
    std::vector<SoundRecipe> recipes;
    std::vector<std::string> errors;  // "<source>:<line>: <what>"
};

// Parses one recipe file's text; `source` names it in the errors.
RecipeFile ParseRecipes(const std::string& text, const std::string& source);

// Sound names are file names: lower-case letters, digits and '_'.
bool IsSoundName(const std::string& name);

// One sox run: its arguments after the program name.
using SoxCommand = std::vector<std::string>;

// The sox runs that make `recipe` into <outDir>/<name>.wav, using `tmpDir` for the pieces.
std::vector<SoxCommand> PlanSound(const SoundRecipe& recipe, const std::string& outDir, const std::string& tmpDir);

}  // namespace Lexora::Assets
