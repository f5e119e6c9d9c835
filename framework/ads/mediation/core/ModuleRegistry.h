// What the mediation modules' registries share: the locator picked once by platform word, and a new
// instance of the class a locator names for a base type.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel::Monetization::Internal {

// The platform's locator: the class named prefix + the platform word ("Android", "Desktop", ...),
// else the module's placeholder locator (prefix + "Placeholder"), else none.
template <class Locator> std::shared_ptr<Locator> ChooseModuleLocator(const std::string& prefix) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindByName(prefix + ReflectionHelper::PlatformWord());
    if (!type) type = Engine::TypeRegistry::FindByName(prefix + "Placeholder");
    std::shared_ptr<void> made = type ? type->Create() : nullptr;
    void* base = made ? type->Upcast(made.get(), Engine::TypeOf<Locator>()) : nullptr;
    if (!base) return nullptr;
    auto locator = std::shared_ptr<Locator>(made, static_cast<Locator*>(base));
    locator->Init();
    return locator;
}

// The map a locator fills: base type to the class serving it.
class ServiceTypeMap {
public:
    void Set(const Engine::TypeInfo& base, const Engine::TypeInfo& service) { _types[&base] = &service; }
    // Throws std::out_of_range for a base type that is not registered.
    const Engine::TypeInfo& Get(const Engine::TypeInfo& base) const {
        auto it = _types.find(&base);
        if (it == _types.end()) throw std::out_of_range("The given key '" + base.FullName() + "' was not present in the dictionary.");
        return *it->second;
    }

private:
    std::map<const Engine::TypeInfo*, const Engine::TypeInfo*> _types;
};

// A new instance of `type` as a T; "Instance created: " and the class's name go to the debug log.
template <class T> std::shared_ptr<T> CreateServiceInstance(const Engine::TypeInfo& type) {
    std::shared_ptr<void> object = type.Create();
    void* base = object ? type.Upcast(object.get(), Engine::TypeOf<T>()) : nullptr;
    if (!base) throw std::bad_cast();
    Engine::Debug::Log("Instance created: " + type.Name());
    return std::shared_ptr<T>(object, static_cast<T*>(base));
}

}  // namespace Quenor::Ostrel::Monetization::Internal
