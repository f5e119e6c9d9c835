// The framework's settings for outside services: identities, ad units, report thresholds.
//
// Loaded by name ("OstrelData") from the data folder. Secret keys are never part of the shipped
// file: they are read at run time from the environment (LEXORA_<field name>), empty when unset,
// and are neither written nor logged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

struct AppRelatedIds {
    bool operator==(const AppRelatedIds&) const = default;
    std::string appName;
    std::string iOSbundleId;
    std::string androidBundleId;
    std::string appStoreId;
};

class OstrelData {
public:
    std::string PublisherName;
    std::string ApplicationName;
    std::string PrivacyPolicy;
    std::string AppleAppId;

    // Attribution service.
    std::vector<int> AttributionInterstitialLevels;
    std::vector<int> AttributionRewardedLevels;
    std::vector<int> AttributionProgressLevels;
    std::vector<int> AttributionDailyProgressLevels;
    std::vector<float> AttributionRevenueThresholds;
    std::vector<float> AttributionRevenueWithRewardedThresholds;
    std::vector<float> AttributionRecurringRevenueThresholds;
    std::map<std::string, float> AttributionEqualizedRevenueThresholds;
    std::map<std::string, float> AttributionFilteredEqualizedRevenueThresholds;
    std::string AttributionDevKey;   // secret

    // Social SDK.
    std::vector<int> SocialInterstitialLevels;
    std::vector<int> SocialRewardedLevels;
    std::vector<int> SocialProgressLevels;
    std::vector<float> SocialRevenueThresholds;
    std::string SocialClientToken;

    // Analytics service.
    std::vector<int> AnalyticsInterstitialLevels;
    std::vector<int> AnalyticsRewardedLevels;
    std::vector<int> AnalyticsProgressLevels;
    std::vector<int> AnalyticsRecurringProgressLevels;
    std::vector<float> AnalyticsRevenueThresholds;
    std::vector<float> AnalyticsRevenueWithRewardedThresholds;
    std::vector<float> AnalyticsRecurringRevenueThresholds;
    std::map<std::string, float> AnalyticsEqualizedRevenueThresholds;
    std::map<std::string, float> AnalyticsFilteredEqualizedRevenueThresholds;
    std::string AnalyticsAppIdAndroid;
    std::string AnalyticsAppIdIOS;
    std::string AnalyticsAppIdArcade;

    // Main mediation network: banner, interstitial and rewarded units per variant.
    std::string BannerAndroid, BannerAndroidAB, BannerAndroidMulti, BannerGalaxy;
    std::string BannerIOS, BannerIOSAB, BannerIOSMulti;
    std::string InterstitialAndroid, InterstitialAndroidAB, InterstitialAndroidMulti, InterstitialGalaxy;
    std::string InterstitialIOS, InterstitialIOSAB, InterstitialIOSMulti;
    std::string RewardedAndroid, RewardedAndroidAB, RewardedAndroidMulti, RewardedGalaxy;
    std::string RewardedIOS, RewardedIOSAB, RewardedIOSMulti;

    // Header-bidding network.
    std::string HeaderBiddingAppIdAndroid, HeaderBiddingAppIdIOS;
    std::string HeaderBiddingBannerSlotAndroid, HeaderBiddingBannerSlotIOS;
    std::string HeaderBiddingLeaderboardSlotAndroid, HeaderBiddingLeaderboardSlotIOS;
    std::string HeaderBiddingInterstitialSlotAndroid, HeaderBiddingInterstitialSlotIOS;
    std::string HeaderBiddingRewardedSlotAndroid, HeaderBiddingRewardedSlotIOS;
    std::string HeaderBiddingSecondBannerSlotAndroid, HeaderBiddingSecondBannerSlotIOS;
    std::string HeaderBiddingSecondInterstitialSlotAndroid, HeaderBiddingSecondInterstitialSlotIOS;
    std::string HeaderBiddingSecondRewardedSlotAndroid, HeaderBiddingSecondRewardedSlotIOS;

    // Secondary ad network.
    std::string SecondaryAppIdAndroid, SecondaryAppIdIOS;
    std::string SecondaryBannerAndroid, SecondaryBannerIOS;
    std::string SecondaryMultiBannerAndroid, SecondaryMultiBannerIOS;
    std::string SecondaryInterstitialAndroid, SecondaryInterstitialIOS;
    std::string SecondaryMultiInterstitialAndroid, SecondaryMultiInterstitialIOS;
    std::string SecondaryRewardedAndroid, SecondaryRewardedIOS;
    std::string SecondaryMultiRewardedAndroid, SecondaryMultiRewardedIOS;

    // Service keys.
    std::string MediationSdkKey;
    std::string AdOptimisationAppId;
    std::string AdOptimisationApiKey;   // secret
    std::string FurtherMediationKey;

    // Help centre.
    std::string HelpDeskURL, HelpDeskAppID, HelpDeskClientID;
    // Where the support mail goes: everyone, and paying players (an address without "@" is never used).
    std::string SupportEmailAddress, VipSupportEmailAddress;

    // Card payments of the Russian store build.
    std::string PaymentShopId;
    std::string PaymentSecretKey;   // secret: sent only to that service

    // iOS ad-network attribution.
    std::vector<float> SKANRevenueLevels;
    float SKANPurchaseRevenueThreshold = 0;
    int SKANProgressThreshold = 0;
    bool IsSKANActive = false;

    std::vector<AppRelatedIds> AllAppRelatedIds;
    // Cross-promotion's store pages on Android: the store app's and the web's link, each followed by
    // the bundle id.
    std::string PlayStoreAppLinkPrefix, PlayStoreWebLinkPrefix;
    std::vector<float> RevenueEqualizerFactors;
    std::vector<float> FilteredRevenueEqualizerFactors;
    std::vector<int> ProgressiveReportLevels;
    std::string EarlyClassRewardedLevels;   // JSON: country code to a list of numbers

    // Subscription service, per store (secrets).
    std::string AppleSubscriptionApiKey, GoogleSubscriptionApiKey, AmazonSubscriptionApiKey;

    std::string GamesServiceAppId;

    // Network time: the SNTP server hosts, asked first to last.
    std::vector<std::string> NtpServers;
    // IP geolocation: the service's https base URL (empty: no lookup is made) and its API key.
    std::string GeoLocationServiceUrl;
    std::string GeoLocationApiKey;   // secret: sent only to that service, never logged

    // The asset, loaded on first use; null when missing.
    static std::shared_ptr<OstrelData> Instance();
    static void Reset();   // tests

    // Main mediation units: the iOS field off Android; on Android the Galaxy field for the Samsung
    // store (whatever the variant), else the Android field of the variant.
    static std::string GetBannerAdUnit();
    static std::string GetBannerAdUnitAB();
    static std::string GetBannerAdUnitMulti();
    static std::string GetInterstitialAdUnit();
    static std::vector<std::string> GetInterstitialAdUnitsAB();
    static std::string GetInterstitialAdUnitMulti();
    static std::string GetRewardedAdUnit();
    static std::vector<std::string> GetRewardedAdUnitsAB();
    static std::string GetRewardedAdUnitMulti();
    // Split at ",", trimmed, empty parts dropped.
    static std::vector<std::string> SplitAdUnits(const std::optional<std::string>& units);

    // The Android field on Android, the iOS field elsewhere.
    static std::string GetHeaderBiddingAppId();
    static std::string GetHeaderBiddingBannerSlot();
    static std::string GetHeaderBiddingLeaderboardSlot();
    static std::string GetHeaderBiddingInterstitialSlot();
    static std::string GetHeaderBiddingRewardedSlot();
    static std::string GetHeaderBiddingSecondBannerSlot();
    static std::string GetHeaderBiddingSecondInterstitialSlot();
    static std::string GetHeaderBiddingSecondRewardedSlot();
    static std::string GetSecondaryBannerAdUnit();
    static std::string GetSecondaryMultiBannerAdUnit();
    static std::string GetSecondaryInterstitialAdUnit();
    static std::string GetSecondaryMultiInterstitialAdUnit();
    static std::string GetSecondaryRewardedAdUnit();
    static std::string GetSecondaryMultiRewardedAdUnit();

    static std::string GetMediationSdkKey();
    static std::string GetAdOptimisationAppId();
    static std::string GetAdOptimisationApiKey();
    // Android id on Android; elsewhere the arcade id for the Arcade store, else the iOS id.
    static std::string GetAnalyticsAppId();
    // The list for the country from EarlyClassRewardedLevels; none when absent or not a map.
    static std::optional<std::vector<double>> GetEarlyClassRewardedLevels(const std::string& countryCode);
    // The pacing configuration's first-session skip, refreshed; false in a program without the ads
    // library, which installs the reader (FirstSessionSkipReader).
    static bool GetFirstSessionSkip();
    static std::function<bool()>& FirstSessionSkipReader();
    // "group.com." / "iCloud.com." + the publisher's first word in lower case + ".ostrel".
    static std::string GetAppGroupId();
    static std::string GetCloudContainerId();

private:
    static const OstrelData& Require();
};

LEXORA_DECLARE_TYPE(AppRelatedIds);

void LexoraDescribeType(Engine::TypeBuilder<OstrelData>& t);

}  // namespace Quenor::Ostrel
