// Concurrent memo of the marks found on types and fields, misses included.
#pragma once

#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Tools {

// Both Get methods pass Lookup an owner address, a mark kind and a search that runs only on a
// miss. Entries are not dropped, so a type or field must keep its address while the cache lives.
class AttributeCache {
public:
    // The type's mark of kind A, its base types' included (nearest first); null when none.
    template <class A> const A* Get(const Engine::TypeInfo& type) {
        // The cast back to A holds because typeid(A) is part of the key, so an entry of another
        // kind cannot match.
        return static_cast<const A*>(Lookup(&type, typeid(A), [&]() -> const Engine::Attribute* { return type.GetMark<A>(true); }));
    }
    template <class A> const A* Get(const Engine::FieldInfo& field) {
        return static_cast<const A*>(Lookup(&field, typeid(A), [&]() -> const Engine::Attribute* { return field.GetMark<A>(); }));
    }

private:
    struct Key {
        const void* owner;
        std::type_index kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.owner) * 31 + k.kind.hash_code();
        }
    };
    template <class F> const Engine::Attribute* Lookup(const void* owner, std::type_index kind, F&& find) {
        Key key{owner, kind};
        {
            std::shared_lock lock(_mutex);
            auto it = _found.find(key);
            if (it != _found.end()) return it->second;
        }
        // Searches without the lock, so two threads may both search for one key; emplace then
        // keeps the first entry and ignores the second.
        const Engine::Attribute* found = find();
        std::unique_lock lock(_mutex);
        _found.emplace(key, found);
        return found;
    }

    std::shared_mutex _mutex;
    std::unordered_map<Key, const Engine::Attribute*, KeyHash> _found;
};

}  // namespace Quenor::Ostrel::Tools
