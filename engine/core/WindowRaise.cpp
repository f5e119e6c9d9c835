/*
 * Keeps one process-wide callback in a function-local static; SetRaiser replaces it, and Raise
 * does nothing while it is empty.
 */
#include "engine/core/WindowRaise.h"

#include <utility>

namespace Engine::WindowRaise {

namespace {
std::function<void()>& Current() {
    static std::function<void()> raiser;
    return raiser;
}
}  // namespace

void Raise() {
    if (Current()) Current()();
}
void SetRaiser(std::function<void()> raiser) { Current() = std::move(raiser); }

}  // namespace Engine::WindowRaise
