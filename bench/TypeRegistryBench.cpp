// Field get/set through the type registry against direct member access.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/core/TypeRegistry.h"

namespace BenchTypes {

struct Counter {
    int hits = 0;
    float ratio = 0;
};

LEXORA_TYPE(Counter, "Bench.Counter") {
    LEXORA_FIELD(hits);
    LEXORA_FIELD(ratio);
}

}  // namespace BenchTypes

namespace {

using BenchTypes::Counter;

// Passing the address to DoNotOptimize and clobbering memory makes the compiler load and store
// hits in every iteration instead of folding the loop into one addition.
void BM_DirectMember(benchmark::State& state) {
    Counter c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&c);
        c.hits = c.hits + 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectMember);

// The field found once, as a serializer caches it.
void BM_RegistryField(benchmark::State& state) {
    Counter c;
    // Looked up before the loop, so the timing holds only the read and the write through the
    // field.
    const Engine::FieldInfo* field = Engine::TypeOf<Counter>().FindField("hits");
    for (auto _ : state) {
        benchmark::DoNotOptimize(&c);
        // The template argument has to agree with the declared type of hits, which is int.
        field->Set<int>(&c, field->Ref<int>(&c) + 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RegistryField);

// The field looked up by name every time.
void BM_RegistryFieldByName(benchmark::State& state) {
    Counter c;
    const Engine::TypeInfo& type = Engine::TypeOf<Counter>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&c);
        // Inside the loop on purpose: the difference from BM_RegistryField is the price of the
        // name lookup.
        const Engine::FieldInfo* field = type.FindField("hits");
        field->Set<int>(&c, field->Ref<int>(&c) + 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RegistryFieldByName);

}  // namespace

int main(int argc, char** argv) {
    // Each pair is a benchmark and its baseline, matched by the registered names, so renaming a
    // function means changing it here too.
    return LexoraBench::RunWithRatios(argc, argv,
                                      {{"BM_RegistryField", "BM_DirectMember"}, {"BM_RegistryFieldByName", "BM_DirectMember"}});
}
