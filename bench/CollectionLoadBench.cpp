// Loading the shipped collection as the meta layer's start-up does: the four texts read and parsed, the
// runtime tree built, then every movement's saved progress read and copied into it. Reported as a
// fraction of a 16.7 ms frame; the baseline is reading the four texts alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/PlayerMetaProgressService.h"

namespace {

struct Setup {
    Setup() {
        Engine::Application::SetDataPath(std::string(LEXORA_SOURCE_DIR) + "/data");
        folder = std::filesystem::temp_directory_path() / ("lexora_collection_bench_" + std::to_string(::getpid()));
        Engine::Application::SetPersistentDataPath(folder.string());
        PersistentDataService::SetString("Language", "EN");
        // A player part of the way through: some paintings collected in every movement.
        progress->ApplyProgressToAllMovements(loader->LoadCollection());
        for (int movement = 1; movement <= 4; ++movement) progress->ClaimSinglePainting(movement, 1, 1);
    }
    ~Setup() {
        Quenor::Ostrel::PersistentData::WaitForSaves();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::shared_ptr<CollectionLoader> loader = std::make_shared<CollectionLoader>();
    std::shared_ptr<PlayerMetaProgressService> progress = std::make_shared<PlayerMetaProgressService>(loader);
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_LoadCollectionWithProgress(benchmark::State& state) {
    auto& setup = Shared();
    for (auto _ : state) {
        auto dict = setup.loader->LoadCollection();
        if (dict->Count() < 4) {
            state.SkipWithError("the shipped collection did not load");
            return;
        }
        setup.progress->ApplyProgressToAllMovements(dict);
        benchmark::DoNotOptimize(dict.get());
    }
}

void BM_ReadTextsOnly(benchmark::State& state) {
    Shared();
    for (auto _ : state)
        for (const char* path : {"EN/collections", "EN/paintings", "collection_progress"})
            benchmark::DoNotOptimize(Engine::Resources::LoadText(path));
}

BENCHMARK(BM_LoadCollectionWithProgress);
BENCHMARK(BM_ReadTextsOnly);

}  // namespace

int main(int argc, char** argv) {
    LexoraBench::RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto load = reporter.times.find("BM_LoadCollectionWithProgress");
    auto read = reporter.times.find("BM_ReadTextsOnly");
    if (load != reporter.times.end()) std::printf("collection load = %.4f of a 16.7 ms frame\n", load->second / 16.7e6);
    if (load != reporter.times.end() && read != reporter.times.end() && read->second > 0)
        std::printf("ratio BM_LoadCollectionWithProgress / BM_ReadTextsOnly = %.2f\n", load->second / read->second);
    benchmark::Shutdown();
    return 0;
}
