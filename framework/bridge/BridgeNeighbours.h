// The framework services the bridge forwards to that are not part of this program yet: the bottom
// banner area (made by the ads service).
#pragma once

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/ListenerList.h"

namespace Quenor::Ostrel::BridgeNeighbours {

// The bottom strip reserved for the banner. Listeners take (relative safe height, relative banner
// height); the plain list is emptied at every scene unload, the persistent one lasts for the run.
class BottomArea {
public:
    // 0 while no bottom area exists.
    static float RelativeSafeHeight();
    static void AddListener(Listener<float, float> listener);
    static void RemoveListener(const Listener<float, float>& listener);
    static void AddPersistentListener(Listener<float, float> listener);
    static void RemovePersistentListener(const Listener<float, float>& listener);
    // Need the bottom area to exist (std::logic_error otherwise).
    static void AddCloseButtonListener(Listener<> listener);
    static void RemoveCloseButtonListener(const Listener<>& listener);
    // "TriggerVisibilityChanged" on the engine's log, then the plain list with (0, 0).
    static void TriggerVisibilityChanged();

    // The ads service showing and hiding the banner area.
    static void Activate(float relativeSafeHeight, float relativeBannerHeight);
    static void Deactivate();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel::BridgeNeighbours
