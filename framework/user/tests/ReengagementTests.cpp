/*
 * Checks when a returning player is granted temporary no-ads days, and when the grant is withheld
 * or postponed. A test stores a last-seen date, sets the remote configuration and calls Init. The
 * outcome is then read from the analytics event, the listeners, the stored dates and the captured
 * log lines. Evaluation needs server-based time, so tests that expect a decision at once call
 * BecomeServerBased before Init. The manager, the user data and the clock are static and are reset
 * around each test.
 */
#include <gtest/gtest.h>

#include "framework/core/AnalyticsReport.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/RoutineRunner.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/user/ReengagementManager.h"
#include "framework/user/UserData.h"
#include "framework/user/tests/SyncTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Prefs = Engine::PlayerPrefs;
using Manager = ReengagementManager;

class Reengagement : public SyncTest {
protected:
    static inline const Engine::DateTime NowUtc{2026, 3, 10, 11, 0, 0, 0, Engine::DateTimeKind::Utc};

    void SetUp() override {
        SyncTest::SetUp();
        ResetAll();
        remote->live[Manager::CONFIG_KEY] = R"({"enabled":true,"min_inactive_days":30,"no_ads_days":3})";
        remote->live["DEZ_user_data_config"] = "{}";   // cloud sync off unless a test turns it on
        AnalyticsReport::Hooks hooks;
        hooks.logEvent = [this](std::string_view name, const AnalyticsReport::Params& params) {
            // Other events pass through the same hook and are ignored, because the positional
            // reads below fit this event alone: inactive days first, granted days second, both
            // floats. std::get throws if either holds another type.
            if (name != "reengagement_granted") return;
            ++grants;
            inactiveDays = std::get<float>(params.at(0).second);
            grantedDays = std::get<float>(params.at(1).second);
        };
        AnalyticsReport::Install(std::move(hooks));
        Manager::AddReengagementGrantedListener(Listener<>([this] { ++plainTold; }, "Plain"));
        Manager::AddPersistentReengagementGrantedListener(Listener<>([this] { ++persistentTold; }, "Persistent"));
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        AnalyticsReport::Uninstall();
        ResetAll();
        SyncTest::TearDown();
    }
    static void ResetAll() {
        Manager::Reset();
        UserData::Reset();
        DateTimeAPI::Reset();
    }
    // The test network must be set before the request, and one frame lets its answer take effect.
    // A failed ASSERT here ends only this helper, not the calling test.
    void BecomeServerBased() {
        DateTimeAPI::SetTestNetwork(NowUtc);
        DateTimeAPI::RequestDateTimeInfoAsync({}, 4);
        Frame();
        ASSERT_TRUE(DateTimeAPI::IsServerBased());
    }
    // Writes a date in the form the last-seen key holds, and accepts fractions: 40 days before
    // NowUtc is 29 January 11:00, and 29.5 days before is 8 February 23:00.
    static std::string DaysAgo(double days) { return JsonDates::Format(NowUtc.AddDays(-days), "G"); }
    // True when the stored sighting lies within five seconds of NowUtc. A text that cannot be
    // parsed counts as not seen now.
    static bool SeenNow() {
        auto seen = JsonDates::ParseExact(Prefs::GetString(Manager::LAST_SEEN_KEY), "M/d/yyyy H:mm:ss");
        return seen && std::abs((*seen - NowUtc).TotalSeconds()) < 5;
    }

    int grants = 0, plainTold = 0, persistentTold = 0;
    float inactiveDays = 0, grantedDays = 0;
};

TEST_F(Reengagement, BackAfterFortyDaysGetsOneGrant) {
    BecomeServerBased();
    Prefs::SetString(Manager::LAST_SEEN_KEY, DaysAgo(40));
    Manager::Init();
    EXPECT_EQ(grants, 1);
    EXPECT_NEAR(inactiveDays, 40, 0.01);
    EXPECT_FLOAT_EQ(grantedDays, 3);
    EXPECT_TRUE(UserData::HasTempNoAds());
    EXPECT_EQ(UserData::GetTempNoAdsReason(), NoAdsReason::Reengagement);
    // The stored value starts with the end of the grant: 10 March 11:00 plus 3 days is 13 March
    // 11:00. Just the first 19 characters are compared, so anything after the date is left
    // unchecked.
    EXPECT_EQ(Prefs::GetString(UserData::TEMP_NO_ADS_KEY).substr(0, 19), JsonDates::Format(NowUtc.AddDays(3), "G"));
    EXPECT_EQ(plainTold, 1);
    EXPECT_EQ(persistentTold, 1);
    EXPECT_TRUE(SeenNow());
    EXPECT_TRUE(capture.Contains("[Reengagement] GRANT: inactive=40.0000d, granting 3.0000 no-ads day(s)."));

    // The remote-configuration fetch that follows finds the player seen just now.
    remote->SetStatus(std::nullopt);
    RoutineRunner::Invoke(remote->WaitForFetch());
    Frame();
    remote->SetStatus(true);
    Frames(2);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(capture.Contains("[Reengagement] Skip: inactive=0.0000d < threshold=30.0000d"));
    int late = 0;
    // A listener added after the grant is told during registration, while the earlier one is not
    // told again.
    Manager::AddReengagementGrantedListener(Listener<>([&] { ++late; }, "Late"));
    EXPECT_EQ(late, 1) << "granted in this run";
    EXPECT_EQ(plainTold, 1);
}

TEST_F(Reengagement, NoGrantWithoutTheAbsenceOrTheFeature) {
    const std::string on = R"({"enabled":true,"min_inactive_days":30,"no_ads_days":3})";
    struct Case {
        const char* name;
        double lastSeen;
        std::optional<std::string> config;   // none: the built-in defaults
        bool permanentNoAds;
        // Whether the last-seen date moves to now. It does when the absence was measured and found
        // too short; with permanent no-ads or a disabled configuration the old date stays.
        bool seenMoves;
        const char* line;
    } cases[] = {
        {"29.5 days", 29.5, on, false, true, "Skip: inactive=29.5000d < threshold=30.0000d"},
        {"permanent no-ads", 40, on, true, false, "Skip: user has permanent no-ads or pro."},
        {"switched off", 40, R"({"enabled":false,"min_inactive_days":30,"no_ads_days":3})", false, false, "Skip: config disabled or null."},
        {"built-in defaults", 40, std::nullopt, false, false, "Evaluate config=enabled=False, min_inactive_days=30, no_ads_days=0"},
    };
    BecomeServerBased();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::Reset();
        // Removes the permanent no-ads that an earlier row may have set, which would otherwise
        // block the rows after it.
        UserData::RevokeNoAds();
        if (c.permanentNoAds) UserData::SetNoAds();
        if (c.config) remote->live[Manager::CONFIG_KEY] = *c.config;
        else remote->live.erase(Manager::CONFIG_KEY);
        Prefs::SetString(Manager::LAST_SEEN_KEY, DaysAgo(c.lastSeen));
        // Cleared per row, so a matching line from an earlier row cannot satisfy the check.
        capture.Clear();
        Manager::Init();
        EXPECT_EQ(grants, 0);
        EXPECT_FALSE(UserData::HasTempNoAds());
        EXPECT_EQ(SeenNow(), c.seenMoves);
        EXPECT_TRUE(capture.Contains(c.line));
    }
}

TEST_F(Reengagement, AFirstOpenWaitsForTheCloudFetch) {
    // A new device of a returning player: the cloud copy brings the sighting of 40 days ago.
    remote->live["DEZ_user_data_config"] = R"({"dbActive":true})";
    BecomeServerBased();
    Start().timestamps = Record(StampAt(Now.AddDays(-1)));
    // The store holds the old sighting but delivers it only at Answer, which leaves time to check
    // the waiting state.
    store->data = R"({"DEZ.Reengagement.LastSeen":")" + DaysAgo(40) + R"("})";
    Manager::Init();
    EXPECT_TRUE(capture.Contains("[Reengagement] Skip: First open, waiting for cloud save fetch"));
    // Nothing may be stored while waiting: a sighting of now would hide the 40 days that the cloud
    // copy is about to bring.
    EXPECT_FALSE(Prefs::HasKey(Manager::LAST_SEEN_KEY));
    store->Answer();
    EXPECT_TRUE(capture.Contains("[Reengagement] Cloud fetch status=Success"));
    EXPECT_EQ(grants, 1);
    EXPECT_NEAR(inactiveDays, 40, 0.01);
}

TEST_F(Reengagement, WithoutServerTimeItWaitsAndTriesAgainEveryFourSeconds) {
    Prefs::SetString(Manager::LAST_SEEN_KEY, DaysAgo(40));
    Manager::Init();
    EXPECT_FALSE(DateTimeAPI::IsServerBased());
    // Each postponed evaluation logs one such line, so their number shows how many tries were
    // made.
    const auto defers = [&] {
        std::size_t n = 0;
        for (const auto& line : capture.Lines()) n += line.text.find("Defer Evaluate: DateTimeAPI not server-based yet") != std::string::npos;
        return n;
    };
    EXPECT_EQ(defers(), 1u);
    // 38 frames of 0.1 s make 3.8 s, just short of the retry. The three frames after that bring it
    // to 4.1 s and the second try.
    Frames(38, 0.1);   // the request fails at once; the next try waits for its four seconds
    EXPECT_EQ(defers(), 1u);
    Frames(3, 0.1);
    EXPECT_EQ(defers(), 2u);
    EXPECT_EQ(Prefs::GetString(Manager::LAST_SEEN_KEY), DaysAgo(40)) << "nothing stored on the device clock";
    DateTimeAPI::SetTestNetwork(NowUtc);
    // Six seconds cover at least one more four-second wait, after which the request succeeds and
    // the postponed evaluation grants.
    Frames(60, 0.1);
    EXPECT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_EQ(grants, 1);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
