// The "max" network's ad manager: starts the default mediation SDK once per process (consent, key,
// mute, extra parameters, the pre-bid SDK), builds its three controllers when the gating asks for
// them and reports each paid impression to analytics, the social SDK and attribution. The bid-floor
// variants and Metica derive it. MaxRevenueRegistry remembers the revenue of the full-screen ads the
// SDK holds loaded, for controllers made after the load.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/ads/BaseAdManager.h"
#include "framework/ads/mediation/core/AmazonInterpreter.h"
#include "framework/ads/mediation/max/MaxInterpreter.h"
#include "framework/analytics/EventParam.h"

namespace Quenor::Ostrel::Monetization::Internal {

class MaxAdManager : public BaseAdManager {
public:
    static constexpr const char* PRICE_FLOOR_KEY = "jC7Fp";
    static constexpr const char* PRICE_CEILING_KEY = "mCv4b";
    static constexpr const char* MUTED_KEY = "DEZ_max_ads_muted";
    static constexpr const char* NETWORK = "max";

    MaxAdManager();

    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override;

    // "Ad_Revenue" with the parameters, then the social SDK's ad impression.
    static void LogRevenueEvents(float revenue, const EventParams& parameters);

    // The SDK start has run in this process (by any manager of the family).
    static inline bool MaxInitInvoked = false;
    // Tests: a new process for the family (SDK start, revenue subscriptions, registry, pre-bids).
    static void ResetProcess();

    BaseMaxInterpreter& Interpreter() const { return *instance; }

protected:
    virtual void PostInitialize();
    virtual void InitializeSDKInternal();

    std::shared_ptr<BaseMaxInterpreter> instance;
    std::shared_ptr<BaseAmazonInterpreter> amazonInstance;

private:
    static void OnBannerImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info);
    static void OnInterImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info);
    static void OnRewardedImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info);
    static void OnImpressionTracked(const std::string& adUnit, const MaxAdInfo* info);
    static inline bool _RevenueHandlersSubscribed = false;
};

class MaxRevenueRegistry {
public:
    static void Initialize();
    static bool TryGetInterstitialRevenue(const std::string& adUnit, double& revenue);
    static bool TryGetRewardedRevenue(const std::string& adUnit, double& revenue);
    static void Reset();   // tests

private:
    static void OnInterstitialLoaded(const std::string& adUnit, const MaxAdInfo* info);
    static void OnInterstitialGone(const std::string& adUnit, const MaxAdInfo* info);
    static void OnInterstitialFailed(const std::string& adUnit, const MaxErrorInfo& error, const MaxAdInfo* info);
    static void OnRewardedLoaded(const std::string& adUnit, const MaxAdInfo* info);
    static void OnRewardedGone(const std::string& adUnit, const MaxAdInfo* info);
    static void OnRewardedFailed(const std::string& adUnit, const MaxErrorInfo& error, const MaxAdInfo* info);
    static inline std::map<std::string, double> _Interstitial;
    static inline std::map<std::string, double> _Rewarded;
    static inline bool _Initialized = false;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
