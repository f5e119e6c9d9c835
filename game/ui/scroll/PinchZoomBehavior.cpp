/*
 * Turns touches into pinch zoom, one-finger pan, double-tap zoom and a pinch-in dismissal for one
 * target rect. Update works in a fixed order: it notes where new fingers went down, looks for
 * taps, then opens, advances or releases the gesture. Gestures move a raw pose, and unless
 * snap-back is on, the target shows that pose softened by a rubber band past its limits. When no
 * touches remain, EndGesture requests dismissal, returns home or settles within hard limits. Scale
 * limits and pan limits are measured from the home pose, so that pose must be taken first.
 */
#include "game/ui/scroll/PinchZoomBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/scroll/MultiTouchScope.h"
#include "engine/core/TypeRegistry.h"

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

// ---- set-up and public operations ----

void PinchZoomBehavior::SetZoomTarget(Engine::RectTransform* r) {
    _zoomTarget = r;
    TakeHomeFromTarget();
}

// The target's present pose becomes home, the base for the scale limits and the centre of the pan
// range. The raw pose restarts from it too.
void PinchZoomBehavior::TakeHomeFromTarget() {
    if (!_zoomTarget) return;
    _homeScale = _zoomTarget->LocalScale();
    _homePosition = _zoomTarget->LocalPosition();
    _rawScale = _homeScale.x;
    _rawPosition = {_homePosition.x, _homePosition.y};
    _parentRect = _zoomTarget->ParentRect();
}

void PinchZoomBehavior::Start() {
    if (auto* canvas = GameObject()->GetComponentInParent<Engine::Canvas>(true))
        if (auto* root = canvas->RootCanvas()) _eventCamera = root->WorldCamera();
    // With nothing to zoom the component switches itself off.
    if (!_zoomTarget) {
        SetEnabled(false);
        return;
    }
    TakeHomeFromTarget();
}

bool PinchZoomBehavior::IsAtRest() const {
    if (!_zoomTarget) return true;
    // Anything at or below the minimum scale counts as rest, including a rubber-banded scale under
    // it. The epsilon absorbs rounding left by a tween.
    return ScaleX() <= _homeScale.x * _minScale + RestEpsilon;
}

float PinchZoomBehavior::ZoomScale() const {
    // Written as a negated comparison so that a NaN home scale also gives 1, along with zero and
    // negative ones.
    if (!_zoomTarget || !(_homeScale.x > 0)) return 1;
    return ScaleX() / _homeScale.x;
}

void PinchZoomBehavior::SetHomeToCurrent() {
    if (!_zoomTarget) return;
    // A running tween would go on moving the target away from the pose taken as home here.
    KillAnimation();
    _homeScale = _zoomTarget->LocalScale();
    _homePosition = _zoomTarget->LocalPosition();
}

void PinchZoomBehavior::ResetToHome() {
    KillAnimation();
    if (_zoomTarget) {
        _zoomTarget->SetLocalScale(_homeScale);
        _zoomTarget->SetLocalPosition(_homePosition);
    }
    _rawPosition = {_homePosition.x, _homePosition.y};
    _rawScale = _homeScale.x;
    _panVelocity = {};
    SetSorting(false);
}

void PinchZoomBehavior::AnimateToHome(float duration) {
    if (!_zoomTarget) return;
    KillAnimation();
    _rawPosition = {_homePosition.x, _homePosition.y};
    _rawScale = _homeScale.x;
    _panVelocity = {};
    // Sorting is raised for the trip and dropped when the tween completes, so the target stays on
    // top while it shrinks.
    SetSorting(true);
    Animate(_homeScale.x, _rawPosition, duration, Engine::Ease::InOutSine, [this] { SetSorting(false); });
}

void PinchZoomBehavior::SetInputEnabled(bool value) {
    _inputEnabled = value;
    if (value) {
        // The flag limits this component to one hold on the scope, however often input is switched
        // on, and lets the release match it exactly.
        if (!_multiTouchScopeHeld) {
            MultiTouchScope::Acquire();
            _multiTouchScopeHeld = true;
        }
        return;
    }
    // Switching input off stops any tween and leaves the target where it is; OnDisable, by
    // contrast, also puts it back home.
    AbortGesture();
    if (_multiTouchScopeHeld) {
        MultiTouchScope::Release();
        _multiTouchScopeHeld = false;
    }
}

void PinchZoomBehavior::OnDisable() {
    KillAnimation();
    SetSorting(false);
    if (_multiTouchScopeHeld) {
        MultiTouchScope::Release();
        _multiTouchScopeHeld = false;
    }
    AbortGesture();
    if (_zoomTarget) {
        _zoomTarget->SetLocalScale(_homeScale);
        _zoomTarget->SetLocalPosition(_homePosition);
    }
}

// ---- helpers ----

float PinchZoomBehavior::ScaleX() const { return _zoomTarget ? _zoomTarget->LocalScale().x : 1.0f; }
Vector2 PinchZoomBehavior::PositionXY() const {
    const Vector3 p = _zoomTarget ? _zoomTarget->LocalPosition() : Vector3();
    return {p.x, p.y};
}
// Limits are factors of the home scale, not absolute values: a home scale of 0.5 and a maximum
// factor of 4 give a local scale of 2.
float PinchZoomBehavior::MinAbs() const { return _homeScale.x * _minScale; }
float PinchZoomBehavior::MaxAbs() const { return _homeScale.x * _maxScale; }

void PinchZoomBehavior::SetSorting(bool on) {
    if (_sortingCanvas && !_sortingCanvas->IsDestroyed()) _sortingCanvas->SetOverrideSorting(on);
}

void PinchZoomBehavior::KillAnimation() {
    _snapBackTween.Kill();
    _snapBackTween = Engine::Sequence();
}

// Scale and move run side by side with the same duration and ease. Both keep the home z, as
// gestures work in x and y only.
void PinchZoomBehavior::Animate(float scale, Vector2 position, float duration, Engine::Ease ease, std::function<void()> done) {
    KillAnimation();
    auto sequence = Engine::Tweens::Sequence();
    sequence.Append(Engine::DOScale(*_zoomTarget, Vector3(scale, scale, _homeScale.z), duration).SetEase(ease));
    sequence.Join(Engine::DOLocalMove(*_zoomTarget, Vector3(position.x, position.y, _homePosition.z), duration).SetEase(ease));
    // The completion callbacks passed in use this component, so they are run only while it still
    // exists.
    std::weak_ptr<Engine::Component> alive = WeakHandle();
    sequence.OnComplete([alive, done = std::move(done)] {
        if (!alive.expired() && done) done();
    });
    sequence.SetLink(GameObject());
    _snapBackTween = sequence;
}

bool PinchZoomBehavior::OnPainting(Vector2 p) const {
    for (auto* blocker : _inputBlockers) {
        if (!blocker || blocker->IsDestroyed() || !blocker->GameObject()->ActiveInHierarchy()) continue;
        const auto* group = blocker->GameObject()->GetComponent<Engine::CanvasGroup>();
        // A blocker without a canvas group blocks whenever it is active. One with a group blocks
        // only if it takes raycasts and is not practically transparent, so a faded-out panel lets
        // touches through.
        const bool blocks = !group || (group->BlocksRaycasts() && group->Alpha() > 0.01f);
        if (blocks && Engine::RectTransformUtility::RectangleContainsScreenPoint(*blocker, p)) return false;
    }
    const Engine::RectTransform* area = _touchArea ? _touchArea : _zoomTarget;
    return area && Engine::RectTransformUtility::RectangleContainsScreenPoint(*area, p);
}

bool PinchZoomBehavior::StartedOnPainting(int fingerId) const {
    auto it = _touchStartedOnPainting.find(fingerId);
    return it != _touchStartedOnPainting.end() && it->second;
}

bool PinchZoomBehavior::ToLocal(Vector2 p, Vector2& local) const {
    // Screen pixels are world units on overlay canvases (no event camera to project through).
    if (!_parentRect) return false;
    return Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_parentRect, p, local);
}

// Gestures remember finger ids and look the touch up again each frame. Null means the finger is no
// longer listed.
const Engine::Touch* PinchZoomBehavior::FindTouch(int fingerId) const {
    for (const auto& t : Input::Touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// ---- the frame ----

void PinchZoomBehavior::Update() {
    if (!_inputEnabled || !_zoomTarget) return;
    const auto& touches = Input::Touches();
    // Where a finger went down is judged once, when it is first seen. A finger that lands
    // elsewhere and slides onto the painting never counts as having started there.
    for (const auto& t : touches)
        if (!_touchStartedOnPainting.count(t.fingerId)) _touchStartedOnPainting[t.fingerId] = OnPainting(t.position);
    if (!_touchStartedOnPainting.empty()) {
        // Ids are collected first and erased afterwards, since erasing inside the loop would
        // invalidate its iterator. Dropping them also makes a reused id be judged afresh.
        _staleFingerIds.clear();
        for (const auto& entry : _touchStartedOnPainting)
            if (!FindTouch(entry.first)) _staleFingerIds.push_back(entry.first);
        for (int id : _staleFingerIds) _touchStartedOnPainting.erase(id);
    }
    // Runs after the origins are noted, because a tap must have started on the painting.
    DetectTaps();
    if (!_multiTouchHeld) {
        const bool any = std::any_of(touches.begin(), touches.end(), [this](const Touch& t) { return StartedOnPainting(t.fingerId); });
        if (!any) return;
        // A new touch freezes a settling tween and takes over from the pose it reached. A
        // double-tap zoom is left to finish, because its completion clears the active flag.
        if (!_doubleTapZoomActive) KillAnimation();
        _multiTouchHeld = true;
        _rawPosition = PositionXY();
        _rawScale = ScaleX();
        _hasSettled = false;
        // Fingers that arrive during a double-tap zoom are ignored until all touches are gone.
        _suppressGesture = _doubleTapZoomActive;
    }
    // The gesture ends only when no touch is left at all; lifting one of two fingers is handled by
    // the modes.
    if (touches.empty()) {
        ReleaseGesture();
        return;
    }
    // Sent every frame while the gesture is held, even when the movement itself is suppressed.
    _interacted.Invoke();
    if (_suppressGesture) return;
    switch (_mode) {
        case GestureMode::Pan: UpdatePan(); break;
        case GestureMode::Pinch: UpdatePinch(); break;
        case GestureMode::None:
            // Pinch is tried first, so two fingers landing together don't start as a pan.
            TryBeginPinch();
            if (_mode == GestureMode::None) TryBeginPan();
            break;
    }
}

// ---- pinch ----

// The first two live fingers that went down on the painting.
bool PinchZoomBehavior::FindPinchFingers(const Touch*& a, const Touch*& b) const {
    a = b = nullptr;
    for (const auto& t : Input::Touches()) {
        if (!Live(t) || !StartedOnPainting(t.fingerId)) continue;
        if (!a) a = &t;
        else if (!b) b = &t;
    }
    return a && b;
}

// Continues from what is on screen, so a gesture that interrupts a tween doesn't jump. Clearing
// the settled flag lets EndGesture run again.
void PinchZoomBehavior::TakeRawFromTarget() {
    KillAnimation();
    _rawPosition = PositionXY();
    _rawScale = ScaleX();
    _hasSettled = false;
}

// Doesn't touch the raw pose: TryBeginPinch takes it from the target beforehand, while a pan that
// turns into a pinch keeps its raw overshoot.
void PinchZoomBehavior::StartPinch(const Touch& a, const Touch& b) {
    _fingerA = a.fingerId;
    _fingerB = b.fingerId;
    _mode = GestureMode::Pinch;
    _startDistance = _previousDistance = Vector2::Distance(a.position, b.position);
    _startMidpoint = _previousMidpoint = (a.position + b.position) * 0.5f;
    _pinchStartedAtRest = IsAtRest();
    _pinchCumulativeFactor = 1;
    _pinchZoomedInDuringGesture = false;
}

void PinchZoomBehavior::TryBeginPinch() {
    const Touch* a = nullptr;
    const Touch* b = nullptr;
    if (!FindPinchFingers(a, b)) return;
    TakeRawFromTarget();
    _committed = false;
    StartPinch(*a, *b);
}

void PinchZoomBehavior::UpdatePinch() {
    const Touch* a = FindTouch(_fingerA);
    const Touch* b = FindTouch(_fingerB);
    if (a && !Live(*a)) a = nullptr;
    if (b && !Live(*b)) b = nullptr;
    if (a && b) {
        const float distance = Vector2::Distance(a->position, b->position);
        const Vector2 midpoint = (a->position + b->position) * 0.5f;
        ApplyPinch(distance, midpoint);
        _previousDistance = distance;
        _previousMidpoint = midpoint;
        // The zoom follows the fingers from the first frame, but sorting is raised only after the
        // distance or the midpoint has clearly moved, so a mere two-finger touch doesn't commit.
        if (!_committed && (std::fabs(distance - _startDistance) > _commitThreshold ||
                            Vector2::Distance(midpoint, _startMidpoint) > _commitThreshold)) {
            _committed = true;
            SetSorting(true);
        }
        return;
    }
    // With one finger left on a zoomed target the gesture goes on as a pan. Clearing the tracking
    // flag makes the first pan step only take a reference point, which avoids a jump from the
    // midpoint to the finger.
    if ((a || b) && _committed && !IsAtRest()) {
        _panFinger = (a ? a : b)->fingerId;
        _panTracking = false;
        _mode = GestureMode::Pan;
        return;
    }
    _mode = GestureMode::None;
}

void PinchZoomBehavior::ApplyPinch(float distance, Vector2 midpoint) {
    Vector2 m;
    if (!ToLocal(midpoint, m)) return;
    _panVelocity = {};
    // The factor is relative to the previous frame: fingers moving from 200 to 220 apart give 1.1.
    // A zero distance before leaves the scale alone.
    const float f = _previousDistance > 0 ? distance / _previousDistance : 1.0f;
    const float s = ScaleX();
    _pinchCumulativeFactor *= f;
    // One clear zoom-in rules out dismissal for this pinch, even if the fingers close again later.
    if (_pinchCumulativeFactor > DismissZoomInThreshold) _pinchZoomedInDuringGesture = true;
    float scale;
    if (_snapBackOnRelease) {
        scale = std::clamp(f * s, MinAbs(), std::max(MinAbs(), MaxAbs()));
        _rawScale = scale;
    } else {
        // The raw scale keeps its overshoot, so on the way back the fingers must undo it before
        // the shown scale leaves the band.
        _rawScale *= f;
        scale = SoftClampScale(_rawScale);
    }
    // Uses the scale really shown, not the finger factor, so the content stops shifting when the
    // scale is held at a limit. With the midpoint at 100, the position at 0 and r = 1.1, the
    // position becomes 100 - 110 = -10.
    const float r = s > 0 ? scale / s : 1.0f;
    // The point under the fingers stays in place, and the content follows the fingers' midpoint.
    _rawPosition = m - (m - _rawPosition) * r;
    Vector2 previous;
    if (ToLocal(_previousMidpoint, previous)) _rawPosition += m - previous;
    const Vector2 position = SoftClampPosition(_rawPosition, scale);
    _zoomTarget->SetLocalScale({scale, scale, _homeScale.z});
    _zoomTarget->SetLocalPosition({position.x, position.y, _homePosition.z});
}

// ---- pan ----

void PinchZoomBehavior::TryBeginPan() {
    // A target at rest has nothing to pan, and in snap-back mode a pan can only follow from a
    // pinch.
    if (_snapBackOnRelease || IsAtRest()) return;
    const Touch* finger = nullptr;
    for (const auto& t : Input::Touches())
        if (Live(t) && StartedOnPainting(t.fingerId)) {
            finger = &t;
            break;
        }
    if (!finger) return;
    _panFinger = finger->fingerId;
    TakeRawFromTarget();
    _mode = GestureMode::Pan;
    // A pan commits at once, without the threshold a pinch has to pass.
    _committed = true;
    _panTracking = false;
    SetSorting(true);
}

void PinchZoomBehavior::UpdatePan() {
    const Touch* a = nullptr;
    const Touch* b = nullptr;
    // A second finger on the painting turns the pan into a pinch.
    if (FindPinchFingers(a, b)) {
        _committed = true;
        StartPinch(*a, *b);
        return;
    }
    const Touch* finger = FindTouch(_panFinger);
    if (finger && Live(*finger))
        ApplyPan(finger->position);
    else
        _mode = GestureMode::None;
}

void PinchZoomBehavior::ApplyPan(Vector2 p) {
    // The first step only sets the reference point and clears the speed.
    if (!_panTracking) {
        _previousPanPosition = p;
        _panTracking = true;
        _panVelocity = {};
        return;
    }
    Vector2 now, before;
    if (ToLocal(p, now) && ToLocal(_previousPanPosition, before)) {
        const Vector2 delta = now - before;
        _rawPosition += delta;
        const float dt = Engine::Time::DeltaTime();
        // Moves the speed 60% of the way to this frame's value, which evens out jitter: from 0 at
        // a steady 100 it reads 60, 84, 93.6. A zero frame time is skipped to avoid dividing by
        // it.
        if (dt > 0) _panVelocity += (delta / dt - _panVelocity) * 0.6f;
        // The raw position runs on past the limit while the shown one lags behind in the rubber
        // band.
        const Vector2 position = SoftClampPosition(_rawPosition, ScaleX());
        _zoomTarget->SetLocalPosition({position.x, position.y, _homePosition.z});
    }
    _previousPanPosition = p;
}

// ---- bounds ----

bool PinchZoomBehavior::PanExtents(float scale, Vector2& maxOffset, Vector2& viewport) const {
    const Engine::RectTransform* bounds = _panBounds ? _panBounds : _parentRect;
    if (!bounds || !_parentRect) return false;
    const Vector3 parentScale = _parentRect->LossyScale();
    if (parentScale.x == 0 || parentScale.y == 0) return false;
    const Vector3 boundsScale = bounds->LossyScale();
    const Vector2 boundsSize = bounds->Size();
    // Converts the bounds into the parent's local units, the ones the target's position is
    // measured in.
    viewport = {boundsSize.x * boundsScale.x / parentScale.x, boundsSize.y * boundsScale.y / parentScale.y};
    Vector2 content;
    if (_contentRect) {
        const Vector3 targetScale = _zoomTarget->LossyScale();
        if (targetScale.x == 0 || targetScale.y == 0) return false;
        const Vector3 contentScale = _contentRect->LossyScale();
        const Vector2 size = _contentRect->Size();
        // Dividing by the target's own scale gives the content size at scale 1. The caller's scale
        // is applied below, so limits can be computed for a scale the target hasn't reached yet.
        content = {size.x * contentScale.x / targetScale.x, size.y * contentScale.y / targetScale.y};
    } else {
        content = _zoomTarget->Size();
    }
    // Half of the excess on each side: content 400 at scale 2 in a viewport of 500 may move (800 -
    // 500) / 2 = 150 either way. Content smaller than the viewport gets 0 and stays at home.
    maxOffset = {std::max(0.0f, (content.x * scale - viewport.x) * 0.5f), std::max(0.0f, (content.y * scale - viewport.y) * 0.5f)};
    return true;
}

// The result grows with the overshoot but stays below the dimension: at hardness 1 and dimension
// 100, an overshoot of 100 gives 50 and 300 gives 75. A higher hardness gives less.
float PinchZoomBehavior::RubberBand(float overshoot, float dimension) const {
    if (dimension <= 0) return 0;
    // The floor keeps a zero hardness from causing a division by zero.
    const float h = std::max(_rubberBandHardness, 0.01f);
    return (1.0f - 1.0f / (overshoot / (h * dimension) + 1.0f)) * dimension;
}

float PinchZoomBehavior::SoftClampScale(float raw) const {
    const float lo = MinAbs(), hi = MaxAbs();
    // The band is measured against the limit itself, so the shown scale stays above 0. With a
    // minimum of 1, hardness 1 and raw 0.5, it is 1 - 0.33 = 0.67.
    if (raw < lo) return lo <= 0 ? raw : lo - RubberBand(lo - raw, lo);
    if (raw > hi) return hi <= 0 ? raw : hi + RubberBand(raw - hi, hi);
    return raw;
}

// The range is c - k to c + k, and d is the size the band is scaled by. Without a positive d the
// value stops hard at the limit.
float PinchZoomBehavior::SoftClampAxis(float v, float c, float k, float d, const PinchZoomBehavior& self) {
    const float lo = c - k, hi = c + k;
    if (v < lo) return d <= 0 ? lo : lo - self.RubberBand(lo - v, d);
    if (v > hi) return d <= 0 ? hi : hi + self.RubberBand(v - hi, d);
    return v;
}

Vector2 PinchZoomBehavior::SoftClampPosition(Vector2 p, float scale) const {
    Vector2 maxOffset, viewport;
    // In snap-back mode the position is free, since releasing brings it home anyway.
    if (_snapBackOnRelease || !PanExtents(scale, maxOffset, viewport)) return p;
    return {SoftClampAxis(p.x, _homePosition.x, maxOffset.x, viewport.x, *this),
            SoftClampAxis(p.y, _homePosition.y, maxOffset.y, viewport.y, *this)};
}

Vector2 PinchZoomBehavior::HardClampPosition(Vector2 p, float scale) const {
    Vector2 maxOffset, viewport;
    if (!PanExtents(scale, maxOffset, viewport)) return p;
    return {std::clamp(p.x, _homePosition.x - maxOffset.x, _homePosition.x + maxOffset.x),
            std::clamp(p.y, _homePosition.y - maxOffset.y, _homePosition.y + maxOffset.y)};
}

// ---- release ----

void PinchZoomBehavior::ReleaseGesture() {
    _suppressGesture = false;
    _panTracking = false;
    _committed = false;
    _mode = GestureMode::None;
    _multiTouchHeld = false;
    _touchStartedOnPainting.clear();
    // Settling now would replace the running double-tap tween, whose completion still has work to
    // do.
    if (!_doubleTapZoomActive) EndGesture();
}

void PinchZoomBehavior::EndGesture() {
    if (_hasSettled) return;
    _hasSettled = true;
    // Dismissal needs a pinch that began at rest, never clearly zoomed in and closed far enough.
    // With a ratio of 0.8, fingers going from 200 to 150 apart (0.75) qualify.
    const bool dismiss = _pinchStartedAtRest && !_pinchZoomedInDuringGesture && _pinchCumulativeFactor < _dismissPinchRatio;
    _pinchStartedAtRest = false;
    _pinchZoomedInDuringGesture = false;
    if (dismiss) {
        // The pose and the sorting are left as the fingers left them; no tween is started here.
        _dismissRequested.Invoke();
        return;
    }
    if (_snapBackOnRelease) {
        KillAnimation();
        Animate(_homeScale.x, {_homePosition.x, _homePosition.y}, _snapBackDuration, Engine::Ease::OutCubic,
                [this] { SetSorting(false); });
        return;
    }
    const float current = ScaleX();
    const float target = std::clamp(current, MinAbs(), std::max(MinAbs(), MaxAbs()));
    const Vector2 currentPosition = PositionXY();
    // Returning to the scale range comes before momentum: a fling at a scale past its limits is
    // dropped, and only the clamped pose is animated.
    const bool scaleInRange = std::fabs(target - current) <= RestEpsilon;
    Vector2 position;
    float duration = _snapBackDuration;
    Engine::Ease ease = Engine::Ease::OutCubic;
    if (!scaleInRange) {
        position = HardClampPosition(currentPosition, target);
    } else if (_panVelocity.Magnitude() > _momentumMinSpeed) {
        // The speed is projected ahead and then clamped, so a fling ends at the edge at the
        // latest: 1000 units per second with a momentum scale of 0.2 aims 200 further.
        position = HardClampPosition(_rawPosition + _panVelocity * _momentumScale, target);
        duration = _momentumDuration;
        ease = Engine::Ease::OutQuart;
    } else {
        position = HardClampPosition(currentPosition, target);
    }
    _rawPosition = position;
    _rawScale = target;
    _panVelocity = {};
    // When already in place, sorting is dropped at once rather than after a tween that moves
    // nothing.
    if (scaleInRange && (position - currentPosition).SqrMagnitude() <= RestEpsilon) {
        SetSorting(false);
        return;
    }
    Animate(target, position, duration, ease, [this] { SetSorting(false); });
}

// Forgets the gesture, taps and finger origins without settling or requesting dismissal. The
// target keeps its pose, so callers that want it home must set that themselves.
void PinchZoomBehavior::AbortGesture() {
    KillAnimation();
    _panTracking = false;
    _committed = false;
    _mode = GestureMode::None;
    _multiTouchHeld = false;
    _tapValid = false;
    _hasPendingTap = false;
    _suppressGesture = false;
    _doubleTapZoomActive = false;
    _pinchStartedAtRest = false;
    _pinchZoomedInDuringGesture = false;
    _panVelocity = {};
    _pinchCumulativeFactor = 1;
    _tapFinger = -1;
    _touchStartedOnPainting.clear();
}

// ---- taps ----

void PinchZoomBehavior::DetectTaps() {
    // Double-tap zoom leaves the target zoomed, so taps are not read in snap-back mode.
    if (_snapBackOnRelease) return;
    const auto& touches = Input::Touches();
    for (const auto& t : touches) {
        if (t.phase == TouchPhase::Began) {
            // A tap can start only with a single finger on the painting; a further finger spoils
            // it.
            if (touches.size() == 1 && StartedOnPainting(t.fingerId)) {
                _tapFinger = t.fingerId;
                _tapStartPos = t.position;
                _tapStartTime = Engine::Time::UnscaledSeconds();
                _tapValid = true;
            } else {
                _tapValid = false;
            }
        }
        if (t.fingerId != _tapFinger) continue;
        if (t.phase == TouchPhase::Ended) {
            // A touch is still listed in the frame it ends, so the tap is judged here by its
            // distance and unscaled duration.
            if (_tapValid && touches.size() == 1 && Vector2::Distance(t.position, _tapStartPos) <= TapMoveTolerance &&
                Engine::Time::UnscaledSeconds() - _tapStartTime <= TapMaxDuration)
                RegisterTap(t.position);
            _tapFinger = -1;
            _tapValid = false;
        } else if (t.phase == TouchPhase::Canceled) {
            _tapFinger = -1;
            _tapValid = false;
        } else if (t.phase == TouchPhase::Moved && Vector2::Distance(t.position, _tapStartPos) > TapMoveTolerance) {
            // Once the finger strays too far the tap stays spoiled, even if it comes back before
            // lifting.
            _tapValid = false;
        }
    }
    if (touches.size() > 1) _tapValid = false;
}

void PinchZoomBehavior::RegisterTap(Vector2 p) {
    if (_doubleTapZoomActive) {
        _hasPendingTap = false;
        return;
    }
    const float now = Engine::Time::UnscaledSeconds();
    // A second tap that is too late or too far away isn't lost: it falls through and becomes the
    // first tap of a new pair.
    if (_hasPendingTap && now - _lastTapTime <= _doubleTapMaxDelay && Vector2::Distance(p, _lastTapPos) <= DoubleTapMaxDistance) {
        _hasPendingTap = false;
        DoubleTap(p);
        return;
    }
    _hasPendingTap = true;
    _lastTapTime = now;
    _lastTapPos = p;
}

void PinchZoomBehavior::DoubleTap(Vector2 p) {
    KillAnimation();
    // Keeps the touch that completed the tap from starting a pan or pinch before it is released.
    _suppressGesture = true;
    _doubleTapZoomActive = true;
    _panTracking = false;
    // Marks the gesture as settled so that the release doesn't start a competing tween.
    _hasSettled = true;
    _committed = false;
    _mode = GestureMode::None;
    _panVelocity = {};
    const float current = ScaleX();
    const float lo = MinAbs(), hi = std::max(MinAbs(), MaxAbs());
    float target;
    Vector2 position{_homePosition.x, _homePosition.y};
    if (current <= lo + RestEpsilon) {
        target = std::clamp(_homeScale.x * _doubleTapScale, lo, hi);
        Vector2 local;
        // If the tap can't be converted to a local point, the zoom goes to the home position.
        if (ToLocal(p, local)) {
            const float r = current != 0 ? target / current : 1.0f;
            // Keeps the tapped point in place as far as the limits allow: a tap at 100 with the
            // position at 0 and r = 2 aims for -100, then is clamped for the new scale.
            position = HardClampPosition(local - (local - PositionXY()) * r, target);
        }
    } else {
        target = lo;   // a double tap on a zoomed painting zooms back out
    }
    _rawPosition = position;
    _rawScale = target;
    SetSorting(true);
    Animate(target, position, _doubleTapDuration, Engine::Ease::OutCubic, [this] {
        // RegisterTap drops taps while this flag is set, so it must be cleared here. Sorting stays
        // raised if the zoom ended enlarged.
        _doubleTapZoomActive = false;
        if (ScaleX() <= MinAbs() + RestEpsilon) SetSorting(false);
    });
}

// Type descriptions of PinchZoomBehavior.h.
LEXORA_TYPE(PinchZoomBehavior, "PinchZoomBehavior") { t.Module("Game").Base<Engine::Component>(); }
