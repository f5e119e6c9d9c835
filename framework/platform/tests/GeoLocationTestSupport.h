// The player's location for tests, through the stored keys a lookup of an earlier run leaves.
#pragma once

#include <string>

#include "engine/core/PlayerPrefs.h"
#include "framework/platform/GeoLocation.h"

namespace Quenor::Ostrel::Testing {

// A lookup of an earlier run, still fresh (refreshed at the device's now).
inline void StoreFreshLocation(const std::string& countryCode, const std::string& region = "") {
    GeoLocation::Reset();
    GeoLocation::AddGeoLocation(countryCode, region);
    GeoLocation::SetLastRefreshTime();
}

// Nothing stored and nothing looked up in this run.
inline void ForgetLocation() {
    GeoLocation::Reset();
    Engine::PlayerPrefs::DeleteKey(GeoLocation::GEOLOCATION_LATEST_KEY);
    Engine::PlayerPrefs::DeleteKey(GeoLocation::GEOLOCATION_LATEST_REGION_KEY);
    Engine::PlayerPrefs::DeleteKey(GeoLocation::GEOLOCATION_REFRESH_KEY);
}

}  // namespace Quenor::Ostrel::Testing
