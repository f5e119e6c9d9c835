// The device's screenshots, seen while a level is on screen. The companion class
// com.quenor.lexora.screenshot.ScreenshotObserver (started and stopped by ScreenshotNativeBridge)
// answers each screenshot by an engine message to the object "ScreenshotObserverBridge", method
// "OnScreenshotTaken", with the file name; the bridge raises ScreenshotTaken. On the desktop a press
// of the PrintScreen key in the game's window is that message.
#pragma once

#include <functional>
#include <string>

#include "architecture/Delegate.h"
#include "architecture/Factory.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

class ScreenshotObserverBridge : public Engine::Component {
public:
    static constexpr const char* ObjectName = "ScreenshotObserverBridge";
    static constexpr const char* Method = "OnScreenshotTaken";

    Quenor::Kelvar::Delegate<std::string> ScreenshotTaken;

    // Receives the messages addressed to the object's name from now on.
    void Listen();
    void OnScreenshotTaken(const std::string& fileName);
    void OnDestroy() override;

private:
    int _messageToken = 0;
};

class ScreenshotObserverBridgeFactory : public Quenor::Kelvar::ObjectFactory<ScreenshotObserverBridge> {
public:
    // Destroys the bridge's object; nothing for none.
    void Despawn(ScreenshotObserverBridge* bridge);
};

class ScreenshotNativeBridge {
public:
    static constexpr const char* JavaClassName = "com.quenor.lexora.screenshot.ScreenshotObserver";
    // A failure of the Java call is the caller's.
    static void Register();
    static void Unregister();
    // Whether the desktop's PrintScreen watch is on.
    static bool DesktopObserving();
};

LEXORA_DECLARE_TYPE(ScreenshotObserverBridge);
LEXORA_DECLARE_TYPE(ScreenshotObserverBridgeFactory);
