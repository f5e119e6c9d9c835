// The user data's version guard. Stand-in for the cloud synchronisation of the user data (replaced
// when the user identity, cloud sync and sessions subsystem is built): the stored user data carry
// the version of the application that last saved them; data saved by a newer version are reported
// once per run to persistent listeners, so the running version never overwrites them.
#pragma once

#include <string>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class UserDataSynchronizer {
public:
    static constexpr const char* DATA_VERSION_KEY = "DEZ.DataVersion";

    // Compares the stored data version with the running one: a newer one is reported; otherwise the
    // running version is stored as the data's version.
    static void Init();
    static bool IsNewDataVersionDetected();
    // Runs at once when a newer version was already detected, and at every later detection.
    static void AddPersistentNewDataVersionDetectedListener(Listener<> listener);
    static void RemovePersistentNewDataVersionDetectedListener(const Listener<>& listener);
    // Dotted numeric versions ("1.10.2" > "1.9"); false when either is not such a version.
    static bool IsNewerVersion(const std::string& candidate, const std::string& running);
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
