// The framework's host of frame-spanning routines, on an object kept across scenes, with ready-made
// waits for real-time seconds, frames, the network and web replies.
//
// A routine runs until it ends, is stopped, or the host's object is destroyed. The actions of the
// timed waits are called directly (an exception ends that routine and is logged by the engine); the
// web reply's callback goes through the framework's guard.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class RoutineRunner : public Engine::Component {
public:
    // The host, made on first use (again if its object was destroyed).
    static RoutineRunner& Instance();

    static Engine::RoutineHandle Invoke(Engine::Routine routine);
    static Engine::RoutineHandle Invoke(const std::function<Engine::Routine()>& makeRoutine);

    // Real (unscaled) seconds; with 0 the action still waits for a later frame.
    static Engine::RoutineHandle InvokeAfterSecondsRealtime(std::function<void()> action, float seconds = 0);
    template <class T>
    static Engine::RoutineHandle InvokeAfterSecondsRealtime(std::function<void(T)> action, T value, float seconds = 0) {
        return InvokeAfterSecondsRealtime(
            [action = std::move(action), value = std::move(value)] {
                if (action) action(value);
            },
            seconds);
    }
    // Waits for the first later frame in which the internet is reachable.
    static Engine::RoutineHandle InvokeAfterConnection(std::function<void()> action);
    // A count of 1 calls the action in the next frame; 0 or less calls it inside this call.
    static Engine::RoutineHandle InvokeAfterFrames(std::function<void()> action, int frameCount = 1);
    // HTTP GET; the callback gets the reply body, or "" on any failure (no connection, time-out,
    // an error status). A time-out of 0 seconds means none.
    static Engine::RoutineHandle SendWebRequest(std::string url, Listener<std::string> callback = {}, int timeoutSeconds = 0);

    // The routine's action is then never called.
    static void Stop(const Engine::RoutineHandle& handle);
};

LEXORA_DECLARE_TYPE(RoutineRunner);

}  // namespace Quenor::Ostrel
