/*
 * Implements calendar dates, time spans and a wall clock that can be fixed, all on 64-bit counts
 * of 100-nanosecond ticks, where tick 0 is the start of 0001-01-01. Calendar parts go through a
 * day count based on 1970 and are shifted by DaysTo1970. Conversions between local and universal
 * time ask the C library for the zone offset, either at an instant or at a wall time. WallClock
 * reads the system clock unless a fixed time is set, which is held as universal ticks behind a
 * mutex.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// 2^62, one past the largest value the 62-bit tick field of the binary form can hold; the two bits
// above it carry the kind.
constexpr std::int64_t TicksCeiling = 0x4000000000000000LL;
constexpr std::uint64_t LocalMask = 0x8000000000000000ULL;
constexpr std::int64_t TicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr std::int64_t DaysTo1970 = 719'162;   // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4
    // * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years. Day 0 gives era 4, doe 135080,
// yoe 369, doy 306 and mp 10, which is turned back into January 1 of 1969 + 1.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // The limits lie just inside the 64-bit range, because casting a double outside it is
    // undefined. NaN and infinity throw as well.
    if (!std::isfinite(ticks) || ticks >= 9.2e18 || ticks <= -9.2e18) throw std::out_of_range("TimeSpan overflow");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Rounds down where plain division rounds toward zero: -1 by 10 gives -1, not 0. Times before 1970
// need this to land in the right second or millisecond.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset in seconds of local time from UTC at the universal instant `unixSeconds`.
long OffsetAtUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // An instant the library cannot convert counts as having no offset.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// Offset in seconds in force at a local wall time given as ticks.
long OffsetAtLocal(std::int64_t localTicks) {
    std::int64_t days = FloorDiv(localTicks, TimeSpan::TicksPerDay);
    int y, m, d;
    CivilFromDays(days - DaysTo1970, y, m, d);
    // Fractions of a second are dropped, as zone offsets are looked up by whole seconds.
    std::int64_t secOfDay = (localTicks - days * TimeSpan::TicksPerDay) / TimeSpan::TicksPerSecond;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = static_cast<int>(secOfDay / 3600);
    tm.tm_min = static_cast<int>(secOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secOfDay % 60);
    // A negative value makes mktime decide whether daylight saving time applies at this wall time.
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    // -1 is mktime's error value but also the real second before 1970 UTC. Both come here and take
    // the offset found by reading the wall time as if it were universal.
    if (t == static_cast<std::time_t>(-1)) return OffsetAtUtc((localTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    return tm.tm_gmtoff;
}

void CheckTicks(std::int64_t ticks) {
    // Both ends are valid; DateTime(ticks, kind) relies on this check to reject bad values.
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

struct WallState {
    std::mutex mutex;
    // Empty means the real clock is in use.
    std::optional<std::int64_t> fixedUtcTicks;
};

WallState& Wall() {
    static WallState state;
    return state;
}

}  // namespace

// Parts are simply summed, so they may be negative or exceed their usual range: 25 hours prints as
// "1.01:00:00".
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
             milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double v) { return FromUnits(v, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double v) { return FromUnits(v, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double v) { return FromUnits(v, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double v) { return FromUnits(v, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return FromUnits(v, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    // The sign is removed in unsigned arithmetic, because the most negative tick count has no
    // positive counterpart in 64 signed bits.
    std::uint64_t t = _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    std::uint64_t days = t / TicksPerDay;
    std::uint64_t rest = t % TicksPerDay;
    char buf[64];
    int n = 0;
    if (_ticks < 0) buf[n++] = '-';
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", static_cast<unsigned>(rest / TicksPerHour),
                       static_cast<unsigned>(rest / TicksPerMinute % 60), static_cast<unsigned>(rest / TicksPerSecond % 60));
    // The fraction appears only when it is not zero, and then with seven digits: 1.5 seconds is
    // "00:00:01.5000000".
    if (auto frac = rest % TicksPerSecond)
        std::snprintf(buf + n, sizeof buf - n, ".%07u", static_cast<unsigned>(frac));
    return buf;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth is reached, so a bad month gets this message and not
    // that method's own. Second 60 is refused, so leap seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("invalid DateTime parts");
    // The shift makes 0001-01-01 day 0, and so tick 0.
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
    _ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("invalid month");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // Rounded down, so one tick before the epoch is -1 ms, not 0.
    return FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(_ticks / TimeSpan::TicksPerDay - DaysTo1970, year, month, day);
}

int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }

// The cast relies on the enum counting from Sunday as 0. 1970-01-01 is day 719162, and 719163 % 7
// = 4, a Thursday.
enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    // The day count from January 1, plus one: March 1 is 61 in a leap year and 60 otherwise.
    return static_cast<int>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - DaysFromCivil(y, 1, 1)) + 1;
}

// Cuts the time of day and keeps the kind.
DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t t = _ticks + span.Ticks();
    if ((span.Ticks() > 0 && t < _ticks) || (span.Ticks() < 0 && t > _ticks)) throw std::out_of_range("DateTime overflow");
    return DateTime(t, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Months are counted from zero in one running number, so year changes need no special case.
    // 2024-01 plus one month is 24289, which splits into year 2024 and month 2.
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    std::int64_t ny = FloorDiv(total, 12);
    int nm = static_cast<int>(total - ny * 12) + 1;
    if (ny < 1 || ny > 9999) throw std::out_of_range("DateTime overflow");
    // A day the new month lacks becomes its last day: January 31, 2024 plus one month is February
    // 29.
    int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    DateTime date(static_cast<int>(ny), nm, nd, 0, 0, 0, 0, _kind);
    // The time of day is put back, down to the tick.
    return DateTime(date._ticks + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // An unspecified kind is treated as local here, but as universal in ToLocalTime.
    std::int64_t t = _ticks - OffsetAtLocal(_ticks) * TimeSpan::TicksPerSecond;
    // Near either end of the range the offset could push the result outside it, so it is cut to
    // the limit instead of throwing.
    return DateTime(std::clamp<std::int64_t>(t, 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    std::int64_t t = _ticks + OffsetAtUtc(FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerSecond)) * TimeSpan::TicksPerSecond;
    return DateTime(std::clamp<std::int64_t>(t, 0, MaxTicks), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (_kind == DateTimeKind::Local) {
        // A local time is stored as universal ticks, so a reader in another zone gets the same
        // instant.
        std::int64_t t = _ticks - OffsetAtLocal(_ticks) * TimeSpan::TicksPerSecond;
        // An instant before year 1 in universal time is negative; adding 2^62 keeps it within the
        // tick field, and FromBinary takes it off again.
        if (t < 0) t += TicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(t) | LocalMask);
    }
    // FromBinary takes a set top bit to mean local, so the other kinds must be numbered 0 and 1.
    return _ticks | (static_cast<std::int64_t>(_kind) << 62);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    if (static_cast<std::uint64_t>(data) & LocalMask) {
        std::int64_t t = data & TicksMask;
        // Real dates end far below this limit, so a value in the last day under 2^62 can only be a
        // wrapped negative one.
        if (t > TicksCeiling - TimeSpan::TicksPerDay) t -= TicksCeiling;
        t += OffsetAtUtc(FloorDiv(t - UnixEpochTicks, TimeSpan::TicksPerSecond)) * TimeSpan::TicksPerSecond;
        // If the reader's offset still leaves the time before year 1, it moves forward a day,
        // which keeps the time of day.
        if (t < 0) t += TimeSpan::TicksPerDay;
        return DateTime(t, DateTimeKind::Local);
    }
    auto kind = static_cast<DateTimeKind>((static_cast<std::uint64_t>(data) >> 62) & 3);
    // The constructor throws when the stored ticks lie beyond the last valid date.
    return DateTime(data & TicksMask, kind == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// The fraction is written even when zero, and the kind is not shown.
std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%07d", y, m, d, Hour(), Minute(), Second(),
                  static_cast<int>(_ticks % TimeSpan::TicksPerSecond));
    return buf;
}

DateTime WallClock::UtcNow() {
    {
        // The lock covers only the fixed time; the system clock is read after it is released.
        auto& w = Wall();
        std::lock_guard lock(w.mutex);
        if (w.fixedUtcTicks) return DateTime(*w.fixedUtcTicks, DateTimeKind::Utc);
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::int64_t ticks = DateTime::UnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
                         ts.tv_nsec / 100;
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime WallClock::Now() { return UtcNow().ToLocalTime(); }

TimeSpan WallClock::LocalOffset(const DateTime& instant) {
    // A universal time names one instant; the other kinds are looked up as wall times.
    if (instant.Kind() == DateTimeKind::Utc)
        return TimeSpan::FromSeconds(static_cast<double>(
            OffsetAtUtc(FloorDiv(instant.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond))));
    return TimeSpan::FromSeconds(static_cast<double>(OffsetAtLocal(instant.Ticks())));
}

void WallClock::Set(const DateTime& now) {
    // Converted before the lock is taken; a time of unspecified kind counts as local.
    std::int64_t utc = now.ToUniversalTime().Ticks();
    auto& w = Wall();
    std::lock_guard lock(w.mutex);
    w.fixedUtcTicks = utc;
}

void WallClock::Advance(TimeSpan span) {
    auto& w = Wall();
    std::lock_guard lock(w.mutex);
    // Does nothing while the real clock is in use.
    if (w.fixedUtcTicks) w.fixedUtcTicks = DateTime(*w.fixedUtcTicks).Add(span).Ticks();
}

bool WallClock::IsFixed() {
    auto& w = Wall();
    std::lock_guard lock(w.mutex);
    return w.fixedUtcTicks.has_value();
}

void WallClock::Reset() {
    auto& w = Wall();
    std::lock_guard lock(w.mutex);
    w.fixedUtcTicks.reset();
}

void LexoraDescribeType(TypeBuilder<DateTime>& t) {
    t.Name("System.DateTime").Module("Engine").Kind(TypeKind::DateTime);
}

void LexoraDescribeType(TypeBuilder<TimeSpan>& t) {
    t.Name("System.TimeSpan").Module("Engine").Kind(TypeKind::TimeSpan);
}

namespace {
// The flags carry no information; their initialisers exist to run the registration.
[[maybe_unused]] const bool registeredDateTime = RegisterType<DateTime>();
[[maybe_unused]] const bool registeredTimeSpan = RegisterType<TimeSpan>();
}  // namespace

}  // namespace Engine
