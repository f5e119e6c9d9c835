/*
 * Keeps one process-wide record of the bottom area and tells listeners when its heights change.
 * Activation stores the heights and then announces them; deactivation announces zeros. Visibility
 * listeners can be registered before any area exists, whereas the close button needs an activated
 * one.
 */
#include "framework/bridge/BridgeNeighbours.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace Quenor::Ostrel::BridgeNeighbours {

namespace {

struct Area {
    bool exists = false;
    float safeHeight = 0;
    float bannerHeight = 0;
    std::unique_ptr<ListenerList<float, float>> visibility = std::make_unique<ListenerList<float, float>>();
    ListenerDelegate<> closeButton;
};

// Built on first use, so it is ready even for a call made while other statics are still being set
// up.
Area& A() {
    static Area area;
    return area;
}

// Passes from the first Activate() until Reset(); Deactivate() does not change what it tests.
void RequireArea() {
    if (!A().exists) throw std::logic_error("The bottom area does not exist");
}

}  // namespace

float BottomArea::RelativeSafeHeight() { return A().exists ? A().safeHeight : 0.0f; }
void BottomArea::AddListener(Listener<float, float> listener) { A().visibility->AddListener(std::move(listener)); }
void BottomArea::RemoveListener(const Listener<float, float>& listener) { A().visibility->RemoveListener(listener); }
void BottomArea::AddPersistentListener(Listener<float, float> listener) {
    A().visibility->AddPersistentListener(std::move(listener));
}
void BottomArea::RemovePersistentListener(const Listener<float, float>& listener) {
    A().visibility->RemovePersistentListener(listener);
}

void BottomArea::AddCloseButtonListener(Listener<> listener) {
    RequireArea();
    A().closeButton.Add(std::move(listener));
}

void BottomArea::RemoveCloseButtonListener(const Listener<>& listener) {
    RequireArea();
    A().closeButton.Remove(listener);
}

void BottomArea::TriggerVisibilityChanged() {
    Engine::Debug::Log("TriggerVisibilityChanged");
    auto plain = A().visibility->Plain();
    ListenerControlExtensions::SafeInvoke(plain, 0.0f, 0.0f);
}

void BottomArea::Activate(float relativeSafeHeight, float relativeBannerHeight) {
    auto& a = A();
    a.exists = true;
    a.safeHeight = relativeSafeHeight;
    a.bannerHeight = relativeBannerHeight;
    // Last, so a listener that asks for RelativeSafeHeight() during the call already reads the new
    // height.
    a.visibility->Invoke(relativeSafeHeight, relativeBannerHeight);
}

void BottomArea::Deactivate() { A().visibility->Invoke(0.0f, 0.0f); }

// Assigning a fresh Area also swaps in a new visibility list, so persistent listeners go as well.
void BottomArea::Reset() { A() = Area{}; }

}  // namespace Quenor::Ostrel::BridgeNeighbours
