// Whether the internet is reachable, polled from the device's network report every few seconds
// (also while paused); listeners hear each change. Plain listeners are emptied at every scene unload.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

class ConnectionListener {
public:
    static constexpr const char* PARAMS_KEY = "DEZ_network_connectivity";

    struct ConnectionParams {
        int interval = 5;   // seconds between checks
    };

    // Reads the check interval (once per run), the device state, and starts the checks.
    static void Init();
    // The last known state; before Init, read from the device on each call.
    static bool Reachable();
    static const ConnectionParams& Params();

    static void AddListener(Listener<bool> listener);
    static void RemoveListener(const Listener<bool>& listener);
    static void AddPersistentListener(Listener<bool> listener);
    static void RemovePersistentListener(const Listener<bool>& listener);

    static void PeriodicCheck(float elapsed);
    static void CompareStatus(bool reachable);

    static void Reset();   // tests
};

LEXORA_DECLARE_TYPE(ConnectionListener::ConnectionParams);

}  // namespace Quenor::Ostrel
