/*
 * Adds up a small set of milestones into one saved conversion value: reaching a progress level
 * adds 1, reaching the purchase amount adds 2, and passing each total revenue threshold adds 4.
 * Init copies the configured limits into the preferences once, loads them into shared state and
 * attaches a listener only for milestones still ahead. Progress and revenue changes then call the
 * Check methods, which remove their own listener once their work is done. Init has to run before
 * the Check methods, as they compare against the state it loads.
 */
#include "framework/analytics/FastConversionTracker.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PlatformServices.h"
#include "framework/monetization/ConsentReport.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

using Prefs = Engine::PlayerPrefs;

// Working copy of the saved limits, filled by Init so that the listeners need not read and parse
// the preferences on each change.
struct State {
    std::vector<float> totalRevenueThresholds;
    float iapRevenueThreshold = 0;
    int progressLevel = 0;
};

State& S() {
    static State s;
    return s;
}

// True also guarantees that the data instance exists, which is what lets Init use data without a
// further null check in the iOS branch.
bool SkanActive() {
    auto data = OstrelData::Instance();
    return data && data->IsSKANActive;
}

bool IsIOS() { return Engine::Application::Platform() == "iOS"; }

// Named constants rather than temporaries, so that adding and removing are done with the same
// listener object.
const Listener<int> ProgressListener(&FastConversionTracker::CheckProgress, "CheckProgress");
const RevenueTracker::ChangedListener IapListener(&FastConversionTracker::CheckIAPPurchase, "CheckIAPPurchase");
const RevenueTracker::ChangedListener TotalListener(&FastConversionTracker::CheckTotalRevenue, "CheckTotalRevenue");

}  // namespace

// Limits are written only when their key is missing, so an install keeps the values of its first
// run even if the configuration changes later. The progress and total revenue parts need iOS and
// active SKAN; the purchase part runs on each platform.
void FastConversionTracker::Init() {
    auto data = OstrelData::Instance();
    if (IsIOS() && SkanActive()) {
        // The key is tested rather than the value, because the getter returns 0 both for a saved 0
        // and for nothing saved.
        if (!HasKeyProgressLevel()) SaveProgressLevel(data->SKANProgressThreshold);
        S().progressLevel = GetProgressLevel();
        // A level already reached gets no listener, so its step is not added again on later
        // launches.
        if (UserData::GetProgress() < S().progressLevel) UserData::AddProgressListener(ProgressListener);
        if (!HasKeyTotalRevenueThresholds()) SaveTotalRevenueThresholds(data->SKANRevenueLevels);
        S().totalRevenueThresholds = GetTotalRevenueThresholds();
        // Without thresholds there is nothing to track.
        if (!S().totalRevenueThresholds.empty() && RevenueTracker::GetTotalRevenue() < S().totalRevenueThresholds.back())
            RevenueTracker::AddRevenueChangedListener(TotalListener);
    }
    if (!HasKeyIAPRevenueThreshold()) SaveIAPRevenueThreshold(data ? data->SKANPurchaseRevenueThreshold : 0.0f);
    S().iapRevenueThreshold = GetIAPRevenueThreshold();
    // A limit of 0 attaches nothing, since a purchased total of 0 is not below it. With a limit of
    // 5 and 3 spent so far, the listener is attached.
    if (RevenueTracker::GetTotalPurchased() < S().iapRevenueThreshold) RevenueTracker::AddRevenueChangedListener(IapListener);
}

// Adds its step when the reported progress equals the saved level, then detaches so that it cannot
// add twice.
void FastConversionTracker::CheckProgress(int progress) {
    if (progress != S().progressLevel) return;
    AddConversionValue(1);
    UserData::RemoveProgressListener(ProgressListener);
}

// The amount is read from RevenueTracker and not from the arguments, so the tracker must have
// counted the purchase before it calls listeners. With a limit of 5, purchases of 3 and 4 fire on
// the second, at 7.
void FastConversionTracker::CheckIAPPurchase(RevenueType type, float, float) {
    if (type != RevenueType::IAP || RevenueTracker::GetTotalPurchased() < S().iapRevenueThreshold) return;
    Analytics::LogEvent(AnalyticsEvents::FirstIapCompleted);
    FacebookSDK::LogEvent(AnalyticsEvents::FirstIapCompleted);
    AppsFlyer::LogEvent(AnalyticsEvents::FirstIapCompleted);
    // The event goes out on all platforms, but the conversion step is for iOS alone.
    if (IsIOS() && SkanActive()) AddConversionValue(2);
    RevenueTracker::RemoveRevenueChangedListener(IapListener);
}

// Adds 4 for each threshold that this change passed. With limits 1, 5 and 10, a rise of 5.5 to 6
// starts at 0.5 and passes 1 and 5, adding 8; a further 6 to 12 passes 10, adding 4. A total that
// lands exactly on a limit counts it with the next rise, because the test includes the old total
// and excludes the new one.
void FastConversionTracker::CheckTotalRevenue(RevenueType, float newTotal, float added) {
    const auto& thresholds = S().totalRevenueThresholds;
    if (thresholds.empty()) return;
    float previous = newTotal - added;
    for (float t : thresholds)
        if (previous <= t && t < newTotal) AddConversionValue(4);
    // The last entry is taken as the highest, here and in Init, so the configured list must be in
    // ascending order.
    if (newTotal > thresholds.back()) RevenueTracker::RemoveRevenueChangedListener(TotalListener);
}

// Adds to the saved value, so steps from earlier launches are kept: progress, purchase and two
// revenue thresholds give 1 + 2 + 4 + 4 = 11.
void FastConversionTracker::AddConversionValue(int addition) {
    if (!SkanActive()) return;
    int value = GetConversionValue() + addition;
    ConsentReport::UpdateConversionValue(value);
    SetConversionValue(value);
    Log::Info("DATA", "New SKAN value is: " + std::to_string(value));
}

int FastConversionTracker::GetConversionValue() { return Prefs::GetInt(CONVERSION_VALUE_KEY, 0); }
void FastConversionTracker::SetConversionValue(int value) { Prefs::SetInt(CONVERSION_VALUE_KEY, value); }
int FastConversionTracker::GetProgressLevel() { return Prefs::GetInt(PROGRESS_KEY, 0); }
void FastConversionTracker::SaveProgressLevel(int level) { Prefs::SetInt(PROGRESS_KEY, level); }
bool FastConversionTracker::HasKeyProgressLevel() { return Prefs::HasKey(PROGRESS_KEY); }
float FastConversionTracker::GetIAPRevenueThreshold() { return Prefs::GetFloat(IAP_REVENUE_KEY, 0); }
void FastConversionTracker::SaveIAPRevenueThreshold(float threshold) { Prefs::SetFloat(IAP_REVENUE_KEY, threshold); }
bool FastConversionTracker::HasKeyIAPRevenueThreshold() { return Prefs::HasKey(IAP_REVENUE_KEY); }
std::string FastConversionTracker::GetTotalRevenueThresholdsString() { return Prefs::GetString(TOTAL_REVENUE_KEY); }
bool FastConversionTracker::HasKeyTotalRevenueThresholds() { return Prefs::HasKey(TOTAL_REVENUE_KEY); }

// Text that is missing, unreadable or not an array does not throw: the list comes back empty, and
// Init then attaches no revenue listener. If an item fails to convert, the ones read before it are
// returned.
std::vector<float> FastConversionTracker::GetTotalRevenueThresholds() {
    std::vector<float> out;
    std::string text = GetTotalRevenueThresholdsString();
    if (text.empty()) return out;
    try {
        JsonObject node = OstrelJson::Deserialize(text);
        if (const JsonArray* items = node.AsArray())
            for (const auto& item : *items) out.push_back(item.FloatValue());
    } catch (const std::exception& e) {
        Log::Warning("DATA", std::string(TOTAL_REVENUE_KEY) + " cannot be read: " + e.what());
    }
    return out;
}

// Writes a JSON array for the getter above to parse. An empty list is saved as a bare pair of
// brackets, which still creates the key, so later launches do not save again.
void FastConversionTracker::SaveTotalRevenueThresholds(const std::vector<float>& thresholds) {
    std::string text = "[";
    for (std::size_t i = 0; i < thresholds.size(); ++i) text += (i ? "," : "") + InvariantText(thresholds[i]);
    Prefs::SetString(TOTAL_REVENUE_KEY, text + "]");
}

// Clears the loaded copy only; the saved preferences and the attached listeners stay.
void FastConversionTracker::Reset() { S() = State{}; }

// Logs right away and again on session starts; the first-open check in LogVisualPrefs decides
// whether anything is sent.
void NativeDataManager::Init() {
    LogVisualPrefs();
    SessionTracker::AddSessionStartListener(Listener<>(&LogVisualPrefs, "LogVisualPrefs"));
}

void NativeDataManager::LogVisualPrefs() {
    if (!SessionTracker::IsFirstOpen()) return;
    Analytics::LogEvent(AnalyticsEvents::VisualPrefs,
                        EventParams{EventParam("darkMode", NativeData::IsDarkModeOn() ? "on" : "off"),
                                    EventParam("fontSize", std::to_string(NativeData::FontSize())),
                                    EventParam("displaySize", std::to_string(NativeData::DisplaySize()))});
}

}  // namespace Quenor::Ostrel
