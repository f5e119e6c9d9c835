// Stand-in for the player's record and sessions (replaced when that subsystem is built).
#pragma once

#include <string>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class UserData {
public:
    static constexpr const char* GROUP_KEY = "DEZ.Group";
    static constexpr const char* PROGRESS_KEY = "DEZ.Progress";
    static constexpr const char* FIRST_VERSION_KEY = "DEZ.FirstVersion";
    static constexpr const char* FBID_KEY = "DEZ.FBID";

    // Draws the fixed group once per install and stores the first app version.
    static void Init();
    // The group is drawn once per install: 0 to 99, 0 in a debug build.
    static int Group();
    static bool GroupIncludes(int limit) { return Group() < limit; }

    static int GetProgress();
    // Stores the progress and tells the listeners when it changed.
    static void SetProgress(int progress);
    static void AddProgressListener(Listener<int> listener);
    static void RemoveProgressListener(const Listener<int>& listener);

    static bool IsNewUser();
    // Entitlements that switch advertising off; none until the purchases subsystem grants them.
    static bool HasPro();
    static bool HasNoAds();
    static bool HasPermanentNoAds();
    static void SetEntitlements(bool pro, bool noAds, bool permanentNoAds);   // tests
    static std::string GetFBID();
    static void SetFBID(const std::string& id);

    static void Reset();   // tests
};

// The stand-in counts one session per launch.
class SessionTracker {
public:
    struct Facts {
        int daysSinceFirstOpen = 0;
        float totalTimeSpentBefore = 0;   // seconds before this launch
        float previousSessionLength = 0;
        bool isNewSession = true;
        bool isFirstSessionEver = true;
        bool isFirstOpen = true;
        int activeDayCount = 1;
        int sessionCount = 1;
    };

    static void Init();
    static int DaysSinceFirstOpen();
    static float TotalTimeSpent();
    static float SessionLength();
    static float PreviousSessionLength();
    static bool IsNewSession();
    static bool IsFirstSessionEver();
    static bool IsFirstOpen();
    static int GetActiveDayCount();
    static int GetSessionCount();
    static void AddSessionStartListener(Listener<> listener);
    static void RemoveSessionStartListener(const Listener<>& listener);

    // Tests: the facts as they stand, and a new session started now.
    static Facts& Current();
    static void StartNewSession();
    static void Reset();
};

}  // namespace Quenor::Ostrel
