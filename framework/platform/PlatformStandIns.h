// Stand-in for location and push messaging (replaced when the platform services subsystem is built).
#pragma once

#include <optional>
#include <string>

namespace Quenor::Ostrel {

struct LocationData {
    std::string CountryCode = "US";
};

class GeoLocation {
public:
    // Fresh when a test set a location; the desktop has no IP lookup.
    static bool IsFresh();
    static LocationData GetLocationData();
    static void SetLocation(std::optional<LocationData> location);   // tests
};

class PushNotificationManager {
public:
    static void Init();
    static bool Started();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
