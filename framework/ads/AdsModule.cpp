// Installs the ads services when this library is part of the program: the penalty's start-up step,
// the facade's two start-up steps (the refusing placeholders early, the serving network after
// the consent), what the analytics library reads back, and the pacing's first-session skip for
// the kernel's settings.
#include "framework/ads/Ads.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/core/Initializer.h"
#include "framework/core/OstrelData.h"
#include "framework/core/SuperUser.h"
#include "framework/monetization/AdsReadback.h"

namespace Quenor::Ostrel {

namespace {

const bool registered = [] {
    SuperUser::SetAdComponentsReloader(&Ads::ReloadAdComponents);
    Initializer::Provide("Quenor.Ostrel.PenaltyManager", "Init", &PenaltyManager::Init);
    Initializer::Provide("Quenor.Ostrel.Ads", "EarlyInit", &Ads::EarlyInit);
    Initializer::Provide("Quenor.Ostrel.Ads", "Init", &Ads::Init);
    AdsReadback::Provided().watchedInterstitialRatio = &PenaltyManager::GetWatchedInterstitialRatio;
    AdsReadback::Provided().rewardedInterReady = [] { return Ads::RewardedInter().IsReady(); };
    OstrelData::FirstSessionSkipReader() = [] {
        FullscreenAdConfig::Refresh();
        return FullscreenAdConfig::InterstitialConfig::FirstSessionSkip();
    };
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel
