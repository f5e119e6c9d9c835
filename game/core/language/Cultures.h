// Named cultures over ICU: dates and numbers written and read with .NET-style custom patterns
// ("d MMM yyyy", "0.##"), month names and calendars of the culture (genitive month names where the
// language has them), and culture-invariant casing for texts that are compared or sent, not shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/core/Language.h"

class Cultures {
public:
    static constexpr const char* Invariant = "en-US-POSIX";

    // The culture of a framework language ("tr-TR"); en-US for a language without one.
    static std::string ForLanguage(Quenor::Ostrel::GameData::Language language);
    // The culture of the framework's current language, unless a test fixed one.
    static std::string Current();
    static void SetCurrentForTests(std::optional<std::string> culture);

    // The date's civil fields (its kind is not converted) in the pattern, with the culture's names.
    static std::string FormatDate(const Engine::DateTime& date, std::string_view pattern, std::string_view culture);
    // The whole text read in the pattern; no options (no surrounding white space allowed).
    static bool TryParseExact(std::string_view text, std::string_view pattern, std::string_view culture,
                              Engine::DateTime& result);
    // The invariant forms, then the culture's own short to full date (and date-time) forms.
    static bool TryParseGeneral(std::string_view text, std::string_view culture, Engine::DateTime& result);
    // The invariant culture's forms: ISO dates and date-times, "MM/dd/yyyy[ HH:mm:ss]", "MMM d, yyyy".
    static bool TryParseInvariant(std::string_view text, Engine::DateTime& result);

    // A number in a custom numeric pattern ("0.##", "0", "#,0"), halves away from zero.
    static std::string FormatNumber(double value, std::string_view pattern, std::string_view culture);

    static std::string ToUpperInvariant(std::string_view text);
    // Upper case under the culture's rules (Turkish "i" becomes "İ"), for texts that are shown.
    static std::string ToUpper(std::string_view text, std::string_view culture);
    static std::string ToLowerInvariant(std::string_view text);
    // Ordinal comparison that ignores case (simple case folding).
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    // The texts' order under the culture's collation (ties keep their order): the indices, first first.
    static std::vector<std::size_t> CollationOrder(const std::vector<std::string>& texts, std::string_view culture);

    // The first day of the culture's week from its calendar, 0 Sunday … 6 Saturday; Sunday for the
    // invariant culture.
    static int FirstDayOfWeek(std::string_view culture);
    // The culture's short stand-alone name of a weekday (0 Sunday … 6 Saturday) and its stand-alone
    // name of a month (1 … 12).
    static std::string ShortStandaloneWeekdayName(int dayOfWeek, std::string_view culture);
    static std::string StandaloneMonthName(int month, std::string_view culture);

    // A .NET custom date pattern as an ICU pattern (letters other than the date and time ones are literal).
    static std::string ToIcuDatePattern(std::string_view pattern);
};
