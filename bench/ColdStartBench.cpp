// Cold start of the game as `lexora --headless` composes it, from a fresh data folder with English
// stored (so the loader routes to level 1): each iteration starts a new process (this program again)
// and times process start → end of the first frame → the board drawn (its tiles rising in) → the
// board's input open (after the tiles' load animation, 0.9 s of the game's own), then reads the
// resident memory in gameplay and the game's heap by owner: textures and atlases, glyph atlases (CPU
// pixels and the renderer's copies, which the software renderer keeps in the heap too), the word
// graph, level data, and the rest. The baseline is the same start with the dictionary load left out
// (its word graphs not found), so the ratio is what the dictionary costs the start. The frame loop
// draws only frames that changed, as `lexora` does without --frames; BM_ColdStartDrawingEveryFrame
// draws every one (as this benchmark did before). Each start's trace (engine/core/StartupTrace.h)
// gives the time of each phase and of each step and service of the start-up, printed after the runs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/GameProcess.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/StartupTrace.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/DictionaryService.h"

namespace {

using Figures = std::map<std::string, double>;
constexpr double MiB = 1024.0 * 1024.0;

template <class V> double Capacity(const V& v) { return static_cast<double>(v.capacity() * sizeof(typename V::value_type)); }

// What the English word graph the game loaded holds, read again from the same file.
double WordGraphBytes() {
    const auto path = DictionaryService::DawgLoader::PathFor(Engine::Application::StreamingAssetsPath(), "EN");
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto g = DictionaryService::DawgLoader::Parse(bytes);
    if (!g) return 0;
    return Capacity(g->firstEdge) + Capacity(g->isEndOfWord) + Capacity(g->labels) + Capacity(g->targets) +
           Capacity(g->base) + Capacity(g->slots) + Capacity(g->slotTargets) + Capacity(g->codes) + sizeof(*g);
}

// The heap and its owners now, in bytes.
Figures HeapByOwner(bool withDictionary) {
    const struct mallinfo2 heap = mallinfo2();
    Figures f;
    f["heap"] = static_cast<double>(heap.uordblks + heap.hblkhd);
    f["driver"] = static_cast<double>(Engine::Renderer::DriverHeapBytes());
    for (const auto& [use, m] : Engine::Texture::MemoryByUse()) {
        const bool glyphs = use == Engine::TextureUse::GlyphAtlas;
        f[glyphs ? "glyph_cpu" : "texture_cpu"] += static_cast<double>(m.cpuBytes);
        f["texture_gpu"] += static_cast<double>(m.gpuBytes);
        f["use_" + std::to_string(static_cast<int>(use))] = static_cast<double>(m.gpuBytes);
    }
    f["level_data"] = static_cast<double>(Engine::Resources::OpenPackBytes());
    f["word_graph"] = withDictionary ? WordGraphBytes() : 0;
    f["own"] = f["heap"] - f["driver"];
    f["rest"] = f["own"] - f["texture_cpu"] - f["glyph_cpu"] - f["level_data"] - f["word_graph"];
    return f;
}

// The resident pages by mapping, in bytes: the software renderer's libraries (the shader compiler
// and the rasteriser), the game's own libraries, the other libraries and files, and the anonymous
// pages (the heap, thread stacks). With the driver's heap, the first is the rasteriser's share.
Figures ResidentByMapping() {
    std::ifstream smaps("/proc/self/smaps");
    // The build tree: this program lies in <tree>/bench/bin, the game's libraries under <tree>.
    std::error_code ec;
    const std::string tree = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path().parent_path().string();
    Figures f;
    std::string kind = "resident_anon";
    for (std::string line; std::getline(smaps, line);) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            const auto slash = line.find('/');
            const std::string path = slash == std::string::npos ? std::string() : line.substr(slash);
            if (path.empty()) kind = "resident_anon";
            else if (path.find("libLLVM") != std::string::npos || path.find("/dri/") != std::string::npos ||
                     path.find("libgallium") != std::string::npos || path.find("_mesa") != std::string::npos ||
                     path.find("libglapi") != std::string::npos)
                kind = "resident_rasteriser_libs";
            else if (!tree.empty() && path.rfind(tree + "/", 0) == 0) kind = "resident_game_libs";
            else kind = "resident_other_files";
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) f[kind] += std::strtod(line.c_str() + 4, nullptr) * 1024;
    }
    return f;
}

// The trace's spans as figures "span:<depth>:<name>" in seconds (a name's spaces as '~'), with the
// phases of the start the counters name.
void AddTrace(Figures& f, double start) {
    const double origin = LexoraBench::MonotonicSeconds() - Engine::StartupTrace::Now();
    f["to_engine_load"] = origin - start;   // the program's exec and the dynamic loader
    for (const auto& span : Engine::StartupTrace::Spans()) {
        std::string name = span.name;
        for (char& c : name)
            if (c == ' ' || c == '=') c = '~';
        const double length = span.end - span.begin;
        f["span:" + std::to_string(span.depth) + ":" + name] += length;
        if (span.name == "session" && !f.count("session_start")) {
            f["session_start"] = origin + span.begin - start;
            f["session"] = length;
        }
        if (span.name == "frame 1") f["frame_1"] = length;
        if (span.name == "late stage") f["late_stage"] = length;
        if (span.name == "project context") f["project_context"] = length;
    }
}

// The child: the game's start, reporting its figures as "name=value ..." on `fd`, then quitting.
int RunChild(bool withDictionary, bool whenChanged, int fd, double start) {
    Figures f;
    {
        LexoraBench::ChildGame game(withDictionary);
        auto& loop = Engine::FrameLoop::Instance();
        loop.SetRedrawPolicy(whenChanged ? Engine::RedrawPolicy::WhenChanged : Engine::RedrawPolicy::Always);
        const double giveUp = LexoraBench::MonotonicSeconds() + 30;
        bool boardReadAsked = false;
        loop.AddHook(Engine::FramePhase::EndOfFrame, 2000, [&] {
            const double now = LexoraBench::MonotonicSeconds();
            if (!f.count("first_frame")) f["first_frame"] = now - start;
            // The board is drawn once a frame with its tiles shown has been rasterised (read before the swap).
            if (!boardReadAsked && game.BoardShown()) {
                boardReadAsked = true;
                if (auto* backend = dynamic_cast<Engine::RenderBackend*>(&loop.Backend()))
                    backend->RequestFrameRead([&f, start](Engine::Renderer* r) {
                        // Reading a pixel waits until the frame is rasterised, not only submitted.
                        if (r) r->ReadPixels(0, 0, 1, 1);
                        f["board_drawn"] = LexoraBench::MonotonicSeconds() - start;
                    });
            }
            if (game.BoardOpen() && !f.count("board")) {
                f["board"] = now - start;
                Engine::StartupTrace::Stop();
                f["resident_MiB"] = LexoraBench::ResidentMiB();
                for (const auto& [k, v] : ResidentByMapping()) f[k] = v;
                for (const auto& [k, v] : HeapByOwner(withDictionary)) f[k] = v;
                AddTrace(f, start);
                // The whole timeline of one start, for reading where the time goes.
                if (std::getenv("LEXORA_COLD_START_TRACE")) std::fputs(Engine::StartupTrace::Report().c_str(), stderr);
                Engine::Application::Quit();
            }
            if (now > giveUp) Engine::Application::Quit();
        });
        loop.Run();
    }
    std::string line;
    for (const auto& [k, v] : f) line += k + "=" + std::to_string(v) + " ";
    if (!LexoraBench::WriteLine(fd, line)) return 1;
    return f.count("board") ? 0 : 1;
}

std::optional<Figures> StartOnce(bool withDictionary, bool whenChanged) {
    const auto text = LexoraBench::RunChild({withDictionary ? "with" : "without", whenChanged ? "changed" : "always",
                                             std::to_string(LexoraBench::MonotonicSeconds())});
    if (!text) return std::nullopt;
    Figures f;
    std::istringstream in(*text);
    for (std::string pair; in >> pair;)
        if (auto eq = pair.find('='); eq != std::string::npos) f[pair.substr(0, eq)] = std::strtod(pair.c_str() + eq + 1, nullptr);
    if (!f.count("board")) return std::nullopt;
    return f;
}

std::map<std::string, Figures>& Means() {
    static std::map<std::string, Figures> means;
    return means;
}

void ColdStart(benchmark::State& state, bool withDictionary, bool whenChanged, const char* key) {
    Figures sum;
    int n = 0;
    for (auto _ : state) {
        auto f = StartOnce(withDictionary, whenChanged);
        if (!f) {
            state.SkipWithError("the game's process did not reach an open board");
            return;
        }
        state.SetIterationTime((*f)["board"]);
        for (const auto& [k, v] : *f) sum[k] += v;
        ++n;
    }
    if (n == 0) return;
    for (auto& [k, v] : sum) v /= n;
    state.counters["first_frame_ms"] = sum["first_frame"] * 1000;
    state.counters["board_open_ms"] = sum["board"] * 1000;
    state.counters["board_drawn_ms"] = sum["board_drawn"] * 1000;
    state.counters["resident_MiB"] = sum["resident_MiB"];
    state.counters["heap_MiB"] = sum["heap"] / MiB;
    // The memory by owner: the software renderer's share (its libraries' pages and the heap the
    // driver grew), then the game's: its libraries, textures and atlases on the GPU (in the driver's
    // heap here, so counted in its share), glyph atlases, the word graph, level data, the rest.
    const double rasteriser = sum["resident_rasteriser_libs"] + sum["driver"];
    state.counters["rasteriser_MiB"] = rasteriser / MiB;
    state.counters["resident_without_rasteriser_MiB"] = sum["resident_MiB"] - rasteriser / MiB;
    state.counters["game_libs_MiB"] = sum["resident_game_libs"] / MiB;
    state.counters["other_files_MiB"] = sum["resident_other_files"] / MiB;
    state.counters["textures_gpu_MiB"] = sum["texture_gpu"] / MiB;
    state.counters["glyphs_cpu_MiB"] = sum["glyph_cpu"] / MiB;
    state.counters["word_graph_MiB"] = sum["word_graph"] / MiB;
    state.counters["level_data_MiB"] = sum["level_data"] / MiB;
    state.counters["heap_rest_MiB"] = sum["rest"] / MiB;
    // The phases: exec to the engine's library, the other libraries' set-up to the session, the
    // session up to its first frame, that frame, and two parts of what follows.
    state.counters["to_engine_load_ms"] = sum["to_engine_load"] * 1000;
    state.counters["static_setup_ms"] = (sum["session_start"] - sum["to_engine_load"]) * 1000;
    state.counters["session_ms"] = sum["session"] * 1000;
    state.counters["frame_1_ms"] = sum["frame_1"] * 1000;
    state.counters["late_stage_ms"] = sum["late_stage"] * 1000;
    state.counters["project_context_ms"] = sum["project_context"] * 1000;
    Means()[key] = sum;
}

void BM_ColdStart(benchmark::State& state) { ColdStart(state, true, true, "with"); }
void BM_ColdStartWithoutDictionary(benchmark::State& state) { ColdStart(state, false, true, "without"); }
void BM_ColdStartDrawingEveryFrame(benchmark::State& state) { ColdStart(state, true, false, "always"); }

BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartWithoutDictionary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartDrawingEveryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The longest spans of the trace (mean over the runs), depth first as they nest.
void PrintTrace(const Figures& f, std::size_t count) {
    std::vector<std::pair<double, std::string>> spans;
    for (const auto& [k, v] : f)
        if (k.rfind("span:", 0) == 0) spans.emplace_back(v, k.substr(5));
    std::sort(spans.begin(), spans.end(), std::greater<>());
    std::printf("the start's longest spans (ms, mean of the runs; depth:name):\n");
    for (std::size_t i = 0; i < spans.size() && i < count; ++i) {
        std::string name = spans[i].second;
        for (char& c : name)
            if (c == '~') c = ' ';
        std::printf("  %8.1f  %s\n", spans[i].first * 1000, name.c_str());
    }
}

void PrintOwners(Figures& f) {
    std::printf("memory on the open board (MiB; resident %.1f):\n", f["resident_MiB"]);
    auto row = [&](const std::string& what, double bytes) { std::printf("  %-44s %7.1f\n", what.c_str(), bytes / MiB); };
    row("heap in use", f["heap"]);
    row("  the graphics driver's (software renderer)", f["driver"]);
    row("  the game's own", f["own"]);
    row("    textures and atlases, CPU pixels", f["texture_cpu"]);
    row("    glyph atlases, CPU pixels", f["glyph_cpu"]);
    row("    word graph", f["word_graph"]);
    row("    level data (open packs)", f["level_data"]);
    row("    the rest", f["rest"]);
    row("resident pages of the software renderer's libraries", f["resident_rasteriser_libs"]);
    row("resident pages of the game's libraries", f["resident_game_libs"]);
    row("resident pages of other libraries and files", f["resident_other_files"]);
    row("resident anonymous pages (heap, stacks)", f["resident_anon"]);
    row("resident without the rasteriser's share", f["resident_MiB"] * MiB - f["resident_rasteriser_libs"] - f["driver"]);
    row("textures on the GPU (in the driver's heap here)", f["texture_gpu"]);
    for (auto use : {Engine::TextureUse::SpriteAtlas, Engine::TextureUse::GlyphAtlas, Engine::TextureUse::RenderTarget,
                     Engine::TextureUse::Other})
        row(std::string("  ") + Engine::Texture::UseName(use), f["use_" + std::to_string(static_cast<int>(use))]);
    std::printf("the game's own heap and textures: %.1f MB\n", (f["own"] + f["texture_gpu"]) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(std::strcmp(argv[2], "with") == 0, std::strcmp(argv[3], "changed") == 0, std::atoi(argv[5]),
                        std::strtod(argv[4], nullptr));
    if (!std::getenv("LEXORA_DATA_DIR")) setenv("LEXORA_DATA_DIR", LEXORA_SOURCE_DIR "/data", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    auto& m = Means();
    if (m.count("with") && m.count("without")) {
        Figures& a = m["with"];
        Figures& b = m["without"];
        std::printf("ratio cold start / without dictionary: first frame = %.2f, board open = %.2f, resident memory = %.2f\n",
                    a["first_frame"] / b["first_frame"], a["board"] / b["board"], a["resident_MiB"] / b["resident_MiB"]);
    }
    if (m.count("with")) {
        PrintOwners(m["with"]);
        PrintTrace(m["with"], 40);
    }
    benchmark::Shutdown();
    return 0;
}
