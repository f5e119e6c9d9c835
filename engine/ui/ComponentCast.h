// A component's cast to one of its classes or interfaces, remembered per run-time type. A plain
// dynamic_cast that fails, or that crosses to an interface, compares type names (the types live in
// several shared libraries); layout asks thousands of these per rebuild.
#pragma once

#include <climits>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace Engine {

template <class T> T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    // The offset from the component to its T part is the same for every object of one run-time type.
    // (A type described twice, once per library, only takes two entries.) PTRDIFF_MIN: not a T.
    static thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it != offsets.end())
        return it->second == PTRDIFF_MIN ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
    T* p = dynamic_cast<T*>(c);
    offsets.emplace(type, p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : PTRDIFF_MIN);
    return p;
}

template <class T> const T* ComponentCast(const Component* c) { return ComponentCast<T>(const_cast<Component*>(c)); }

}  // namespace Engine
