// Dependency injection: fields marked with ResolveAttribute are filled after a service is made and
// before its Initialize; a Lazy<T> field gets a handle that resolves on its first read.
//
//   class Hud : public IInitializable {
//       LEXORA_REFLECT(Hud)
//       std::shared_ptr<IScore> _score;      // resolved at injection
//       Lazy<IShop> _shop;                    // resolved on first read
//   };
//   LEXORA_TYPE(Hud, "Game.Hud") {
//       t.Interface<IInitializable>();
//       LEXORA_FIELD(_score).Private().Mark(ResolveAttribute{});
//       LEXORA_FIELD(_shop).Private().Mark(ResolveAttribute{"main"});
//   }
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "architecture/Admin.h"
#include "architecture/ServiceType.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

class Context;

// Marks a field to inject. The key is the field's type (the pointee of a shared_ptr, the service of
// a Lazy) with this id.
struct ResolveAttribute : Engine::Attribute {
    bool throwIfNotFound = true;
    ServiceId id;

    explicit ResolveAttribute(bool throwIfNotFound = true) : throwIfNotFound(throwIfNotFound) {}
    explicit ResolveAttribute(std::string id, bool throwIfNotFound = true)
        : throwIfNotFound(throwIfNotFound), id(std::move(id)) {}
    explicit ResolveAttribute(const char* id, bool throwIfNotFound = true) : ResolveAttribute(std::string(id), throwIfNotFound) {}
};

template <class TService = void> class Lazy;

// The base of the lazy handles: where and for whom to resolve.
template <>
class Lazy<void> {
public:
    virtual ~Lazy() = default;

protected:
    Lazy() = default;
    Lazy(const Lazy&) = default;
    Lazy& operator=(const Lazy&) = default;

    // Resolves the key (type, id) from the injecting context upwards.
    std::shared_ptr<void> ResolveFromCaller(const Engine::TypeInfo& type, bool throwIfNotFound) const;
    virtual void Forget() = 0;

    Context* callerContext = nullptr;
    const Engine::TypeInfo* resolverType = nullptr;
    ServiceId id;

private:
    friend class Context;
    void Bind(Context* caller, const Engine::TypeInfo* resolver, ServiceId key);

    // The handle may outlive its context (an object a factory made): it then resolves nothing.
    std::weak_ptr<void> _callerAlive;
    bool _callerTracked = false;
    std::string _callerName;
};

template <class TService>
class Lazy : public Lazy<void> {
public:
    Lazy() = default;

    // Resolves once; a failed resolution (exception) leaves the handle unresolved, a miss with the
    // flag off is kept.
    std::shared_ptr<TService> GetValue(bool throwIfNotFound = true) {
        if (!_isResolved) {
            _value = std::static_pointer_cast<TService>(ResolveFromCaller(Engine::TypeOf<TService>(), throwIfNotFound));
            _isResolved = true;
        }
        return _value;
    }
    std::shared_ptr<TService> Value() { return GetValue(true); }
    operator std::shared_ptr<TService>() { return GetValue(true); }
    TService* operator->() { return GetValue(true).get(); }
    bool IsResolved() const { return _isResolved; }

protected:
    void Forget() override {
        _value.reset();
        _isResolved = false;
    }

private:
    std::shared_ptr<TService> _value;
    bool _isResolved = false;
};

// Lazy<T> is known to the type registry as a Lazy handle, so injection can tell its fields.
template <class TService>
void LexoraDescribeType(Engine::TypeBuilder<Lazy<TService>>& t) {
    t.Name("Quenor.Kelvar.Lazy<" + Engine::TypeOf<TService>().FullName() + ">").template Base<Lazy<void>>();
}
LEXORA_DECLARE_TYPE(Lazy<void>);

// One field to inject.
struct ResolutionModel {
    const Engine::FieldInfo* fieldInfo = nullptr;
    ServiceId id;
    bool throwIfNotFound = true;
};

// Memoised mark lookups, safe from any thread.
class AttributeCache {
public:
    template <class A> const A* GetAttribute(const Engine::FieldInfo& field) {
        std::lock_guard lock(_mutex);
        auto& inner = _fieldCache[&field];
        auto it = inner.find(std::type_index(typeid(A)));
        if (it != inner.end()) return static_cast<const A*>(it->second);
        const A* a = field.GetMark<A>();
        if (a) inner.emplace(std::type_index(typeid(A)), a);
        return a;
    }
    template <class A> bool IsDefined(const Engine::FieldInfo& field) { return GetAttribute<A>(field) != nullptr; }

private:
    std::mutex _mutex;
    std::unordered_map<const Engine::FieldInfo*, std::unordered_map<std::type_index, const void*>> _fieldCache;
};

class TypeInfoExtensions {
public:
    // The fields to inject, most derived type first, each type's in declaration order; none for a type
    // outside the library's world (the engine's own types).
    static std::optional<std::vector<ResolutionModel>> GetResolutionModels(const Engine::TypeInfo& type);
    // Members marked AdminValueAttribute (fields and getter methods) and methods marked
    // AdminMethodAttribute, walked like the injected fields; none outside the library's world.
    static std::optional<std::vector<AdminMember>> GetAdminValueMembers(const Engine::TypeInfo& type);
    static std::optional<std::vector<const Engine::MethodInfo*>> GetAdminMethods(const Engine::TypeInfo& type);
    // True for every module but the engine's: described game, framework and library types take part.
    static bool IsKelvarReferencingAssembly(const std::string& module);
    // The walk used by injection and the admin marks: the type, then its bases inside the library's world.
    static std::vector<const Engine::TypeInfo*> InjectableChain(const Engine::TypeInfo& type);

private:
    static AttributeCache& Cache();
};

}  // namespace Quenor::Kelvar
