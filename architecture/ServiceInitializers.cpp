/*
 * Carries out the table changes behind the fluent registration calls and places copies of
 * templates in the scene. Bind adds an entry that finds its registration by key, and ReplaceWith
 * swaps the initializer stored under that key, so a bound key reaches whichever initializer stands
 * there when it is asked. Both ReplaceWith methods make the successor own the object it replaces,
 * which must itself be held by a shared_ptr.
 */
#include "architecture/ServiceInitializers.h"

#include <algorithm>

#include "architecture/Context.h"
#include "engine/core/Templates.h"

namespace Quenor::Kelvar {

bool ServiceInitializer::IsBound(const ServiceType& key) const {
    for (const auto& b : *registerTargets)
        if (b.key == key) return true;
    return false;
}

void ServiceInitializer::Bind(const ServiceType& key, ServiceCaster cast) {
    auto target = std::make_shared<TargetTypeServiceInitializer>();
    target->mainInitializerType = mainInitializerType;
    target->initializersRef = initializersRef;
    target->targetInitializersRef = targetInitializersRef;
    target->registerTargets = registerTargets;
    targetInitializersRef->Add(key, target);   // a key another registration bound is refused here
    // Follows the Add, so a refused key throws before it can enter registerTargets.
    registerTargets->push_back(ServiceBinding{key, cast});
}

void ServiceInitializer::ReplaceWith(const std::shared_ptr<ServiceInitializer>& next) {
    next->mainInitializerType = mainInitializerType;
    next->isLazy = isLazy;
    next->initializersRef = initializersRef;
    next->targetInitializersRef = targetInitializersRef;
    next->registerTargets = registerTargets;
    // Set may drop the table's last reference to this object while its method still runs, so the
    // successor takes ownership first.
    next->_replaced = shared_from_this();
    initializersRef->Set(mainInitializerType, next);
}

ServiceInitializer* TargetTypeServiceInitializer::Registration() const {
    auto* entry = initializersRef ? initializersRef->Find(mainInitializerType) : nullptr;
    return entry ? entry->get() : nullptr;
}

bool TargetTypeServiceInitializer::IsInitialized() const {
    auto* r = Registration();
    return r && r->IsInitialized();
}

bool TargetTypeServiceInitializer::IsLazy() const {
    auto* r = Registration();
    // A missing registration counts as lazy and not initialised, and CreateInstance then gives
    // null.
    return !r || r->IsLazy();
}

std::shared_ptr<ServiceObject> TargetTypeServiceInitializer::CreateInstance() {
    auto* r = Registration();
    return r ? r->CreateInstance() : nullptr;
}

Engine::GameObject* InstantiateTemplate(const Engine::GameObject* original, Engine::GameObject* parent,
                                        const std::optional<Engine::Vector3>& position,
                                        const std::optional<Engine::Quaternion>& rotation) {
    if (!original) return nullptr;
    Engine::GameObject* copy = Engine::Templates::Instantiate(original, parent);
    // Placement needs both values; without them the copy stays where Instantiate put it.
    if (copy && position && rotation) {
        copy->SetPosition(*position);
        copy->SetRotation(*rotation);
    }
    return copy;
}

void ContextInitializer::ReplaceWith(const std::shared_ptr<ContextInitializer>& next) {
    next->initializersRef = initializersRef;
    next->_replaced = shared_from_this();
    auto self = shared_from_this();
    // The successor goes to the back: completing A in [A, B] leaves [B, A']. Exposed keys are not
    // carried over, since Expose exists only on the completed kinds.
    std::erase(*initializersRef, self);
    initializersRef->push_back(next);
}

InstancedObjectContextInitializer& IncompleteContextInitializer::FromInstance(Context* context) {
    auto next = std::make_shared<InstancedObjectContextInitializer>();
    next->instance = context;
    ReplaceWith(next);
    return *next;
}

PrefabObjectContextInitializer& IncompleteContextInitializer::FromPrefab(const Engine::GameObject* prefab) {
    auto next = std::make_shared<PrefabObjectContextInitializer>();
    next->prefab = prefab;
    ReplaceWith(next);
    return *next;
}

Context* PrefabObjectContextInitializer::CreateInstance() {
    Engine::GameObject* copy = InstantiateTemplate(prefab, _parent, _position, _rotation);
    Context* context = copy ? copy->GetComponent<Context>() : nullptr;
    // A null template and a copy without a Context both end here, the former with an empty name.
    if (!context)
        throw ServiceNotFoundInPrefabException::Create(prefab ? prefab->Name() : std::string(), &Engine::TypeOf<Context>());
    return context;
}

}  // namespace Quenor::Kelvar
