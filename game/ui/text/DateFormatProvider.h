// A date pattern and culture per framework language, for the dates the profile and the heritage
// artifacts show.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/core/Language.h"

class DateFormatProvider {
public:
    struct Format {
        Quenor::Ostrel::GameData::Language language;
        std::string pattern;
        std::string culture;
    };
    // In table order (the order TryParseDate tries them).
    static const std::vector<Format>& Formats();

    // In the framework's current language; "MMM d, yyyy" in en-US for a language without a row.
    static std::string FormatDate(const Engine::DateTime& date);
    static std::string FormatDate(const Engine::DateTime& date, Quenor::Ostrel::GameData::Language language);
    static bool TryParseDate(const std::string& input, Engine::DateTime& result);
    // The date read in the invariant culture. A malformed text is logged and read as the minimum
    // date, so a bad stored or remote value cannot stop its caller.
    static Engine::DateTime ParseStartDate(const std::string& date);
};
