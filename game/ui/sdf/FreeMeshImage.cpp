/*
 * Builds a grid mesh for a sprite bent over four movable corners and decides whether a point on it
 * counts as hit. The setters store a value and mark the graphic dirty; OnPopulateMesh later turns
 * the corners and the resolution into vertices and triangles. Hit testing takes a separate path: a
 * screen point becomes a position in the rectangle, then a texture pixel, whose alpha is compared
 * with the threshold. That path needs a texture readable from the CPU, so SetSprite and the
 * threshold setter both check for one.
 */
#include "game/ui/sdf/FreeMeshImage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
bool Readable(const std::shared_ptr<Engine::Sprite>& s) { return s && s->texture && s->texture->IsReadable(); }

// Texel centres lie at half positions, hence the 0.5 taken off: with a width of 4, u = 0.5 gives x
// = 1.5, an even mix of texels 1 and 2.
float BilinearAlpha(const Engine::Texture& tex, float u, float v) {
    const float x = u * static_cast<float>(tex.Width()) - 0.5f, y = v * static_cast<float>(tex.Height()) - 0.5f;
    // Floor, not a plain cast, keeps the fractions within 0 to 1 at the low edge: x = -0.5 gives
    // texel -1 and fraction 0.5, where a cast would give texel 0 and fraction -0.5.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto a = [&](int px, int py) { return tex.GetPixel(px, py).a / 255.0f; };   // clamped at the edges
    const float bottom = a(x0, y0) + (a(x0 + 1, y0) - a(x0, y0)) * fx;
    const float top = a(x0, y0 + 1) + (a(x0 + 1, y0 + 1) - a(x0, y0 + 1)) * fx;
    return bottom + (top - bottom) * fy;
}
}  // namespace

void FreeMeshImage::SetSprite(std::shared_ptr<Engine::Sprite> value) {
    // A repeated non-null sprite costs no rebuild; null set over null still goes on and marks the
    // graphic dirty.
    if (sprite && sprite == value) return;
    sprite = std::move(value);
    // A null sprite counts as unreadable too, so clearing the sprite also resets a positive
    // threshold.
    if (!Readable(sprite) && _alphaHitTestMinimumThreshold > 0) {
        Engine::Debug::LogWarning("Sprite was changed for one not readable or with Crunch Compression. Resetting the AlphaHitThreshold to 0.");
        _alphaHitTestMinimumThreshold = 0;
    }
    SetAllDirty();
}

void FreeMeshImage::SetResolution(int x, int y) {
    // One bad value refuses both axes, so the stored pair never becomes half updated. Zero would
    // make OnPopulateMesh divide by zero.
    if (x < 1 || y < 1) {
        Engine::Debug::LogError("[FreeMeshImage] a grid resolution of " + std::to_string(x) + " x " + std::to_string(y) +
                                " is refused: at least 1 x 1");
        return;
    }
    resolutionX = x;
    resolutionY = y;
    SetVerticesDirty();
}

void FreeMeshImage::SetAlphaHitTestMinimumThreshold(float value) {
    // Without a sprite the value is accepted unchecked; SetSprite then resets a positive one if
    // the sprite that arrives cannot be read.
    if (sprite && !Readable(sprite))
        throw std::logic_error("alphaHitTestMinimumThreshold should not be modified on a texture not readable or not using Crunch Compression.");
    _alphaHitTestMinimumThreshold = value;
}

std::shared_ptr<Engine::Texture> FreeMeshImage::MainTexture() const {
    // A sprite wins over the material even when its own texture is null.
    if (sprite) return sprite->texture;
    if (GetMaterial()) return GetMaterial()->mainTexture();
    return nullptr;
}

// The corners go in as bottom left, bottom right, top left, top right: a to b and c to d run along
// u, and v blends the two results.
Engine::Vector2 FreeMeshImage::Bilinear(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d, float u, float v) {
    return Engine::Vector2::Lerp(Engine::Vector2::Lerp(a, b, u), Engine::Vector2::Lerp(c, d, u), v);
}

// Expects local measured from the rectangle's lower left corner and returns texture pixels. With a
// rectangle 200 wide and a sprite at x = 64, 32 wide, local.x = 50 gives 64 + 32 * 50 / 200 = 72.
Engine::Vector2 FreeMeshImage::MapCoordinate(Engine::Vector2 local, const Engine::Rect& rect) const {
    const Engine::Rect t = sprite ? sprite->rect : Engine::Rect();
    return {t.x + t.width * local.x / rect.width, t.y + t.height * local.y / rect.height};
}

void FreeMeshImage::OnPopulateMesh(Engine::Mesh& mesh) {
    mesh.Clear();
    if (resolutionX < 1 || resolutionY < 1) return;
    const Engine::Rect r = Rect()->GetRect();
    Engine::Rect uv = sprite ? sprite->UVRect() : Engine::Rect();
    const float x0 = uv.xMin(), y0 = uv.yMin(), x1 = uv.xMax(), y1 = uv.yMax();
    const Engine::Color32 color = VertexColor();
    const Engine::Vector2 bl = RectPoint(r, bottomLeft), br = RectPoint(r, bottomRight), tl = RectPoint(r, topLeft),
                          tr = RectPoint(r, topRight);
    // Both loops include the far edge, so a 10 x 10 grid has 11 x 11 = 121 vertices, stored row by
    // row from the bottom.
    for (int y = 0; y <= resolutionY; ++y)
        for (int x = 0; x <= resolutionX; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(resolutionX);
            const float v = static_cast<float>(y) / static_cast<float>(resolutionY);
            Engine::UIVertex vertex;
            Engine::Vector2 p = Bilinear(bl, br, tl, tr, u, v);
            vertex.position = Engine::Vector3(p.x, p.y, 0);
            vertex.color = color;
            vertex.uv0 = Engine::Vector4(x0 + (x1 - x0) * u, y0 + (y1 - y0) * v, 0, 0);
            mesh.AddVertex(vertex);
        }
    // Vertices per row, which makes i + row the vertex straight above i. At resolution 10, cell
    // (2, 1) starts at 1 * 11 + 2 = 13 and uses 13, 14, 24 and 25.
    const std::uint32_t row = static_cast<std::uint32_t>(resolutionX) + 1;
    for (int y = 0; y < resolutionY; ++y)
        for (int x = 0; x < resolutionX; ++x) {
            const std::uint32_t i = static_cast<std::uint32_t>(y) * row + static_cast<std::uint32_t>(x);
            mesh.AddTriangle(i, i + row, i + 1);
            mesh.AddTriangle(i + 1, i + row, i + row + 1);
        }
}

bool FreeMeshImage::IsRaycastLocationValid(Engine::Vector2 screenPoint, const void*) const {
    if (_alphaHitTestMinimumThreshold <= 0) return true;
    // No alpha can reach a threshold above 1, so the graphic then lets nothing hit it, sprite or
    // not.
    if (_alphaHitTestMinimumThreshold > 1) return false;
    if (!sprite) return true;
    Engine::RectTransform* rt = Rect();
    Engine::Vector2 local;
    if (!rt || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, local)) return false;
    const Engine::Rect r = rt->GetRect();
    // Moves the origin from the pivot to the lower left corner, as MapCoordinate needs: width 200,
    // pivot 0.5 and local.x = -50 give 50.
    local = local + Engine::Vector2(r.width * rt->Pivot().x, r.height * rt->Pivot().y);
    Engine::Vector2 p = MapCoordinate(local, r);
    // Where alpha cannot be sampled, here or outside the texture below, the point counts as a hit.
    if (!sprite->texture || !sprite->texture->IsReadable()) return true;
    const float u = p.x / static_cast<float>(sprite->texture->Width());
    const float v = p.y / static_cast<float>(sprite->texture->Height());
    if (u < 0 || u > 1 || v < 0 || v > 1) return true;
    return BilinearAlpha(*sprite->texture, u, v) >= _alphaHitTestMinimumThreshold;
}
