// Cold start of the game as `lexora --headless` composes it, from a fresh data folder with English
// stored (so the loader routes to level 1): each iteration starts a new process (this program again)
// and times process start → end of the first frame → the board's input open, then reads the
// resident memory in gameplay. The baseline is the same start with the dictionary load left out
// (its word graphs not found), so the ratio is what the dictionary costs the start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/core/data/PersistentDataService.h"

namespace {

double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

struct Sample {
    double firstFrame = 0, board = 0, residentMiB = 0;
    bool ok = false;
};

// The child: the game's start, reporting "<first frame> <board open> <resident MiB>" (monotonic
// seconds) on `fd`, then quitting.
int RunChild(bool withDictionary, int fd) {
    const auto folder = std::filesystem::temp_directory_path() / ("lexora-cold-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::Application::SetSavedGamesPath((folder / "saved-games").string());
    // Without the dictionary: the word graphs are looked for where there are none.
    if (!withDictionary) Engine::Application::SetStreamingAssetsPath((folder / "no-streaming").string());
    PersistentDataService::SetString("Language", "EN");

    double firstFrame = 0, board = 0, resident = 0;
    {
        Lexora::App::GameSession session({true, {}});
        auto& loop = Engine::FrameLoop::Instance();
        const double giveUp = MonotonicSeconds() + 30;
        loop.AddHook(Engine::FramePhase::EndOfFrame, 2000, [&] {
            const double now = MonotonicSeconds();
            if (firstFrame == 0) firstFrame = now;
            auto* driver = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
            auto controller = driver ? std::dynamic_pointer_cast<NormalGameBoardController>(driver->Controller()) : nullptr;
            // With the dictionary the board opens once its word graph is read; without, when its own input opens.
            const bool open = controller && !driver->Tiles().empty() &&
                              (withDictionary ? controller->IsBoardInteractable() : controller->BaseBoardController::IsBoardInteractable());
            if (open && board == 0) {
                board = now;
                resident = ResidentMiB();
                Engine::Application::Quit();
            }
            if (now > giveUp) Engine::Application::Quit();
        });
        loop.Run();
        session.Stop();
    }
    std::filesystem::remove_all(folder);
    const std::string line = std::to_string(firstFrame) + " " + std::to_string(board) + " " + std::to_string(resident) + "\n";
    if (write(fd, line.data(), line.size()) < 0) return 1;
    return board > 0 ? 0 : 1;
}

Sample StartOnce(bool withDictionary) {
    int pipeFds[2];
    Sample sample;
    if (pipe(pipeFds) != 0) return sample;
    const double start = MonotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        const char* mode = withDictionary ? "with" : "without";
        execl("/proc/self/exe", "cold_start_bench", "--child", mode, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double firstFrame = 0, board = 0, resident = 0;
    if (std::sscanf(text.c_str(), "%lf %lf %lf", &firstFrame, &board, &resident) == 3 && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        sample = {firstFrame - start, board - start, resident, true};
    }
    return sample;
}

std::map<std::string, Sample>& Means() {
    static std::map<std::string, Sample> means;
    return means;
}

void ColdStart(benchmark::State& state, bool withDictionary) {
    Sample sum;
    int n = 0;
    for (auto _ : state) {
        Sample s = StartOnce(withDictionary);
        if (!s.ok) {
            state.SkipWithError("the game's process did not reach an open board");
            return;
        }
        state.SetIterationTime(s.board);
        sum.firstFrame += s.firstFrame;
        sum.board += s.board;
        sum.residentMiB += s.residentMiB;
        ++n;
    }
    if (n == 0) return;
    Sample mean{sum.firstFrame / n, sum.board / n, sum.residentMiB / n, true};
    state.counters["first_frame_ms"] = mean.firstFrame * 1000;
    state.counters["board_open_ms"] = mean.board * 1000;
    state.counters["resident_MiB"] = mean.residentMiB;
    Means()[withDictionary ? "with" : "without"] = mean;
}

void BM_ColdStart(benchmark::State& state) { ColdStart(state, true); }
void BM_ColdStartWithoutDictionary(benchmark::State& state) { ColdStart(state, false); }

BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartWithoutDictionary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunChild(std::strcmp(argv[2], "with") == 0, std::atoi(argv[3]));
    if (!std::getenv("LEXORA_DATA_DIR")) setenv("LEXORA_DATA_DIR", LEXORA_SOURCE_DIR "/data", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    auto& m = Means();
    if (m.count("with") && m.count("without")) {
        const Sample& a = m["with"];
        const Sample& b = m["without"];
        std::printf("ratio cold start / without dictionary: first frame = %.2f, board open = %.2f, resident memory = %.2f\n",
                    a.firstFrame / b.firstFrame, a.board / b.board, a.residentMiB / b.residentMiB);
    }
    benchmark::Shutdown();
    return 0;
}
