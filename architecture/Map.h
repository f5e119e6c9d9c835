// Two-way map: each key has one value and each value one key, so both can be looked up.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quenor::Kelvar {

namespace Detail {
// Pointers, smart pointers and callbacks can be empty; an empty entry is refused.
template <class T>
bool IsNullEntry(const T& v) {
    if constexpr (std::is_pointer_v<T>) return v == nullptr;
    else if constexpr (!std::is_arithmetic_v<T> && !std::is_enum_v<T> && std::is_constructible_v<bool, const T&>)
        return !static_cast<bool>(v);
    else return false;
}
}  // namespace Detail

template <class TKey, class TValue, class KeyHash = std::hash<TKey>, class ValueHash = std::hash<TValue>>
class Map {
public:
    using Forward = std::unordered_map<TKey, TValue, KeyHash>;
    using Pair = std::pair<TKey, TValue>;
    using const_iterator = typename Forward::const_iterator;

    Map() = default;

    std::size_t Count() const { return _forward.size(); }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }

    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        out.reserve(_forward.size());
        for (const auto& [k, v] : _forward) out.push_back(k);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        out.reserve(_reverse.size());
        for (const auto& [v, k] : _reverse) out.push_back(v);
        return out;
    }

    bool ContainsKey(const TKey& key) const { return _forward.find(key) != _forward.end(); }
    bool ContainsValue(const TValue& value) const { return _reverse.find(value) != _reverse.end(); }

    // Missing entries throw std::out_of_range.
    const TValue& operator[](const TKey& key) const { return Find(_forward, key); }
    const TKey& KeyOf(const TValue& value) const { return Find(_reverse, value); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _forward.find(key);
        value = it == _forward.end() ? TValue{} : it->second;
        return it != _forward.end();
    }
    bool TryGetKey(const TValue& value, TKey& key) const {
        auto it = _reverse.find(value);
        key = it == _reverse.end() ? TKey{} : it->second;
        return it != _reverse.end();
    }

    // Empty or duplicate keys and values throw std::invalid_argument and change nothing.
    void Add(const TKey& key, const TValue& value) {
        if (Detail::IsNullEntry(key) || Detail::IsNullEntry(value))
            throw std::invalid_argument("Map: an empty key or value cannot be added.");
        if (ContainsKey(key) || ContainsValue(value))
            throw std::invalid_argument("Map: an item with the same key or value has already been added.");
        _forward.emplace(key, value);
        try {
            _reverse.emplace(value, key);
        } catch (...) {
            _forward.erase(key);
            throw;
        }
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool Remove(const TKey& key) {
        auto it = _forward.find(key);
        if (it == _forward.end()) return false;
        _reverse.erase(it->second);
        _forward.erase(it);
        return true;
    }
    // By value; a separate name so that maps with one type for both sides stay unambiguous.
    bool RemoveValue(const TValue& value) {
        auto it = _reverse.find(value);
        if (it == _reverse.end()) return false;
        _forward.erase(it->second);
        _reverse.erase(it);
        return true;
    }
    // The pair's value is not compared.
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first); }

    void Clear() {
        _forward.clear();
        _reverse.clear();
    }

    // Kept for the dictionary shape; copies nothing.
    template <class Out> void CopyTo(Out&, std::size_t) const {}

    // The pairs in no promised order.
    const_iterator begin() const { return _forward.begin(); }
    const_iterator end() const { return _forward.end(); }

private:
    template <class M, class K>
    static const typename M::mapped_type& Find(const M& m, const K& k) {
        auto it = m.find(k);
        if (it == m.end()) throw std::out_of_range("Map: the given entry was not present.");
        return it->second;
    }

    Forward _forward;
    std::unordered_map<TValue, TKey, ValueHash> _reverse;
};

}  // namespace Quenor::Kelvar
