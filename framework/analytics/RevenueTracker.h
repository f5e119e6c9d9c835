// The ledger of what a player has brought: ad revenue by type and purchases, each raw and weighted
// by the day-0 and day-3 equalizer factors, kept in the preferences store; milestone events fire
// when a total crosses a configured threshold.
#pragma once

#include <map>
#include <string>

#include "framework/monetization/AdTypes.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

enum class RevenueType { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2, IAP = 10 };

class RevenueTracker {
public:
    static constexpr const char* DEFAULT_REVENUE_TYPE = "";
    static constexpr const char* EQUALIZED_ZEROTH_DAY_REVENUE_TYPE = "_Eq0";
    static constexpr const char* EQUALIZED_THIRD_DAY_REVENUE_TYPE = "_Eq3";
    static constexpr const char* TOTAL_MONEY_SPENT_KEY = "DEZ.TotalMoneySpent";
    static constexpr const char* AD_REVENUE_PREFIX = "DEZ.AdRevenue.";
    static constexpr const char* FIRST_PURCHASE_ELIGIBILITY_KEY = "DEZ.FirstPurchaseEligibility";

    using ChangedListener = Listener<RevenueType, float, float>;   // type, new raw total, amount added
    using AddedListener = Listener<RevenueType, float>;            // type, amount added

    static void Init();
    static void AddAdRevenue(float ecpm, AdType adType);
    static void AddIAPRevenue(float revenue);

    static void AddRevenueChangedListener(ChangedListener listener);
    static void RemoveRevenueChangedListener(const ChangedListener& listener);
    static void AddRevenueAddedListener(AddedListener listener);
    static void RemoveRevenueAddedListener(const AddedListener& listener);

    static float GetTotalRevenue();
    static float GetTotalRevenueZerothDayEqualized();
    static float GetTotalRevenueThirdDayEqualized();
    static float GetTotalAdRevenue();
    static float GetTotalPurchased();
    static float GetBannerRevenue();
    static float GetInterRevenue();
    static float GetRewardedRevenue();
    static float GetTotalPurchasedRecorded(const std::string& calcType);
    static float GetBannerRevenueRecorded(const std::string& calcType);
    static float GetInterRevenueRecorded(const std::string& calcType);
    static float GetRewardedRevenueRecorded(const std::string& calcType);
    static float GetZerothDayEqualizedRevenue(float revenue);
    static float GetThirdDayEqualizedRevenue(float revenue);
    static float ZerothDayFactor();
    static float ThirdDayFactor();
    static bool IsFirstPurchase();
    static void SetFirstPurchaseEligibility(bool eligible);
    static bool GetFirstPurchaseEligibility();
    static float UpdateAdRevenue(float revenue, const std::string& adTypeName, const std::string& suffix);
    static float UpdateTotalPurchased(float price, const std::string& suffix);
    static std::string GetServiceLog();
    // A value in cents, halves to even: the ending of a milestone's name.
    static std::string Cents(float value);

    static void Reset();   // tests: the totals are read from the store again

private:
    static void CheckMilestones(float newTotal, float added);
    static void CheckEqualizedMilestones(float total, float added, const std::string& ending);
};

}  // namespace Quenor::Ostrel
