// The framework on a fake Android device: the platform word "Android", a fake Java runtime with the
// device's classes installed, fresh platform facades, the main-thread dispatcher hooked to frames
// and remote configuration on a fake back-end.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/java/fake/FakeAndroid.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DeviceClassifier.h"
#include "framework/platform/PlatformOpeners.h"
#include "framework/platform/PreciseLocale.h"

namespace Quenor::Ostrel::Testing {

// A fake object's field as text; "<unset>" when it has none.
inline std::string FieldText(const Engine::Java::Fake::ObjectPtr& o, const std::string& name) {
    auto it = o->fields.find(name);
    return it == o->fields.end() ? "<unset>" : Engine::Java::Fake::FakeJavaRuntime::Text(it->second);
}

inline void ResetPlatformFacades() {
    ReflectionHelper::Reset();
    NativeData::Reset();
    DeviceClassifier::Reset();
    PreciseLocale::Reset();
    InAppRating::Reset();
    URLOpener::Reset();
}

// The desktop: placeholders throughout.
class DesktopPlatformTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        ResetPlatformFacades();
        MainThreadDispatcher::Init();
    }
    void TearDown() override {
        ResetPlatformFacades();
        RemoteConfigTest::TearDown();
    }
};

class AndroidTest : public DesktopPlatformTest {
protected:
    void SetUp() override {
        DesktopPlatformTest::SetUp();
        Engine::Application::SetPlatform("Android");
        ReflectionHelper::Reset();
        android.Install();
    }
    void TearDown() override {
        ResetPlatformFacades();
        Engine::Java::JavaRuntime::SetCurrent(nullptr);
        DesktopPlatformTest::TearDown();
    }

    Engine::Java::Fake::FakeJavaRuntime& Java() { return android.Runtime(); }
    Engine::Java::Fake::AndroidDevice& Device() { return android.device; }

    Engine::Java::Fake::FakeAndroid android;
};

}  // namespace Quenor::Ostrel::Testing
