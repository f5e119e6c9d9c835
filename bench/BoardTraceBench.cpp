// A gameplay frame with a finger tracing across a full 5 x 6 board: touch, tile-path selection, the
// renderer animator's tweens, the tile meshes rebuilt and the draw list built. Reported as a fraction
// of a 16.7 ms frame and against the same board's frame with the finger lifted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/BoardViewTemplate.h"
#include "game/gameplay/board/tests/TraceBoard.h"

namespace {

using Engine::Vector2;

// A complete board scene for one benchmark run. The constructor resets the engine's static state,
// builds the board, works out the finger's path and warms up; the destructor resets the state
// again. Since that state is global, two of these must not be alive at once.
struct World {
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    GameplayBoardDriver* driver = nullptr;
    std::shared_ptr<BoardTesting::TraceBoard> board;
    BoardView* view = nullptr;
    std::vector<Vector2> path;   // screen points along a snake through the board
    // The next action in the cycle, from 0 to path.size() inclusive: 0 presses, the last value
    // lifts and those between move. With 5 * 48 = 240 points a cycle takes 241 frames.
    std::size_t step = 0;
    Engine::DrawList list;

    World() {
        Engine::SceneManager::Reset();
        Engine::FrameLoop::Reset();
        Engine::Canvas::ResetAll();
        Engine::Input::Reset();
        Engine::TweenManager::Reset();
        Engine::Time::Reset();
        // Follows Time::Reset, so the manual clock is the one left in use.
        Engine::Time::UseClock(clock);
        Engine::Application::SetScreenSize(540, 960);
        Engine::Input::InstallFrameHook();
        auto* root = Engine::GameObject::Create("BoardContext");
        view = BoardViewTemplate::Build(*root);
        driver = root->GetComponent<GameplayBoardDriver>();
        LevelModel level;
        level.width = 5;
        level.height = 6;
        // Thirty letters for 5 x 6 tiles, read column by column: tile (x, y) takes index x * 6 +
        // y, so (4, 5) takes the last one, 29.
        const char* letters = "LEXORAWORDSPUZZLEHEXAGONTILESX";
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 6; ++y) level.tilesModels.emplace_back(std::string(1, letters[x * 6 + y]), x, y);
        board = BoardTesting::TraceBoard::Of(level);
        driver->Attach(board);
        // Runs a frame so that the board is laid out before its transform is used to compute the
        // path.
        Frame();
        // Up one column and down the next, eight points between tile centres.
        for (int x = 0; x < 5; ++x)
            for (int i = 0; i < 6 * 8; ++i) {
                // Even columns run from 0 up to 5.875 and odd ones from 5 down to -0.875, in
                // eighths of a tile, so each column begins near the end where the one before it
                // stopped.
                const float y = (x % 2 == 0) ? static_cast<float>(i) / 8 : 5 - static_cast<float>(i) / 8;
                // Starts from the centre of the column's lowest tile and adds y tile steps of 42.5
                // * 0.8660254 * 2, about 73.6 local units. Half a step, y = 0.5, therefore adds
                // about 36.8.
                const Vector2 local = BoardRendererUtility::CalculateTileCenter({x, 0}, *view->GetBoardRenderingManager()->boardRenderingData) +
                                      Vector2(0, y * 42.5f * 0.8660254f * 2);
                const auto p = view->GameObject()->TransformPoint({local.x, local.y, 0});
                path.push_back({p.x, p.y});
            }
        // The warm-up covers one whole cycle of 241 frames and 59 more, so first-time work stays
        // out of the measurement. It ends in the middle of a trace, with the finger down.
        for (int i = 0; i < 300; ++i) Trace();
    }
    ~World() {
        Engine::TweenManager::Reset();
        Engine::SceneManager::Reset();
        Engine::FrameLoop::Reset();
        Engine::Canvas::ResetAll();
        Engine::Input::Reset();
        Engine::Time::Reset();
    }
    // The order follows the data: time moves on, the loop step handles input and tweens, the
    // canvases rebuild what changed, and only then is the draw list collected. Reading the batches
    // through DoNotOptimize keeps the compiler from dropping that work.
    void Frame() {
        clock->Tick(1.0 / 60);
        Engine::FrameLoop::Instance().Step();
        Engine::Canvas::ForceUpdateCanvases();
        list.Clear();
        Engine::UIRenderer::BuildDrawList(list);
        benchmark::DoNotOptimize(list.batches.data());
    }
    // One frame of the finger moving on; at the path's end it lifts and starts again.
    void Trace() {
        // Input is queued before Frame, so the same frame's step handles it.
        if (step == 0) Engine::Input::QueueMouseButton(0, true, path[0]);
        else if (step == path.size()) Engine::Input::QueueMouseButton(0, false, path.back());
        else Engine::Input::QueueMouseMove(path[step]);
        step = step == path.size() ? 0 : step + 1;
        Frame();
    }
};

void BM_TracingFrame(benchmark::State& state) {
    // Built outside the timed loop, so setup and warm-up do not count.
    World world;
    for (auto _ : state) world.Trace();
}

void BM_IdleBoardFrame(benchmark::State& state) {
    World world;
    // The warm-up left the finger down. The release gets an untimed frame of its own, so the loop
    // measures only frames without a touch.
    Engine::Input::QueueMouseButton(0, false, world.path[0]);
    world.Frame();
    for (auto _ : state) world.Frame();
}

// The unit matters to main, which treats the reported times as microseconds.
BENCHMARK(BM_TracingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the results after the normal report. A benchmark left out by a filter has no entry in
// times, so its line is skipped, and the ratio needs an idle time above zero. Arguments the
// library does not know end the program with 1.
int main(int argc, char** argv) {
    LexoraBench::RatioReporter reporter;
    if (!LexoraBench::RunInto(argc, argv, reporter)) return 1;
    auto trace = reporter.times.find("BM_TracingFrame");
    auto idle = reporter.times.find("BM_IdleBoardFrame");
    if (trace != reporter.times.end()) {
        // 16.7 ms is 16700 microseconds, so a time of 835 would print as 0.0500.
        std::printf("tracing frame = %.4f of a 16.7 ms frame\n", trace->second / 16700.0);
        if (idle != reporter.times.end() && idle->second > 0)
            std::printf("ratio BM_TracingFrame / BM_IdleBoardFrame = %.2f\n", trace->second / idle->second);
    }
    benchmark::Shutdown();
    return 0;
}
