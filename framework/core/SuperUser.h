// The super-user (administrator) mode: whether it is on, the tester's settings (verbose log, forced
// ads, forced mediation, remote-config overrides, screenshot switch) in the "OSQPD.SuperUser"
// domain, the ad counters the admin panels show, and the listeners told when the user switches the
// mode on. The admin components and the secret tap pattern are the admin tools'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"

namespace Quenor::Ostrel {

struct AdStats {
    std::int32_t ImpressionCount = 0;
    std::int32_t NoFillCount = 0;
};

struct DetailedAdStats {
    std::int32_t ImpressionCount = 0;
    std::int32_t NoFillCount = 0;
    std::int32_t NoConnectionCount = 0;
    std::int32_t CooldownCount = 0;
    std::int32_t LowLevelCount = 0;
    std::int32_t LowEcpmCount = 0;
};

class SuperUser {
public:
    static constexpr const char* DOMAIN = "OSQPD.SuperUser";
    static constexpr const char* PD_DOMAIN = DOMAIN;
    static constexpr const char* CODE_KEY = "Code";
    static constexpr const char* VERBOSE_KEY = "VerboseMode";
    static constexpr const char* FULLY_BLOCKED_KEY = "FullyBlocked";
    static constexpr const char* FORCED_ADS_KEY = "ForcedAds";
    static constexpr const char* FORCE_MEDIATION_KEY = "ForceMediation";
    static constexpr const char* MODIFIED_REMOTE_CONFIG_KEY = "ModifiedRemoteConfig";
    static constexpr const char* SCREENSHOT_ACTIVE_KEY = "ScreenshotActive";
    static constexpr std::int32_t FORCED_ADS_ON = 9999;
    static constexpr const char* LOG_TAG = "ADMIN";

    // Test purchase outcome the monetization panel shows: 1 buy, -1 fail.
    static inline std::int32_t PurchaseResult = 1;
    // Raised by the ad controllers, shown by the monetization panel.
    static inline AdStats BannerStats;
    static inline AdStats RewardedStats;
    static inline DetailedAdStats InterStats;

    // The stored code equals the remote administrator key ("DEZ_admin_key", which has no shipped
    // default: without a fetched key no code matches), or the editor, or a debug build.
    static bool IsActive();
    // "VerboseMode" stored true, or the product's name holds "Ostrel".
    static bool VerboseModeActive();
    // Verbose: level 4, the flag stored, "Verbose mode activated"; otherwise the flag deleted and the
    // level Info while active, else Suppress.
    static void SetLogLevel(LogLevel level);
    // Sets up the mode now and again after every remote-configuration fetch.
    static void Init();

    // A stored "ForcedAds" (any value) overrides every no-ads grant: 9999 forces ads on, anything
    // else off.
    static bool HasForcedAdsStatus();
    static bool GetForcedAds();
    // Each then lets the ad components re-check at once.
    static void ForceAds(bool force);
    static void RevokeForcedAdsStatus();
    // The ads library's re-check of its ad components (Ads::ReloadAdComponents), installed when it
    // is part of the program; none: nothing to re-check.
    static void SetAdComponentsReloader(std::function<void()> reload);

    // An empty name deletes the setting.
    static void SetForcedMediation(const std::string& value);
    static bool HasForcedMediation();
    static std::string GetForcedMediation();
    static void SetScreenshotActive(bool active);
    static bool GetScreenshotActive();
    // The tester's remote-config overrides in the key/value text format; empty when none.
    static std::string GetModifiedRemoteConfigString();
    static void SetModifiedRemoteConfigString(const std::string& text);

    // Hides the admin panel.
    static void CloseAdminPanel();
    // Hides the admin objects, forgets the code, blocks gesture entry for good, clears the forced
    // mediation and the overrides, and drops the verbose flag. Forced ads and the screenshot switch
    // stay; a debug build stays active.
    static void Deactivate();

    static void AddAdminActivatedListener(Listener<> listener);
    static void RemoveAdminActivatedListener(const Listener<>& listener);
    // The user switched the mode on: the admin components are set up, then the listeners are called
    // once, directly (not guarded).
    static void NotifyAdminActivated();
    static void Reset();   // tests: no listeners, counters and purchase result as at start (the reloader stays)

private:
    static void Configure();
    static void SetUpAdminComponents();
};

}  // namespace Quenor::Ostrel
