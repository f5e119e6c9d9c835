// The frame-rate metrics' per-frame cost: HitchDetector::Push on a steady stream with the odd
// hitch, against an empty loop over the same frame times; heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/BenchSupport.h"
#include "framework/analytics/FPSTracker.h"

namespace {
// Replacing the global operator new makes heap allocations anywhere in the program raise this
// counter, so the detector's share is the difference between two readings around its timed loop.
// Both benchmarks draw frame times from the same formula, which puts its cost in both results.
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request still has to give a non-null pointer, and malloc(0) may return null, so
    // it asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Seconds per frame: i = 97 gives the 0.08 hitch, i = 8 gives 0.0161, and ordinary frames stay
// between 0.016 and 0.0166.
double FrameTime(long long i) { return i % 97 == 0 ? 0.08 : 0.016 + 0.0001 * static_cast<double>(i % 7); }

void BM_HitchDetectorPush(benchmark::State& state) {
    Quenor::Ostrel::HitchDetector detector;
    detector.BeginWarmup();
    long long i = 0;
    // These 200 frames, with hitches at 0, 97 and 194, run before the counter is read, so
    // allocations made during them are left out; the timed loop carries on from i = 200.
    for (; i < 200; ++i) detector.Push(FrameTime(i));
    long long before = allocations.load();
    for (auto _ : state) {
        auto r = detector.Push(FrameTime(i++));
        benchmark::DoNotOptimize(r);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HitchDetectorPush);

void BM_EmptyFrameLoop(benchmark::State& state) {
    long long i = 0;
    for (auto _ : state) {
        double t = FrameTime(i++);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_EmptyFrameLoop);

}  // namespace

int main(int argc, char** argv) {
    return LexoraBench::RunWithRatios(argc, argv, {{"BM_HitchDetectorPush", "BM_EmptyFrameLoop"}});
}
