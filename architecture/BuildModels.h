// Build records of factories and pools: filled by their registrations, read once by Build.
#pragma once

#include <functional>

namespace Engine {
class GameObject;
}

namespace Quenor::Kelvar {

class Context;

struct FactoryModel {
    virtual ~FactoryModel() = default;
    Context* OwnerContext = nullptr;
};
struct NoArgFactoryModel : FactoryModel {};
template <class TObject> struct ObjectFactoryModel : FactoryModel {
    std::function<TObject*()> PrefabGetter;
};

struct CollectorModel {
    virtual ~CollectorModel() = default;
    int MinimumCount = 0;
    int AutoShrinkPeriod = 60;
    Context* OwnerContext = nullptr;
};
struct ClassPoolModel : CollectorModel {};
template <class TModel> struct ArgumentClassPoolModel : CollectorModel {
    TModel DefaultModel{};
};
template <class TObject> struct ObjectPoolModel : CollectorModel {
    std::function<TObject*()> PrefabGetter;
    Engine::GameObject* ParentTransform = nullptr;   // where waiting items wait
};

}  // namespace Quenor::Kelvar
