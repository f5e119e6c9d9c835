// What an opener of the collectible zoom sends (the request and its signal), and what the zoom popup
// works on: the pinch controller over PinchZoomBehavior, the swipe-to-dismiss overlay and the
// painting, heritage and statue surfaces.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/museumkit/StatueView.h"

namespace Engine {
class AspectRatioFitter;
class Camera;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
struct Sprite;
}  // namespace Engine
class DailyPuzzleService;
class PaintingOrientationHandler;
class StatueImage;
class PinchZoomBehavior;

enum class CollectibleZoomType { Painting = 0, Heritage = 1, Statue = 2 };

class CollectibleZoomRequest {
public:
    CollectibleZoomType Type = CollectibleZoomType::Painting;
    std::shared_ptr<Engine::Sprite> PaintingSprite;
    std::shared_ptr<Engine::Sprite> HeritageSprite;
    std::string HeritageArtifactId;
    int StatueMonth = 0;
    int StatueYear = 0;
    Engine::Vector3 SourceWorldCenter;
    Engine::Vector2 SourceWorldSize;
    Engine::Quaternion SourceStatueRotation = Engine::Quaternion::Identity();
    std::function<void()> OnClosed;
    std::string Source;
    int CollectibleId = 0;
    int RoomId = 0;
    std::string MovementKey;
    bool IsCollected = false;

    static std::shared_ptr<CollectibleZoomRequest> ForPainting(std::shared_ptr<Engine::Sprite> sprite, bool isCollected,
                                                               int paintingId, int roomId, std::string movementKey,
                                                               std::string source, std::function<void()> onClosed);
    static std::shared_ptr<CollectibleZoomRequest> ForHeritage(std::shared_ptr<Engine::Sprite> sprite, bool isCollected,
                                                               std::string source, std::function<void()> onClosed,
                                                               std::string artifactId);
    static std::shared_ptr<CollectibleZoomRequest> ForStatue(int month, int year, bool isCollected, std::string source,
                                                             std::function<void()> onClosed,
                                                             Engine::Quaternion sourceRotation = Engine::Quaternion::Identity());
};

namespace CollectibleZoomPopupOpener {
// The signal for `request`, filled with the source rect's world centre and size.
std::shared_ptr<OpenCollectibleZoomPopupSignal> CreateOpenSignal(const Engine::RectTransform& sourceRect,
                                                                  std::shared_ptr<CollectibleZoomRequest> request);
// A tapped statue's zoom (no tap: opened from code). Null when the tap missed the statue or it has no
// rectangle; otherwise the statue is hidden and turned to face the front (the zoom starts from its
// turn), and shown again when the zoom closes, after `onClosed`.
std::shared_ptr<OpenCollectibleZoomPopupSignal> CreateStatueOpenSignal(StatueImage& image, const Engine::PointerEventData* tap, int month,
                                                                        int year, std::string source, std::function<void()> onClosed);
}  // namespace CollectibleZoomPopupOpener

class IZoomController {
public:
    virtual ~IZoomController() = default;
    virtual Engine::UIEvent<>& Interacted() = 0;
    virtual Engine::UIEvent<>& DismissRequested() = 0;
    virtual bool IsAtRest() const = 0;
    virtual float ZoomScale() const = 0;
    virtual void SetInputEnabled(bool value) = 0;
    virtual void SetHomeToCurrent() = 0;
    virtual void ResetToHome() = 0;
    virtual void AnimateToHome(float duration) = 0;
    virtual void Cleanup() = 0;
};

// The surfaces' pinch controller: every member forwards to the pinch behaviour.
class RectScaleZoomController : public Engine::Component, public IZoomController {
public:
    PinchZoomBehavior* pinchZoom = nullptr;
    PinchZoomBehavior* PinchZoom() const { return pinchZoom; }

    Engine::UIEvent<>& Interacted() override;
    Engine::UIEvent<>& DismissRequested() override;
    bool IsAtRest() const override;
    float ZoomScale() const override;
    void SetInputEnabled(bool value) override;
    void SetHomeToCurrent() override;
    void ResetToHome() override;
    void AnimateToHome(float duration) override;
    void Cleanup() override {}

private:
    Engine::UIEvent<> _none;   // answered without a pinch behaviour
};

// The full-screen layer that closes the popup on a downward swipe or a tap outside the collectible.
class SwipeToDismissOverlay : public Engine::Component,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler,
                              public Engine::IEndDragHandler,
                              public Engine::IPointerClickHandler {
public:
    float minSwipeDistance = 80;

    void Configure(std::function<bool()> isArmed, std::function<Engine::RectTransform*()> activeRectProvider,
                   std::function<void()> onDismiss);

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    void Dismiss() const;
    std::function<bool()> _isArmed;
    std::function<Engine::RectTransform*()> _activeRectProvider;
    std::function<void()> _onDismiss;
    Engine::Vector2 _dragStart;
    bool _dragging = false;
    bool _multiTouchDuringDrag = false;
};

class ICollectibleZoomSurface {
public:
    virtual ~ICollectibleZoomSurface() = default;
    virtual Engine::GameObject* SurfaceObject() const = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual Engine::RectTransform* OpenTargetWidthSource() const = 0;
    virtual bool MatchSourceByHeight() const = 0;
    virtual float HorizontalPadding() const = 0;
    virtual float MaxHeight() const = 0;
    virtual IZoomController* ZoomController() const = 0;
    virtual void Setup(const CollectibleZoomRequest& request) = 0;
    virtual void Cleanup() = 0;
};

// Fields shared by the three surfaces (set by the popup's template).
class ZoomSurfaceBase : public Engine::Component, public ICollectibleZoomSurface {
public:
    Engine::GameObject* SurfaceObject() const override { return GameObject(); }
    Engine::CanvasGroup* CanvasGroup() const override { return canvasGroup; }
    float HorizontalPadding() const override { return horizontalPadding; }
    float MaxHeight() const override { return maxHeight; }
    IZoomController* ZoomController() const override { return zoomController; }

    Engine::CanvasGroup* canvasGroup = nullptr;
    RectScaleZoomController* zoomController = nullptr;
    float horizontalPadding = 0;
    float maxHeight = 0;
};

// A painting in its frame.
class PaintingZoomSurface : public ZoomSurfaceBase {
public:
    PaintingOrientationHandler* painting = nullptr;   // the artwork in its frame
    Engine::RectTransform* bordersRectTransform = nullptr;

    Engine::RectTransform* RectTransform() const override;
    Engine::RectTransform* OpenTargetWidthSource() const override;
    bool MatchSourceByHeight() const override { return false; }
    // The borders when set, else the painting's rect.
    Engine::RectTransform* BordersRectTransform() const;
    void Setup(const CollectibleZoomRequest& request) override;
    void Cleanup() override {}
};

class HeritageZoomSurface : public ZoomSurfaceBase {
public:
    Engine::Image* image = nullptr;
    Engine::AspectRatioFitter* aspectRatioFitter = nullptr;

    Engine::RectTransform* RectTransform() const override;
    Engine::RectTransform* OpenTargetWidthSource() const override { return RectTransform(); }
    bool MatchSourceByHeight() const override { return false; }
    void Setup(const CollectibleZoomRequest& request) override;
    void Cleanup() override {}
};

// A statue rendered by its preview camera into a texture shown by a raw image; in rotate mode a drag
// turns it instead of panning.
class StatueZoomSurface : public ZoomSurfaceBase {
public:
    static constexpr int MaxRenderTextureDimension = 2048;

    Engine::RawImage* statueImage = nullptr;
    StatuePreviewInput* statuePreviewInput = nullptr;
    Engine::GameObject* statueViewRoot = nullptr;
    Engine::AspectRatioFitter* statueAspectFitter = nullptr;
    Engine::RectTransform* displayArea = nullptr;

    Engine::RectTransform* RectTransform() const override;
    Engine::RectTransform* OpenTargetWidthSource() const override { return RectTransform(); }
    bool MatchSourceByHeight() const override { return true; }

    void Construct(DailyPuzzleService* dailyPuzzleService, Engine::Camera* mainCamera);
    void Setup(const CollectibleZoomRequest& request) override;
    void Cleanup() override;
    void PlayOpenRotation(float duration);
    void PlayCloseRotation(float duration);
    void EnterRotateMode(float duration);
    void SetRotateMode(bool rotate);

    StatueView* Statue() const { return _statue; }
    const std::shared_ptr<Engine::RenderTexture>& StatueTexture() const { return _texture; }
    // Near enough to the resting pose to need no turn.
    static bool IsIdentity(Engine::Quaternion q);
    // The direct texture's size: the on-screen size rounded (halves to even) and clamped to 1…2048.
    static Engine::Vector2Int ClampedTextureSize(float width, float height);

    void OnDestroy() override;

private:
    Engine::Camera* PreviewCamera() const;
    StatuePreviewTexture TextureMaker() const;
    void MakeRenderTexture();
    void RotateToIdentity(float duration, std::function<void()> done);
    void RenderOnce();
    void ReleaseOwnTexture();

    DailyPuzzleService* _dailyPuzzleService = nullptr;
    Engine::Camera* _mainCamera = nullptr;
    StatueView* _statue = nullptr;
    std::shared_ptr<Engine::RenderTexture> _texture;
    Engine::Tween _rotationTween;
};

LEXORA_DECLARE_TYPE(RectScaleZoomController);
LEXORA_DECLARE_TYPE(SwipeToDismissOverlay);
LEXORA_DECLARE_TYPE(PaintingZoomSurface);
LEXORA_DECLARE_TYPE(HeritageZoomSurface);
LEXORA_DECLARE_TYPE(StatueZoomSurface);
