/*
 * Implements the scripted pre-bid and MAX SDKs that tests drive by hand. Commands from the code
 * under test are recorded, and some also update per-unit state; the test then calls methods such
 * as Fill, Display or Paid, which build an ad info and pass it to the matching event through
 * Raise. The units map links the two sides: Fill stores readiness and revenue there, and the ready
 * queries, GetAdValue and later events read them back. Pre-bid requests are stored with both
 * callbacks until Answer picks one.
 */
#include "framework/ads/mediation/tests/fakes/FakeSdks.h"

#include <thread>

#include "framework/analytics/EventParam.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;

// The key is recorded before the throw, so a test can count failed attempts as well. The
// initialized flag is left alone; a test that wants IsInitialized to be true sets it itself.
void FakePreBidSdk::Initialize(const std::string& appKey) {
    appKeys.push_back(appKey);
    if (throwOnInitialize) throw std::runtime_error("pre-bid start failed");
}

// The parameter types are qualified because this class's own Answer method hides the inherited
// type of that name.
void FakePreBidSdk::Request(const PreBidRequest& request, PreBidSdk::Answer onSuccess, PreBidSdk::Answer onFailure) {
    requests.push_back({request, std::move(onSuccess), std::move(onFailure)});
}

void FakePreBidSdk::Answer(std::size_t index, bool success, std::any payload) {
    // Requests are numbered from 0 in the order they were made; at() throws std::out_of_range for
    // one that never came.
    Call& call = requests.at(index);
    // The join keeps the locals captured by reference alive for the whole callback, and means that
    // the callback has finished when this returns. The code under test still sees a foreign thread
    // id, so work it must do on the main thread has to be handed over.
    std::thread([&] { (success ? call.success : call.failure)(std::move(payload)); }).join();
}

// Counts by prefix: "LoadInterstitial" counts the loads of all units, and a unit "a1" also matches
// commands for "a10".
int FakeMaxSdk::Count(const std::string& command) const {
    int n = 0;
    for (const auto& c : commands)
        if (c.rfind(command, 0) == 0) ++n;
    return n;
}

// Null means that the unit or the key was never set, which differs from a key set to empty text.
// It uses find, not operator[], so asking does not create a unit. The pointer refers into the map
// and lasts only as long as that entry.
const std::string* FakeMaxSdk::Extra(const std::string& unit, const std::string& key) const {
    auto u = units.find(unit);
    if (u == units.end()) return nullptr;
    auto e = u->second.extra.find(key);
    return e == u->second.extra.end() ? nullptr : &e->second;
}

namespace {
const char* Word(bool b) { return b ? "true" : "false"; }
}  // namespace

void FakeMaxSdk::Start() {
    // Set at once, while the event goes through Raise, so IsInitialized can be true before the
    // subscribers hear of the start.
    initialized = true;
    Raise([](MaxSdkEvents& e) { ListenerControlExtensions::SafeInvoke(e.SdkInitialized); });
}

// Everything but the unit, revenue and network is fixed, so tests can compare against known
// values; network "net" gives the placement "net-placement".
MaxAdInfo FakeMaxSdk::Info(const std::string& unit, double revenue, const std::string& network) {
    MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = "INTER";
    info.NetworkName = network;
    info.NetworkPlacement = network + "-placement";
    info.Placement = "placement";
    info.CreativeIdentifier = "creative-1";
    info.Revenue = revenue;
    info.RevenuePrecision = "exact";
    info.LatencyMillis = 120;
    return info;
}

void FakeMaxSdk::Fill(AdType type, const std::string& unit, double revenue, const std::string& network) {
    // A banner fill leaves ready false, since the two ready queries are for full-screen ads.
    units[unit].ready = type != AdType::Banner;
    // Remembered because Display, FailDisplay, Hide, Reward and GetAdValue take no revenue and
    // read it from here. The network is not remembered, so those later infos carry the default
    // one.
    units[unit].revenue = revenue;
    const MaxAdInfo info = Info(unit, revenue, network);
    // Everything is captured by value because the event may run after this method has returned.
    // The handler gets a pointer to the lambda's own copy of the info, so it must copy what it
    // wants to keep.
    Raise([type, unit, info](MaxSdkEvents& e) {
        auto& event = type == AdType::Banner ? e.BannerLoaded : type == AdType::Rewarded ? e.RewardedLoaded : e.InterstitialLoaded;
        ListenerControlExtensions::SafeInvoke(event, unit, &info);
    });
}

// Leaves the unit's state untouched: an ad filled earlier stays ready after a failed load.
void FakeMaxSdk::FailLoad(AdType type, const std::string& unit, const std::string& message) {
    const MaxErrorInfo error{message, "waterfall"};
    Raise([type, unit, error](MaxSdkEvents& e) {
        auto& event = type == AdType::Banner ? e.BannerLoadFailed : type == AdType::Rewarded ? e.RewardedLoadFailed : e.InterstitialLoadFailed;
        ListenerControlExtensions::SafeInvoke(event, unit, error);
    });
}

void FakeMaxSdk::Display(AdType type, const std::string& unit) {
    // The ad is used up once displayed, so the ready query answers false until the next Fill.
    units[unit].ready = false;
    const MaxAdInfo info = Info(unit, units[unit].revenue);
    // Types other than Rewarded go to the interstitial event; there is no displayed event for
    // banners here.
    Raise([type, unit, info](MaxSdkEvents& e) {
        ListenerControlExtensions::SafeInvoke(type == AdType::Rewarded ? e.RewardedDisplayed : e.InterstitialDisplayed, unit, &info);
    });
}

void FakeMaxSdk::FailDisplay(AdType type, const std::string& unit, const std::string& message) {
    // A failed display uses up the ad too, so a replay needs a second Fill.
    units[unit].ready = false;
    const MaxAdInfo info = Info(unit, units[unit].revenue);
    const MaxErrorInfo error{message, ""};
    Raise([type, unit, info, error](MaxSdkEvents& e) {
        ListenerControlExtensions::SafeInvoke(type == AdType::Rewarded ? e.RewardedDisplayFailed : e.InterstitialDisplayFailed, unit, error,
                                              &info);
    });
}

// Reports the revenue passed in, not the one stored by Fill, so a test can make the two differ.
void FakeMaxSdk::Paid(AdType type, const std::string& unit, double revenue, bool withInfo) {
    MaxAdInfo info = Info(unit, revenue);
    // Paid is the one event here whose format follows the type; the others keep the "INTER" set by
    // Info.
    info.AdFormat = type == AdType::Banner ? "BANNER" : type == AdType::Rewarded ? "REWARDED" : "INTER";
    Raise([type, unit, info, withInfo](MaxSdkEvents& e) {
        auto& event = type == AdType::Banner     ? e.BannerRevenuePaid
                      : type == AdType::Rewarded ? e.RewardedRevenuePaid
                                                 : e.InterstitialRevenuePaid;
        // A null info lets a test check how a subscriber copes with a payment that has no details.
        ListenerControlExtensions::SafeInvoke(event, unit, withInfo ? &info : nullptr);
    });
}

void FakeMaxSdk::Click(AdType type, const std::string& unit, double revenue) {
    const MaxAdInfo info = Info(unit, revenue);
    Raise([type, unit, info](MaxSdkEvents& e) {
        auto& event = type == AdType::Banner ? e.BannerClicked : type == AdType::Rewarded ? e.RewardedClicked : e.InterstitialClicked;
        ListenerControlExtensions::SafeInvoke(event, unit, &info);
    });
}

void FakeMaxSdk::Hide(AdType type, const std::string& unit) {
    // Only reads the state: readiness was already cleared by Display, and an ad filled in between
    // stays ready.
    const MaxAdInfo info = Info(unit, units[unit].revenue);
    Raise([type, unit, info](MaxSdkEvents& e) {
        ListenerControlExtensions::SafeInvoke(type == AdType::Rewarded ? e.RewardedHidden : e.InterstitialHidden, unit, &info);
    });
}

void FakeMaxSdk::Reward(const std::string& unit) {
    const MaxAdInfo info = Info(unit, units[unit].revenue);
    // The reward is a fixed 1 "coin". It does not depend on Display or Hide, so tests can raise it
    // before or after the close.
    Raise([unit, info](MaxSdkEvents& e) { ListenerControlExtensions::SafeInvoke(e.RewardedReceivedReward, unit, MaxReward{"coin", 1}, &info); });
}

void FakeMaxSdk::SetHasUserConsent(bool consent) { Record(std::string("SetHasUserConsent ") + Word(consent)); }
void FakeMaxSdk::SetSdkKey(const std::string& key) { Record("SetSdkKey " + key); }
void FakeMaxSdk::SetMuted(bool muted) { Record(std::string("SetMuted ") + Word(muted)); }
void FakeMaxSdk::InitializeSdk(const std::optional<std::vector<std::string>>&) {
    Record("InitializeSdk");
    // With initializeAtOnce the flag is already true when this call returns; otherwise the test
    // picks the moment by calling Start.
    if (initializeAtOnce) Start();
}
void FakeMaxSdk::SetCreativeDebuggerEnabled(bool enabled) { Record(std::string("SetCreativeDebuggerEnabled ") + Word(enabled)); }
void FakeMaxSdk::SetVerboseLogging(bool enabled) { Record(std::string("SetVerboseLogging ") + Word(enabled)); }
void FakeMaxSdk::ShowMediationDebugger() { Record("ShowMediationDebugger"); }
void FakeMaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    Record("SetExtraParameter " + key + " " + value);
    globalExtra[key] = value;
}
// Answers the stored revenue whatever key is asked for; the key can be checked in the recorded
// command.
std::string FakeMaxSdk::GetAdValue(const std::string& adUnit, const std::string& key) {
    Record("GetAdValue " + adUnit + " " + key);
    return InvariantText(units[adUnit].revenue);
}
// The position is not looked at: this overload records "bottom-center" each time, which tells it
// apart from the one with coordinates.
void FakeMaxSdk::CreateBanner(const std::string& adUnit, BannerPosition) { Record("CreateBanner " + adUnit + " bottom-center"); }
void FakeMaxSdk::CreateBanner(const std::string& adUnit, float x, float y) {
    Record("CreateBanner " + adUnit + " " + InvariantText(x) + " " + InvariantText(y));
}
void FakeMaxSdk::SetBannerPlacement(const std::string& adUnit, const std::string& placement) { Record("SetBannerPlacement " + adUnit + " " + placement); }
void FakeMaxSdk::DestroyBanner(const std::string& adUnit) { Record("DestroyBanner " + adUnit); }
void FakeMaxSdk::LoadBanner(const std::string& adUnit) { Record("LoadBanner " + adUnit); }
void FakeMaxSdk::ShowBanner(const std::string& adUnit) { Record("ShowBanner " + adUnit); }
void FakeMaxSdk::HideBanner(const std::string& adUnit) { Record("HideBanner " + adUnit); }
void FakeMaxSdk::SetBannerWidth(const std::string& adUnit, int width) { Record("SetBannerWidth " + adUnit + " " + std::to_string(width)); }
void FakeMaxSdk::StartBannerAutoRefresh(const std::string& adUnit) { Record("StartBannerAutoRefresh " + adUnit); }
void FakeMaxSdk::StopBannerAutoRefresh(const std::string& adUnit) { Record("StopBannerAutoRefresh " + adUnit); }
void FakeMaxSdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    Record("SetBannerExtraParameter " + adUnit + " " + key + " " + value);
    // Banner, interstitial and rewarded extras share one map per unit, so the last write to a key
    // wins and Extra finds it whichever setter was used.
    units[adUnit].extra[key] = value;
}
void FakeMaxSdk::SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) {
    // The value is kept only in localExtra, since a std::any has no general text form to record.
    Record("SetBannerLocalExtraParameter " + adUnit + " " + key);
    units[adUnit].localExtra[key] = value;
}
void FakeMaxSdk::LoadInterstitial(const std::string& adUnit) { Record("LoadInterstitial " + adUnit); }
// Only records. Readiness and the displayed event are left to Display or FailDisplay, so a show
// stays pending until the test calls one. The custom data is dropped.
void FakeMaxSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string&) {
    Record("ShowInterstitial " + adUnit + " " + placement);
}
void FakeMaxSdk::SetInterstitialExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    Record("SetInterstitialExtraParameter " + adUnit + " " + key + " " + value);
    units[adUnit].extra[key] = value;
}
void FakeMaxSdk::SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) {
    Record("SetInterstitialLocalExtraParameter " + adUnit + " " + key);
    units[adUnit].localExtra[key] = value;
}
void FakeMaxSdk::LoadRewardedAd(const std::string& adUnit) { Record("LoadRewardedAd " + adUnit); }
void FakeMaxSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string&) {
    Record("ShowRewardedAd " + adUnit + " " + placement);
}
void FakeMaxSdk::SetRewardedAdExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    Record("SetRewardedAdExtraParameter " + adUnit + " " + key + " " + value);
    units[adUnit].extra[key] = value;
}
void FakeMaxSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) {
    Record("SetRewardedAdLocalExtraParameter " + adUnit + " " + key);
    units[adUnit].localExtra[key] = value;
}

}  // namespace Quenor::Ostrel::Testing
