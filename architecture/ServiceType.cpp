/*
 * Builds readable names for service keys and types, preferring the name in the type registry.
 */
#include "architecture/ServiceType.h"

namespace Quenor::Kelvar {

std::string ServiceType::ToString() const {
    std::string s = Type ? Type->FullName() : std::string("(None)");
    // Tests presence, not content: an empty id still adds a pair of parentheses.
    if (_id) {
        s += " (";
        s += *_id;
        s += ")";
    }
    return s;
}

std::string TypeName(const Engine::TypeInfo* type) { return type ? type->FullName() : std::string(); }

std::string TypeName(const std::type_info& type) {
    if (const Engine::TypeInfo* info = Engine::TypeRegistry::Find(std::type_index(type))) return info->FullName();
    return Engine::Detail::BuiltinName(std::type_index(type));
}

}  // namespace Quenor::Kelvar
