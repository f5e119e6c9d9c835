// Cold start of the game as `lexora --headless` composes it, from a fresh data folder with English
// stored (so the loader routes to level 1): each iteration starts a new process (this program again)
// and times process start → end of the first frame → the board's input open, then reads the
// resident memory in gameplay and the game's heap by owner: textures and atlases, glyph atlases (CPU
// pixels and the renderer's copies, which the software renderer keeps in the heap too), the word
// graph, level data, and the rest. The baseline is the same start with the dictionary load left out
// (its word graphs not found), so the ratio is what the dictionary costs the start.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "bench/GameProcess.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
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
           Capacity(g->base) + Capacity(g->slots) + Capacity(g->codes) + sizeof(*g);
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

// The child: the game's start, reporting its figures as "name=value ..." on `fd`, then quitting.
int RunChild(bool withDictionary, int fd, double start) {
    Figures f;
    {
        LexoraBench::ChildGame game(withDictionary);
        auto& loop = Engine::FrameLoop::Instance();
        const double giveUp = LexoraBench::MonotonicSeconds() + 30;
        loop.AddHook(Engine::FramePhase::EndOfFrame, 2000, [&] {
            const double now = LexoraBench::MonotonicSeconds();
            if (!f.count("first_frame")) f["first_frame"] = now - start;
            if (game.BoardOpen() && !f.count("board")) {
                f["board"] = now - start;
                f["resident_MiB"] = LexoraBench::ResidentMiB();
                for (const auto& [k, v] : HeapByOwner(withDictionary)) f[k] = v;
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

std::optional<Figures> StartOnce(bool withDictionary) {
    const auto text = LexoraBench::RunChild({withDictionary ? "with" : "without", std::to_string(LexoraBench::MonotonicSeconds())});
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

void ColdStart(benchmark::State& state, bool withDictionary) {
    Figures sum;
    int n = 0;
    for (auto _ : state) {
        auto f = StartOnce(withDictionary);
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
    state.counters["resident_MiB"] = sum["resident_MiB"];
    state.counters["heap_MiB"] = sum["heap"] / MiB;
    Means()[withDictionary ? "with" : "without"] = sum;
}

void BM_ColdStart(benchmark::State& state) { ColdStart(state, true); }
void BM_ColdStartWithoutDictionary(benchmark::State& state) { ColdStart(state, false); }

BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartWithoutDictionary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
    row("textures on the GPU (in the driver's heap here)", f["texture_gpu"]);
    for (auto use : {Engine::TextureUse::SpriteAtlas, Engine::TextureUse::GlyphAtlas, Engine::TextureUse::RenderTarget,
                     Engine::TextureUse::Other})
        row(std::string("  ") + Engine::Texture::UseName(use), f["use_" + std::to_string(static_cast<int>(use))]);
    std::printf("the game's own heap and textures: %.1f MB\n", (f["own"] + f["texture_gpu"]) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(std::strcmp(argv[2], "with") == 0, std::atoi(argv[4]), std::strtod(argv[3], nullptr));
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
    if (m.count("with")) PrintOwners(m["with"]);
    benchmark::Shutdown();
    return 0;
}
