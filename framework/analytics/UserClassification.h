// Classes the player from early monetisation signals (the first rewarded fill, the campaign,
// purchases, the session count) and by eCPM against per-country thresholds, as user properties.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/RevenueTracker.h"

namespace Quenor::Ostrel {

enum class EarlyUserClass { None = 0, Normal = 1, Potential = 2, Buyer = 3, Subscriber = 4 };
enum class UserEcpmClass { Low = 0, Mid = 1, High = 2 };
std::string ToString(EarlyUserClass value);

class UserClassification {
public:
    static constexpr const char* EARLY_CLASS_KEY = "DEZ.UserClass.EarlyClass";
    static constexpr const char* DAYS_KEY = "DEZ.UserClass.Days";
    static constexpr const char* REVENUE_KEY = "DEZ.UserClass.Revenue";
    static constexpr const char* FIRST_RWD_KEY = "DEZ.UserClass.FirstRwdRevenue";
    static constexpr const char* FIRST_INT_KEY = "DEZ.UserClass.FirstIntRevenue";
    static constexpr float DEFAULT_THRESHOLD = 0.072f;

    static void Init();
    static EarlyUserClass EarlyClass();
    static UserEcpmClass EcpmClass();
    static std::string GetServiceLog();

    static void EvaluateFirstRewardedFill(float revenue);
    static void EvaluateFirstInterFill(float revenue);
    static void AddRevenue(RevenueType type, float revenue);
    static void SaveDataOrEvaluateNewDay(bool paused);
    static void CheckCampaign(const ConversionData& conversionData);
    static void CheckSessionLimit();

    static void SetEarlyClass(EarlyUserClass value);
    static void SetEcpmClass(UserEcpmClass value);
    // The threshold for a fill of `revenue`; a list of two or more also sets the eCPM class.
    static float GetThreshold(float revenue, const std::optional<std::vector<double>>& levels);
    static void EvaluateNewDay();
    static const std::vector<int>& Days();
    static const std::vector<float>& Revenues();
    static float GetFirstRewardedRevenue();
    static float GetFirstInterRevenue();

    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
