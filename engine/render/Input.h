// Pointer, touch and key input: the window backend queues events, the frame's Input phase applies
// them, and the UI layer reads this frame's pointer events and states. Positions are pixels with the
// origin at the bottom-left of the screen. Tests queue synthetic events the same way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Numbered like the engine we stand in for: ASCII for printable keys, letters lower case.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    Print = 316,
};

// Scroll: a turn of the mouse wheel over a point (no button changes).
enum class PointerPhase { Down, Move, Up, Cancel, Scroll };

// Mouse pointers have ids -1 (left), -2 (right), -3 (middle); touches their finger id (0, 1, …).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = -1;
    Vector2 position;
    bool touch = false;
    // Scroll only: wheel notches, positive up (away from the user) and to the right.
    Vector2 scrollDelta;

    static int MouseId(int button) { return -1 - button; }
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;   // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- feeding (window backend, tests); applied at the next BeginFrame ----
    static void QueuePointer(const PointerEvent& e);
    static void QueueMouseButton(int button, bool down, Vector2 position);
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseWheel(Vector2 notches, Vector2 position);
    static void QueueTouch(int fingerId, PointerPhase phase, Vector2 position);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(const std::string& utf8);
    // Makes the queued events this frame's; run first in the frame's Input phase.
    static void BeginFrame();
    // Adds BeginFrame to the frame loop's Input phase (before other input hooks); returns the hook id.
    static int InstallFrameHook();
    static void Reset();

    // ---- this frame ----
    // Pointer events in arrival order (with multi-touch off, fingers after the first are left out).
    static const std::vector<PointerEvent>& PointerEvents();
    // The mouse, or the primary touch; the last known position.
    static Vector2 MousePosition();
    static bool MousePresent();
    // Button 0 is also held by the primary touch (the first finger down while no other is).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int TouchCount();
    // Out-of-range indices answer a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& InputString();
};

}  // namespace Engine
