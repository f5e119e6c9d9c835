// The first purchase that reaches a configured amount ("first_iap_completed"), the iOS ad-network
// conversion value raised in fixed steps, and the device's visual preferences at the first launch.
#pragma once

#include <string>
#include <vector>

#include "framework/analytics/RevenueTracker.h"

namespace Quenor::Ostrel {

class FastConversionTracker {
public:
    // These names address data already saved on devices. Renaming one makes Init treat the limit
    // as never saved, or makes the conversion value start again from 0.
    static constexpr const char* IAP_REVENUE_KEY = "DEZ.SKAdNetworkIAPRevenue";
    static constexpr const char* TOTAL_REVENUE_KEY = "DEZ.SKAdNetworkTotalRevenue";
    static constexpr const char* PROGRESS_KEY = "DEZ.SKAdNetworkProgress";
    static constexpr const char* CONVERSION_VALUE_KEY = "DEZ.SKAdConversionValue";

    static void Init();
    // The three Check methods are public static because they serve as listener callbacks; other
    // code would normally not call them.
    static void CheckProgress(int progress);
    static void CheckIAPPurchase(RevenueType type, float total, float added);
    static void CheckTotalRevenue(RevenueType type, float newTotal, float added);
    // Does nothing while SKAN is inactive, so callers need not test for it.
    static void AddConversionValue(int addition);

    static int GetConversionValue();
    static void SetConversionValue(int value);
    static int GetProgressLevel();
    static void SaveProgressLevel(int level);
    static bool HasKeyProgressLevel();
    static float GetIAPRevenueThreshold();
    static void SaveIAPRevenueThreshold(float threshold);
    static bool HasKeyIAPRevenueThreshold();
    static std::vector<float> GetTotalRevenueThresholds();
    static void SaveTotalRevenueThresholds(const std::vector<float>& thresholds);
    // Tells a saved empty list from no list at all, which GetTotalRevenueThresholds cannot.
    static bool HasKeyTotalRevenueThresholds();
    static std::string GetTotalRevenueThresholdsString();

    static void Reset();   // tests
};

// Keeps no state; it reads the device settings at the moment of logging.
class NativeDataManager {
public:
    static void Init();
    static void LogVisualPrefs();
};

}  // namespace Quenor::Ostrel
