/*
 * Holds the board's GLSL sources as text and registers them as four shared shaders. The tile and
 * bubble shapes are signed distances, negative inside, worked out for each pixel from interpolated
 * coordinates, so the mesh only has to cover the shape and its shadow. Register joins shared
 * functions and a fragment body into one source, with the functions in front because GLSL needs
 * them declared before use. The letter shader instead samples an atlas and brings its own vertex
 * stage.
 */
#include "game/gameplay/board/BoardShaders.h"

#include "engine/render/Renderer.h"

namespace BoardShaders {

namespace {

// The outputs must match the inputs declared in kLibrary by name and type. v_Local carries the
// mesh position before the matrix is applied, so the sphere and pointer uniforms have to be in
// that same space.
const char* kVertex = R"(
in vec3 a_Position;
in vec4 a_Color;
in vec4 a_TexCoord0;
in vec4 a_TexCoord1;
uniform mat4 u_MVP;
out vec4 v_Color;
out vec4 v_UV0;
out vec4 v_UV1;
out vec2 v_Local;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Color = a_Color;
    v_UV0 = a_TexCoord0;
    v_UV1 = a_TexCoord1;
    v_Local = a_Position.xy;
}
)";

const char* kLibrary = R"(
in vec4 v_Color;
in vec4 v_UV0;
in vec4 v_UV1;
in vec2 v_Local;
out vec4 fragColor;
uniform float u_Alpha;
// Flat top and bottom at y = +-apothem, corners left and right, rounded by r.
float hexDistance(vec2 p, float apothem, float r) {
    const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
    float a = apothem - r;
    p = abs(p);
    p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
    p -= vec2(clamp(p.x, -k.z * a, k.z * a), a);
    return length(p) * sign(p.y) - r;
}
float segmentDistance(vec2 p, vec2 b, float w) {
    float h = clamp(dot(p, b) / max(dot(b, b), 1e-4), 0.0, 1.0);
    return length(p - b * h) - w;
}
float smoothUnion(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}
float coverage(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-3), 0.0, 1.0); }
vec4 over(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a, a);
}
)";

// What both tile shaders share: the hexagon's size in its cell and the inner shadow of a face.
const char* kTileLibrary = R"(
uniform float _TileRadius;
uniform float _TileInset;
uniform vec4 _InnerShadowColor;
float tileApothem() { return _TileRadius * 0.8660254 - _TileInset; }
// The face darkened toward the edge of the shape at distance d, over `depth` units inwards.
vec3 innerShadow(vec3 face, float d, float depth) {
    float inner = 1.0 - clamp(-d / depth, 0.0, 1.0);
    return mix(face, _InnerShadowColor.rgb, _InnerShadowColor.a * inner * inner);
}
)";

// Ivory faces with a darker rim, a soft inner shadow and a small drop shadow.
const char* kNormalFragment = R"(
uniform vec4 _RimColor;
uniform vec4 _DropShadowColor;
void main() {
    vec2 p = v_UV0.xy;
    float apothem = tileApothem();
    float d = hexDistance(p, apothem, 7.0);
    float ds = hexDistance(p - vec2(0.0, -2.5), apothem, 7.0);
    vec4 shadow = vec4(_DropShadowColor.rgb, _DropShadowColor.a * v_Color.a * (1.0 - smoothstep(-1.5, 3.5, ds)));
    vec3 face = v_Color.rgb;
    float lit = clamp((p.y + apothem) / (2.0 * apothem), 0.0, 1.0);
    face *= mix(0.96, 1.03, lit);
    face = innerShadow(face, d, 9.0);
    float rim = 1.0 - clamp((-d - 1.5) / 1.0, 0.0, 1.0);
    face = mix(face, _RimColor.rgb, _RimColor.a * rim);
    vec4 tile = vec4(face, v_Color.a * coverage(d));
    vec4 col = over(tile, shadow);
    fragColor = vec4(col.rgb, col.a * u_Alpha);
}
)";

// One shape over the path: each tile's hexagon joined to its path neighbours by bridges, filled tile
// by tile from the previous tile's side (or all at once), with the touch sphere (traced path) or an
// outline and the hint pointer (hinted path).
const char* kConnectedFragment = R"(
uniform vec4 _SphereData;
uniform vec4 _OverlayTint;
uniform vec4 _TriangleCenter;
uniform vec4 _TriangleData;
uniform vec4 _TriangleInverseTransform;
uniform vec4 _FaceColor;
uniform sampler2D _OverlayTex;
uniform vec4 _OverlayTex_ST;
float triangleDistance(vec2 p, float halfWidth, float height, float r) {
    vec2 q = vec2(halfWidth, height);
    p.x = abs(p.x);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float s = -sign(q.y);
    vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
    return -sqrt(d.x) * sign(d.y) - r;
}
void main() {
    vec2 p = v_UV0.xy;
    float f = v_UV0.z;
    float t = v_UV0.w;
    float apothem = tileApothem();
    float d = hexDistance(p, apothem, 9.0);
    float bridge = apothem * 0.62;
    if (dot(v_UV1.xy, v_UV1.xy) > 1.0) d = smoothUnion(d, segmentDistance(p, v_UV1.xy, bridge), 6.0);
    if (dot(v_UV1.zw, v_UV1.zw) > 1.0) d = smoothUnion(d, segmentDistance(p, v_UV1.zw, bridge), 6.0);
    float fill = t < -0.5 ? clamp(f, 0.0, 1.0) : clamp((t + 1.3 * clamp(f, 0.0, 1.0) - 1.0) / 0.3, 0.0, 1.0);
#ifdef BOARD_HINTED
    // The hinted tiles keep their plain faces; the outline grows over them.
    float face = hexDistance(p, apothem, 7.0);
    vec3 faceRgb = innerShadow(_FaceColor.rgb, face, 9.0);
    float ring = abs(d + 2.0) - 2.2;
    vec4 col = over(vec4(v_Color.rgb, v_Color.a * coverage(ring) * fill), vec4(faceRgb, _FaceColor.a * coverage(face)));
    if (_TriangleData.z > -50.0) {
        vec2 q = v_Local - _TriangleCenter.xy;
        // The inverse transform's four values are the matrix's columns, one after the other.
        q = vec2(dot(_TriangleInverseTransform.xz, q), dot(_TriangleInverseTransform.yw, q));
        // Apex at the centre, the base toward the hinted tile: the pointer points on to the next tile.
        float tri = triangleDistance(q, _TriangleData.x, _TriangleData.y, _TriangleData.z);
        col = over(vec4(v_Color.rgb, v_Color.a * coverage(tri)), col);
    }
#else
    vec3 face = v_Color.rgb;
    face = innerShadow(face, d, 10.0);
    // The state's overlay texture, tinted, at a fixed size on screen (its scale follows the board's);
    // without a texture white is bound and the tint alone shows.
    vec4 overlay = texture(_OverlayTex, v_Local / 256.0 * _OverlayTex_ST.xy + _OverlayTex_ST.zw) * _OverlayTint;
    face = mix(face, overlay.rgb, overlay.a * 0.5);
    float sphere = length(v_Local - _SphereData.xy) - _SphereData.z;
    float glow = 1.0 - smoothstep(-_SphereData.w, _SphereData.w, sphere);
    face = mix(face, vec3(1.0, 0.93, 0.72), 0.45 * glow);
    vec4 col = vec4(face, v_Color.a * coverage(d) * fill);
#endif
    fragColor = vec4(col.rgb, col.a * u_Alpha);
}
)";

// The word box and its point badge, joined by a smooth stroke.
const char* kPreviewFragment = R"(
uniform vec4 _PointStrokeMultiplierParams;
uniform vec4 _PointStrokeBlendParams;
uniform vec4 _BadgeColor;
float boxDistance(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 pb = -v_UV0.xy;
    vec2 hb = v_UV1.xy;
    float dBox = boxDistance(pb, hb, min(hb.x, hb.y)) - _PointStrokeBlendParams.x;
    float d = dBox;
    float dBadge = 1e5;
    if (v_UV1.z > 0.0) {
        dBadge = length(-v_UV0.zw) - min(v_UV1.z, v_UV1.w) - _PointStrokeBlendParams.z;
        d = smoothUnion(dBox, dBadge, max(_PointStrokeBlendParams.w, 0.001) * 2.0);
    }
    float shadowD = boxDistance(pb - vec2(0.0, -3.0), hb, min(hb.x, hb.y));
    vec4 shadow = vec4(0.05, 0.08, 0.12, 0.35 * (1.0 - smoothstep(-2.0, 6.0, shadowD)));
    vec4 bubble = vec4(v_Color.rgb, v_Color.a * coverage(d));
    vec4 badge = vec4(_BadgeColor.rgb, _BadgeColor.a * coverage(dBadge + 2.5));
    vec4 col = over(badge, over(bubble, shadow));
    fragColor = vec4(col.rgb, col.a * u_Alpha);
}
)";

// A glyph's coverage from the atlas, remapped so that its partly covered edge texels count more
// (dilate > 0, heavier strokes) or less (< 0): a bitmap atlas's stand-in for a face dilation.
const char* kLetterVertex = R"(
in vec3 a_Position;
in vec4 a_Color;
in vec4 a_TexCoord0;
uniform mat4 u_MVP;
uniform vec4 _Color;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Color = a_Color * _Color;
    v_UV = a_TexCoord0.xy;
}
)";

// The two limits shift which alphas count. A dilation of 0.2 gives the range 0 to 0.8, so a texel
// of 0.4 becomes 0.5; with -0.2 the range is 0.2 to 1 and the same texel drops to about 0.16. The
// clamps keep the lower limit below the upper one, which smoothstep requires.
const char* kLetterFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float _FaceDilate;
uniform float u_Alpha;
out vec4 fragColor;
void main() {
    float a = texture(_MainTex, v_UV).a;
    float lo = clamp(-_FaceDilate, 0.0, 0.9);
    float hi = clamp(1.0 - _FaceDilate, 0.1, 1.0);
    a = smoothstep(lo, hi, a);
    fragColor = vec4(v_Color.rgb, v_Color.a * a * u_Alpha);
}
)";

}  // namespace

// Can be called repeatedly, since a finished registration is detected and skipped.
void Register() {
    // One name stands for all four shaders, because they are registered together.
    if (Engine::Renderer::HasSharedShader(NormalTiles)) return;
    // std::string is needed for the joining, as two char pointers cannot be added. kLibrary comes
    // first since it declares the inputs and distance functions that the later parts use.
    const std::string library = kLibrary, tiles = library + kTileLibrary;
    // The shadow is the same hexagon moved 2.5 units down and faded out 3.5 units beyond its edge,
    // so it reaches 6 units below the tile. Pixels outside the mesh are not drawn, so the mesh
    // must extend that far to show all of it.
    Engine::Renderer::RegisterSharedShader(NormalTiles, {kVertex, tiles + kNormalFragment});
    // One source serves two looks: with BOARD_HINTED defined it draws the outline and pointer,
    // otherwise the overlay and touch glow. Neighbour offsets no longer than 1 unit add no bridge.
    // The fill runs from t = 1 to t = 0: at f = 0.5, t = 0.5 gives (0.5 + 0.65 - 1) / 0.3 = 0.5.
    // The factor 1.3 lets t = 0 reach full at f = 1, and t below -0.5 fills the whole tile at
    // once.
    Engine::Renderer::RegisterSharedShader(ConnectedTiles, {kVertex, tiles + kConnectedFragment});
    // Leaves out kTileLibrary, since the bubble uses no tile size or inner shadow. When v_UV1.z is
    // 0 the badge distance stays at 1e5, so its coverage is 0 and only the word box shows.
    Engine::Renderer::RegisterSharedShader(PreviewBubble, {kVertex, library + kPreviewFragment});
    // Stands without kLibrary, whose inputs differ from what the letter vertex stage writes: the
    // letter stage passes a two-component v_UV and no v_Local.
    Engine::Renderer::RegisterSharedShader(TileLetter, {kLetterVertex, kLetterFragment});
}

}  // namespace BoardShaders
