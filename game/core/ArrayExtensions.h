// Safe reads of array and list elements. (The architecture library's array class of the same name
// is Quenor::Kelvar::Tools::ArrayExtensions.)
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Bounds-checked element reads for vectors and fixed arrays: a null container or an index outside
// it yields the caller's fallback instead of undefined behaviour. The reference overload forwards
// to the pointer one, and results are returned by value.
class ArrayExtensions {
public:
    template <class T>
    static T GetIndexOrDefault(const std::vector<T>* list, int index, T fallback) {
        // The negative test comes before the cast, which would turn -1 into a huge unsigned
        // number. An empty list rejects index 0, since 0 >= 0.
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return fallback;
        return (*list)[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetIndexOrDefault(const std::vector<T>& list, int index, T fallback) {
        return GetIndexOrDefault(&list, index, std::move(fallback));
    }
    template <class T, std::size_t N>
    static T GetIndexOrDefault(const std::array<T, N>* array, int index, T fallback) {
        if (!array || index < 0 || static_cast<std::size_t>(index) >= N) return fallback;
        return (*array)[static_cast<std::size_t>(index)];
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* array) { return !array || array->empty(); }
};
