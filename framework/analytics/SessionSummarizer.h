// Session figures summed in the preferences store and reported when the next session starts; the
// country tier table; the storage and engagement report at configured progress levels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/analytics/EventParam.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/PauseReason.h"
#include "framework/core/PlatformServices.h"

namespace Quenor::Ostrel {

class SessionSummarizer {
public:
    static void Init();
    static void LogSummary();
    static std::string GetServiceLog();

    static void AddSessionRevenue(RevenueType type, float revenue);
    static void CalculateAdDuration(PauseReason reason, bool added);
    static void SavePerformanceMetrics(bool stable);
    static void AddLevelDuration(const EventParams& parameters);

    static int _FirstLevel();
    static void _FirstLevel(int value);
    static float _AdRevenue();
    static void _AdRevenue(float value);
    static float _IAPRevenue();
    static void _IAPRevenue(float value);
    static float _InterstitialDuration();
    static void _InterstitialDuration(float value);
    static float _RewardedVideoDuration();
    static void _RewardedVideoDuration(float value);
    static float _LevelDuration();
    static void _LevelDuration(float value);
    static float _AverageFPS();
    static void _AverageFPS(float value);
    static float _UnstableDuration();
    static void _UnstableDuration(float value);
    static int _SpikeCount();
    static void _SpikeCount(int value);

    // Ad revenue for attribution: five decimals, halves to even.
    static double RoundedRevenue(float revenue);
};

// The platform's country-tier service (the kernel's registry answers its placeholder on every
// platform, whose start does nothing), with the framework's tier table and sent flag.
class CountryTierTracker {
public:
    static constexpr const char* EVENT_SENT_KEY = "DEZ.CountryTier.EventSentAppsflyer";
    static std::shared_ptr<BaseCountryTierTracker> Instance();
    static void Init();
    static const std::map<std::string, int>& Tiers();
    static bool IsEventSent();
    static void SetEventSent();
};

class ProgressiveReportLogger {
public:
    static void Init();
    static void OnProgressAction(int progress);
    static void LogSummary();
};

}  // namespace Quenor::Ostrel
