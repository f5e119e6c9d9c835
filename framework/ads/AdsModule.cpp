// Installs the ads services when this library is part of the program: the penalty's start-up step,
// the facade's start as far as it is built (the pacing configuration, read then and after every
// successful fetch), what the analytics library reads back, and the pacing's first-session skip for
// the kernel's settings.
#include "framework/ads/AdsStandIns.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/core/Initializer.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/SuperUser.h"
#include "framework/monetization/AdsReadback.h"

namespace Quenor::Ostrel {

namespace {

void RefreshAfterFetch(bool success) {
    if (success) FullscreenAdConfig::Refresh();
}

void AdsInit() {
    FullscreenAdConfig::Refresh();
    RemoteConfigManager::AddFetchListener(Listener<bool>(&RefreshAfterFetch));
    RemoteConfigManager::AddPeriodicFetchListener(Listener<>(&FullscreenAdConfig::Refresh));
}

const bool registered = [] {
    SuperUser::SetAdComponentsReloader(&Ads::ReloadAdComponents);
    Initializer::Provide("Quenor.Ostrel.PenaltyManager", "Init", &PenaltyManager::Init);
    Initializer::Provide("Quenor.Ostrel.Ads", "Init", &AdsInit);
    AdsReadback::Provided().watchedInterstitialRatio = &PenaltyManager::GetWatchedInterstitialRatio;
    AdsReadback::Provided().rewardedInterReady = &Ads::RewardedInter::IsReady;
    OstrelData::FirstSessionSkipReader() = [] {
        FullscreenAdConfig::Refresh();
        return FullscreenAdConfig::InterstitialConfig::FirstSessionSkip();
    };
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel
