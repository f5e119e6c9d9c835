// Where the player is: country, region and continent from one lookup of the device's public IP
// address at an IP-geolocation web service, held for the run and stored, so that later runs use
// it without a lookup for 7 days (fresh) and trust it for 30 (confident), both on the device clock.
//
// Nothing starts a lookup but RequestCountryCodeAsync; nothing retries on its own. The service's
// base URL and API key are settings (OstrelData::GeoLocationServiceUrl, the secret
// GeoLocationApiKey); without a URL no request goes out and a lookup fails as an unreachable
// service would. Neither the key nor a URL carrying it is ever logged. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

struct LocationData {
    std::string CountryCode;                    // two ASCII letters, upper-cased (a reply with another is refused)
    std::optional<std::string> ContinentCode;   // none when restored from storage or the default
    std::string Region;
    bool IsIPBased = false;   // this run's lookup, or a stored one less than 7 days old

    bool operator==(const LocationData&) const = default;
};

class GeoLocation {
public:
    static constexpr const char* MOBILE_DATA_FIELD_ID = "65536";
    static constexpr const char* PROXY_DATA_FIELD_ID = "131072";
    static constexpr const char* LOOKUP_FIELD_ID = "2121734";
    static constexpr const char* GEOLOCATION_LATEST_KEY = "DEZ.LatestConfidentGeoLocation";
    static constexpr const char* GEOLOCATION_LATEST_REGION_KEY = "DEZ.LatestConfidentGeoLocationRegion";
    static constexpr const char* GEOLOCATION_REFRESH_KEY = "DEZ.GeoLocationRefresh";
    // A request that has not answered by then fails, so a hung one cannot block later lookups.
    static constexpr double REQUEST_TIMEOUT_SECONDS = 5;

    // Hands a location to `callback` once: at once (guarded) when this run's lookup succeeded or
    // the stored one is fresh; otherwise when the lookup ends or after `timeout` seconds of unscaled
    // frame time, with GetLocationData(). Starts a lookup unless one is running or the answer is at hand.
    static void RequestCountryCodeAsync(Listener<LocationData> callback, int timeout);
    // Without a request: this run's lookup, else the stored location when fresh (kept for the
    // run), else ("US", no continent, empty region, not IP-based).
    static LocationData GetLocationData();
    // The stored refresh moment plus 7 (30) days lies after the device's local now. An unparsable
    // stored moment throws.
    static bool IsFresh();
    static bool IsConfident();
    static bool IsRequesting();

    static std::string GetLastValidCountry();   // default "TR"
    static std::string GetLastValidRegion();    // default empty
    static void AddGeoLocation(const std::string& countryCode, const std::string& region);
    // Stores the device's local now as the 64-bit local date stamp (bit 63 set) in decimal.
    static void SetLastRefreshTime();
    // "0" reads as 0001-01-01; text that is not a 64-bit integer throws.
    static Engine::DateTime GetLastRefreshTime();

    // Whether the device is behind a proxy / on mobile data: callers that come while a query runs
    // share its answer; false when the query fails.
    static void IsUsingProxyAsync(Listener<bool> callback);
    static void IsUsingMobileDataAsync(Listener<bool> callback);

    // Routines on the framework's routine host.
    static Engine::Routine Request();
    static Engine::Routine InvokeCallback(Listener<LocationData> action, float timeout);
    static Engine::Routine RequestProxyField();
    static Engine::Routine RequestMobileDataField();

    // Tests: no location for the run, nothing requesting, no waiting callbacks.
    static void Reset();
};

}  // namespace Quenor::Ostrel
