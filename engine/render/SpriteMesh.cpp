/*
 * Builds the vertices and triangles that show a sprite, or plain colour, inside a rect and appends
 * them to the caller's mesh. Positions and UVs are stepped together, so cutting a filled shape
 * short also cuts the image instead of squeezing it. Slicing lays a grid of four lines per axis
 * and hands a sprite without borders to the simple path. Filling emits either one partial quad or
 * a triangle fan. Nothing is kept between calls.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine::SpriteMesh {
namespace {

UIVertex Vertex(float x, float y, float u, float v, Color32 color) {
    UIVertex out;
    out.position = Vector3(x, y, 0);
    out.color = color;
    out.uv0 = Vector4(u, v, 0, 0);
    return out;
}

Rect UVOf(const Sprite* sprite) { return sprite ? sprite->UVRect() : Rect(0, 0, 1, 1); }

// A point of the rect given in its normalised space (0..1), with the matching UV.
UIVertex AtNormalised(const Rect& rect, const Rect& uv, Vector2 n, Color32 color) {
    return Vertex(rect.x + n.x * rect.width, rect.y + n.y * rect.height, uv.x + n.x * uv.width, uv.y + n.y * uv.height,
                  color);
}

}  // namespace

void AppendSimple(Mesh& mesh, const Rect& rect, const Sprite* sprite, Color32 color) {
    mesh.AddRect(rect, color, UVOf(sprite));
}

void AppendSliced(Mesh& mesh, const Rect& rect, const Sprite& sprite, Color32 color, float pixelsPerUnitMultiplier,
                  bool fillCenter, float referencePixelsPerUnit) {
    const Vector4& b = sprite.border;
    if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
        AppendSimple(mesh, rect, &sprite, color);
        return;
    }
    // Border pixels per rect unit. With 100 pixels per unit, reference 100 and multiplier 2 this
    // is 2, so a 10 pixel border becomes 5 units. The floor keeps a zero or negative multiplier
    // from dividing by zero or flipping the borders.
    float ppu = sprite.pixelsPerUnit / referencePixelsPerUnit * std::max(1e-4f, pixelsPerUnitMultiplier);
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // Borders wider than the rect shrink in proportion, like the engine we stand in for.
    float w = std::abs(rect.width), h = std::abs(rect.height);
    // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5. The middle column is then
    // empty. Each axis shrinks on its own.
    if (left + right > w && left + right > 0) {
        float s = w / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > h && bottom + top > 0) {
        float s = h / (bottom + top);
        bottom *= s;
        top *= s;
    }
    Rect uv = sprite.UVRect();
    Vector4 ub = sprite.UVBorder();
    // Position and UV lines share an index. The UV lines ignore the shrinking above, so a shrunk
    // corner still shows its whole piece of the sprite.
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    const float us[4] = {uv.xMin(), uv.xMin() + ub.x, uv.xMax() - ub.z, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + ub.y, uv.yMax() - ub.w, uv.yMax()};
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 3; ++iy) {
            if (!fillCenter && ix == 1 && iy == 1) continue;
            // A missing border makes two lines coincide; its empty cells are dropped here.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            mesh.AddQuad(Vertex(xs[ix], ys[iy], us[ix], vs[iy], color),
                         Vertex(xs[ix], ys[iy + 1], us[ix], vs[iy + 1], color),
                         Vertex(xs[ix + 1], ys[iy + 1], us[ix + 1], vs[iy + 1], color),
                         Vertex(xs[ix + 1], ys[iy], us[ix + 1], vs[iy], color));
        }
    }
}

void AppendFilled(Mesh& mesh, const Rect& rect, const Sprite* sprite, Color32 color, const Fill& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Rect uv = UVOf(sprite);
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        float lo = 0, hi = 1;
        // Any origin other than 0 fills from the far end: amount 0.25 gives 0.75 to 1.
        if (fill.origin == 0) hi = amount; else lo = 1 - amount;
        Vector2 n0 = fill.method == FillMethod::Horizontal ? Vector2(lo, 0) : Vector2(0, lo);
        Vector2 n1 = fill.method == FillMethod::Horizontal ? Vector2(hi, 1) : Vector2(1, hi);
        mesh.AddQuad(AtNormalised(rect, uv, {n0.x, n0.y}, color), AtNormalised(rect, uv, {n0.x, n1.y}, color),
                     AtNormalised(rect, uv, {n1.x, n1.y}, color), AtNormalised(rect, uv, {n1.x, n0.y}, color));
        return;
    }
    // Radial: a fan from the centre over the boundary of the normalised square [-1, 1]².
    const float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fill.origin, 0, 3)];
    float sweep = amount * 360.0f * (fill.clockwise ? -1.0f : 1.0f);
    // Dividing by the larger component pushes the direction out to the square's edge: 30° lands at
    // about (1, 0.58). The clamp removes rounding overshoot.
    auto boundary = [](float deg) {
        float a = deg * Mathf::Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        float t = 1.0f / std::max(std::abs(dx), std::abs(dy));
        return Vector2(std::clamp(dx * t, -1.0f, 1.0f), std::clamp(dy * t, -1.0f, 1.0f));
    };
    std::vector<float> angles{start};
    // Every corner (45° + k·90°) strictly inside the sweep keeps the outline on the rect's edge.
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // Starts at the last corner angle not above lo. From the top, a clockwise quarter spans 0 to
    // 90: -45 is skipped, 45 is kept and 135 ends the loop.
    for (float c = std::floor((lo - 45) / 90) * 90 + 45; c < hi; c += 90)
        if (c > lo) corners.push_back(c);
    // Corners were collected in ascending order; a clockwise fan needs them descending or its
    // triangles would overlap.
    if (fill.clockwise) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(start + sweep);
    auto toNormalised = [](Vector2 p) { return Vector2((p.x + 1) / 2, (p.y + 1) / 2); };
    std::uint32_t centre = mesh.AddVertex(AtNormalised(rect, uv, {0.5f, 0.5f}, color));
    std::uint32_t prev = mesh.AddVertex(AtNormalised(rect, uv, toNormalised(boundary(angles[0])), color));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        std::uint32_t next = mesh.AddVertex(AtNormalised(rect, uv, toNormalised(boundary(angles[i])), color));
        mesh.AddTriangle(centre, prev, next);
        prev = next;
    }
}

}  // namespace Engine::SpriteMesh
