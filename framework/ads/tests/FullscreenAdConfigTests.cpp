// The pacing configuration read from remote values: aliases and field names, whole replacement, and
// what the controllers derive from it.
#include "framework/ads/FullscreenAdConfig.h"

#include <algorithm>

#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/Initializer.h"
#include "framework/core/OstrelData.h"

namespace Quenor::Ostrel::Testing {
namespace {

using IC = FullscreenAdConfig::InterstitialConfig;
using BC = FullscreenAdConfig::BackgroundInterConfig;

// Serves both pacing values through the fake remote and checks what the static accessors return.
// The parsed values are kept between reads, so a changed remote value shows only after something
// reads it again.
class Pacing : public AdsTest {
protected:
    // Both keys are written on each call, so nothing of an earlier background value remains when
    // only `inter` is given. Without the Refresh() the accessors could still answer from the
    // values read before.
    void Serve(const std::string& inter, const std::string& background = "") {
        remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = inter;
        remote->live[FullscreenAdConfig::BG_INTER_CONFIG_KEY] = background;
        FullscreenAdConfig::Refresh();
    }
};

TEST_F(Pacing, ReadsAliasesAndFieldNamesAndReplacesTheWhole) {
    // The objects mix aliases such as min_level with field names such as minRequiredDays, and the
    // logic is given in lower case. The timeout of 0 is a real value, distinct from the -1 that
    // stands for none given.
    Serve(R"({"min_level":7,"minRequiredDays":2,"constraint_logic":"or","default":90,"max_inter_per_session":3,"disable_b2b":true})",
          R"({"required_time":40,"restrictions":["Gameplay"],"timeout":0})");
    EXPECT_EQ(IC::MinLevel(), 7);
    EXPECT_EQ(IC::MinRequiredDays(), 2);
    EXPECT_TRUE(FullscreenAdConfig::ConstraintIsOr());
    EXPECT_EQ(IC::DefaultInterval(), 90);
    EXPECT_EQ(IC::MaxInterPerSession(), 3);
    EXPECT_TRUE(IC::DisableB2B());
    EXPECT_EQ(BC::RequiredTime(), 40);
    EXPECT_EQ(BC::Timeout(), 0);
    ASSERT_TRUE(BC::RestrictedScenes().has_value());
    EXPECT_EQ(BC::RestrictedScenes()->count("Gameplay"), 1u);

    // An empty object and text that does not parse both end in the defaults, with nothing left of
    // the first values. The restricted scenes become absent, which is not the same as an empty
    // set.
    Serve("{}", "not json");
    EXPECT_EQ(IC::MinLevel(), 0);
    EXPECT_EQ(IC::ConstraintLogic(), "AND");
    EXPECT_FALSE(FullscreenAdConfig::ConstraintIsOr());
    EXPECT_EQ(BC::RequiredTime(), 0);
    EXPECT_EQ(BC::Timeout(), -1);
    EXPECT_FALSE(BC::RestrictedScenes().has_value());
}

// Through the running analytics pipeline, whose user-property changes re-read both values.
class PacingWithAnalytics : public AnalyticsTest {
protected:
    // This fixture does not derive from AdsTest, so it has to clear the pacing itself, before and
    // after a test.
    void SetUp() override {
        AnalyticsTest::SetUp();
        FullscreenAdConfig::Reset();
    }
    void TearDown() override {
        FullscreenAdConfig::Reset();
        AnalyticsTest::TearDown();
    }
};

TEST_F(PacingWithAnalytics, AUserPropertyChangeReadsBothValuesAgain) {
    // The property has to be configured before the pipeline starts, so that the later change is
    // recognised as one.
    remote->live["DEZ_user_property_configs"] = R"({"pacing_group":{"isProperty":true}})";
    StartReady();
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":3})";
    EXPECT_EQ(IC::MinLevel(), 3);   // the first use reads
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":9})";
    remote->live[FullscreenAdConfig::BG_INTER_CONFIG_KEY] = R"({"minimum_level":4})";
    // Still 3 although 9 is already served: a plain read does not go back to the remote. Only the
    // property change below brings in both new values.
    EXPECT_EQ(IC::MinLevel(), 3);
    Analytics::SetUserProperty("pacing_group", "b");
    EXPECT_EQ(IC::MinLevel(), 9);
    EXPECT_EQ(BC::MinimumLevel(), 4);
}

TEST_F(Pacing, CooldownAndRequiredTimeFollowTheLevel) {
    struct Case {
        const char* name;
        const char* inter;
        const char* background;
        int progress, cooldown, requiredTime;
    };
    // The steps are whole periods of progress: 12 / 5 gives 2, so 60 - 2 * 10 = 40. At 100 there
    // are 20 steps and 60 - 200 is held at the minimum, 25 or 30. The growing time would reach 60
    // + 10 * 10 = 160 and is held at 90. Without a period there are no steps, which also avoids a
    // division by zero.
    const Case cases[] = {
        {"nothing served: no pacing", "{}", "{}", 30, 0, 0},
        {"a shrinking cooldown stops at its minimum", R"({"default":60,"change":-10,"every_x_levels":5,"minimum":25})",
         R"({"required_time":60,"required_time_change":-10,"every_x_levels":5,"minimum_required_time":30})", 12, 40, 40},
        {"and far up the levels", R"({"default":60,"change":-10,"every_x_levels":5,"minimum":25})",
         R"({"required_time":60,"required_time_change":-10,"every_x_levels":5,"minimum_required_time":30})", 100, 25, 30},
        {"no level period: no step", R"({"default":60,"change":-10,"minimum":25})",
         R"({"required_time":60,"required_time_change":10,"maximum_required_time":90})", 100, 60, 60},
        {"a growing required time stops at its maximum", "{}",
         R"({"required_time":60,"required_time_change":10,"every_x_levels":10,"maximum_required_time":90})", 100, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.inter, c.background);
        EXPECT_EQ(FullscreenAdConfig::InterstitialCooldown(c.progress), c.cooldown);
        EXPECT_EQ(FullscreenAdConfig::BackgroundRequiredTime(c.progress), c.requiredTime);
    }
}

TEST_F(Pacing, TheAdsStartReadsItAfterPrivacy) {
    const auto steps = Initializer::Steps(Initializer::Stage::PostPrivacy);
    auto ads = std::find_if(steps.begin(), steps.end(), [](const Initializer::Step& s) { return s.className == "Quenor.Ostrel.Ads"; });
    ASSERT_NE(ads, steps.end());
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":3})";
    // This read matters: it fixes the value at 3. Without it the first use after the step would
    // read 6 anyway and prove nothing about the step.
    EXPECT_EQ(IC::MinLevel(), 3);
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":6})";
    ads->action();
    EXPECT_EQ(IC::MinLevel(), 6);
}

TEST_F(Pacing, TheKernelsFirstSessionSkipIsTheServedOne) {
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"first_session_skip":true})";
    // No Refresh() stands between the two reads, so this flag follows the served value directly.
    // The alias and the field name are both understood.
    EXPECT_TRUE(OstrelData::GetFirstSessionSkip());
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"firstSessionSkip":false})";
    EXPECT_FALSE(OstrelData::GetFirstSessionSkip());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
