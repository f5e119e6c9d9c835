// The ads facade, the game's only way to its ads: one serving ad manager (the test network "test"
// off Android, else the refusing "Placeholder" network), answering with refusing placeholders from
// EarlyInit and with the network's controllers once Init (the post-privacy step) has run. Each read
// returns the component in force at that moment: keep none across frames.
#pragma once

#include <functional>
#include <string>

#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Ads {

void EarlyInit();
void Init();
bool Initialized();
Monetization::Internal::IAdManager& Manager();
Monetization::Internal::IBannerController& Banner();
Monetization::Internal::IInterstitialController& Interstitial();
Monetization::Internal::IRewardedController& RewardedVideo();
Monetization::Internal::IRewardedInter& RewardedInter();
// Every ad component re-checks whether it may show (start-up, thresholds, no-ads, forced ads).
void ReloadAdComponents();
int ReloadCount();   // tests

void Reset();   // tests: back to the state before EarlyInit

}  // namespace Quenor::Ostrel::Ads
