/*
 * Decides, per ad type, whether the game gets the network's real controller or a placeholder that
 * stands for the reason of refusal. A check reads the player's state and thresholds, then either
 * installs a placeholder or activates the real controller, reusing the stored one or asking the
 * adapter to create it. The choice is made only when a check runs, so a change in progress, days
 * or no-ads shows after the next check.
 */
#include "framework/ads/BaseAdManager.h"

#include <strings.h>

#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseBannerController.h"
#include "framework/ads/BaseInterstitialController.h"
#include "framework/ads/BaseRewardedController.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/SuperUser.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Ads {
namespace {
// Any other text means that both thresholds are required.
bool IsOr(const std::string& text) { return strcasecmp(text.c_str(), "OR") == 0; }
}  // namespace
int BannerMinimumLevel() { return Monetization::BannerConfig::BannerMinLevel(); }
int BannerMinimumDays() { return Monetization::BannerConfig::BannerMinDays(); }
bool IsBannerConstraintLogicOr() { return IsOr(Monetization::BannerConfig::ConstraintConfig()); }
int InterstitialMinimumLevel() { return FullscreenAdConfig::InterstitialConfig::MinLevel(); }
int InterstitialMinimumDays() { return FullscreenAdConfig::InterstitialConfig::MinRequiredDays(); }
bool IsInterConstraintLogicOr() { return IsOr(FullscreenAdConfig::InterstitialConfig::ConstraintLogic()); }
}  // namespace Quenor::Ostrel::Ads

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
// One static instance per placeholder type, shared by all managers, so the reference handed out
// does not depend on a manager's lifetime.
template <class T> T& Fallback() {
    static T placeholder;
    return placeholder;
}

struct Tests {
    bool level;
    bool days;
};
// With level 12 of 10 but day 0 of 3, the OR logic passes and the AND logic fails.
bool Passes(Tests t, bool orLogic) { return orLogic ? (t.level || t.days) : (t.level && t.days); }
bool FirstSessionSkipped() { return SessionTracker::IsFirstSessionEver() && OstrelData::GetFirstSessionSkip(); }
}  // namespace

IBannerController& BaseAdManager::Banner() {
    return _banner.Active() ? *_banner.Active() : Fallback<BannerPlaceholderComponent>();
}
IInterstitialController& BaseAdManager::Interstitial() {
    return _inter.Active() ? *_inter.Active() : Fallback<InterstitialPlaceholder>();
}
IRewardedController& BaseAdManager::RewardedVideo() {
    return _rewarded.Active() ? *_rewarded.Active() : Fallback<RewardedPlaceholder>();
}

// A permanent no-ads or a pro status outranks the temporary grant: with either one this is false,
// and the banner check then treats the player as having full no-ads.
bool BaseAdManager::IsReengagementNoAds() {
    return UserData::HasTempNoAds() && UserData::GetTempNoAdsReason() == NoAdsReason::Reengagement && !UserData::HasPermanentNoAds() &&
           !UserData::HasPro();
}

// Returns true only when the adapter created the component during this call; reusing a stored
// controller or falling back to the placeholder gives false.
bool BaseAdManager::ActivateBannerComponentInternal() {
    if (auto* stored = dynamic_cast<BaseBannerController*>(_banner.Stored())) {
        _banner.SetStored();
        stored->RefreshAdUnitIds();
        return false;
    }
    // A stored controller of another base is reactivated as well, but has no ad unit ids to
    // refresh through this interface.
    if (_banner.Stored()) {
        _banner.SetStored();
        return false;
    }
    if (ActivateBannerComponent()) {
        // Initialize runs at creation only, since later activations take the stored path above. It
        // relies on the adapter having installed its controller through the setter before
        // returning true.
        if (auto* real = dynamic_cast<BaseBannerController*>(_banner.Active())) real->Initialize();
        return true;
    }
    _banner.Install<BannerPlaceholderComponent>();
    return false;
}

bool BaseAdManager::ActivateInterstitialComponentInternal() {
    if (auto* stored = dynamic_cast<BaseInterstitialController*>(_inter.Stored())) {
        _inter.SetStored();
        stored->RefreshAdUnitIds();
        return false;
    }
    if (ActivateInterstitialComponent()) {
        if (auto* real = dynamic_cast<BaseInterstitialController*>(_inter.Active())) real->Initialize();
        return true;
    }
    // The adapter declined to create a controller, so the slot must still receive something that
    // refuses.
    _inter.Install<InterstitialPlaceholder>();
    return false;
}

bool BaseAdManager::ActivateRewardedVideoComponentInternal() {
    if (auto* stored = dynamic_cast<BaseRewardedController*>(_rewarded.Stored())) {
        _rewarded.SetStored();
        stored->RefreshAdUnitIds();
        return false;
    }
    if (ActivateRewardedVideoComponent()) {
        if (auto* real = dynamic_cast<BaseRewardedController*>(_rewarded.Active())) real->Initialize();
        return true;
    }
    _rewarded.Install<RewardedPlaceholder>();
    return false;
}

// The order sets the priority: a forced-ads status overrides everything, then no-ads, then the
// thresholds. Forcing ads on therefore shows banners even to a player with no-ads.
void BaseAdManager::CheckBannerComponent() {
    if (SuperUser::HasForcedAdsStatus()) {
        if (SuperUser::GetForcedAds())
            ActivateBannerComponentInternal();
        else
            _banner.Install<BannerVipPlaceholder>();
        return;
    }
    // The re-engagement grant alone does not remove the banner; it goes on to the threshold tests.
    if (UserData::HasNoAds() && !IsReengagementNoAds()) {
        _banner.Install<BannerVipPlaceholder>();
        return;
    }
    const Tests t{UserData::GetProgress() >= Ads::BannerMinimumLevel(), SessionTracker::DaysSinceFirstOpen() >= Ads::BannerMinimumDays()};
    if (Passes(t, Ads::IsBannerConstraintLogicOr()))
        ActivateBannerComponentInternal();
    else if (!t.days)
        _banner.Install<BannerInsufficientDaysPlaceholder>();
    else
        _banner.Install<BannerLLPlaceholder>();
}

void BaseAdManager::CheckInterstitialComponent() {
    // A forced status bypasses the re-engagement and threshold tests, but the first-session skip
    // still holds.
    if (SuperUser::HasForcedAdsStatus()) {
        if (FirstSessionSkipped())
            _inter.Install<InterstitialFirstSessionPlaceholder>();
        else
            ActivateInterstitialComponentInternal();
        return;
    }
    // Tested before the first-session skip, so a player to whom both apply gets the re-engagement
    // placeholder.
    if (IsReengagementNoAds()) {
        _inter.Install<InterstitialReengagementPlaceholder>();
        return;
    }
    if (FirstSessionSkipped()) {
        _inter.Install<InterstitialFirstSessionPlaceholder>();
        return;
    }
    // Built one level early so that an ad is loaded by the time it may show.
    const Tests t{UserData::GetProgress() >= Ads::InterstitialMinimumLevel() - 1 || Ads::LowLevelInterstitialPreparation,
                  SessionTracker::DaysSinceFirstOpen() >= Ads::InterstitialMinimumDays()};
    // With a minimum level of 10, progress 9 already passes the level test. Low-level preparation
    // passes it at any progress, yet under AND logic the days must still be reached.
    if (Passes(t, Ads::IsInterConstraintLogicOr()))
        ActivateInterstitialComponentInternal();
    else if (!t.days)
        _inter.Install<InterstitialInsufficientDaysPlaceholder>();
    else
        _inter.Install<InterstitialLLPlaceholder>();
}

// Rewarded videos have no gating: neither no-ads nor level nor days is looked at.
void BaseAdManager::CheckRewardedVideoComponent() { ActivateRewardedVideoComponentInternal(); }

// Acts only while the real controller is active, so a placeholder that carries a specific reason
// is left alone. The slot deactivates the controller but keeps it, ready for the next activation.
void BaseAdManager::DeactivateBannerComponent() {
    if (_banner.ActiveIsStored()) _banner.Set(std::make_unique<BannerPlaceholderComponent>());
}
void BaseAdManager::DeactivateInterstitialComponent() {
    if (_inter.ActiveIsStored()) _inter.Set(std::make_unique<InterstitialPlaceholder>());
}
void BaseAdManager::DeactivateRewardedComponent() {
    if (_rewarded.ActiveIsStored()) _rewarded.Set(std::make_unique<RewardedPlaceholder>());
}

void AdManagerPlaceholder::InitializeSDK() {
    if (InitInvoked) return;
    InitInvoked = true;
    Log::Info("ADS", "Ad manager placeholder initialized.");
}
// A placeholder is never stored, so each activation on this manager comes back here and replaces
// the previous component. References taken before that are then dangling.
bool AdManagerPlaceholder::ActivateBannerComponent() {
    SetBannerComponent(std::make_unique<BannerPlaceholderComponent>());
    return true;
}
bool AdManagerPlaceholder::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_unique<InterstitialPlaceholder>());
    return true;
}
bool AdManagerPlaceholder::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_unique<RewardedPlaceholder>());
    return true;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
