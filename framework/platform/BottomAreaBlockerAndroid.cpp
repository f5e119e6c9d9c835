/*
 * Drives one Java view that blocks the bottom area. The handle lives in a function-local static,
 * so all instances of the class act on the same view, and an empty handle means there is none.
 * Show, Hide and Destroy do nothing until Create has succeeded.
 */
#include "framework/platform/BottomAreaBlockerAndroid.h"

#include "engine/java/JavaRuntime.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
Engine::Java::JavaObject& CustomBottomView() {
    static Engine::Java::JavaObject view;
    return view;
}
}  // namespace

void BottomAreaBlockerAndroid::Create(int height) {
    auto& view = CustomBottomView();
    if (view) return;
    Engine::Java::JavaObject made = Engine::Java::JavaObject::New(VIEW_CLASS, NativeBridgeAndroid::HostActivity());
    made.Call("createView", height);
    // Stored only after createView has returned: if that call throws, the handle stays empty and a
    // later Create can try again.
    view = std::move(made);
}

void BottomAreaBlockerAndroid::Destroy() {
    auto& view = CustomBottomView();
    if (!view) return;
    view.Call("destroyView");
    // Emptying the handle lets the next Create build a new view, with a new height.
    view.Reset();
}

void BottomAreaBlockerAndroid::Show() {
    if (auto& view = CustomBottomView()) view.Call("showView");
}

void BottomAreaBlockerAndroid::Hide() {
    if (auto& view = CustomBottomView()) view.Call("hideView");
}

bool BottomAreaBlockerAndroid::ViewExists() { return static_cast<bool>(CustomBottomView()); }
// Drops only the handle; destroyView is not called.
void BottomAreaBlockerAndroid::Reset() { CustomBottomView().Reset(); }

}  // namespace Quenor::Ostrel

// Type descriptions of BottomAreaBlockerAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BottomAreaBlockerAndroid, "Quenor.Ostrel.Core.BottomAreaBlockerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseBottomAreaBlocker>();
}
}  // namespace Quenor::Ostrel
