// The player's record across runs: the progress level, permanent and temporary no-ads and pro
// grants, the fixed user group, the first version, the installer of an unknown store, the social
// login id and the first-run activity events. Everything lives in the preferences store.
//
// Temporary grants are measured in days on the network clock (DateTimeAPI). One asked for before
// that clock has server time waits in a queue with the device time of the request, and is applied
// when server time arrives, shortened by the wait. A tester's forced-ads setting (SuperUser)
// overrides every grant in HasNoAds. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

enum class NoAdsReason : std::int32_t { Default = 0, Reengagement = 1 };
// The value's name, or its number when it names none.
std::string ToString(NoAdsReason reason);

// A temporary no-ads grant waiting for server time.
struct PendingNoAdsGrant {
    float days = 0;
    std::int32_t reason = 0;   // a NoAdsReason
    std::string queuedAtUtc;   // date text of DateTimeAPI::UtcNow at the request
};

struct PendingProGrant {
    float days = 0;
    std::string queuedAtUtc;
};

class UserData {
public:
    static constexpr const char* PROGRESS_KEY = "DEZ.Progress";
    static constexpr const char* NO_ADS_KEY = "DEZ.NoAds";
    static constexpr const char* PRO_KEY = "DEZ.Pro";
    static constexpr const char* TEMP_NO_ADS_KEY = "DEZ.TempNoAds";
    static constexpr const char* TEMP_NO_ADS_PENDING_KEY = "DEZ.TempNoAds.Pending";
    static constexpr const char* TEMP_PRO_KEY = "DEZ.TmpPro";
    static constexpr const char* TEMP_PRO_PENDING_KEY = "DEZ.TmpPro.Pending";
    static constexpr const char* GROUP_KEY = "DEZ.Group";
    static constexpr const char* FIRST_VERSION_KEY = "DEZ.Version.First";
    static constexpr const char* INSTALL_SOURCE_KEY = "DEZ.InstallSource";
    static constexpr const char* SCREEN_RESOLUTION_KEY = "DEZ.ScreenResolution";
    static constexpr const char* ACTIVITY_TICK_EVENT_KEY = "DEZ.ActivityTickEvent";
    static constexpr const char* FBID_KEY = "DEZ.FBID";
    // Permanent grants hold exactly these; any other value means not granted.
    static constexpr int NO_ADS_MARKER = 703541;
    static constexpr int PRO_MARKER = 418296;
    static constexpr float ACTIVITY_TICK_INTERVAL = 5;
    static constexpr float ACTIVITY_TICK_EVENT_LEVELS[12] = {5, 5, 5, 10, 10, 10, 20, 20, 20, 30, 30, 30};
    static constexpr int SERVER_TIME_TIMEOUT = 4;
    static constexpr const char* LOG_TAG = "ADS";

    // Start-up: screen size, expiry checks, the store and device facts, first version, group, the
    // server-time drain and the activity tick.
    static void Init();

    static int GetProgress();
    // Only upwards (any way in super-user mode), never past the last level.
    static void SetProgress(int progress);
    // A negative level is ignored.
    static void SetLastLevel(int level);
    static void AddProgressListener(Listener<int> listener);
    static void RemoveProgressListener(const Listener<int>& listener);
    static void AddLastLevelReachedListener(Listener<> listener);
    static void RemoveLastLevelReachedListener(const Listener<>& listener);

    // True while ads are suppressed; else the forced-ads setting when there is one; otherwise any
    // temporary or permanent no-ads, or pro.
    static bool HasNoAds();
    // Keeps ads off for a while (a store-screenshot capture) in memory only: nothing is stored, so a
    // failure or a kill in between can never leave the player with a grant. The no-ads listeners
    // hear a change of HasNoAds.
    static void SetAdsSuppressed(bool suppressed);
    static bool AdsSuppressed();
    static bool HasPermanentNoAds();
    // A record counts, expired or not, until the expiry check removes it.
    static bool HasTempNoAds();
    static NoAdsReason GetTempNoAdsReason();
    static void SetNoAds();
    static void RevokeNoAds();
    static void SetTempNoAds(float days, NoAdsReason reason);
    [[deprecated("Use SetTempNoAds(float days, NoAdsReason reason) instead. The reason is required so the ad routing can pick "
                 "the correct placeholder and analytics can tag the grant.")]]
    static void SetTempNoAds(float days);
    static void RevokeTempNoAds();
    static bool HasPro();
    static bool HasTempPro();
    static void SetPro();
    static void RevokePro();
    static void SetTempPro(float days);
    static void RevokeTempPro();
    static void AddNoAdsStatusListener(Listener<bool> listener);
    static void RemoveNoAdsStatusListener(const Listener<bool>& listener);
    static void AddNoAdsPermanentStatusListener(Listener<bool> listener);
    static void RemoveNoAdsPermanentStatusListener(const Listener<bool>& listener);
    static void AddProStatusListener(Listener<bool> listener);
    static void RemoveProStatusListener(const Listener<bool>& listener);

    static int GetGroup();
    // The group is below `limit`: `limit` percent of players.
    static bool GroupIncludes(int limit) { return GetGroup() < limit; }
    static std::string GetFirstVersion();
    // No first version stored, or it is the running version.
    static bool IsNewUser();
    static std::string GetFBID();
    static void SetFBID(const std::string& id);
    static void SetInstallerPackageName(const std::string& packageName);

    // Tests: no listeners, no re-checks, no tick, nothing cached; the stored record stays.
    static void Reset();
};

LEXORA_DECLARE_TYPE(PendingNoAdsGrant);

LEXORA_DECLARE_TYPE(PendingProGrant);

}  // namespace Quenor::Ostrel
