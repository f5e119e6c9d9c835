/*
 * Turns a screenshot into an engine message and the message into the ScreenshotTaken event.
 * ScreenshotNativeBridge switches the source on and off: the Java observer on Android, elsewhere a
 * key poll run by the engine hub's updates. ScreenshotObserverBridge takes the message in once
 * Listen has been called, and gives up its registration in OnDestroy.
 */
#include "game/platform/ScreenshotObserverBridge.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/java/JavaRuntime.h"
#include "engine/render/Input.h"
#include "framework/core/EngineHub.h"
#include "framework/core/EngineMessages.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Tells whether the key poll is registered; the Android paths leave it untouched.
bool& Observing() {
    static bool observing = false;
    return observing;
}

void PollPrintScreen() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Print)) return;
    // Milliseconds since start plus the frame number keep the made-up names of separate presses
    // apart within a run.
    const long long stamp = static_cast<long long>(Engine::Time::RealtimeSinceStartup() * 1000);
    Quenor::Ostrel::EngineMessages::Send(ScreenshotObserverBridge::ObjectName, ScreenshotObserverBridge::Method,
                                         "Screenshot_" + std::to_string(stamp) + "_" + std::to_string(Engine::Time::FrameCount()) + ".png");
}

// One lasting listener object, so that removing names the very listener that was added.
const Quenor::Ostrel::Listener<>& PrintScreenWatch() {
    static const Quenor::Ostrel::Listener<> watch(&PollPrintScreen, "ScreenshotNativeBridge.PollPrintScreen");
    return watch;
}

bool ScreenshotOnAndroid() { return Engine::Application::Platform() == "Android"; }

}  // namespace

void ScreenshotObserverBridge::Listen() {
    // A second call replaces the registration, so a message is not handled twice.
    if (_messageToken) Quenor::Ostrel::EngineMessages::Unregister(_messageToken);
    // The key poll sends to ObjectName, so its messages arrive only if the object bears that name.
    _messageToken = Quenor::Ostrel::EngineMessages::Register(GameObject()->Name(), [this](const std::string& method, const std::string& text) {
        if (method == Method) OnScreenshotTaken(text);
    });
}

void ScreenshotObserverBridge::OnScreenshotTaken(const std::string& fileName) {
    if (ScreenshotTaken.Count()) ScreenshotTaken(fileName);
}

void ScreenshotObserverBridge::OnDestroy() {
    // The registered handler holds this object's pointer and must not outlive it.
    if (_messageToken) Quenor::Ostrel::EngineMessages::Unregister(_messageToken);
    _messageToken = 0;
}

void ScreenshotObserverBridgeFactory::Despawn(ScreenshotObserverBridge* bridge) {
    if (bridge) Engine::Destroy(bridge->GameObject());
}

void ScreenshotNativeBridge::Register() {
    if (ScreenshotOnAndroid()) {
        Engine::Java::JavaClass(JavaClassName).CallStatic("start");
        return;
    }
    // Once, also when the hub was reset since the last registration.
    Quenor::Ostrel::BaseEngineHub::RemoveUpdateListener(PrintScreenWatch());
    Quenor::Ostrel::BaseEngineHub::AddUpdateListener(PrintScreenWatch());
    Observing() = true;
}

void ScreenshotNativeBridge::Unregister() {
    if (ScreenshotOnAndroid()) {
        Engine::Java::JavaClass(JavaClassName).CallStatic("stop");
        return;
    }
    Quenor::Ostrel::BaseEngineHub::RemoveUpdateListener(PrintScreenWatch());
    Observing() = false;
}

bool ScreenshotNativeBridge::DesktopObserving() { return Observing(); }

// Type descriptions of ScreenshotObserverBridge.h.
LEXORA_TYPE(ScreenshotObserverBridge, "ScreenshotObserverBridge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ScreenshotObserverBridgeFactory, "ScreenshotObserverBridgeFactory") {}
