/*
 * Holds the GLSL for SDF shapes as string constants. The library supplies distance functions,
 * blends and effects, and the single-shape program is built by placing it in front of a small
 * fragment body. That body turns the interpolated local position into a distance for one shape and
 * hands it to sdfShade, which applies the effects and returns the colour.
 */
#include "game/ui/sdf/SDFShaders.h"

namespace SDFShaders {

namespace {

// Distances are negative inside, and a coverage of 0.5 falls exactly on the edge. sdfShade takes
// the antialiasing width before it alters d and keeps it at 1e-4 or more, since sdfCoverage
// divides by it. The outer shadow goes under the surface and the stroke on top: offset 10 and
// width 3 paint d from 10 to 13. sdfUnion divides by k in modes 1 and 2, so k must not be 0 there;
// with a = b = 0 and k = 4 both modes return -1.
const char* kLibrary = R"(
uniform vec4 _SurfaceColor;
uniform float _SurfaceDilate;
uniform float _SurfaceOnionWidth;
uniform vec4 _StrokeColor;
uniform float _StrokeOffset;
uniform float _StrokeWidth;
uniform vec4 _InnerShadowColor;
uniform float _InnerShadowRadius;
uniform vec4 _OuterShadowColor;
uniform float _OuterShadowRadius;
uniform float u_Alpha;

float sdfBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Flat sides at y = +-apothem, corners left and right.
float sdfHexagon(vec2 p, float apothem, float r) {
    const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
    float a = apothem - r;
    p = abs(p);
    p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
    p -= vec2(clamp(p.x, -k.z * a, k.z * a), a);
    return length(p) * sign(p.y) - r;
}
// Apex at the origin, base at y = height, half the base's width = halfWidth.
float sdfTriangle(vec2 p, float halfWidth, float height, float r) {
    vec2 q = vec2(halfWidth, height);
    p.x = abs(p.x);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float s = -sign(q.y);
    vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
    return -sqrt(d.x) * sign(d.y) - r;
}
float sdfSelect(vec2 p, vec4 v) {   // top-right, bottom-right, top-left, bottom-left
    if (p.y > 0.0) return p.x > 0.0 ? v.x : v.z;
    return p.x > 0.0 ? v.y : v.w;
}
float sdfUnion(float a, float b, float k, int smoothing) {
    if (smoothing == 1) {
        float h = max(k - abs(a - b), 0.0) / k;
        return min(a, b) - h * h * k * 0.25;
    }
    if (smoothing == 2) {
        float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
        return mix(b, a, h) - k * h * (1.0 - h);
    }
    return min(a, b);
}
float sdfIntersect(float a, float b, float k, int smoothing) { return -sdfUnion(-a, -b, k, smoothing); }
float sdfDifference(float a, float b, float k, int smoothing) { return sdfIntersect(a, -b, k, smoothing); }

float sdfCoverage(float d, float aa) { return clamp(0.5 - d / aa, 0.0, 1.0); }
vec4 sdfOver(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a, a);
}
// d: distance to the shape's edge in local units, negative inside.
vec4 sdfShade(float d, vec4 fill) {
    float aa = max(fwidth(d), 1e-4);
    d -= _SurfaceDilate;
#ifdef SURFACE_ONION_ON
    d = abs(d) - _SurfaceOnionWidth;
#endif
    vec4 surface = fill * _SurfaceColor;
#ifdef INNER_SHADOW_ON
    if (_InnerShadowRadius > 0.0) {
        float t = 1.0 - clamp(-d / _InnerShadowRadius, 0.0, 1.0);
        surface = sdfOver(vec4(_InnerShadowColor.rgb, _InnerShadowColor.a * t * t), surface);
    }
#endif
    vec4 color = vec4(surface.rgb, surface.a * sdfCoverage(d, aa));
#ifdef OUTER_SHADOW_ON
    if (_OuterShadowRadius > 0.0) {
        float t = 1.0 - smoothstep(0.0, _OuterShadowRadius, d);
        vec4 shadow = vec4(_OuterShadowColor.rgb, _OuterShadowColor.a * fill.a * t * (1.0 - sdfCoverage(d, aa)));
        color = sdfOver(color, shadow);
    }
#endif
#ifdef STROKE_ON
    if (_StrokeWidth > 0.0) {
        float band = abs(d - (_StrokeOffset + 0.5 * _StrokeWidth)) - 0.5 * _StrokeWidth;
        color = sdfOver(vec4(_StrokeColor.rgb, _StrokeColor.a * fill.a * sdfCoverage(band, aa)), color);
    }
#endif
    color.a *= u_Alpha;
    return color;
}
)";

// Interpolation varies the local position in a_TexCoord0 across the quad, while shape parameters
// in a_TexCoord1 stay constant as long as all corners carry the same values.
const char* kSingleVertex = R"(
in vec3 a_Position;
in vec4 a_Color;
in vec4 a_TexCoord0;
in vec4 a_TexCoord1;
uniform mat4 u_MVP;
out vec4 v_Color;
out vec4 v_UV0;
out vec4 v_UV1;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Color = a_Color;
    v_UV0 = a_TexCoord0;
    v_UV1 = a_TexCoord1;
}
)";

// v_UV1 is read in a layout that depends on the shape and must match what the mesh wrote:
// SDFTriangle packs half width, height and radius into x, y and z. The box is the fallback when
// neither other keyword is defined.
const char* kSingleFragment = R"(
in vec4 v_Color;
in vec4 v_UV0;
in vec4 v_UV1;
out vec4 fragColor;
void main() {
    vec2 p = v_UV0.xy;
#if defined(SDF_HEXAGON)
    float d = sdfHexagon(p, v_UV1.x, v_UV1.y);
#elif defined(SDF_TRIANGLE)
    float d = sdfTriangle(p, v_UV1.x, v_UV1.y, v_UV1.z);
#else
    float d = sdfBox(p, v_UV1.xy, v_UV1.z);
#endif
    fragColor = sdfShade(d, v_Color);
}
)";

}  // namespace

const std::string& Library() {
    static const std::string library = kLibrary;
    return library;
}

// The library comes first because GLSL needs functions and uniforms declared before main uses
// them.
Engine::ShaderSource Single() { return Engine::ShaderSource{kSingleVertex, Library() + kSingleFragment}; }

}  // namespace SDFShaders
