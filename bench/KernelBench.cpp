// A log line below the level (against a bare level comparison), and 100 actions through the
// main-thread dispatcher (against a mutex-guarded std::deque of std::function drained in place).
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <mutex>

#include "bench/BenchSupport.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"

namespace {

using namespace Quenor::Ostrel;

void BM_LogDroppedLine(benchmark::State& state) {
    Log::SetLogRate(LogLevel::Suppress);
    double value = 3.25;
    for (auto _ : state) {
        Log::Info("DATA", value);   // never turned into text
        // Taking value as a modifiable lvalue makes the compiler assume it may have changed, so
        // the argument can't be treated as a constant across iterations.
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_LogDroppedLine);

void BM_LevelComparison(benchmark::State& state) {
    // Volatile forces a fresh load each iteration; otherwise 0 >= 3 would fold to false and leave
    // an empty loop. The branch is never taken, so written stays 0.
    volatile int level = 0;
    double value = 3.25;
    int written = 0;
    for (auto _ : state) {
        if (level >= 3) ++written;
        benchmark::DoNotOptimize(value);
    }
    benchmark::DoNotOptimize(written);
}
BENCHMARK(BM_LevelComparison);

void BM_Dispatcher100(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) {
        // Each action holds sum by reference, so it must run before this function returns.
        for (int i = 0; i < 100; ++i) MainThreadDispatcher::Enqueue([&sum] { ++sum; });
        MainThreadDispatcher::OnUpdate();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Dispatcher100);

void BM_MutexDeque100(benchmark::State& state) {
    int sum = 0;
    std::mutex lock;
    std::deque<std::function<void()>> queue;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Locked once per push, so an iteration takes the mutex 101 times: 100 pushes and one
            // drain.
            std::lock_guard guard(lock);
            queue.push_back([&sum] { ++sum; });
        }
        std::lock_guard guard(lock);
        while (!queue.empty()) {
            // Runs under the non-recursive lock, so an action must not push here itself.
            queue.front()();
            queue.pop_front();
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_MutexDeque100);

}  // namespace

int main(int argc, char** argv) {
    Log::Level();   // the log object exists before timing
    // These strings must match the registered function names.
    return LexoraBench::RunWithRatios(argc, argv,
                                      {{"BM_LogDroppedLine", "BM_LevelComparison"}, {"BM_Dispatcher100", "BM_MutexDeque100"}});
}
