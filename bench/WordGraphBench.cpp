// The EN word graph against std::unordered_set<std::u16string> and a marisa-trie of the same words: loading
// (time; resident memory printed once) and checking 100,000 words, half of them misses. Like our graph, the
// trie is loaded from a file it saved before (marisa's load, and its mmap).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/Utf.h"

#include <malloc.h>
#include <marisa.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_set>

#include <unistd.h>

namespace {

// LEXORA_DATA_DIR wins over the data folder of the source tree.
std::filesystem::path GraphFile() {
    const char* data = std::getenv("LEXORA_DATA_DIR");
    std::filesystem::path root = data ? data : LEXORA_SOURCE_DIR "/data";
    return root / "streaming" / "EN" / "dawg_data.bin";
}

// Read once and kept, so the graph benchmarks parse from memory and their timings hold no file
// access. A file that cannot be opened gives an empty vector.
const std::vector<uint8_t>& FileBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(GraphFile(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Depth-first walk that spells words along the edges. The edges of a node are the range from
// firstEdge[node] up to firstEdge[node + 1], so firstEdge needs one entry more than there are
// nodes. w holds the letters on the path so far and is restored by pop_back before the next edge.
// A node shared by several words is visited once for each path that leads to it.
void Collect(const DictionaryService::DawgGraph& g, uint32_t node, std::u16string& w, std::vector<std::u16string>& out) {
    if (g.isEndOfWord[node]) out.push_back(w);
    for (uint32_t e = g.firstEdge[node]; e < g.firstEdge[node + 1]; ++e) {
        w.push_back(g.labels[e]);
        Collect(g, g.targets[e], w, out);
        w.pop_back();
    }
}

// The graph's own word list: what the baselines are built from.
const std::vector<std::u16string>& Words() {
    // A graph that does not parse leaves the list empty, which Ready turns into a skipped
    // benchmark. Node 0 is the root of the walk.
    static const std::vector<std::u16string> words = [] {
        std::vector<std::u16string> out;
        auto g = DictionaryService::DawgLoader::Parse(FileBytes());
        if (!g) return out;
        std::u16string w;
        Collect(*g, 0, w, out);
        return out;
    }();
    return words;
}

// 100,000 checks: every other one a stored word, the rest the same word with its last letter changed.
const std::vector<std::u16string>& Queries() {
    static const std::vector<std::u16string> queries = [] {
        std::vector<std::u16string> out;
        const auto& words = Words();
        if (words.empty()) return out;
        // A fixed seed gives the same queries in every run with the same word list.
        uint64_t s = 12345;
        for (int i = 0; i < 100000; ++i) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            // The high bits pick the word because the low bits of such a generator repeat after
            // short periods.
            std::u16string w = words[(s >> 33) % words.size()];
            // Moves the last letter seven places on within A to Z, wrapping at the end: A becomes
            // H and T becomes A. The result can happen to be another stored word, which then
            // counts as a hit. The word must not be empty.
            if (i % 2) w.back() = static_cast<char16_t>(u'A' + (w.back() - u'A' + 7) % 26);
            out.push_back(w);
        }
        return out;
    }();
    return queries;
}

// Both iterators come from the same static vector, so they form a valid range. Every call copies
// and hashes all words anew.
std::unordered_set<std::u16string> MakeSet() { return {Words().begin(), Words().end()}; }

// The trie works on bytes, so the words go in as UTF-8. The keyset copies each key, which lets u
// die at the end of its round.
std::unique_ptr<marisa::Trie> MakeTrie() {
    marisa::Keyset keys;
    for (const auto& w : Words()) {
        std::string u = Utf::ToUtf8(w);
        keys.push_back(u.data(), u.size());
    }
    auto trie = std::make_unique<marisa::Trie>();
    trie->build(keys);
    return trie;
}

// The trie saved once into a file of this process.
const std::string& TrieFile() {
    // The process id in the name keeps benchmarks running at the same time from sharing a file.
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / ("lexora-bench-" + std::to_string(getpid()) + ".marisa")).string();
        MakeTrie()->save(p.c_str());
        std::atexit([] { std::remove(TrieFile().c_str()); });
        return p;
    }();
    return path;
}

std::unique_ptr<marisa::Trie> LoadTrie() {
    auto trie = std::make_unique<marisa::Trie>();
    trie->load(TrieFile().c_str());
    return trie;
}

// Also builds the word list before the timed loop starts, so that cost never lands in a
// measurement.
bool Ready(benchmark::State& state) {
    if (Words().empty()) {
        state.SkipWithError("data/streaming/EN/dawg_data.bin is missing");
        return false;
    }
    return true;
}

void BM_LoadWordGraph(benchmark::State& state) {
    if (!Ready(state)) return;
    // The parsed graph is a temporary, so each iteration includes freeing it; the set and trie
    // loads below are timed the same way.
    for (auto _ : state) benchmark::DoNotOptimize(DictionaryService::DawgLoader::Parse(FileBytes()));
}
BENCHMARK(BM_LoadWordGraph)->Unit(benchmark::kMillisecond);

void BM_LoadUnorderedSet(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(MakeSet());
}
BENCHMARK(BM_LoadUnorderedSet)->Unit(benchmark::kMillisecond);

void BM_LoadMarisa(benchmark::State& state) {
    if (!Ready(state)) return;
    // Builds and saves the trie ahead of the loop, leaving only the load to be timed.
    TrieFile();
    for (auto _ : state) benchmark::DoNotOptimize(LoadTrie());
}
BENCHMARK(BM_LoadMarisa)->Unit(benchmark::kMillisecond);

void BM_MmapMarisa(benchmark::State& state) {
    if (!Ready(state)) return;
    TrieFile();
    for (auto _ : state) {
        // Declared inside the loop so that each iteration maps the file afresh and unmaps it
        // again. Mapped pages are read only when touched, so this is not the cost of reading the
        // whole trie.
        marisa::Trie trie;
        trie.mmap(TrieFile().c_str());
        benchmark::DoNotOptimize(trie.num_keys());
    }
}
BENCHMARK(BM_MmapMarisa)->Unit(benchmark::kMillisecond);

void BM_CheckWordGraph(benchmark::State& state) {
    if (!Ready(state)) return;
    DictionaryService::DawgSearcher searcher(DictionaryService::DawgLoader::Parse(FileBytes()));
    for (auto _ : state) {
        int hits = 0;
        for (const auto& q : Queries()) hits += searcher.WordSearchSingle(q);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_CheckWordGraph)->Unit(benchmark::kMillisecond);

void BM_CheckUnorderedSet(benchmark::State& state) {
    if (!Ready(state)) return;
    auto set = MakeSet();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& q : Queries()) hits += set.count(q) != 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_CheckUnorderedSet)->Unit(benchmark::kMillisecond);

void BM_CheckMarisa(benchmark::State& state) {
    if (!Ready(state)) return;
    auto trie = LoadTrie();
    std::vector<std::string> utf8;
    // Converted ahead of the loop, so the trie is timed on lookups alone and not on the change of
    // encoding.
    for (const auto& q : Queries()) utf8.push_back(Utf::ToUtf8(q));
    for (auto _ : state) {
        int hits = 0;
        marisa::Agent agent;
        for (const auto& q : utf8) {
            // The agent keeps a pointer to the query rather than a copy, so the strings in utf8
            // have to outlive the lookup.
            agent.set_query(q.data(), q.size());
            hits += trie->lookup(agent);
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_CheckMarisa)->Unit(benchmark::kMillisecond);

long ResidentKb() {
    malloc_trim(0);  // hand freed build-time memory back first, so only what stays is counted
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // The second number in statm is the resident size in pages, taken here as 4 KiB each: 2,560
    // pages are 10,240 KiB.
    return resident * 4;
}

long HeapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// Resident and heap memory each structure keeps, measured once before the timed runs.
void PrintMemory() {
    if (Words().empty()) return;
    // The file bytes, words and queries are all in memory before the first reading, so none of
    // them is charged to the graph.
    Queries();
    long rss = ResidentKb(), heap = HeapKb();
    auto graph = DictionaryService::DawgLoader::Parse(FileBytes());
    long graphRss = ResidentKb() - rss, graphHeap = HeapKb() - heap;
    rss = ResidentKb(), heap = HeapKb();
    // The graph stays alive while the set is measured, and both while the trie is; freeing one
    // earlier would lower the next difference.
    auto set = MakeSet();
    long setRss = ResidentKb() - rss, setHeap = HeapKb() - heap;
    // Building the trie takes memory of its own, so it happens before the new starting values are
    // read.
    TrieFile();
    rss = ResidentKb(), heap = HeapKb();
    auto trie = LoadTrie();
    long trieRss = ResidentKb() - rss, trieHeap = HeapKb() - heap;
    std::printf("%zu words; resident KiB: word graph %ld, unordered_set %ld, marisa %ld; heap KiB: %ld, %ld, %ld\n",
                Words().size(), graphRss, setRss, trieRss, graphHeap, setHeap, trieHeap);
    // A difference can come out as zero or negative when the allocator reuses or returns pages,
    // and then no ratio is printed.
    if (setHeap > 0) std::printf("ratio heap word graph / unordered_set = %.3f\n", double(graphHeap) / double(setHeap));
    if (trieHeap > 0) std::printf("ratio heap word graph / marisa = %.3f\n", double(graphHeap) / double(trieHeap));
    if (setRss > 0) std::printf("ratio resident word graph / unordered_set = %.3f\n", double(graphRss) / double(setRss));
    if (trieRss > 0) std::printf("ratio resident word graph / marisa = %.3f\n", double(graphRss) / double(trieRss));
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the benchmarks, whose own allocations would blur the differences.
    PrintMemory();
    return LexoraBench::RunWithRatios(argc, argv,
                                      {{"BM_LoadWordGraph", "BM_LoadUnorderedSet"},
                                       {"BM_LoadWordGraph", "BM_LoadMarisa"},
                                       {"BM_LoadWordGraph", "BM_MmapMarisa"},
                                       {"BM_CheckWordGraph", "BM_CheckUnorderedSet"},
                                       {"BM_CheckWordGraph", "BM_CheckMarisa"}});
}
