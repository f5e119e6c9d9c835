#include "framework/core/OstrelData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Application.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/ResourceData.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

void LexoraDescribeType(Engine::TypeBuilder<OstrelData>& t) {
    t.Name("Quenor.Ostrel.OstrelData").Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(PublisherName);
    LEXORA_FIELD(ApplicationName);
    LEXORA_FIELD(PrivacyPolicy);
    LEXORA_FIELD(AppleAppId);
    LEXORA_FIELD(AttributionInterstitialLevels);
    LEXORA_FIELD(AttributionRewardedLevels);
    LEXORA_FIELD(AttributionProgressLevels);
    LEXORA_FIELD(AttributionDailyProgressLevels);
    LEXORA_FIELD(AttributionRevenueThresholds);
    LEXORA_FIELD(AttributionRevenueWithRewardedThresholds);
    LEXORA_FIELD(AttributionRecurringRevenueThresholds);
    LEXORA_FIELD(AttributionEqualizedRevenueThresholds);
    LEXORA_FIELD(AttributionFilteredEqualizedRevenueThresholds);
    LEXORA_FIELD(AttributionDevKey).Mark(JsonIgnore{});
    LEXORA_FIELD(SocialInterstitialLevels);
    LEXORA_FIELD(SocialRewardedLevels);
    LEXORA_FIELD(SocialProgressLevels);
    LEXORA_FIELD(SocialRevenueThresholds);
    LEXORA_FIELD(SocialClientToken);
    LEXORA_FIELD(AnalyticsInterstitialLevels);
    LEXORA_FIELD(AnalyticsRewardedLevels);
    LEXORA_FIELD(AnalyticsProgressLevels);
    LEXORA_FIELD(AnalyticsRecurringProgressLevels);
    LEXORA_FIELD(AnalyticsRevenueThresholds);
    LEXORA_FIELD(AnalyticsRevenueWithRewardedThresholds);
    LEXORA_FIELD(AnalyticsRecurringRevenueThresholds);
    LEXORA_FIELD(AnalyticsEqualizedRevenueThresholds);
    LEXORA_FIELD(AnalyticsFilteredEqualizedRevenueThresholds);
    LEXORA_FIELD(AnalyticsAppIdAndroid);
    LEXORA_FIELD(AnalyticsAppIdIOS);
    LEXORA_FIELD(AnalyticsAppIdArcade);
    LEXORA_FIELD(BannerAndroid);
    LEXORA_FIELD(BannerAndroidAB);
    LEXORA_FIELD(BannerAndroidMulti);
    LEXORA_FIELD(BannerGalaxy);
    LEXORA_FIELD(BannerIOS);
    LEXORA_FIELD(BannerIOSAB);
    LEXORA_FIELD(BannerIOSMulti);
    LEXORA_FIELD(InterstitialAndroid);
    LEXORA_FIELD(InterstitialAndroidAB);
    LEXORA_FIELD(InterstitialAndroidMulti);
    LEXORA_FIELD(InterstitialGalaxy);
    LEXORA_FIELD(InterstitialIOS);
    LEXORA_FIELD(InterstitialIOSAB);
    LEXORA_FIELD(InterstitialIOSMulti);
    LEXORA_FIELD(RewardedAndroid);
    LEXORA_FIELD(RewardedAndroidAB);
    LEXORA_FIELD(RewardedAndroidMulti);
    LEXORA_FIELD(RewardedGalaxy);
    LEXORA_FIELD(RewardedIOS);
    LEXORA_FIELD(RewardedIOSAB);
    LEXORA_FIELD(RewardedIOSMulti);
    LEXORA_FIELD(HeaderBiddingAppIdAndroid);
    LEXORA_FIELD(HeaderBiddingAppIdIOS);
    LEXORA_FIELD(HeaderBiddingBannerSlotAndroid);
    LEXORA_FIELD(HeaderBiddingBannerSlotIOS);
    LEXORA_FIELD(HeaderBiddingLeaderboardSlotAndroid);
    LEXORA_FIELD(HeaderBiddingLeaderboardSlotIOS);
    LEXORA_FIELD(HeaderBiddingInterstitialSlotAndroid);
    LEXORA_FIELD(HeaderBiddingInterstitialSlotIOS);
    LEXORA_FIELD(HeaderBiddingRewardedSlotAndroid);
    LEXORA_FIELD(HeaderBiddingRewardedSlotIOS);
    LEXORA_FIELD(HeaderBiddingSecondBannerSlotAndroid);
    LEXORA_FIELD(HeaderBiddingSecondBannerSlotIOS);
    LEXORA_FIELD(HeaderBiddingSecondInterstitialSlotAndroid);
    LEXORA_FIELD(HeaderBiddingSecondInterstitialSlotIOS);
    LEXORA_FIELD(HeaderBiddingSecondRewardedSlotAndroid);
    LEXORA_FIELD(HeaderBiddingSecondRewardedSlotIOS);
    LEXORA_FIELD(SecondaryAppIdAndroid);
    LEXORA_FIELD(SecondaryAppIdIOS);
    LEXORA_FIELD(SecondaryBannerAndroid);
    LEXORA_FIELD(SecondaryBannerIOS);
    LEXORA_FIELD(SecondaryMultiBannerAndroid);
    LEXORA_FIELD(SecondaryMultiBannerIOS);
    LEXORA_FIELD(SecondaryInterstitialAndroid);
    LEXORA_FIELD(SecondaryInterstitialIOS);
    LEXORA_FIELD(SecondaryMultiInterstitialAndroid);
    LEXORA_FIELD(SecondaryMultiInterstitialIOS);
    LEXORA_FIELD(SecondaryRewardedAndroid);
    LEXORA_FIELD(SecondaryRewardedIOS);
    LEXORA_FIELD(SecondaryMultiRewardedAndroid);
    LEXORA_FIELD(SecondaryMultiRewardedIOS);
    LEXORA_FIELD(MediationSdkKey);
    LEXORA_FIELD(AdOptimisationAppId);
    LEXORA_FIELD(AdOptimisationApiKey).Mark(JsonIgnore{});
    LEXORA_FIELD(FurtherMediationKey);
    LEXORA_FIELD(HelpDeskURL);
    LEXORA_FIELD(HelpDeskAppID);
    LEXORA_FIELD(HelpDeskClientID);
    LEXORA_FIELD(SupportEmailAddress);
    LEXORA_FIELD(VipSupportEmailAddress);
    LEXORA_FIELD(PaymentShopId);
    LEXORA_FIELD(PaymentSecretKey).Mark(JsonIgnore{});
    LEXORA_FIELD(SKANRevenueLevels);
    LEXORA_FIELD(SKANPurchaseRevenueThreshold);
    LEXORA_FIELD(SKANProgressThreshold);
    LEXORA_FIELD(IsSKANActive);
    LEXORA_FIELD(AllAppRelatedIds);
    LEXORA_FIELD(PlayStoreAppLinkPrefix);
    LEXORA_FIELD(PlayStoreWebLinkPrefix);
    LEXORA_FIELD(RevenueEqualizerFactors);
    LEXORA_FIELD(FilteredRevenueEqualizerFactors);
    LEXORA_FIELD(ProgressiveReportLevels);
    LEXORA_FIELD(EarlyClassRewardedLevels);
    LEXORA_FIELD(AppleSubscriptionApiKey).Mark(JsonIgnore{});
    LEXORA_FIELD(GoogleSubscriptionApiKey).Mark(JsonIgnore{});
    LEXORA_FIELD(AmazonSubscriptionApiKey).Mark(JsonIgnore{});
    LEXORA_FIELD(GamesServiceAppId);
    LEXORA_FIELD(NtpServers);
    LEXORA_FIELD(GeoLocationServiceUrl);
    LEXORA_FIELD(GeoLocationApiKey).Mark(JsonIgnore{});
}

namespace {

std::shared_ptr<OstrelData>& Cached() {
    static std::shared_ptr<OstrelData> cached;
    return cached;
}

std::string Secret(const char* field) {
    const char* value = std::getenv((std::string("LEXORA_") + field).c_str());
    return value ? value : "";
}

bool OnAndroid() { return Engine::Application::Platform() == "Android"; }
bool SamsungBuild() { return ResourceData::GetStore() == Store::Samsung; }

std::string Trim(const std::string& s) {
    auto begin = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return begin < end ? std::string(begin, end) : std::string();
}

}  // namespace

std::shared_ptr<OstrelData> OstrelData::Instance() {
    auto& cached = Cached();
    if (!cached) {
        cached = LoadSettingsAsset<OstrelData>("OstrelData");
        if (cached) {
            cached->AttributionDevKey = Secret("AttributionDevKey");
            cached->AdOptimisationApiKey = Secret("AdOptimisationApiKey");
            cached->PaymentSecretKey = Secret("PaymentSecretKey");
            cached->AppleSubscriptionApiKey = Secret("AppleSubscriptionApiKey");
            cached->GoogleSubscriptionApiKey = Secret("GoogleSubscriptionApiKey");
            cached->AmazonSubscriptionApiKey = Secret("AmazonSubscriptionApiKey");
            cached->GeoLocationApiKey = Secret("GeoLocationApiKey");
        }
    }
    return cached;
}

void OstrelData::Reset() { Cached().reset(); }

const OstrelData& OstrelData::Require() {
    auto data = Instance();
    if (!data) throw MissingAssetException("OstrelData");
    return *data;
}

std::vector<std::string> OstrelData::SplitAdUnits(const std::optional<std::string>& units) {
    std::vector<std::string> out;
    if (!units) return out;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = units->find(',', start);
        std::string part = Trim(units->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!part.empty()) out.push_back(std::move(part));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Galaxy store first (Android only), then the platform's field of the variant.
#define OSTREL_AD_UNIT(Format, Variant)                                      \
    const OstrelData& d = Require();                                         \
    if (!OnAndroid()) return d.Format##IOS##Variant;                         \
    if (SamsungBuild()) return d.Format##Galaxy;                             \
    return d.Format##Android##Variant;

std::string OstrelData::GetBannerAdUnit() { OSTREL_AD_UNIT(Banner, ) }
std::string OstrelData::GetBannerAdUnitAB() { OSTREL_AD_UNIT(Banner, AB) }
std::string OstrelData::GetBannerAdUnitMulti() { OSTREL_AD_UNIT(Banner, Multi) }
std::string OstrelData::GetInterstitialAdUnit() { OSTREL_AD_UNIT(Interstitial, ) }
std::string OstrelData::GetInterstitialAdUnitMulti() { OSTREL_AD_UNIT(Interstitial, Multi) }
std::string OstrelData::GetRewardedAdUnit() { OSTREL_AD_UNIT(Rewarded, ) }
std::string OstrelData::GetRewardedAdUnitMulti() { OSTREL_AD_UNIT(Rewarded, Multi) }
#undef OSTREL_AD_UNIT

std::vector<std::string> OstrelData::GetInterstitialAdUnitsAB() {
    const OstrelData& d = Require();
    if (!OnAndroid()) return SplitAdUnits(d.InterstitialIOSAB);
    return SplitAdUnits(SamsungBuild() ? d.InterstitialGalaxy : d.InterstitialAndroidAB);
}

std::vector<std::string> OstrelData::GetRewardedAdUnitsAB() {
    const OstrelData& d = Require();
    if (!OnAndroid()) return SplitAdUnits(d.RewardedIOSAB);
    return SplitAdUnits(SamsungBuild() ? d.RewardedGalaxy : d.RewardedAndroidAB);
}

#define OSTREL_BY_PLATFORM(Getter, Field)                                    \
    std::string OstrelData::Getter() {                                       \
        const OstrelData& d = Require();                                     \
        return OnAndroid() ? d.Field##Android : d.Field##IOS;                \
    }
OSTREL_BY_PLATFORM(GetHeaderBiddingAppId, HeaderBiddingAppId)
OSTREL_BY_PLATFORM(GetHeaderBiddingBannerSlot, HeaderBiddingBannerSlot)
OSTREL_BY_PLATFORM(GetHeaderBiddingLeaderboardSlot, HeaderBiddingLeaderboardSlot)
OSTREL_BY_PLATFORM(GetHeaderBiddingInterstitialSlot, HeaderBiddingInterstitialSlot)
OSTREL_BY_PLATFORM(GetHeaderBiddingRewardedSlot, HeaderBiddingRewardedSlot)
OSTREL_BY_PLATFORM(GetHeaderBiddingSecondBannerSlot, HeaderBiddingSecondBannerSlot)
OSTREL_BY_PLATFORM(GetHeaderBiddingSecondInterstitialSlot, HeaderBiddingSecondInterstitialSlot)
OSTREL_BY_PLATFORM(GetHeaderBiddingSecondRewardedSlot, HeaderBiddingSecondRewardedSlot)
OSTREL_BY_PLATFORM(GetSecondaryBannerAdUnit, SecondaryBanner)
OSTREL_BY_PLATFORM(GetSecondaryMultiBannerAdUnit, SecondaryMultiBanner)
OSTREL_BY_PLATFORM(GetSecondaryInterstitialAdUnit, SecondaryInterstitial)
OSTREL_BY_PLATFORM(GetSecondaryMultiInterstitialAdUnit, SecondaryMultiInterstitial)
OSTREL_BY_PLATFORM(GetSecondaryRewardedAdUnit, SecondaryRewarded)
OSTREL_BY_PLATFORM(GetSecondaryMultiRewardedAdUnit, SecondaryMultiRewarded)
#undef OSTREL_BY_PLATFORM

std::string OstrelData::GetMediationSdkKey() { return Require().MediationSdkKey; }
std::string OstrelData::GetAdOptimisationAppId() { return Require().AdOptimisationAppId; }
std::string OstrelData::GetAdOptimisationApiKey() { return Require().AdOptimisationApiKey; }

std::string OstrelData::GetAnalyticsAppId() {
    const OstrelData& d = Require();
    if (OnAndroid()) return d.AnalyticsAppIdAndroid;
    return ResourceData::GetStore() == Store::Arcade ? d.AnalyticsAppIdArcade : d.AnalyticsAppIdIOS;
}

std::optional<std::vector<double>> OstrelData::GetEarlyClassRewardedLevels(const std::string& countryCode) {
    const OstrelData& d = Require();
    try {
        JsonObject node = OstrelJson::Deserialize(d.EarlyClassRewardedLevels);
        if (node.Kind() != JsonKind::Object) return std::nullopt;
        auto table = OstrelJson::Deserialize<std::map<std::string, std::vector<double>>>(node);
        auto it = table.find(countryCode);
        if (it == table.end()) return std::nullopt;
        return it->second;
    } catch (const JsonException&) {
        return std::nullopt;
    }
}

bool OstrelData::GetFirstSessionSkip() { return FirstSessionSkipReader() && FirstSessionSkipReader()(); }

std::function<bool()>& OstrelData::FirstSessionSkipReader() {
    static std::function<bool()> reader;
    return reader;
}

namespace {
std::string PublisherWord() {
    auto data = OstrelData::Instance();
    if (!data) throw MissingAssetException("OstrelData");
    const std::string& name = data->PublisherName;
    std::string word = name.substr(0, name.find(' '));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}
}  // namespace

std::string OstrelData::GetAppGroupId() { return "group.com." + PublisherWord() + ".ostrel"; }
std::string OstrelData::GetCloudContainerId() { return "iCloud.com." + PublisherWord() + ".ostrel"; }

}  // namespace Quenor::Ostrel

// Type descriptions of OstrelData.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(AppRelatedIds, "Quenor.Ostrel.AppRelatedIds") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(appName);
    LEXORA_FIELD(iOSbundleId);
    LEXORA_FIELD(androidBundleId);
    LEXORA_FIELD(appStoreId);
}
}  // namespace Quenor::Ostrel
