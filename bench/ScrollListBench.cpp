// A frame of a 1,000-item virtual list being flung (the scroller's physics, the content move and the
// list's recycling), against the same frame with all 1,000 rows made as views. Reports the frame as a
// fraction of a 16.7 ms frame and the heap allocations per frame beyond those of an idle frame of the
// frame loop (0 expected for the virtual list).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "game/ui/scroll/VirtualScrollList.h"

namespace {
// Constant-initialised, so both are ready for allocations made by static constructors before main.
// Atomic because operator new may run on several threads.
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Replaces the allocator for the whole program, so the engine's allocations are counted as well as
// the bench's. The default array form ends up here too; direct malloc calls do not. Relaxed order
// is enough, as the counter guards no other data.
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Replaced together with operator new, because memory from malloc must go back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Engine::Vector2;

// Keeps the image at hand, so binding a row needs no component lookup in the measured frame.
class Row : public Engine::Component {
public:
    Engine::Image* image = nullptr;
};

constexpr int Items = 1000;
constexpr float RowHeight = 40, Gap = 4;

// The scene for both variants: the same viewport, scroller, data and bind callback, with only the
// way rows are made differing. The list's callbacks capture this, so a World must stay at the
// address where it was built.
struct World {
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    QuenorScroll* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    VirtualScrollList<Row, int> list;
    std::vector<int> data;
    std::vector<Row*> pool;

    explicit World(bool virtualised) {
        // Engine state is process-wide, so what an earlier World left is cleared before this one
        // installs its clock and builds its objects.
        Engine::SceneManager::Reset();
        Engine::FrameLoop::Reset();
        Engine::Canvas::ResetAll();
        Engine::Time::Reset();
        Engine::Time::UseClock(clock);
        Engine::Application::SetScreenSize(360, 640);
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* viewport = Engine::GameObject::Create("Viewport", canvas);
        auto* vr = Engine::RectTransform::Ensure(viewport);
        vr->SetAnchors({0, 0}, {0, 0});
        vr->SetPivot({0, 0});
        vr->SetSizeDelta({320, 560});
        vr->SetAnchoredPosition({20, 40});
        auto* contentObject = Engine::GameObject::Create("Content", viewport);
        content = Engine::RectTransform::Ensure(contentObject);
        // Anchored to the viewport's top edge with a top-left pivot, so the content grows
        // downwards and rows sit at negative y. A width delta of 0 keeps it as wide as the
        // viewport.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 0});
        scroll = viewport->AddComponent<QuenorScroll>();
        scroll->SetViewport(vr);
        scroll->SetContent(content);
        for (int i = 0; i < Items; ++i) data.push_back(i);
        auto bind = [](Row* row, const int&, int index) {
            row->image->SetColor(index % 2 ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.9f, 0.9f, 0.9f, 1));
        };
        if (virtualised) {
            list.Configure(
                scroll, content, {320, RowHeight}, {0, Gap}, {}, 1, VirtualScrollAxis::Vertical,
                [this](Engine::RectTransform* parent) -> Row* {
                    // The row parked last is reused first; a new one is made only when none is
                    // parked, so creation stops once enough rows exist.
                    if (!pool.empty()) {
                        Row* row = pool.back();
                        pool.pop_back();
                        return row;
                    }
                    return MakeRow(parent->GameObject());
                },
                [this](Row* row) {
                    // Parked out of sight instead of deactivated: the next spawn places it again.
                    Engine::RectTransform::Of(row->GameObject())->SetAnchoredPosition({-10000, 0});
                    pool.push_back(row);
                },
                bind, 2);
            // Reserved before the list gets its data, so parking up to 64 rows never makes the
            // vector grow inside a counted frame.
            pool.reserve(64);
            list.SetData(&data);
        } else {
            // The last row has no gap after it: 1000 * 44 - 4 = 43956.
            content->SetSizeDelta({0, Items * (RowHeight + Gap) - Gap});
            for (int i = 0; i < Items; ++i) {
                Row* row = MakeRow(contentObject);
                auto* rt = Engine::RectTransform::Of(row->GameObject());
                rt->SetAnchors({0, 1}, {0, 1});
                rt->SetPivot({0, 1});
                rt->SetSizeDelta({320, RowHeight});
                // Rows follow one another 44 units apart, so row 3 sits at y = -132.
                rt->SetAnchoredPosition({0, -i * (RowHeight + Gap)});
                bind(row, data[i], i);
            }
        }
        Frame();
        Fling();
        // Warm up: every buffer reaches its size once.
        for (int i = 0; i < 600; ++i) Step();
    }
    ~World() {
        // The list is disposed of first, while the rows and the pool that its release callback
        // touches still exist; the scene goes after it.
        list.Dispose();
        Engine::SceneManager::Reset();
        Engine::FrameLoop::Reset();
        Engine::Canvas::ResetAll();
        Engine::Time::Reset();
    }
    static Row* MakeRow(Engine::GameObject* parent) {
        auto* go = Engine::GameObject::Create("Row", parent);
        Engine::RectTransform::Ensure(go);
        auto* row = go->AddComponent<Row>();
        row->image = go->AddComponent<Engine::Image>();
        return row;
    }
    void Frame() {
        // The manual clock moves by exactly one sixtieth of a second however long the frame really
        // took, so the fling's physics do not depend on the machine's speed.
        clock->Tick(1.0 / 60);
        Engine::FrameLoop::Instance().Step();
    }
    void Fling() {
        // Back to the top first, then the push. At 2500 units a second a frame starts by moving
        // about 2500 / 60 = 41.7 units, just under the 44-unit row pitch, so close to one row is
        // recycled per frame while the speed lasts.
        scroll->SetVerticalNormalizedPosition(1);
        scroll->SetVelocity({0, 2500});
    }
    // One flung frame; a fling that ran out starts again from the top (outside the measurement).
    bool NeedsRestart() const { return scroll->IsSettled() || scroll->Position() >= scroll->MaxScroll() - 1; }
    // Used for the warm-up only; RunFlung does the same two steps itself so that it can keep the
    // restart out of its timing.
    void Step() {
        if (NeedsRestart()) Fling();
        Frame();
    }
};

// Carried from the virtual list's benchmark to main, which prints them. The library may call a
// benchmark several times while it looks for an iteration count, and each call overwrites these,
// so the last one stands.
long long g_framesCounted = 0, g_allocationsCounted = 0, g_idleAllocations = 0;

// The frame loop's own allocations (its per-phase hook lists, the canvas list): an idle frame.
long long IdleFrameAllocations(World& world) {
    // Movement stops and two frames pass uncounted, so work left over from the fling is not taken
    // for idle cost; the third frame is the one counted.
    world.scroll->StopMovement();
    world.Frame();
    world.Frame();
    g_allocations = 0;
    g_counting = true;
    world.Frame();
    g_counting = false;
    const long long idle = g_allocations;
    // Hands the world back in motion, with the restart's first frame already spent outside the
    // count.
    world.Fling();
    world.Frame();
    return idle;
}

void RunFlung(benchmark::State& state, bool virtualised) {
    World world(virtualised);
    // Measured afresh for each world, since the idle cost is subtracted from frames of that same
    // world.
    const long long idle = IdleFrameAllocations(world);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        // The restart comes before counting is switched on, so neither its time nor its
        // allocations enter the result.
        if (world.NeedsRestart()) {
            state.PauseTiming();
            world.Fling();
            state.ResumeTiming();
        }
        // Counting covers the frame alone, so allocations by the benchmark library between
        // iterations stay out; each frame's count is then added to the total.
        g_allocations = 0;
        g_counting = true;
        world.Frame();
        g_counting = false;
        allocations += g_allocations;
        ++frames;
    }
    const double perFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["allocs_per_frame"] = perFrame;
    // With 12 allocations per flung frame and 12 in the idle one, this reports 0: scrolling itself
    // allocated nothing.
    state.counters["beyond_idle_frame"] = perFrame - static_cast<double>(idle);
    if (virtualised) {
        g_framesCounted = frames;
        g_allocationsCounted = allocations;
        g_idleAllocations = idle;
    }
}

void BM_VirtualListFlungFrame(benchmark::State& state) { RunFlung(state, true); }
void BM_AllRowsFlungFrame(benchmark::State& state) { RunFlung(state, false); }

BENCHMARK(BM_VirtualListFlungFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllRowsFlungFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    LexoraBench::RatioReporter reporter;
    // Runs the benchmarks into a local reporter, because the lines below need the times themselves
    // as well as the pair's ratio.
    if (!LexoraBench::RunInto(argc, argv, reporter)) return 1;
    auto subject = reporter.times.find("BM_VirtualListFlungFrame");
    auto baseline = reporter.times.find("BM_AllRowsFlungFrame");
    // Absent when the command line filters this benchmark out. A time of 167 microseconds prints
    // as 167 / 16700 = 0.0100.
    if (subject != reporter.times.end()) {
        // Adjusted CPU time is in the benchmark's unit (microseconds).
        std::printf("virtual list flung frame = %.4f of a 16.7 ms frame\n", subject->second / 16700.0);
        const double perFrame =
            g_framesCounted ? static_cast<double>(g_allocationsCounted) / static_cast<double>(g_framesCounted) : 0.0;
        std::printf("allocations per flung frame = %.3f (%lld over %lld frames); an idle frame of the loop makes %lld\n",
                    perFrame, g_allocationsCounted, g_framesCounted, g_idleAllocations);
        std::printf("allocations per flung frame by the scroller and the list = %.3f\n",
                    perFrame - static_cast<double>(g_idleAllocations));
    }
    // Needs both benchmarks to have run, and a baseline above zero to divide by.
    if (subject != reporter.times.end() && baseline != reporter.times.end() && baseline->second > 0)
        std::printf("ratio BM_VirtualListFlungFrame / BM_AllRowsFlungFrame = %.3f\n", subject->second / baseline->second);
    benchmark::Shutdown();
    return 0;
}
