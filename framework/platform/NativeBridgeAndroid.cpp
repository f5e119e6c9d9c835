/*
 * Caches the host activity and the application context for the current Java runtime and builds the
 * system calls that need them. State holds the shared cache: both getters pass through it, so a
 * change of runtime empties the handles before either is used. Context is derived from
 * HostActivity, while opening the settings and reading the rotation setting start from these
 * getters.
 */
#include "framework/platform/NativeBridgeAndroid.h"

#include <memory>
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Java::JavaClass;
using Engine::Java::JavaObject;
using Engine::Java::JavaRuntime;

namespace {

struct Cached {
    std::weak_ptr<JavaRuntime> runtime;   // the runtime the handles belong to
    JavaObject activity, context;
};

Cached& State() {
    static Cached cached;
    // Handles of another runtime mean nothing here (a process has one; tests make new ones).
    auto current = JavaRuntime::Current();
    // An expired weak_ptr locks to null, so it differs from a live runtime and the handles are
    // dropped. Holding it weakly keeps this cache from prolonging a runtime's life.
    if (cached.runtime.lock() != current) {
        cached.activity = JavaObject();
        cached.context = JavaObject();
        cached.runtime = current;
    }
    return cached;
}

}  // namespace

const JavaObject& NativeBridgeAndroid::HostActivity() {
    Cached& s = State();
    if (!s.activity) s.activity = JavaClass(Engine::Java::PLAYER_CLASS).GetStatic<JavaObject>(Engine::Java::PLAYER_ACTIVITY_FIELD);
    return s.activity;
}

const JavaObject& NativeBridgeAndroid::Context() {
    Cached& s = State();
    if (!s.context) {
        const JavaObject& activity = HostActivity();
        s.context = activity.Call<JavaObject>("getApplicationContext");
    }
    return s.context;
}

void NativeBridgeAndroid::OpenSettings() {
    const JavaObject& activity = HostActivity();
    const std::string packageName = activity.Call<std::string>("getPackageName");
    JavaClass uriClass("android.net.Uri");
    // Builds an address of the form package:name, by which the details screen picks the app; the
    // null is the URI's unused fragment.
    JavaObject address = uriClass.CallStatic<JavaObject>("fromParts", "package", packageName, nullptr);
    JavaObject intent = JavaObject::New("android.content.Intent", "android.settings.APPLICATION_DETAILS_SETTINGS", address);
    intent.Call("addCategory", "android.intent.category.DEFAULT");
    intent.Call("setFlags", 0x10000000);   // FLAG_ACTIVITY_NEW_TASK
    activity.Call("startActivity", intent);
}   // intent, address and the class are released here, in that order, on every path

bool AutoRotationDetectorAndroid::AutoRotationEnabled() const {
    JavaObject resolver = NativeBridgeAndroid::Context().Call<JavaObject>("getContentResolver");
    // The final 0 is getInt's default, so a device without this setting reads as rotation off.
    return NativeBridgeAndroid::CallStaticMethod<int>("android.provider.Settings$System", "getInt", resolver, "accelerometer_rotation", 0) == 1;
}

}  // namespace Quenor::Ostrel

// Type descriptions of NativeBridgeAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(AutoRotationDetectorAndroid, "Quenor.Ostrel.Core.AutoRotationDetectorAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseAutoRotationDetector>();
}
}  // namespace Quenor::Ostrel
