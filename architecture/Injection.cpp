/*
 * Resolves lazy handles through the context that injected them, and collects the marked fields and
 * methods of a type for injection and the admin tools. Bind stores the context, resolver and id
 * that ResolveFromCaller uses at the first read. The collectors share one walk from the type down
 * its bases and return nullopt for engine types, while a type without marks gives an empty list.
 */
#include "architecture/Injection.h"

#include <algorithm>

#include "architecture/Context.h"
#include "architecture/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

void Lazy<void>::Bind(Context* caller, const Engine::TypeInfo* resolver, ServiceId key) {
    callerContext = caller;
    resolverType = resolver;
    id = std::move(key);
    _callerAlive = caller ? std::weak_ptr<void>(Engine::WeakOfComponent(caller)) : std::weak_ptr<void>();
    // Separates a context that had a live weak handle at binding from one that had none. Without
    // the flag, the second kind would look expired from the start and resolve nothing.
    _callerTracked = caller && !_callerAlive.expired();
    // Copied now because the exception text needs the name after the context may be gone.
    _callerName = caller ? caller->ObjectName() : std::string();
    // Drops a value resolved under an earlier binding, so the next read asks the new context.
    Forget();
}

std::shared_ptr<void> Lazy<void>::ResolveFromCaller(const Engine::TypeInfo& type, bool throwIfNotFound) const {
    ServiceType key(&type, id);
    // Tested before callerContext is dereferenced, since the raw pointer dangles once a tracked
    // context has died.
    if (!callerContext || (_callerTracked && _callerAlive.expired())) {
        if (throwIfNotFound) throw ServiceResolutionException::Create(key, resolverType, _callerName);
        return nullptr;
    }
    return callerContext->Resolve(key, resolverType, throwIfNotFound);
}

AttributeCache& TypeInfoExtensions::Cache() {
    // Allocated once and not freed, so lookups made while statics are being destroyed still find
    // it.
    static auto* cache = new AttributeCache();
    return *cache;
}

bool TypeInfoExtensions::IsKelvarReferencingAssembly(const std::string& module) { return module != "Engine"; }

std::vector<const Engine::TypeInfo*> TypeInfoExtensions::InjectableChain(const Engine::TypeInfo& type) {
    std::vector<const Engine::TypeInfo*> chain;
    // The walk ends at the first engine type, so nothing above that type is looked at.
    for (const Engine::TypeInfo* t = &type; t && IsKelvarReferencingAssembly(t->Module()); t = t->Base())
        chain.push_back(t);
    return chain;
}

std::optional<std::vector<ResolutionModel>> TypeInfoExtensions::GetResolutionModels(const Engine::TypeInfo& type) {
    if (!IsKelvarReferencingAssembly(type.Module())) return std::nullopt;
    std::vector<ResolutionModel> models;
    for (const Engine::TypeInfo* t : InjectableChain(type))
        for (const auto& field : t->Fields())
            if (const auto* mark = Cache().GetAttribute<ResolveAttribute>(field))
                models.push_back(ResolutionModel{&field, mark->id, mark->throwIfNotFound});
    return models;
}

std::optional<std::vector<AdminMember>> TypeInfoExtensions::GetAdminValueMembers(const Engine::TypeInfo& type) {
    if (!IsKelvarReferencingAssembly(type.Module())) return std::nullopt;
    std::vector<AdminMember> members;
    for (const Engine::TypeInfo* t : InjectableChain(type)) {
        // Only the part added for this class is sorted, which keeps derived members ahead of base
        // ones. Fields are pushed before getters, so a getter with Sequence 1 and a field with
        // Sequence 2 arrive reversed and are swapped here.
        const std::size_t first = members.size();
        for (const auto& field : t->Fields())
            if (field.HasMark<AdminValueAttribute>()) members.push_back(AdminMember{&field, nullptr});
        for (const auto& method : t->Methods())
            if (method.GetMark<AdminValueAttribute>()) members.push_back(AdminMember{nullptr, &method});
        // Fields and getters of one class in the order they were declared.
        auto sequence = [](const AdminMember& m) {
            return (m.field ? m.field->GetMark<AdminValueAttribute>() : m.method->GetMark<AdminValueAttribute>())->Sequence;
        };
        std::stable_sort(members.begin() + static_cast<std::ptrdiff_t>(first), members.end(),
                         [&](const AdminMember& a, const AdminMember& b) { return sequence(a) < sequence(b); });
    }
    return members;
}

std::optional<std::vector<const Engine::MethodInfo*>> TypeInfoExtensions::GetAdminMethods(const Engine::TypeInfo& type) {
    if (!IsKelvarReferencingAssembly(type.Module())) return std::nullopt;
    std::vector<const Engine::MethodInfo*> methods;
    for (const Engine::TypeInfo* t : InjectableChain(type))
        for (const auto& method : t->Methods())
            if (method.GetMark<AdminMethodAttribute>()) methods.push_back(&method);
    return methods;
}

}  // namespace Quenor::Kelvar

// Type descriptions of Injection.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(Lazy<void>, "Quenor.Kelvar.Lazy") {}
}  // namespace Quenor::Kelvar
