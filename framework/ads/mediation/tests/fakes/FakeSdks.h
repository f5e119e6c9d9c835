// Scriptable fakes of the mediation SDK seams: each records every command it is given, keeps its
// per-unit state and fires any event when the test says so (the pre-bid and AdMob answers from
// another thread, as those SDKs do).
#pragma once

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ads/mediation/core/PreBidSdk.h"
#include "framework/ads/mediation/max/MaxSdk.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel::Testing {

using Monetization::AdType;
namespace Mi = Monetization::Internal;

// Holds each request open until the test answers it, so answers can come late, out of order or not
// at all.
class FakePreBidSdk : public Mi::PreBidSdk {
public:
    // Both callbacks are kept, as the test decides the outcome only when it calls Answer.
    struct Call {
        Mi::PreBidRequest request;
        Answer success, failure;
    };
    // Set by the test alone; Initialize does not change it, so a start that never completes can be
    // played too.
    bool initialized = false;
    // Makes Initialize throw std::runtime_error after it has recorded the key.
    bool throwOnInitialize = false;
    std::vector<std::string> appKeys;
    // Entries are not removed when answered, so an index keeps meaning the same request for the
    // whole test.
    std::vector<Call> requests;

    void Initialize(const std::string& appKey) override;
    bool IsInitialized() override { return initialized; }
    void Request(const Mi::PreBidRequest& request, Answer onSuccess, Answer onFailure) override;
    // Answers the request from another thread and waits for it.
    void Answer(std::size_t index, bool success, std::any payload);
};

// Stands in for MAX in both directions: the overrides are what the code under test calls, and the
// event methods are what the test calls to answer it. Neither side waits for the other, so a load
// stays unanswered until Fill or FailLoad.
class FakeMaxSdk : public Mi::MaxSdk {
public:
    // What is known of one ad unit. The defaults describe a unit never filled: not ready and worth
    // 0.
    struct Unit {
        bool ready = false;
        double revenue = 0;
        std::map<std::string, std::string> extra;
        // Keeps the std::any itself, so a test has to any_cast it to the exact stored type.
        std::map<std::string, std::any> localExtra;
    };
    std::vector<std::string> commands;   // "Name arg …", in order
    // Parameters set for the whole SDK by SetExtraParameter, apart from those of a single unit.
    std::map<std::string, std::string> globalExtra;
    // Looked up with operator[] in most places, so merely asking whether a unit is ready adds it
    // here; the size of the map says nothing about what was loaded.
    std::map<std::string, Unit> units;
    bool initialized = false;
    bool initializeAtOnce = true;   // InitializeSdk reports the start (else Start does)
    // The screen values are plain fields, so a test can change the device before the code under
    // test asks for it.
    float density = 1;
    bool tablet = false;
    float adaptiveHeight = 50;

    int Count(const std::string& command) const;   // commands beginning with this text
    // Shares the prefix match of Count, so a short text can match more commands than intended.
    bool Has(const std::string& command) const { return Count(command) > 0; }
    const std::string* Extra(const std::string& unit, const std::string& key) const;

    // Events, raised as the SDK raises them (they reach the subscribers at the next drain).
    void Start();
    static Mi::MaxAdInfo Info(const std::string& unit, double revenue, const std::string& network = "net");
    // Acts as a successful load of any type, though only full-screen units become ready. No
    // earlier load command is needed.
    void Fill(AdType type, const std::string& unit, double revenue, const std::string& network = "net");
    void FailLoad(AdType type, const std::string& unit, const std::string& message = "no fill");
    void Display(AdType type, const std::string& unit);   // displayed
    void FailDisplay(AdType type, const std::string& unit, const std::string& message = "display failed");
    void Paid(AdType type, const std::string& unit, double revenue, bool withInfo = true);
    // Takes its own revenue, like Paid, and leaves the one stored for the unit unchanged.
    void Click(AdType type, const std::string& unit, double revenue = 0.002);
    void Hide(AdType type, const std::string& unit);
    // Has no type parameter, since it raises the rewarded event only.
    void Reward(const std::string& unit);

    void SetHasUserConsent(bool consent) override;
    void SetSdkKey(const std::string& key) override;
    void SetMuted(bool muted) override;
    void InitializeSdk(const std::optional<std::vector<std::string>>& adUnitIds) override;
    bool IsInitialized() override { return initialized; }
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetVerboseLogging(bool enabled) override;
    void ShowMediationDebugger() override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    std::string GetAdValue(const std::string& adUnit, const std::string& key) override;
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void CreateBanner(const std::string& adUnit, float x, float y) override;
    void SetBannerPlacement(const std::string& adUnit, const std::string& placement) override;
    void DestroyBanner(const std::string& adUnit) override;
    void LoadBanner(const std::string& adUnit) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void SetBannerWidth(const std::string& adUnit, int width) override;
    void StartBannerAutoRefresh(const std::string& adUnit) override;
    void StopBannerAutoRefresh(const std::string& adUnit) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) override;
    // Readiness is kept per unit id and not per type, so an interstitial and a rewarded ad must
    // use different ids to be told apart.
    bool IsInterstitialReady(const std::string& adUnit) override { return units[adUnit].ready; }
    void LoadInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string& customData) override;
    void SetInterstitialExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) override;
    bool IsRewardedAdReady(const std::string& adUnit) override { return units[adUnit].ready; }
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string& customData) override;
    void SetRewardedAdExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) override;
    float ScreenDensity() override { return density; }
    bool IsTablet() override { return tablet; }
    // The width is ignored; a test sets the height it wants returned.
    float AdaptiveBannerHeight(float) override { return adaptiveHeight; }

private:
    // Takes the text by value and moves it in, which spares a copy of the temporaries built by the
    // callers.
    void Record(std::string command) { commands.push_back(std::move(command)); }
};

}  // namespace Quenor::Ostrel::Testing
