// Interactive controls: the selectable base (states and their colour or sprite transitions,
// interactable through the canvas groups above), the slider and the scroll view.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class Graphic;
class RectTransform;

// Listeners of a value; Add answers an id for Remove.
template <class... A> class UIEvent {
public:
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener and 0 can mean none.
    int AddListener(std::function<void(A...)> f) {
        _items.push_back({++_next, std::move(f)});
        return _next;
    }
    // Removes the first match and returns at once, because erasing invalidates the iterator. An
    // unknown id does nothing.
    void RemoveListener(int id) {
        for (auto it = _items.begin(); it != _items.end(); ++it)
            if (it->first == id) { _items.erase(it); return; }
    }
    void RemoveAllListeners() { _items.clear(); }
    std::size_t Count() const { return _items.size(); }
    // A throwing listener is logged; the others still run.
    void Invoke(A... args) const {
        // Listeners run from a copy, so they may add or remove listeners while the event is
        // raised. Such changes count from the next Invoke; a listener removed during this one
        // still runs if its turn had not come.
        auto items = _items;
        for (auto& item : items) {
            auto& f = item.second;   // not a structured binding: clang 14 cannot capture those
            Guard([&] { f(args...); });
        }
    }

private:
    static void Guard(const std::function<void()>& f);
    std::vector<std::pair<int, std::function<void(A...)>>> _items;
    int _next = 0;
};
// A plain function behind the template's Guard, so the logging code stays in the source file
// rather than in this header.
void UIEventGuard(const std::function<void()>& f);
template <class... A> void UIEvent<A...>::Guard(const std::function<void()>& f) { UIEventGuard(f); }

// Base of controls that react to the pointer and to selection. The event handlers only change
// flags; CurrentSelectionState reduces these to one state and DoStateTransition shows it. A
// derived class that overrides a handler should call this one too, or its flag and look go stale.
class Selectable : public Component,
                   public IPointerDownHandler, public IPointerUpHandler, public IPointerEnterHandler,
                   public IPointerExitHandler, public ISelectHandler, public IDeselectHandler,
                   public ICanvasGroupListener {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    // Tints for ColorTint, one for each state. Highlighted and selected share the same default,
    // and the disabled one is also half transparent.
    struct ColorBlock {
        Engine::Color normalColor{1, 1, 1, 1};
        Engine::Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Engine::Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Engine::Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Engine::Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1;
        // Length of the fade; instant transitions use 0 instead.
        float fadeDuration = 0.1f;
    };
    // Override sprites for SpriteSwap. Normal has none, since it clears the override.
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Its own flag and every canvas group above it (up to one that ignores its parents).
    virtual bool IsInteractable() const;
    Transition GetTransition() const { return _transition; }
    // Only stored, as are the colours and sprites below; the look follows at the next state
    // transition.
    void SetTransition(Transition t) { _transition = t; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(ColorBlock c) { _colors = c; }
    const SpriteState& Sprites() const { return _sprites; }
    void SetSprites(SpriteState s) { _sprites = std::move(s); }
    Graphic* TargetGraphic() const;
    // Does not show the current state on the new graphic or take the tint off the old one.
    void SetTargetGraphic(Graphic* g);

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }
    bool HasSelection() const { return _hasSelection; }
    // Asks the event system for the selection and does nothing without one; the flag itself is set
    // in OnSelect.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A group above changed: shows the disabled look (or leaves it) when the interactability changed.
    void OnCanvasGroupChanged() override;

protected:
    // Shows the state's look (colour tint or sprite), at once or with the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState() { DoStateTransition(CurrentSelectionState(), false); }

private:
    // The control's own switch, kept apart from the groups' answer so that a group turned off and
    // on again does not lose it.
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _sprites;
    // Tells whether the raw pointer below may still be used; the two are set together.
    std::weak_ptr<Component> _target;
    Graphic* _targetRaw = nullptr;
    bool _pointerInside = false, _pointerDown = false, _hasSelection = false;
    // The groups' last known answer, compared in OnCanvasGroupChanged.
    bool _groupsAllow = true;
};

// A value in a range, shown by a fill and a handle and set by pressing or dragging. Every change
// of value goes through Set, which clamps, rounds, updates the visuals and then notifies.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Changing the range applies the value again, which can move it and notify: with value 0.5 and
    // maximum 1, a minimum of 0.8 makes it 0.8.
    void SetMinValue(float v) { _min = v; Set(_value, true); }
    void SetMaxValue(float v) { _max = v; Set(_value, true); }
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool v) { _whole = v; Set(_value, true); }
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d) { _direction = d; UpdateVisuals(); }
    RectTransform* FillRect() const { return _fill; }
    // The slider does not own the fill or the handle; it checks that they are alive at each use.
    void SetFillRect(RectTransform* r) { _fill = r; UpdateVisuals(); }
    RectTransform* HandleRect() const { return _handle; }
    void SetHandleRect(RectTransform* r) { _handle = r; UpdateVisuals(); }
    UIEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Lets the handle follow the pointer from the first movement, without the distance a drag
    // normally has to cover.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // Index into a Vector2: 0 for x, 1 for y.
    int Axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    // True when the value grows against the axis, towards the left or the bottom.
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
    Direction _direction = Direction::LeftToRight;
    RectTransform* _fill = nullptr;
    RectTransform* _handle = nullptr;
    UIEvent<float> _onValueChanged;
};

// Scrolls a content rectangle within a viewport. During a drag OnDrag places the content and
// LateUpdate measures its speed; after release LateUpdate uses that speed to glide and handles the
// edges by movement type. OnValueChanged is raised from LateUpdate.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    // Unrestricted ignores the edges, Elastic may pass them and springs back, and Clamped stops at
    // them.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* Content() const { return _content; }
    // Not owned, and checked for being alive before use; without content, scrolling does nothing.
    void SetContent(RectTransform* r) { _content = r; }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { _viewport = r; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool v) { _horizontal = v; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float v) { _elasticity = v; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float DecelerationRate() const { return _deceleration; }
    void SetDecelerationRate(float v) { _deceleration = v; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    // Ends a glide, but Elastic content past its edge is still pulled back.
    void StopMovement() { _velocity = Vector2(); }
    // Units the content moves per wheel notch.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float v) { _scrollSensitivity = v; }

    // 0 at the left / bottom, 1 at the right / top.
    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    // Not const, because each half measures the bounds afresh.
    Vector2 NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v) { SetNormalizedPosition(v.x, 0); SetNormalizedPosition(v.y, 1); }
    UIEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // An axis-aligned box in the viewport's local space.
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    // Takes 0 for x and 1 for y. The value is not clamped, so one outside 0 to 1 places the
    // content past its edge.
    void SetNormalizedPosition(float v, int axis);

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    bool _horizontal = true, _vertical = true;
    MovementType _movement = MovementType::Elastic;
    // Smoothing time of the spring-back; a larger value returns more slowly.
    float _elasticity = 0.1f;
    bool _inertia = true;
    // Share of the speed left after one second of gliding; nearer 1 glides longer.
    float _deceleration = 0.135f;
    float _scrollSensitivity = 60;
    // In anchored units per second, separate for each axis.
    Vector2 _velocity;
    bool _dragging = false;
    // The first two are fixed when a drag begins; the last is the content's position at the
    // previous LateUpdate, for measuring speed.
    Vector2 _pointerStart, _contentStart, _prevPosition;
    // Valid as of the last UpdateBounds. The content's box is widened to at least the view's size,
    // so it can leave a gap on one side of an axis but not on both.
    Bounds _view, _contentBounds;
    UIEvent<Vector2> _onValueChanged;
};

LEXORA_DECLARE_TYPE(Selectable);
LEXORA_DECLARE_TYPE(Slider);
LEXORA_DECLARE_TYPE(ScrollRect);

}  // namespace Engine
