// A small text-keyed map that enumerates its entries in the order they were added.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenor::Ostrel {

template <class V> class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const V* Find(std::string_view key) const {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    V* Find(std::string_view key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    // Adds the entry unless the key is there; false (and nothing changed) when it was.
    bool TryAdd(std::string key, V value) {
        if (Contains(key)) return false;
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // The entry's value, added at the end when missing.
    V& operator[](std::string_view key) {
        if (V* found = Find(key)) return *found;
        return _entries.emplace_back(std::string(key), V{}).second;
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Quenor::Ostrel
