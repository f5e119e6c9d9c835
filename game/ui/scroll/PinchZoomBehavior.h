// Two-finger pinch, one-finger pan and double tap on a UI element (a painting shown full screen),
// inside bounds with rubber-band resistance, momentum and animated settling. A pinch-in on the
// unzoomed element asks for the screen to be dismissed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

// A pinch and a pan exclude each other, because one _mode value holds the current gesture. Scene
// objects are held by bare pointer and the class declares no destructor, so it neither owns nor
// keeps alive the rects and the canvas it is given; they have to outlive their use here. The
// inline setters only store their value: they check no range and touch neither a running gesture
// nor an animation.
class PinchZoomBehavior : public Engine::Component {
public:
    enum class GestureMode : std::int32_t { None = 0, Pinch = 1, Pan = 2 };

    static constexpr float TapMoveTolerance = 25;
    static constexpr float RestEpsilon = 0.0001f;
    static constexpr float TapMaxDuration = 0.3f;
    static constexpr float DoubleTapMaxDistance = 80;
    static constexpr float DismissZoomInThreshold = 1.05f;

    // ---- settings (scene data) ----
    void SetZoomTarget(Engine::RectTransform* r);
    void SetTouchArea(Engine::RectTransform* r) { _touchArea = r; }
    // Taken by value and moved into the member: a caller that passes a temporary pays for no copy,
    // and one that passes its own vector keeps it unchanged. The new list replaces the old one as
    // a whole.
    void SetInputBlockers(std::vector<Engine::RectTransform*> r) { _inputBlockers = std::move(r); }
    void SetSortingCanvas(Engine::Canvas* c) { _sortingCanvas = c; }
    void SetMinScale(float v) { _minScale = v; }
    void SetMaxScale(float v) { _maxScale = v; }
    void SetSnapBackDuration(float v) { _snapBackDuration = v; }
    void SetCommitThreshold(float v) { _commitThreshold = v; }
    void SetSnapBackOnRelease(bool v) { _snapBackOnRelease = v; }
    void SetPanBounds(Engine::RectTransform* r) { _panBounds = r; }
    void SetContentRect(Engine::RectTransform* r) { _contentRect = r; }
    void SetRubberBandHardness(float v) { _rubberBandHardness = v; }
    void SetMomentumScale(float v) { _momentumScale = v; }
    void SetMomentumDuration(float v) { _momentumDuration = v; }
    void SetMomentumMinSpeed(float v) { _momentumMinSpeed = v; }
    void SetDoubleTapScale(float v) { _doubleTapScale = v; }
    void SetDoubleTapDuration(float v) { _doubleTapDuration = v; }
    void SetDoubleTapMaxDelay(float v) { _doubleTapMaxDelay = v; }
    void SetDismissPinchRatio(float v) { _dismissPinchRatio = v; }

    // Both events are handed out by reference, so a listener is added to the member itself and not
    // to a copy. The reference is valid as long as the component lives.
    Engine::UIEvent<>& Interacted() { return _interacted; }
    Engine::UIEvent<>& DismissRequested() { return _dismissRequested; }

    bool IsAtRest() const;
    float ZoomScale() const;
    GestureMode Mode() const { return _mode; }
    // Asks the sequence itself rather than a separate flag, so there is no second state to keep in
    // step when an animation ends or is stopped.
    bool IsAnimating() const { return _snapBackTween.IsActive(); }
    void SetHomeToCurrent();
    void ResetToHome();
    void AnimateToHome(float duration);
    void SetInputEnabled(bool value);
    bool InputEnabled() const { return _inputEnabled; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    using Touch = Engine::Touch;

    void TakeHomeFromTarget();
    bool OnPainting(Engine::Vector2 screenPoint) const;
    bool StartedOnPainting(int fingerId) const;
    bool ToLocal(Engine::Vector2 screenPoint, Engine::Vector2& local) const;
    // Every phase but Ended and Canceled counts as a finger still down, so one that rests without
    // moving stays live.
    static bool Live(const Touch& t) { return t.phase != Engine::TouchPhase::Ended && t.phase != Engine::TouchPhase::Canceled; }
    const Touch* FindTouch(int fingerId) const;
    float ScaleX() const;
    Engine::Vector2 PositionXY() const;
    float MinAbs() const;
    float MaxAbs() const;
    void SetSorting(bool on);
    void KillAnimation();
    void Animate(float scale, Engine::Vector2 position, float duration, Engine::Ease ease, std::function<void()> done);

    bool FindPinchFingers(const Touch*& a, const Touch*& b) const;
    // The gesture starts from where the target stands now, its animation stopped.
    void TakeRawFromTarget();
    void StartPinch(const Touch& a, const Touch& b);
    void TryBeginPinch();
    void TryBeginPan();
    void UpdatePinch();
    void ApplyPinch(float distance, Engine::Vector2 midpoint);
    void UpdatePan();
    void ApplyPan(Engine::Vector2 p);
    void DetectTaps();
    void RegisterTap(Engine::Vector2 p);
    void DoubleTap(Engine::Vector2 p);
    void ReleaseGesture();
    void EndGesture();
    void AbortGesture();

    // The method is const and has two results besides its bool, so the offset limit and the
    // viewport size come back through the reference parameters.
    bool PanExtents(float scale, Engine::Vector2& maxOffset, Engine::Vector2& viewport) const;
    float RubberBand(float overshoot, float dimension) const;
    float SoftClampScale(float raw) const;
    // A static member has no instance of its own, so per-object settings such as the hardness can
    // reach it only through self. It handles one axis per call, and as a member it may read
    // private fields.
    static float SoftClampAxis(float v, float centre, float maxOffset, float dimension, const PinchZoomBehavior& self);
    Engine::Vector2 SoftClampPosition(Engine::Vector2 p, float scale) const;
    Engine::Vector2 HardClampPosition(Engine::Vector2 p, float scale) const;

    // Settings.
    Engine::RectTransform* _zoomTarget = nullptr;
    Engine::RectTransform* _touchArea = nullptr;
    std::vector<Engine::RectTransform*> _inputBlockers;
    Engine::Canvas* _sortingCanvas = nullptr;
    // The scale settings are independent of each other. By default the double tap scale of 2.5
    // lies between 1 and 3, but lowering the maximum to 2 leaves 2.5 stored as it is, so change
    // them together.
    float _minScale = 1;
    float _maxScale = 3;
    float _snapBackDuration = 0.25f;
    float _commitThreshold = 20;
    bool _snapBackOnRelease = true;
    Engine::RectTransform* _panBounds = nullptr;
    Engine::RectTransform* _contentRect = nullptr;
    float _rubberBandHardness = 10;
    float _momentumScale = 0.1f;
    float _momentumDuration = 0.45f;
    float _momentumMinSpeed = 200;
    float _doubleTapScale = 2.5f;
    float _doubleTapDuration = 0.25f;
    float _doubleTapMaxDelay = 0.3f;
    float _dismissPinchRatio = 0.85f;

    // Run-time state.
    Engine::RectTransform* _parentRect = nullptr;
    Engine::Component* _eventCamera = nullptr;
    // Starts as the identity scale, since a zero vector would describe an element shrunk to
    // nothing until the real home is taken.
    Engine::Vector3 _homeScale{1, 1, 1};
    Engine::Vector3 _homePosition;
    bool _multiTouchHeld = false;
    GestureMode _mode = GestureMode::None;
    bool _committed = false;
    // -1 stands for no finger. 0 could not serve as the empty mark, because it is an ordinary id
    // for the first finger.
    int _fingerA = -1, _fingerB = -1, _panFinger = -1;
    float _startDistance = 0;
    Engine::Vector2 _startMidpoint;
    float _previousDistance = 0;
    Engine::Vector2 _previousMidpoint;
    Engine::Vector2 _previousPanPosition;
    Engine::Vector2 _rawPosition;
    float _rawScale = 1;
    Engine::Vector2 _panVelocity;
    bool _panTracking = false;
    bool _hasSettled = false;
    bool _inputEnabled = true;
    bool _multiTouchScopeHeld = false;
    Engine::Sequence _snapBackTween;
    int _tapFinger = -1;
    Engine::Vector2 _tapStartPos;
    float _tapStartTime = 0;
    bool _tapValid = false;
    // Kept apart from _lastTapTime, whose starting value of 0 is also a possible time and so
    // cannot say by itself whether a tap is waiting.
    bool _hasPendingTap = false;
    float _lastTapTime = 0;
    Engine::Vector2 _lastTapPos;
    bool _suppressGesture = false;
    bool _doubleTapZoomActive = false;
    bool _pinchStartedAtRest = false;
    bool _pinchZoomedInDuringGesture = false;
    // Starts at 1, the neutral value for a factor: 1 means no change in size, and steps of 1.1 and
    // 0.9 would multiply to 0.99.
    float _pinchCumulativeFactor = 1;
    // Keyed by finger id with three possible answers: true, false, or no entry for a finger not
    // recorded. Look an id up with find, since operator[] would add a false entry for an unknown
    // finger.
    std::map<int, bool> _touchStartedOnPainting;
    std::vector<int> _staleFingerIds;
    Engine::UIEvent<> _interacted;
    Engine::UIEvent<> _dismissRequested;
};

LEXORA_DECLARE_TYPE(PinchZoomBehavior);
