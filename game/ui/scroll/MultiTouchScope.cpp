/*
 * Only the first Acquire and the last Release change the engine's setting; calls in between just
 * count.
 */
#include "game/ui/scroll/MultiTouchScope.h"

#include "engine/render/Input.h"

void MultiTouchScope::Acquire() {
    if (_refCount == 0) {
        _previousValue = Engine::Input::MultiTouchEnabled();
        Engine::Input::SetMultiTouchEnabled(true);
    }
    ++_refCount;
}

void MultiTouchScope::Release() {
    // A surplus release is ignored, keeping the count from going negative.
    if (_refCount <= 0) return;
    if (--_refCount == 0) Engine::Input::SetMultiTouchEnabled(_previousValue);
}

void MultiTouchScope::ResetState() {
    _refCount = 0;
    _previousValue = false;
}
