// The interstitial and rewarded sides of the MAX SDK and of the framework's bases, named alike so
// that one controller template serves both types.
#pragma once

#include <any>
#include <string>

#include "framework/ads/Ads.h"
#include "framework/ads/BaseInterstitialController.h"
#include "framework/ads/BaseRewardedController.h"
#include "framework/ads/mediation/core/AdapterSupport.h"
#include "framework/ads/mediation/max/MaxInterpreter.h"
#include "framework/core/OstrelData.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace MaxEvents {
// Declared here because MaxFullscreenController befriends it by its qualified name, and such a
// friend has to be declared beforehand.
struct Subscriber;
}

// Static members only; it is a template argument and is not meant to be created.
// MaxFullscreenController and MaxEvents::Subscriber reach the members by name, so a name or
// signature changed here has to change in MaxRewardedKind too.
struct MaxInterstitialKind {
    using Base = BaseInterstitialController;
    static constexpr const char* TAG = "INT";
    static constexpr PreBidSlot SLOT = PreBidSlot::Interstitial;

    static std::string Unit() {
        // The flag is read at each call, so a change of it shows the next time the unit is asked
        // for, not in a unit a controller has already taken.
        return Setting(Ads::InterstitialMultipleMediation ? &OstrelData::GetInterstitialAdUnitMulti : &OstrelData::GetInterstitialAdUnit);
    }
    // Ignores InterstitialMultipleMediation; with the flag off it reads the same setting as
    // Unit().
    static std::string PlainUnit() { return Setting(&OstrelData::GetInterstitialAdUnit); }
    static std::vector<std::string> ABTestUnits() { return Settings(&OstrelData::GetInterstitialAdUnitsAB); }
    static bool TryGetRegistryRevenue(const std::string& unit, double& revenue);

    // Takes the interpreter by reference, so the caller has to have one; there is no null case
    // here or in the calls below.
    static bool IsReady(BaseMaxInterpreter& i, const std::string& u) { return i.IsInterstitialReady(u); }
    static void Load(BaseMaxInterpreter& i, const std::string& u) { i.LoadInterstitial(u); }
    // The braces are an empty custom data string.
    static void Show(BaseMaxInterpreter& i, const std::string& u, const std::string& placement) { i.ShowInterstitial(u, placement, {}); }
    static void SetExtra(BaseMaxInterpreter& i, const std::string& u, const std::string& k, const std::string& v) {
        i.SetInterstitialExtraParameter(u, k, v);
    }
    static void SetLocalExtra(BaseMaxInterpreter& i, const std::string& u, const std::string& k, const std::any& v) {
        i.SetInterstitialLocalExtraParameter(u, k, v);
    }

    // The event accessors return references because handlers are added to and removed from the
    // SDK's own events; with a copy, the handlers would be added to an object that is then thrown
    // away.
    static MaxAdEvent& Loaded(MaxSdkEvents& e) { return e.InterstitialLoaded; }
    static MaxErrorEvent& LoadFailed(MaxSdkEvents& e) { return e.InterstitialLoadFailed; }
    // Serves two handlers: Subscriber adds the shown handler and then the impression handler to
    // this same event.
    static MaxAdEvent& Displayed(MaxSdkEvents& e) { return e.InterstitialDisplayed; }
    static MaxAdEvent& Clicked(MaxSdkEvents& e) { return e.InterstitialClicked; }
    static MaxAdEvent& Hidden(MaxSdkEvents& e) { return e.InterstitialHidden; }
    static MaxDisplayFailedEvent& DisplayFailed(MaxSdkEvents& e) { return e.InterstitialDisplayFailed; }
    // A pointer, unlike the other accessors, so that a type without a reward can say so: on null,
    // Subscriber skips the reward handler both when adding and when removing.
    static MaxRewardEvent* Reward(MaxSdkEvents&) { return nullptr; }

    // The Book methods give both kinds one parameter list and put the arguments in the order the
    // base wants. The template can then report without knowing the ad type.
    static void BookLoaded(Base& b, const std::string& unit, const std::string& network, double revenue, std::int64_t latency,
                           const std::string& creative, bool flow, const std::string& message) {
        b.OnInterstitialLoaded(unit, network, revenue, latency, creative, flow, message);
    }
    static void BookFailedToLoad(Base& b, bool flow, const std::string& message) { b.OnInterstitialFailedToLoad(flow, message); }
    // The interstitial's shown report carries the network name as its message.
    static void BookShown(Base& b, const std::string& unit, const std::string& network, bool flow, const std::string&) {
        // The base takes flow second and its message last, so the network moves to the end; the
        // unnamed message of the call is not used.
        b.OnInterstitialShown(unit, flow, network);
    }
    // The value is passed on unchanged as an eCPM in float, while the loaded and clicked reports
    // take a revenue in double. Any conversion has to be done before this call.
    static void BookImpression(Base& b, float ecpm) { b.OnInterstitialImpressionTracked(ecpm); }
    static void BookClicked(Base& b, const std::string& network, const std::string& placement, const std::string& creative, double revenue) {
        b.OnInterstitialClicked(network, placement, creative, revenue);
    }
    static void BookDismissed(Base& b, const std::string& network) { b.OnInterstitialDismissed(network); }
    static void BookFailedToPlay(Base& b, const std::string& unit, bool flow, const std::string& message) {
        b.OnInterstitialFailedToPlay(unit, flow, message);
    }
    // Empty but needed: the template's reward handler is written once for both kinds. Subscriber
    // does not add that handler for interstitials, as Reward() is null.
    static void BookReward(Base&) {}
};

// The rewarded counterpart, member for member. It differs in substance where the reward is
// concerned: Reward() gives a real event, and BookReward reports to the base.
struct MaxRewardedKind {
    using Base = BaseRewardedController;
    static constexpr const char* TAG = "RWD";
    static constexpr PreBidSlot SLOT = PreBidSlot::Rewarded;

    static std::string Unit() {
        // Has a flag separate from the interstitial's, so one ad type can use the multi unit while
        // the other stays with its plain one.
        return Setting(Ads::RewardedMultipleMediation ? &OstrelData::GetRewardedAdUnitMulti : &OstrelData::GetRewardedAdUnit);
    }
    static std::string PlainUnit() { return Setting(&OstrelData::GetRewardedAdUnit); }
    static std::vector<std::string> ABTestUnits() { return Settings(&OstrelData::GetRewardedAdUnitsAB); }
    static bool TryGetRegistryRevenue(const std::string& unit, double& revenue);

    static bool IsReady(BaseMaxInterpreter& i, const std::string& u) { return i.IsRewardedAdReady(u); }
    static void Load(BaseMaxInterpreter& i, const std::string& u) { i.LoadRewardedAd(u); }
    static void Show(BaseMaxInterpreter& i, const std::string& u, const std::string& placement) { i.ShowRewardedAd(u, placement, {}); }
    static void SetExtra(BaseMaxInterpreter& i, const std::string& u, const std::string& k, const std::string& v) {
        i.SetRewardedAdExtraParameter(u, k, v);
    }
    static void SetLocalExtra(BaseMaxInterpreter& i, const std::string& u, const std::string& k, const std::any& v) {
        i.SetRewardedAdLocalExtraParameter(u, k, v);
    }

    static MaxAdEvent& Loaded(MaxSdkEvents& e) { return e.RewardedLoaded; }
    static MaxErrorEvent& LoadFailed(MaxSdkEvents& e) { return e.RewardedLoadFailed; }
    static MaxAdEvent& Displayed(MaxSdkEvents& e) { return e.RewardedDisplayed; }
    static MaxAdEvent& Clicked(MaxSdkEvents& e) { return e.RewardedClicked; }
    static MaxAdEvent& Hidden(MaxSdkEvents& e) { return e.RewardedHidden; }
    static MaxDisplayFailedEvent& DisplayFailed(MaxSdkEvents& e) { return e.RewardedDisplayFailed; }
    // Never null, so the reward handler is added after the five others and removed along with
    // them.
    static MaxRewardEvent* Reward(MaxSdkEvents& e) { return &e.RewardedReceivedReward; }

    static void BookLoaded(Base& b, const std::string& unit, const std::string& network, double revenue, std::int64_t latency,
                           const std::string& creative, bool flow, const std::string& message) {
        b.OnRewardedVideoLoaded(unit, network, revenue, latency, creative, flow, message);
    }
    static void BookFailedToLoad(Base& b, bool flow, const std::string& message) { b.OnRewardedVideoFailedToLoad(flow, message); }
    static void BookShown(Base& b, const std::string& unit, const std::string& network, bool flow, const std::string& message) {
        // Here the network and the message are separate arguments and both reach the base, unlike
        // in the interstitial's shown report.
        b.OnRewardedVideoShown(unit, network, flow, message);
    }
    static void BookImpression(Base& b, float ecpm) { b.OnRewardedVideoImpressionTracked(ecpm); }
    static void BookClicked(Base& b, const std::string& network, const std::string& placement, const std::string& creative, double revenue) {
        b.OnRewardedVideoClicked(network, placement, creative, revenue);
    }
    // What the template calls dismissed is called closed in the rewarded base.
    static void BookDismissed(Base& b, const std::string& network) { b.OnRewardedVideoClosed(network); }
    static void BookFailedToPlay(Base& b, const std::string& unit, bool flow, const std::string& message) {
        b.OnRewardedVideoFailedToPlay(unit, flow, message);
    }
    // Carries no amount or label: the base learns that a reward was received, not which one.
    static void BookReward(Base& b) { b.OnRewardedVideoReceivedReward(); }
};

// Messages of the SDK's failures: their parts joined by single spaces.
std::string Joined(std::initializer_list<std::string> parts);

}  // namespace Quenor::Ostrel::Monetization::Internal
