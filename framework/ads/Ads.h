// The ads facade, the game's only way to its ads. Per ad type it keeps the mediation alternatives
// built from the remote rules ("DEZ_mediation_rules"), each bound to its network's ad manager
// (created on first use, cached by key); every read returns the component of the active alternative
// whose loaded ad pays most after its multiplier. EarlyInit answers with refusing placeholders, Init
// (the post-privacy step) builds the rules' alternatives. Keep no component across frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Ads {

inline const std::vector<std::string> MediationOrder{"max", "dmax", "dxmax", "admob"};
inline constexpr const char* DEFAULT_MEDIATION = "Placeholder";

// A network's module makes its manager by key ("Max", "Admob", ...): an unregistered key has none.
using AdManagerFactory = std::function<std::unique_ptr<Monetization::Internal::IAdManager>()>;
void RegisterAdManager(const std::string& key, AdManagerFactory factory);
void UnregisterAdManager(const std::string& key);   // tests

void EarlyInit();
void Init();
bool Initialized();
// Rebuilds the three alternative lists from the remote rules (also after an administrator override).
void InitAdManagers();

Monetization::Internal::IBannerController& Banner();
Monetization::Internal::IInterstitialController& Interstitial();
Monetization::Internal::IRewardedController& RewardedVideo();
Monetization::Internal::IRewardedInter& RewardedInter();

// The cached manager of the name's network, else of the first of MediationOrder that has one,
// else the placeholder network's.
Monetization::Internal::IAdManager& GetAdManager(const std::string& mediation);
// Every network's ad components re-check whether they may show (start-up, thresholds, no-ads,
// forced ads); a failing manager does not stop the others.
void ReloadAdComponents();
int ReloadCount();   // tests
void PrepareForLowLevelInterstitial();
// The test panel of the first manager created whose key holds the name (any case).
void ShowTestSuite(const std::string& mediation);

// The ad type's rules name two networks and both have their multi-mediation ad unit.
extern bool BannerMultipleMediation;
extern bool InterstitialMultipleMediation;
extern bool RewardedMultipleMediation;

// Tests: the alternatives of a type in order, as (manager key, multiplier).
struct AlternativeView {
    std::string manager;
    float multiplier;
};
std::vector<AlternativeView> Alternatives(Monetization::AdType type);

void Reset();   // tests: back to the state before EarlyInit

}  // namespace Quenor::Ostrel::Ads
