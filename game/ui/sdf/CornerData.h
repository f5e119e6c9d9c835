// One value per corner of a shape: radii, smoothing radii, gradient colours.
#pragma once

#include <stdexcept>

// Holds four values reachable by name or by index in one shared order, top left, top right, bottom
// left, bottom right, so that callers can loop over corners, and throws for an index outside 0 to
// 3.
template <class T>
struct CornerData {
    T TopLeft{};
    T TopRight{};
    T BottomLeft{};
    T BottomRight{};

    CornerData() = default;
    CornerData(T topLeft, T topRight, T bottomLeft, T bottomRight)
        : TopLeft(topLeft), TopRight(topRight), BottomLeft(bottomLeft), BottomRight(bottomRight) {}
    explicit CornerData(T all) : TopLeft(all), TopRight(all), BottomLeft(all), BottomRight(all) {}

    // 0 … 3 in field order.
    T& operator[](int index) {
        switch (index) {
            case 0: return TopLeft;
            case 1: return TopRight;
            case 2: return BottomLeft;
            case 3: return BottomRight;
        }
        throw std::out_of_range("Invalid Corner index!");
    }
    // The cast reuses the checked switch above; nothing is written through it and the result is
    // const again.
    const T& operator[](int index) const { return const_cast<CornerData&>(*this)[index]; }
};
