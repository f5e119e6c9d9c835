// The offline ad-avoidance penalty. Per play session it counts the interstitial opportunities taken
// online and lost offline; while the device is offline the share taken becomes a level, which decides
// what the bottom strip shows in the banner's place. A player who has paid is never penalised, and an
// online device has no penalty.
#pragma once

#include <vector>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

enum class Penalty { None = 0, Green = 1, Yellow = 2, Red = 3, Black = 4 };

class PenaltyManager {
public:
    static constexpr const char* MISSED_INTERSTITIAL_DATA_KEY = "DEZ.MissedInterstitialData";
    static constexpr const char* WATCHED_INTERSTITIAL_DATA_KEY = "DEZ.WatchedInterstitialData";
    static constexpr const char* CONFIG_KEY = "DEZ_penalty";
    static constexpr int DEFAULT_SESSION_LIMIT = 10;
    static constexpr int DEFAULT_MINIMUM_PROGRESS = 50;
    static constexpr std::size_t MAX_THRESHOLDS = 4;   // the levels above None

    // The late start-up step.
    static void Init();

    // The current level. Setting a different one calls the plain, then the persistent listeners.
    static Penalty Status();
    static void SetStatus(Penalty status);

    static void AddListener(Listener<Penalty> listener);   // dropped at every scene unload
    static void RemoveListener(const Listener<Penalty>& listener);
    static void AddPersistentListener(Listener<Penalty> listener);
    static void RemovePersistentListener(const Listener<Penalty>& listener);

    static void RegisterInterstitialWatched();
    static void RegisterInterstitialMissed();
    // A purchase: no level is computed again for the rest of the run.
    static void RegisterInAppPurchase();
    // The administrator's override, applied at once and kept by every offline recomputation.
    static void ForcePenaltyStatus(Penalty level);
    // watched ÷ (watched + missed) over the kept sessions; 1 when nothing was missed.
    static float GetWatchedInterstitialRatio();

    // Tests and the administrator panel.
    static int SessionCount();
    static int MinimumProgress();
    static const std::vector<float>& Thresholds();
    static const std::vector<int>& MissedInterstitialData();
    static const std::vector<int>& WatchedInterstitialData();
    static void Reset();   // tests: a new process

private:
    static void HandleData(bool paused);
    static void HandleConnectionStatus(bool reachable);
    static void AddNewSessionData();
    static void Register(std::vector<int>& history);
    static void UpdateStatus();
};

}  // namespace Quenor::Ostrel
