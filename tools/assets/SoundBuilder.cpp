// lexora_sound_builder <out-dir> <recipe>…: synthesises every sound of the recipe files with SoX into
// <out-dir>/<name>.wav, then checks each one (readable, not silent, not clipped).
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/assets/SoundRecipe.h"
#include "tools/assets/WavFile.h"

// Turns recipe files into checked WAV files in two phases. The first parses every recipe file and
// gathers all errors, so one run reports them together and no sound is made from a faulty set. The
// second plans each sound as a list of sox commands, runs them one after another and reads the
// finished WAV back to check its peak. The stamp file is written only when both phases end without
// an error.
extern char** environ;

namespace fs = std::filesystem;
using namespace Lexora::Assets;

namespace {

// sox by its argument list: no shell ever reads a recipe.
bool RunSox(const SoxCommand& args) {
    std::vector<char*> argv;
    std::string program = "sox";
    argv.push_back(program.data());
    // The argument vector takes mutable char pointers, so the strings are copied first. The
    // pointers refer into this copy, which must stay alive and unchanged until the spawn call
    // returns.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "sound builder: cannot start sox (is it installed?)\n";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    // A sox ended by a signal counts as failed, just like a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Joined(const SoxCommand& c) {
    std::string s = "sox";
    for (const auto& a : c) s += " " + a;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lexora_sound_builder <out-dir> <recipe>...\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    std::vector<SoundRecipe> all;
    std::set<std::string> names;
    int errors = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        std::ifstream in(argv[i]);
        // The regular-file test is needed because opening a directory as a stream can succeed on
        // Linux.
        if (!fs::is_regular_file(argv[i], ec) || !in) {
            std::cerr << argv[i] << ": cannot read a recipe file there\n";
            ++errors;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto file = ParseRecipes(text.str(), fs::path(argv[i]).filename().string());
        for (const auto& e : file.errors) std::cerr << e << "\n";
        if (file.recipes.empty() && file.errors.empty()) {
            std::cerr << argv[i] << ": holds no sound recipe\n";
            ++errors;
        }
        errors += static_cast<int>(file.errors.size());
        for (auto& r : file.recipes) {
            // The name is also the output file name, so a second "click" from another recipe file
            // would overwrite the first.
            if (!names.insert(r.name).second) {
                std::cerr << argv[i] << ": sound '" << r.name << "' is also made by another recipe file\n";
                ++errors;
                continue;
            }
            all.push_back(std::move(r));
        }
    }
    if (errors) return 1;

    std::error_code ec;
    const fs::path tmp = outDir / ".pieces";
    // This also creates the output folder, the parent of the pieces folder.
    fs::create_directories(tmp, ec);
    if (ec) {
        std::cerr << "sound builder: cannot make " << tmp << ": " << ec.message() << "\n";
        return 1;
    }
    for (const auto& r : all) {
        for (const auto& cmd : PlanSound(r, outDir.string(), tmp.string())) {
            if (!RunSox(cmd)) {
                std::cerr << "sound builder: '" << r.name << "' failed: " << Joined(cmd) << "\n";
                ++errors;
                // Later commands of a sound may need the pieces of earlier ones, so the first
                // failure ends it.
                break;
            }
        }
        if (errors) break;
        auto wav = ReadWav((outDir / (r.name + ".wav")).string());
        if (!wav) {
            std::cerr << "sound builder: '" << r.name << "' is not a readable 16-bit WAV\n";
            ++errors;
        } else if (wav->Peak() < 0.01) {
            std::cerr << "sound builder: '" << r.name << "' is silent\n";
            ++errors;
        } else if (wav->Peak() >= 0.999) {
            std::cerr << "sound builder: '" << r.name << "' clips (peak " << wav->Peak() << ")\n";
            ++errors;
        }
    }
    // The pieces go on failure too, and an error in removing them is ignored.
    fs::remove_all(tmp, ec);
    if (errors) return 1;
    std::ofstream(outDir / ".stamp") << all.size() << " sounds\n";
    std::cout << "sound builder: " << all.size() << " sounds in " << outDir.string() << "\n";
    return 0;
}
