/*
 * Keeps both configurations in one static holder that is filled on first use. Accessors go through
 * Constructed, which registers for analytics user-property changes and triggers the first Refresh;
 * later changes refresh again. Refresh swaps in new objects and does not edit the old ones, so a
 * shared pointer taken earlier still shows the values it was taken with. The cooldown and
 * required-time functions derive their results from these values and the caller's progress.
 */
#include "framework/ads/FullscreenAdConfig.h"

#include <algorithm>
#include <strings.h>

#include "framework/analytics/Analytics.h"
#include "framework/core/RemoteConfigManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Core::Monetization::InterConfig;

namespace {
// Both pointers start with default objects and are never null, because the accessors dereference
// them unchecked.
struct Held {
    std::shared_ptr<const InterConfig> inter = std::make_shared<InterConfig>();
    std::shared_ptr<const BGInterConfig> background = std::make_shared<BGInterConfig>();
    bool constructed = false;
};
Held& H() {
    // Created on the first call, so use from another file's static initialiser does not depend on
    // initialisation order.
    static Held held;
    return held;
}

// The first use reads both values and follows every analytics user-property change.
Held& Constructed() {
    Held& h = H();
    if (!h.constructed) {
        // Set before Refresh is called: Refresh comes back to Constructed while the flag is false,
        // and the two would call each other without end.
        h.constructed = true;
        Analytics::AddUserPropertyChangeListener(Listener<std::string>(&FullscreenAdConfig::RefreshForUserProperty));
        FullscreenAdConfig::Refresh();
    }
    return h;
}

// The reference stays valid only while the holder or someone else owns the object. Do not keep it
// across a Refresh; take the shared pointer from Interstitial or Background for that.
const InterConfig& I() { return *Constructed().inter; }
const BGInterConfig& B() { return *Constructed().background; }

// A period of 0 (or below) makes the step term 0.
int Steps(int progress, int period) { return period > 0 ? progress / period : 0; }
}  // namespace

void FullscreenAdConfig::Refresh() {
    Held& h = H();
    if (!h.constructed) {
        Constructed();   // registers the listener and comes back here
        return;
    }
    // Both values are read before either pointer is replaced. The fallback is a new default
    // object, not the current configuration.
    std::shared_ptr<const InterConfig> inter = RemoteConfigManager::GetJsonClass<InterConfig>(INTER_CONFIG_KEY, std::make_shared<InterConfig>());
    std::shared_ptr<const BGInterConfig> background =
        RemoteConfigManager::GetJsonClass<BGInterConfig>(BG_INTER_CONFIG_KEY, std::make_shared<BGInterConfig>());
    // A null result is replaced by defaults, which keeps the holder's pointers non-null.
    h.inter = inter ? inter : std::make_shared<InterConfig>();
    h.background = background ? background : std::make_shared<BGInterConfig>();
}

// The property's name does not matter: a change of any one reloads both configurations.
void FullscreenAdConfig::RefreshForUserProperty(const std::string&) { Refresh(); }

int FullscreenAdConfig::InterstitialConfig::MinLevel() { return I().minLevel; }
int FullscreenAdConfig::InterstitialConfig::MinRequiredDays() { return I().minRequiredDays; }
int FullscreenAdConfig::InterstitialConfig::DefaultInterval() { return I().defaultInterval; }
std::string FullscreenAdConfig::InterstitialConfig::ConstraintLogic() { return I().constraintLogic; }
int FullscreenAdConfig::InterstitialConfig::IntervalChange() { return I().intervalChange; }
int FullscreenAdConfig::InterstitialConfig::IntervalChangeLevelPeriod() { return I().intervalChangeLevelPeriod; }
int FullscreenAdConfig::InterstitialConfig::LevelInterval() { return I().levelInterval; }
int FullscreenAdConfig::InterstitialConfig::MinimumInterval() { return I().minimumInterval; }
bool FullscreenAdConfig::InterstitialConfig::FirstSessionSkip() { return I().firstSessionSkip; }
int FullscreenAdConfig::InterstitialConfig::MaxInterPerSession() { return I().maxInterPerSession; }
bool FullscreenAdConfig::InterstitialConfig::ResetCooldownAfterRewarded() { return I().resetCooldownAfterRewarded; }
bool FullscreenAdConfig::InterstitialConfig::DisableB2B() { return I().disableB2B; }

int FullscreenAdConfig::BackgroundInterConfig::RequiredTime() { return B().requiredTime; }
int FullscreenAdConfig::BackgroundInterConfig::RequiredTimeChange() { return B().requiredTimeChange; }
int FullscreenAdConfig::BackgroundInterConfig::RequiredTimeChangeLevelPeriod() { return B().requiredTimeChangeLevelPeriod; }
int FullscreenAdConfig::BackgroundInterConfig::MinimumRequiredTime() { return B().minimumRequiredTime; }
int FullscreenAdConfig::BackgroundInterConfig::MaximumRequiredTime() { return B().maximumRequiredTime; }
int FullscreenAdConfig::BackgroundInterConfig::MinimumLevel() { return B().minimumLevel; }
int FullscreenAdConfig::BackgroundInterConfig::Timeout() { return B().timeout; }
// Returns a copy. No value at all differs from an empty set, so callers have to test for it before
// reading.
std::optional<std::set<std::string>> FullscreenAdConfig::BackgroundInterConfig::RestrictedScenes() { return B().restrictedScenes; }
bool FullscreenAdConfig::BackgroundInterConfig::PreBgInterScreenEnabled() { return B().preBgInterScreenEnabled; }

// Only the whole word counts, in any case: "or" matches, while "AND", an empty text or "OR " with
// a space gives false.
bool FullscreenAdConfig::ConstraintIsOr() { return strcasecmp(I().constraintLogic.c_str(), "OR") == 0; }

// Steps uses integer division, so the interval changes only at full periods. With default 60,
// change -5, period 10 and minimum 30, progress 25 makes 2 steps and gives 50; progress 80 would
// give 20 and is raised to 30.
int FullscreenAdConfig::InterstitialCooldown(int progress) {
    const InterConfig& c = I();
    return std::max(c.minimumInterval, c.defaultInterval + c.intervalChange * Steps(progress, c.intervalChangeLevelPeriod));
}

// Applies one bound, chosen by the direction of change. With required time 30, change 5, period 10
// and maximum 45, progress 20 gives 40 and progress 50 gives 45 instead of 55. A change of 0 also
// uses the maximum, and a maximum left out is 0, so the result then cannot exceed 0.
int FullscreenAdConfig::BackgroundRequiredTime(int progress) {
    const BGInterConfig& c = B();
    const int time = c.requiredTime + c.requiredTimeChange * Steps(progress, c.requiredTimeChangeLevelPeriod);
    return c.requiredTimeChange < 0 ? std::max(time, c.minimumRequiredTime) : std::min(time, c.maximumRequiredTime);
}

// Callers that read several fields should hold this pointer: a Refresh in between cannot mix old
// and new values in it.
std::shared_ptr<const InterConfig> FullscreenAdConfig::Interstitial() { return Constructed().inter; }
std::shared_ptr<const BGInterConfig> FullscreenAdConfig::Background() { return Constructed().background; }

void FullscreenAdConfig::Reset() {
    // Must come before the holder is replaced, which clears the flag tested here. Left registered,
    // the listener would be added a second time on the next use.
    if (H().constructed) Analytics::RemoveUserPropertyChangeListener(Listener<std::string>(&FullscreenAdConfig::RefreshForUserProperty));
    H() = Held{};
}

}  // namespace Quenor::Ostrel

// Type descriptions of FullscreenAdConfig.h.
namespace Quenor::Ostrel::Core::Monetization {
// Ties the fields to their remote JSON keys. Renaming an alias makes values already published
// under the old key fall back to defaults.
LEXORA_TYPE(InterConfig, "Ostrel.Core.Monetization.InterConfig") {
    using Quenor::Ostrel::JsonAlias;
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(minLevel).Mark(JsonAlias{"min_level"});
    LEXORA_FIELD(minRequiredDays).Mark(JsonAlias{"min_required_days"});
    LEXORA_FIELD(constraintLogic).Mark(JsonAlias{"constraint_logic"});
    LEXORA_FIELD(defaultInterval).Mark(JsonAlias{"default"});
    LEXORA_FIELD(intervalChange).Mark(JsonAlias{"change"});
    LEXORA_FIELD(intervalChangeLevelPeriod).Mark(JsonAlias{"every_x_levels"});
    LEXORA_FIELD(levelInterval).Mark(JsonAlias{"level_interval"});
    LEXORA_FIELD(minimumInterval).Mark(JsonAlias{"minimum"});
    LEXORA_FIELD(firstSessionSkip).Mark(JsonAlias{"first_session_skip"});
    LEXORA_FIELD(maxInterPerSession).Mark(JsonAlias{"max_inter_per_session"});
    LEXORA_FIELD(resetCooldownAfterRewarded).Mark(JsonAlias{"reset_cooldown_after_rewarded"});
    LEXORA_FIELD(disableB2B).Mark(JsonAlias{"disable_b2b"});
}
}  // namespace Quenor::Ostrel::Core::Monetization
namespace Quenor::Ostrel {
LEXORA_TYPE(BGInterConfig, "Quenor.Ostrel.BGInterConfig") {
    using Quenor::Ostrel::JsonAlias;
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(requiredTime).Mark(JsonAlias{"required_time"});
    LEXORA_FIELD(requiredTimeChange).Mark(JsonAlias{"required_time_change"});
    // The same key as in the interstitial configuration, but read from a separate remote value;
    // the two periods are independent.
    LEXORA_FIELD(requiredTimeChangeLevelPeriod).Mark(JsonAlias{"every_x_levels"});
    LEXORA_FIELD(minimumRequiredTime).Mark(JsonAlias{"minimum_required_time"});
    LEXORA_FIELD(maximumRequiredTime).Mark(JsonAlias{"maximum_required_time"});
    LEXORA_FIELD(minimumLevel).Mark(JsonAlias{"minimum_level"});
    LEXORA_FIELD(timeout).Mark(JsonAlias{"timeout"});
    LEXORA_FIELD(restrictedScenes).Mark(JsonAlias{"restrictions"});
    LEXORA_FIELD(preBgInterScreenEnabled).Mark(JsonAlias{"pre_bg_inter_screen_enabled"});
}
}  // namespace Quenor::Ostrel
