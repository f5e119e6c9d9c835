// Updating 1,000 running tweens per frame, against a plain loop that eases 1,000 values through the
// same kind of setter; also printed as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int Count = 1000;
constexpr float Frame = 1.0f / 60.0f;

// The tweens hold raw pointers into values, so the vector gets its full size up front and never
// reallocates, and the closing Reset runs before it is destroyed.
void BM_Tweens1000(benchmark::State& state) {
    Engine::TweenManager::Reset();
    Engine::TweenManager::SetCapacity(Count, 0);
    std::vector<float> values(Count);
    for (int i = 0; i < Count; ++i) {
        float* v = &values[i];
        // Durations run from 1 to 7 seconds (i = 6 gives 7), so the tweens turn round on different
        // frames. Endless loops keep all of them running however many iterations are timed.
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0f + i % 7)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        Engine::TweenManager::Update(Frame, Frame);
        benchmark::ClobberMemory();
    }
    Engine::TweenManager::Reset();
}
BENCHMARK(BM_Tweens1000);

// 200 sequences of five tweens each: the same 1,000 values on timelines.
void BM_Sequences200x5(benchmark::State& state) {
    Engine::TweenManager::Reset();
    Engine::TweenManager::SetCapacity(Count, 200);
    std::vector<float> values(Count);
    for (int s = 0; s < 200; ++s) {
        Engine::Sequence seq = Engine::Tweens::Sequence();
        for (int k = 0; k < 5; ++k) {
            // Gives each tween its own slot: s = 199, k = 4 is 999, the last one.
            float* v = &values[s * 5 + k];
            // Starts are 0.1 s apart and each tween lasts 1 s, so the five overlap and the last
            // one ends at 1.4 s.
            seq.Insert(0.1f * k, Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0f));
        }
        seq.AppendCallback([] {}).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        Engine::TweenManager::Update(Frame, Frame);
        benchmark::ClobberMemory();
    }
    Engine::TweenManager::Reset();
}
BENCHMARK(BM_Sequences200x5);

// The baseline: a hand loop easing 1,000 values back and forth (OutQuad) through std::function setters.
void BM_PlainLoop1000(benchmark::State& state) {
    struct Item {
        float elapsed = 0, duration = 1;
        std::function<void(float)> set;
    };
    std::vector<float> values(Count);
    std::vector<Item> items(Count);
    for (int i = 0; i < Count; ++i) {
        float* v = &values[i];
        items[i].duration = 1.0f + i % 7;
        items[i].set = [v](float x) { *v = x; };
    }
    for (auto _ : state) {
        for (Item& it : items) {
            it.elapsed += Frame;
            // The whole part of cycle counts finished passes and the rest is the position in this
            // one; odd passes run backwards. With elapsed 2.5 and duration 2, cycle is 1.25, k is
            // 1 and p turns from 0.25 into 0.75, so the setter gets 93.75.
            float cycle = it.elapsed / it.duration;
            int k = int(cycle);
            float p = cycle - k;
            if (k & 1) p = 1 - p;
            it.set(100.0f * (-p * (p - 2)));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop1000);

}  // namespace

int main(int argc, char** argv) {
    LexoraBench::RatioReporter reporter;
    if (!LexoraBench::RunInto(argc, argv, reporter)) return 1;
    auto& t = reporter.times;
    const double frameNs = 16.7e6;
    for (const char* name : {"BM_Tweens1000", "BM_Sequences200x5"}) {
        // A benchmark left out of the run has no entry, and looking it up with [] is put off until
        // count has found it. Without the baseline the frame share is still printed.
        if (!t.count(name)) continue;
        if (t.count("BM_PlainLoop1000") && t["BM_PlainLoop1000"] > 0)
            std::printf("ratio %s / BM_PlainLoop1000 = %.2f\n", name, t[name] / t["BM_PlainLoop1000"]);
        std::printf("frame share %s = %.4f of a 16.7 ms frame\n", name, t[name] / frameNs);
    }
    benchmark::Shutdown();
    return 0;
}
