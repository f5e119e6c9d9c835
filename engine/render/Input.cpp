/*
 * Collects input in queues between frames and turns it into a stable per-frame snapshot. The Queue
 * functions append; BeginFrame clears last frame's edges, ages the fingers, replays pointers and
 * then keys in arrival order, and rebuilds the touch list. The getters read that snapshot, so
 * their answers hold until the next BeginFrame. Everything lives in one shared State without
 * locking, so queueing, BeginFrame and reading belong on one thread.
 */
#include "engine/render/Input.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "engine/core/FrameLoop.h"

namespace Engine {
namespace {

struct KeyEvent {
    KeyCode key;
    bool down;
};

// position is the latest point and frameStart the point at the start of the frame; their
// difference is the frame's delta. An ended finger stays in the map until the next BeginFrame, so
// its last phase can still be read.
struct Finger {
    Vector2 position;
    Vector2 frameStart;
    TouchPhase phase = TouchPhase::Began;
    bool ended = false;
};

struct State {
    std::vector<PointerEvent> queuedPointers;
    std::vector<KeyEvent> queuedKeys;
    std::string queuedText;

    std::vector<PointerEvent> events;
    std::string text;
    Vector2 mousePosition;
    bool mousePresent = false;
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    std::map<int, Finger> fingers;
    std::vector<Touch> touches;
    // INT_MIN means no finger is driving the mouse position and button 0.
    int primaryFinger = INT_MIN;
    bool multiTouch = true;
    std::set<int> keysHeld, keysDown, keysUp;
};

State& S() {
    static State s;
    return s;
}

// Inverse of PointerEvent::MouseId: -1 gives 0 and -3 gives 2.
int ButtonOf(int pointerId) { return -1 - pointerId; }

// Sets the down edge just on a change from not held. A press and release within one frame leave
// both down and up set with held false, so a quick click is not lost.
void Press(State& s, int button) {
    if (button < 0 || button > 2) return;
    if (!s.held[button]) s.down[button] = true;
    s.held[button] = true;
}

void Release(State& s, int button) {
    if (button < 0 || button > 2) return;
    if (s.held[button]) s.up[button] = true;
    s.held[button] = false;
}

// Applies one touch event to the finger map and, for the primary finger, to the mouse state. A
// finger becomes primary if no other is active when it lands. When it lifts, the role is not
// handed on: with fingers 0 and 1 down and 0 lifted, finger 1 does not move the mouse, and a new
// primary needs all fingers up first.
void ApplyTouch(State& s, const PointerEvent& e) {
    bool primary = e.pointerId == s.primaryFinger;
    if (e.phase == PointerPhase::Down) {
        bool anyActive = std::any_of(s.fingers.begin(), s.fingers.end(), [](auto& f) { return !f.second.ended; });
        if (!anyActive) {
            s.primaryFinger = e.pointerId;
            primary = true;
        } else if (!s.multiTouch) {
            return;   // a second finger with multi-touch off
        }
        Finger& f = s.fingers[e.pointerId];
        f = Finger{e.position, e.position, TouchPhase::Began, false};
    } else {
        auto it = s.fingers.find(e.pointerId);
        // Also swallows the later moves and release of a finger refused while multi-touch was off,
        // since it never entered the map.
        if (it == s.fingers.end() || it->second.ended) return;   // unknown or dropped finger
        Finger& f = it->second;
        f.position = e.position;
        if (e.phase == PointerPhase::Move) {
            // A finger that lands and moves in the same frame still reports Began, so readers do
            // not miss its start.
            if (f.phase != TouchPhase::Began) f.phase = TouchPhase::Moved;
        } else {
            f.phase = e.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f.ended = true;
        }
    }
    s.events.push_back(e);
    if (primary) {
        s.mousePosition = e.position;
        if (e.phase == PointerPhase::Down) Press(s, 0);
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
            Release(s, 0);
            s.primaryFinger = INT_MIN;
        }
    }
}

}  // namespace

void Input::QueuePointer(const PointerEvent& e) { S().queuedPointers.push_back(e); }

void Input::QueueMouseButton(int button, bool down, Vector2 position) {
    QueuePointer(PointerEvent{down ? PointerPhase::Down : PointerPhase::Up, PointerEvent::MouseId(button), position, false});
}

void Input::QueueMouseMove(Vector2 position) {
    // A move has no button of its own; the left button's id stands for the mouse, and Move changes
    // no button state.
    QueuePointer(PointerEvent{PointerPhase::Move, PointerEvent::MouseId(0), position, false});
}

void Input::QueueMouseWheel(Vector2 notches, Vector2 position) {
    PointerEvent e{PointerPhase::Scroll, PointerEvent::MouseId(0), position, false};
    e.scrollDelta = notches;
    QueuePointer(e);
}

void Input::QueueTouch(int fingerId, PointerPhase phase, Vector2 position) {
    QueuePointer(PointerEvent{phase, fingerId, position, true});
}

void Input::QueueKey(KeyCode key, bool down) { S().queuedKeys.push_back({key, down}); }

void Input::QueueText(const std::string& utf8) { S().queuedText += utf8; }

void Input::BeginFrame() {
    State& s = S();
    s.events.clear();
    // Queued text becomes this frame's; the swap leaves last frame's text in the queue, so it is
    // cleared next.
    s.text.swap(s.queuedText);
    s.queuedText.clear();
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    s.keysDown.clear();
    s.keysUp.clear();
    // Fingers that ended last frame are gone; the rest start the frame stationary.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        // This pass runs before the queue is replayed; afterwards it would overwrite the new
        // phases and erase fingers that ended in this frame before anyone saw them.
        if (it->second.ended) {
            it = s.fingers.erase(it);
        } else {
            it->second.phase = TouchPhase::Stationary;
            it->second.frameStart = it->second.position;
            ++it;
        }
    }

    std::vector<PointerEvent> pointers;
    pointers.swap(s.queuedPointers);
    for (const auto& e : pointers) {
        if (e.touch) {
            ApplyTouch(s, e);
            continue;
        }
        s.mousePresent = true;
        s.mousePosition = e.position;
        if (e.phase == PointerPhase::Down) Press(s, ButtonOf(e.pointerId));
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) Release(s, ButtonOf(e.pointerId));
        s.events.push_back(e);
    }
    std::vector<KeyEvent> keys;
    keys.swap(s.queuedKeys);
    for (const auto& k : keys) {
        int code = static_cast<int>(k.key);
        if (k.down) {
            // The insert succeeds just for a key not already held, so key repeat does not raise
            // keysDown again. Likewise, releasing a key that was not held raises no keysUp.
            if (s.keysHeld.insert(code).second) s.keysDown.insert(code);
        } else if (s.keysHeld.erase(code)) {
            s.keysUp.insert(code);
        }
    }

    s.touches.clear();
    // Ordered by finger id, not by landing order. The delta is net movement: from x = 10 to 14 and
    // back to 12 within a frame gives 2.
    for (const auto& [id, f] : s.fingers)
        s.touches.push_back(Touch{id, f.position, f.position - f.frameStart, f.phase});
    // Input, or a pointer held (a press that may turn into a hold): the frames keep their full rate.
    const bool held = s.held[0] || s.held[1] || s.held[2] || !s.fingers.empty() || !s.keysHeld.empty();
    if (!pointers.empty() || !keys.empty() || !s.text.empty() || held) FrameLoop::Instance().RequestFrame();
}

int Input::InstallFrameHook() { return FrameLoop::Instance().AddHook(FramePhase::Input, INT_MIN, [] { BeginFrame(); }); }

// Drops queued events along with held state, and turns multi-touch back on.
void Input::Reset() { S() = State(); }

const std::vector<PointerEvent>& Input::PointerEvents() { return S().events; }
Vector2 Input::MousePosition() { return S().mousePosition; }
bool Input::MousePresent() { return S().mousePresent; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().held[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && S().down[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && S().up[button]; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// Takes a position in this frame's list, not a finger id.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::Touches() { return S().touches; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
// Checked when a finger lands, so turning it off does not drop fingers already down.
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

bool Input::GetKey(KeyCode key) { return S().keysHeld.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) != 0; }
// Mouse buttons count as keys here, and so does the primary touch through button 0.
bool Input::AnyKeyDown() {
    const State& s = S();
    return !s.keysDown.empty() || s.down[0] || s.down[1] || s.down[2];
}
const std::string& Input::InputString() { return S().text; }

}  // namespace Engine
