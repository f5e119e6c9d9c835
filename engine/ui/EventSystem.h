// Pointer input for the UI: raycasts every raycast-target graphic front first, then turns pointer
// events into press, release, click, potential-drag, begin/drag/end drag, drop, enter and exit calls
// on the nearest handling object up the hierarchy; selection and submit.
//
// Feeding: the event system reads this frame's Engine::Input pointer events in its Update (the window
// backend queues them; the Input frame hook applies them), or callers hand events straight to
// ProcessPointerEvent (tests, replays). Each pointer id (mouse buttons −1, −2, −3; touch fingers 0…)
// keeps its own state, so several fingers act at once.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Input.h"

namespace Engine {

class Canvas;
class Graphic;
class GameObject;

struct RaycastResult {
    Engine::GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
    bool IsValid() const { return gameObject != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
    Engine::GameObject* selectedObject = nullptr;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;
    bool touch = false;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;   // this event's wheel turn (notches), zero for other events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Engine::GameObject* pointerEnter = nullptr;
    Engine::GameObject* pointerPress = nullptr;
    Engine::GameObject* rawPointerPress = nullptr;
    Engine::GameObject* pointerClick = nullptr;
    Engine::GameObject* pointerDrag = nullptr;
    Engine::GameObject* lastPress = nullptr;
    std::vector<Engine::GameObject*> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

// Handlers: components on the object (or an ancestor, for the hierarchy-routed calls).
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };

namespace ExecuteEvents {
// The first active, enabled handler of H on the object; null when none.
template <class H> H* HandlerOn(const Engine::GameObject* go);
// The object itself or its nearest ancestor with an H handler.
template <class H> Engine::GameObject* GetEventHandler(Engine::GameObject* go);
// Calls every H handler on the object (a throwing handler is logged; the others still run).
template <class H, class D> bool Execute(Engine::GameObject* go, D& data, void (H::*fn)(D&));
// Execute on the nearest object up from `root` that handles H; answers that object.
template <class H, class D> Engine::GameObject* ExecuteHierarchy(Engine::GameObject* root, D& data, void (H::*fn)(D&));
}  // namespace ExecuteEvents

class EventSystem : public Component {
public:
    // The enabled event system (the last one enabled), or null.
    static EventSystem* Current();

    int PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int px) { _dragThreshold = px < 0 ? 0 : px; }

    Engine::GameObject* CurrentSelectedGameObject() const;
    void SetSelectedGameObject(Engine::GameObject* go);

    // Every graphic under the screen point, front first: higher canvas order first, then later in
    // drawing order first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    // The entry point for pointer events (from the Input queue, or synthetic).
    void ProcessPointerEvent(const PointerEvent& e);
    // Sends submit to the selected object.
    void SendSubmit();
    // The state of a pointer that has been seen; null otherwise.
    const PointerEventData* PointerData(int pointerId) const;
    // Whether a pointer is over a raycast target of the UI.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandlePointerExitAndEnter(PointerEventData& data, Engine::GameObject* newEnter);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);

    int _dragThreshold = 10;
    std::weak_ptr<Engine::GameObject> _selected;
    Engine::GameObject* _selectedRaw = nullptr;
    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
};

LEXORA_DECLARE_TYPE(EventSystem);

// ---- templates ----

namespace ExecuteEvents {
namespace Detail {
bool Alive(const Component* c);
void LogHandlerFailure(const std::exception& e);
void LogHandlerFailure();
std::vector<Component*> ComponentsOf(const Engine::GameObject* go);
Engine::GameObject* ParentOf(const Engine::GameObject* go);
}  // namespace Detail

template <class H> H* HandlerOn(const Engine::GameObject* go) {
    for (Component* c : Detail::ComponentsOf(go))
        if (auto* h = dynamic_cast<H*>(c); h && Detail::Alive(c)) return h;
    return nullptr;
}

template <class H> Engine::GameObject* GetEventHandler(Engine::GameObject* go) {
    for (auto* o = go; o; o = Detail::ParentOf(o))
        if (HandlerOn<H>(o)) return o;
    return nullptr;
}

template <class H, class D> bool Execute(Engine::GameObject* go, D& data, void (H::*fn)(D&)) {
    if (!go) return false;
    std::vector<H*> handlers;
    for (Component* c : Detail::ComponentsOf(go))
        if (auto* h = dynamic_cast<H*>(c); h && Detail::Alive(c)) handlers.push_back(h);
    for (H* h : handlers) {
        try {
            (h->*fn)(data);
        } catch (const std::exception& e) {
            Detail::LogHandlerFailure(e);
        } catch (...) {
            Detail::LogHandlerFailure();
        }
    }
    return !handlers.empty();
}

template <class H, class D> Engine::GameObject* ExecuteHierarchy(Engine::GameObject* root, D& data, void (H::*fn)(D&)) {
    Engine::GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H, D>(target, data, fn);
    return target;
}
}  // namespace ExecuteEvents

}  // namespace Engine
