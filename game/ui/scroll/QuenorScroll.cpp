/*
 * Scrolls content along one axis with finger drag, rubber band, fling and spring, and routes
 * touches between nested scrollers and the tap targets beneath them. One number, _position, holds
 * the scroll: 0 at the start, growing towards _maxScroll, and ApplyPosition turns it into the
 * content's anchored position. The scroller that receives the pointer events picks a target once
 * the finger has moved far enough, then feeds it through DriveDrag and EndDrive; the target may be
 * another instance. After release, LateUpdate advances the Spring or Fling state until it is Idle.
 * A press is held back as a candidate and forwarded as a tap unless movement cancels it.
 */
#include "game/ui/scroll/QuenorScroll.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

using Engine::ExecuteEvents::Execute;
using Engine::PointerEventData;
using Engine::Vector2;

// Logs the exception and does not rethrow it, so the caller carries on.
void QuenorScrollEventFailed(std::exception_ptr e) { Engine::Debug::LogException(e); }

// ---- extents and bounds ----

float QuenorScroll::ViewportExtent() const {
    if (!_viewport) return 0;
    const auto size = _viewport->Size();
    return _axis == Axis::Vertical ? size.y : size.x;
}

float QuenorScroll::ContentExtent() const {
    if (!_content) return 0;
    const auto size = _content->Size();
    return _axis == Axis::Vertical ? size.y : size.x;
}

// Content shorter than the viewport gives 0, not a negative range. With either rect unset the
// previous value stays.
void QuenorScroll::RecomputeMaxScroll() {
    if (!_content || !_viewport) return;
    _maxScroll = std::max(0.0f, ContentExtent() - ViewportExtent());
}

// With gating on and no way back, the home page itself becomes the lower limit: home page 1 and an
// extent of 800 give 800 instead of 0. If forward is blocked too, both bounds meet there and the
// scroller is held on that page.
float QuenorScroll::LowerBound() const {
    if (_pagerEdgeGating && !_canPageBackward) return static_cast<float>(_homePage) * ViewportExtent();
    return 0;
}

float QuenorScroll::UpperBound() const {
    if (_pagerEdgeGating && !_canPageForward) return static_cast<float>(_homePage) * ViewportExtent();
    return _maxScroll;
}

// Turns an overshoot into a shorter visible stretch that approaches the viewport extent but never
// reaches it. With a constant of 1 and an extent of 1000, an overshoot of 1000 shows as 500 and
// one of 3000 as 750. Expects an overshoot of zero or more; callers add the sign. Without an
// extent there is nothing to scale by, so the value passes through.
float QuenorScroll::Band(float overshoot) const {
    const float e = ViewportExtent();
    if (e <= 0) return overshoot;
    return e * (1.0f - 1.0f / (RubberBandConstant() * overshoot / e + 1.0f));
}

// ---- showing the position ----

void QuenorScroll::ApplyPosition() {
    if (!_content) return;
    float shown = _position;
    if (_pagerEdgeGating) {
        // The real ends are hard stops; a blocked neighbour only stretches around the home page.
        if (_canPageBackward && _position < 0) _position = 0;
        // This changes _position itself, not just the shown value, so travel past a real end is
        // not stored up and the content follows at once when the finger turns back.
        if (_canPageForward && _position > _maxScroll) _position = _maxScroll;
        shown = _position;
        if (_dragging) {
            const float home = static_cast<float>(_homePage) * ViewportExtent();
            if (_position < home && !_canPageBackward)
                shown = home - Band(home - _position);
            else if (_position > home && !_canPageForward)
                shown = home + Band(_position - home);
        }
    } else if (_dragging) {
        const float upper = UpperBound();
        if (_position < 0)
            shown = -Band(-_position);
        else if (_position > upper)
            shown = upper + Band(_position - upper);
    }
    Vector2 anchored = _content->AnchoredPosition();
    // Moving towards the end shifts the content up or to the left: a position of 300 becomes y =
    // 300 on a vertical scroller and x = -300 on a horizontal one.
    const float coordinate = _axis == Axis::Vertical ? shown : -shown;
    float& slot = _axis == Axis::Vertical ? anchored.y : anchored.x;
    if (slot != coordinate) {   // an idle scroller does not move its content every frame
        slot = coordinate;
        _content->SetAnchoredPosition(anchored);
    }
    EmitValueChanged();
}

// Reports 0 to 1 from left to right, but 1 at the top and 0 at the bottom. The ratio is not
// clamped: a position of -50 with a range of 500 gives -0.1, so a vertical listener sees 1.1. NaN
// in _lastEmitted means nothing has been sent yet and lets the first value through whatever it is.
void QuenorScroll::EmitValueChanged() {
    const float a = _maxScroll > 0 ? _position / _maxScroll : 0.0f;
    const bool horizontal = _axis == Axis::Horizontal;
    const float value = horizontal ? a : 1.0f - a;
    if (!std::isnan(_lastEmitted) && Engine::Mathf::Approximately(_lastEmitted, value)) return;
    _lastEmitted = value;
    _onValueChanged.Invoke(horizontal ? Vector2(a, 0) : Vector2(0, 1.0f - a));
}

// Gives the factor that turns screen pixels into canvas units. The lookup is repeated until a
// canvas is found and then kept. The result is above zero in every case, since DriveDrag divides
// by it.
float QuenorScroll::ScaleFactor() {
    if (!_canvasLooked && GameObject()) {
        _canvas = GameObject()->GetComponentInParent<Engine::Canvas>(true);
        _canvasLooked = _canvas != nullptr;
    }
    if (!_canvas || _canvas->IsDestroyed()) return 1;
    const Engine::Canvas* root = _canvas->RootCanvas();
    const float factor = root ? root->ScaleFactor() : _canvas->ScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

// ---- pages and the scroll-rect surface ----

int QuenorScroll::CurrentPage() const {
    const float e = ViewportExtent();
    if (e <= 0) return 0;
    // Rounds to the nearest page: position 1300 with an extent of 800 is 1.625, hence page 2.
    return Engine::Mathf::RoundToInt(_position / e);
}

// Calling this also turns gating on, even when both flags are true. The real ends then stop a drag
// hard instead of stretching.
void QuenorScroll::SetPageEdges(bool canBackward, bool canForward) {
    _canPageBackward = canBackward;
    _canPageForward = canForward;
    _pagerEdgeGating = true;
}

void QuenorScroll::SetPageInstant(int page) {
    RecomputeMaxScroll();
    // The inner max keeps the limits in order: a home page beyond _maxScroll would put the lower
    // bound above the upper one, and std::clamp is undefined for that.
    _position = std::clamp(static_cast<float>(page) * ViewportExtent(), LowerBound(), std::max(LowerBound(), UpperBound()));
    // Recorded as already settled, so a jump made by code does not raise the page event for that
    // page.
    _lastSettledPage = page;
    _velocity = 0;
    _state = State::Idle;
    ApplyPosition();
}

// Only sets the goal; LateUpdate does the moving. _lastSettledPage is left alone so that
// FinishSpring can report the arrival if the page differs.
void QuenorScroll::AnimateToPage(int page) {
    RecomputeMaxScroll();
    _velocity = 0;
    _springTarget = std::clamp(static_cast<float>(page) * ViewportExtent(), LowerBound(), std::max(LowerBound(), UpperBound()));
    _snapSpring = true;
    _state = State::Spring;
}

// Given in the direction the content moves on screen, so the horizontal sign is the reverse of the
// internal one.
Vector2 QuenorScroll::velocity() const {
    return _axis == Axis::Horizontal ? Vector2(-_velocity, 0) : Vector2(0, _velocity);
}

void QuenorScroll::SetVelocity(Vector2 v) {
    _velocity = _axis == Axis::Horizontal ? -v.x : v.y;
    // Only an idle scroller starts to fling. A running spring takes over the new speed and still
    // heads for its target, and during a drag the next movement or the release overwrites it.
    if (_state == State::Idle) _state = State::Fling;
}

float QuenorScroll::AxisValue() {
    RecomputeMaxScroll();
    const bool horizontal = _axis == Axis::Horizontal;
    // With nothing to scroll the answer is the start of the content, which is 0 for horizontal and
    // 1 for vertical, and the division by zero is avoided.
    if (_maxScroll <= 0) return horizontal ? 0.0f : 1.0f;
    const float c = Engine::Mathf::Clamp01(_position / _maxScroll);
    return horizontal ? c : 1.0f - c;
}

Vector2 QuenorScroll::normalizedPosition() {
    const float v = AxisValue();
    return _axis == Axis::Horizontal ? Vector2(v, 1) : Vector2(0, v);
}

float QuenorScroll::horizontalNormalizedPosition() { return _axis == Axis::Horizontal ? AxisValue() : 0.0f; }
float QuenorScroll::verticalNormalizedPosition() { return _axis == Axis::Vertical ? AxisValue() : 1.0f; }

void QuenorScroll::SetAxisNormalized(float v) {
    RecomputeMaxScroll();
    _velocity = 0;
    _state = State::Idle;
    v = Engine::Mathf::Clamp01(v);
    // The vertical value is flipped, as 1 means the top: with a range of 600, 0.25 puts the
    // position at 450.
    _position = _maxScroll * (_axis == Axis::Horizontal ? v : 1.0f - v);
    ApplyPosition();
}

void QuenorScroll::SetNormalizedPosition(Vector2 v) { SetAxisNormalized(_axis == Axis::Horizontal ? v.x : v.y); }
void QuenorScroll::SetHorizontalNormalizedPosition(float v) {
    if (_axis == Axis::Horizontal) SetAxisNormalized(v);
}
void QuenorScroll::SetVerticalNormalizedPosition(float v) {
    if (_axis == Axis::Vertical) SetAxisNormalized(v);
}

void QuenorScroll::StopMovement() {
    _state = State::Idle;
    _velocity = 0;
}

// ---- drag, release, halt ----

void QuenorScroll::DriveDrag(Vector2 screenDelta, float dt, float t) {
    if (!_dragging) {
        _state = State::Drag;
        _dragging = true;
        _sampleHead = _sampleCount = 0;
        _swipeStartPage = CurrentPage();
    }
    RecomputeMaxScroll();
    // The floor keeps the division by dt below finite on a frame that reports no elapsed time.
    dt = std::max(dt, 0.00001f);
    const float d = (_axis == Axis::Horizontal ? -screenDelta.x : screenDelta.y) / ScaleFactor();
    _position += d;
    PushVelocitySample(d, dt, t);
    _velocity = d / dt;
    ApplyPosition();
}

// A ring buffer: once it is full, the newest sample overwrites the oldest.
void QuenorScroll::PushVelocitySample(float d, float dt, float t) {
    _dySamples[_sampleHead] = d;
    _dtSamples[_sampleHead] = dt;
    _tSamples[_sampleHead] = t;
    _sampleHead = (_sampleHead + 1) % VelocityWindow;
    if (_sampleCount < VelocityWindow) ++_sampleCount;
}

float QuenorScroll::AverageVelocity() const {
    if (_sampleCount == 0) return 0;
    const float now = Engine::Time::UnscaledSeconds();
    float sumD = 0, sumDt = 0;
    for (int i = 0; i < _sampleCount; ++i) {
        if (now - _tSamples[i] > VelocityMaxAge) continue;
        sumD += _dySamples[i];
        sumDt += _dtSamples[i];
    }
    return sumDt > 0.00001f ? sumD / sumDt : 0.0f;
}

void QuenorScroll::EndDrive() {
    if (!_dragging) return;
    // Cleared before settling, because ApplyPosition would otherwise apply the band a second time
    // to a position that already contains it.
    _dragging = false;
    RecomputeMaxScroll();
    _velocity = AverageVelocity();
    SettleAfterRelease();
}

// Slow releases are scaled by the gain almost linearly, and fast ones level off below the limit.
// With a gain of 1 and a limit of 1000, a speed of 1000 becomes about 762. A limit of zero or less
// switches the ceiling off.
float QuenorScroll::Shape(float v) const {
    const float gain = VelGain(), limit = VelMax();
    if (limit <= 0) return gain * v;
    const float sign = v < 0 ? -1.0f : 1.0f;
    return sign * limit * std::tanh(std::fabs(v) * gain / limit);
}

// Predicts where a fling would come to rest. The speed decays by the rate each millisecond, which
// is exp(-k t) with k = -1000 ln(rate), so the remaining travel is velocity / k. At a rate of
// 0.998, k is about 2, and a speed of 1000 carries about 500 units. A rate outside 0 to 1 has no
// such stop, so the current position is used.
float QuenorScroll::ProjectedStop() const {
    const float rate = DecelerationRate();
    float stop = _position;
    if (rate > 0 && rate < 1) {
        const float k = -1000.0f * std::log(rate);
        if (k > 0.00001f) stop = _position + _velocity / k;
    }
    return std::clamp(stop, LowerBound(), std::max(LowerBound(), UpperBound()));
}

// Outside the bounds the spring pulls back to the nearer edge with the release speed still in it.
// Inside, the content either flings freely or springs to a snap target.
void QuenorScroll::SettleAfterRelease() {
    _snapSpring = false;
    const float lower = LowerBound(), upper = UpperBound();
    if (_position < lower) {
        // Start the spring from where the band shows the content, so nothing jumps.
        _springTarget = lower;
        _position = lower - Band(lower - _position);
        _state = State::Spring;
    } else if (_position > upper) {
        _springTarget = upper;
        _position = upper + Band(_position - upper);
        _state = State::Spring;
    } else {
        // Shaped before the projection, so gain, limit and multiplier also influence which page or
        // child is chosen.
        _velocity = Shape(_velocity) * FlingMultiplier();
        if (!_snapEnabled) {
            _state = State::Fling;
        } else {
            _springTarget = NearestSnapTarget(ProjectedStop());
            _snapSpring = true;
            _state = State::Spring;
        }
    }
    ApplyPosition();
}

float QuenorScroll::NearestSnapTarget(float around) const {
    const float lower = LowerBound(), upper = std::max(LowerBound(), UpperBound());
    const float e = ViewportExtent();
    if (_snapMode == SnapMode::ChildCenter) {
        float best = std::clamp(around, lower, upper);
        if (!_content || !_viewport) return best;
        float bestDistance = FLT_MAX;
        const Engine::GameObject* go = _content->GameObject();
        for (std::size_t i = 0; i < go->ChildCount(); ++i) {
            const Engine::GameObject* child = go->GetChild(i);
            const Engine::RectTransform* rect = Engine::RectTransform::Of(child);
            if (!rect || !child->ActiveSelf()) continue;
            const Vector2 anchored = rect->AnchoredPosition();
            const float offset = _axis == Axis::Horizontal ? anchored.x : -anchored.y;
            // The position that puts the child's anchored point in the middle of the viewport: an
            // offset of 1000 with an extent of 800 gives 600. It is clamped before the comparison,
            // so a child near an end competes with the position that can really be reached.
            const float c = std::clamp(offset - e / 2, lower, upper);
            // The strict comparison lets the earlier child win a tie. With no usable child, best
            // remains the clamped input.
            if (std::fabs(c - around) < bestDistance) {
                bestDistance = std::fabs(c - around);
                best = c;
            }
        }
        return best;
    }
    if (e <= 0) return std::clamp(around, lower, upper);
    int page = Engine::Mathf::RoundToInt(around / e);
    // However hard the throw, the page moves at most one from where the drag began: starting on
    // page 2, a projected page 5 becomes 3.
    if (_singlePageSwipe) page = std::clamp(page, _swipeStartPage - 1, _swipeStartPage + 1);
    return std::clamp(static_cast<float>(page) * e, lower, upper);
}

// Lands exactly on the target, removing the small distance at which LateUpdate calls it settled.
// The state is already Idle when listeners run, so one that starts a new animation from the page
// event does not have it overwritten.
void QuenorScroll::FinishSpring() {
    _position = _springTarget;
    _velocity = 0;
    _state = State::Idle;
    ApplyPosition();
    NotifyPageSettledIfChanged();
}

// Stops all motion and clears the drag flag and samples, so the next DriveDrag opens a fresh drag.
// FinishSpring has to come first, as it depends on the state and target of the running snap.
void QuenorScroll::HaltSelf() {
    // A carousel still snapping reports its page before the next drag moves it.
    if (_pagerEdgeGating && _snapSpring && _state == State::Spring) FinishSpring();
    _dragging = false;
    _state = State::Idle;
    _velocity = 0;
    _snapSpring = false;
    _sampleHead = _sampleCount = 0;
}

void QuenorScroll::NotifyPageSettledIfChanged() {
    if (!_snapEnabled || _snapMode != SnapMode::Paging) return;
    const int page = CurrentPage();
    if (page == _lastSettledPage) return;
    // Stored before the call, so a listener that causes another settle on the same page is not
    // notified twice.
    _lastSettledPage = page;
    _onPageSettled.Invoke(page);
}

// ---- the frame ----

void QuenorScroll::LateUpdate() {
    RecomputeMaxScroll();
    // The blocker lets touches through to its contents only at rest. While the content is dragged
    // or still moving, raycasts do not hit what it covers, so a touch then does not pick a button
    // there.
    if (_movementRaycastBlocker && !_movementRaycastBlocker->IsDestroyed())
        _movementRaycastBlocker->SetBlocksRaycasts(_state == State::Idle);
    if (_dragging) {
        // The finger may not have moved, but the range was just recomputed, so a change of layout
        // still reaches the shown position.
        ApplyPosition();
        return;
    }
    // A long hitch counts as 1/30 s at most, so the content does not leap after a stall.
    const float dt = std::min(Engine::Time::UnscaledDeltaTime(), 1.0f / 30.0f);
    if (_state == State::Spring) {
        const float k = _snapSpring ? SnapStiffness() : SpringStiffness();
        // Substeps of at most 1/120 s keep the spring stable; a capped frame needs at most four.
        const int n = std::clamp(static_cast<int>(std::ceil(dt * 120.0f - 0.0001f)), 1, 4);
        const float h = dt / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            // A critically damped spring: a pull of k squared with damping of 2k returns without
            // ringing. Speed is updated before position, and the position step uses the new speed;
            // swapping the two lines makes the integration less stable.
            _velocity += h * (-k * k * (_position - _springTarget) - 2.0f * k * _velocity);
            _position += h * _velocity;
        }
        const float distance = std::fabs(_position - _springTarget);
        // A snap ends as soon as it is within 3 units, whatever its speed. The edge spring must
        // also be slow, because a fling that has just crossed the bound is close to its target but
        // still has to overshoot.
        const bool settled = _snapSpring ? distance < 3.0f : distance < 0.5f && std::fabs(_velocity) < StopVelocity();
        if (settled) {
            FinishSpring();
            return;
        }
    } else if (_state == State::Fling) {
        // Raising the rate to the elapsed milliseconds makes the decay independent of frame rate:
        // 0.998 over 16.7 ms leaves about 97 percent of the speed, and two half frames leave the
        // same.
        _velocity *= std::pow(DecelerationRate(), dt * 1000.0f);
        _position += dt * _velocity;
        const float lower = LowerBound(), upper = UpperBound();
        if (_position < lower) {
            // The speed is kept when the bound is crossed, so the motion runs on into the spring
            // without a visible break.
            _springTarget = lower;
            _state = State::Spring;
        } else if (_position > upper) {
            _springTarget = upper;
            _state = State::Spring;
        } else if (std::fabs(_velocity) < StopVelocity()) {
            _state = State::Idle;
            _velocity = 0;
            ApplyPosition();
            NotifyPageSettledIfChanged();
            return;
        }
    }
    ApplyPosition();
}

// ---- touch routing: tap forwarding ----

void QuenorScroll::Start() {
    // Only a direct child is accepted; the parent test rejects a match found deeper, which could
    // belong to a nested scroller. An interceptor assigned beforehand is kept.
    if (!_interceptor && GameObject()) {
        if (auto* child = GameObject()->FindChild("TouchInterceptor"); child && child->Parent() == GameObject())
            _interceptor = child;
    }
    if (_interceptor) _interceptor->SetActive(_useInterceptor);
}

// The temporary lock ends with this call, so the pointer does not keep the object alive. Use it at
// once and do not store it.
Engine::GameObject* QuenorScroll::Candidate() const { return _candidate.lock().get(); }

// Looks through the raycast hits for the tap target, passing over the interceptor and the scroller
// itself. The press is only remembered here; Update or OnPointerClick delivers it. A weak handle
// is kept because the target can be destroyed while the finger is down.
void QuenorScroll::OnPointerDown(PointerEventData& e) {
    _candidate.reset();
    _pressDelivered = false;
    if (!_useInterceptor) return;
    _pressTime = Engine::Time::UnscaledSeconds();
    _pressPointerId = e.pointerId;
    _hasPressData = true;
    _pressScreenPos = e.position;
    _raycastResults = Engine::EventSystem::RaycastAll(e.position);
    for (const auto& hit : _raycastResults) {
        if (!hit.gameObject || hit.gameObject == _interceptor || hit.gameObject == GameObject()) continue;
        Engine::GameObject* handler = Engine::ExecuteEvents::GetEventHandler<Engine::IPointerClickHandler>(hit.gameObject);
        if (!handler) continue;
        // A touch on a part of the content that nothing nearer handles would find the scroller
        // itself: that is no tap target.
        if (handler != GameObject()) _candidate = handler->WeakHandle();
        break;
    }
}

// Decides between a press and a scroll while the finger is down. Movement beyond the dead zone
// drops the candidate; holding still long enough sends it the pointer-down. Without live pointer
// data the press position is used, which counts as no movement.
void QuenorScroll::Update() {
    if (_candidate.expired() || _pressDelivered || _dragging) return;
    auto candidate = _candidate.lock();
    Vector2 position = _pressScreenPos;
    if (_hasPressData)
        if (auto* system = Engine::EventSystem::Current())
            if (const auto* data = system->PointerData(_pressPointerId)) position = data->position;
    const float deadzone = MoveDeadzone();
    if ((position - _pressScreenPos).SqrMagnitude() > deadzone * deadzone) {
        CancelCandidate();
        return;
    }
    if (Engine::Time::UnscaledSeconds() - _pressTime >= PressHoldDelay()) {
        PointerEventData press;
        Execute<Engine::IPointerDownHandler>(candidate.get(), press, &Engine::IPointerDownHandler::OnPointerDown);
        // Prevents a second pointer-down on later frames and tells OnPointerClick that it has
        // already been sent.
        _pressDelivered = true;
    }
}

// A target that saw the pointer-down gets an exit without a click, so it can drop its pressed
// look. One that saw nothing is forgotten silently. Calling it again with no candidate does
// nothing.
void QuenorScroll::CancelCandidate() {
    auto candidate = _candidate.lock();
    if (!candidate) {
        _candidate.reset();
        _pressDelivered = false;
        return;
    }
    if (_pressDelivered) {
        PointerEventData exit;
        Execute<Engine::IPointerExitHandler>(candidate.get(), exit, &Engine::IPointerExitHandler::OnPointerExit);
    }
    _candidate.reset();
    _pressDelivered = false;
}

void QuenorScroll::OnPointerClick(PointerEventData&) {
    auto candidate = _candidate.lock();
    if (!candidate) return;
    // Copied and cleared before any handler runs, so a handler that leads back into this scroller
    // finds no old candidate. The local shared pointer keeps the target alive through all the
    // calls.
    const bool delivered = _pressDelivered;
    _candidate.reset();
    _pressDelivered = false;
    PointerEventData tap;
    if (!delivered) {
        const float duration = QuickTapPressDuration();
        if (duration > 0) {
            // The finger lifted before Update delivered the press, so the routine sends the down
            // now and the click later, leaving the pressed look visible for the given time.
            StartRoutine(QuickTap(candidate, duration));
            return;
        }
        Execute<Engine::IPointerDownHandler>(candidate.get(), tap, &Engine::IPointerDownHandler::OnPointerDown);
    }
    Execute<Engine::IPointerClickHandler>(candidate.get(), tap, &Engine::IPointerClickHandler::OnPointerClick);
    Execute<Engine::IPointerExitHandler>(candidate.get(), tap, &Engine::IPointerExitHandler::OnPointerExit);
}

// The target is passed by value as a weak pointer and locked again after the wait, since it may be
// destroyed in between; then click and exit are skipped. A reference parameter could dangle once
// the routine is suspended.
Engine::Routine QuenorScroll::QuickTap(std::weak_ptr<Engine::GameObject> target, float duration) {
    PointerEventData tap;
    if (auto go = target.lock())
        Execute<Engine::IPointerDownHandler>(go.get(), tap, &Engine::IPointerDownHandler::OnPointerDown);
    Engine::WaitForSecondsRealtime wait(duration);
    co_await wait;
    if (auto go = target.lock()) {
        Execute<Engine::IPointerClickHandler>(go.get(), tap, &Engine::IPointerClickHandler::OnPointerClick);
        Execute<Engine::IPointerExitHandler>(go.get(), tap, &Engine::IPointerExitHandler::OnPointerExit);
    }
}

// ---- touch routing: drag capture ----

void QuenorScroll::CollectScrollsUnder(const PointerEventData& e) {
    _scrollsUnder.clear();
    _raycastResults = Engine::EventSystem::RaycastAll(e.position);
    for (const auto& hit : _raycastResults) {
        if (!hit.gameObject) continue;
        auto* scroll = hit.gameObject->GetComponentInParent<QuenorScroll>();
        if (!scroll) continue;
        const bool listed = std::any_of(_scrollsUnder.begin(), _scrollsUnder.end(),
                                        [scroll](const auto& w) { return w.lock().get() == scroll; });
        if (!listed) _scrollsUnder.push_back(scroll->WeakHandle());
    }
    if (_scrollsUnder.empty()) _scrollsUnder.push_back(WeakHandle());
}

// Chooses the axis first and then the innermost scroller on it. The direction of movement matters
// only when both axes are present. With a bias of 1.5, a move of 10 across and 8 down compares 12
// with 10 and scrolls vertically; a tie goes to horizontal. Returns null when all the listed
// scrollers are gone.
QuenorScroll* QuenorScroll::PickTarget(Vector2 moved) const {
    bool vertical = false, horizontal = false;
    for (const auto& w : _scrollsUnder)
        if (auto s = w.lock()) {
            const auto axis = static_cast<const QuenorScroll*>(s.get())->_axis;
            (axis == Axis::Vertical ? vertical : horizontal) = true;
        }
    if (!vertical && !horizontal) return nullptr;
    Axis chosen = vertical ? Axis::Vertical : Axis::Horizontal;
    if (vertical && horizontal)
        chosen = std::fabs(moved.y) * _verticalBias > std::fabs(moved.x) ? Axis::Vertical : Axis::Horizontal;
    QuenorScroll* best = nullptr;
    int bestDepth = -1;
    for (const auto& w : _scrollsUnder) {
        auto s = w.lock();
        if (!s) continue;
        auto* scroll = static_cast<QuenorScroll*>(s.get());
        if (scroll->_axis != chosen) continue;
        int depth = 0;
        for (const auto* o = scroll->GameObject()->Parent(); o; o = o->Parent()) ++depth;
        // Depth is the number of ancestors, so a nested scroller beats the one around it. At equal
        // depth the one listed first stays.
        if (depth > bestDepth) {
            bestDepth = depth;
            best = scroll;
        }
    }
    return best;
}

// Collects the scrollers at the press point, before the finger moves, so the choice depends on
// where the touch began.
void QuenorScroll::OnInitializePotentialDrag(PointerEventData& e) {
    _dragTarget = nullptr;
    _dragTargetHandle.reset();
    _capturing = true;
    _dragStart = e.position;
    CollectScrollsUnder(e);
}

void QuenorScroll::OnBeginDrag(PointerEventData& e) {
    CancelCandidate();
    // The potential-drag event is mirrored here and not at the press, so the other side receives
    // both events in their usual order and only once a drag really begins.
    MirrorForward(e, MirrorKind::PotentialDrag);
    MirrorForward(e, MirrorKind::BeginDrag);
}

// Mirrors every movement, but drives nothing until the finger is past the threshold. The choice
// made then holds until the next press. The crossing event goes on to drive the target with its
// own delta alone, so the distance covered before it does not make the content jump.
void QuenorScroll::OnDrag(PointerEventData& e) {
    MirrorForward(e, MirrorKind::Drag);
    if (_capturing) {
        if (Vector2::Distance(_dragStart, e.position) < DragThreshold()) return;
        _capturing = false;
        CancelCandidate();
        // Every scroller under the finger stops, not just the chosen one, so an outer scroller
        // does not coast on while an inner one is dragged.
        for (const auto& w : _scrollsUnder)
            if (auto s = w.lock()) static_cast<QuenorScroll*>(s.get())->HaltSelf();
        _dragTarget = PickTarget(e.position - _dragStart);
        _dragTargetHandle = _dragTarget ? _dragTarget->WeakHandle() : std::weak_ptr<Engine::Component>();
    }
    // The raw pointer is used only while the weak handle is valid, as the target may be destroyed
    // in the middle of a drag.
    if (_dragTarget && !_dragTargetHandle.expired())
        _dragTarget->DriveDrag(e.delta, std::max(Engine::Time::UnscaledDeltaTime(), 0.00001f), Engine::Time::UnscaledSeconds());
}

void QuenorScroll::OnEndDrag(PointerEventData& e) {
    MirrorForward(e, MirrorKind::EndDrag);
    _capturing = false;
    // If the threshold was never crossed there is no target, and nothing has to settle.
    if (_dragTarget && !_dragTargetHandle.expired()) _dragTarget->EndDrive();
    _dragTarget = nullptr;
    _dragTargetHandle.reset();
}

// ---- mirroring ----

void QuenorScroll::MirrorForward(PointerEventData& e, MirrorKind kind) {
    if (!ScrollMirror::Enabled || !_mirrorTarget || ScrollMirror::Dispatching) return;
    Engine::GameObject* destination = _mirrorTarget->GameObject();
    if (!destination) return;
    ScrollMirror::Dispatching = true;
    switch (kind) {
        case MirrorKind::PotentialDrag:
            Execute<Engine::IInitializePotentialDragHandler>(destination, e, &Engine::IInitializePotentialDragHandler::OnInitializePotentialDrag);
            break;
        case MirrorKind::BeginDrag:
            Execute<Engine::IBeginDragHandler>(destination, e, &Engine::IBeginDragHandler::OnBeginDrag);
            break;
        case MirrorKind::Drag:
            Execute<Engine::IDragHandler>(destination, e, &Engine::IDragHandler::OnDrag);
            break;
        case MirrorKind::EndDrag:
            Execute<Engine::IEndDragHandler>(destination, e, &Engine::IEndDragHandler::OnEndDrag);
            break;
    }
    ScrollMirror::Dispatching = false;
}

// The opposite direction of MirrorForward, under the same guard. H names the handler interface,
// and fn is the method of that interface to call on the scroller's object.
template <class H>
void ScrollMirrorForwarder::Forward(PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!ScrollMirror::Enabled || !_quenorScroll || ScrollMirror::Dispatching) return;
    ScrollMirror::Dispatching = true;
    Execute<H>(_quenorScroll, e, fn);
    ScrollMirror::Dispatching = false;
}

void ScrollMirrorForwarder::OnInitializePotentialDrag(PointerEventData& e) {
    Forward<Engine::IInitializePotentialDragHandler>(e, &Engine::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}
void ScrollMirrorForwarder::OnBeginDrag(PointerEventData& e) {
    Forward<Engine::IBeginDragHandler>(e, &Engine::IBeginDragHandler::OnBeginDrag);
}
void ScrollMirrorForwarder::OnDrag(PointerEventData& e) { Forward<Engine::IDragHandler>(e, &Engine::IDragHandler::OnDrag); }
void ScrollMirrorForwarder::OnEndDrag(PointerEventData& e) {
    Forward<Engine::IEndDragHandler>(e, &Engine::IEndDragHandler::OnEndDrag);
}

// Type descriptions of QuenorScroll.h.
LEXORA_TYPE(QuenorScroll, "QuenorScroll") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(ScrollMirrorForwarder, "ScrollMirrorForwarder") { t.Module("Game").Base<Engine::Component>(); }
