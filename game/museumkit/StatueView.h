// The 3D statues: the component at the root of every statue template, the drag-to-turn input of a
// statue preview, and the renderer that frames statues side by side into one texture.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class AspectRatioFitter;
class Camera;
class MeshRenderer;
class RawImage;
class RectTransform;
}  // namespace Engine

class StatueView : public Engine::Component {
public:
    void UnlockedView() { _isUnlocked = true; }
    void LockedView() { _isUnlocked = false; }
    // Turns by −delta degrees about the world's vertical axis: the side facing the viewer follows a
    // horizontal drag.
    void RotateBy(float delta);

    Engine::MeshRenderer* MeshRenderer() const { return meshRenderer; }
    int ID() const { return Month - 1; }
    bool IsUnlocked() const { return _isUnlocked; }

    Engine::MeshRenderer* meshRenderer = nullptr;
    int Year = 0;
    int Month = 0;

private:
    bool _isUnlocked = false;
};

// On the raw image that shows a statue preview: a horizontal drag turns the statue, which coasts and
// then (with AutoReturnToIdle) eases back to its resting pose; the preview camera is enabled only in
// frames in which the statue moved.
class StatuePreviewInput : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IDragHandler,
                           public Engine::IPointerUpHandler {
public:
    // Game-time seconds after a release before the statue eases back.
    static constexpr double kReturnDelay = 0.8;

    void SetCamera(Engine::Camera* camera) { _statuePreviewCamera = camera; }
    Engine::Camera* StatuePreviewCamera() const { return _statuePreviewCamera; }
    Engine::RawImage* StatueRendererImage() const { return _statueRendererImage; }
    void SetStatueRendererImage(Engine::RawImage* image) { _statueRendererImage = image; }
    Engine::RectTransform* RectTransform() const;

    const std::shared_ptr<Engine::RenderTexture>& StatuePreviewRenderTexture() const { return _statuePreviewRenderTexture; }
    void SetStatuePreviewRenderTexture(std::shared_ptr<Engine::RenderTexture> texture);
    // None once the statue's object is destroyed (the panel's pages replace their statues).
    StatueView* GetStatueView() const;
    void SetStatueView(StatueView* view);
    bool AutoReturnToIdle = true;
    float RotationSpeed() const { return _rotationSpeed; }
    void SetRotationSpeed(float v) { _rotationSpeed = v; }

    // Raised whenever the texture is assigned, with the new value (also null).
    std::vector<std::function<void(const std::shared_ptr<Engine::RenderTexture>&)>> OnRenderTextureSet;

    // Points the camera's target and the raw image's texture at the owned texture.
    void SetRenderTexture();
    // With a statue: keeps the action (called at every later release), enables the camera and
    // renders one frame at once.
    void RefreshRenderTexture(std::function<void()> onPointerUpAction);
    // Detaches the owned texture where the camera and the image still show it, frees it and forgets it.
    void ReleaseRenderTexture();

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void Update() override;

    bool IsDragging() const { return _dragging; }
    bool IsReturning() const { return _animateToTarget; }
    float RotateVelocity() const { return _rotateVelocity; }

private:
    bool Inertia();
    bool ReturnStep();

    Engine::Camera* _statuePreviewCamera = nullptr;
    float _rotationSpeed = 0.2f;
    Engine::RawImage* _statueRendererImage = nullptr;
    std::function<void()> _onPointerUpAction;
    std::shared_ptr<Engine::RenderTexture> _statuePreviewRenderTexture;
    StatueView* _statueView = nullptr;
    std::weak_ptr<Engine::Component> _statueViewHandle;
    float _lastPosX = 0;
    float _rotateVelocity = 0;
    bool _dragging = false;
    double _lastClickTime = 0;
    bool _animateToTarget = false;
};

// One statue to frame: its object and mesh, the raw image that shows its slice with that image's
// aspect fitter, and the rectangle whose on-screen height sets the slice height.
struct StatueRenderingData {
    Engine::GameObject* gameObject = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::RawImage* displayer = nullptr;
    Engine::AspectRatioFitter* displayerFitter = nullptr;
    Engine::RectTransform* displayAreaParent = nullptr;
};

// Renders statues with one camera into one atlas, a slice per statue, each framed by its widened bounds.
class StatueRenderer {
public:
    struct RenderingInfo {
        Engine::Rect RenderingRect;   // viewport units of the rendering camera
        float AspectRatio = 0;
        Engine::Vector2Int Resolution;
        int AtlasXPosition = 0;
    };

    StatueRenderer(std::vector<StatueRenderingData> statueDatas, Engine::Camera* mainCamera, Engine::Camera* renderingCamera);
    // The atlas "Statue Atlas Render Texture", owned by the caller. Needs one statue at least.
    // Throws std::out_of_range for an unknown device tier.
    std::shared_ptr<Engine::RenderTexture> SetGraphics(bool destroyAfterRender);
    const std::vector<RenderingInfo>& Infos() const { return _infos; }

    // The framed rectangle of a mesh in the camera's viewport: its bounds widened 1.5 across and
    // 1.075 in height; corners behind the camera are skipped; all zero when every one is.
    static Engine::Rect RenderingRect(const Engine::MeshRenderer& mesh, const Engine::Camera& camera);
    // P narrowed to the viewport rectangle `r`: the rectangle fills the clip space.
    static Engine::Matrix4x4 SliceProjection(const Engine::Matrix4x4& p, const Engine::Rect& r);
    // Round to nearest, halves to even.
    static int RoundHalfEven(float v);

private:
    std::vector<StatueRenderingData> _statueDatas;
    Engine::Camera* _mainCamera;
    Engine::Camera* _renderingCamera;
    std::vector<RenderingInfo> _infos;
    static Engine::Vector3 _Corners[8];
};

// The texture a statue preview shows, made as the statue image and the zoom's statue surface make it:
// through StatueRenderer when there are a preview camera, the statue's mesh and an aspect fitter
// (the statue rendered at rest), else a direct texture of the preview's on-screen size, clamped to
// 1 … maxDimension, handed to the input. `own` is the caller's texture: released and replaced.
struct StatuePreviewTexture {
    StatuePreviewInput* input = nullptr;
    Engine::Camera* mainCamera = nullptr;
    StatueView* statue = nullptr;
    Engine::RawImage* image = nullptr;
    Engine::AspectRatioFitter* fitter = nullptr;
    Engine::RectTransform* displayArea = nullptr;
    int maxDimension = 1 << 30;

    void Make(std::shared_ptr<Engine::RenderTexture>& own) const;
    // Detaches `own` from the input's camera and the image where they show it, frees it and forgets it.
    void Release(std::shared_ptr<Engine::RenderTexture>& own) const;
    // After the preview: the camera's projection and viewport reset (its target cleared where it is
    // `own`), the input's texture released, the image cleared where it shows `own`, the statue
    // destroyed and `own` released.
    void CleanUp(std::shared_ptr<Engine::RenderTexture>& own, StatueView*& statueObject) const;
    // Halves to even, then clamped to 1 … maxDimension.
    static Engine::Vector2Int Size(float width, float height, int maxDimension);
};

LEXORA_DECLARE_TYPE(StatueView);
LEXORA_DECLARE_TYPE(StatuePreviewInput);
