// One event sent to ten followers (against a std::vector<std::function> call loop), and a pool
// spawn/despawn cycle (against a new/delete pair).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "architecture/EventBus.h"
#include "architecture/Pool.h"
#include "bench/BenchSupport.h"

namespace {

using namespace Quenor::Kelvar;

// Two measured loops each run beside a plain C++ baseline doing the same work. The event pair adds
// one payload's points to a captured sum ten times per iteration, through the bus or through a
// vector of functions. The pool pair takes out one item and gives it back, or allocates and frees
// one. Set-up stays outside the timed loops, and main pairs the results by name.
struct Scored : Event {
    int points = 1;
};

struct Item {
    int value = 0;
};

struct ItemPool : ClassPool<Item> {
    std::shared_ptr<Item> CreateInstance() override { return std::make_shared<Item>(); }
    // Puts back the value a new Item starts with, so a reused item carries nothing over from its
    // last use.
    void ResetInstance(const std::shared_ptr<Item>& item) override { item->value = 0; }
};

void BM_EventBusSendTenFollowers(benchmark::State& state) {
    EventBus bus;
    bus.Register<Scored>();
    int sum = 0;
    // The last argument cycles through 0, 1 and 2: four followers get 0 (i = 0, 3, 6, 9), three
    // get 1 and three get 2.
    for (int i = 0; i < 10; ++i)
        bus.Follow(Engine::TypeOf<Scored>(), Follower<Event>::From<Scored>(Callback<Scored&>([&sum](Scored& e) { sum += e.points; })),
                   i % 3);
    // Made once before the loop, so allocating the event is not part of the time per send.
    auto payload = std::make_shared<Scored>();
    for (auto _ : state) {
        bus.TrySend(payload);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventBusSendTenFollowers);

void BM_FunctionVectorTenCalls(benchmark::State& state) {
    int sum = 0;
    std::vector<std::function<void(Scored&)>> followers;
    for (int i = 0; i < 10; ++i) followers.emplace_back([&sum](Scored& e) { sum += e.points; });
    auto payload = std::make_shared<Scored>();
    for (auto _ : state) {
        for (const auto& f : followers) f(*payload);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FunctionVectorTenCalls);

void BM_PoolSpawnDespawn(benchmark::State& state) {
    ItemPool pool;
    ClassPoolModel model;
    model.MinimumCount = 1;
    pool.Build(model);
    for (auto _ : state) {
        // The item goes back before the next Spawn, so the loop holds one item at a time.
        auto item = pool.Spawn();
        benchmark::DoNotOptimize(item.get());
        pool.Despawn(item);
    }
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_NewDeletePair(benchmark::State& state) {
    for (auto _ : state) {
        Item* item = new Item();
        // Letting the pointer escape stops the compiler from removing the new/delete pair
        // altogether.
        benchmark::DoNotOptimize(item);
        delete item;
    }
}
BENCHMARK(BM_NewDeletePair);

}  // namespace

int main(int argc, char** argv) {
    return LexoraBench::RunWithRatios(argc, argv, {{"BM_EventBusSendTenFollowers", "BM_FunctionVectorTenCalls"},
                                                   {"BM_PoolSpawnDespawn", "BM_NewDeletePair"}});
}
