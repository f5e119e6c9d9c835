// Online and offline play time, added up across runs in the preferences store. Time in the
// background is not counted; a pause for an ad or a purchase counts as play.
#pragma once

namespace Quenor::Ostrel {

class ConnectionTracker {
public:
    static constexpr const char* TOTAL_ONLINE_TIME_KEY = "DEZ.TotalOnlineTime";
    static constexpr const char* TOTAL_OFFLINE_TIME_KEY = "DEZ.TotalOfflineTime";

    static void Init();

    static float GetTotalOnlineTime();
    static float GetTotalOfflineTime();
    static void SetTotalOnlineTime(float seconds);
    static void SetTotalOfflineTime(float seconds);

    // Credits the time since the last update moment to the online or the offline total.
    static void UpdateTimes(bool online);
    // The totals including the running period.
    static float GetOnlineTime();
    static float GetOfflineTime();
    // 0 while nothing has been counted.
    static float GetOfflineRatio();

    static float LastUpdateTime();

    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
