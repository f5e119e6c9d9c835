// A level read through Engine::Resources from its language's pack against the same level read as a loose
// file, and the packs' total size against the disk blocks the loose files take. Needs the built data
// (scripts/build-data.sh).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/ResourcePack.h"
#include "engine/core/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The environment variable wins over the built-in folder. LEXORA_SOURCE_DIR must be a string
// literal, since it is joined to "/data" at compile time.
fs::path DataDir() {
    const char* data = std::getenv("LEXORA_DATA_DIR");
    return data ? fs::path(data) : fs::path(LEXORA_SOURCE_DIR "/data");
}

// <tmp>/pack/spgamedata/EN.pack and <tmp>/loose/spgamedata/EN/<entry>, made once.
struct Fixture {
    // Two data roots with the same layout below them, so one resource path, such as
    // "spgamedata/EN/<entry>", resolves under either. All of it lies under root, which the
    // destructor removes.
    fs::path root, packData, looseData;
    std::vector<std::string> paths;
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "lexora-pack-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer and
        // not a constant.
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        packData = root / "pack";
        looseData = root / "loose";
        fs::create_directories(packData / "spgamedata");
        // This overload throws when the pack is absent, so unbuilt data stops the program here,
        // before anything is timed.
        fs::copy_file(DataDir() / "spgamedata" / "EN.pack", packData / "spgamedata" / "EN.pack");
        auto pack = Engine::ResourcePack::Open(packData / "spgamedata" / "EN.pack");
        if (!pack) std::abort();
        for (const auto& e : pack->Entries()) {
            fs::path file = looseData / "spgamedata" / "EN" / e.name;
            fs::create_directories(file.parent_path());
            auto bytes = pack->Read(e);
            // The stream is a temporary: it is flushed and closed at the end of this statement,
            // before the next entry is opened.
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                        static_cast<std::streamsize>(bytes->size()));
            // This entry is still written as a loose file, so it counts towards the sizes, but the
            // timed loops do not read it.
            if (e.name != "tutorial_word") paths.push_back("spgamedata/EN/" + e.name);
        }
    }
    ~Fixture() {
        // With an error code the removal cannot throw a filesystem error out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Built on the first call, which main makes through PrintSizes, so unpacking stays out of the
// timed loops; destroyed on normal exit.
Fixture& Get() {
    static Fixture f;
    return f;
}

void ReadLevels(benchmark::State& state, const fs::path& data) {
    auto& f = Get();
    // The data path is global to the process, so each benchmark sets its own root before it reads.
    Engine::Application::SetDataPath(data.string());
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        // The index starts at 0 in each run and wraps round, so both benchmarks read the same
        // entries in the same order: with 3 paths, reads 0 to 3 take entries 0, 1, 2, 0.
        auto level = Engine::Resources::LoadBytes(f.paths[i++ % f.paths.size()]);
        if (!level) state.SkipWithError("a level is missing");
        bytes += level ? level->size() : 0;
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_LevelFromPack(benchmark::State& state) { ReadLevels(state, Get().packData); }
void BM_LevelFromLooseFile(benchmark::State& state) { ReadLevels(state, Get().looseData); }
BENCHMARK(BM_LevelFromPack);
BENCHMARK(BM_LevelFromLooseFile);

// Every language's pack against the blocks its levels take as loose files (measured for EN, the file
// system's block size for the others).
void PrintSizes() {
    auto& f = Get();
    uint64_t enBlocks = 0;
    for (const auto& e : fs::recursive_directory_iterator(f.looseData)) {
        struct stat st {};
        // st_blocks counts 512-byte units whatever the file system's block size: a file with 8 of
        // them takes 4096 bytes.
        if (e.is_regular_file() && stat(e.path().c_str(), &st) == 0) enBlocks += static_cast<uint64_t>(st.st_blocks) * 512;
    }
    struct statvfs vfs {};
    uint64_t block = statvfs(DataDir().c_str(), &vfs) == 0 ? vfs.f_bsize : 4096;
    uint64_t packs = 0, loose = 0;
    for (const auto& p : fs::directory_iterator(DataDir() / "spgamedata")) {
        if (p.path().extension() != ".pack") continue;
        packs += fs::file_size(p.path());
        auto pack = Engine::ResourcePack::Open(p.path());
        if (!pack) continue;
        // Rounds up to whole blocks, with one as the least: for 4096-byte blocks, 5000 bytes gives
        // (5000 + 4095) / 4096 = 2 blocks, or 8192 bytes, and an empty entry still counts as one.
        for (const auto& e : pack->Entries()) loose += std::max<uint64_t>(1, (e.size + block - 1) / block) * block;
    }
    std::printf("EN: pack %llu bytes, loose files %llu bytes of disk blocks (ratio %.3f)\n",
                static_cast<unsigned long long>(fs::file_size(f.packData / "spgamedata" / "EN.pack")),
                static_cast<unsigned long long>(enBlocks),
                static_cast<double>(fs::file_size(f.packData / "spgamedata" / "EN.pack")) / static_cast<double>(enBlocks));
    std::printf("all packs: %llu bytes, loose files %llu bytes of %llu-byte blocks (ratio %.3f)\n",
                static_cast<unsigned long long>(packs), static_cast<unsigned long long>(loose),
                static_cast<unsigned long long>(block), static_cast<double>(packs) / static_cast<double>(loose));
}
}  // namespace

int main(int argc, char** argv) {
    PrintSizes();
    return LexoraBench::RunWithRatios(argc, argv, {{"BM_LevelFromPack", "BM_LevelFromLooseFile"}});
}
