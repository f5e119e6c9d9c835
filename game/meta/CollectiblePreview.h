// The exhibit's holder and its parts: the preview that shrinks as the description opens (plainly,
// or with its top edge rising and the texts below following), the forwarder that hands a sideways
// drag on the description to the room's gallery, and the holder that wires them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/museumkit/IRoomElement.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class CollectibleInfoSection;
class ViewportDragHandler;

// A preview image of a collectible (a painting or a statue).
class ICollectibleImage {
public:
    virtual ~ICollectibleImage() = default;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual void InsertAppearTweens(Engine::Sequence& sequence, float startTime) = 0;
    virtual void Cleanup() = 0;
};

class CollectiblePreview : public Engine::Component, public IRoomElementPreview {
public:
    using Curve = std::function<float(float)>;

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::RectTransform* _measureRect = nullptr;
    Engine::RectTransform* _scaleRect = nullptr;
    bool _scaleFollowsScroll = true;
    bool _anchoredYFollowsScroll = false;
    bool _topRiseFollowsScroll = false;
    float _collapsedHeight = 170;
    float _topMargin = 80;
    float _expandedTopFollowerGap = 16;
    std::vector<Engine::RectTransform*> _infoFollowers;
    Engine::RectTransform* _expandingFollower = nullptr;
    float _maxScale = 1;
    float _minY = 0, _maxY = 0;
    Curve _scaleCurve = [](float s) { return s; };
    Curve _anchoredYCurve = [](float s) { return s; };

    float CollapsedHeight() const { return _collapsedHeight; }
    // `s` from 0 (description fully open) to 1 (collapsed).
    void SetVisibility(float scrollPercentage) override;
    void SetScaleRange(float min, float max) {
        _collapsedScaleOverride = min;
        _maxScale = max;
    }
    void SetYRange(float min, float max) {
        _minY = min;
        _maxY = max;
    }
    void SetAnchoredYFollowsScroll(bool v) { _anchoredYFollowsScroll = v; }
    Engine::RectTransform* ScaleTarget() const { return _scaleRect ? _scaleRect : _rectTransform; }

private:
    void CaptureRise(Engine::RectTransform& target);
    void TopRise(Engine::RectTransform& target, float s, float min);

    bool _expandedHeightCaptured = false;
    float _expandedHeight = 0;
    float _collapsedScaleOverride = -1;
    bool _riseStateCaptured = false;
    float _capturedTopOffset = 0, _capturedBottomOffset = 0, _expandedTopEdge = 0, _expandedBottomEdge = 0;
    std::vector<float> _followerExpandedY;
    float _expandingFollowerHeight = 0, _expandingFollowerPivotY = 0, _expandingFollowerBottomEdge = 0;
    bool _hasTopFollower = false;
    float _originalTopFollowerGap = 0;
};

// Hands a sideways drag that starts on the description to the room's horizontal gallery.
class BodyContentHorizontalForwarder : public Engine::Component,
                                       public Engine::IBeginDragHandler,
                                       public Engine::IDragHandler,
                                       public Engine::IEndDragHandler {
public:
    Engine::ScrollRect* _localScrollRect = nullptr;
    float _intentMinDistance = 10;

    Engine::ScrollRect* RoomScrollRect();
    void SetRoomScrollRect(Engine::ScrollRect* s) { _explicitRoomScrollRect = s; }
    void Enable() { _isEnabled = true; }
    void Disable();
    bool IsForwarding() const { return _forwarding; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

private:
    Engine::ScrollRect* _roomScrollRect = nullptr;
    Engine::ScrollRect* _explicitRoomScrollRect = nullptr;
    bool _roomScrollRectResolved = false;
    bool _isEnabled = false;
    bool _forwarding = false;
    bool _directionLocked = false;
    Engine::Vector2 _dragStart;
};

class CollectibleMenuHolderView : public Engine::Component {
public:
    CollectiblePreview* _preview = nullptr;
    CollectibleInfoSection* _infoSection = nullptr;

    CollectiblePreview* Preview() const { return _preview; }
    CollectibleInfoSection* InfoSection() const { return _infoSection; }
    // Found among the holder's children (inactive ones too) on first use, then kept.
    ICollectibleImage* Image() const;
    ::ViewportDragHandler* ViewportDragHandler() const;
    BodyContentHorizontalForwarder* HorizontalForwarder() const;
    void SetVisibility(float scrollPercentage);
    // The full description from a tenth open.
    void SetExpansionProgress(float progress);

private:
    mutable bool _imageLooked = false, _handlerLooked = false, _forwarderLooked = false;
    mutable ICollectibleImage* _image = nullptr;
    mutable ::ViewportDragHandler* _handler = nullptr;
    mutable BodyContentHorizontalForwarder* _forwarder = nullptr;
};

LEXORA_DECLARE_TYPE(CollectiblePreview);
LEXORA_DECLARE_TYPE(BodyContentHorizontalForwarder);
LEXORA_DECLARE_TYPE(CollectibleMenuHolderView);
