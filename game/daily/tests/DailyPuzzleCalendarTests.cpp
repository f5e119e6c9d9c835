// The calendar's week layout by culture, the day and month names held to ICU in every language, and the
// reward bar's marker and fill positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/core/Localization.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzleRewardController.h"

namespace {

// Checks the calendar's pure date arithmetic, the localised day and month names, the reward bar's
// geometry and the menu button's idle shake. The first three groups call static functions and
// tables, so they need no scene. The last one builds a small object tree and moves the global
// tween manager forward by hand in steps of 0.02 s, so its timing does not depend on the machine's
// speed.
struct WeekStartCase {
    const char* culture;
    int firstDay;        // 0 Sunday
    int sundayStart;     // the cell of 1 March 2026, a Sunday
    int wednesdayStart;  // the cell of 1 April 2026, a Wednesday
};

TEST(DailyPuzzleCalendarWeek, TheGridStartsOnTheCulturesFirstWeekday) {
    // The start cell is the distance from the culture's first weekday to the month's first day,
    // wrapped into 0 … 6. With Monday first, a Wednesday lands in cell 2, and a Sunday wraps round
    // to 6 instead of becoming -1.
    const WeekStartCase cases[] = {
        {"en-US", 0, 0, 3},
        {"de-DE", 1, 6, 2},
        {Cultures::Invariant, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        EXPECT_EQ(Cultures::FirstDayOfWeek(c.culture), c.firstDay);
        EXPECT_EQ(CalendarController::StartCell(2026, 3, c.firstDay), c.sundayStart);
        EXPECT_EQ(CalendarController::StartCell(2026, 4, c.firstDay), c.wednesdayStart);
    }
}

TEST(DailyPuzzleCalendarWeek, MonthOffsetsCountWholeMonthsAcrossYears) {
    // The sign runs from the first pair to the second: 12 * (2025 - 2026) + (10 - 3) = -5.
    EXPECT_EQ(CalendarController::MonthsBetween(2026, 3, 2025, 10), -5);
    EXPECT_EQ(CalendarController::MonthsBetween(2026, 3, 2026, 3), 0);
    EXPECT_EQ(CalendarController::MonthsBetween(2025, 12, 2026, 1), 1);
}

// What the player reads as the week's and the months' names is ICU's, in each of the twenty languages.
TEST(DailyPuzzleCalendarNames, DayAbbreviationsAndMonthNamesAreIcusInEveryLanguage) {
    // The English names double as the localisation keys looked up below.
    constexpr const char* months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // A fixed count keeps the loop from passing over an empty or shortened table; adding a
    // language means changing it here.
    ASSERT_EQ(LanguageHandler::Table().size(), 20u);
    for (const LanguageInfo& language : LanguageHandler::Table()) {
        SCOPED_TRACE(language.id);
        for (int d = 0; d < 7; ++d) {
            const std::string text = Quenor::Ostrel::Localization::GetText(CalendarDayNameView::DayKeysSundayFirst[d], language.uiLanguage);
            // Case is ignored because languages differ on capitals; the remaining characters must
            // agree.
            EXPECT_TRUE(Cultures::EqualsIgnoreCase(text, Cultures::ShortStandaloneWeekdayName(d, language.culture)))
                << CalendarDayNameView::DayKeysSundayFirst[d] << ": " << text;
        }
        for (int m = 1; m <= 12; ++m) {
            const std::string text = Quenor::Ostrel::Localization::GetText(months[m - 1], language.uiLanguage);
            EXPECT_TRUE(Cultures::EqualsIgnoreCase(text, Cultures::StandaloneMonthName(m, language.culture))) << months[m - 1] << ": " << text;
        }
    }
}

TEST(DailyPuzzleRewardBar, MarkersAndFillShareTheBarsDivisions) {
    // The bar has one division more than the month has days. For 30 days on 310 units each is 10
    // wide, so day 7 sits 70 from the left edge at -155.
    struct Case {
        int day, daysInMonth;
        float x;   // on a 310-wide bar
    };
    const Case cases[] = {{7, 30, -155 + 70}, {14, 30, -155 + 140}, {21, 30, -155 + 210}, {30, 30, -155 + 300}, {28, 28, -155 + 28 * 310.0f / 29}};
    for (const auto& c : cases) EXPECT_NEAR(DailyPuzzleRewardController::MarkerX(c.day, c.daysInMonth, 310), c.x, 1e-3) << c.day;
    EXPECT_NEAR(DailyPuzzleRewardController::BarValue(14, 30), 14.0f / 31, 1e-6);
    EXPECT_NEAR(DailyPuzzleRewardController::BarValue(0, 30), 0, 1e-6);
    EXPECT_EQ(DailyPuzzleRewardController::BarValue(29, 30), 29.0f / 31);
    // The last day leaves the common scale: its marker stays at 300 of 310, but the fill jumps
    // from 29/31 to 1 instead of 30/31.
    EXPECT_EQ(DailyPuzzleRewardController::BarValue(30, 30), 1.0f) << "the statue's day fills the bar";
}

}  // namespace

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyMenuButtons.h"

namespace {

TEST(DailyPuzzleMenuButtonIdle, StartedTwiceOneLoopRunsAndCompletingStopsItAtRest) {
    // The manager is shared by the whole process, so leftover tweens would spoil the counts below.
    Engine::TweenManager::Reset();
    auto* root = Engine::GameObject::Create("DailyPuzzleButton");
    auto* button = root->AddComponent<DailyPuzzleMenuButton>();
    auto* icon = Engine::GameObject::Create("Icon", root);
    button->idleAnimator = icon->AddComponent<DailyPuzzleIdleAnimator>();
    button->idleAnimator->statue = Engine::RectTransform::Ensure(icon);
    button->completedImage = Engine::GameObject::Create("Completed", root);

    button->StartIdleAnimation();
    button->StartIdleAnimation();
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 1);
    EXPECT_FALSE(button->completedImage->ActiveSelf());
    // Shaking during the first second, resting for the next eleven, shaking again at 12 s.
    auto tilt = [&] { return std::abs(icon->LocalRotation().EulerAngles().z) > 1e-3f && std::abs(icon->LocalRotation().EulerAngles().z) < 359.999f; };
    // The tilt test also accepts angles just under 360 as rest, since a tiny negative turn can
    // read as 359.9995.
    bool shook = false;
    // One second in 50 steps, sampled at each step because a shake also passes through zero.
    for (int i = 0; i < 50; ++i) {
        Engine::TweenManager::Update(0.02f, 0.02f);
        shook = shook || tilt();
    }
    EXPECT_TRUE(shook);
    // Eight more seconds bring the time to 9 s, well inside the rest.
    for (int i = 0; i < 400; ++i) Engine::TweenManager::Update(0.02f, 0.02f);
    EXPECT_FALSE(tilt()) << "at rest after the shake";
    for (int i = 0; i < 150; ++i) Engine::TweenManager::Update(0.02f, 0.02f);   // 12 s: the second shake begins
    bool second = false;
    // Stops at the first tilted step, so that completing below really happens in the middle of a
    // shake.
    for (int i = 0; i < 25 && !second; ++i) {
        Engine::TweenManager::Update(0.02f, 0.02f);
        second = tilt();
    }
    EXPECT_TRUE(second);
    button->SetCompleted();
    EXPECT_FALSE(tilt()) << "completing mid-shake puts the statue back at rest";
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0);
    EXPECT_TRUE(button->completedImage->ActiveSelf());
    Engine::DestroyImmediate(root);
}

}  // namespace
