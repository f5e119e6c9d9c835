// Installs the ads services when this library is part of the program: the penalty's start-up step,
// the facade's two start-up steps (the refusing placeholders early, the rules' networks after the
// consent), the test network off Android, what the analytics library reads back, and the pacing's
// first-session skip for the kernel's settings.
#include "framework/ads/Ads.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/core/Initializer.h"
#include "framework/core/OstrelData.h"
#include "framework/core/SuperUser.h"
#include "framework/monetization/AdsReadback.h"

namespace Quenor::Ostrel {

namespace {

#ifndef __ANDROID__
// The test network "test": on the desktop it fills by itself and shows its ads on the test-ad page.
std::unique_ptr<Monetization::Internal::IAdManager> MakeTestAdManager() {
    Monetization::Internal::TestAdSdk::UseDesktopPage();
    return std::make_unique<Monetization::Internal::TestAdManager>();
}
#endif

const bool registered = [] {
#ifndef __ANDROID__
    Ads::RegisterAdManager("Test", &MakeTestAdManager);
#endif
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
