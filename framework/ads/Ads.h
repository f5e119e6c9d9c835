// The ads facade as far as it is built: one serving ad manager (the test network "test" off Android,
// else the refusing "Placeholder" network), answering with refusing placeholders from EarlyInit and
// with the network's controllers once Init has run. The game's calls still go to AdsStandIns.
#pragma once

#include <functional>
#include <string>

#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Ads {

void EarlyInit();
void Init();
bool Initialized();
Monetization::Internal::IAdManager& Manager();
// Every ad component re-checks whether it may show (start-up, thresholds, no-ads, forced ads).
void ReloadAdComponents();
int ReloadCount();   // tests

void Reset();   // tests: back to the state before EarlyInit

}  // namespace Quenor::Ostrel::Ads
