// The UI root: a canvas sizes its rectangle to the screen (overlay, camera) or stands in the scene
// (world), orders its drawing, and with its scaler maps reference pixels to screen pixels. Canvas
// groups fade, disable and hide whole subtrees from the pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Extra vertex streams a canvas passes to its shaders.
enum class AdditionalCanvasShaderChannels : unsigned {
    None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8, Tangent = 16,
};

class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // A camera object for camera and world canvases; kept as given (headless: screen space stays pixels).
    Component* WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(Component* camera) { _worldCamera = camera; }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d) { _planeDistance = d; }

    float ScaleFactor() const { return _scaleFactor; }
    // Refused when zero or less.
    void SetScaleFactor(float s);
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { _referencePixelsPerUnit = v; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) { _overrideSorting = v; }
    int SortingLayerId() const { return _sortingLayerId; }
    void SetSortingLayerId(int id) { _sortingLayerId = id; }
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    bool PixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool v) { _pixelPerfect = v; }
    bool VertexColorAlwaysGammaSpace() const { return _gammaVertexColors; }
    void SetVertexColorAlwaysGammaSpace(bool v) { _gammaVertexColors = v; }
    unsigned AdditionalShaderChannels() const { return _channels; }
    void SetAdditionalShaderChannels(unsigned channels) { _channels = channels; }

    // The outermost canvas above (or this one); a nested canvas without override sorting draws with it.
    Canvas* RootCanvas() const;
    bool IsRootCanvas() const;
    // The order this canvas draws at: its own with override sorting or as a root, else its parent's.
    int EffectiveSortingOrder() const;
    RectTransform* Rect() const;

    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& AllCanvases();
    // Scalers, root sizes and pending layout, now (the frame loop does it once per frame otherwise).
    static void ForceUpdateCanvases();
    // Drops the per-frame hook and the lists; for tests.
    static void ResetAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void FitToScreen();
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Component* _worldCamera = nullptr;
    float _planeDistance = 100.0f;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    int _sortingLayerId = 0;
    std::string _sortingLayerName;
    bool _pixelPerfect = false;
    bool _gammaVertexColors = false;
    unsigned _channels = 0;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode m) { _scaleMode = m; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Components below 0.00001 are raised to it (a zero reference would divide by zero).
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { _matchMode = m; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = Mathf::Clamp01(m); }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float s) { _scaleFactor = s > 0.01f ? s : 0.01f; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { _referencePixelsPerUnit = v; }
    float FallbackScreenDpi() const { return _fallbackDpi; }
    void SetFallbackScreenDpi(float v) { _fallbackDpi = v; }
    float DefaultSpriteDpi() const { return _spriteDpi; }
    void SetDefaultSpriteDpi(float v) { _spriteDpi = v; }

    // The scale factor the scaler gives its canvas on a screen of this size (and dpi).
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies to the canvas of the object now.
    void Handle();

    void OnEnable() override { Handle(); }

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution{800, 600};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
    float _fallbackDpi = 96;
    float _spriteDpi = 96;
};

// Told when a canvas group above (or on) the object changed what it allows.
class ICanvasGroupListener {
public:
    virtual ~ICanvasGroupListener() = default;
    virtual void OnCanvasGroupChanged() = 0;
};

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    void OnEnable() override { NotifyListeners(); }
    void OnDisable() override { NotifyListeners(); }

    // Over the object and its ancestors, up to (and with) the first group that ignores its parents;
    // disabled groups do not count.
    static float EffectiveAlpha(const Engine::GameObject* go);
    static bool EffectiveInteractable(const Engine::GameObject* go);
    static bool EffectiveBlocksRaycasts(const Engine::GameObject* go);

private:
    void NotifyListeners();
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// Makes a canvas's graphics reachable by the pointer (see EventSystem).
class GraphicRaycaster : public Component {
public:
    bool IgnoreReversedGraphics() const { return _ignoreReversed; }
    void SetIgnoreReversedGraphics(bool v) { _ignoreReversed = v; }

private:
    bool _ignoreReversed = true;
};

// A camera that draws camera and world canvases. Headless geometry treats camera canvases like
// overlays (screen pixels are world units); the camera is kept for the renderer.
//
// A perspective camera (SetOrthographic(false)) is a 3D one instead: it looks along its object's +z
// with y up, projects through ProjectionMatrix into its pixel rectangle of the target texture, and
// draws the enabled mesh renderers there. While enabled it renders once per drawn frame (before the
// canvases, so they show this frame's image); Render draws once at any time.
class Camera : public Component {
public:
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool v) { _orthographic = v; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float v) { _orthographicSize = v; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float v) { _fieldOfView = v; }

    // The part of the screen (or target) drawn into, normalised 0..1; (0, 0, 1, 1) by default.
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(Rect r) { _rect = r; }
    // The viewport's size in pixels of the screen, or of the target texture when set.
    int PixelWidth() const;
    int PixelHeight() const;
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { _target = std::move(t); }
    // Orthographic (UI) cameras: world units are screen pixels, so a point is its own screen point.
    // Perspective cameras: the pixel in the target (or screen), z the depth in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Orthographic: screen pixels over the screen's size (z kept). Perspective: 0..1 across the
    // pixel rectangle, z the depth in front of the camera (below 0 behind it).
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // The viewport in pixels of the target (or screen); setting it sets ViewportRect.
    Rect PixelRect() const;
    void SetPixelRect(Rect pixels);
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float v) { _near = v; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float v) { _far = v; }
    // Clears the pixel rectangle before a 3D render.
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }
    // Perspective from the field of view and the pixel rectangle's aspect, until one is set;
    // Reset goes back to that.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { _projection = m; }
    void ResetProjectionMatrix() { _projection.reset(); }
    bool HasCustomProjection() const { return _projection.has_value(); }
    // World to the camera's space (looking down −z, as the projection expects).
    Matrix4x4 WorldToCameraMatrix() const;
    // 3D renders drawn so far by this camera.
    long long MeshRenders() const { return _meshRenders; }
    // Renders every enabled perspective camera that has a target (the frame's draw calls it).
    static void RenderEnabledMeshCameras();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Every setting of another camera (the target texture included).
    void CopyFrom(const Camera& other);
    // Draws, once, the enabled root camera and world canvases whose camera this is: the viewport's
    // part of the screen stretched over the target (or the screen's viewport). False without a
    // renderer (Renderer::Main).
    bool Render();

private:
    bool RenderMeshes();
    bool _orthographic = true;
    float _near = 0.3f;
    float _far = 1000.0f;
    Color _background = Color::Clear();
    std::optional<Matrix4x4> _projection;
    long long _meshRenders = 0;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    Rect _rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _target;
};

LEXORA_DECLARE_TYPE(Camera);
LEXORA_DECLARE_TYPE(Canvas);
LEXORA_DECLARE_TYPE(CanvasScaler);
LEXORA_DECLARE_TYPE(CanvasGroup);
LEXORA_DECLARE_TYPE(GraphicRaycaster);

}  // namespace Engine
