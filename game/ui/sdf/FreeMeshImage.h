// A sprite stretched over a warped quadrilateral inside the graphic's rectangle: four corners given
// as fractions of the rectangle, joined by a grid of vertices and filled by bilinear interpolation.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

class FreeMeshImage : public Engine::MaskableGraphic, public Engine::ILayoutElement {
public:
    const std::shared_ptr<Engine::Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> value);
    Engine::Vector2 BottomLeft() const { return bottomLeft; }
    Engine::Vector2 TopLeft() const { return topLeft; }
    Engine::Vector2 TopRight() const { return topRight; }
    Engine::Vector2 BottomRight() const { return bottomRight; }
    void SetBottomLeft(Engine::Vector2 v) { bottomLeft = v; SetVerticesDirty(); }
    void SetTopLeft(Engine::Vector2 v) { topLeft = v; SetVerticesDirty(); }
    void SetTopRight(Engine::Vector2 v) { topRight = v; SetVerticesDirty(); }
    void SetBottomRight(Engine::Vector2 v) { bottomRight = v; SetVerticesDirty(); }
    int ResolutionX() const { return resolutionX; }
    int ResolutionY() const { return resolutionY; }
    // A grid needs at least one cell each way: a smaller value is refused (logged) and the old one kept.
    void SetResolution(int x, int y);

    float alphaHitTestMinimumThreshold() const { return _alphaHitTestMinimumThreshold; }
    // Throws std::logic_error when the sprite's texture cannot be read from the CPU.
    void SetAlphaHitTestMinimumThreshold(float value);

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const void* camera) const;
    bool Raycast(Engine::Vector2 screenPoint) const override { return IsRaycastLocationValid(screenPoint, nullptr); }
    std::shared_ptr<Engine::Texture> MainTexture() const override;

    static Engine::Vector2 Bilinear(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d, float u, float v);
    static Engine::Vector2 RectPoint(const Engine::Rect& rect, Engine::Vector2 n) {
        return {rect.x + rect.width * n.x, rect.y + rect.height * n.y};
    }
    Engine::Vector2 MapCoordinate(Engine::Vector2 local, const Engine::Rect& rect) const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return 0; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return 0; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;

private:
    std::shared_ptr<Engine::Sprite> sprite;
    Engine::Vector2 bottomLeft{0, 0}, topLeft{0, 1}, topRight{1, 1}, bottomRight{1, 0};
    int resolutionX = 10;
    int resolutionY = 10;
    float _alphaHitTestMinimumThreshold = 0;
};
