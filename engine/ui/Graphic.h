// Graphics: what a UI object draws. A graphic builds its mesh (UI vertices in its rectangle's local
// space) when dirty, answers the pointer where it is a raycast target, and can be masked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color c);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // The material set on the graphic (null: the default UI material).
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> m) { _material = std::move(m); SetMaterialDirty(); }
    // What is drawn with: the material, after masks had their say.
    virtual std::shared_ptr<const Material> MaterialForRendering() const { return _material; }
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    Canvas* GetCanvas() const;
    RectTransform* Rect() const;

    void SetVerticesDirty();
    void SetMaterialDirty() { _materialDirty = true; }
    void SetLayoutDirty();
    void SetAllDirty() { SetVerticesDirty(); SetMaterialDirty(); SetLayoutDirty(); }
    bool VerticesDirty() const { return _verticesDirty; }
    // The mesh, rebuilt first when dirty.
    std::shared_ptr<const Mesh> GetMesh();
    // Rebuilds now.
    void Rebuild();

    // Extra meshes drawn right after the main one, each with its own texture (text: bold glyphs, sprites).
    struct SubMesh {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Texture> texture;
    };
    virtual std::vector<SubMesh> SubMeshes() { return {}; }
    // Keywords this graphic adds to its material's when drawn (null: none).
    virtual std::shared_ptr<const std::vector<std::string>> ShaderKeywords() const { return nullptr; }

    // Beyond the rectangle test: whether this point (screen pixels) hits; true by default.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Fades the colour to `target` over `duration` seconds (scaled unless ignoreTimeScale); 0 or less:
    // at once. Without `useAlpha` the alpha is kept.
    void CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    void OnTransformParentChanged() override { SetAllDirty(); }

protected:
    virtual void OnPopulateMesh(Mesh& mesh);
    // True when the mesh is out of date for reasons outside the graphic's own setters.
    virtual bool MeshStale() const { return false; }
    // The current mesh for editing in place (built first when missing).
    Mesh* EditableMesh();
    // Vertex colour of this graphic.
    Color32 VertexColor() const { return Color32(_color); }

private:
    Engine::Color _color = Engine::Color::White();
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Mesh> _mesh;
    int _fadeToken = 0;
    mutable RectTransform::Cache _rectCache;
};

// A graphic that masks and rect masks can hide.
class MaskableGraphic : public Graphic {
public:
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool v) { _maskable = v; }

private:
    bool _maskable = true;
};

class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90 the
    // corners bottom-left 0, top-left 1, top-right 2, bottom-right 3; radial 180 the edges bottom 0,
    // left 1, top 2, right 3; radial 360 bottom 0, right 1, top 2, left 3.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& OverrideSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { _overrideSprite = std::move(s); SetAllDirty(); }
    Type GetType() const { return _type; }
    void SetType(Type t) { _type = t; SetVerticesDirty(); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; SetVerticesDirty(); }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool v) { _fillCenter = v; SetVerticesDirty(); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; _fillOrigin = 0; SetVerticesDirty(); }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; SetVerticesDirty(); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float v) { _fillAmount = Mathf::Clamp01(v); SetVerticesDirty(); }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; SetVerticesDirty(); }
    float PixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float v) { _ppuMultiplier = v > 0.01f ? v : 0.01f; SetAllDirty(); }

    // Sprite pixels per canvas unit (the sprite's over the canvas's reference).
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;

    // Layout: the sprite's size in canvas units (sliced: its borders).
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    void GenerateSimple(Mesh& mesh, const Engine::Rect& r, const Engine::Rect& uv);
    void GenerateSliced(Mesh& mesh, const Engine::Rect& r);
    void GenerateFilled(Mesh& mesh, Engine::Rect r, Engine::Rect uv);
    Engine::Rect DrawingRect() const;

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    float _ppuMultiplier = 1;
};

class RawImage : public MaskableGraphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); SetAllDirty(); }
    Engine::Rect UVRect() const { return _uvRect; }
    void SetUVRect(Engine::Rect r) { _uvRect = r; SetVerticesDirty(); }
    std::shared_ptr<Texture> MainTexture() const override { return _texture; }
    void SetNativeSize();

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> _texture;
    Engine::Rect _uvRect{0, 0, 1, 1};
};

// Hides the parts of its children outside its own graphic (stencil).
class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return _show; }
    void SetShowMaskGraphic(bool v) { _show = v; }
    // Whether it masks: enabled, with an enabled graphic on its object.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const;

private:
    bool _show = true;
};

// Clips its children to its rectangle (scissor); cheaper than a mask, rectangles only.
class RectMask2D : public Component {
public:
    // The clip rectangle in screen pixels, with the enclosing rect masks' applied.
    Engine::Rect ClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const;
};

LEXORA_DECLARE_TYPE(Image);
LEXORA_DECLARE_TYPE(RawImage);
LEXORA_DECLARE_TYPE(Mask);
LEXORA_DECLARE_TYPE(RectMask2D);

}  // namespace Engine
