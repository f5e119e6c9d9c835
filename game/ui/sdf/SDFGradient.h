// The fill colouring of an SDF shape: one colour, or a gradient over its corners.
#pragma once

#include "engine/core/Math.h"
#include "game/ui/sdf/CornerData.h"

enum class ColorMode { Single = 0, HorizontalGradient = 1, VerticalGradient = 2, FourCornersGradient = 3 };

struct SDFGradient {
    ColorMode colorMode = ColorMode::Single;
    CornerData<Engine::Color> colorData{Engine::Color(1, 1, 1, 1)};
};
