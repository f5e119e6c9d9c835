/*
 * Turns a scroll fraction into the preview's scale and position, passes sideways drags to the
 * room's gallery, and looks up the holder's parts on demand. The preview measures its expanded
 * layout on the first SetVisibility call that needs it, and later calls compute from those stored
 * values. That first call therefore has to come while the layout is in its expanded state. The
 * forwarder decides once per drag which scroll view owns it, and gives control back when the drag
 * ends.
 */
#include "game/meta/CollectiblePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "engine/core/TypeRegistry.h"

using Engine::Mathf::Clamp01;

// ---- preview ----

void CollectiblePreview::SetVisibility(float s) {
    Engine::RectTransform* target = ScaleTarget();
    if (target && _scaleFollowsScroll) {
        // Measured once, before this method first changes the scale; measuring again later would
        // take an already shrunk preview as the expanded one.
        if (!_expandedHeightCaptured) {
            _expandedHeightCaptured = true;
            float height = target->GetRect().height;
            if (_measureRect) {
                // Corners 1 and 0 supply the top and bottom. Taking them into the target's local
                // space removes its own scale, which is multiplied back in below.
                const auto c = _measureRect->GetWorldCorners();
                const Engine::Matrix4x4 toTarget = target->WorldToLocalMatrix();
                height = toTarget.MultiplyPoint3x4(c[1]).y - toTarget.MultiplyPoint3x4(c[0]).y;
            }
            _expandedHeight = height * target->LocalScale().y;
        }
        // A non-negative override wins. Otherwise a 400-high preview with a collapsed height of
        // 170 gets 0.425, and at s = 0.5 with the default curve its scale is 0.7125. The cap at 1
        // keeps a preview shorter than 170 from being enlarged, and a zero height avoids the
        // division.
        const float min = _collapsedScaleOverride >= 0 ? _collapsedScaleOverride
                          : _expandedHeight == 0   ? 0.0f
                                                   : std::min(1.0f, _collapsedHeight / _expandedHeight);
        if (_topRiseFollowsScroll) {
            TopRise(*target, s, min);
        } else {
            const float scale = min + (_maxScale - min) * Clamp01(_scaleCurve(s));
            target->SetLocalScale({scale, scale, scale});
        }
    }
    // Runs after the scaling, so when both position modes are on and act on the same rect, this y
    // replaces the one TopRise set.
    if (_rectTransform && _anchoredYFollowsScroll)
        _rectTransform->SetAnchoredPosition(
            {_rectTransform->AnchoredPosition().x, _minY + (_maxY - _minY) * Clamp01(_anchoredYCurve(s))});
}

void CollectiblePreview::CaptureRise(Engine::RectTransform& target) {
    _riseStateCaptured = true;
    const float height = target.GetRect().height, pivotY = target.Pivot().y;
    if (_measureRect) {
        const auto c = _measureRect->GetWorldCorners();
        const Engine::Matrix4x4 toTarget = target.WorldToLocalMatrix();
        _capturedTopOffset = toTarget.MultiplyPoint3x4(c[1]).y;
        _capturedBottomOffset = toTarget.MultiplyPoint3x4(c[0]).y;
    } else {
        _capturedTopOffset = height * (1 - pivotY);
        _capturedBottomOffset = -height * pivotY;
    }
    const float scale = target.LocalScale().y, y = target.AnchoredPosition().y;
    _expandedTopEdge = y + _capturedTopOffset * scale;
    _expandedBottomEdge = y + _capturedBottomOffset * scale;
    _followerExpandedY.clear();
    // A null follower still gets an entry, which keeps the indexes in step with _infoFollowers.
    // The follower list must not grow after this capture, because TopRise indexes both lists
    // together.
    for (Engine::RectTransform* f : _infoFollowers) _followerExpandedY.push_back(f ? f->AnchoredPosition().y : 0);
    _hasTopFollower = !_infoFollowers.empty() && _infoFollowers.front();
    if (_hasTopFollower) {
        Engine::RectTransform* first = _infoFollowers.front();
        const float top = first->AnchoredPosition().y + first->SizeDelta().y * (1 - first->Pivot().y);
        _originalTopFollowerGap = _expandedBottomEdge - top;
    }
    if (_expandingFollower) {
        _expandingFollowerHeight = _expandingFollower->SizeDelta().y;
        _expandingFollowerPivotY = _expandingFollower->Pivot().y;
        _expandingFollowerBottomEdge = _expandingFollower->AnchoredPosition().y - _expandingFollowerHeight * _expandingFollowerPivotY;
    }
}

void CollectiblePreview::TopRise(Engine::RectTransform& target, float s, float min) {
    if (!_riseStateCaptured) CaptureRise(target);
    // The scale and top edge use the clamped value, while the gap term below uses the raw curve
    // value.
    const float k = _scaleCurve(s), t = Clamp01(k);
    const float scale = min + (_maxScale - min) * t;
    target.SetLocalScale({scale, scale, scale});
    // Places the pivot so that the scaled top edge lands between the margin and its expanded
    // place. With margin 80, top offset 200 and scale 0.425 at t = 0, y is 80 - 85 = -5, which
    // puts the top edge at 80.
    const float y = _topMargin + t * (_expandedTopEdge - _topMargin) - _capturedTopOffset * scale;
    target.SetAnchoredPosition({target.AnchoredPosition().x, y});
    // How far the bottom edge has risen from its expanded place. Followers add this to their
    // captured positions, so repeated calls do not accumulate.
    const float shift = y + _capturedBottomOffset * scale - _expandedBottomEdge;
    // Narrows the first follower's gap as the preview shrinks: an original gap of 40 and a target
    // of 16 add 24 at k = 0 and nothing at k = 1.
    const float extra = _hasTopFollower ? (_originalTopFollowerGap - _expandedTopFollowerGap) * (1 - k) : 0.0f;
    for (std::size_t i = 0; i < _infoFollowers.size(); ++i)
        if (Engine::RectTransform* f = _infoFollowers[i]) f->SetAnchoredPosition({f->AnchoredPosition().x, _followerExpandedY[i] + shift + extra});
    if (_expandingFollower) {
        // The rect grows by the same amount the others rise, and its y is derived from the
        // captured bottom edge, so that edge stays put while the top moves up.
        const float h = _expandingFollowerHeight + shift + extra;
        _expandingFollower->SetSizeDelta({_expandingFollower->SizeDelta().x, h});
        _expandingFollower->SetAnchoredPosition({_expandingFollower->AnchoredPosition().x, _expandingFollowerBottomEdge + h * _expandingFollowerPivotY});
    }
}

// ---- horizontal forwarder ----

Engine::ScrollRect* BodyContentHorizontalForwarder::RoomScrollRect() {
    if (_explicitRoomScrollRect) return _explicitRoomScrollRect;
    // The search starts at the parent, which leaves out a scroll rect on this object itself. A
    // failed search is remembered too and is not repeated.
    if (!_roomScrollRectResolved) {
        _roomScrollRectResolved = true;
        Engine::GameObject* parent = GameObject()->Parent();
        _roomScrollRect = parent ? parent->GetComponentInParent<Engine::ScrollRect>(true) : nullptr;
    }
    return _roomScrollRect;
}

void BodyContentHorizontalForwarder::Disable() {
    _isEnabled = false;
    // OnEndDrag does nothing once disabled, so a local scroll view switched off by a forwarded
    // drag has to be switched on here.
    if (_forwarding && _localScrollRect) _localScrollRect->SetEnabled(true);
    _forwarding = _directionLocked = false;
}

void BodyContentHorizontalForwarder::OnBeginDrag(Engine::PointerEventData& e) {
    if (!_isEnabled || !RoomScrollRect()) return;
    _dragStart = e.position;
    _forwarding = _directionLocked = false;
}

void BodyContentHorizontalForwarder::OnDrag(Engine::PointerEventData& e) {
    Engine::ScrollRect* room = _isEnabled ? RoomScrollRect() : nullptr;
    if (!room) return;
    if (_forwarding) {
        room->OnDrag(e);
        return;
    }
    if (_directionLocked) return;
    const Engine::Vector2 d = e.position - _dragStart;
    // Too short a move is left undecided: with a minimum of 10, (4, 3) waits, (12, 5) goes to the
    // gallery and (6, 8) stays with the description. A tie also stays. Once locked, the choice
    // holds until the next drag begins.
    if (d.Magnitude() < _intentMinDistance) return;
    _directionLocked = true;
    if (std::fabs(d.x) <= std::fabs(d.y)) return;
    _forwarding = true;
    if (_localScrollRect) {
        // The local view's drag is ended before it is disabled and before the gallery's begins, so
        // the two do not both follow the pointer.
        _localScrollRect->OnEndDrag(e);
        _localScrollRect->SetEnabled(false);
    }
    room->OnBeginDrag(e);
    // The gallery's own listeners (its snapping) hear a forwarded drag as one of its own.
    if (auto* relay = room->GameObject()->GetComponent<ScrollRectEventRelay>()) relay->OnBeginDrag(e);
}

void BodyContentHorizontalForwarder::OnEndDrag(Engine::PointerEventData& e) {
    Engine::ScrollRect* room = _isEnabled ? RoomScrollRect() : nullptr;
    if (!room || !_forwarding) return;
    room->OnEndDrag(e);
    if (auto* relay = room->GameObject()->GetComponent<ScrollRectEventRelay>()) relay->OnEndDrag(e);
    if (_localScrollRect) {
        _localScrollRect->SetEnabled(true);
        // Returns the description to its top, since it may have scrolled a little before the
        // direction was decided.
        _localScrollRect->SetVerticalNormalizedPosition(1);
    }
    _forwarding = false;
}

// ---- holder ----

ICollectibleImage* CollectibleMenuHolderView::Image() const {
    if (!_imageLooked) {
        _imageLooked = true;
        // ICollectibleImage is not a component type, so every component is tried with a cast. The
        // separate flag remembers a search that found nothing, and images added later are not
        // noticed.
        for (Engine::Component* c : GameObject()->GetComponentsInChildren<Engine::Component>(true))
            if ((_image = dynamic_cast<ICollectibleImage*>(c))) break;
    }
    return _image;
}

ViewportDragHandler* CollectibleMenuHolderView::ViewportDragHandler() const {
    if (!_handlerLooked) {
        _handlerLooked = true;
        // The leading :: is needed because the method's name hides the class of the same name
        // here.
        _handler = GameObject()->GetComponentInChildren<::ViewportDragHandler>(true);
    }
    return _handler;
}

BodyContentHorizontalForwarder* CollectibleMenuHolderView::HorizontalForwarder() const {
    if (!_forwarderLooked) {
        _forwarderLooked = true;
        _forwarder = GameObject()->GetComponentInChildren<BodyContentHorizontalForwarder>(true);
    }
    return _forwarder;
}

void CollectibleMenuHolderView::SetVisibility(float scrollPercentage) {
    if (_preview) _preview->SetVisibility(scrollPercentage);
}

void CollectibleMenuHolderView::SetExpansionProgress(float progress) {
    // Sends only 0 or 1, which fall on either side of the section's own 0.5 threshold: 0.05 gives
    // the short text, 0.1 the full one.
    if (_infoSection) _infoSection->SetExpansionProgress(progress < 0.1f ? 0.0f : 1.0f);
}

// Type descriptions of CollectiblePreview.h.
LEXORA_TYPE(CollectiblePreview, "CollectiblePreview") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BodyContentHorizontalForwarder, "BodyContentHorizontalForwarder") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CollectibleMenuHolderView, "CollectibleMenuHolderView") { t.Base<Engine::Component>(); }
