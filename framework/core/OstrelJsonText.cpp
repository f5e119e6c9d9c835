#include "framework/core/OstrelJsonText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/core/OstrelJsonOutput.h"

namespace Quenor::Ostrel::JsonText {

namespace {

// The value's decimal digits rounded to `precision` significant ones, trailing zeros dropped, and the
// decimal exponent of the first: what the two passes below give (a shortest text of no more digits
// than asked for is that rounding, as decimals of that many digits lie further apart than doubles).
// The value is scaled by an exact power of ten into a pair of doubles that hold the product exactly;
// false for values outside the range that allows it and for those whose rounding lands close to a
// tie, which the passes below decide.
// The rounding error of `product` = a * b, exactly (no overflow here). Without FMA instructions std::fma
// is a library call per number; Dekker's product splits each factor into halves whose products are exact.
inline double ProductError(double a, double b, double product) {
#if defined(__FMA__)
    return std::fma(a, b, -product);
#else
    constexpr double kSplit = 134217729.0;   // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
#endif
}

bool RoundedDigits(double value, int precision, char* digits, std::size_t& nd, int& exponent) {
    const double v = std::fabs(value);
    if (!(v >= 1e-5 && v < 1e15) || precision < 1 || precision > 15) return false;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                         1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
    // The decimal exponent, from the binary one; one off is caught by the digit count below.
    const int e2 = static_cast<int>(std::bit_cast<std::uint64_t>(v) >> 52) - 1022;   // as frexp's (v is normal)
    int e10 = ((e2 - 1) * 78913) >> 18;   // floor((e2 - 1) * log10(2)), in integers
    const int next = e10 + 1;
    if (next >= 0 ? v >= kPowers[next] : v * kPowers[-next] >= 1) ++e10;
    const int shift = precision - 1 - e10;
    if (shift < 0 || shift > 20) return false;
    const double product = v * kPowers[shift];
    const double error = ProductError(v, kPowers[shift], product);   // product + error is v * 10^shift exactly
    double whole = static_cast<double>(static_cast<std::uint64_t>(product));   // floor: 0 <= product < 2^64
    double fraction = (product - whole) + error;
    if (fraction < 0) whole -= 1, fraction += 1;
    if (fraction >= 1) whole += 1, fraction -= 1;
    if (fraction > 0.4999 && fraction < 0.5001) return false;
    auto n = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    const auto top = static_cast<std::uint64_t>(kPowers[precision]);
    if (n == top) {
        n = top / 10;
        ++e10;
    }
    if (n < top / 10 || n >= top) return false;
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto pair = [&](char* at, std::uint32_t v) { std::memcpy(at, kPairs + 2 * v, 2); };
    if (precision == 15) {
        // Two halves in 32 bits, whose digit pairs do not wait on each other (the usual precision).
        const auto high = static_cast<std::uint32_t>(n / 100000000);   // 7 digits
        const auto low = static_cast<std::uint32_t>(n % 100000000);    // 8 digits
        const std::uint32_t h = high % 1000000, la = low / 10000, lb = low % 10000;
        digits[0] = static_cast<char>('0' + high / 1000000);
        pair(digits + 1, h / 10000);
        pair(digits + 3, h / 100 % 100);
        pair(digits + 5, h % 100);
        pair(digits + 7, la / 100);
        pair(digits + 9, la % 100);
        pair(digits + 11, lb / 100);
        pair(digits + 13, lb % 100);
    } else {
        char* at = digits + precision;
        for (; n >= 10; n /= 100) {
            at -= 2;
            pair(at, static_cast<std::uint32_t>(n % 100));
        }
        if (at > digits) *--at = static_cast<char>('0' + n);
    }
    nd = static_cast<std::size_t>(precision);
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    exponent = e10;
    return true;
}

// The general format of the value, at most kGeneralMax bytes written at d; returns the end.
constexpr std::size_t kGeneralMax = 32;
char* WriteGeneral(double value, int precision, char* d) {
    auto put = [&](std::string_view s) {
        std::memcpy(d, s.data(), s.size());
        d += s.size();
    };
    if (std::isnan(value)) { put("NaN"); return d; }
    if (std::isinf(value)) { put(value < 0 ? "-Infinity" : "Infinity"); return d; }
    if (value == 0) { *d++ = '0'; return d; }
    // The shortest text that reads back as the value is, when it has no more digits than asked for, also
    // the correctly rounded one with trailing zeros dropped; only longer ones need the rounding pass.
    char buf[64];
    char digits[32];
    std::size_t nd = 0;
    int exponent = 0;
    bool negative = false;
    auto split = [&](std::to_chars_result res) {
        const char* s = buf;
        negative = *s == '-';
        if (negative) ++s;
        nd = 0;
        for (; *s != 'e'; ++s)
            if (*s != '.') digits[nd++] = *s;
        while (nd > 1 && digits[nd - 1] == '0') --nd;
        const bool expNegative = s[1] == '-';
        exponent = 0;
        for (s += 2; s < res.ptr; ++s) exponent = exponent * 10 + (*s - '0');
        if (expNegative) exponent = -exponent;
    };
    if (RoundedDigits(value, precision, digits, nd, exponent)) {
        negative = value < 0;
    } else {
        split(std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific));
        if (nd > static_cast<std::size_t>(precision))
            split(std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1));
    }
    if (negative) *d++ = '-';
    if (exponent >= -5 + 1 && exponent < precision) {
        if (exponent >= 0) {
            auto intDigits = static_cast<std::size_t>(exponent) + 1;
            for (std::size_t i = 0; i < intDigits; ++i) *d++ = i < nd ? digits[i] : '0';
            if (nd > intDigits) {
                *d++ = '.';
                put({digits + intDigits, nd - intDigits});
            }
        } else {
            put("0.");
            for (int i = 0; i < -exponent - 1; ++i) *d++ = '0';
            put({digits, nd});
        }
    } else {
        *d++ = digits[0];
        if (nd > 1) {
            *d++ = '.';
            put({digits + 1, nd - 1});
        }
        *d++ = 'E';
        *d++ = exponent < 0 ? '-' : '+';
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) *d++ = '0';
        d = std::to_chars(d, d + 3, a).ptr;
    }
    return d;
}

void AppendGeneral(double value, int precision, std::string& out) {
    char buf[kGeneralMax];
    out.append(buf, static_cast<std::size_t>(WriteGeneral(value, precision, buf) - buf));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr std::string_view kCurrency = "\xC2\xA4";   // the invariant culture's currency sign

struct Scanned {
    bool negative = false;
    std::string_view intDigits;   // may hold group separators
    std::string_view fracDigits;
    long exponent = 0;
};

bool Scan(std::string_view s, unsigned style, Scanned& out) {
    std::size_t i = 0, n = s.size();
    auto skipWhite = [&] { while (i < n && IsNumberWhite(s[i])) ++i; };
    auto tryCurrency = [&](bool& seen) {
        if ((style & Currency) && !seen && s.substr(i, kCurrency.size()) == kCurrency) {
            i += kCurrency.size();
            seen = true;
            return true;
        }
        return false;
    };
    if (style & LeadingWhite) skipWhite();
    bool sign = false, paren = false, currency = false;
    for (;;) {
        if (i < n && (style & LeadingSign) && !sign && !paren && (s[i] == '+' || s[i] == '-')) {
            sign = true;
            out.negative = s[i] == '-';
            ++i;
        } else if (i < n && (style & Parentheses) && !paren && !sign && s[i] == '(') {
            paren = true;
            out.negative = true;
            ++i;
        } else if (!tryCurrency(currency)) {
            break;
        }
    }
    std::size_t start = i;
    while (i < n && (IsDigit(s[i]) || ((style & Thousands) && s[i] == ',' && i > start))) ++i;
    out.intDigits = s.substr(start, i - start);
    if (i < n && (style & DecimalPoint) && s[i] == '.') {
        std::size_t f = ++i;
        while (i < n && IsDigit(s[i])) ++i;
        out.fracDigits = s.substr(f, i - f);
    }
    if (out.intDigits.find_first_of("0123456789") == std::string_view::npos && out.fracDigits.empty()) return false;
    if (i < n && (style & Exponent) && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t save = i++;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i < n && IsDigit(s[i])) {
            long e = 0;
            while (i < n && IsDigit(s[i])) {
                if (e < 100000) e = e * 10 + (s[i] - '0');
                ++i;
            }
            out.exponent = expNegative ? -e : e;
        } else {
            i = save;
        }
    }
    for (;;) {
        if (i < n && (style & TrailingSign) && !sign && !paren && (s[i] == '+' || s[i] == '-')) {
            sign = true;
            out.negative = s[i] == '-';
            ++i;
        } else if (!tryCurrency(currency)) {
            break;
        }
    }
    if (paren) {
        if (i < n && s[i] == ')') ++i;
        else return false;
    }
    if (style & TrailingWhite) skipWhite();
    return i == n;
}

}  // namespace

void AppendSingle(float value, std::string& out) { AppendGeneral(static_cast<double>(value), 7, out); }
void AppendDouble(double value, std::string& out) { AppendGeneral(value, 15, out); }
std::string FormatSingle(float value) { std::string s; AppendSingle(value, s); return s; }
std::string FormatDouble(double value) { std::string s; AppendDouble(value, s); return s; }

std::optional<std::int64_t> ParseInt64(std::string_view text, unsigned style) {
    Scanned sc;
    if (!Scan(text, style, sc)) return std::nullopt;
    if (sc.exponent <= 0 && sc.fracDigits.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const std::uint64_t limit = sc.negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    std::string digits;
    for (char c : sc.intDigits)
        if (c != ',') digits += c;
    if (sc.exponent < 0) {
        // Digits shifted out must be zeros.
        auto drop = static_cast<std::size_t>(-sc.exponent);
        std::string_view all = digits;
        std::size_t keep = drop >= all.size() ? 0 : all.size() - drop;
        if (all.substr(keep).find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        digits.resize(keep);
    } else if (sc.exponent > 0) {
        // Fraction digits move into the integer part; missing ones are zeros.
        auto shift = static_cast<std::size_t>(sc.exponent);
        std::string_view frac = sc.fracDigits;
        if (frac.size() > shift && frac.substr(shift).find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        if (shift > 40) {
            if (digits.find_first_not_of('0') != std::string::npos || frac.find_first_not_of('0') != std::string_view::npos)
                return std::nullopt;
            digits.clear();
        } else {
            std::size_t take = std::min(frac.size(), shift);
            digits += frac.substr(0, take);
            digits.append(shift - take, '0');
        }
    }
    for (char c : digits) {
        auto d = static_cast<std::uint64_t>(c - '0');
        if (value > (limit - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    if (sc.negative) return value == 9223372036854775808ULL ? INT64_MIN : -static_cast<std::int64_t>(value);
    return static_cast<std::int64_t>(value);
}

std::optional<double> ParseDouble(std::string_view text, unsigned style) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && IsNumberWhite(trimmed.front()) && (style & LeadingWhite)) trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsNumberWhite(trimmed.back()) && (style & TrailingWhite)) trimmed.remove_suffix(1);
    if (trimmed == "NaN") return std::nan("");
    if (trimmed == "Infinity" || trimmed == "+Infinity") return HUGE_VAL;
    if (trimmed == "-Infinity") return -HUGE_VAL;
    Scanned sc;
    if (!Scan(text, style, sc)) return std::nullopt;
    std::string normal;
    normal.reserve(sc.intDigits.size() + sc.fracDigits.size() + 16);
    for (char c : sc.intDigits)
        if (c != ',') normal += c;
    if (normal.empty()) normal += '0';
    if (!sc.fracDigits.empty()) {
        normal += '.';
        normal += sc.fracDigits;
    }
    if (sc.exponent != 0) {
        normal += 'e';
        normal += std::to_string(sc.exponent);
    }
    double value = 0;
    auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow does not parse.
        std::size_t firstDigit = normal.find_first_of("123456789");
        std::size_t dot = normal.find('.');
        bool tiny = sc.exponent < 0 || (firstDigit != std::string::npos && dot != std::string::npos && firstDigit > dot);
        if (!tiny) return std::nullopt;
        value = 0;
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    return sc.negative ? -value : value;
}

std::size_t WhiteSpaceAt(std::string_view s, std::size_t pos) {
    auto c = static_cast<unsigned char>(s[pos]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c < 0xC2) return 0;
    auto at = [&](std::size_t k) { return pos + k < s.size() ? static_cast<unsigned char>(s[pos + k]) : 0u; };
    if (c == 0xC2) return (at(1) == 0x85 || at(1) == 0xA0) ? 2 : 0;
    if (c == 0xE1) return (at(1) == 0x9A && at(2) == 0x80) ? 3 : 0;
    if (c == 0xE2) {
        unsigned b = at(1), d = at(2);
        if (b == 0x80 && ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF)) return 3;
        if (b == 0x81 && d == 0x9F) return 3;
        return 0;
    }
    if (c == 0xE3) return (at(1) == 0x80 && at(2) == 0x80) ? 3 : 0;
    return 0;
}

namespace {

// A mark in the top bit of each of the eight bytes that is below 32, above 126, '"' or '\\'. Bytes after
// the first marked one may be marked wrongly (borrows and carries run upwards), the first mark never is.
std::uint64_t EscapeMarks(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const std::uint64_t q = w ^ (ones * '"'), b = w ^ (ones * '\\');
    const std::uint64_t control = (w - ones * 32) & ~w;
    const std::uint64_t high = w | (w + ones);   // 127 and up set the top bit
    return (control | high | ((q - ones) & ~q) | ((b - ones) & ~b)) & highs;
}

// The word scans read text bytes in order from the lowest byte of a word up.
static_assert(std::endian::native == std::endian::little);

// Which of the word's bytes holds the first mark.
std::size_t FirstMarked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks)) / 8; }

// The next eight bytes of text in a word; fewer than eight are padded with spaces (never marked). Built in
// registers: a word stored in pieces and read back whole would wait for the stores.
std::uint64_t Load(const unsigned char* p, std::size_t left) {
    std::uint64_t w = 0;
    if (left >= 8) {
        std::memcpy(&w, p, 8);
        return w;
    }
    std::size_t at = 0;
    if (left & 4) {
        std::uint32_t piece;
        std::memcpy(&piece, p, 4);
        w = piece, at = 4;
    }
    if (left & 2) {
        std::uint16_t piece;
        std::memcpy(&piece, p + at, 2);
        w |= static_cast<std::uint64_t>(piece) << (8 * at), at += 2;
    }
    if (left & 1) w |= static_cast<std::uint64_t>(p[at]) << (8 * at), ++at;
    return w | (0x2020202020202020ull << (8 * at));
}

// The second character of the two-character escapes, 0 for the others.
constexpr std::array<char, 128> MakeShortEscapes() {
    std::array<char, 128> t{};
    t['"'] = '"', t['\\'] = '\\', t['\b'] = 'b', t['\t'] = 't', t['\n'] = 'n', t['\f'] = 'f', t['\r'] = 'r';
    return t;
}
constexpr std::array<char, 128> kShortEscapes = MakeShortEscapes();

char* WriteUnit(char* d, std::uint32_t u) {
    static constexpr char kHex[] = "0123456789abcdef";
    d[0] = '\\', d[1] = 'u', d[2] = kHex[(u >> 12) & 15], d[3] = kHex[(u >> 8) & 15];
    d[4] = kHex[(u >> 4) & 15], d[5] = kHex[u & 15];
    return d + 6;
}

// The escape of the character at p[0] (at most twelve bytes at d); advances p past it.
char* WriteEscape(const unsigned char*& p, const unsigned char* end, char* d) {
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        if (const char e = kShortEscapes[c]) {
            d[0] = '\\', d[1] = e;
            return d + 2;
        }
        return WriteUnit(d, c);
    }
    // One UTF-8 sequence (a lone surrogate's three bytes included) as its UTF-16 units.
    std::uint32_t cp = 0;
    std::size_t len = 0, min = 0;
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1Fu; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0Fu; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07u; min = 0x10000; }
    bool ok = len != 0 && static_cast<std::size_t>(end - p) >= len;
    for (std::size_t k = 1; ok && k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) ok = false;
        else cp = (cp << 6) | (p[k] & 0x3Fu);
    }
    if (!ok || cp < min || cp > 0x10FFFF) {
        ++p;
        return WriteUnit(d, 0xFFFD);
    }
    p += len;
    if (cp < 0x10000) return WriteUnit(d, cp);
    cp -= 0x10000;
    return WriteUnit(WriteUnit(d, 0xD800 + (cp >> 10)), 0xDC00 + (cp & 0x3FF));
}

}  // namespace

void Output::Grow(std::size_t k) {
    const auto at = static_cast<std::size_t>(_at - _text.data());
    _text.resize(std::max(at + k, 2 * _text.size()));
    _at = _text.data() + at;
    _end = _text.data() + _text.size();
}

void Output::Quoted(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    // Kept: room for the rest of the text as it is, the closing quote and one word written past it.
    constexpr std::size_t kSlack = 1 + 8;
    Reserve(1 + s.size() + kSlack);
    char* d = _at;
    *d++ = '"';
    for (;;) {
        // Plain bytes, copied a word at a time until the first one to escape.
        for (;;) {
            const auto left = static_cast<std::size_t>(end - p);
            const std::uint64_t w = Load(p, left);
            std::memcpy(d, &w, 8);
            const std::uint64_t marks = EscapeMarks(w);
            const std::size_t plain = marks ? FirstMarked(marks) : std::min<std::size_t>(left, 8);
            p += plain, d += plain;
            if (marks || left <= 8) break;
        }
        if (p == end) break;
        _at = d;
        Reserve(12 + static_cast<std::size_t>(end - p) + kSlack);
        d = WriteEscape(p, end, _at);
    }
    *d++ = '"';
    _at = d;
}

void Output::Integer(std::int64_t value) {
    Reserve(20);
    _at = std::to_chars(_at, _at + 20, value).ptr;
}

void Output::Double(double value) {
    Reserve(kGeneralMax);
    _at = WriteGeneral(value, 15, _at);
}

void AppendQuoted(std::string_view s, std::string& out) {
    Output o(out, s.size() + 10);
    o.Quoted(s);
}

}  // namespace Quenor::Ostrel::JsonText
