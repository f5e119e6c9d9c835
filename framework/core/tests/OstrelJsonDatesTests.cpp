/*
 * Checks how dates and time spans are turned into text and read back. Dates go through a format
 * pattern in both directions, and time spans have a parser of their own. Text that does not match
 * yields an empty optional, which the tests check before or while reading the value.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "framework/core/OstrelJsonDates.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using namespace Quenor::Ostrel;

TEST(OstrelJsonDates, FormatsAndParsesBack) {
    // 789 milliseconds plus 1234 ticks of 100 nanoseconds give the fraction .7891234, so all seven
    // digits are exercised.
    const DateTime when = DateTime(2024, 3, 9, 14, 5, 6, 789).AddTicks(1234);
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd", "2024-03-09"},
        {"yyyyMMdd", "20240309"},
        {"MM/dd/yyyy HH:mm:ss", "03/09/2024 14:05:06"},
        {"dd MMM yyyy h:mm tt", "09 Mar 2024 2:05 PM"},
        {"dddd, MMMM d yyyy", "Saturday, March 9 2024"},
        {"HH:mm:ss.fffffff", "14:05:06.7891234"},
        {"s", "2024-03-09T14:05:06"},
        {"'day' d 'of' M", "day 9 of 3"},
    };
    for (const auto& [format, text] : cases) {
        EXPECT_EQ(JsonDates::Format(when, format), text) << format;
        auto back = JsonDates::ParseExact(text, format);
        ASSERT_TRUE(back.has_value()) << format;
        // Texts are compared, not dates, because a pattern such as yyyyMMdd drops the time of day
        // and cannot restore the original value.
        EXPECT_EQ(JsonDates::Format(*back, format), text) << format;
    }
    auto full = JsonDates::ParseExact("03/09/2024 14:05:06", "MM/dd/yyyy HH:mm:ss");
    EXPECT_EQ(*full, DateTime(2024, 3, 9, 14, 5, 6));
    // The "o" pattern loses nothing: both the UTC kind and the exact tick count return.
    auto utc = JsonDates::ParseExact(JsonDates::Format(when.SpecifyKind(DateTimeKind::Utc), "o"), "o");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->Ticks(), when.Ticks());
}

TEST(OstrelJsonDates, TextsThatDoNotMatch) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-13-01", "yyyy-MM-dd"}, {"2024-02-30", "yyyy-MM-dd"}, {"2024/03/09", "yyyy-MM-dd"},
        {"2024-03-09 ", "yyyy-MM-dd"}, {"24-03-09", "yyyy-MM-dd"}, {"", "yyyy"}, {"13:00 PM", "h:mm tt"},
        {"x", ""},
    };
    // Matching is strict: no trailing blank, no two-digit year for yyyy, no 30 February, no hour
    // 13 beside PM, and no leftover text after an empty pattern.
    for (const auto& [text, format] : cases) EXPECT_FALSE(JsonDates::ParseExact(text, format).has_value()) << text;
}

TEST(OstrelJsonDates, TimeSpans) {
    using Engine::TimeSpan;
    // The sign covers the whole span: "-1.02:00:00" is one day and two hours, negated, or -26
    // hours. Two fields mean hours and minutes.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"00:01:30", 90 * TimeSpan::TicksPerSecond},
        {"-1.02:00:00", -(26 * TimeSpan::TicksPerHour)},
        {"00:00:00.5", 5'000'000},
        {"12:30", 12 * TimeSpan::TicksPerHour + 30 * TimeSpan::TicksPerMinute},
    };
    // A failed parse becomes -1 tick, which no case expects, so it shows up as a mismatch.
    for (const auto& [text, ticks] : cases) EXPECT_EQ(JsonDates::ParseTimeSpan(text).value_or(TimeSpan(-1)).Ticks(), ticks) << text;
    for (const char* bad : {"", "1", "25:00:00", "00:61:00", "a:b:c", "00:00:00x"})
        EXPECT_FALSE(JsonDates::ParseTimeSpan(bad).has_value()) << bad;
    EXPECT_EQ(JsonDates::ParseTimeSpan(TimeSpan(123456789012LL).ToString())->Ticks(), 123456789012LL);
}
