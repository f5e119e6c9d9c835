// The scroller's physics and pager on the manual clock: snapping, single-page swipes, gating, the
// rubber band, springs, the capped frame, page and value events, and the profile switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::Vector2;

// Drives a scroller by hand and steps the clock to check its position, content offset and events
// against worked numbers. Most tests share a horizontal pager of 100-unit pages, so page n rests
// at position 100n and the content at -100n, and the last page is at 500. The usual path is a drag
// through DriveDrag, a release through EndDrive and frames until the scroller reports that it is
// settled. Settled pages are collected in a list, which tells apart pages reached by movement from
// pages set directly. A last test loads the tuning profiles without any scroller.
class QuenorScrollPhysics : public ScrollTesting::ScrollTest {
protected:
    // A horizontal pager of six 100-unit pages.
    void SetUp() override {
        ScrollTest::SetUp();
        pager = MakeScroller(canvas, QuenorScroll::Axis::Horizontal, {50, 50}, {100, 100}, {600, 100});
        pager.scroll->SetSnapEnabled(true);
        pager.scroll->SetSnapMode(QuenorScroll::SnapMode::Paging);
        pager.scroll->onPageSettled().AddListener([this](int page) { pages.push_back(page); });
        Frame();
    }
    float Now() const { return static_cast<float>(Engine::Time::UnscaledTime()); }
    // Drags by `units` along the axis (positive: toward the end) in one step of `dt` seconds.
    void Drag(float units, float dt = 1.0f / 60) { pager.scroll->DriveDrag({-units, 0}, dt, Now()); }
    // Lets the speed samples age out, then releases: a release at rest.
    void ReleaseAtRest() {
        Frame(0.1);
        pager.scroll->EndDrive();
    }
    void Settle() {
        // The limit of 600 frames turns a spring that never settles into a failed check instead of
        // an endless loop.
        for (int i = 0; i < 600 && !pager.scroll->IsSettled(); ++i) Frame();
    }
    float ContentX() const { return pager.content->AnchoredPosition().x; }

    Scroller pager{};
    std::vector<int> pages;
};

TEST_F(QuenorScrollPhysics, ReleaseAtHalfPagesSnapsToTheEvenPage) {
    struct Case { float at; int page; };
    // A position exactly between two pages goes to the even one: 2.5 gives page 2 and 3.5 gives
    // page 4. The last two cases are ordinary rounding, 1.4 to 1 and 1.6 to 2.
    for (Case c : {Case{250, 2}, Case{350, 4}, Case{140, 1}, Case{160, 2}}) {
        pager.scroll->SetPageInstant(0);
        Drag(c.at);
        EXPECT_EQ(pager.scroll->CurrentPage(), c.page) << c.at;
        ReleaseAtRest();
        Settle();
        EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f * c.page) << c.at;
        EXPECT_FLOAT_EQ(ContentX(), -100.0f * c.page) << "the content shows the position";
    }
}

TEST_F(QuenorScrollPhysics, SinglePageSwipeMovesAtMostOnePage) {
    pager.scroll->SetSinglePageSwipe(true);
    pager.scroll->SetPageInstant(3);
    // 60 units in a millisecond, released with no pause so the speed still counts. The fling would
    // run far beyond the next page, and only the single-page limit holds it at 4.
    Drag(60, 0.001f);   // 60 000 units per second
    pager.scroll->EndDrive();
    Settle();
    EXPECT_EQ(pager.scroll->CurrentPage(), 4);
    EXPECT_EQ(pages, std::vector<int>({4}));

    pager.scroll->SetSinglePageSwipe(false);
    pager.scroll->SetPageInstant(3);
    Drag(60, 0.001f);
    pager.scroll->EndDrive();
    Settle();
    EXPECT_EQ(pager.scroll->CurrentPage(), 5) << "without the limit the fling runs to the end";
}

TEST_F(QuenorScrollPhysics, BlockedEdgesStretchAroundHomeAndSpringBack) {
    pager.scroll->SetPageEdges(false, false);
    pager.scroll->SetPageInstant(1);
    Drag(80);
    // The rubber band for 80 units of pull on a 100-unit page: 0.55 * 0.8 + 1 = 1.44, and 100 * (1
    // - 1 / 1.44) is about 30.6, so the content follows less than half of the drag.
    const float band = 100.0f * (1.0f - 1.0f / (0.55f * 80.0f / 100.0f + 1.0f));
    EXPECT_NEAR(ContentX(), -(100.0f + band), 0.01f);
    ReleaseAtRest();
    EXPECT_NEAR(ContentX(), -(100.0f + band), 0.01f) << "the spring starts where the band showed the content";
    Settle();
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f);
    EXPECT_TRUE(pages.empty()) << "back on the page that was set";

    // The same pull the other way must show the same band on the other side of home.
    Drag(-80);
    EXPECT_NEAR(ContentX(), -(100.0f - band), 0.01f);
    ReleaseAtRest();
    Settle();
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f);
}

TEST_F(QuenorScrollPhysics, AnAllowedEdgeIsAHardStop) {
    pager.scroll->SetPageEdges(true, false);
    pager.scroll->SetPageInstant(0);
    // An allowed edge gives no band at all: 40 units of pull past the start leave both position
    // and content at 0.
    Drag(-40);
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 0.0f);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

TEST_F(QuenorScrollPhysics, PageEventsOnlyForANewSettledPage) {
    pager.scroll->SetPageInstant(3);
    // Position 320 is still nearest to page 3, so it springs back and reports nothing. The later
    // drag of 70 reaches 370, nearest to page 4, which is a new page and reported once.
    Drag(20);
    ReleaseAtRest();
    Settle();
    EXPECT_TRUE(pages.empty()) << "neither the instant page nor springing back onto it";
    Drag(70);
    ReleaseAtRest();
    Settle();
    EXPECT_EQ(pages, std::vector<int>({4}));
    pager.scroll->AnimateToPage(2);
    EXPECT_FALSE(pager.scroll->IsSettled());
    Settle();
    EXPECT_EQ(pages, std::vector<int>({4, 2}));
}

TEST_F(QuenorScrollPhysics, SettlingRulesOfSnapAndPlainSprings) {
    // A snap spring settles within 3 units whatever its speed.
    pager.scroll->AnimateToPage(2);
    int frames = 0;
    while (!pager.scroll->IsSettled() && frames < 600) {
        Frame();
        ++frames;
        if (!pager.scroll->IsSettled()) {
            // Checked after every frame that has not settled: being within 3 units of the target
            // must already have ended the motion.
            EXPECT_GE(std::fabs(pager.scroll->Position() - 200.0f), 3.0f);
        }
    }
    EXPECT_TRUE(pager.scroll->IsSettled());

    // A plain spring (past the end, no snapping) needs 0.5 units and a speed below the stop speed.
    pager.scroll->SetSnapEnabled(false);
    // Page 5 is the end of the content, so a further 50 pulls beyond it and the release starts a
    // plain spring back to 500.
    pager.scroll->SetPageInstant(5);
    Drag(50);
    ReleaseAtRest();
    // The frame count carries on from the first loop, so 1200 is the limit for both together.
    while (!pager.scroll->IsSettled() && frames < 1200) {
        Frame();
        ++frames;
        if (!pager.scroll->IsSettled()) {
            const bool close = std::fabs(pager.scroll->Position() - 500.0f) < 0.5f;
            const bool slow = std::fabs(pager.scroll->velocity().x) < 1.0f;
            // Either condition alone may hold on the way, for instance while passing the target at
            // speed; both together must have ended the spring.
            EXPECT_FALSE(close && slow);
        }
    }
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 500.0f);
}

TEST_F(QuenorScrollPhysics, ALongFrameAdvancesTheFlingByAThirtiethOfASecond) {
    pager.scroll->SetSnapEnabled(false);
    pager.scroll->SetPageInstant(0);
    pager.scroll->SetVelocity({-900, 0});   // 900 units per second toward the end
    ASSERT_EQ(pager.scroll->CurrentState(), QuenorScroll::State::Fling);
    Frame(0.1);
    const float dt = 1.0f / 30.0f;
    // The speed decays by 0.998 per millisecond before the step is taken: 33.3 ms leave about 842
    // of 900, which moves the content about 28 units. Using the full 0.1 s would give about 74.
    const float speed = 900.0f * std::pow(0.998f, dt * 1000.0f);
    EXPECT_NEAR(pager.scroll->Position(), speed * dt, 0.01f);
}

TEST_F(QuenorScrollPhysics, ValueChangedOnlyWhenTheValueMoves) {
    auto fresh = MakeScroller(canvas, QuenorScroll::Axis::Vertical, {200, 50}, {100, 100}, {100, 500});
    std::vector<Vector2> values;
    fresh.scroll->onValueChanged().AddListener([&](Vector2 v) { values.push_back(v); });
    Frame();
    ASSERT_EQ(values.size(), 1u) << "the first value after creation is sent";
    EXPECT_FLOAT_EQ(values[0].y, 1.0f) << "a vertical scroller starts at its top";
    RunFrames(3);
    // Setting the value it already has sends nothing, so the count stays at 1.
    fresh.scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(values.size(), 1u);
    // Normalized y is 1 at the top: 0.25 of a 400-unit range (500 of content less 100 of viewport)
    // is (1 - 0.25) * 400 = 300.
    fresh.scroll->SetVerticalNormalizedPosition(0.25f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values.back().y, 0.25f);
    EXPECT_FLOAT_EQ(fresh.scroll->Position(), 300.0f);
    EXPECT_FLOAT_EQ(fresh.content->AnchoredPosition().y, 300.0f) << "the content moves up as the position grows";
}

TEST_F(QuenorScrollPhysics, NormalizedSettersActOnTheOwnAxisOnly) {
    pager.scroll->SetPageInstant(1);
    // A horizontal scroller ignores the vertical value and reads it back as 1. Its own value at
    // page 1 is 100 / 500 = 0.2.
    pager.scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f);
    EXPECT_FLOAT_EQ(pager.scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(pager.scroll->horizontalNormalizedPosition(), 0.2f);
    pager.scroll->SetNormalizedPosition({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 500.0f);
}

TEST_F(QuenorScrollPhysics, AProfileReplacesEveryTuningValue) {
    auto profile = QuenorScrollProfile::Load("QuenorScrollProfile");
    ASSERT_TRUE(profile);
    pager.scroll->SetProfile(profile);
    // While a profile is attached, the setter still stores the scroller's own value but the getter
    // reads the profile. The 99 appears once the profile is removed.
    pager.scroll->SetSpringStiffness(99);
    EXPECT_FLOAT_EQ(pager.scroll->SpringStiffness(), profile->springStiffness);
    profile->snapStiffness = 21;
    EXPECT_FLOAT_EQ(pager.scroll->SnapStiffness(), 21.0f) << "an edit of the shared asset reaches the scroller";
    pager.scroll->SetProfile(nullptr);
    EXPECT_FLOAT_EQ(pager.scroll->SpringStiffness(), 99.0f);
}

TEST(QuenorScrollProfileAssets, EveryShippedProfileReads) {
    // Loaded profiles are shared by name, so the cache is emptied first; otherwise a profile
    // edited by an earlier test could be handed out again.
    QuenorScrollProfile::ResetLoaded();
    for (const char* name : {"QuenorScrollProfile", "DailyPuzzleScrollProfile"}) {
        auto profile = QuenorScrollProfile::Load(name);
        ASSERT_TRUE(profile) << name;
        // Deceleration is a factor by which speed is multiplied over time, so it has to stay below
        // 1 or a fling would never slow down.
        EXPECT_GT(profile->decelerationRate, 0.9f) << name;
        EXPECT_LT(profile->decelerationRate, 1.0f) << name;
        EXPECT_EQ(QuenorScrollProfile::Load(name), profile) << "one shared asset per name";
    }
    EXPECT_FALSE(QuenorScrollProfile::Load("NoSuchProfile"));
    // A name that leads out of the profile folder gives no profile, just like an unknown one.
    EXPECT_FALSE(QuenorScrollProfile::Load("../OstrelData"));
    QuenorScrollProfile::ResetLoaded();
}

}  // namespace
