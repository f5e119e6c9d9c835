/*
 * Formats and parses dates and numbers, changes case, sorts texts and names days and months by
 * handing a culture name such as "tr-TR" to ICU. Culture names pass through LocaleOf, texts are
 * converted from UTF-8 to ICU strings and back, and dates travel as milliseconds since 1970 in
 * GMT. The parsing methods differ in the patterns they try but all end in ParseWhole, which
 * accepts a text only when it is used up. An ICU error is reported as an empty string, false or a
 * fallback value, not as an exception. The one piece of mutable shared state is the culture that
 * tests can fix.
 */
#include "game/core/language/Cultures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include <unicode/calendar.h>
#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dcfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "framework/core/Localization.h"

using Quenor::Ostrel::GameData::Language;

namespace {

// While set, it wins over the framework's language in Current. Methods that take a culture
// argument do not look at it.
std::optional<std::string> fixedCulture;

// The length is passed along because a string_view need not end in a zero byte. Malformed UTF-8
// becomes replacement characters rather than an error.
icu::UnicodeString U(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string Utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// ICU's own ids use underscores: "tr-TR" becomes "tr_TR", and the invariant name becomes
// "en_US_POSIX". The copy also supplies the zero byte that createCanonical needs.
icu::Locale LocaleOf(std::string_view culture) {
    std::string id(culture);
    for (char& c : id)
        if (c == '-') c = '_';
    return icu::Locale::createCanonical(id.c_str());
}

// Ticks are civil time; the formatters work in GMT so the fields are written as they stand.
constexpr double MsPerTick = 1.0 / Engine::TimeSpan::TicksPerMillisecond;

UDate ToUDate(const Engine::DateTime& d) {
    // The epoch is subtracted while both values are integers, since a large tick count does not
    // fit a double exactly. Dates before 1970 come out negative.
    return static_cast<double>(d.Ticks() - Engine::DateTime::UnixEpochTicks) * MsPerTick;
}

bool FromUDate(UDate ms, Engine::DateTime& result) {
    const double ticks = ms * Engine::TimeSpan::TicksPerMillisecond + static_cast<double>(Engine::DateTime::UnixEpochTicks);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The check must precede the cast, which is undefined for a value out of range; `result`
    // stays untouched on failure.
    if (!(ticks >= 0 && ticks <= static_cast<double>(Engine::DateTime::MaxTicks))) return false;
    result = Engine::DateTime(static_cast<std::int64_t>(ticks));
    return true;
}

void UseGmt(icu::DateFormat& format) {
    // The format takes ownership of the new time zone.
    format.adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
    // Proleptic Gregorian, like the engine's dates.
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(const_cast<icu::Calendar*>(format.getCalendar()))) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU changes from the Julian to the Gregorian calendar in 1582 by default. Moving the
        // change before any date that can occur applies the Gregorian rules throughout. A calendar
        // of another class is left as it is.
        gregorian->setGregorianChange(-1.0e300, status);
    }
}

// Exact: no lenient fields, no partial literals, no other forms of a field ("MMM" reading "03").
void Strict(icu::DateFormat& format) {
    // Refuses out-of-range fields, so 31 February fails instead of rolling over into March. The
    // two attributes below are not covered by this call and have to be switched off separately.
    format.setLenient(false);
    UErrorCode status = U_ZERO_ERROR;
    format.setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    format.setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
}

// Sets GMT itself, so callers only choose how strict the format is. `result` is written only on
// success.
bool ParseWhole(icu::DateFormat& format, std::string_view text, Engine::DateTime& result) {
    UseGmt(format);
    icu::UnicodeString input = U(text);
    if (input.isEmpty()) return false;
    icu::ParsePosition position(0);
    UDate parsed = format.parse(input, position);
    // Parsing stops quietly at the first character it cannot use, so the end position is checked
    // as well: "2024-03-05x" fits "yyyy-MM-dd" up to the x and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return false;
    return FromUDate(parsed, result);
}

}  // namespace

// LanguageHandler's table names cultures too, for the languages of the game. A language that
// stands in both needs the same change in both places.
std::string Cultures::ForLanguage(Language language) {
    static const std::map<Language, const char*> table = {
        {Language::English, "en-US"}, {Language::Turkish, "tr-TR"}, {Language::Spanish, "es-ES"},
        {Language::Finnish, "fi-FI"}, {Language::Hungarian, "hu-HU"}, {Language::French, "fr-FR"},
        {Language::German, "de-DE"}, {Language::Italian, "it-IT"}, {Language::Portuguese, "pt-BR"},
        {Language::PortuguesePortugal, "pt-PT"}, {Language::Russian, "ru-RU"}, {Language::Japanese, "ja-JP"},
        {Language::Korean, "ko-KR"}, {Language::Chinese, "zh-CN"}, {Language::Dutch, "nl-NL"},
        {Language::Polish, "pl-PL"}, {Language::Swedish, "sv-SE"}, {Language::Danish, "da-DK"},
        {Language::Norwegian, "nb-NO"}, {Language::Arabic, "ar-SA"}, {Language::Thai, "th-TH"},
        {Language::Indonesian, "id-ID"}, {Language::Ukrainian, "uk-UA"}, {Language::Bulgarian, "bg-BG"},
        {Language::Czech, "cs-CZ"}, {Language::Greek, "el-GR"}, {Language::Romanian, "ro-RO"},
        {Language::Slovak, "sk-SK"}, {Language::Vietnamese, "vi-VN"}, {Language::SpanishLatinAmerica, "es-MX"},
    };
    auto it = table.find(language);
    return it == table.end() ? "en-US" : it->second;
}

std::string Cultures::Current() {
    // Nothing is cached, so a change of the framework's language shows on the next call.
    if (fixedCulture) return *fixedCulture;
    return ForLanguage(Quenor::Ostrel::Localization::GetLanguage());
}

void Cultures::SetCurrentForTests(std::optional<std::string> culture) { fixedCulture = std::move(culture); }

// Copies field letters with their repeat count and puts quotes around other letters:
// "yyyy-MM-ddTHH:mm" becomes "yyyy-MM-dd'T'HH:mm".
std::string Cultures::ToIcuDatePattern(std::string_view pattern) {
    std::string out;
    bool inLiteral = false;   // an open quote in the ICU output
    auto literal = [&](char c) {
        // ICU reads a doubled apostrophe as one apostrophe both inside and outside quotes, so the
        // quote state need not change.
        if (c == '\'') { out += "''"; return; }
        // Only ASCII letters are reserved in ICU patterns. The bytes of other letters, such as
        // Cyrillic ones, fail this test and go out unquoted.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && !inLiteral) { out += '\''; inLiteral = true; }
        if (!letter && inLiteral) { out += '\''; inLiteral = false; }
        out += c;
    };
    auto field = [&](char c) {
        // An open quote has to be closed first, or the field letter would be printed as text.
        if (inLiteral) { out += '\''; inLiteral = false; }
        out += c;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case 'd': case 'M': case 'y': case 'H': case 'h': case 'm': case 's': field(c); break;
            case 'f': case 'F': field('S'); break;
            // ICU needs a single "a" for AM or PM, so a run of t's is swallowed and "tt" gives the
            // same as "t".
            case 't': field('a'); while (i + 1 < pattern.size() && pattern[i + 1] == 't') ++i; break;
            case 'g': field('G'); break;
            case '\\':
                // The escaped character is consumed here, so it is not read as a field. A
                // backslash at the very end is dropped.
                if (i + 1 < pattern.size()) literal(pattern[++i]);
                break;
            case '\'': case '"': {
                const char quote = c;
                // Stops on the closing quote, which the outer loop then steps over. A quote that
                // is never closed makes the rest of the pattern literal.
                for (++i; i < pattern.size() && pattern[i] != quote; ++i) literal(pattern[i]);
                break;
            }
            default: literal(c);
        }
    }
    // Needed when the pattern ends in a literal letter, as in "H'h'".
    if (inLiteral) out += '\'';
    return out;
}

std::string Cultures::FormatDate(const Engine::DateTime& date, std::string_view pattern, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(U(ToIcuDatePattern(pattern)), LocaleOf(culture), status);
    if (U_FAILURE(status)) return std::string();
    UseGmt(format);
    icu::UnicodeString out;
    format.format(ToUDate(date), out);
    return Utf8(out);
}

bool Cultures::TryParseExact(std::string_view text, std::string_view pattern, std::string_view culture,
                             Engine::DateTime& result) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(U(ToIcuDatePattern(pattern)), LocaleOf(culture), status);
    if (U_FAILURE(status)) return false;
    // The field order and month names come from the pattern and culture; this adds that they must
    // match exactly.
    Strict(format);
    return ParseWhole(format, text, result);
}

bool Cultures::TryParseGeneral(std::string_view text, std::string_view culture, Engine::DateTime& result) {
    // The invariant forms win over the culture's own: "03/04/2024" is 4 March even where the day
    // is normally written first.
    if (TryParseInvariant(text, result)) return true;
    const icu::Locale locale = LocaleOf(culture);
    for (auto style : {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong, icu::DateFormat::kFull}) {
        // For each style the date alone is tried before date and time. The shorter form cannot cut
        // off a time, because ParseWhole refuses leftover text.
        std::unique_ptr<icu::DateFormat> forms[] = {
            std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(style, locale)),
            std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateTimeInstance(style, style, locale)),
        };
        for (auto& form : forms) {
            if (!form) continue;
            form->setLenient(false);   // no day 2024 rolling into another century
            if (ParseWhole(*form, text, result)) return true;
        }
    }
    return false;
}

bool Cultures::TryParseInvariant(std::string_view text, Engine::DateTime& result) {
    // These are ICU patterns already and bypass ToIcuDatePattern. In the forms ending in X the
    // text's offset is applied, so 12:00 at +03 is stored as 09:00; forms without it keep the time
    // as written.
    static const char* const patterns[] = {
        "yyyy-MM-dd'T'HH:mm:ss.SSSX", "yyyy-MM-dd'T'HH:mm:ssX", "yyyy-MM-dd'T'HH:mm:ss.SSS", "yyyy-MM-dd'T'HH:mm:ss",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy/MM/dd", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy", "MMM d, yyyy",
        "d MMM yyyy",
    };
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("en_US_POSIX");
    for (const char* p : patterns) {
        // ICU calls do nothing when handed a failed status, so one bad pattern would otherwise
        // disable those after it.
        status = U_ZERO_ERROR;
        icu::SimpleDateFormat format(icu::UnicodeString(p), locale, status);
        if (U_FAILURE(status)) continue;
        Strict(format);
        if (ParseWhole(format, text, result)) return true;
    }
    return false;
}

std::string Cultures::FormatNumber(double value, std::string_view pattern, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    auto* symbols = new icu::DecimalFormatSymbols(LocaleOf(culture), status);
    if (U_FAILURE(status)) {
        // Nothing has adopted the symbols yet, so they are freed here. After the constructor below
        // they belong to the format.
        delete symbols;
        return std::string();
    }
    icu::DecimalFormat format(U(pattern), symbols, status);   // adopts the symbols
    if (U_FAILURE(status)) return std::string();
    // ICU rounds halves to even by default: 0.125 under "0.##" would give 0.12 instead of 0.13.
    format.setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    icu::UnicodeString out;
    format.format(value, out);
    return Utf8(out);
}

// Sorts indices and leaves the texts alone: "b", "a" gives 1, 0.
std::vector<std::size_t> Cultures::CollationOrder(const std::vector<std::string>& texts, std::string_view culture) {
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(LocaleOf(culture), status));
    if (U_FAILURE(status) || !collator) {
        // Without a collator the code-point order of UTF-8 is the best there is.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
        return order;
    }
    std::vector<icu::UnicodeString> keys;
    keys.reserve(texts.size());
    // Converted once up front, because the sort compares each text several times.
    for (const auto& t : texts) keys.push_back(U(t));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        UErrorCode s = U_ZERO_ERROR;
        return collator->compare(keys[a], keys[b], s) == UCOL_LESS;
    });
    return order;
}

// The root locale keeps "i" to "I" on a Turkish setting as well. The result can be longer than the
// input: "ß" becomes "SS".
std::string Cultures::ToUpperInvariant(std::string_view text) { return Utf8(U(text).toUpper(icu::Locale::getRoot())); }

std::string Cultures::ToUpper(std::string_view text, std::string_view culture) {
    return Utf8(U(text).toUpper(LocaleOf(culture)));
}

std::string Cultures::ToLowerInvariant(std::string_view text) { return Utf8(U(text).toLower(icu::Locale::getRoot())); }

bool Cultures::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding follows no culture. It includes mappings that change the length, so "ß" equals "ss".
    return U(a).caseCompare(U(b), U_FOLD_CASE_DEFAULT) == 0;
}

int Cultures::FirstDayOfWeek(std::string_view culture) {
    if (culture == Invariant) return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(LocaleOf(culture), status));
    if (U_FAILURE(status) || !calendar) return 0;
    const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
    if (U_FAILURE(status)) return 0;
    // ICU counts from Sunday as 1, so Monday, 2, becomes 1. The error paths above return 0, which
    // reads as Sunday.
    return static_cast<int>(first) - static_cast<int>(UCAL_SUNDAY);
}

std::string Cultures::ShortStandaloneWeekdayName(int dayOfWeek, std::string_view culture) {
    if (dayOfWeek < 0 || dayOfWeek > 6) return "";
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(LocaleOf(culture), status);
    if (U_FAILURE(status)) return "";
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    const int index = dayOfWeek + UCAL_SUNDAY;   // ICU's list starts empty at 0
    // The names belong to `symbols`, so the chosen one is copied out before that goes away.
    return names && index < count ? Utf8(names[index]) : "";
}

std::string Cultures::StandaloneMonthName(int month, std::string_view culture) {
    if (month < 1 || month > 12) return "";
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(LocaleOf(culture), status);
    if (U_FAILURE(status)) return "";
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    // Months count from 1 but ICU's list from 0, so 12 reads entry 11. The stand-alone form is the
    // nominative, "март" rather than "марта" in Russian.
    return names && month - 1 < count ? Utf8(names[month - 1]) : "";
}
