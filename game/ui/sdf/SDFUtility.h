// Quadrant selection shared by the shape meshes and the composite packing.
#pragma once

#include "engine/core/Math.h"

class SDFUtility {
public:
    // The value of the quadrant the point lies in; values in the order top-right, bottom-right,
    // top-left, bottom-left.
    template <class T>
    static T SelectValue(Engine::Vector2 point, T topRight, T bottomRight, T topLeft, T bottomLeft) {
        if (point.y > 0) return point.x > 0 ? topRight : topLeft;
        return point.x > 0 ? bottomRight : bottomLeft;
    }
};
