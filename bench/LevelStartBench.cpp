// A level start as the game runs it: the level service finds, reads and decodes a shipped level file and
// builds its model (restore check included), then the board builds its tiles, grids and the placed words'
// paths and scores. Reported as a fraction of a 16.7 ms frame; the baseline is reading the file alone.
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
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"

namespace {

struct Setup {
    Setup() {
        Engine::Application::SetDataPath(std::string(LEXORA_SOURCE_DIR) + "/data");
        folder = std::filesystem::temp_directory_path() / ("lexora_level_start_bench_" + std::to_string(::getpid()));
        Engine::Application::SetPersistentDataPath(folder.string());
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 12);
        modes->Initialize();
        service._gameModeManager = modes;
    }
    ~Setup() {
        Quenor::Ostrel::PersistentData::WaitForSaves();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::shared_ptr<GameModeManager> modes = std::make_shared<GameModeManager>();
    LevelService service;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_LevelStart(benchmark::State& state) {
    auto& setup = Shared();
    for (auto _ : state) {
        LevelStartStream stream(12, GameMode::Normal);
        setup.service.CreateLevelModel(stream);
        if (!stream.levelModel) {
            state.SkipWithError("no level file EN/12");
            return;
        }
        NormalGameBoardController board;
        board.BuildBoard(stream.levelModel, setup.modes->GetGameModeStrategy());
        benchmark::DoNotOptimize(board.FilledTiles().data());
    }
}

void BM_ReadFileOnly(benchmark::State& state) {
    Shared();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Resources::LoadBytes("spgamedata/EN/12"));
}

BENCHMARK(BM_LevelStart);
BENCHMARK(BM_ReadFileOnly);

}  // namespace

int main(int argc, char** argv) {
    LexoraBench::RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto start = reporter.times.find("BM_LevelStart");
    auto read = reporter.times.find("BM_ReadFileOnly");
    if (start != reporter.times.end()) std::printf("level start = %.4f of a 16.7 ms frame\n", start->second / 16.7e6);
    if (start != reporter.times.end() && read != reporter.times.end() && read->second > 0)
        std::printf("ratio BM_LevelStart / BM_ReadFileOnly = %.2f\n", start->second / read->second);
    benchmark::Shutdown();
    return 0;
}
