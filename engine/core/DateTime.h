// Calendar time: 100-ns ticks since 0001-01-01 00:00 with a kind, spans of ticks, and the wall clock.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Rounded to the nearest tick; out_of_range when the value does not fit.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    TimeSpan& operator+=(TimeSpan o) { _ticks += o._ticks; return *this; }
    TimeSpan& operator-=(TimeSpan o) { _ticks -= o._ticks; return *this; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t _ticks = 0;
};

// Comparison and difference use the ticks only, whatever the kinds.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // out_of_range when ticks lie outside [0, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // out_of_range for an invalid date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime FromUnixMilliseconds(std::int64_t ms);   // a Utc time

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    enum DayOfWeek DayOfWeek() const;
    int DayOfYear() const;   // 1-based
    DateTime Date() const;   // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    std::int64_t ToUnixMilliseconds() const;   // of the ticks as they stand (convert to Utc first)

    // out_of_range when the result leaves [MinValue, MaxValue].
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    // The day is clamped to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    // Local and Unspecified times count as local; Utc is returned as it is.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified times count as universal; Local is returned as it is.
    DateTime ToLocalTime() const;

    // The 64-bit stamp with the kind in bits 62-63: Utc sets bit 62; Local sets bit 63 and stores the
    // instant in universal ticks (a negative count plus 2^62). FromBinary converts a Local stamp
    // back to local time with the rules in force at that instant; out_of_range if it cannot be.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);

    // "yyyy-MM-dd HH:mm:ss.fffffff", for diagnostics.
    std::string ToString() const;

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

private:
    void Civil(int& year, int& month, int& day) const;
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// The device's calendar clock; tests may fix it.
class WallClock {
public:
    static DateTime UtcNow();
    static DateTime Now();
    // The local zone's offset from UTC in force at `instant` (Utc: as such; otherwise taken as local time).
    static TimeSpan LocalOffset(const DateTime& instant);
    // Fixes the wall time (any kind) until Reset; Advance moves a fixed time on.
    static void Set(const DateTime& now);
    static void Advance(TimeSpan span);
    static bool IsFixed();
    static void Reset();
};

template <class T> class TypeBuilder;
void LexoraDescribeType(TypeBuilder<DateTime>& t);
void LexoraDescribeType(TypeBuilder<TimeSpan>& t);

}  // namespace Engine
