/*
 * Pins down calendar arithmetic, text forms, binary stamps and the settable wall clock. Tests
 * whose results depend on local time use the LocalZone fixture, which puts a fixed rule into TZ
 * and restores the old value afterwards; the others use no fixture. TZ and the wall clock are
 * process-wide, so TearDown has to undo both or later tests would see them.
 */
#include "engine/core/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"

namespace Engine {
namespace {

// Central European rules, without depending on installed zone files.
class LocalZone : public ::testing::Test {
protected:
    void SetUp() override {
        // Stays empty when TZ was not set, which lets TearDown tell "unset it" from "set it back".
        if (const char* tz = std::getenv("TZ")) saved = tz;
        // In POSIX notation CET-1 means one hour ahead of UTC. Summer time runs from the last
        // Sunday of March at 02:00 to the last Sunday of October at 03:00, local time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library take up the changed variable.
        tzset();
    }
    void TearDown() override {
        if (saved) setenv("TZ", saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        WallClock::Reset();
    }
    std::optional<std::string> saved;
};

TEST(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond is 10,000 ticks, so the start of the last one lies 9,999 ticks before the
    // maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'700'000'000'123).ToUnixMilliseconds(), 1'700'000'000'123);
}

TEST(DateTimeTest, PartsRoundTrip) {
    DateTime d(2024, 2, 29, 13, 45, 30, 123, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    // The fraction is printed in ticks, with seven digits: 123 ms is 1,230,000 ticks.
    EXPECT_EQ(d.ToString(), "2024-02-29 13:45:30.1230000");
    EXPECT_EQ(DateTime(2024, 1, 1).DayOfWeek(), DayOfWeek::Monday);
}

TEST(DateTimeTest, InvalidPartsAndOverflowThrow) {
    struct Parts { int y, m, d, h; };
    // Each row breaks one part: a leap day in a common year, month 13, year 0, April 31 and hour
    // 24.
    for (auto p : {Parts{2023, 2, 29, 0}, Parts{2024, 13, 1, 0}, Parts{0, 1, 1, 0}, Parts{2024, 4, 31, 0},
                   Parts{2024, 1, 1, 24}})
        EXPECT_THROW(DateTime(p.y, p.m, p.d, p.h), std::out_of_range) << p.y << "-" << p.m << "-" << p.d;
    // Leaving the range throws at both ends; the value does not wrap or clamp.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTimeTest, CalendarArithmetic) {
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    // Thirteen months before March 2023 is February 2022, so day 31 is cut to 28 while the time of
    // day stays.
    EXPECT_EQ(DateTime(2023, 3, 31, 8, 0, 0).AddMonths(-13), DateTime(2022, 2, 28, 8, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 0, 0).AddHours(1.5), DateTime(2025, 1, 1, 0, 30, 0));
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
}

TEST(TimeSpanTest, TextAndParts) {
    struct Case { TimeSpan span; const char* text; };
    // Days show up only when there are some, and a fraction has seven digits: 40 ms is 400,000
    // ticks, hence ".0400000".
    for (auto c : {Case{TimeSpan(), "00:00:00"}, Case{TimeSpan::FromDays(1.5), "1.12:00:00"},
                   Case{TimeSpan(0, 1, 2, 3, 40), "01:02:03.0400000"}, Case{-TimeSpan::FromSeconds(90), "-00:01:30"},
                   Case{TimeSpan(7), "00:00:00.0000007"}})
        EXPECT_EQ(c.span.ToString(), c.text);
    TimeSpan s(2, 3, 4, 5, 6);
    EXPECT_EQ(s.Days(), 2);
    EXPECT_EQ(s.Hours(), 3);
    EXPECT_EQ(s.Minutes(), 4);
    EXPECT_EQ(s.Seconds(), 5);
    EXPECT_EQ(s.Milliseconds(), 6);
    // 0.00005 ms times 10,000 ticks is 0.5, which goes up to 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);   // rounded to the nearest tick
}

TEST_F(LocalZone, OffsetFollowsDaylightSaving) {
    EXPECT_EQ(WallClock::LocalOffset(DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc)), TimeSpan(0, 1, 0, 0));
    EXPECT_EQ(WallClock::LocalOffset(DateTime(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc)), TimeSpan(0, 2, 0, 0));
    // The switch on 2024-03-31 at 01:00 UTC.
    EXPECT_EQ(WallClock::LocalOffset(DateTime(2024, 3, 31, 0, 59, 0, 0, DateTimeKind::Utc)), TimeSpan(0, 1, 0, 0));
    EXPECT_EQ(WallClock::LocalOffset(DateTime(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc)), TimeSpan(0, 2, 0, 0));
    // A local time is read as wall time in the zone before its offset is looked up.
    EXPECT_EQ(WallClock::LocalOffset(DateTime(2024, 7, 15, 14, 0, 0, 0, DateTimeKind::Local)), TimeSpan(0, 2, 0, 0));
}

TEST_F(LocalZone, UtcAndLocalConvert) {
    DateTime utc(2024, 7, 15, 22, 30, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    // The two summer hours carry 22:30 past midnight into the next day.
    EXPECT_EQ(local, DateTime(2024, 7, 16, 0, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A value that is already UTC must not have the offset taken off again.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST_F(LocalZone, BinaryStampCarriesTheKind) {
    DateTime utc(2024, 5, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    // Bit 62 marks UTC. The largest tick count, about 3.2e18, is below 2^62, so flag and ticks do
    // not overlap.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (std::int64_t{1} << 62));
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);

    DateTime local(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Local);
    std::int64_t stamp = local.ToBinary();
    EXPECT_LT(stamp, 0);   // bit 63
    // A local stamp holds UTC ticks under its flag bits: 12:00 in May is stored as 10:00, and
    // reading it adds the zone's offset again.
    EXPECT_EQ(stamp & 0x3FFFFFFFFFFFFFFFLL, utc.Ticks());
    DateTime back = DateTime::FromBinary(stamp);
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);

    EXPECT_EQ(DateTime::FromBinary(0), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromBinary(0).Kind(), DateTimeKind::Unspecified);
}

TEST_F(LocalZone, FixedWallClock) {
    WallClock::Set(DateTime(2024, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 12, 31, 23, 0, 0));
    // 23:00 UTC plus the winter hour is midnight of the new year.
    EXPECT_EQ(WallClock::Now(), DateTime(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
    WallClock::Advance(TimeSpan(0, 0, 30, 0));
    EXPECT_EQ(WallClock::Now(), DateTime(2025, 1, 1, 0, 30, 0));

    // A local time is converted on setting: 08:00 in June less two hours is 06:00 UTC.
    WallClock::Set(DateTime(2024, 6, 1, 8, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 6, 1, 6, 0, 0));

    WallClock::Reset();
    EXPECT_FALSE(WallClock::IsFixed());
    EXPECT_GT(WallClock::UtcNow().Year(), 2000);
}

TEST(DateTimeTest, DescribedAsEngineValueKinds) {
    EXPECT_EQ(TypeOf<DateTime>().Kind(), TypeKind::DateTime);
    EXPECT_EQ(TypeOf<TimeSpan>().Kind(), TypeKind::TimeSpan);
    // Compares addresses, so the lookup by name must return the very object that TypeOf refers to.
    EXPECT_EQ(TypeRegistry::FindByName("System.DateTime"), &TypeOf<DateTime>());
}

}  // namespace
}  // namespace Engine
