// The ads system's shared vocabulary: ad types, the result codes of show attempts, the per-call
// overrides of the interstitial pacing and the mediation platforms.
#pragma once

#include <string>

namespace Quenor::Ostrel::Monetization {

// The member name starts the analytics event names of an ad type ("Inter_Attempt", ...).
enum class AdType { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2, RewardedInter = 3 };
std::string ToString(AdType type);

// How an interstitial check or show ends.
enum class AdAttemptResult {
    Success = 1,
    FailedToPlay = -80,
    SceneRestriction = -81,
    LowLevel = -90,
    NoAds = -91,
    Reengagement = -912,
    Cooldown = -92,
    LevelCooldown = -921,
    BGTimeout = -922,
    NoConnection = -93,
    NoConnectionWithFill = -931,
    LowEcpm = -95,
    InsufficientDays = -96,
    SessionLimit = -97,
    NoAdFirstSession = -98,
    NoFill = -99,
    NoFillFirstRequest = -991,
    NotReady = -100,
};

// How a rewarded show ends. The shared codes carry the interstitial's numbers, so a rewarded-or-
// interstitial show can hand an interstitial's number through unchanged.
enum class RewardedAttemptResult {
    Success = 1,
    Aborted = -1,
    FailedToPlay = -80,
    NoAds = -91,
    Cooldown = -92,
    NoConnection = -93,
    NoConnectionWithFill = -931,
    NoFill = -99,
    NoFillFirstRequest = -991,
    NotReady = -100,
};

// Per-call overrides of the interstitial checks; a negative number leaves the decision to the
// remote pacing configuration.
class AdConditionModifier {
public:
    double MinimumEcpm = -1;     // tested only when above the smallest positive double
    int MinimumLevel = -1;
    int Cooldown = -1;           // seconds
    bool IgnoreNoAds = false;
    bool ResetCooldown = true;
    int MaxAdsPerSession = -1;   // 0: no cap

    // The one modifier of a check or show that passes none.
    static const AdConditionModifier& Default();
};

}  // namespace Quenor::Ostrel::Monetization

namespace Quenor::Ostrel {

using Monetization::AdAttemptResult;
using Monetization::AdType;
using Monetization::RewardedAttemptResult;
using Monetization::ToString;

// The mediation platform that served an ad, for the attribution reports.
enum class Mediations { Max = 0, LevelPlay = 1, Admob = 2 };

}  // namespace Quenor::Ostrel
