// The adapters' fixture: the SDK fakes installed, a new process for the MAX family, the settings
// asset's ad units and keys, and analytics, the social SDK and attribution recorded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/mediation/max/MaxAdManager.h"
#include "framework/ads/mediation/tests/fakes/FakeSdks.h"
#include "framework/ads/tests/AdTestNetworkSupport.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/BaseAnalyticsManager.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/core/OstrelData.h"

namespace Quenor::Ostrel::Testing {

// One logged event with its parameters in the order they were given, so tests can check order as
// well as content.
struct RecordedEvent {
    std::string name;
    EventParams params;
    // Returns the first match, or null if the key is absent. The pointer leads into params, so it
    // is valid only while this event lives and its list is unchanged.
    const EventParam* Find(const std::string& key) const {
        for (const auto& p : params)
            if (p.Key() == key) return &p;
        return nullptr;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& p : params) keys.push_back(p.Key());
        return keys;
    }
};

// What the three recorders write during a test. Assigning an empty record clears it between cases
// without reinstalling them.
struct RevenueRecord {
    std::vector<RecordedEvent> events;
    // Kept apart from events, so Named does not find these entries.
    std::vector<RecordedEvent> impressions;   // the standard ad-impression event
    std::vector<float> social;
    struct Attribution {
        std::string network;
        Mediations mediation;
        double revenue;
        std::string currency;
        std::map<std::string, std::string> extra;
    };
    std::vector<Attribution> attribution;
    // Returns copies in the order they were logged; the result outlives a later clearing of the
    // record.
    std::vector<RecordedEvent> Named(const std::string& name) const {
        std::vector<RecordedEvent> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
};

// Writes into a record it does not own. The record must outlive it, which the fixture ensures by
// resetting Analytics in its tear-down.
class RecordingAnalytics : public AnalyticsManagerPlaceholder {
public:
    explicit RecordingAnalytics(RevenueRecord& r) : record(r) {}
    using AnalyticsManagerPlaceholder::LogEvent;
    // An event logged without parameters is stored with an empty list, so both forms can be
    // searched the same way. The using declaration above keeps the base's other overloads from
    // being hidden by these overrides.
    void LogEvent(const std::string& name) override { record.events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const EventParams& params) override { record.events.push_back({name, params}); }
    void LogAdImpressionEvent(const std::string& platform, const std::string& source, const std::string& unit, const std::string& format,
                              std::optional<double> value, const std::string& currency) override {
        // Rebuilds the arguments as named parameters, so an impression can be read through Find
        // like an ordinary event.
        EventParams p{EventParam("ad_platform", platform), EventParam("ad_source", source), EventParam("ad_unit_name", unit),
                      EventParam("ad_format", format), EventParam("value", value), EventParam("currency", currency)};
        record.impressions.push_back({"ad_impression", p});
    }
    RevenueRecord& record;
};
class RecordingAttribution : public AttributionManagerPlaceholder {
public:
    explicit RecordingAttribution(RevenueRecord& r) : record(r) {}
    void LogAdRevenue(const std::string& network, Mediations mediation, double revenue, const std::string& currency,
                      const std::map<std::string, std::string>& extra) override {
        record.attribution.push_back({network, mediation, revenue, currency, extra});
    }
    RevenueRecord& record;
};
class RecordingSocial : public FacebookManagerPlaceholder {
public:
    explicit RecordingSocial(RevenueRecord& r) : record(r) {}
    // The value arrives as a float, so tests compare it with float tolerance and not with the
    // double they paid.
    void LogAdImpression(float revenue) override { record.social.push_back(revenue); }
    RevenueRecord& record;
};

class MediationTest : public AdNetworkTest {
public:
    void SetUp() override {
        // The base goes first. The process state is then reset before the new fakes are installed,
        // so no test begins with a start made by another.
        AdNetworkTest::SetUp();
        Monetization::Internal::MaxAdManager::ResetProcess();
        // The fixture shares ownership of the fakes with the seams, so a test can raise events and
        // read commands through these pointers.
        max = std::make_shared<FakeMaxSdk>();
        prebid = std::make_shared<FakePreBidSdk>();
        Mi::MaxSdk::Installed() = max;
        Mi::PreBidSdk::Installed() = prebid;
        // The settings are a shared instance handed out as const. The cast lets tests edit it in
        // place, where the code under test reads it.
        data = std::const_pointer_cast<OstrelData>(OstrelData::Instance());
        ASSERT_NE(data, nullptr);
        // A full copy taken before the first edit. Tests may change any field afterwards, since
        // tear-down writes the whole copy back.
        saved = *data;
        data->InterstitialIOS = "inter-1";
        data->RewardedIOS = "rwd-1";
        data->BannerIOS = "banner-1";
        data->MediationSdkKey = "sdk-key";
        data->HeaderBiddingAppIdIOS = "prebid-app";
        data->HeaderBiddingBannerSlotIOS = "slot-banner";
        data->HeaderBiddingInterstitialSlotIOS = "slot-inter";
        data->HeaderBiddingRewardedSlotIOS = "slot-rwd";
        Analytics::UseInstance(std::make_shared<RecordingAnalytics>(revenue));
        AppsFlyer::UseInstance(std::make_shared<RecordingAttribution>(revenue));
        FacebookSDK::UseInstance(std::make_shared<RecordingSocial>(revenue));
    }
    void TearDown() override {
        // Managers are destroyed first, while the fakes and settings they were built with are
        // still in place.
        managers.clear();
        Monetization::Internal::MaxAdManager::ResetProcess();
        Mi::MaxSdk::Installed().reset();
        Mi::PreBidSdk::Installed().reset();
        MainThreadDispatcher::Reset();
        *data = saved;
        // The installed recorders refer to this fixture's record, so they have to be removed
        // before the fixture is destroyed.
        Analytics::Reset();
        AppsFlyer::Reset();
        FacebookSDK::Reset();
        AdNetworkTest::TearDown();
    }
    // A manager of the type, its SDK started, and its full-screen controllers built.
    template <class M = Monetization::Internal::MaxAdManager> M& Start(bool fullscreen = true) {
        // Stored and refreshed before the manager is made, so the full-screen checks below already
        // see this config.
        remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":0})";
        FullscreenAdConfig::Refresh();
        auto made = std::make_unique<M>();
        // The reference is taken before the pointer is moved. It stays valid when the vector
        // grows, because the pointers move and the manager does not.
        M& m = *made;
        managers.push_back(std::move(made));
        m.InitializeSDK();
        // Lets work queued by the start run before controllers are built; the second Pump does the
        // same for what the controllers queue.
        Pump();
        // With false, no interstitial or rewarded controller is built, which keeps their loads out
        // of the recorded commands.
        if (fullscreen) {
            m.CheckInterstitialComponent();
            m.CheckRewardedVideoComponent();
        }
        Pump();
        return m;
    }

    std::shared_ptr<FakeMaxSdk> max;
    std::shared_ptr<FakePreBidSdk> prebid;
    std::shared_ptr<OstrelData> data;
    OstrelData saved;
    RevenueRecord revenue;
    // Owns the started managers, newest last; tests reach the current one through back(), which
    // needs at least one Start.
    std::vector<std::unique_ptr<Monetization::Internal::BaseAdManager>> managers;
};

}  // namespace Quenor::Ostrel::Testing
