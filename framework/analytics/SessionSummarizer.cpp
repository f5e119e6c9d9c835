/*
 * Sums a session's revenue, ad time, level time and performance figures in the preferences store,
 * and sends them as one event when a later session starts. Listeners registered at start-up feed
 * the sums; the summary step reads them, sets them back and logs what it read. Because the running
 * figures live in the store and not in memory, they outlast a restart of the app. Two smaller
 * parts follow: a country tier table with a stored sent flag, and a report of storage sizes, ad
 * counts and engagement, logged when progress equals a configured level.
 */
#include "framework/analytics/SessionSummarizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/FPSTracker.h"
#include "framework/monetization/AdsReadback.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionTracker.h"
#include "framework/core/OstrelData.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/RoutineRunner.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

using Prefs = Engine::PlayerPrefs;

// These strings locate figures already saved on players' devices. Changing the spelling or case of
// one makes its getter answer the default 0 until the next write, and strands the old value under
// the old key.
constexpr const char* FIRST_LEVEL = "DEZ.Session.FirstLevel";
constexpr const char* AD_REVENUE = "DEZ.Session.AdRevenue";
constexpr const char* IAP_REVENUE = "DEZ.Session.IAPRevenue";
constexpr const char* INTER_DURATION = "DEZ.Session.InterDuration";
constexpr const char* REWARDED_DURATION = "Dez.Session.RewardedDuration";
constexpr const char* LEVEL_DURATION = "DEZ.Session.LevelDuration";
constexpr const char* AVERAGE_FPS = "DEZ.Session.AverageFPS";
constexpr const char* UNSTABLE_DURATION = "DEZ.Session.UnstableDuration";
constexpr const char* SPIKE_COUNT = "DEZ.Session.SpikeCount";

}  // namespace

// Getter and setter are overloads of one name, told apart by the argument. Each getter falls back
// to 0, so a figure that was never written and one that LogSummary has reset read the same.
int SessionSummarizer::_FirstLevel() { return Prefs::GetInt(FIRST_LEVEL, 0); }
void SessionSummarizer::_FirstLevel(int value) { Prefs::SetInt(FIRST_LEVEL, value); }
float SessionSummarizer::_AdRevenue() { return Prefs::GetFloat(AD_REVENUE, 0); }
void SessionSummarizer::_AdRevenue(float value) { Prefs::SetFloat(AD_REVENUE, value); }
float SessionSummarizer::_IAPRevenue() { return Prefs::GetFloat(IAP_REVENUE, 0); }
void SessionSummarizer::_IAPRevenue(float value) { Prefs::SetFloat(IAP_REVENUE, value); }
float SessionSummarizer::_InterstitialDuration() { return Prefs::GetFloat(INTER_DURATION, 0); }
void SessionSummarizer::_InterstitialDuration(float value) { Prefs::SetFloat(INTER_DURATION, value); }
float SessionSummarizer::_RewardedVideoDuration() { return Prefs::GetFloat(REWARDED_DURATION, 0); }
void SessionSummarizer::_RewardedVideoDuration(float value) { Prefs::SetFloat(REWARDED_DURATION, value); }
float SessionSummarizer::_LevelDuration() { return Prefs::GetFloat(LEVEL_DURATION, 0); }
void SessionSummarizer::_LevelDuration(float value) { Prefs::SetFloat(LEVEL_DURATION, value); }
float SessionSummarizer::_AverageFPS() { return Prefs::GetFloat(AVERAGE_FPS, 0); }
void SessionSummarizer::_AverageFPS(float value) { Prefs::SetFloat(AVERAGE_FPS, value); }
float SessionSummarizer::_UnstableDuration() { return Prefs::GetFloat(UNSTABLE_DURATION, 0); }
void SessionSummarizer::_UnstableDuration(float value) { Prefs::SetFloat(UNSTABLE_DURATION, value); }
int SessionSummarizer::_SpikeCount() { return Prefs::GetInt(SPIKE_COUNT, 0); }
void SessionSummarizer::_SpikeCount(int value) { Prefs::SetInt(SPIKE_COUNT, value); }

double SessionSummarizer::RoundedRevenue(float revenue) {
    return std::nearbyint(static_cast<double>(revenue) * 100000.0) / 100000.0;
}

void SessionSummarizer::Init() {
    // Zero counts as no level recorded. A level already stored is kept, so a restart that
    // continues the same session does not move its starting level; LogSummary moves it when it
    // reports.
    if (_FirstLevel() == 0) _FirstLevel(UserData::GetProgress());
    RevenueTracker::AddRevenueAddedListener(RevenueTracker::AddedListener(&AddSessionRevenue, "AddSessionRevenue"));
    AppPauseTracker::AddPersistentPauseReasonChangedListener(Listener<PauseReason, bool>(&CalculateAdDuration, "CalculateAdDuration"));
    FPSTracker::AddStabilityChangedListener(Listener<bool>(&SavePerformanceMetrics, "SavePerformanceMetrics"));
    // Level time is not measured here. It is picked out of the parameters of each LevelAdvanced
    // event when that event is sent.
    Analytics::AddEventSentListener(AnalyticsEvents::LevelAdvanced, EventSentListener(&AddLevelDuration, "AddLevelDuration"));
    SessionTracker::AddSessionStartListener(Listener<>(&LogSummary, "LogSummary"));
    // Covers a session that already counts as new when this runs, without relying on the listener
    // added just above to be told of it.
    if (SessionTracker::IsNewSession()) LogSummary();
}

// Raw amounts are added, without the equalizer factors. Ad types share one sum and purchases have
// their own; an Unknown type matches neither branch and is dropped.
void SessionSummarizer::AddSessionRevenue(RevenueType type, float revenue) {
    if (type == RevenueType::Banner || type == RevenueType::Inter || type == RevenueType::Rewarded) _AdRevenue(_AdRevenue() + revenue);
    else if (type == RevenueType::IAP) _IAPRevenue(_IAPRevenue() + revenue);
}

// Runs on both the start and the end of a pause reason, but only the end (added is false) has a
// duration to count. Reasons other than the two ad kinds change nothing.
void SessionSummarizer::CalculateAdDuration(PauseReason reason, bool added) {
    if (added) return;
    float since = AppPauseTracker::TimeSinceLastInternalPause();
    // The cap keeps one very long pause from swamping the sum: a rewarded video that ends after
    // 300 seconds adds 180, and an interstitial of the same length adds 120.
    if (reason == PauseReason::RewardedVideo) _RewardedVideoDuration(_RewardedVideoDuration() + std::min(since, 180.0f));
    else if (reason == PauseReason::Interstitial) _InterstitialDuration(_InterstitialDuration() + std::min(since, 120.0f));
}

// Overwrites the stored figures instead of adding to them, since FPSTracker is asked for its
// current values each time. The stability flag itself is ignored; the change only serves as the
// moment to save, so the store holds the values as of the latest change.
void SessionSummarizer::SavePerformanceMetrics(bool) {
    _AverageFPS(static_cast<float>(FPSTracker::AverageFPS()));
    _SpikeCount(FPSTracker::SpikeCount());
    _UnstableDuration(static_cast<float>(FPSTracker::TotalUnstableDuration()));
}

void SessionSummarizer::AddLevelDuration(const EventParams& parameters) {
    for (const auto& p : parameters) {
        // Only the first parameter with this key counts, because the loop returns after adding it.
        // An event without the key leaves the sum untouched.
        if (p.Key() != Analytics::LEVEL_DURATION_PARAM_KEY) continue;
        const auto& v = p.Value();
        float seconds = 0;
        // The value is a variant, so each numeric type it may hold is tried in turn. A value of
        // another type leaves seconds at 0 and adds nothing.
        if (auto* f = std::get_if<float>(&v)) seconds = *f;
        else if (auto* d = std::get_if<double>(&v)) seconds = static_cast<float>(*d);
        else if (auto* i = std::get_if<std::int32_t>(&v)) seconds = static_cast<float>(*i);
        else if (auto* l = std::get_if<std::int64_t>(&v)) seconds = static_cast<float>(*l);
        _LevelDuration(_LevelDuration() + seconds);
        return;
    }
}

// Takes the finished session's figures out of the store and reports them. The order matters: copy
// everything, reset the store, then log the copies. Resetting first would report zeros, and not
// resetting would count the same amounts again in the next summary.
void SessionSummarizer::LogSummary() {
    // There is no earlier session to report. The return comes before the resets, so whatever the
    // store has gathered stays for the next summary.
    if (SessionTracker::IsFirstSessionEver()) return;
    int progress = UserData::GetProgress();
    int activeDays = SessionTracker::GetActiveDayCount();
    float adRevenue = _AdRevenue(), iapRevenue = _IAPRevenue(), inter = _InterstitialDuration(), rewarded = _RewardedVideoDuration();
    float level = _LevelDuration(), fps = _AverageFPS(), unstable = _UnstableDuration();
    int spikes = _SpikeCount(), firstLevel = _FirstLevel();
    float previous = SessionTracker::PreviousSessionLength();
    _LevelDuration(0);
    _InterstitialDuration(0);
    _RewardedVideoDuration(0);
    _AdRevenue(0);
    _IAPRevenue(0);
    _AverageFPS(0);
    _SpikeCount(0);
    _UnstableDuration(0);
    // The current progress closes the old session and opens the new one. If the stored first level
    // was 12 and progress is now 15, the event carries f_lvl 12 and l_lvl 15, and 15 becomes the
    // next first level.
    _FirstLevel(progress);
    Analytics::LogEvent(AnalyticsEvents::SessionSummary,
                        EventParams{EventParam("value", adRevenue), EventParam("value_iap", iapRevenue), EventParam("currency", "USD"),
                                    EventParam("dur", previous), EventParam("f_lvl", firstLevel), EventParam("l_lvl", progress),
                                    EventParam("uday", activeDays), EventParam("inter_dur", inter), EventParam("rewarded_dur", rewarded),
                                    EventParam("level_dur", level), EventParam("fps", fps), EventParam("spike", spikes),
                                    EventParam("unstable_dur", unstable)});
    // The rounded value is captured by copy because the stored ad revenue is already back at 0
    // when the delayed call runs. Only ad revenue goes into this second event; purchases are left
    // out of it.
    double rounded = RoundedRevenue(adRevenue);
    RoutineRunner::InvokeAfterSecondsRealtime(
        [rounded] {
            AppsFlyer::LogEvent(AnalyticsEvents::SessionSummary,
                                EventParams{EventParam("af_revenue", rounded), EventParam("af_currency", "USD")});
        },
        5.0f);
}

// Shows the running figures without resetting them. The session length line adds both ad durations
// to SessionLength, so 300 seconds with 30 of interstitials and 60 of rewarded videos reads 390.
std::string SessionSummarizer::GetServiceLog() {
    auto f = [](float v) { return InvariantText(v); };
    return "current level: " + std::to_string(UserData::GetProgress()) + "\nactive day count: " +
           std::to_string(SessionTracker::GetActiveDayCount()) + "\nsession length: " +
           f(SessionTracker::SessionLength() + _InterstitialDuration() + _RewardedVideoDuration()) + "\nsession first level: " +
           std::to_string(_FirstLevel()) + "\nsession ad revenue: " + f(_AdRevenue()) + "\nsession iap revenue: " + f(_IAPRevenue()) +
           "\nsession interstitial duration: " + f(_InterstitialDuration()) + "\nsession rewarded duration: " +
           f(_RewardedVideoDuration()) + "\nsession level duration: " + f(_LevelDuration()) + "\naverage fps: " + f(_AverageFPS()) +
           "\nspike count: " + std::to_string(_SpikeCount()) + "\ntotal unstable duration: " + f(_UnstableDuration());
}

// --- country tier ---

const std::map<std::string, int>& CountryTierTracker::Tiers() {
    // Built once on the first call and then shared, so the returned reference stays valid. Keys
    // are lower case and matched exactly: "US" finds nothing. A country outside the table has no
    // entry, so callers must handle a failed lookup.
    static const std::map<std::string, int> tiers = {
        {"us", 3}, {"au", 2}, {"at", 2}, {"ca", 2}, {"de", 2}, {"nz", 2}, {"ch", 2}, {"gb", 2}, {"be", 1},
        {"dk", 1}, {"fi", 1}, {"fr", 1}, {"is", 1}, {"ie", 1}, {"jp", 1}, {"lu", 1}, {"mq", 1}, {"nl", 1},
        {"no", 1}, {"ru", 1}, {"sg", 1}, {"za", 1}, {"kr", 1}, {"se", 1}, {"ae", 1},
    };
    return tiers;
}
// Only a stored 1 means sent; a missing key reads 0 and so means not sent.
bool CountryTierTracker::IsEventSent() { return Prefs::GetInt(EVENT_SENT_KEY, 0) == 1; }
void CountryTierTracker::SetEventSent() { Prefs::SetInt(EVENT_SENT_KEY, 1); }

std::shared_ptr<BaseCountryTierTracker> CountryTierTracker::Instance() {
    // The service is looked up on the first call only. Whatever that lookup returns, a null
    // pointer included, is what later calls get.
    static std::shared_ptr<BaseCountryTierTracker> instance = ReflectionHelper::GetServiceInstance<BaseCountryTierTracker>();
    return instance;
}
// The placeholder's start does nothing; asking for the instance is all there is to do.
void CountryTierTracker::Init() { Instance(); }

// --- progressive report ---

void ProgressiveReportLogger::Init() {
    UserData::AddProgressListener(Listener<int>(&OnProgressAction, "OnProgressAction"));
}

void ProgressiveReportLogger::OnProgressAction(int progress) {
    auto data = OstrelData::Instance();
    if (!data) return;
    // The level must match exactly. With levels 10 and 50, a call with 50 reports, while a call
    // with 51 does not report in its place.
    const auto& levels = data->ProgressiveReportLevels;
    if (std::find(levels.begin(), levels.end(), progress) != levels.end()) LogSummary();
}

// Gathers the readings in two groups and gives up if either group is entirely zero, so no event
// goes out with a whole group blank. One non-zero value is enough for a group to pass.
void ProgressiveReportLogger::LogSummary() {
    float app = NativeData::AppSize(), dataSize = NativeData::DataSize(), cache = NativeData::CacheSize();
    if (app == 0 && dataSize == 0 && cache == 0) return;
    float prefs = NativeData::PreferencesFileSize(), allPrefs = NativeData::AllPreferencesFileSize();
    int count = NativeData::PreferencesCount();
    if (prefs == 0 && allPrefs == 0 && count == 0) return;
    EventParams params{
        EventParam("player_prefs_bytes", prefs),
        EventParam("all_player_prefs_bytes", allPrefs),
        EventParam("player_prefs_count", count),
        EventParam("app_bytes", app),
        EventParam("data_bytes", dataSize),
        EventParam("cache_bytes", cache),
        EventParam("watched_inter_ratio", AdsReadback::GetWatchedInterstitialRatio()),
        EventParam("active_day_count", SessionTracker::GetActiveDayCount()),
        EventParam("total_time_spent", SessionTracker::TotalTimeSpent()),
        EventParam("progress", UserData::GetProgress()),
        EventParam("banner_ad_count", Analytics::GetImpressionCount(AdType::Banner)),
        EventParam("inter_ad_count", Analytics::GetImpressionCount(AdType::Inter)),
        EventParam("rewarded_ad_count", Analytics::GetImpressionCount(AdType::Rewarded)),
        EventParam("no_internet_ratio", ConnectionTracker::GetOfflineRatio()),
    };
    float substituteSize = NativeData::SubstitutePreferencesFileSize();
    int substituteCount = NativeData::SubstitutePreferencesCount();
    // The substitute figures join the event only when there is something to show, but always as a
    // pair: a size of 0 with a count of 4 sends both.
    if (substituteSize != 0 || substituteCount != 0) {
        params.emplace_back("substitute_player_prefs_bytes", substituteSize);
        params.emplace_back("substitute_player_prefs_count", substituteCount);
    }
    Analytics::LogEvent(AnalyticsEvents::ProgressiveReport, params);
}

}  // namespace Quenor::Ostrel
