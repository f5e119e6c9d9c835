// Resolving an already-made service from a context three levels below its registration, against a
// plain std::unordered_map lookup of the same object.
#include <benchmark/benchmark.h>

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "architecture/Context.h"
#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

// The tree is four contexts, each on its own GameObject, linked by installers that register the
// next context down. Score is registered at the root and resolved from the leaf, so the timed loop
// measures the way up rather than construction. The baseline finds a shared_ptr<void> by type in a
// small map and casts it back.
struct Score {
    int value = 42;
};

// One installer type serves every level: its two fields, set before the root is registered, decide
// whether it adds Score, a child context, or both.
struct Chain : Quenor::Kelvar::DataAssetInstaller {
    Quenor::Kelvar::Context* child = nullptr;
    bool registersScore = false;
    void Install(Quenor::Kelvar::Context& c) override {
        if (registersScore) c.Register<Score>().FromNew().NonLazy();
        if (child) c.RegisterContext().FromInstance(child);
    }
};

// Root (holds Score) -> Mid -> Low -> Leaf.
Quenor::Kelvar::Context* MakeTree() {
    using Quenor::Kelvar::Context;
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Context* contexts[4];
    Engine::GameObject* parent = root;
    contexts[0] = root->AddComponent<Context>();
    for (int i = 1; i < 4; ++i) {
        parent = Engine::GameObject::Create("Level" + std::to_string(i), parent);
        contexts[i] = parent->AddComponent<Context>();
    }
    // Level 0 gets Score and child 1, levels 1 and 2 get just the next child, and level 3 gets a
    // null child, which ends the chain.
    for (int i = 0; i < 4; ++i) {
        auto installer = std::make_shared<Chain>();
        installer->registersScore = i == 0;
        installer->child = i < 3 ? contexts[i + 1] : nullptr;
        contexts[i]->AddDataAssetInstaller(installer);
    }
    // Called on the root alone, after every context has its installer, since Install reads the
    // child links set above.
    contexts[0]->Register();
    contexts[0]->Initialize();
    return contexts[3];
}

void BM_ResolveThreeLevelsUp(benchmark::State& state) {
    Quenor::Kelvar::Context* leaf = MakeTree();
    // Fetched before the loop so that the type lookup is not timed.
    const Engine::TypeInfo* resolver = &Engine::TypeOf<int>();
    for (auto _ : state) {
        auto score = leaf->Resolve<Score>(resolver);
        benchmark::DoNotOptimize(score);
    }
    // The leaf pointer comes from the scene's objects, so this waits until the last Resolve is
    // done.
    Engine::SceneManager::Reset();
}
BENCHMARK(BM_ResolveThreeLevelsUp);

void BM_UnorderedMapLookup(benchmark::State& state) {
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    services.emplace(typeid(Score), std::make_shared<Score>());
    services.emplace(typeid(int), std::make_shared<int>(1));
    services.emplace(typeid(float), std::make_shared<float>(1));
    for (auto _ : state) {
        auto it = services.find(typeid(Score));
        // The cast is valid because the entry under typeid(Score) was made from a Score; it also
        // copies the shared_ptr, so reference counting is in the baseline's time.
        auto score = std::static_pointer_cast<Score>(it->second);
        benchmark::DoNotOptimize(score);
    }
}
BENCHMARK(BM_UnorderedMapLookup);

}  // namespace

int main(int argc, char** argv) {
    return LexoraBench::RunWithRatios(argc, argv, {{"BM_ResolveThreeLevelsUp", "BM_UnorderedMapLookup"}});
}
