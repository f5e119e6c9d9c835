// What every Android class of the framework stands on: the host activity and the application
// context (looked up once, then kept; a null answer is asked again), static Java calls, and the
// app's page in the system settings. All Java is reached through the engine's runtime seam;
// Java failures surface as Engine::Java::JavaException.
#pragma once

#include <string>

#include "engine/java/JavaRuntime.h"
#include "framework/core/PlatformServices.h"

namespace Quenor::Ostrel {

class NativeBridgeAndroid {
public:
    static const Engine::Java::JavaObject& HostActivity();
    static const Engine::Java::JavaObject& Context();

    // The class is looked up anew at each call; a Java exception passes to the caller.
    template <class T = void, class... A>
    static T CallStaticMethod(const std::string& className, const std::string& methodName, const A&... args) {
        return Engine::Java::JavaClass(className).CallStatic<T>(methodName, args...);
    }

    // Opens this app's page of the system settings. The handles made here are released, in reverse
    // order, before a failure passes on.
    static void OpenSettings();
};

// Whether the user lets the system rotate the screen by itself ("accelerometer_rotation" is 1).
class AutoRotationDetectorAndroid : public BaseAutoRotationDetector {
public:
    bool AutoRotationEnabled() const override;
};

LEXORA_DECLARE_TYPE(AutoRotationDetectorAndroid);

}  // namespace Quenor::Ostrel
