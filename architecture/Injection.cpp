#include "architecture/Injection.h"

#include "architecture/Context.h"
#include "architecture/Exceptions.h"

namespace Quenor::Kelvar {

std::shared_ptr<void> Lazy<void>::ResolveFromCaller(const Engine::TypeInfo& type, bool throwIfNotFound) const {
    ServiceType key(&type, id);
    if (!callerContext) {
        if (throwIfNotFound) throw ServiceResolutionException::Create(key, resolverType, std::string());
        return nullptr;
    }
    return callerContext->Resolve(key, resolverType, throwIfNotFound);
}

AttributeCache& TypeInfoExtensions::Cache() {
    static auto* cache = new AttributeCache();
    return *cache;
}

bool TypeInfoExtensions::IsKelvarReferencingAssembly(const std::string& module) { return module != "Engine"; }

std::vector<const Engine::TypeInfo*> TypeInfoExtensions::InjectableChain(const Engine::TypeInfo& type) {
    std::vector<const Engine::TypeInfo*> chain;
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
        for (const auto& field : t->Fields())
            if (field.HasMark<AdminValueAttribute>()) members.push_back(AdminMember{&field, nullptr});
        for (const auto& method : t->Methods())
            if (method.GetMark<AdminValueAttribute>()) members.push_back(AdminMember{nullptr, &method});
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
