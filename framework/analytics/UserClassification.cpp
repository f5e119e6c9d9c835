/*
 * Sorts the player into an early class and an eCPM class, and keeps a short history of ad revenue
 * per day. Start-up restores the saved state and registers listeners; fills, campaign data,
 * purchases and session starts then drive the class setters, which publish a user property when a
 * value changes. The day history lives in memory, is written out when the app pauses and is moved
 * on to a new day when it resumes. A player with recorded purchases is classed at once, and
 * start-up skips the history and most listeners.
 */
#include "framework/analytics/UserClassification.h"

#include <cctype>
#include <limits>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJson.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/platform/GeoLocation.h"
#include "framework/platform/PreciseLocale.h"
#include "framework/purchases/PurchaseTypes.h"
#include "framework/user/SessionTracker.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    EarlyUserClass early = EarlyUserClass::None;
    UserEcpmClass ecpm = UserEcpmClass::Low;
    // Day numbers counted from the first open, in ascending order. revenues runs parallel to it:
    // the same index means the same day, so both lists must grow and shrink together.
    std::vector<int> days;
    std::vector<float> revenues;
};

State& S() {
    static State s;
    return s;
}

// Marks a first fill that was never stored. It must be lowest() and not min(), which for a float
// is a tiny positive number and would fail the "< 0" tests in Init. A stored revenue of 0
// therefore counts as seen.
constexpr float NotSeen = std::numeric_limits<float>::lowest();

// Missing text, or JSON that is not an array, gives an empty list. Numbers are read as double and
// then cast, so an int list would cut 3.7 down to 3.
template <class T> std::vector<T> LoadList(const char* key) {
    std::vector<T> out;
    std::string text = Engine::PlayerPrefs::GetString(key);
    if (text.empty()) return out;
    JsonObject node = OstrelJson::Deserialize(text);
    if (const JsonArray* items = node.AsArray())
        for (const auto& item : *items) out.push_back(static_cast<T>(item.DoubleValue()));
    return out;
}

// Writes the form that LoadList reads back: 1 and 3 become "[1,3]", and an empty list becomes
// "[]". Floats avoid std::to_string, which prints a fixed six decimals and follows the C locale's
// decimal mark.
template <class T> std::string ListJson(const std::vector<T>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ",";
        if constexpr (std::is_floating_point_v<T>) out += InvariantText(list[i]);
        else out += std::to_string(list[i]);
    }
    return out + "]";
}

// The enum's number is what gets stored, so renumbering EarlyUserClass would change the meaning of
// classes already saved.
void SaveEarlyClass() { Engine::PlayerPrefs::SetInt(UserClassification::EARLY_CLASS_KEY, static_cast<int>(S().early)); }

void LogFirstFill(float revenue, const char* type) {
    Analytics::LogEvent(AnalyticsEvents::FirstAdFill, EventParams{EventParam("value", revenue), EventParam("type", type)});
}

// Kept as named objects so that the same listener is passed both when it is added in Init and when
// it is removed after the first fill.
const Listener<float> RewardedFillListener(&UserClassification::EvaluateFirstRewardedFill, "EvaluateFirstRewardedFill");
const Listener<float> InterFillListener(&UserClassification::EvaluateFirstInterFill, "EvaluateFirstInterFill");

}  // namespace

std::string ToString(EarlyUserClass value) {
    switch (value) {
        case EarlyUserClass::Normal: return "Normal";
        case EarlyUserClass::Potential: return "Potential";
        case EarlyUserClass::Buyer: return "Buyer";
        case EarlyUserClass::Subscriber: return "Subscriber";
        default: return "None";
    }
}

void UserClassification::Init() {
    // Each listener is needed only until its first fill is on record. These two lines come before
    // the purchase check, so a buyer's first fills are still captured.
    if (GetFirstRewardedRevenue() < 0) AdCallbacks::AddPersistentRewardedAdLoadListener(RewardedFillListener);
    if (GetFirstInterRevenue() < 0) AdCallbacks::AddPersistentInterstitialAdLoadListener(InterFillListener);
    if (RevenueTracker::GetTotalPurchased() > 0) {
        // Assigned directly, bypassing SetEarlyClass: the class is worked out again from the
        // purchases at each start, and the property is sent even if nothing changed.
        S().early = PurchaseKeys::HoldsSubscription() ? EarlyUserClass::Subscriber : EarlyUserClass::Buyer;
        Analytics::SetUserProperty(UserProperties::EarlyClass, static_cast<int>(S().early));
        return;
    }
    S().days = LoadList<int>(DAYS_KEY);
    S().revenues = LoadList<float>(REVENUE_KEY);
    // Brings the revenues to the same length as the days, in case the two stored lists differ.
    // Missing amounts become 0 and surplus ones are cut.
    S().revenues.resize(S().days.size(), 0.0f);
    S().early = static_cast<EarlyUserClass>(Engine::PlayerPrefs::GetInt(EARLY_CLASS_KEY, 0));
    RevenueTracker::AddRevenueAddedListener(RevenueTracker::AddedListener(&AddRevenue, "AddRevenue"));
    AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool>(&SaveDataOrEvaluateNewDay, "SaveDataOrEvaluateNewDay"));
    // Campaign data and session starts matter only while the session count is below 20. From 20
    // on, a stored Potential falls back to Normal here.
    if (SessionTracker::GetSessionCount() < 20) {
        AppsFlyer::AddConversionListener(Listener<const ConversionData&>(&CheckCampaign, "CheckCampaign"));
        SessionTracker::AddSessionStartListener(Listener<>(&CheckSessionLimit, "CheckSessionLimit"));
    } else {
        SetEarlyClass(EarlyUserClass::Normal);
    }
    EvaluateNewDay();
}

EarlyUserClass UserClassification::EarlyClass() { return S().early; }
UserEcpmClass UserClassification::EcpmClass() { return S().ecpm; }

// Returns early on an unchanged value, so the store is written and the property sent only on a
// real change.
void UserClassification::SetEarlyClass(EarlyUserClass value) {
    if (value == S().early) return;
    S().early = value;
    SaveEarlyClass();
    Analytics::SetUserProperty(UserProperties::EarlyClass, static_cast<int>(value));
}

void UserClassification::SetEcpmClass(UserEcpmClass value) {
    if (value == S().ecpm) return;
    S().ecpm = value;
    SaveEarlyClass();
    Analytics::SetUserProperty(UserProperties::EcpmClass, static_cast<int>(value));
}

// With levels 0.05 and 0.2, a fill of 0.3 is High and returns 0.2; 0.1 is Mid and 0.01 is Low, and
// both return 0.05. Levels after the second are ignored. With fewer than two levels the eCPM class
// stays as it was.
float UserClassification::GetThreshold(float revenue, const std::optional<std::vector<double>>& levels) {
    if (!levels || levels->empty()) return DEFAULT_THRESHOLD;
    if (levels->size() == 1) return static_cast<float>((*levels)[0]);
    float low = static_cast<float>((*levels)[0]);
    float high = static_cast<float>((*levels)[1]);
    if (revenue >= high) {
        SetEcpmClass(UserEcpmClass::High);
        return high;
    }
    SetEcpmClass(revenue >= low ? UserEcpmClass::Mid : UserEcpmClass::Low);
    return low;
}

void UserClassification::EvaluateFirstRewardedFill(float revenue) {
    std::string country = GeoLocation::IsFresh() ? GeoLocation::GetLocationData().CountryCode : PreciseLocale::GetRegion();
    // The cast to unsigned char is required: tolower is undefined for a negative char.
    for (auto& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::optional<std::vector<double>> levels;
    if (OstrelData::Instance()) levels = OstrelData::GetEarlyClassRewardedLevels(country);
    float threshold = GetThreshold(revenue, levels);
    // The fill must be strictly above the threshold. Only None and Normal are raised to Potential,
    // so a Buyer or Subscriber is not lowered by a fill.
    if (revenue > threshold) {
        if (S().early == EarlyUserClass::None || S().early == EarlyUserClass::Normal) SetEarlyClass(EarlyUserClass::Potential);
    } else if (S().early == EarlyUserClass::None) {
        SetEarlyClass(EarlyUserClass::Normal);
    }
    // Storing the amount stops Init from listening again on later starts, and the removal below
    // stops further fills in this run.
    Engine::PlayerPrefs::SetFloat(FIRST_RWD_KEY, revenue);
    LogFirstFill(revenue, "Rewarded");
    AdCallbacks::RemovePersistentRewardedAdLoadListener(RewardedFillListener);
}

void UserClassification::EvaluateFirstInterFill(float revenue) {
    Engine::PlayerPrefs::SetFloat(FIRST_INT_KEY, revenue);
    LogFirstFill(revenue, "Inter");
    AdCallbacks::RemovePersistentInterstitialAdLoadListener(InterFillListener);
}

void UserClassification::CheckCampaign(const ConversionData& conversionData) {
    if (!conversionData.CampaignName.empty() && conversionData.CampaignName.find("purchase") != std::string::npos)
        SetEarlyClass(EarlyUserClass::Potential);
}

void UserClassification::CheckSessionLimit() {
    if (SessionTracker::GetSessionCount() > 20) SetEarlyClass(EarlyUserClass::Normal);
}

void UserClassification::AddRevenue(RevenueType type, float revenue) {
    if (type == RevenueType::IAP) {
        SetEarlyClass(PurchaseKeys::HoldsSubscription() ? EarlyUserClass::Subscriber : EarlyUserClass::Buyer);
        return;
    }
    // Ad revenue goes to the latest day. The guard is needed because back() on an empty vector is
    // undefined.
    if (!S().revenues.empty()) S().revenues.back() += revenue;
}

void UserClassification::SaveDataOrEvaluateNewDay(bool paused) {
    if (paused) {
        Engine::PlayerPrefs::SetString(DAYS_KEY, ListJson(S().days));
        Engine::PlayerPrefs::SetString(REVENUE_KEY, ListJson(S().revenues));
    } else {
        EvaluateNewDay();
    }
}

// Opens an entry for today if the last one is older, then drops entries more than eight days old.
// On day 10, day 1 goes and day 2 stays. If the day number has not advanced, or has gone back,
// nothing changes.
void UserClassification::EvaluateNewDay() {
    int today = SessionTracker::DaysSinceFirstOpen();
    auto& s = S();
    if (s.days.empty()) {
        s.days.push_back(today);
        s.revenues.push_back(0);
        return;
    }
    if (s.days.back() >= today) return;
    s.days.push_back(today);
    s.revenues.push_back(0);
    for (std::size_t i = 0; i < s.days.size();) {
        // After an erase the next entry slides into position i, so i moves on only when nothing
        // was removed.
        if (s.days[i] < today - 8) {
            s.days.erase(s.days.begin() + static_cast<std::ptrdiff_t>(i));
            s.revenues.erase(s.revenues.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

const std::vector<int>& UserClassification::Days() { return S().days; }
const std::vector<float>& UserClassification::Revenues() { return S().revenues; }
float UserClassification::GetFirstRewardedRevenue() { return Engine::PlayerPrefs::GetFloat(FIRST_RWD_KEY, NotSeen); }
float UserClassification::GetFirstInterRevenue() { return Engine::PlayerPrefs::GetFloat(FIRST_INT_KEY, NotSeen); }

std::string UserClassification::GetServiceLog() {
    return "early class: " + ToString(S().early) + "\nfirst rewarded fill: " + InvariantText(GetFirstRewardedRevenue()) +
           "\nfirst interstitial fill: " + InvariantText(GetFirstInterRevenue()) + "\ndaily revenues: " + ListJson(S().revenues);
}

// Clears the state in memory only; stored values and registered listeners remain.
void UserClassification::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel
