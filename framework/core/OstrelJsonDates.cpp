/*
 * Turns date-times into text and back by walking a pattern of format letters, and reads time spans
 * with a small fixed grammar. Writing and parsing a date share their first steps: a one-letter
 * format is widened to a full pattern, literals are taken out first, and then a run of equal
 * letters is handled as one field. The parser moves a cursor through the text in step with the
 * pattern, gathers the fields in local variables and builds the date only once the whole text is
 * used up. Text that does not match gives an empty optional.
 */
#include "framework/core/OstrelJsonDates.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace Quenor::Ostrel::JsonDates {

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// Indexed by month minus one. The first three letters serve as the abbreviation, so "September"
// also gives "Sep" for MMM.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March", "April", "May", "June", "July",
                                                 "August", "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The one-letter standard formats, as custom patterns.
std::string_view Expand(std::string_view format) {
    // A single custom letter therefore needs a leading '%': "d" widens to MM/dd/yyyy, while "%d"
    // has two characters, stays as it is and means the day number.
    if (format.size() != 1) return format;
    switch (format[0]) {
        case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'r': case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'm': case 'M': return "MMMM dd";
        case 'y': case 'Y': return "yyyy MMMM";
        default: return format;
    }
}

// Needs i inside f. The length of the run picks the form of a field: M, MM, MMM and MMMM are four
// different outputs.
std::size_t RunLength(std::string_view f, std::size_t i) {
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// Width counts digits only and the sign goes before the zeros, so -5 at width 3 gives "-005".
// Longer numbers are not cut.
void Pad(std::string& out, long long v, std::size_t width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (v < 0) out += '-';
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

void Offset(std::string& out, TimeSpan offset, std::size_t letters, bool colon) {
    long long minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    // The sign is settled on the whole offset before hours and minutes are split. For -330
    // minutes, one letter gives "-5", two give "-05" and three give "-05:30".
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    Pad(out, minutes / 60, letters >= 2 ? 2 : 1);
    if (letters >= 3 || colon) {
        out += ':';
        Pad(out, minutes % 60, 2);
    }
}

TimeSpan OffsetOf(const DateTime& d) {
    // A date of unspecified kind is treated like a local one here, so z writes the local offset
    // for it, whereas K writes nothing.
    return d.Kind() == DateTimeKind::Utc ? TimeSpan() : Engine::WallClock::LocalOffset(d);
}

// Takes a quoted text, an escaped character or a '%' at f[i], moves i past it and returns true.
// Otherwise i and literal stay untouched and the caller reads a format letter. It has to run
// before the letters are looked at, or the T in 'T' would count as a field.
bool Lit(std::string_view f, std::size_t& i, std::string& literal) {
    char c = f[i];
    if (c == '\'' || c == '"') {
        std::size_t end = f.find(c, i + 1);
        // An unclosed quote runs to the end of the pattern.
        if (end == std::string_view::npos) end = f.size();
        literal = std::string(f.data() + i + 1, end - i - 1);
        i = end < f.size() ? end + 1 : end;
        return true;
    }
    if (c == '\\') {
        literal = i + 1 < f.size() ? std::string(1, f[i + 1]) : std::string();
        i += 2;
        return true;
    }
    if (c == '%') {
        // '%' stands for no text; an empty literal writes nothing and matches anywhere.
        literal.clear();
        ++i;
        return true;
    }
    return false;
}

}  // namespace

std::string Format(const DateTime& d, std::string_view format) {
    std::string_view f = Expand(format);
    std::string out;
    std::string literal;
    for (std::size_t i = 0; i < f.size();) {
        if (Lit(f, i, literal)) { out += literal; continue; }
        char c = f[i];
        std::size_t n = RunLength(f, i);
        switch (c) {
            // One or two letters keep the last two digits, so 2005 gives "5" for y and "05" for
            // yy. Longer runs write the full year.
            case 'y': Pad(out, n <= 2 ? d.Year() % 100 : d.Year(), n == 1 ? 1 : n); break;
            case 'M':
                if (n >= 4) out += kMonths[static_cast<std::size_t>(d.Month() - 1)];
                else if (n == 3) out += std::string_view(kMonths[static_cast<std::size_t>(d.Month() - 1)]).substr(0, 3);
                else Pad(out, d.Month(), n);
                break;
            case 'd':
                if (n >= 4) out += kDays[static_cast<std::size_t>(d.DayOfWeek())];
                else if (n == 3) out += std::string_view(kDays[static_cast<std::size_t>(d.DayOfWeek())]).substr(0, 3);
                else Pad(out, d.Day(), n);
                break;
            case 'H': Pad(out, d.Hour(), std::min<std::size_t>(n, 2)); break;
            // Hours 0 and 12 both show as 12 on the twelve-hour clock, and 15 shows as 3.
            case 'h': Pad(out, d.Hour() % 12 == 0 ? 12 : d.Hour() % 12, std::min<std::size_t>(n, 2)); break;
            case 'm': Pad(out, d.Minute(), std::min<std::size_t>(n, 2)); break;
            case 's': Pad(out, d.Second(), std::min<std::size_t>(n, 2)); break;
            case 'f': case 'F': {
                std::size_t digits = std::min<std::size_t>(n, 7);
                std::string frac;
                // Padded to seven digits before cutting, so that leading zeros survive: 500000
                // ticks are "0500000", and ff gives "05". Digits are cut off, not rounded.
                Pad(frac, d.Ticks() % TimeSpan::TicksPerSecond, 7);
                frac.resize(digits);
                if (c == 'F') {
                    while (!frac.empty() && frac.back() == '0') frac.pop_back();
                    // With F, a zero fraction also takes back the point already written, so
                    // "ss.FFF" gives "07" and not "07.".
                    if (frac.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += frac;
                break;
            }
            case 't': out += n >= 2 ? (d.Hour() < 12 ? "AM" : "PM") : (d.Hour() < 12 ? "A" : "P"); break;
            case 'K':
                if (d.Kind() == DateTimeKind::Utc) out += 'Z';
                else if (d.Kind() == DateTimeKind::Local) Offset(out, OffsetOf(d), 3, true);
                break;
            case 'z': Offset(out, OffsetOf(d), n, false); break;
            // Separators are taken one at a time: n is set back to 1 so that i moves by a single
            // character.
            case ':': case '/': out += c; n = 1; break;
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> ParseExact(std::string_view text, std::string_view format) {
    std::string_view f = Expand(format);
    if (f.empty()) return std::nullopt;
    // Fields the pattern does not name keep these values, so "HH:mm" alone yields a time on 1
    // January of year 1.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    long long fraction = 0;
    bool pm = false, hasMeridiem = false, hasOffset = false, utc = false;
    long long offsetMinutes = 0;
    std::size_t p = 0;
    std::string literal;
    // Reads greedily up to maxDigits, which lets fields stand without separators: yyyyMMdd splits
    // "20240305" into 2024, 03 and 05.
    auto number = [&](std::size_t minDigits, std::size_t maxDigits, long long& v) {
        std::size_t start = p;
        v = 0;
        while (p < text.size() && p - start < maxDigits && text[p] >= '0' && text[p] <= '9') v = v * 10 + (text[p++] - '0');
        return p - start >= minDigits;
    };
    auto name = [&](const auto& names, bool abbreviated, int& index) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::string_view full = names[k];
            std::string_view want = abbreviated ? full.substr(0, 3) : full;
            // p never passes the end of the text, so this subtraction cannot wrap.
            if (text.size() - p < want.size()) continue;
            bool same = true;
            for (std::size_t j = 0; j < want.size() && same; ++j)
                same = (text[p + j] | 0x20) == (want[j] | 0x20);
            if (same) { p += want.size(); index = static_cast<int>(k); return true; }
        }
        return false;
    };
    // "+05:30" gives 330 and "-05:30" gives -330. The sign covers hours and minutes together.
    // Without needColon, "+5" is enough.
    auto offset = [&](bool needColon) {
        if (p >= text.size() || (text[p] != '+' && text[p] != '-')) return false;
        bool negative = text[p++] == '-';
        long long h = 0, m = 0;
        if (!number(1, 2, h)) return false;
        if (p < text.size() && text[p] == ':') {
            ++p;
            if (!number(2, 2, m)) return false;
        } else if (needColon) {
            return false;
        }
        offsetMinutes = (negative ? -1 : 1) * (h * 60 + m);
        hasOffset = true;
        return true;
    };
    for (std::size_t i = 0; i < f.size();) {
        if (Lit(f, i, literal)) {
            if (text.substr(p, literal.size()) != literal) return std::nullopt;
            p += literal.size();
            continue;
        }
        char c = f[i];
        std::size_t n = RunLength(f, i);
        long long v = 0;
        int index = 0;
        bool ok = true;
        switch (c) {
            case 'y':
                if (n <= 2) {
                    ok = number(n, 2, v);
                    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
                    year = static_cast<int>(v < 30 ? 2000 + v : 1900 + v);
                } else {
                    ok = number(n, std::max<std::size_t>(n, 4), v);
                    year = static_cast<int>(v);
                }
                break;
            case 'M':
                if (n >= 3) { ok = name(kMonths, n == 3, index); month = index + 1; }
                else { ok = number(n, 2, v); month = static_cast<int>(v); }
                break;
            case 'd':
                if (n >= 3) ok = name(kDays, n == 3, index);
                else { ok = number(n, 2, v); day = static_cast<int>(v); }
                break;
            case 'H': case 'h': ok = number(std::min<std::size_t>(n, 2), 2, v); hour = static_cast<int>(v); break;
            case 'm': ok = number(std::min<std::size_t>(n, 2), 2, v); minute = static_cast<int>(v); break;
            case 's': ok = number(std::min<std::size_t>(n, 2), 2, v); second = static_cast<int>(v); break;
            case 'f': case 'F': {
                std::size_t digits = std::min<std::size_t>(n, 7);
                std::size_t start = p;
                ok = number(c == 'f' ? digits : 0, digits, v);
                // Scales the digits read up to ticks: "5" is multiplied by ten six times and
                // becomes 5000000, half a second.
                for (std::size_t k = p - start; k < 7; ++k) v *= 10;
                fraction = v;
                break;
            }
            case 't': {
                std::string_view want = text.substr(p, n >= 2 ? 2 : 1);
                if (want.empty()) { ok = false; break; }
                hasMeridiem = true;
                pm = (want[0] | 0x20) == 'p';
                ok = (want[0] | 0x20) == 'a' || pm;
                if (ok && n >= 2) ok = want.size() == 2 && (want[1] | 0x20) == 'm';
                p += want.size();
                break;
            }
            case 'K':
                if (p < text.size() && text[p] == 'Z') { ++p; utc = true; }
                else if (p < text.size() && (text[p] == '+' || text[p] == '-')) ok = offset(true);
                break;
            case 'z': ok = offset(n >= 3); break;
            case ':': case '/': ok = p < text.size() && text[p] == c; p += ok ? 1 : 0; n = 1; break;
            default:
                ok = text.substr(p, n) == f.substr(i, n);
                p += ok ? n : 0;
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Text left over after the pattern is a mismatch.
    if (p != text.size()) return std::nullopt;
    if (hasMeridiem) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 7 PM is 19.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    try {
        DateTime d(year, month, day, hour, minute, second, 0, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
        d = d.AddTicks(fraction);
        if (hasOffset) {
            // Subtracting the offset gives UTC: 12:00 at +02:00 is 10:00 UTC, which is then
            // returned as local time. A bare Z skips this and stays UTC.
            DateTime u(d.Ticks() - offsetMinutes * TimeSpan::TicksPerMinute, DateTimeKind::Utc);
            return u.ToLocalTime();
        }
        return d;
    } catch (const std::exception&) {
        // An exception from DateTime while the fields are put together counts as no match.
        return std::nullopt;
    }
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view s) {
    std::size_t p = 0;
    bool negative = p < s.size() && s[p] == '-';
    if (negative) ++p;
    auto number = [&](long long& v, std::size_t maxDigits) {
        std::size_t start = p;
        v = 0;
        while (p < s.size() && p - start < maxDigits && s[p] >= '0' && s[p] <= '9') v = v * 10 + (s[p++] - '0');
        return p > start;
    };
    long long days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // Read as hours at first; only a following point shows that the number was days. This is why
    // it may have eight digits, while hours after a point have two.
    if (!number(hours, 8)) return std::nullopt;
    if (p < s.size() && s[p] == '.') {
        ++p;
        days = hours;
        if (!number(hours, 2)) return std::nullopt;
    }
    // The end is tested before s[p++] reads and steps over the colon. Minutes are required;
    // seconds may be missing, and a fraction can only follow seconds.
    if (p >= s.size() || s[p++] != ':' || !number(minutes, 2)) return std::nullopt;
    if (p < s.size() && s[p] == ':') {
        ++p;
        if (!number(seconds, 2)) return std::nullopt;
        if (p < s.size() && s[p] == '.') {
            ++p;
            std::size_t start = p;
            if (!number(fraction, 7)) return std::nullopt;
            for (std::size_t k = p - start; k < 7; ++k) fraction *= 10;
        }
    }
    // Hours above 23 are refused even without days, so a full day has to be written "1.00:00".
    if (p != s.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // "1.02:03:04.5" becomes 93784 seconds in ticks plus 5000000. The sign is applied last, to the
    // whole sum.
    long long ticks = ((days * 24 + hours) * 60 + minutes) * 60 * TimeSpan::TicksPerSecond + seconds * TimeSpan::TicksPerSecond + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace Quenor::Ostrel::JsonDates
