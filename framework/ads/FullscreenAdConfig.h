// The one holder of the two remote configurations that pace full-screen ads: the interstitial pacing
// ("DEZ_inter_config") and the background interstitial ("DEZ_background_interstitial"). Each refresh
// replaces both whole (a key a remote value lacks takes a new configuration's default, never the
// previous value); readers see one consistent configuration.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel::Core::Monetization {

// The interstitial pacing; the JSON keys are the aliases, the field names are read as well.
struct InterConfig {
    int minLevel = 0;
    int minRequiredDays = 0;
    std::string constraintLogic = "AND";
    int defaultInterval = 0;
    int intervalChange = 0;
    int intervalChangeLevelPeriod = 0;
    int levelInterval = 0;
    int minimumInterval = 0;
    bool firstSessionSkip = false;
    int maxInterPerSession = 0;   // 0: no cap
    bool resetCooldownAfterRewarded = false;
    bool disableB2B = false;
};

LEXORA_DECLARE_TYPE(InterConfig);

}  // namespace Quenor::Ostrel::Core::Monetization

namespace Quenor::Ostrel {

// The interstitial offered when the player comes back to the app.
struct BGInterConfig {
    int requiredTime = 0;
    int requiredTimeChange = 0;
    int requiredTimeChangeLevelPeriod = 0;
    int minimumRequiredTime = 0;
    int maximumRequiredTime = 0;
    int minimumLevel = 0;
    int timeout = -1;   // below 1: no time-out
    std::optional<std::set<std::string>> restrictedScenes;
    bool preBgInterScreenEnabled = false;
};

LEXORA_DECLARE_TYPE(BGInterConfig);

class FullscreenAdConfig {
public:
    static constexpr const char* INTER_CONFIG_KEY = "DEZ_inter_config";
    static constexpr const char* BG_INTER_CONFIG_KEY = "DEZ_background_interstitial";

    static void Refresh();
    static void RefreshForUserProperty(const std::string& propertyName);

    struct InterstitialConfig {
        static int MinLevel();
        static int MinRequiredDays();
        static int DefaultInterval();
        static std::string ConstraintLogic();
        static int IntervalChange();
        static int IntervalChangeLevelPeriod();
        static int LevelInterval();
        static int MinimumInterval();
        static bool FirstSessionSkip();
        static int MaxInterPerSession();
        static bool ResetCooldownAfterRewarded();
        static bool DisableB2B();
    };
    struct BackgroundInterConfig {
        static int RequiredTime();
        static int RequiredTimeChange();
        static int RequiredTimeChangeLevelPeriod();
        static int MinimumRequiredTime();
        static int MaximumRequiredTime();
        static int MinimumLevel();
        static int Timeout();
        static std::optional<std::set<std::string>> RestrictedScenes();
        static bool PreBgInterScreenEnabled();
    };

    // What the controllers derive. "OR" (any case) lets the level or the days condition suffice.
    static bool ConstraintIsOr();
    // max(minimum, default + change × (progress ÷ every_x_levels)); a period of 0 gives no step.
    static int InterstitialCooldown(int progress);
    // required_time + change × (progress ÷ every_x_levels), raised to the minimum when the change is
    // negative, else lowered to the maximum.
    static int BackgroundRequiredTime(int progress);

    static std::shared_ptr<const Core::Monetization::InterConfig> Interstitial();
    static std::shared_ptr<const BGInterConfig> Background();

    static void Reset();   // tests: the defaults again, the user-property listener registered anew
};

}  // namespace Quenor::Ostrel
