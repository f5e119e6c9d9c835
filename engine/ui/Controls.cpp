/*
 * Turns pointer, selection and scroll events into the look and values of UI controls. Selectable
 * records its input in flags, derives one state from them and shows it on a target graphic; Slider
 * adds a value that it maps to anchors and back from the pointer. ScrollRect measures content and
 * view in the viewport's space, moves the content from its event handlers, and leaves gliding,
 * spring-back and change notices to LateUpdate. Its offset calculations rely on bounds that match
 * the content's current position, which is why UpdateBounds is called before them.
 */
#include "engine/ui/Controls.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

// Runs one listener and logs what it throws, so an exception does not reach the code that raised
// the event.
void UIEventGuard(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A UI listener threw a non-standard exception.");
    }
}

// ---- Selectable ----

Graphic* Selectable::TargetGraphic() const {
    // The raw pointer is handed out only while the weak handle still locks and the component is
    // not marked destroyed. This makes a graphic that has gone look the same as none set.
    auto sp = _target.lock();
    return sp && !sp->IsDestroyed() ? _targetRaw : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _targetRaw = g;
    _target = g ? g->WeakHandle() : std::weak_ptr<Component>();
}

void Selectable::Awake() {
    // A target assigned before Awake is kept; otherwise the graphic on the same object is used.
    if (!TargetGraphic()) SetTargetGraphic(GameObject()->GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool v) {
    if (_interactable == v) return;
    _interactable = v;
    if (!v) {
        auto* es = EventSystem::Current();
        // A control that stops being interactable gives up the selection, but leaves it alone when
        // another object holds it.
        if (es && es->CurrentSelectedGameObject() == GameObject()) es->SetSelectedGameObject(nullptr);
    }
    if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::EffectiveInteractable(GameObject()); }

// The order of the tests is the priority. A pressed control stays Pressed when the pointer leaves
// it, and a selected one shows Selected rather than Highlighted under the pointer. Disabled wins
// over all the flags, which are still kept up to date beneath it.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (auto* es = EventSystem::Current()) es->SetSelectedGameObject(GameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable, so it shows Pressed if it becomes
    // interactable while the button is held.
    _pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCanvasGroupChanged() {
    const bool allow = CanvasGroup::EffectiveInteractable(GameObject());
    // Groups can change in ways that leave the combined answer the same; comparing with the
    // remembered answer avoids restarting a fade then.
    if (allow == _groupsAllow) return;
    _groupsAllow = allow;
    if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::OnEnable() {
    // Refreshes what may have changed while the component was disabled: the groups' answer and the
    // event system's selection. The look is then set without a fade.
    _groupsAllow = CanvasGroup::EffectiveInteractable(GameObject());
    auto* es = EventSystem::Current();
    _hasSelection = es && es->CurrentSelectedGameObject() == GameObject();
    _pointerDown = false;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    // Clears the flags and takes the tint or override sprite off the graphic, so it does not keep
    // a highlighted or pressed look while the control is off.
    _pointerInside = _pointerDown = _hasSelection = false;
    if (_transition == Transition::ColorTint) {
        if (auto* g = TargetGraphic()) g->CrossFadeColor(Engine::Color::White(), 0, true, true);
    } else if (_transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(TargetGraphic())) img->SetOverrideSprite(nullptr);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Without an active object or a live target nothing is shown; OnEnable applies the current
    // state later.
    if (!GameObject() || !GameObject()->ActiveInHierarchy()) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (_transition == Transition::ColorTint) {
        Engine::Color c = _colors.normalColor;
        std::shared_ptr<Sprite> s;
        switch (state) {
        case SelectionState::Normal: c = _colors.normalColor; break;
        case SelectionState::Highlighted: c = _colors.highlightedColor; break;
        case SelectionState::Pressed: c = _colors.pressedColor; break;
        case SelectionState::Selected: c = _colors.selectedColor; break;
        case SelectionState::Disabled: c = _colors.disabledColor; break;
        }
        g->CrossFadeColor(c * _colors.colorMultiplier, instant ? 0 : _colors.fadeDuration, true, true);
    } else if (_transition == Transition::SpriteSwap) {
        std::shared_ptr<Sprite> s;
        switch (state) {
        // Normal leaves the sprite null, which clears the override. A state whose sprite is not
        // set does the same.
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: s = _sprites.highlightedSprite; break;
        case SelectionState::Pressed: s = _sprites.pressedSprite; break;
        case SelectionState::Selected: s = _sprites.selectedSprite; break;
        case SelectionState::Disabled: s = _sprites.disabledSprite; break;
        }
        if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite(s);
    }
}

// ---- Slider ----

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, and the test avoids dividing by almost zero.
    if (std::fabs(_max - _min) < 1e-6f) return 0;
    return Mathf::InverseLerp(_min, _max, _value);
}

// The fraction is clamped, not the result, so a reversed range works too: from 10 to 0, a fraction
// of 0.25 gives 7.5.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(v))); }

void Slider::Set(float v, bool notify) {
    // Orders the two ends first, so the clamp also holds when the minimum is above the maximum.
    float nv = std::min(std::max(v, std::min(_min, _max)), std::max(_min, _max));
    if (_whole) nv = Mathf::Round(nv);
    const bool changed = nv != _value;
    _value = nv;
    // Runs even for an unchanged value, because a new range moves the fill and handle without
    // changing it.
    UpdateVisuals();
    // Comes last, so a listener that reads the slider finds the new value and visuals in place.
    if (changed && notify) _onValueChanged.Invoke(nv);
}

// Places the fill and handle through their anchors, so they follow later size changes of their
// parents. At a fraction of 0.25 the fill spans 0 to 0.25 on the axis, or 0.75 to 1 when reversed,
// and the handle sits at 0.25 or 0.75. The other axis stays stretched from 0 to 1.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float nv = NormalizedValue();
    if (_fill && IsAlive(_fill)) {
        Vector2 amin = Vector2(0, 0), amax = Vector2(1, 1);
        if (Reversed()) amin[axis] = 1 - nv;
        else amax[axis] = nv;
        _fill->SetAnchors(amin, amax);
    }
    if (_handle && IsAlive(_handle)) {
        Vector2 amin = Vector2(0, 0), amax = Vector2(1, 1);
        const float p = Reversed() ? 1 - nv : nv;
        amin[axis] = amax[axis] = p;
        _handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The pointer is measured against the parent the handle moves in, then the fill's parent, and
    // last the slider's own rectangle.
    if (_handle && IsAlive(_handle)) area = _handle->ParentRect();
    if (!area && _fill && IsAlive(_fill)) area = _fill->ParentRect();
    if (!area) area = RectTransform::Of(GameObject());
    const Engine::Rect r = area->GetRect();
    const int axis = Axis();
    // A rectangle not yet laid out can have no extent, and the division below needs one.
    if (r.Size()[axis] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
    // With an area starting at -100 and 200 long, a local position of 50 gives 150 / 200 = 0.75. A
    // reversed slider turns that into 0.25.
    float v = Mathf::Clamp01((local[axis] - r.Position()[axis]) / r.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The base goes first, to select the control and show it pressed; then the value jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

// ---- ScrollRect ----

RectTransform* ScrollRect::Viewport() const {
    return _viewport && IsAlive(_viewport) ? _viewport : RectTransform::Ensure(GameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform* vp = Viewport();
    const Engine::Rect vr = vp->GetRect();
    _view = {vr.Min(), vr.Max()};
    if (!_content || !IsAlive(_content)) {
        // Without content the bounds equal the view, so no offset or scroll range arises.
        _contentBounds = _view;
        return;
    }
    // Corners go through world space into the viewport's local space, so content and view can be
    // compared even when the content is nested or scaled.
    const Matrix4x4 toView = vp->WorldToLocalMatrix();
    auto corners = _content->GetWorldCorners();
    Vector2 mn(1e30f, 1e30f), mx(-1e30f, -1e30f);
    for (auto& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view grows to it about its pivot, so it stays where it is put.
    Vector2 size = mx - mn, center = (mn + mx) * 0.5f;
    const Vector2 pivot = _content->Pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = _view.Size()[a] - size[a];
        if (excess > 0) {
            // For a view from -50 to 50 and content from 10 to 50 with pivot 1, the excess is 60.
            // The centre moves from 30 to 0 and the size becomes 100, so the top edge stays at 50.
            center[a] -= excess * (pivot[a] - 0.5f);
            size[a] = _view.Size()[a];
        }
    }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Answers the correction that brings the content back to cover the view after a move by delta;
// zero means no gap. With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap at
// the left and gives -20. An axis that does not scroll gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movement == MovementType::Unrestricted) return offset;
    Vector2 mn = _contentBounds.min, mx = _contentBounds.max;
    if (_horizontal) {
        mn.x += delta.x; mx.x += delta.x;
        if (mn.x > _view.min.x) offset.x = _view.min.x - mn.x;
        else if (mx.x < _view.max.x) offset.x = _view.max.x - mx.x;
    }
    if (_vertical) {
        mn.y += delta.y; mx.y += delta.y;
        if (mx.y < _view.max.y) offset.y = _view.max.y - mx.y;
        else if (mn.y > _view.min.y) offset.y = _view.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!_content || !IsAlive(_content)) return;
    const Vector2 cur = _content->AnchoredPosition();
    // An axis that may not scroll keeps its position, whatever the caller computed.
    if (!_horizontal) p.x = cur.x;
    if (!_vertical) p.y = cur.y;
    if (!(p == cur)) {
        _content->SetAnchoredPosition(p);
        // Later offset calculations in the same frame need bounds that match the new position.
        UpdateBounds();
    }
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    // Content that fits has no hidden part to divide by, so the answer is one end or the other.
    if (_contentBounds.Size().x <= _view.Size().x + 0.001f) return _view.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content of -50 to 250, this is 50 / 200 = 0.25.
    return (_view.min.x - _contentBounds.min.x) / (_contentBounds.Size().x - _view.Size().x);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.Size().y <= _view.Size().y + 0.001f) return _view.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    return (_view.min.y - _contentBounds.min.y) / (_contentBounds.Size().y - _view.Size().y);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    if (!_content || !IsAlive(_content)) return;
    // Pending layout can still change the content's size, so it is settled before measuring.
    LayoutRebuilder::RebuildPending();
    UpdateBounds();
    const float hidden = _contentBounds.Size()[axis] - _view.Size()[axis];
    // With 200 hidden and the view starting at 0, a position of 0.25 puts the content's lower edge
    // at -50. The anchored position then moves by the difference from the present edge.
    const float contentMin = _view.min[axis] - v * hidden;
    Vector2 ap = _content->AnchoredPosition();
    const float target = ap[axis] + contentMin - _contentBounds.min[axis];
    if (std::fabs(ap[axis] - target) > 0.01f) {
        ap[axis] = target;
        _content->SetAnchoredPosition(ap);
        // Ends a glide on this axis, which would otherwise carry the content away from the
        // position just set.
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Stops content that is still gliding before the drag itself begins.
    _velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    UpdateBounds();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), e.position, local)) return;
    // Drags are computed from these two starting points rather than step by step, so errors do not
    // add up and the content stays under the pointer.
    _pointerStart = local;
    _contentStart = _content && IsAlive(_content) ? _content->AnchoredPosition() : Vector2();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != PointerEventData::InputButton::Left || !_content || !IsAlive(_content)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), e.position, local)) return;
    UpdateBounds();
    Vector2 pos = _contentStart + (local - _pointerStart);
    // The bounds belong to the current position, so the offset is asked for the move from there to
    // the proposed one.
    const Vector2 offset = CalculateOffset(pos - _content->AnchoredPosition());
    // This stops the content at the edge; Elastic then gives part of the overshoot back below.
    pos += offset;
    if (_movement == MovementType::Elastic) {
        // Past the edge the content follows the pointer less and less (rubber band).
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) {
                const float view = _view.Size()[a];
                const float over = offset[a];
                // With a view of 200 and an overshoot of 100, the factor is 1 - 1 / 1.275, and the
                // content goes about 43 past the edge. However far the pointer goes, the result
                // stays below the view's size.
                const float rubber = (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
                pos[a] -= rubber;
            }
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so LateUpdate can let the content glide on.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content || !IsAlive(_content) || _dragging) return;
    UpdateBounds();
    // A turn away from the user shows what lies above: the content moves down.
    Vector2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    if (_vertical && !_horizontal) {
        // With one scrolling axis, the larger wheel movement drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 pos = _content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may be turned past its edge here; LateUpdate springs it back.
    if (_movement == MovementType::Clamped) pos += CalculateOffset(pos - _content->AnchoredPosition());
    _velocity = Vector2();
    SetContentAnchoredPosition(pos);
    e.Use();
}

namespace {
// Moves current towards target like a critically damped spring, updating the velocity for the next
// call. The fraction stands in for e to the power -x and keeps long steps stable. The caller must
// pass a dt above zero, since it is a divisor below.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side; it then rests on the
    // target with zero velocity instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

void ScrollRect::LateUpdate() {
    if (!_content || !IsAlive(_content)) return;
    UpdateBounds();
    // Unscaled time lets scrolling go on when the game's time scale is changed.
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 before = _content->AnchoredPosition();
    const Vector2 offset = CalculateOffset(Vector2());
    if (!_dragging && dt > 0 && (!(offset == Vector2()) || !(_velocity == Vector2()))) {
        Vector2 pos = _content->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // An axis past its edge is pulled back by the spring, while the other axis may still
            // glide.
            if (_movement == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                float smooth = _elasticity;
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, smooth, dt);
                // Ends slow movement outright, so the component comes to rest rather than creeping
                // on.
                if (std::fabs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (_inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at a rate of
                // 0.135, a speed of 1000 falls to 135 after one second.
                _velocity[a] *= std::pow(_deceleration, dt);
                if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
                pos[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (_movement == MovementType::Clamped) {
            UpdateBounds();
            pos += CalculateOffset(pos - _content->AnchoredPosition());
        }
        SetContentAnchoredPosition(pos);
    }
    if (_dragging && _inertia && dt > 0) {
        const Vector2 v = (_content->AnchoredPosition() - _prevPosition) / dt;
        // Blends the measured speed in gradually, so one uneven frame does not decide the glide
        // after release. At a dt of 0.02, a fifth of the new speed is taken.
        _velocity = Vector2::Lerp(_velocity, v, dt * 10);
    }
    // Stored on each pass, dragging or not, so the first speed of a drag is measured from a recent
    // position.
    _prevPosition = _content->AnchoredPosition();
    if (!(before == _content->AnchoredPosition()) || _dragging) _onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace Engine

// Type descriptions of Controls.h.
namespace Engine {
LEXORA_TYPE(Selectable, "Engine.Selectable") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(Slider, "Engine.Slider") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(ScrollRect, "Engine.ScrollRect") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
