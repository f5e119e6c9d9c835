/*
 * Turns recipe text into SoX argument lists; nothing here runs SoX. ParseRecipes reads the text
 * line by line and gathers recipes and errors side by side, so a bad line does not stop the rest.
 * PlanSound turns one recipe into commands: a single run for an effect, and for music the notes,
 * then the voices, the mix, and the cut that folds the reverb tail into the start. The commands
 * must run in the order given, since later ones read files that earlier ones write. PlanSound
 * checks nothing itself: it counts on the parser for positive numbers and non-empty steps and
 * voices.
 */
#include "tools/assets/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace Lexora::Assets {
namespace {

constexpr const char* kRate = "44100";
constexpr double kTail = 3.0;  // seconds of reverb tail folded back into a loop's start

// The '\r' is stripped too, since getline leaves it on lines with Windows endings and a blank line
// would otherwise not look empty.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A comment starts at a '#' that begins a word (a '#' inside a note such as D#5 is a sharp).
std::string WithoutComment(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
    return s;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts a finite number above zero that fills the whole word: "4x" fails because stod stops
// after one character, and "abc" because stod throws. Zero must be refused because beats and bpm
// are later divisors. On failure *out is left as it was.
bool ParseNumber(const std::string& s, double* out) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v) || v <= 0) return false;
        *out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// C4, A#3, Eb5: a note SoX understands.
bool IsNote(const std::string& s) {
    if (s.size() < 2 || s.size() > 3 || s[0] < 'A' || s[0] > 'G') return false;
    if (s.size() == 3 && s[1] != '#' && s[1] != 'b') return false;
    return s.back() >= '0' && s.back() <= '8';
}

// A rest stands alone; it cannot be part of a chord. An empty part fails too: in "C3+" the second
// part is "", which is too short for IsNote.
bool IsStep(const std::string& s) {
    if (s == "-") return true;
    std::size_t start = 0;
    while (true) {
        auto plus = s.find('+', start);
        if (!IsNote(s.substr(start, plus == std::string::npos ? std::string::npos : plus - start))) return false;
        if (plus == std::string::npos) return true;
        start = plus + 1;
    }
}

// Splits at '+' as IsStep does but checks nothing, so the step must have passed IsStep: "C3+E3+G3"
// gives three tones, "C4" one.
std::vector<std::string> Tones(const std::string& step) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto plus = step.find('+', start);
        out.push_back(step.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) return out;
        start = plus + 1;
    }
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// 32-bit float pieces, so mixing never clips before the last step.
SoxCommand Piece(std::initializer_list<std::string> head) {
    // -R makes SoX's random generators repeat, -D turns dither off and -V1 keeps messages to
    // failures. They are global options, so they lead every command.
    SoxCommand c{"-R", "-D", "-V1"};
    c.insert(c.end(), head);
    return c;
}
// SoX applies format options to the file named next, so these go directly before an output name.
const std::vector<std::string> kFloatOut{"-e", "floating-point", "-b", "32"};

void Append(SoxCommand& c, const std::vector<std::string>& more) { c.insert(c.end(), more.begin(), more.end()); }

// The notes of one voice: a soft envelope per instrument, quiet enough that voices can be summed.
SoxCommand NoteCommand(const std::string& instrument, const std::string& step, double seconds, const std::string& out) {
    SoxCommand c = Piece({"-r", kRate});
    // A rest becomes real silence of the step's length; without it the notes after it would move
    // forward when the voice is joined.
    if (step == "-") {
        Append(c, {"-c", "1", "-n"});
        Append(c, kFloatOut);
        Append(c, {out, "trim", "0", Num(seconds)});
        return c;
    }
    auto tones = Tones(step);
    // One channel per tone, because synth gives each wave and pitch pair its own channel. For
    // "C3+E3+G3" that is three channels, which "remix -" then brings down to one.
    Append(c, {"-c", std::to_string(tones.size()), "-n"});
    Append(c, kFloatOut);
    c.push_back(out);
    Append(c, {"synth", Num(seconds)});
    const std::string wave = instrument == "pad" ? "triangle" : instrument == "pluck" ? "pluck" : "sine";
    for (const auto& t : tones) Append(c, {wave, t});
    if (tones.size() > 1) Append(c, {"remix", "-"});
    if (instrument == "pad") {
        // Each fade takes a third of the step, at most 1.5 s, so the two never meet: a 2 s step
        // fades for 0.6667 s at each end, a 6 s step for 1.5 s. "gain -n" then sets the peak to a
        // fixed level, so a chord peaks no higher than a single note.
        double edge = std::min(seconds / 3, 1.5);
        Append(c, {"lowpass", "900", "fade", "h", Num(edge), Num(seconds), Num(edge), "gain", "-n", "-22"});
    } else if (instrument == "pluck") {
        // The 5 ms fade-in avoids a click at the start, and the fade-out over 90% of the step lets
        // the note die away before the next.
        Append(c, {"lowpass", "2500", "fade", "q", "0.005", Num(seconds), Num(seconds * 0.9), "gain", "-n", "-16"});
    } else {
        Append(c, {"fade", "q", "0.003", Num(seconds), Num(seconds * 0.95), "gain", "-n", "-20"});
    }
    return c;
}

}  // namespace

// The name becomes part of file paths in PlanSound, so a slash or a dot must not get through.
bool IsSoundName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

RecipeFile ParseRecipes(const std::string& text, const std::string& source) {
    RecipeFile file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Points into file.recipes, which may move its elements when it grows. Each unindented line
    // clears the pointer before anything is pushed, so it is not used after a move.
    SoundRecipe* music = nullptr;
    auto error = [&](const std::string& what) { file.errors.push_back(source + ":" + std::to_string(lineNo) + ": " + what); };
    std::set<std::string> names;
    // Effects and music share one set of names, since both end up as <name>.wav. A name is taken
    // even if the rest of its line is then refused.
    auto addName = [&](const std::string& name) {
        if (!IsSoundName(name)) return error("bad sound name '" + name + "'"), false;
        if (!names.insert(name).second) return error("sound '" + name + "' is made twice"), false;
        return true;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Taken from the raw line, because Trim removes the indent that marks a voice line.
        bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        std::string line = Trim(WithoutComment(raw));
        // Leaves before the music pointer is cleared, so blank lines and comments may stand
        // between the voices of one loop.
        if (line.empty()) continue;
        auto colon = line.find(':');
        auto head = Words(line.substr(0, colon));
        if (!indented) music = nullptr;
        if (!indented && head.size() == 2 && head[0] == "effect" && colon != std::string::npos) {
            if (!addName(head[1])) continue;
            SoundRecipe r;
            r.name = head[1];
            r.soxEffects = Words(line.substr(colon + 1));
            if (r.soxEffects.empty()) {
                error("effect '" + r.name + "' has no sox effects");
                continue;
            }
            file.recipes.push_back(std::move(r));
        } else if (!indented && head.size() == 4 && head[0] == "music" && colon == std::string::npos) {
            if (!addName(head[1])) continue;
            SoundRecipe r;
            r.kind = SoundRecipe::Kind::Music;
            r.name = head[1];
            // When this fails the music pointer stays null, so the voice lines below are reported
            // as unreadable too.
            if (!ParseNumber(head[2], &r.seconds) || !ParseNumber(head[3], &r.bpm) || r.seconds > 300) {
                error("music '" + r.name + "' needs <seconds> (at most 300) and <bpm>");
                continue;
            }
            file.recipes.push_back(std::move(r));
            music = &file.recipes.back();
        } else if (indented && music && head.size() == 2 && colon != std::string::npos) {
            Voice v;
            v.instrument = head[0];
            v.steps = Words(line.substr(colon + 1));
            if (v.instrument != "pad" && v.instrument != "pluck" && v.instrument != "bell") {
                error("unknown voice '" + v.instrument + "' (pad, pluck or bell)");
                continue;
            }
            if (!ParseNumber(head[1], &v.beats) || v.steps.empty()) {
                error("a voice needs <beats> and at least one step");
                continue;
            }
            bool ok = true;
            // Runs through the whole list so that every bad step is reported, not just the first.
            for (const auto& s : v.steps)
                if (!IsStep(s)) {
                    error("bad step '" + s + "'");
                    ok = false;
                }
            // The steps must fill the loop exactly: 8 s at 60 bpm is 8 beats, so 4-beat steps fit
            // twice, while 10 beats in 3-beat steps give 3.33 and are refused. The small tolerance
            // absorbs floating-point error.
            double loopBeats = music->seconds * music->bpm / 60;
            double steps = loopBeats / v.beats;
            if (std::abs(steps - std::round(steps)) > 1e-6) {
                error("the loop of " + Num(loopBeats) + " beats is not a whole number of " + Num(v.beats) + "-beat steps");
                ok = false;
            }
            if (ok) music->voices.push_back(std::move(v));
        } else {
            error("cannot read '" + line + "'");
        }
    }
    // Can only be known once all lines are read, so this error has no line number. It also appears
    // when every voice of a loop was refused.
    for (const auto& r : file.recipes)
        if (r.kind == SoundRecipe::Kind::Music && r.voices.empty()) file.errors.push_back(source + ": music '" + r.name + "' has no voices");
    return file;
}

std::vector<SoxCommand> PlanSound(const SoundRecipe& recipe, const std::string& outDir, const std::string& tmpDir) {
    std::vector<SoxCommand> plan;
    const std::string out = outDir + "/" + recipe.name + ".wav";
    if (recipe.kind == SoundRecipe::Kind::Effect) {
        SoxCommand c = Piece({"-r", kRate, "-c", "1", "-n", "-b", "16", out});
        Append(c, recipe.soxEffects);
        plan.push_back(std::move(c));
        return plan;
    }
    const std::string base = tmpDir + "/" + recipe.name;
    const double beat = 60.0 / recipe.bpm;
    std::vector<std::string> voiceFiles;
    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        const Voice& voice = recipe.voices[v];
        const double stepSeconds = voice.beats * beat;
        // Rounded, not truncated, since the division may land just under the whole number that the
        // parser checked.
        const auto count = static_cast<std::size_t>(std::llround(recipe.seconds / stepSeconds));
        // One file per distinct step, named by its place in the step list; the voice repeats them.
        std::map<std::string, std::string> files;
        for (std::size_t i = 0; i < voice.steps.size(); ++i) {
            const auto& step = voice.steps[i];
            if (files.count(step)) continue;
            std::string file = base + "_v" + std::to_string(v) + "_s" + std::to_string(i) + ".wav";
            files[step] = file;
            plan.push_back(NoteCommand(voice.instrument, step, stepSeconds, file));
        }
        SoxCommand join = Piece({});
        // The step list starts over when it runs out and may be cut mid-pattern: 4 steps in a loop
        // of 6 play 0 1 2 3 0 1. Given several inputs without -m, SoX plays them one after
        // another.
        for (std::size_t i = 0; i < count; ++i) join.push_back(files[voice.steps[i % voice.steps.size()]]);
        const std::string voiceFile = base + "_v" + std::to_string(v) + ".wav";
        Append(join, kFloatOut);
        join.push_back(voiceFile);
        plan.push_back(std::move(join));
        voiceFiles.push_back(voiceFile);
    }
    const std::string full = base + "_full.wav", head = base + "_head.wav", tail = base + "_tail.wav";
    SoxCommand mix = Piece({});
    // SoX's -m needs at least two inputs, so a lone voice is passed as a plain one.
    if (voiceFiles.size() == 1) {
        mix.push_back(voiceFiles[0]);
    } else {
        mix.push_back("-m");  // the voices summed as they are: each note is already quiet
        // Without an explicit -v, SoX would scale each of n mixed inputs by 1/n.
        for (const auto& f : voiceFiles) Append(mix, {"-v", "1", f});
    }
    Append(mix, kFloatOut);
    // The added silence gives the reverb room to ring out after the last note: an 8 s loop makes
    // an 11 s file.
    Append(mix, {full, "pad", "0", Num(kTail), "reverb", "40", "50", "70", "100", "10"});
    plan.push_back(std::move(mix));
    SoxCommand h = Piece({full});
    Append(h, kFloatOut);
    Append(h, {head, "trim", "0", Num(recipe.seconds)});
    plan.push_back(std::move(h));
    SoxCommand t = Piece({full});
    Append(t, kFloatOut);
    Append(t, {tail, "trim", Num(recipe.seconds)});
    plan.push_back(std::move(t));
    // Both inputs start at time zero, so the tail lies over the loop's first seconds and an 8 s
    // loop stays 8 s long. The peak is set here, after the last sum and before the samples become
    // 16-bit.
    SoxCommand wrap = Piece({"-m", "-v", "1", head, "-v", "1", tail, "-b", "16", out, "gain", "-n", "-6"});
    plan.push_back(std::move(wrap));
    return plan;
}

}  // namespace Lexora::Assets
