#include "framework/ads/Ads.h"

#include <memory>

#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/RewardedInterController.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/TestAdPage.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Ads {

using namespace Monetization::Internal;

namespace {
struct State {
    std::unique_ptr<BaseAdManager> manager;
    bool initialized = false;
    int reloads = 0;
};
// Never destroyed: the controllers unsubscribe from services that may be gone at exit.
State& S() {
    static State* s = new State;
    return *s;
}

void RefreshAfterFetch(bool success) {
    if (!success) return;
    FullscreenAdConfig::Refresh();
    Monetization::BannerConfig::Refresh();
    ReloadAdComponents();
}
void RefreshPeriodically() { RefreshAfterFetch(true); }
void OnProgress(int) { ReloadAdComponents(); }
void OnGrant(bool) { ReloadAdComponents(); }

std::unique_ptr<BaseAdManager> ServingManager() {
#ifdef __ANDROID__
    return std::make_unique<AdManagerPlaceholder>();
#else
    if (!TestAdSdk::KeepScripted) {
        TestAdSdk::Instance().SetAutomatic(true);
        TestAdSdk::Instance().SetPage(&TestAdPage::Open);
    }
    return std::make_unique<TestAdManager>();
#endif
}
}  // namespace

void EarlyInit() {
    if (S().manager) return;
    S().manager = std::make_unique<AdManagerPlaceholder>();
    S().manager->InitializeSDK();
    ReloadAdComponents();
}

void Init() {
    if (S().initialized) return;
    S().initialized = true;
    FullscreenAdConfig::Refresh();
    Monetization::BannerConfig::Refresh();
    RemoteConfigManager::AddFetchListener(Listener<bool>(&RefreshAfterFetch));
    RemoteConfigManager::AddPeriodicFetchListener(Listener<>(&RefreshPeriodically));
    // The gating's thresholds and grants: each change re-checks the components.
    UserData::AddProgressListener(Listener<int>(&OnProgress));
    UserData::AddNoAdsStatusListener(Listener<bool>(&OnGrant));
    UserData::AddProStatusListener(Listener<bool>(&OnGrant));
    S().manager = ServingManager();
    S().manager->InitializeSDK();
    ReloadAdComponents();
}

bool Initialized() { return S().initialized; }

IAdManager& Manager() {
    if (!S().manager) EarlyInit();
    return *S().manager;
}

IBannerController& Banner() { return Manager().Banner(); }
IInterstitialController& Interstitial() { return Manager().Interstitial(); }
IRewardedController& RewardedVideo() { return Manager().RewardedVideo(); }
IRewardedInter& RewardedInter() { return RewardedInterController::Instance(); }

void ReloadAdComponents() {
    ++S().reloads;
    if (!S().manager) return;
    S().manager->CheckBannerComponent();
    S().manager->CheckInterstitialComponent();
    S().manager->CheckRewardedVideoComponent();
}
int ReloadCount() { return S().reloads; }


void Reset() {
    RemoteConfigManager::RemoveFetchListener(Listener<bool>(&RefreshAfterFetch));
    RemoteConfigManager::RemovePeriodicFetchListener(Listener<>(&RefreshPeriodically));
    UserData::RemoveProgressListener(Listener<int>(&OnProgress));
    UserData::RemoveNoAdsStatusListener(Listener<bool>(&OnGrant));
    UserData::RemoveProStatusListener(Listener<bool>(&OnGrant));
    S().manager.reset();
    TestAdSdk::Instance().Reset();
    TestAdSdk::Instance().SetAutomatic(false);
    TestAdSdk::Instance().SetPage(nullptr);
    S().initialized = false;
}

}  // namespace Quenor::Ostrel::Ads
