// An idle board: the game as `lexora --headless` composes it (the software renderer through EGL
// surfaceless) on level 1 with nothing touched, for 10 s of wall time once the board is open and has
// settled (and the main menu likewise, from its opening; and the menu of a player at level 20, whose
// daily quests' countdown turns each second and whose idle animations play, headless and in a
// window when there is a display, for 24 s); the figure is the process's CPU time over that wall time (every
// thread, the renderer's workers too). The subject draws only frames that changed, and of those only
// the regions that changed, and waits in between (what `lexora` does in its window); the baseline
// draws every frame whole at 60 a second, as the game did before. Each run is a child process of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/GameProcess.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "framework/user/UserData.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterPanel.h"

namespace {

constexpr double SettleSeconds = 3;   // after the board opened, or after the menu's first frame
// The level-20 menu's idle animations come round every 12 s (the daily puzzle statue's shake):
// its runs take two whole rounds.
double MeasureSeconds(int level) { return level > 0 ? 24 : 10; }

// The child: reports "<cpu fraction> <frames run> <frames drawn> <wake-ups> <screens redrawn>" once the
// screen was idle for 10 s; a wake-up is a frame that ended a wait between frames, and the screens
// redrawn are the pixels the drawn frames cleared and drew again, in whole screens.
int RunChild(bool whenChanged, bool menu, int level, bool window, int fd) {
    double cpuStart = 0, wallStart = 0, boardAt = 0, fraction = -1;
    long long framesStart = 0, drawnStart = 0, frames = 0, drawn = 0, wakeups = 0, lastDrawn = 0;
    double screens = 0;
    {
        LexoraBench::ChildGame game(true, menu ? "MainMenu" : "", [level] {
            if (level <= 0) return;
            // A returning player who has seen the events' first panels: the menu itself stays open.
            PersistentDataService::SetInt("CurrentLevel", level);
            Engine::PlayerPrefs::SetInt(Quenor::Ostrel::UserData::PROGRESS_KEY, level);
            for (const char* seen : {"IsDailyQuestSeen", "ProgressiveMissionPushSeen", "DailyPuzzleInfoSeen",
                                     MissionCenterInfoViewController::SeenKey, MissionCenterPanelViewController::SeenKey})
                PersistentDataService::SetBool(seen, true);
        }, !window);
        auto& loop = Engine::FrameLoop::Instance();
        loop.SetRedrawPolicy(whenChanged ? Engine::RedrawPolicy::WhenChanged : Engine::RedrawPolicy::Always);
        auto& backend = game.Session().Backend();
        const double giveUp = LexoraBench::MonotonicSeconds() + 60;
        loop.AddHook(Engine::FramePhase::EndOfFrame, 2000, [&] {
            const double now = LexoraBench::MonotonicSeconds();
            if (now > giveUp) Engine::Application::Quit();
            if (boardAt == 0) {
                if (menu ? game.Session().SceneOpened() : game.BoardOpen()) boardAt = now;
                return;
            }
            if (wallStart == 0) {
                if (now - boardAt < SettleSeconds) return;
                wallStart = now;
                cpuStart = LexoraBench::ProcessCpuSeconds();
                framesStart = Engine::Time::FrameCount();
                drawnStart = lastDrawn = backend.DrawnFrames();
                return;
            }
            if (loop.FrameFollowsWait()) ++wakeups;
            if (auto* renderer = backend.GetRenderer(); renderer && backend.DrawnFrames() != lastDrawn) {
                lastDrawn = backend.DrawnFrames();
                screens += static_cast<double>(renderer->LastScreenPixels()) /
                           (static_cast<double>(renderer->ScreenWidth()) * renderer->ScreenHeight());
            }
            if (now - wallStart < MeasureSeconds(level)) return;
            fraction = (LexoraBench::ProcessCpuSeconds() - cpuStart) / (now - wallStart);
            frames = Engine::Time::FrameCount() - framesStart;
            drawn = backend.DrawnFrames() - drawnStart;
            Engine::Application::Quit();
        });
        loop.Run();
    }
    if (fraction < 0) return 1;
    return LexoraBench::WriteLine(fd, std::to_string(fraction) + " " + std::to_string(frames) + " " + std::to_string(drawn) + " " +
                                         std::to_string(wakeups) + " " + std::to_string(screens)) ? 0 : 1;
}

std::map<std::string, std::vector<double>>& Fractions() {
    static std::map<std::string, std::vector<double>> fractions;
    return fractions;
}

void Idle(benchmark::State& state, bool whenChanged, bool menu, int level = 0, bool window = false) {
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for the window (run under xvfb-run, or with DISPLAY set)");
        return;
    }
    const std::string screen =
        (menu ? (level > 0 ? "menu-" + std::to_string(level) : "menu") : "board") + (window ? "-window" : "");
    const std::string key = screen + (whenChanged ? " changed" : " always");
    for (auto _ : state) {
        const auto text = LexoraBench::RunChild({whenChanged ? "changed" : "always", screen});
        double fraction = 0, frames = 0, drawn = 0, wakeups = 0, screens = 0;
        if (!text || std::sscanf(text->c_str(), "%lf %lf %lf %lf %lf", &fraction, &frames, &drawn, &wakeups, &screens) != 5) {
            state.SkipWithError("the game's process did not reach an idle screen");
            return;
        }
        const double seconds = MeasureSeconds(level);
        state.SetIterationTime(seconds);
        state.counters["cpu_percent_of_a_core"] = fraction * 100;
        state.counters["frames_per_s"] = frames / seconds;
        state.counters["drawn_per_s"] = drawn / seconds;
        state.counters["wakeups_per_s"] = wakeups / seconds;
        state.counters["screens_redrawn_per_s"] = screens / seconds;
        Fractions()[key].push_back(fraction);
    }
}

void BM_IdleBoard(benchmark::State& state) { Idle(state, true, false); }
void BM_IdleBoardDrawingEveryFrame(benchmark::State& state) { Idle(state, false, false); }
void BM_IdleMenu(benchmark::State& state) { Idle(state, true, true); }
void BM_IdleMenuDrawingEveryFrame(benchmark::State& state) { Idle(state, false, true); }
void BM_IdleMenuCountingDownSeconds(benchmark::State& state) { Idle(state, true, true, 20); }
void BM_IdleMenuCountingDownSecondsDrawingEveryFrame(benchmark::State& state) { Idle(state, false, true, 20); }
// The same menu in a window (540 × 960), as a player's desktop shows it.
void BM_IdleMenuCountingDownSecondsInAWindow(benchmark::State& state) { Idle(state, true, true, 20, true); }
void BM_IdleMenuCountingDownSecondsInAWindowDrawingEveryFrame(benchmark::State& state) { Idle(state, false, true, 20, true); }

BENCHMARK(BM_IdleBoard)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleBoardDrawingEveryFrame)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenuDrawingEveryFrame)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenuCountingDownSeconds)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenuCountingDownSecondsDrawingEveryFrame)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenuCountingDownSecondsInAWindow)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMenuCountingDownSecondsInAWindowDrawingEveryFrame)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        // The screen: "board", "menu" or "menu-<level>", with "-window" in a window.
        const std::string screen = argv[3];
        const bool menu = screen.rfind("menu", 0) == 0;
        const int level = menu && screen.size() > 5 && screen[4] == '-' ? std::atoi(screen.c_str() + 5) : 0;
        const bool window = screen.size() >= 7 && screen.compare(screen.size() - 7, 7, "-window") == 0;
        return RunChild(std::strcmp(argv[2], "changed") == 0, menu, level, window, std::atoi(argv[4]));
    }
    if (!std::getenv("LEXORA_DATA_DIR")) setenv("LEXORA_DATA_DIR", LEXORA_SOURCE_DIR "/data", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    auto& f = Fractions();
    for (const char* screen : {"board", "menu", "menu-20", "menu-20-window"}) {
        auto& a = f[std::string(screen) + " changed"];
        auto& b = f[std::string(screen) + " always"];
        if (a.empty() || b.empty()) continue;
        const double ma = Median(a), mb = Median(b);
        std::printf("idle %s, CPU time over wall time (median of %zu): %.1f %% of a core drawing what changed, "
                    "%.1f %% drawing every frame; ratio %.3f\n",
                    screen, a.size(), ma * 100, mb * 100, mb > 0 ? ma / mb : 0);
    }
    benchmark::Shutdown();
    return 0;
}
