// The game's one-axis scroller and pager: content follows the finger, flings with a decaying speed,
// stretches under a rubber band past its ends and springs back; optionally snaps to pages or to the
// nearest child, gates its neighbouring pages and reports settled pages. It also picks which of
// nested scrollers takes a drag, forwards taps to the items under its touch interceptor, and can
// mirror its drags to a second scroll view.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/scroll/QuenorScrollProfile.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine

// Listeners of one value that may be raised every frame: raising allocates nothing. Listeners may
// add or remove listeners while it runs; a throwing listener is logged and the others still run.
template <class Arg> class QuenorScrollEvent {
public:
    // Ids start at 1 because the counter is raised before use, which leaves 0 free to mark a
    // removed entry. The returned id is the only handle for removing this listener later.
    int AddListener(std::function<void(Arg)> f) {
        _items.push_back({++_next, std::make_shared<std::function<void(Arg)>>(std::move(f))});
        return _next;
    }
    // Clears the entry but lets Compact do the erasing, so a listener may remove itself or another
    // during a raise. A listener removed before its turn in that raise is skipped; an unknown id
    // changes nothing.
    void RemoveListener(int id) {
        for (auto& item : _items)
            if (item.id == id) { item.id = 0; item.fn.reset(); }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& item : _items) { item.id = 0; item.fn.reset(); }
        Compact();
    }
    // Counts live entries rather than the vector's size, which still includes cleared ones while a
    // raise is running.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& item : _items) n += item.fn ? 1 : 0;
        return n;
    }
    // The depth counter handles a listener that raises the same event again: only the outermost
    // call brings it back to 0, and only then are cleared entries erased.
    void Invoke(Arg value) {
        ++_depth;
        // Walks by index and rereads the size each time, because a listener may add another and
        // make the vector reallocate, which would break an iterator. A listener added during a
        // raise is therefore also called in that same raise.
        for (std::size_t i = 0; i < _items.size(); ++i) {
            auto fn = _items[i].fn;   // kept alive while it runs, even if removed meanwhile
            if (!fn) continue;
            Call(*fn, value);
        }
        --_depth;
        Compact();
    }

private:
    struct Item {
        int id;
        // Shared, so Invoke can hold on to the function by copying a pointer instead of the
        // std::function, whose copy might allocate. Null means removed.
        std::shared_ptr<std::function<void(Arg)>> fn;
    };
    static void Call(const std::function<void(Arg)>& fn, Arg value);
    void Compact() {
        // Erasing shifts later entries down, which would make a running Invoke skip some. With two
        // nested raises the inner one leaves the depth at 1 and returns here; the outer one
        // reaches 0 and erases.
        if (_depth > 0) return;
        std::erase_if(_items, [](const Item& item) { return !item.fn; });
    }
    std::vector<Item> _items;
    int _next = 0;
    int _depth = 0;
};
// Receives what a listener threw. It has to return normally: an exception from here would leave
// Invoke before the depth is lowered, and Compact would then never erase again.
void QuenorScrollEventFailed(std::exception_ptr e);
// Defined after the declaration above because the handler's call does not depend on Arg, so its
// name must already be known at this point. Catching per call is what lets the loop in Invoke go
// on to the next listener.
template <class Arg> void QuenorScrollEvent<Arg>::Call(const std::function<void(Arg)>& fn, Arg value) {
    try {
        fn(value);
    } catch (...) {
        QuenorScrollEventFailed(std::current_exception());
    }
}

// The global switch of input mirroring between the prototype scene's two scroll views.
struct ScrollMirror {
    // Static inline gives the whole program one flag without a definition in a source file. It
    // belongs to no scroller or profile, so switching it affects all users at once.
    static inline bool Enabled = false;
    static inline bool Dispatching = false;
};

// The viewport, content, interceptor, mirror target and raycast blocker are plain pointers: the
// scroller does not keep them alive, so whoever sets them must clear or replace them before they
// are destroyed. The profile is shared, and the objects found under a touch are held weakly.
class QuenorScroll : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerClickHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler,
                     public Engine::IInitializePotentialDragHandler {
public:
    enum class State : std::int32_t { Idle = 0, Drag = 1, Fling = 2, Spring = 3 };
    enum class Axis : std::int32_t { Vertical = 0, Horizontal = 1 };
    enum class SnapMode : std::int32_t { Paging = 0, ChildCenter = 1 };
    using ScrollEvent = QuenorScrollEvent<Engine::Vector2>;
    using PageEvent = QuenorScrollEvent<int>;

    // Sizes the three sample arrays below, so any index into them must stay within 0 to 4.
    static constexpr int VelocityWindow = 5;
    static constexpr float VelocityMaxAge = 0.06f;

    // ---- settings ----
    Engine::RectTransform* content() const { return _content; }
    Engine::RectTransform* viewport() const { return _viewport; }
    // Stores the pointer and nothing more: _maxScroll, _position and _state keep the values they
    // had with the previous content.
    void SetContent(Engine::RectTransform* r) { _content = r; }
    void SetViewport(Engine::RectTransform* r) { _viewport = r; }
    Engine::GameObject* Interceptor() const { return _interceptor; }
    void SetInterceptor(Engine::GameObject* go) { _interceptor = go; }
    bool UseInterceptor() const { return _useInterceptor; }
    void SetUseInterceptor(bool v) { _useInterceptor = v; }
    void SetMirrorTarget(Engine::ScrollRect* target) { _mirrorTarget = target; }
    const std::shared_ptr<QuenorScrollProfile>& Profile() const { return _profile; }
    // Takes effect at the next read, since the tuning getters look at the profile on each call.
    // Null is valid and brings back the component's own values.
    void SetProfile(std::shared_ptr<QuenorScrollProfile> p) { _profile = std::move(p); }
    // The component's own tuning (used while no profile is set).
    void SetDecelerationRate(float v) { _decelerationRate = v; }
    // Like the other tuning setters, it writes the component's own field even while a profile
    // hides it. With a profile whose flingMultiplier is 2, calling this with 3 still makes
    // FlingMultiplier() return 2; after SetProfile(nullptr) it returns 3.
    void SetFlingMultiplier(float v) { _flingMultiplier = v; }
    void SetVelGain(float v) { _velGain = v; }
    void SetVelMax(float v) { _velMax = v; }
    void SetRubberBandConstant(float v) { _rubberBandConstant = v; }
    void SetSpringStiffness(float v) { _springStiffness = v; }
    void SetStopVelocity(float v) { _stopVelocity = v; }
    void SetDragThreshold(float v) { _dragThreshold = v; }
    void SetPressHoldDelay(float v) { _pressHoldDelay = v; }
    void SetMoveDeadzone(float v) { _moveDeadzone = v; }
    void SetQuickTapPressDuration(float v) { _quickTapPressDuration = v; }
    void SetSnapStiffness(float v) { _snapStiffness = v; }
    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis a) { _axis = a; }
    void SetVerticalBias(float v) { _verticalBias = v; }
    void SetSnapEnabled(bool v) { _snapEnabled = v; }
    void SetSnapMode(SnapMode m) { _snapMode = m; }
    void SetPagerEdgeGating(bool v) { _pagerEdgeGating = v; }
    // Only remembers the page; RecenterToHome is the call that moves there.
    void SetHomePage(int page) { _homePage = page; }
    void SetMovementRaycastBlocker(Engine::CanvasGroup* g) { _movementRaycastBlocker = g; }

    // The tuning in force: the profile's when one is set, else the component's own.
    float DecelerationRate() const { return _profile ? _profile->decelerationRate : _decelerationRate; }
    // Nothing is cached here, so a field edited in a shared profile is seen by all scrollers
    // holding that object at their next read. The choice is all or nothing: a profile replaces all
    // the component's own tuning, not single values.
    float FlingMultiplier() const { return _profile ? _profile->flingMultiplier : _flingMultiplier; }
    float VelGain() const { return _profile ? _profile->velGain : _velGain; }
    float VelMax() const { return _profile ? _profile->velMax : _velMax; }
    float RubberBandConstant() const { return _profile ? _profile->rubberBandConstant : _rubberBandConstant; }
    float SpringStiffness() const { return _profile ? _profile->springStiffness : _springStiffness; }
    float SnapStiffness() const { return _profile ? _profile->snapStiffness : _snapStiffness; }
    float StopVelocity() const { return _profile ? _profile->stopVelocity : _stopVelocity; }
    float DragThreshold() const { return _profile ? _profile->dragThreshold : _dragThreshold; }
    float PressHoldDelay() const { return _profile ? _profile->pressHoldDelay : _pressHoldDelay; }
    float MoveDeadzone() const { return _profile ? _profile->moveDeadzone : _moveDeadzone; }
    float QuickTapPressDuration() const { return _profile ? _profile->quickTapPressDuration : _quickTapPressDuration; }

    // ---- the scroll-rect surface and the pager ----
    ScrollEvent& onValueChanged() { return _onValueChanged; }
    PageEvent& onPageSettled() { return _onPageSettled; }
    int HomePage() const { return _homePage; }
    int CurrentPage() const;
    // Looks at the state alone, so Drag, Fling and Spring count as unsettled however small the
    // speed is.
    bool IsSettled() const { return _state == State::Idle; }
    State CurrentState() const { return _state; }
    float Position() const { return _position; }
    float MaxScroll() const { return _maxScroll; }
    void SetPageEdges(bool canBackward, bool canForward);
    void SetSinglePageSwipe(bool v) { _singlePageSwipe = v; }
    // Jumps by way of SetPageInstant; call AnimateToPage(HomePage()) where the move should be
    // animated.
    void RecenterToHome() { SetPageInstant(_homePage); }
    void SetPageInstant(int page);
    void AnimateToPage(int page);
    Engine::Vector2 velocity() const;
    void SetVelocity(Engine::Vector2 v);
    Engine::Vector2 normalizedPosition();
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetNormalizedPosition(Engine::Vector2 v);
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement();

    // Driven by the routing of the scroller that received the touch (possibly another one).
    void DriveDrag(Engine::Vector2 screenDelta, float dt, float t);
    void EndDrive();
    void HaltSelf();

    // ---- pointer events ----
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    // The item a tap would go to now, or null.
    Engine::GameObject* Candidate() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // One value for each drag event that can be mirrored, matching the four handlers of
    // ScrollMirrorForwarder. Pointer down and click have no kind.
    enum class MirrorKind { PotentialDrag, BeginDrag, Drag, EndDrag };

    float ViewportExtent() const;
    float ContentExtent() const;
    void RecomputeMaxScroll();
    float LowerBound() const;
    float UpperBound() const;
    float Band(float overshoot) const;
    void ApplyPosition();
    void EmitValueChanged();
    float ScaleFactor();
    void PushVelocitySample(float d, float dt, float t);
    float AverageVelocity() const;
    void SettleAfterRelease();
    float Shape(float v) const;
    float ProjectedStop() const;
    float NearestSnapTarget(float around) const;
    void FinishSpring();
    void NotifyPageSettledIfChanged();
    float AxisValue();
    void SetAxisNormalized(float v);

    void CancelCandidate();
    void SendToCandidate(Engine::GameObject* go, int kind, Engine::PointerEventData& e);
    // Takes its own weak pointer by value, so the running routine neither depends on the caller's
    // variable nor keeps the tapped object alive; the target has to be locked and checked before
    // use.
    Engine::Routine QuickTap(std::weak_ptr<Engine::GameObject> target, float duration);
    void CollectScrollsUnder(const Engine::PointerEventData& e);
    QuenorScroll* PickTarget(Engine::Vector2 moved) const;
    void MirrorForward(Engine::PointerEventData& e, MirrorKind kind);

    // Settings.
    Engine::RectTransform* _viewport = nullptr;
    Engine::RectTransform* _content = nullptr;
    Engine::GameObject* _interceptor = nullptr;
    bool _useInterceptor = true;
    Engine::ScrollRect* _mirrorTarget = nullptr;
    std::shared_ptr<QuenorScrollProfile> _profile;
    ScrollEvent _onValueChanged;
    // The tuning values from here on have a twin in QuenorScrollProfile. A new one needs a field
    // in both places, a setter, and a getter that chooses between them.
    float _decelerationRate = 0.998f;
    float _flingMultiplier = 1;
    float _velGain = 1;
    float _velMax = 0;
    float _rubberBandConstant = 0.55f;
    float _springStiffness = 18;
    float _stopVelocity = 1;
    float _dragThreshold = 6;
    float _pressHoldDelay = 0.1f;
    float _moveDeadzone = 5;
    float _quickTapPressDuration = 0.06f;
    Axis _axis = Axis::Vertical;
    float _verticalBias = 1;
    bool _snapEnabled = false;
    SnapMode _snapMode = SnapMode::ChildCenter;
    float _snapStiffness = 14;
    bool _pagerEdgeGating = false;
    int _homePage = 1;
    bool _singlePageSwipe = false;
    Engine::CanvasGroup* _movementRaycastBlocker = nullptr;
    PageEvent _onPageSettled;

    // Physics state.
    State _state = State::Idle;
    float _position = 0;
    float _maxScroll = 0;
    float _velocity = 0;
    float _springTarget = 0;
    bool _dragging = false;
    bool _snapSpring = false;
    // Both directions start open, so a pager whose owner has not yet called SetPageEdges has no
    // side marked as closed.
    bool _canPageBackward = true;
    bool _canPageForward = true;
    // Starts at a number no real page has, so a comparison with the first settled page finds a
    // change even when that page is 0.
    int _lastSettledPage = std::numeric_limits<int>::min();
    int _swipeStartPage = 0;
    // NaN equals no number, so an equality test cannot mistake the first value for one already
    // sent. Beware of rewriting such a test as abs(a - b) > eps: with NaN that is false, and the
    // first value would be held back.
    float _lastEmitted = std::numeric_limits<float>::quiet_NaN();
    // Parallel arrays: the same index in all three belongs to one sample. Their fixed size means
    // that recording a sample needs no allocation.
    std::array<float, VelocityWindow> _dySamples{}, _dtSamples{}, _tSamples{};
    int _sampleHead = 0;
    int _sampleCount = 0;
    Engine::Canvas* _canvas = nullptr;
    // Tells "not searched yet" from "searched and found none", which a null _canvas alone cannot
    // do.
    bool _canvasLooked = false;

    // Touch routing state.
    std::weak_ptr<Engine::GameObject> _candidate;
    float _pressTime = 0;
    Engine::Vector2 _pressScreenPos;
    int _pressPointerId = 0;
    // Needed as a separate flag because pointer id 0, time 0 and position (0, 0) can all be real
    // press data.
    bool _hasPressData = false;
    bool _pressDelivered = false;
    // A member rather than a local, so the vector's capacity can be reused from one raycast to the
    // next.
    std::vector<Engine::RaycastResult> _raycastResults;
    QuenorScroll* _dragTarget = nullptr;
    // Guards _dragTarget, a raw pointer that cannot show whether its object still exists. Set and
    // clear the two together, and check this handle before following the pointer.
    std::weak_ptr<Engine::Component> _dragTargetHandle;
    bool _capturing = false;
    Engine::Vector2 _dragStart;
    // Weak because a scroller may be destroyed in mid-gesture; each entry must be locked and
    // tested before use.
    std::vector<std::weak_ptr<Engine::Component>> _scrollsUnder;
};

// Copies the drags a scroll rect receives to the handlers of another object (normally a scroller).
class ScrollMirrorForwarder : public Engine::Component,
                              public Engine::IInitializePotentialDragHandler,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler,
                              public Engine::IEndDragHandler {
public:
    // Does not take ownership, so set it to null or to another object before the target is
    // destroyed.
    void SetQuenorScroll(Engine::GameObject* go) { _quenorScroll = go; }
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

private:
    // H is deduced from the handler passed in: &Engine::IDragHandler::OnDrag makes it
    // IDragHandler, so one helper serves all four events. Only declared here, so its body must be
    // visible in the source file that uses it.
    template <class H> void Forward(Engine::PointerEventData& e, void (H::*fn)(Engine::PointerEventData&));
    Engine::GameObject* _quenorScroll = nullptr;
};

LEXORA_DECLARE_TYPE(QuenorScroll);
LEXORA_DECLARE_TYPE(ScrollMirrorForwarder);
