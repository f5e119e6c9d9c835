/*
 * Turns pointer events into handler calls on UI objects, with state kept per pointer id. Update
 * passes each event to ProcessPointerEvent, which raycasts, handles press and release, then hover,
 * then drag. Handlers may destroy objects between events, so the raw pointers in PointerEventData
 * are paired with weak handles in a shared table: Save fills it at the end of an event and
 * Validate clears dead pointers at the start of the next. Enabled systems sit in a shared list
 * whose last entry is the current one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace ExecuteEvents::Detail {
bool Alive(const Component* c) { return c && c->IsActiveAndEnabled(); }
void LogHandlerFailure(const std::exception& e) { Debug::LogException(e); }
void LogHandlerFailure() { Debug::LogError("A UI event handler threw a non-standard exception."); }
// Returns a copy, so a handler that adds or removes components does not disturb a loop over the
// result. A null or destroyed object simply has no components, which makes the dispatch templates
// do nothing for it.
std::vector<Component*> ComponentsOf(const Engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return {};
    return go->Components();
}
Engine::GameObject* ParentOf(const Engine::GameObject* go) { return go ? go->Parent() : nullptr; }
}  // namespace ExecuteEvents::Detail

namespace {
// Kept in the order of enabling, so when the last system is disabled the one enabled before it
// becomes current again.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Weak copies of a pointer's object fields: raw pointers are cleared once their object is gone.
struct Tracked {
    std::weak_ptr<Engine::GameObject> enter, press, raw, click, drag, last;
    // Runs parallel to PointerEventData::hovered, index by index.
    std::vector<std::weak_ptr<Engine::GameObject>> hovered;
};
// Keyed by the address of the pointer data, so an entry has to be erased along with its data.
// Otherwise new data at the same address would inherit old handles.
std::map<const PointerEventData*, Tracked>& Tracking() {
    static std::map<const PointerEventData*, Tracked> t;
    return t;
}
std::weak_ptr<Engine::GameObject> W(Engine::GameObject* go) { return go ? go->WeakHandle() : std::weak_ptr<Engine::GameObject>(); }
// Keeps the raw pointer only if its object still exists, is the one that was saved and is not
// marked destroyed. The raw pointer is only compared here, never followed, as it may dangle.
Engine::GameObject* Check(Engine::GameObject* raw, const std::weak_ptr<Engine::GameObject>& w) {
    auto sp = w.lock();
    return sp && sp.get() == raw && !sp->IsDestroyed() ? raw : nullptr;
}
void Save(const PointerEventData& d) {
    Tracked& t = Tracking()[&d];
    t.enter = W(d.pointerEnter); t.press = W(d.pointerPress); t.raw = W(d.rawPointerPress);
    t.click = W(d.pointerClick); t.drag = W(d.pointerDrag); t.last = W(d.lastPress);
    t.hovered.clear();
    for (auto* h : d.hovered) t.hovered.push_back(W(h));
}
// Must run before any stored object pointer is used. Data seen for the first time has no entry and
// is left as it is.
void Validate(PointerEventData& d) {
    auto it = Tracking().find(&d);
    if (it == Tracking().end()) return;
    Tracked& t = it->second;
    d.pointerEnter = Check(d.pointerEnter, t.enter); d.pointerPress = Check(d.pointerPress, t.press);
    d.rawPointerPress = Check(d.rawPointerPress, t.raw); d.pointerClick = Check(d.pointerClick, t.click);
    d.pointerDrag = Check(d.pointerDrag, t.drag); d.lastPress = Check(d.lastPress, t.last);
    std::vector<Engine::GameObject*> hovered;
    // Dead objects drop out and the rest keep their order. If the entered object itself died,
    // pointerEnter is now null while its living ancestors remain here, and
    // HandlePointerExitAndEnter sends them their exits.
    for (std::size_t i = 0; i < d.hovered.size() && i < t.hovered.size(); ++i)
        if (auto* h = Check(d.hovered[i], t.hovered[i])) hovered.push_back(h);
    d.hovered = hovered;
}

// Finds the nearest object that is a or b themselves or an ancestor of both. Null for separate
// trees makes the callers walk each chain up to its root.
Engine::GameObject* FindCommonRoot(Engine::GameObject* a, Engine::GameObject* b) {
    if (!a || !b) return nullptr;
    for (auto* x = a; x; x = x->Parent())
        for (auto* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// The point has to lie inside each mask from the graphic's own object up to the root canvas. The
// root canvas object is included, as its masks are tested before the loop breaks.
bool PassesMasks(const Graphic& g, Vector2 p) {
    for (auto* o = g.GameObject(); o; o = o->Parent()) {
        if (auto* m = o->GetComponent<Mask>(); m && !m->IsRaycastLocationValid(p)) return false;
        if (auto* m = o->GetComponent<RectMask2D>(); m && !m->IsRaycastLocationValid(p)) return false;
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) break;
    }
    return true;
}

// Walks the hierarchy parent first and adds a hit for each graphic that can be struck at p. An
// inactive object ends the walk for its whole branch.
void Collect(Engine::GameObject* go, Vector2 p, int& depth, std::vector<RaycastResult>& out) {
    if (!go->ActiveInHierarchy()) return;
    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        // Counted before the raycast tests, so depth follows the drawing order of all enabled
        // graphics. The gaps left by skipped ones do no harm, as depths are only compared.
        const int d = depth++;
        if (!g->RaycastTarget()) continue;
        Canvas* canvas = g->GetCanvas();
        if (!canvas) continue;
        auto* raycaster = canvas->GameObject()->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
        auto* rt = g->Rect();
        // Skips graphics that face away or stand edge-on. Turned 180 degrees about the y axis, the
        // forward vector (0, 0, 1) becomes (0, 0, -1), and z <= 0 rejects it.
        if (raycaster->IgnoreReversedGraphics() && rt->LocalToWorldMatrix().MultiplyVector(Vector3(0, 0, 1)).z <= 0) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, p)) continue;
        if (!CanvasGroup::EffectiveBlocksRaycasts(go)) continue;
        if (!PassesMasks(*g, p) || !g->Raycast(p)) continue;
        out.push_back({go, g, canvas, canvas->EffectiveSortingOrder(), d, p});
    }
    // Children come after the object's own graphics and so get higher depths, which puts a label
    // in front of the button that holds it.
    for (auto* child : go->Children()) Collect(child, p, depth, out);
}
}  // namespace

EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Has to come before the clear below, while the addresses used as keys still belong to live
    // data.
    for (auto& [id, d] : _pointers) Tracking().erase(d.get());
    _pointers.clear();
}

Engine::GameObject* EventSystem::CurrentSelectedGameObject() const {
    auto sp = _selected.lock();
    return sp && !sp->IsDestroyed() ? sp.get() : nullptr;
}

// Selecting the object already selected does nothing. Both calls get the new object in
// data.selectedObject, but during OnDeselect CurrentSelectedGameObject still answers the old one,
// and during OnSelect the new one.
void EventSystem::SetSelectedGameObject(Engine::GameObject* go) {
    Engine::GameObject* old = CurrentSelectedGameObject();
    if (old == go) return;
    BaseEventData data;
    data.selectedObject = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler, BaseEventData>(old, data, &IDeselectHandler::OnDeselect);
    _selected = W(go);
    _selectedRaw = go;
    if (go) ExecuteEvents::Execute<ISelectHandler, BaseEventData>(go, data, &ISelectHandler::OnSelect);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    for (Canvas* c : Canvas::AllCanvases()) {
        // Nested canvases are reached through their root by Collect, so walking them here as well
        // would list their graphics twice.
        if (!c->IsRootCanvas()) continue;
        int depth = 0;
        Collect(c->GameObject(), p, depth, out);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Sorting order outweighs depth: a graphic on a canvas of order 30000 comes before one of
        // order 29999, however deep the latter is.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvas->RootCanvas() != b.canvas->RootCanvas()) return false;
        return a.depth > b.depth;
    });
    return out;
}

const PointerEventData* EventSystem::PointerData(int id) const {
    auto it = _pointers.find(id);
    return it == _pointers.end() ? nullptr : it->second.get();
}

// False for a lifted finger, because its data is removed on release.
bool EventSystem::IsPointerOverGameObject(int id) const {
    const auto* d = PointerData(id);
    return d && d->pointerEnter != nullptr;
}

// Moves the hover from the entered object to target, calling only the objects whose state changes.
// Going from C to D, both children of B, exits C and enters D, while B and its ancestors hear
// nothing. Going from C to B exits C alone.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, Engine::GameObject* target) {
    // Either the pointer leaves everything, or nothing counts as entered and leftovers in hovered
    // may still need their exit. In the second case the code goes on and enters the target's whole
    // chain.
    if (!target || !d.pointerEnter) {
        auto hovered = d.hovered;
        for (auto* h : hovered) ExecuteEvents::Execute<IPointerExitHandler, PointerEventData>(h, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter == target) return;
    Engine::GameObject* common = FindCommonRoot(d.pointerEnter, target);
    for (auto* t = d.pointerEnter; t && t != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler, PointerEventData>(t, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.erase(std::remove(d.hovered.begin(), d.hovered.end(), t), d.hovered.end());
    }
    // Set before the enter calls, so the handlers already see the new target.
    d.pointerEnter = target;
    for (auto* t = target; t && t != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler, PointerEventData>(t, d, &IPointerEnterHandler::OnPointerEnter);
        // Added whether or not the object has an enter handler, so hovered holds the whole chain
        // from the target upwards.
        d.hovered.push_back(t);
    }
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released) {
    Engine::GameObject* over = d.pointerCurrentRaycast.gameObject;
    if (pressed) {
        d.pressed = true;
        d.eligibleForClick = true;
        d.delta = Vector2();
        d.dragging = false;
        // Reset before OnInitializePotentialDrag is called, so a handler may clear it there and
        // have the drag start at the first movement.
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Pressing anything but the selected object, empty space included, drops the selection. It
        // happens before OnPointerDown, so the pressed object can select itself in that call.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != CurrentSelectedGameObject()) SetSelectedGameObject(nullptr);
        if (d.pointerEnter != over) HandlePointerExitAndEnter(d, over);
        Engine::GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler, PointerEventData>(over, d, &IPointerDownHandler::OnPointerDown);
        Engine::GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // An object that handles clicks but not presses still becomes the pressed one, so it takes
        // part in click counting.
        if (!newPressed) newPressed = newClick;
        const double now = Time::UnscaledTime();
        // Counts presses on the same object less than 0.3 s apart. Mouse presses at 1.00, 1.25 and
        // 1.60 s give counts of 1, 2 and 1, as each is timed from the press before it.
        if (newPressed && newPressed == d.lastPress && now - d.clickTime < 0.3) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = newPressed;
        d.rawPointerPress = over;
        d.pointerClick = newClick;
        d.lastPress = newPressed;
        // May be a different object from the pressed one, for example an ancestor; ProcessDrag
        // relies on comparing the two.
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (d.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler, PointerEventData>(d.pointerDrag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        d.pressed = false;
        // Goes to the object that was pressed, wherever the pointer is now. Execute ignores null,
        // so nothing is sent if a drag has already taken the press away.
        ExecuteEvents::Execute<IPointerUpHandler, PointerEventData>(d.pointerPress, d, &IPointerUpHandler::OnPointerUp);
        Engine::GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A click needs press and release to resolve to the same click handler: sliding off a
        // button before letting go gives none. Moving between two children of one button still
        // clicks, as both resolve to the button.
        if (d.pointerClick && d.pointerClick == clickHandler && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler, PointerEventData>(d.pointerClick, d, &IPointerClickHandler::OnPointerClick);
        // Sent before OnEndDrag and while pointerDrag is still set, so the drop target can read
        // what was dropped.
        if (d.pointerDrag && d.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler, PointerEventData>(over, d, &IDropHandler::OnDrop);
        d.eligibleForClick = false;
        d.pointerPress = d.rawPointerPress = d.pointerClick = nullptr;
        if (d.pointerDrag && d.dragging) ExecuteEvents::Execute<IEndDragHandler, PointerEventData>(d.pointerDrag, d, &IEndDragHandler::OnEndDrag);
        d.dragging = false;
        d.pointerDrag = nullptr;
        // A lifted finger leaves what it was over; a mouse stays.
        if (d.touch) HandlePointerExitAndEnter(d, nullptr);
    }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag || !d.pressed) return;
    if (!d.dragging) {
        const float t = static_cast<float>(_dragThreshold);
        // Compares squares and so needs no root. With the threshold of 10, a move of (6, 8) gives
        // 36 + 64 = 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler, PointerEventData>(d.pointerDrag, d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (d.dragging && d.pointerDrag) {
        // The drag belongs to another object, so the pressed one gets its release now and loses
        // its click. When both are the same object, the click stays possible after the drag.
        if (d.pointerPress != d.pointerDrag) {
            ExecuteEvents::Execute<IPointerUpHandler, PointerEventData>(d.pointerPress, d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler, PointerEventData>(d.pointerDrag, d, &IDragHandler::OnDrag);
    }
}

void EventSystem::ProcessPointerEvent(const PointerEvent& e) {
    auto& slot = _pointers[e.pointerId];
    const bool first = !slot;
    if (first) slot = std::make_unique<PointerEventData>();
    PointerEventData& d = *slot;
    // Handlers or other game code may have destroyed objects since the last event, so this comes
    // before anything reads the stored pointers.
    Validate(d);
    d.used = false;
    d.pointerId = e.pointerId;
    d.touch = e.touch;
    d.button = e.pointerId == PointerEvent::MouseId(1) ? PointerEventData::InputButton::Right
             : e.pointerId == PointerEvent::MouseId(2) ? PointerEventData::InputButton::Middle
                                                       : PointerEventData::InputButton::Left;
    // There is no earlier position on the first event, so the delta is zero and a finger landing
    // does not count as movement.
    d.delta = first ? Vector2() : e.position - d.position;
    d.position = e.position;
    auto hits = RaycastAll(e.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.scrollDelta = Vector2();
    if (e.phase == PointerPhase::Scroll) {
        // The wheel goes to the nearest scroll handler under the pointer; presses and drags are untouched.
        d.scrollDelta = e.scrollDelta;
        if (Engine::GameObject* over = d.pointerCurrentRaycast.gameObject)
            ExecuteEvents::ExecuteHierarchy<IScrollHandler, PointerEventData>(over, d, &IScrollHandler::OnScroll);
        // The data outlives this event, so the wheel turn is cleared for anyone who reads it later
        // through PointerData.
        d.scrollDelta = Vector2();
        Save(d);
        return;
    }
    // A cancelled pointer is handled as a release below, with the up and end-drag calls but
    // without a click.
    if (e.phase == PointerPhase::Cancel) d.eligibleForClick = false;
    const bool pressed = e.phase == PointerPhase::Down;
    const bool released = e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel;
    ProcessPress(d, pressed, released);
    // On release the hover is left alone here: ProcessPress has already sent a finger's exits, and
    // a mouse catches up with its next event.
    if (!released) {
        HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject);
        ProcessDrag(d);
    }
    if (released && d.touch) {
        // The table entry goes first, since its key is the address of d. The next line frees d, so
        // the return has to skip Save.
        Tracking().erase(&d);
        _pointers.erase(e.pointerId);
        return;
    }
    // Taken after all calls, so the handles match the pointers as this event leaves them.
    Save(d);
}

void EventSystem::SendSubmit() {
    Engine::GameObject* go = CurrentSelectedGameObject();
    if (!go) return;
    BaseEventData data;
    data.selectedObject = go;
    // Reaches handlers on the selected object itself and does not climb to its ancestors.
    ExecuteEvents::Execute<ISubmitHandler, BaseEventData>(go, data, &ISubmitHandler::OnSubmit);
}

void EventSystem::Update() {
    // A copy, so handlers that touch the input queue cannot upset the loop.
    const auto events = Input::PointerEvents();
    for (const auto& e : events) ProcessPointerEvent(e);
    // Comes after the pointer events, so submit goes to whatever this frame's presses left
    // selected.
    if (Input::GetKeyDown(KeyCode::Return)) SendSubmit();
}

}  // namespace Engine

// Type descriptions of EventSystem.h.
namespace Engine {
LEXORA_TYPE(EventSystem, "Engine.EventSystem") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
