// The framework's one receiver of the engine's per-frame update, pause, focus and quit calls.
//
// The hub is a component on an object kept across scenes, made the first time a listener is added
// (again if that object was destroyed); the listener lists are static and survive it. Every listener
// is called through the framework's guard.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class BaseEngineHub : public Engine::Component {
public:
    static void AddUpdateListener(Listener<> listener);
    static void RemoveUpdateListener(const Listener<>& listener);
    static void AddPauseListener(Listener<bool> listener);
    static void RemovePauseListener(const Listener<bool>& listener);
    static void AddFocusListener(Listener<bool> listener);
    static void RemoveFocusListener(const Listener<bool>& listener);
    static void AddQuitListener(Listener<> listener);
    static void RemoveQuitListener(const Listener<>& listener);

    static void CreateInstance();
    // The live hub, or null.
    static BaseEngineHub* Instance();
    // Tests: forget the listeners and the hub.
    static void Reset();

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    // The concrete hub decides which pause reports reach the listeners.
    void OnApplicationPause(bool paused) override = 0;

protected:
    static void RaisePause(bool paused);
};

class EngineHubPlaceholder : public BaseEngineHub {
public:
    // Resume reports before the first pause (the engine's start-up report) are dropped.
    void OnApplicationPause(bool paused) override;

private:
    bool firstPauseCompleted = false;
};

LEXORA_DECLARE_TYPE(BaseEngineHub);
LEXORA_DECLARE_TYPE(EngineHubPlaceholder);

}  // namespace Quenor::Ostrel
