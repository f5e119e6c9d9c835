/*
 * Refuses the game's ad calls with a log line instead of an ad. Banner calls also set two static
 * flags that every banner placeholder shares. An interstitial or rewarded attempt is logged,
 * reported to analytics and then answered through the callback, all before Show returns. The texts
 * that name a level or days ask for the threshold on each call, so they follow its present value.
 */
#include "framework/ads/AdPlaceholders.h"

#include "engine/core/Time.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/Log.h"
#include "framework/core/SuperUser.h"
#include "framework/user/SessionTracker.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
float SinceStart() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }
// Counts the days still to go, not the threshold itself: 3 required days on day 1 give "2", and
// once the threshold is passed the clamp keeps the text at "0".
std::string MissingDays(int required) { return std::to_string(std::max(0, required - SessionTracker::DaysSinceFirstOpen())); }
}  // namespace

// Clears only the destroy flag. A Hide made earlier stays in force, since ManualHide is changed by
// Show and Hide alone.
void BannerPlaceholderComponent::Create() {
    BannerPlaceholder::ManualDestroy = false;
    Log::Info("BNR", Text());
}
void BannerPlaceholderComponent::Destroy() {
    BannerPlaceholder::ManualDestroy = true;
    Log::Info("BNR", Text());
}
void BannerPlaceholderComponent::Show() {
    BannerPlaceholder::ManualHide = false;
    Log::Info("BNR", Text());
}
void BannerPlaceholderComponent::Hide() {
    BannerPlaceholder::ManualHide = true;
    Log::Info("BNR", Text());
}
void BannerPlaceholderComponent::Activate() { Log::Info("BNR", "Banner component can not be activated"); }
void BannerPlaceholderComponent::Deactivate() { Log::Info("BNR", "Banner component is already inactive"); }

std::string BannerLLPlaceholder::Text() const {
    return "Banner component is not initialized. (Low Level, Required Level: " + std::to_string(Ads::BannerMinimumLevel()) + ")";
}
std::string BannerInsufficientDaysPlaceholder::Text() const {
    return "Banner component is not initialized. (Insufficient days since first open, Required Days: " +
           MissingDays(Ads::BannerMinimumDays()) + ")\", Required Level: " + std::to_string(Ads::BannerMinimumLevel()) + ")";
}

// Code() and ShowText() are virtual, so a subclass changes the logged reason, the analytics result
// and the callback's answer without overriding Show. The callback comes last, so the attempt is
// already reported when the game reacts; an empty one is skipped.
void InterstitialPlaceholder::Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback,
                                   const AdConditionModifier*) {
    Log::Info("INT", ShowText());
    Analytics::LogInterAdAttemptEvent(AdType::Inter, screen.ToString(), reason, Code());
    if (callback) callback(Code());
}
void InterstitialPlaceholder::SkipNextBgInter(bool) { Log::Info("INT", Text()); }
void InterstitialPlaceholder::SetBGInterScreenActive(bool) { Log::Info("INT", Text()); }
// With no impression to count from, the application's start stands in for it: 90 seconds after
// launch this answers 90.
float InterstitialPlaceholder::TimeSinceLastImpression() const { return SinceStart(); }
void InterstitialPlaceholder::Activate() { Log::Info("INT", "Component can not be activated"); }
void InterstitialPlaceholder::Deactivate() { Log::Info("INT", "Component is already inactive"); }

void InterstitialLLPlaceholder::Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback,
                                     const AdConditionModifier* modifier) {
    ++SuperUser::InterStats.LowLevelCount;
    // The qualified call avoids recursion into this override, while Code() inside it still
    // resolves to LowLevel.
    InterstitialPlaceholder::Show(screen, reason, std::move(callback), modifier);
}
std::string InterstitialLLPlaceholder::Text() const {
    return "Component is not initialized. (Low Level, Required Level: " + std::to_string(Ads::InterstitialMinimumLevel()) + ")";
}
std::string InterstitialInsufficientDaysPlaceholder::ShowText() const {
    return "Component is not initialized. (Insufficient days since first open, Required Days: " +
           MissingDays(Ads::InterstitialMinimumDays()) + ")";
}

// Has no virtual code as the interstitial one does: the log, the analytics event and the callback
// all carry NotReady.
void RewardedPlaceholder::Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) {
    Log::Info("RWD", "Component is not initialized");
    Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, screen.ToString(), reason, RewardedAttemptResult::NotReady);
    if (callback) callback(RewardedAttemptResult::NotReady);
}
float RewardedPlaceholder::TimeSinceLastImpression() const { return SinceStart(); }
void RewardedPlaceholder::Activate() { Log::Info("RWD", "Component can not be activated"); }
void RewardedPlaceholder::Deactivate() { Log::Info("RWD", "Component is already inactive"); }

}  // namespace Quenor::Ostrel::Monetization::Internal
