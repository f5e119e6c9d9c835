/*
 * Checks the figures gathered during a session and the summary event sent when the next one
 * begins. Revenue, level times, ad durations and progress are collected by separate trackers, and
 * `NewSession` turns them into one `Session_Summary` and starts the counters afresh. The other
 * tests cover the caps on ad durations and reports tied to particular levels or countries.
 */
#include "framework/analytics/tests/TrackerTestSupport.h"

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel::Testing {

using SessionSummaryTest = TrackerTest;

TEST_F(SessionSummaryTest, AScriptedSessionIsSummarisedWhenTheNextOneStarts) {
    // Progress is set before `Init`, which takes it as the first level of the session.
    UserData::SetProgress(4);
    SessionSummarizer::Init();
    EXPECT_FALSE(service->Find("Session_Summary"));   // the first session ever is never summarised
    EXPECT_EQ(SessionSummarizer::_FirstLevel(), 4);

    RevenueTracker::AddAdRevenue(123.456f, AdType::Inter);
    RevenueTracker::AddIAPRevenue(1.99f);
    // The 30 s in this call become `level_dur`.
    Analytics::LogLevelEndEvent("standard", 4, true, 30.0f);
    Analytics::LogEvent("level_advanced", {EventParam("id", 5)});   // no "dur": adds nothing
    SessionSummarizer::_InterstitialDuration(15);
    SessionSummarizer::_RewardedVideoDuration(25);
    UserData::SetProgress(6);
    Engine::PlayerPrefs::SetInt(SessionTracker::ACTIVE_DAY_COUNT_KEY, 3);

    NewSession();
    auto* summary = service->Find("Session_Summary");
    ASSERT_TRUE(summary);
    const auto& p = *summary->params;
    std::vector<std::string> keys;
    for (const auto& param : p) keys.push_back(param.key);
    // Pins the order of the parameters as well as their names, since the checks below go by index.
    EXPECT_EQ(keys, (std::vector<std::string>{"value", "value_iap", "currency", "dur", "f_lvl", "l_lvl", "uday", "inter_dur",
                                              "rewarded_dur", "level_dur", "fps", "spike", "unstable_dur"}));
    // 123.456 per thousand impressions is 0.123456 for the one shown.
    EXPECT_NEAR(std::get<double>(p[0].value), 0.123456, 1e-6);
    EXPECT_NEAR(std::get<double>(p[1].value), 1.99, 1e-6);
    EXPECT_EQ(p[4], (ServiceParam{"f_lvl", std::int64_t{4}}));
    EXPECT_EQ(p[5], (ServiceParam{"l_lvl", std::int64_t{6}}));
    EXPECT_EQ(p[6], (ServiceParam{"uday", std::int64_t{3}}));
    EXPECT_EQ(p[9], (ServiceParam{"level_dur", 30.0}));
    // The summary also opens the new session: revenue is back to zero and the current progress, 6,
    // becomes its first level.
    EXPECT_EQ(SessionSummarizer::_AdRevenue(), 0);
    EXPECT_EQ(SessionSummarizer::_FirstLevel(), 6);

    // The attribution copy 5 s later, rounded to five decimals.
    Frames(2, 3.0);
    // Two frames of 3 s carry the clock past the 5 s delay.
    ASSERT_FALSE(attribution->events.empty());
    EXPECT_EQ(attribution->events.back().name, "Session_Summary");
    EXPECT_EQ(attribution->events.back().values->at("af_revenue"), "0.12346");
}

// Rewarded videos count for at most 180 s and interstitials for at most 120 s, so 200 becomes 180,
// 150 becomes 120, and 30 stays. Each reason must touch its own counter alone.
TEST_F(SessionSummaryTest, AdDurationsAreCappedPerType) {
    struct Case {
        PauseReason reason;
        double seconds;
        float inter, rewarded;
    } cases[] = {{PauseReason::RewardedVideo, 200, 0, 180}, {PauseReason::Interstitial, 150, 120, 0}, {PauseReason::Interstitial, 30, 30, 0}};
    for (const auto& c : cases) {
        // Clears what the previous row left, so that each row is measured from zero.
        SessionSummarizer::_InterstitialDuration(0);
        SessionSummarizer::_RewardedVideoDuration(0);
        AppPauseTracker::NotifyPause(c.reason);
        clock->Tick(c.seconds);
        // Taken while the pause is still open; the resume is announced afterwards.
        SessionSummarizer::CalculateAdDuration(c.reason, false);
        AppPauseTracker::NotifyResume(c.reason);
        EXPECT_NEAR(SessionSummarizer::_InterstitialDuration(), c.inter, 0.01);
        EXPECT_NEAR(SessionSummarizer::_RewardedVideoDuration(), c.rewarded, 0.01);
    }
}

TEST_F(SessionSummaryTest, ProgressiveReportAtListedLevels) {
    Settings().ProgressiveReportLevels = {5};
    ProgressiveReportLogger::Init();
    // Level 4 is not listed and 5 is, so the second call is the one that could trigger a report.
    UserData::SetProgress(4);
    UserData::SetProgress(5);
    // The desktop knows no app, data or cache size: the report is left out.
    EXPECT_FALSE(service->Find("progressive_report"));
    EXPECT_EQ(CountryTierTracker::Tiers().size(), 25u);
    EXPECT_EQ(CountryTierTracker::Tiers().at("us"), 3);
    CountryTierTracker::Init();
    // Starting the tracker alone does not mark its event as sent.
    EXPECT_FALSE(CountryTierTracker::IsEventSent());
}

}  // namespace Quenor::Ostrel::Testing
