// Our GLSL for SDF shapes: the single-shape shader and the pieces the composite generator joins.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace SDFShaders {

// Keywords choosing the single shader's distance function (added by the shape's renderer).
inline const char* const Keyword_BOX = "SDF_BOX";
inline const char* const Keyword_HEXAGON = "SDF_HEXAGON";
inline const char* const Keyword_TRIANGLE = "SDF_TRIANGLE";

Engine::ShaderSource Single();
// Distance functions sdfBox(p, halfExtents, radius), sdfHexagon(p, apothem, radius),
// sdfTriangle(p, halfWidth, height, radius), smooth blends and the material's effects
// `vec4 sdfShade(float d, vec4 fill)` (straight alpha).
const std::string& Library();

}  // namespace SDFShaders
