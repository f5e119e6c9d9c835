/*
 * Keeps running revenue totals per ad type and for purchases, in a raw series and two series
 * scaled by a factor for the day since first open. AddAdRevenue and AddIAPRevenue store the new
 * amounts in PlayerPrefs and in memory, then send events for the thresholds just passed, then call
 * the listeners. The totals must be updated before the milestone checks, which work out the
 * earlier total by subtracting the added amount. The in-memory copy is loaded on first use and
 * shared by the getters.
 */
#include "framework/analytics/RevenueTracker.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/core/OstrelData.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

// The plain names hold raw amounts; the endings 0 and 3 mark the zeroth day and third day
// equalized series.
struct Totals {
    std::map<AdType, float> ad, ad0, ad3;
    float iap = 0, iap0 = 0, iap3 = 0;
};

// The totals are optional so that "not loaded yet" differs from "loaded and zero". Adding a
// listener touches only this struct and does not trigger loading.
struct State {
    std::optional<Totals> totals;
    ListenerDelegate<RevenueType, float, float> onChanged;
    ListenerDelegate<RevenueType, float> onAdded;
};

State& S() {
    static State s;
    return s;
}

// Missing and negative values read as 0. A stored NaN does too, because std::max keeps its first
// argument when the comparison is false, so the argument order matters.
float Stored(const std::string& key) { return std::max(0.0f, Engine::PlayerPrefs::GetFloat(key, 0)); }

// Loads all three series on the first call and returns the same object until Reset.
Totals& T() {
    auto& t = S().totals;
    if (!t) {
        t.emplace();
        for (AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
            std::string key = RevenueTracker::AD_REVENUE_PREFIX + ToString(type);
            t->ad[type] = Stored(key);
            t->ad0[type] = Stored(key + RevenueTracker::EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
            t->ad3[type] = Stored(key + RevenueTracker::EQUALIZED_THIRD_DAY_REVENUE_TYPE);
        }
        // Unknown is not read from PlayerPrefs and is not counted by Sum.
        t->ad[AdType::Unknown] = t->ad0[AdType::Unknown] = t->ad3[AdType::Unknown] = 0;
        t->iap = Stored(RevenueTracker::TOTAL_MONEY_SPENT_KEY);
        t->iap0 = Stored(std::string(RevenueTracker::TOTAL_MONEY_SPENT_KEY) + RevenueTracker::EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
        t->iap3 = Stored(std::string(RevenueTracker::TOTAL_MONEY_SPENT_KEY) + RevenueTracker::EQUALIZED_THIRD_DAY_REVENUE_TYPE);
    }
    return *t;
}

float Sum(const std::map<AdType, float>& ad) {
    float sum = 0;
    for (AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
        auto it = ad.find(type);
        if (it != ad.end()) sum += it->second;
    }
    return sum;
}

// Picks the factor for the current day, with a negative day taken as 0. Without a table, or past
// its end, the factor is 1: with the table {3, 2}, day 1 gives 2 and day 2 gives 1.
float Factor(const std::vector<float>* factors) {
    int day = std::max(0, SessionTracker::DaysSinceFirstOpen());
    if (!factors || day >= static_cast<int>(factors->size())) return 1.0f;
    return (*factors)[static_cast<std::size_t>(day)];
}

// The lower side is strict and the upper side inclusive, so a rising total reports a threshold
// once. For threshold 5, going from 4 to 5 is true and from 5 to 6 is false.
bool Crossed(float previous, float total, float threshold) { return previous < threshold && threshold <= total; }

// True when the total has entered a higher multiple of the step. With step 10, going from 9 to 31
// moves the count from 0 to 3 and gives one true, not three. A zero step is rejected before the
// division, and counts that are not finite give false.
bool StepGrew(float previous, float total, float step) {
    if (step == 0) return false;
    double now = std::floor(static_cast<double>(total) / step);
    double before = std::floor(static_cast<double>(previous) / step);
    if (!std::isfinite(now) || !std::isfinite(before)) return false;
    return now > before;
}

std::string Fixed2(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string RevenueTracker::Cents(float value) {
    // Rounding is needed before the cast, which would cut off the fraction: 0.29 as a float is
    // slightly less than 0.29, so times 100 it would be cut to 28 instead of giving 29.
    double cents = std::nearbyint(static_cast<double>(value) * 100.0);   // the default mode rounds halves to even
    return std::to_string(static_cast<long long>(cents));
}

// Marks only new users as eligible. For the others the flag keeps its stored value, and a missing
// one reads as not eligible.
void RevenueTracker::Init() {
    if (UserData::IsNewUser()) SetFirstPurchaseEligibility(true);
}

// Without the data asset the factor is 1, so equalized amounts equal raw ones. The third day
// variant differs only in the table it reads.
float RevenueTracker::ZerothDayFactor() {
    auto data = OstrelData::Instance();
    return Factor(data ? &data->RevenueEqualizerFactors : nullptr);
}
float RevenueTracker::ThirdDayFactor() {
    auto data = OstrelData::Instance();
    return Factor(data ? &data->FilteredRevenueEqualizerFactors : nullptr);
}
float RevenueTracker::GetZerothDayEqualizedRevenue(float revenue) { return revenue * ZerothDayFactor(); }
float RevenueTracker::GetThirdDayEqualizedRevenue(float revenue) { return revenue * ThirdDayFactor(); }

// Adds to the stored value, writes it back and returns the new sum, which the caller copies into
// the in-memory totals. A missing or negative entry starts from 0.
float RevenueTracker::UpdateAdRevenue(float revenue, const std::string& adTypeName, const std::string& suffix) {
    std::string key = AD_REVENUE_PREFIX + adTypeName + suffix;
    float stored = std::max(0.0f, Engine::PlayerPrefs::GetFloat(key, -1));
    float value = stored + revenue;
    Engine::PlayerPrefs::SetFloat(key, value);
    return value;
}

float RevenueTracker::UpdateTotalPurchased(float price, const std::string& suffix) {
    std::string key = TOTAL_MONEY_SPENT_KEY + suffix;
    float stored = std::max(0.0f, Engine::PlayerPrefs::GetFloat(key, -1));
    float value = stored + price;
    Engine::PlayerPrefs::SetFloat(key, value);
    return value;
}

// The value is a price per thousand impressions, so one impression earns a thousandth: 12 adds
// 0.012. Negative input is ignored; zero passes through and still reaches the listeners.
void RevenueTracker::AddAdRevenue(float ecpm, AdType adType) {
    if (ecpm < 0) return;
    auto& t = T();
    float revenue = ecpm / 1000.0f;
    std::string name = ToString(adType);
    t.ad[adType] = UpdateAdRevenue(revenue, name, DEFAULT_REVENUE_TYPE);
    // The factor is applied once, when the amount is added, so equalized totals are sums of
    // amounts scaled on different days and are not rescaled later.
    float revenue0 = GetZerothDayEqualizedRevenue(revenue);
    t.ad0[adType] = UpdateAdRevenue(revenue0, name, EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
    float revenue3 = GetThirdDayEqualizedRevenue(revenue);
    t.ad3[adType] = UpdateAdRevenue(revenue3, name, EQUALIZED_THIRD_DAY_REVENUE_TYPE);
    float newTotal = GetTotalRevenue();
    CheckMilestones(newTotal, revenue);
    CheckEqualizedMilestones(GetTotalRevenueZerothDayEqualized(), revenue0, AnalyticsEvents::ZerothDayEnding);
    CheckEqualizedMilestones(GetTotalRevenueThirdDayEqualized(), revenue3, AnalyticsEvents::ThirdDayEnding);
    // Relies on RevenueType having the same numeric values as AdType for the ad kinds; changing
    // either enum must keep them aligned.
    auto type = static_cast<RevenueType>(static_cast<int>(adType));
    // Listeners run last, so they find totals, stored values and milestone events already up to
    // date.
    ListenerControlExtensions::SafeInvoke(S().onChanged, type, newTotal, revenue);
    ListenerControlExtensions::SafeInvoke(S().onAdded, type, revenue);
}

void RevenueTracker::AddIAPRevenue(float revenue) {
    auto& t = T();
    // Must come before the stored total is raised below, because IsFirstPurchase reads that total.
    // The flag is not cleared here; the stored amount is what ends the first-purchase state.
    if (IsFirstPurchase() && GetFirstPurchaseEligibility()) {
        Analytics::LogEvent(AnalyticsEvents::TimeToFirstPurchase,
                            EventParams{EventParam("SinceFirstOpen", SessionTracker::DaysSinceFirstOpen()),
                                        EventParam("SinceFirstOpenActive", Fixed2(SessionTracker::TotalTimeSpent() / 3600.0f))});
    }
    t.iap = UpdateTotalPurchased(revenue, DEFAULT_REVENUE_TYPE);
    float revenue0 = GetZerothDayEqualizedRevenue(revenue);
    t.iap0 = UpdateTotalPurchased(revenue0, EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
    float revenue3 = GetThirdDayEqualizedRevenue(revenue);
    t.iap3 = UpdateTotalPurchased(revenue3, EQUALIZED_THIRD_DAY_REVENUE_TYPE);
    float newTotal = GetTotalRevenue();
    CheckMilestones(newTotal, revenue);
    CheckEqualizedMilestones(GetTotalRevenueZerothDayEqualized(), revenue0, AnalyticsEvents::ZerothDayEnding);
    CheckEqualizedMilestones(GetTotalRevenueThirdDayEqualized(), revenue3, AnalyticsEvents::ThirdDayEnding);
    Analytics::SetUserProperty(UserProperties::TotalPurchased, static_cast<double>(t.iap));
    ListenerControlExtensions::SafeInvoke(S().onChanged, RevenueType::IAP, newTotal, revenue);
    ListenerControlExtensions::SafeInvoke(S().onAdded, RevenueType::IAP, revenue);
}

// Expects a total that already contains the added amount. Analytics, social and attribution have
// their own threshold lists. For a raw threshold of 5, a total rising from 4 to 6 sends the
// reached prefix followed by "500". Without the data asset nothing is sent.
void RevenueTracker::CheckMilestones(float newTotal, float added) {
    auto data = OstrelData::Instance();
    if (!data) return;
    float previous = newTotal - added;
    const std::string reached = AnalyticsEvents::RevenueReachedPrefix;
    for (float t : data->AnalyticsRevenueThresholds)
        if (Crossed(previous, newTotal, t)) Analytics::LogEvent(reached + Cents(t));
    for (float t : data->SocialRevenueThresholds)
        if (Crossed(previous, newTotal, t)) FacebookSDK::LogEvent(reached + Cents(t));
    for (float t : data->AttributionRevenueThresholds)
        if (Crossed(previous, newTotal, t)) AppsFlyer::LogEvent(reached + Cents(t));
    const std::string recurred = AnalyticsEvents::RevenueRecurredPrefix;
    // A recurring step sends at most one event per added amount, however many multiples were
    // passed.
    for (float s : data->AnalyticsRecurringRevenueThresholds)
        if (StepGrew(previous, newTotal, s)) Analytics::LogEvent(recurred + Cents(s), EventParams{EventParam("revenue", newTotal)});
    for (float s : data->AttributionRecurringRevenueThresholds)
        if (StepGrew(previous, newTotal, s)) AppsFlyer::LogEvent(recurred + Cents(s));
    // Rewarded revenue only opens this block; the thresholds inside are still compared with the
    // overall total.
    if (GetRewardedRevenue() > 0) {
        for (float t : data->AnalyticsRevenueWithRewardedThresholds)
            if (Crossed(previous, newTotal, t)) Analytics::LogEvent(reached + Cents(t) + AnalyticsEvents::RewardedEnding);
        for (float t : data->AttributionRevenueWithRewardedThresholds)
            if (Crossed(previous, newTotal, t)) AppsFlyer::LogEvent(reached + Cents(t) + AnalyticsEvents::RewardedEnding);
    }
}

// The ending selects the tables as well as the end of the event name: the zeroth day ending takes
// the equalized lists, any other the filtered ones. The middle of the name comes from the table
// entry, not from Cents.
void RevenueTracker::CheckEqualizedMilestones(float total, float added, const std::string& ending) {
    auto data = OstrelData::Instance();
    if (!data) return;
    bool zeroth = ending == AnalyticsEvents::ZerothDayEnding;
    const auto& analytics = zeroth ? data->AnalyticsEqualizedRevenueThresholds : data->AnalyticsFilteredEqualizedRevenueThresholds;
    const auto& attribution = zeroth ? data->AttributionEqualizedRevenueThresholds : data->AttributionFilteredEqualizedRevenueThresholds;
    float previous = total - added;
    const std::string reached = AnalyticsEvents::RevenueReachedPrefix;
    for (const auto& [suffix, t] : analytics)
        if (Crossed(previous, total, t)) Analytics::LogEvent(reached + suffix + ending);
    for (const auto& [suffix, t] : attribution)
        if (Crossed(previous, total, t)) AppsFlyer::LogEvent(reached + suffix + ending);
}

void RevenueTracker::AddRevenueChangedListener(ChangedListener listener) { S().onChanged.Add(std::move(listener)); }
void RevenueTracker::RemoveRevenueChangedListener(const ChangedListener& listener) { S().onChanged.Remove(listener); }
void RevenueTracker::AddRevenueAddedListener(AddedListener listener) { S().onAdded.Add(std::move(listener)); }
void RevenueTracker::RemoveRevenueAddedListener(const AddedListener& listener) { S().onAdded.Remove(listener); }

// The total is the three known ad types plus purchases, so it can differ from a sum over the whole
// map.
float RevenueTracker::GetTotalRevenue() { return Sum(T().ad) + T().iap; }
float RevenueTracker::GetTotalRevenueZerothDayEqualized() { return Sum(T().ad0) + T().iap0; }
float RevenueTracker::GetTotalRevenueThirdDayEqualized() { return Sum(T().ad3) + T().iap3; }
float RevenueTracker::GetTotalAdRevenue() { return Sum(T().ad); }
float RevenueTracker::GetTotalPurchased() { return T().iap; }
float RevenueTracker::GetBannerRevenue() { return T().ad[AdType::Banner]; }
float RevenueTracker::GetInterRevenue() { return T().ad[AdType::Inter]; }
float RevenueTracker::GetRewardedRevenue() { return T().ad[AdType::Rewarded]; }

// Reads PlayerPrefs directly, without the in-memory totals and without clamping negatives.
// calcType is the key suffix that selects the series.
float RevenueTracker::GetTotalPurchasedRecorded(const std::string& calcType) {
    return Engine::PlayerPrefs::GetFloat(TOTAL_MONEY_SPENT_KEY + calcType, 0);
}
float RevenueTracker::GetBannerRevenueRecorded(const std::string& calcType) {
    // The literal stands where storing uses ToString of the ad type, so both must give the same
    // text or this reads another key. The next two getters depend on this too.
    return Engine::PlayerPrefs::GetFloat(AD_REVENUE_PREFIX + std::string("Banner") + calcType, 0);
}
float RevenueTracker::GetInterRevenueRecorded(const std::string& calcType) {
    return Engine::PlayerPrefs::GetFloat(AD_REVENUE_PREFIX + std::string("Inter") + calcType, 0);
}
float RevenueTracker::GetRewardedRevenueRecorded(const std::string& calcType) {
    return Engine::PlayerPrefs::GetFloat(AD_REVENUE_PREFIX + std::string("Rewarded") + calcType, 0);
}

// In effect tests for zero: the relative part of the tolerance is a millionth of the value itself,
// so a stored 0.99 is far above it, while 0 passes through the tiny absolute part.
bool RevenueTracker::IsFirstPurchase() {
    float stored = GetTotalPurchasedRecorded(DEFAULT_REVENUE_TYPE);
    float tolerance = std::max(std::abs(stored) * 1e-6f, std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(stored) <= tolerance;
}

void RevenueTracker::SetFirstPurchaseEligibility(bool eligible) {
    Engine::PlayerPrefs::SetInt(FIRST_PURCHASE_ELIGIBILITY_KEY, eligible ? 1 : 0);
}
bool RevenueTracker::GetFirstPurchaseEligibility() { return Engine::PlayerPrefs::GetInt(FIRST_PURCHASE_ELIGIBILITY_KEY, 0) == 1; }

// The factors at the end are those of the current day, so they need not explain the equalized
// totals printed before them.
std::string RevenueTracker::GetServiceLog() {
    auto f = [](float v) { return InvariantText(v); };
    return "total revenue: " + f(GetTotalRevenue()) + "\nad revenue: " + f(GetTotalAdRevenue()) + "\niap revenue: " +
           f(GetTotalPurchased()) + "\nbanner revenue: " + f(GetBannerRevenue()) + "\ninter revenue: " + f(GetInterRevenue()) +
           "\nrewarded revenue: " + f(GetRewardedRevenue()) + "\nfirst purchase eligibility: " +
           (GetFirstPurchaseEligibility() ? "True" : "False") + "\nzeroth day equalized revenue: " +
           f(GetTotalRevenueZerothDayEqualized()) + "\nthird day equalized revenue: " + f(GetTotalRevenueThirdDayEqualized()) +
           "\ncurrent zeroth day factor: " + f(ZerothDayFactor()) + "\ncurrent third day factor: " + f(ThirdDayFactor());
}

// Drops the in-memory totals and all listeners. PlayerPrefs is left alone, so the next access
// loads the stored amounts again.
void RevenueTracker::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel
