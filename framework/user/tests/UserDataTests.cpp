/*
 * Checks what a player is granted and what start-up records: temporary and permanent no-ads and
 * pro grants, forced ads, level progress, device reports and activity events. The state lives in
 * the prefs, so a test can write a record, call Restart to drop what is held in memory and see how
 * the next Init reads it. Time comes from two sources: a temporary grant gets its end from server
 * time, and without it the grant waits in a queue stamped with device time. Requests for server
 * time finish on a later frame, which is why Init is often followed by Frame before anything is
 * checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/ads/Ads.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/ResourceData.h"
#include "framework/user/tests/RecordTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::DateTime;
using Engine::PlayerPrefs;
using Engine::TimeSpan;

class UserDataTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        Log::SetLogRate(LogLevel::Info);
    }
    // Uses the same formatter as the records, so expectations built with it check the time and not
    // the format. The format itself is pinned by the tests that write their dates out.
    static std::string Date(const DateTime& d) { return RecordText::FormatDate(d); }
    // An absent key reads as empty text, so a dropped record can be compared with "".
    static std::string Stored(const char* key) { return PlayerPrefs::GetString(key); }
    // Server time is years after the device's clock, so a test tells them apart.
    static inline const DateTime Server{2030, 6, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc};
};

TEST_F(UserDataTest, GrantsWithServerTimeAddUpAndKeepTheLastReason) {
    UserData::Init();
    BecomeServerBased(Server);
    std::vector<bool> heard;
    UserData::AddNoAdsStatusListener(Listener<bool>([&](bool on) { heard.push_back(on); }));

    // The second grant starts where the first ends: 3 + 4 = 7 days after Server, not 4. The reason
    // is not added up; the later one, stored as 1, replaces the first.
    UserData::SetTempNoAds(3, NoAdsReason::Default);
    UserData::SetTempNoAds(4, NoAdsReason::Reengagement);
    EXPECT_EQ(Stored(UserData::TEMP_NO_ADS_KEY), Date(Server.AddDays(7)) + "|1");
    EXPECT_EQ(UserData::GetTempNoAdsReason(), NoAdsReason::Reengagement);
    EXPECT_TRUE(UserData::HasNoAds());
    // The second grant extends a status that is already on, so the listener hears nothing new,
    // although both grants are counted as events.
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(Count("temp_no_ads_granted"), 2);
    EXPECT_EQ(events.back().params, (AnalyticsReport::Params{{"days", 4.0f}, {"reason", std::string("Reengagement")}}));

    // Pro grants add up the same way and turn no-ads on through pro.
    UserData::RevokeTempNoAds();
    UserData::SetTempPro(1.5f);
    UserData::SetTempPro(0.5f);
    EXPECT_EQ(Stored(UserData::TEMP_PRO_KEY), Date(Server.AddDays(2)));
    EXPECT_TRUE(UserData::HasNoAds());
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

// Asked for offline at T0 (device time), drained at a later start on server time.
TEST_F(UserDataTest, AQueuedGrantIsShortenedByItsWaitOrDroppedWhenItLapsed) {
    struct Case {
        const char* name;
        double drainedAfterDays;
        std::optional<double> daysLeft;   // none: dropped
        const char* line;
    } cases[] = {
        {"two days later", 2, 1.0,
         "Draining pending no-ads grant: queuedAt=03/02/2026 09:00:00, originalDays=3, remainingDays=1, reason=Reengagement"},
        {"after it lapsed", 4, std::nullopt,
         "Pending no-ads grant expired before drain (days=3, queuedAt=03/02/2026 09:00:00, reason=Reengagement)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        Engine::WallClock::Set(T0);
        Restart();
        UserData::Init();
        Frame();   // start-up's request ends without server time
        Engine::Debug::Capture capture;
        UserData::SetTempNoAds(3, NoAdsReason::Reengagement);
        // The queue keeps the days asked for, the number of the reason and the device time of the
        // request. The time has to be stored, as the wait cannot be worked out later without it.
        EXPECT_EQ(Stored(UserData::TEMP_NO_ADS_PENDING_KEY), "[{\"d\":3,\"r\":1,\"t\":\"03/02/2026 09:00:00\"}]");
        EXPECT_TRUE(capture.Contains("Temp no-ads grant queued (server time pending): 3d, reason=Reengagement"));
        // A waiting grant gives nothing yet; it takes effect when server time is known.
        EXPECT_FALSE(UserData::HasNoAds());
        Frame();   // its own request ends without server time too
        EXPECT_TRUE(capture.Contains("Server time unavailable; 1 pending no-ads grant(s) kept for later retry."));
        EXPECT_FALSE(Stored(UserData::TEMP_NO_ADS_PENDING_KEY).empty());

        DateTime later = T0.AddDays(c.drainedAfterDays);
        // Device and server are moved to the same later moment, so the wait is 2 or 4 days by
        // either clock. The restart after it drops the state in memory and leaves the queue in the
        // prefs as the one thing carried over.
        Engine::WallClock::Set(later);
        Restart();
        ServerTimeAt(later);
        UserData::Init();
        Frame();
        EXPECT_TRUE(capture.Contains(c.line));
        // The queue must be gone in both cases. An entry left behind would be granted again at the
        // next start.
        EXPECT_FALSE(PlayerPrefs::HasKey(UserData::TEMP_NO_ADS_PENDING_KEY));
        EXPECT_EQ(Stored(UserData::TEMP_NO_ADS_KEY), c.daysLeft ? Date(later.AddDays(*c.daysLeft)) + "|1" : "");
        EXPECT_EQ(UserData::HasNoAds(), c.daysLeft.has_value());
    }
}

TEST_F(UserDataTest, AQueuedProGrantHasNoReasonAndDrainsTheSameWay) {
    UserData::SetTempPro(2);
    // No reason member is written, unlike in the no-ads queue. The grant is accepted without Init
    // having run in this test, so queuing does not depend on start-up.
    EXPECT_EQ(Stored(UserData::TEMP_PRO_PENDING_KEY), "[{\"d\":2,\"t\":\"03/02/2026 09:00:00\"}]");
    DateTime later = T0.AddHours(12);
    Engine::WallClock::Set(later);
    Restart();
    ServerTimeAt(later);
    UserData::Init();
    Frame();
    // Half a day of waiting is taken off the 2 days, so fractions of a day count and 1.5 days
    // remain.
    EXPECT_EQ(Stored(UserData::TEMP_PRO_KEY), Date(later.AddDays(1.5)));
    EXPECT_TRUE(UserData::HasPro());
}

TEST_F(UserDataTest, TheExpiryCheckRunsAgainOnRealTimeAfterTheRemainingTimeAndTenSeconds) {
    UserData::Init();
    BecomeServerBased(Server);
    std::vector<bool> heard;
    UserData::AddNoAdsStatusListener(Listener<bool>([&](bool on) { heard.push_back(on); }));
    UserData::SetTempNoAds(1, NoAdsReason::Default);
    // One day is 86400 seconds and the re-check is due 10 seconds later, at 86410. At 86409 the
    // status is still on, which shows that reading it does not compare the time; the scheduled
    // check ends it.
    Frame(86400 + 9);   // past the end, yet before the re-check: still granted
    EXPECT_TRUE(UserData::HasTempNoAds());
    // This brings the total to 86410.5 seconds, just past the re-check, and the listener hears the
    // change from it.
    Frame(1.5);
    EXPECT_FALSE(UserData::HasTempNoAds());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UserDataTest, ADamagedQueueIsResetWithAnErrorLine) {
    struct Case {
        const char* key;
        const char* line;
    } cases[] = {
        {UserData::TEMP_NO_ADS_PENDING_KEY, "OSTREL/ADS: Failed to parse pending no-ads queue, resetting: "},
        {UserData::TEMP_PRO_PENDING_KEY, "OSTREL/ADS: Failed to parse pending pro queue, resetting: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The text breaks off inside an entry. A damaged queue is dropped as a whole and grants
        // nothing; if it stayed, the error would return at every start.
        PlayerPrefs::SetString(c.key, "[{\"d\":3,\"r\":");
        Restart();
        ServerTimeAt(T0);
        Engine::Debug::Capture capture;
        UserData::Init();
        Frame();
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.line));
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        EXPECT_FALSE(UserData::HasNoAds());
    }
    // Offline, a new grant starts a fresh queue.
    PlayerPrefs::SetString(UserData::TEMP_NO_ADS_PENDING_KEY, "not json [");
    Restart();
    UserData::SetTempNoAds(1, NoAdsReason::Default);
    EXPECT_EQ(Stored(UserData::TEMP_NO_ADS_PENDING_KEY), "[{\"d\":1,\"r\":0,\"t\":\"03/02/2026 09:00:00\"}]");
}

TEST_F(UserDataTest, ForcedAdsOverrideEveryGrantUntilRevoked) {
    BecomeServerBased(Server);
    struct Case {
        // Plain function pointers are enough, since the lambdas capture nothing and call static
        // methods.
        const char* name;
        void (*grant)();
    } cases[] = {
        {"no grant", [] {}},
        {"permanent no-ads", [] { UserData::SetNoAds(); }},
        {"pro", [] { UserData::SetPro(); }},
        {"temporary no-ads", [] { UserData::SetTempNoAds(2, NoAdsReason::Default); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Grants are kept between rounds, so the three kinds are taken away first and each round
        // tests its own grant alone.
        UserData::RevokeNoAds();
        UserData::RevokePro();
        UserData::RevokeTempNoAds();
        c.grant();
        // Remembered before anything is forced, as revoking the forced status has to bring back
        // exactly this state.
        bool granted = UserData::HasNoAds();
        int reloads = Ads::ReloadCount();
        SuperUser::ForceAds(true);
        EXPECT_FALSE(UserData::HasNoAds());
        SuperUser::ForceAds(false);
        // Forced off is more than not forced: it turns no-ads on even in the round without a
        // grant.
        EXPECT_TRUE(UserData::HasNoAds());
        PersistentData::Set(SuperUser::FORCED_ADS_KEY, 5, SuperUser::DOMAIN);   // any other value forces them off
        EXPECT_TRUE(UserData::HasNoAds());
        SuperUser::ForceAds(true);
        SuperUser::RevokeForcedAdsStatus();
        EXPECT_EQ(UserData::HasNoAds(), granted);
        EXPECT_EQ(granted, std::string(c.name) != "no grant");
        // Three ForceAds calls and one revoke reload the ads. Writing the key directly does not,
        // so the total is four and not five.
        EXPECT_EQ(Ads::ReloadCount(), reloads + 4);
    }
}

TEST_F(UserDataTest, ProgressOnlyRisesOutsideSuperUserModeAndStopsAtTheLastLevel) {
    // A last level of -1 means none is set. With the last level at 100, a step from 99 to 100 is
    // stored and calls the last-level listener in place of the progress one, while 101 is refused
    // and leaves 99.
    struct Case {
        const char* name;
        int stored, lastLevel;
        bool superUser;
        int progress, expectStored;
        std::vector<int> progressCalls;
        int lastLevelCalls;
    } cases[] = {
        {"higher", 5, -1, false, 6, 6, {6}, 0},
        {"lower", 5, -1, false, 3, 5, {}, 0},
        {"equal", 5, -1, false, 5, 5, {}, 0},
        {"equal in super-user mode", 5, -1, true, 5, 5, {5}, 0},
        {"lower in super-user mode", 5, -1, true, 3, 3, {3}, 0},
        {"the last level", 99, 100, false, 100, 100, {}, 1},
        {"past the last level", 99, 100, false, 101, 99, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the listeners and the last level of the round before; otherwise the old listeners
        // would write into vectors that no longer exist.
        UserData::Reset();
        Initializer::IsDebug = c.superUser;   // a debug build is always in super-user mode
        PlayerPrefs::SetInt(UserData::PROGRESS_KEY, c.stored);
        UserData::SetLastLevel(c.lastLevel);
        std::vector<int> progressCalls;
        int lastLevelCalls = 0;
        UserData::AddProgressListener(Listener<int>([&](int p) { progressCalls.push_back(p); }));
        UserData::AddLastLevelReachedListener(Listener<>([&] { ++lastLevelCalls; }));
        UserData::SetProgress(c.progress);
        EXPECT_EQ(UserData::GetProgress(), c.expectStored);
        EXPECT_EQ(progressCalls, c.progressCalls);
        EXPECT_EQ(lastLevelCalls, c.lastLevelCalls);
    }
}

// Permanent no-ads and temporary no-ads grants call their listeners guarded; pro changes and
// revoking a temporary no-ads record call them directly, so a failure reaches the caller.
TEST_F(UserDataTest, ListenersAreCalledGuardedOrDirectlyAsEachOperationSays) {
    BecomeServerBased(Server);
    struct Case {
        const char* name;
        void (*operation)();
        bool direct;
    } cases[] = {
        {"SetNoAds", [] { UserData::SetNoAds(); }, false},
        {"RevokeNoAds", [] { UserData::RevokeNoAds(); }, false},
        {"temporary grant", [] { UserData::SetTempNoAds(1, NoAdsReason::Default); }, false},
        {"RevokeTempNoAds", [] { UserData::RevokeTempNoAds(); }, true},
        {"SetPro", [] { UserData::SetPro(); }, true},
        {"RevokePro", [] { UserData::RevokePro(); }, true},
    };
    int after = 0;
    // The throwing listener is added before the counting one. The count therefore tells whether
    // the calls went on after the failure.
    UserData::AddNoAdsStatusListener(Listener<bool>([](bool) { throw std::runtime_error("broken listener"); }, "Broken"));
    UserData::AddNoAdsStatusListener(Listener<bool>([&](bool) { ++after; }));
    UserData::AddProStatusListener(Listener<bool>([](bool) { throw std::runtime_error("broken listener"); }, "Broken"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        after = 0;
        Engine::Debug::Capture capture;
        if (c.direct) {
            EXPECT_THROW(c.operation(), std::runtime_error);
        } else {
            EXPECT_NO_THROW(c.operation());
            EXPECT_TRUE(capture.Contains("EXEC: Broken method is broken."));
        }
        // A guarded call logs the failure and goes on to the next listener, giving 1. A direct
        // call lets the exception out, so the listeners behind it are skipped and the count stays
        // 0.
        EXPECT_EQ(after, c.direct ? 0 : 1);
    }
}

TEST_F(UserDataTest, TheNoAdsAndProStatesAndTheirLogLines) {
    std::vector<bool> permanent;
    std::vector<bool> noAds;
    UserData::AddNoAdsPermanentStatusListener(Listener<bool>([&](bool on) { permanent.push_back(on); }));
    UserData::AddNoAdsStatusListener(Listener<bool>([&](bool on) { noAds.push_back(on); }));
    Engine::Debug::Capture capture;
    UserData::SetPro();
    UserData::SetNoAds();   // no-ads was already on through pro: no status call, no line
    UserData::SetNoAds();   // already granted: no permanent call
    EXPECT_EQ(noAds, std::vector<bool>{true});
    EXPECT_EQ(permanent, std::vector<bool>{true});
    EXPECT_TRUE(capture.Contains("OSTREL/ADS: Status changed: Pro status set"));
    EXPECT_FALSE(capture.Contains("No Ads status set"));
    EXPECT_EQ(PlayerPrefs::GetInt(UserData::NO_ADS_KEY), UserData::NO_ADS_MARKER);
    EXPECT_EQ(PlayerPrefs::GetInt(UserData::PRO_KEY), UserData::PRO_MARKER);
    EXPECT_NE(UserData::NO_ADS_MARKER, UserData::PRO_MARKER);

    // No-ads stays on through the permanent grant, so removing pro tells the no-ads listeners
    // nothing. The single false comes from the next line, when the last source is gone.
    UserData::RevokePro();
    UserData::RevokeNoAds();
    EXPECT_EQ(noAds, (std::vector<bool>{true, false}));
    EXPECT_EQ(permanent, (std::vector<bool>{true, false}));
    EXPECT_TRUE(capture.Contains("OSTREL/ADS: Status changed: No Ads status removed"));
    PlayerPrefs::SetInt(UserData::NO_ADS_KEY, UserData::PRO_MARKER);   // the other marker grants nothing
    EXPECT_FALSE(UserData::HasNoAds());
}

// Records as another device or an older run may have left them.
TEST_F(UserDataTest, StoredTemporaryRecordsReadAsTheyCan) {
    // The clock stands at 03/02/2026 09:00:00, so the records of 03/05 are still running and those
    // of 03/01 have ended. The last two fields say what is left once the expiry check of Init has
    // run.
    struct Case {
        const char* name;
        const char* noAds;
        const char* pro;
        NoAdsReason reason;
        bool noAdsAfterStart, proAfterStart;
    } cases[] = {
        {"date only", "03/05/2026 09:00:00", "", NoAdsReason::Default, true, false},
        {"undefined reason", "03/05/2026 09:00:00| 7", "", NoAdsReason::Default, true, false},
        {"reason with blanks", "03/05/2026 09:00:00| +1 ", "", NoAdsReason::Reengagement, true, false},
        {"past, until the check runs", "03/01/2026 09:00:00|1", "03/01/2026 09:00:00", NoAdsReason::Reengagement, false, false},
        {"unreadable ends count as long past", "soon|1", "tomorrow", NoAdsReason::Default, false, false},
        {"future pro", "", "03/05/2026 09:00:00", NoAdsReason::Default, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(UserData::TEMP_NO_ADS_KEY, c.noAds);
        PlayerPrefs::SetString(UserData::TEMP_PRO_KEY, c.pro);
        Restart();
        EXPECT_EQ(UserData::GetTempNoAdsReason(), c.reason);
        // Tests the first character, so it means that the record is not empty. Until the check
        // runs a stored record counts as granted whatever its date, even the unreadable "soon";
        // the end is compared in Init.
        EXPECT_EQ(UserData::HasTempNoAds(), *c.noAds != 0);
        EXPECT_EQ(UserData::HasTempPro(), *c.pro != 0);
        UserData::Init();
        EXPECT_EQ(UserData::HasTempNoAds(), c.noAdsAfterStart);
        EXPECT_EQ(UserData::HasTempPro(), c.proAfterStart);
    }
}

TEST_F(UserDataTest, StartUpSettlesTheFirstVersionAndGroupOnceAndReportsTheDevice) {
    // Set before Init, because start-up reads the size and reports it.
    Engine::Application::SetScreenSize(1080, 2340);
    UserData::Init();
    EXPECT_EQ(Stored(UserData::FIRST_VERSION_KEY), Engine::Application::Version());
    EXPECT_TRUE(UserData::IsNewUser());
    int group = UserData::GetGroup();
    // The group is a number from 0 to 99. It is drawn once and stored, so the later start below
    // must find the same one.
    EXPECT_GE(group, 0);
    EXPECT_LT(group, 100);
    const ReportedEvent* screen = Find("screen_resolution");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->params, (AnalyticsReport::Params{{"x", 1080}, {"y", 2340}, {"ratio", 2340.0f / 1080.0f}}));
    EXPECT_EQ(properties["first_version"], Engine::Application::Version());
    EXPECT_EQ(properties["user_group"], std::to_string(group));
    EXPECT_EQ(properties["active_store"], "playstore");   // the desktop reports the build's store
    EXPECT_EQ(properties["device_tier"], "0");
    EXPECT_EQ(customKeys["device_tier"], "Unknown");
    EXPECT_TRUE(customKeys.count("country"));
    EXPECT_FALSE(Find("unknown_store"));

    // A later start with an older first version: the record keeps it; the same screen is not reported again.
    PlayerPrefs::SetString(UserData::FIRST_VERSION_KEY, "0.0.1");
    Restart();
    events.clear();
    UserData::Init();
    EXPECT_EQ(UserData::GetFirstVersion(), "0.0.1");
    EXPECT_FALSE(UserData::IsNewUser());
    EXPECT_EQ(UserData::GetGroup(), group);
    EXPECT_FALSE(Find("screen_resolution"));

    // An install by an unknown store is reported with its installer (none on the desktop).
    ResourceData::Instance()->BuildStore = Store::Unknown;
    // Dropped together with the state in memory, so the next start works out the store again from
    // the changed build setting.
    NativeData::Reset();
    Restart();
    UserData::Init();
    EXPECT_EQ(properties["active_store"], "unknown");
    ASSERT_TRUE(Find("unknown_store"));
    EXPECT_EQ(Find("unknown_store")->params, (AnalyticsReport::Params{{"installer_package_name", std::string()}}));
    EXPECT_TRUE(PlayerPrefs::HasKey(UserData::INSTALL_SOURCE_KEY));

    // A debug build's fresh install is group 0.
    PlayerPrefs::DeleteAll();
    Restart();
    Initializer::IsDebug = true;
    UserData::Init();
    EXPECT_EQ(UserData::GetGroup(), 0);
    // The default of -1 tells a stored 0 from a missing record, which GetGroup alone could not
    // show.
    EXPECT_EQ(PlayerPrefs::GetInt(UserData::GROUP_KEY, -1), 0);
}

TEST_F(UserDataTest, TheFirstRunSendsTwelveActivityEventsAndALaterRunNone) {
    UserData::Init();
    std::vector<int> seconds;
    std::vector<float> durations;
    // One-second frames give the second at which an event was sent, and 300 of them run well past
    // the last one at 200, so a thirteenth event would be noticed.
    for (int second = 1; second <= 300; ++second) {
        std::size_t before = events.size();
        Frame(1);
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].name != "activity_tick") continue;
            seconds.push_back(second);
            durations.push_back(std::get<float>(events[i].params.at(0).second));
        }
    }
    EXPECT_EQ(seconds, (std::vector<int>{10, 15, 20, 30, 40, 50, 70, 90, 110, 140, 170, 200}));
    // Three ticks each of 5, 10, 20 and 30 seconds add up to 195. The first comes at 10 and not at
    // 5, so the count begins 5 seconds after the start and ends at 200.
    EXPECT_EQ(durations, (std::vector<float>{5, 5, 5, 10, 10, 10, 20, 20, 20, 30, 30, 30}));
    EXPECT_EQ(PlayerPrefs::GetInt(UserData::ACTIVITY_TICK_EVENT_KEY), 1);

    Restart();
    events.clear();
    UserData::Init();
    // Sixty seconds would cover the first six ticks, from 10 to 50, if the stored flag did not
    // keep this run silent.
    Frames(60, 1);
    EXPECT_EQ(Count("activity_tick"), 0);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
