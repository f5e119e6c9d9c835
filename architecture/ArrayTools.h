// List picks, pops, shuffles and reversal, plus two one-line list and text tools.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "architecture/RandomGenerators.h"

namespace Quenor::Kelvar::Tools::ArrayExtensions {

namespace Detail {
// NextInt(0, count) gives count itself for one raw output; an index must stay inside the list.
inline std::size_t RandomIndex(PCGRandom& random, std::size_t count) {
    auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(random.NextInt(0, static_cast<std::int32_t>(count))));
    return i < count ? i : count - 1;
}
inline void RequireIndex(std::size_t index, std::size_t count) {
    if (index >= count) throw std::out_of_range("Index was out of range.");
}
}  // namespace Detail

template <class T, class A> const T& GetLast(const std::vector<T, A>& list) {
    Detail::RequireIndex(0, list.size());
    return list.back();
}

// The element `index` places from the end (0 is the last).
template <class T, class A> const T& GetReverse(const std::vector<T, A>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) throw std::out_of_range("Index was out of range.");
    return list[list.size() - 1 - static_cast<std::size_t>(index)];
}

template <class T> const T& GetRandom(std::span<const T> items) {
    Detail::RequireIndex(0, items.size());
    PCGRandom random;
    return items[Detail::RandomIndex(random, items.size())];
}
template <class T, class A> const T& GetRandom(const std::vector<T, A>& list) {
    return GetRandom(std::span<const T>(list.data(), list.size()));
}

// A random element not equal to `exclude`. When every element equals it there is none to give:
// the first draw is returned instead of drawing for ever.
template <class T, class A> const T& GetRandom(const std::vector<T, A>& list, const T& exclude) {
    Detail::RequireIndex(0, list.size());
    bool excludePresent = std::find(list.begin(), list.end(), exclude) != list.end();
    for (bool first = true;; first = false) {
        PCGRandom random;
        const T& drawn = list[Detail::RandomIndex(random, list.size())];
        if (!excludePresent || !(drawn == exclude)) return drawn;
        if (first && std::all_of(list.begin(), list.end(), [&](const T& e) { return e == exclude; })) return drawn;
    }
}

template <class T, class A> T PopRandom(std::vector<T, A>& list) {
    Detail::RequireIndex(0, list.size());
    PCGRandom random;
    std::size_t index = Detail::RandomIndex(random, list.size());
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
}

template <class R> bool IsEmpty(const R& sequence) {
    return std::begin(sequence) == std::end(sequence);
}

// Every position, the last included, swaps with one drawn from the whole list; -1 means unseeded.
template <class T, class A> void Shuffle(std::vector<T, A>& list, std::int32_t seed = -1) {
    PCGRandom random = seed != -1 ? PCGRandom(seed) : PCGRandom();
    for (std::size_t i = 0; i < list.size(); ++i) {
        T tmp = list[i];
        std::size_t j = Detail::RandomIndex(random, list.size());
        list[i] = list[j];
        list[j] = std::move(tmp);
    }
}

template <class T, class A> std::vector<T, A> ShuffledCopy(const std::vector<T, A>& list, std::int32_t seed = -1) {
    std::vector<T, A> copy = list;
    Shuffle(copy, seed);
    return copy;
}

template <class T, class A> void Revert(std::vector<T, A>& list) {
    std::reverse(list.begin(), list.end());
}

// The text without its last `count` characters (UTF-16 units, as the text's length counts them).
std::string CutFromEnd(std::string_view text, std::int64_t count);

}  // namespace Quenor::Kelvar::Tools::ArrayExtensions
