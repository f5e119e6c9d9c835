// What the performance monitor costs a frame: the main menu's frame, drawn every frame as
// `lexora --headless --scene MainMenu` composes it, with the monitor pinned over it (its counters
// recorded each frame, its lines sampled every 0.5 s) against the same frame with the copy hidden
// (no telemetry at all). Both run in one process on one menu, interleaved.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/RepeatedRatios.h"
#include "bench/GameProcess.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "framework/admin/DevelopmentMonitoringPanel.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/core/UIElements.h"

namespace {

using Quenor::Ostrel::DevelopmentMonitoringPanel;

std::unique_ptr<LexoraBench::ChildGame>& Game() {
    static std::unique_ptr<LexoraBench::ChildGame> game;
    return game;
}

// The menu, settled, with one pinned monitor made from the admin panel's monitor tab.
void EnsureMenu() {
    if (Game()) return;
    Game() = std::make_unique<LexoraBench::ChildGame>(true, "MainMenu");
    auto& loop = Engine::FrameLoop::Instance();
    loop.SetRedrawPolicy(Engine::RedrawPolicy::Always);
    // The menu opens once the start's loading hold is over.
    while (!Game()->Session().SceneOpened() && !Engine::Application::QuitRequested()) loop.Step();
    for (int i = 0; i < 60; ++i) loop.Step();
    Engine::GameObject* admin = Quenor::Ostrel::UIElements::AdminPanel();
    admin->SetActive(true);
    loop.Step();
    if (auto* root = admin->GetComponent<Quenor::Ostrel::RootAdminPanel>(); root && root->_monitorPanel)
        if (auto* tab = root->_monitorPanel->GetComponent<DevelopmentMonitoringPanel>()) tab->OnPinButtonClick();
    admin->SetActive(false);
    loop.Step();
}

void MenuFrames(benchmark::State& state, bool monitor) {
    EnsureMenu();
    DevelopmentMonitoringPanel* pinned = DevelopmentMonitoringPanel::PinnedOverlay();
    if (!pinned) {
        state.SkipWithError("no pinned monitor");
        return;
    }
    pinned->GameObject()->SetActive(monitor);
    auto& loop = Engine::FrameLoop::Instance();
    for (int i = 0; i < 10; ++i) loop.Step();
    for (auto _ : state) loop.Step();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MenuFrameWithMonitor(benchmark::State& state) { MenuFrames(state, true); }
void BM_MenuFrame(benchmark::State& state) { MenuFrames(state, false); }
BENCHMARK(BM_MenuFrameWithMonitor)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MenuFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("LEXORA_DATA_DIR")) setenv("LEXORA_DATA_DIR", LEXORA_SOURCE_DIR "/data", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Run with --benchmark_repetitions=N: min / min and median / median of the interleaved runs.
    const int rc = LexoraBench::RunRepeated(
        argc, argv, {{"BM_MenuFrameWithMonitor/min_time:2.000/real_time", "BM_MenuFrame/min_time:2.000/real_time"}}, true);
    Game().reset();
    return rc;
}
