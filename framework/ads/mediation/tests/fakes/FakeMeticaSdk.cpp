/*
 * Plays the Metica SDK for tests: calls from the code under test become text lines in commands,
 * and the test answers them by raising events. A full-screen ad goes through Load, then Fill,
 * which marks the unit ready and raises LoadSuccess; Show clears the mark again. The start works
 * likewise, with Initialize keeping the callback until CompleteStart hands it the response.
 */
#include "framework/ads/mediation/tests/fakes/FakeMeticaSdk.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;
using Monetization::AdType;

namespace {
std::string Key(AdType type, const std::string& unit) { return std::to_string(static_cast<int>(type)) + ":" + unit; }
const char* Word(AdType type) { return type == AdType::Rewarded ? "Rewarded" : type == AdType::Banner ? "Banner" : "Interstitial"; }
}  // namespace

// Matches by prefix, so "Load" also finds "LoadBanner u1"; give the type and unit to be exact.
bool FakeMeticaSdk::Has(const std::string& command) const {
    for (const auto& c : commands)
        if (c.rfind(command, 0) == 0) return true;
    return false;
}

void FakeMeticaSdk::CompleteStart(MeticaInitResponse response) {
    // Initialize must have run first, since calling an empty std::function throws
    // std::bad_function_call.
    auto done = std::move(startDone);
    Raise([done, response](MeticaSdkEvents&) { done(response); });
}

MeticaAd FakeMeticaSdk::Ad(const std::string& unit, std::optional<double> revenue, const std::string& creative) {
    return {unit, revenue, "net", "placement", "INTER", creative, 90};
}

void FakeMeticaSdk::Fill(AdType type, const MeticaAd& ad) {
    // Banners get no entry, so IsReady stays false for them even after a fill.
    if (type != AdType::Banner) ready[Key(type, ad.AdUnitId)] = true;
    Raise([type, ad](MeticaSdkEvents& e) { ListenerControlExtensions::SafeInvoke(e.Of(type).LoadSuccess, &ad); });
}

void FakeMeticaSdk::Paid(AdType type, const MeticaAd& ad) {
    Raise([type, ad](MeticaSdkEvents& e) { ListenerControlExtensions::SafeInvoke(e.Of(type).RevenuePaid, &ad); });
}

void FakeMeticaSdk::Initialize(const std::string& apiKey, const std::string& appId, const std::string& mediationSdkKey,
                               std::function<void(MeticaInitResponse)> done) {
    commands.push_back("Initialize " + apiKey + " " + appId + " max " + mediationSdkKey);
    startDone = std::move(done);
}

void FakeMeticaSdk::Load(AdType type, const std::string& adUnit) { commands.push_back(std::string("Load ") + Word(type) + " " + adUnit); }
void FakeMeticaSdk::Show(AdType type, const std::string& adUnit) {
    commands.push_back(std::string("Show ") + Word(type) + " " + adUnit);
    ready[Key(type, adUnit)] = false;
}
// A unit that was never filled is inserted as false by operator[].
bool FakeMeticaSdk::IsReady(AdType type, const std::string& adUnit) { return ready[Key(type, adUnit)]; }

}  // namespace Quenor::Ostrel::Testing
