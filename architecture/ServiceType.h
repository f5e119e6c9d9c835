// The key of a service: a type plus an optional text id.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

using ServiceId = std::optional<std::string>;

struct ServiceType {
    static inline const ServiceId DEFAULT_ID = std::nullopt;

    const Engine::TypeInfo* Type = nullptr;
    ServiceId _id;

    ServiceType() = default;
    ServiceType(const Engine::TypeInfo* type, ServiceId id = DEFAULT_ID) : Type(type), _id(std::move(id)) {}
    template <class T> static ServiceType Of(ServiceId id = DEFAULT_ID) { return {&Engine::TypeOf<T>(), std::move(id)}; }

    const ServiceId& Id() const { return _id; }
    // "Full.Type.Name", or "Full.Type.Name (id)"; "(None)" for no type.
    std::string ToString() const;

    bool operator==(const ServiceType& o) const { return Type == o.Type && _id == o._id; }
};

// A type's full name for messages; empty for none.
std::string TypeName(const Engine::TypeInfo* type);
// The full name of a C++ type: its registered name when described, else the C++ name with dots.
std::string TypeName(const std::type_info& type);

}  // namespace Quenor::Kelvar

template <>
struct std::hash<Quenor::Kelvar::ServiceType> {
    std::size_t operator()(const Quenor::Kelvar::ServiceType& k) const noexcept {
        std::size_t h = std::hash<const void*>{}(k.Type);
        if (k._id) h ^= std::hash<std::string>{}(*k._id) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};
