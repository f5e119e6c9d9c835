// A temporary no-ads period for a player back after a long absence, measured on the network clock.
//
// The manager remembers when it last saw the player ("DEZ.Reengagement.LastSeen") and when it last
// granted ("DEZ.Reengagement.LastGrant"), both network UTC as date text and both cloud-synced. An
// evaluation (at start-up, after each successful remote-configuration fetch and after each
// successful cloud fetch) moves the sighting to now and grants when the previous one is at least
// `min_inactive_days` old, once per absence. Without server time it waits and tries again every few
// seconds; on a first open with cloud sync on it waits for the first cloud fetch, which may bring the
// sighting from another device. Main thread only.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

// The remote settings ("DEZ_reengagement_config"); the defaults keep the feature off.
struct ReengagementConfig {
    bool enabled = false;
    float min_inactive_days = 30;
    float no_ads_days = 0;
};

class ReengagementManager {
public:
    static constexpr const char* CONFIG_KEY = "DEZ_reengagement_config";
    static constexpr const char* LAST_SEEN_KEY = "DEZ.Reengagement.LastSeen";
    static constexpr const char* LAST_GRANT_KEY = "DEZ.Reengagement.LastGrant";
    static constexpr int SERVER_TIME_TIMEOUT = 4;
    static constexpr const char* TAG = "ADS";

    // Start-up step; a second call does nothing.
    static void Init();
    static void Evaluate();

    // Adding calls the listener at once when this run has granted.
    static void AddReengagementGrantedListener(Listener<> listener);
    static void RemoveReengagementGrantedListener(const Listener<>& listener);
    static void AddPersistentReengagementGrantedListener(Listener<> listener);
    static void RemovePersistentReengagementGrantedListener(const Listener<>& listener);

    static void Reset();   // tests: not started, nothing noted, no listeners
};

LEXORA_DECLARE_TYPE(ReengagementConfig);

}  // namespace Quenor::Ostrel
