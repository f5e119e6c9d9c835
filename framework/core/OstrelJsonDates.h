// Date-time and time-span texts of the JSON writer and reader (custom date format letters, invariant culture).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel::JsonDates {

// Letters: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F..FFFFFFF tt t K zzz zz z,
// 'quoted' and "quoted" literals, \x escapes; one-letter formats o, s and u as standard patterns.
std::string Format(const Engine::DateTime& value, std::string_view format);
// Exactly in `format`; null when the text does not match.
std::optional<Engine::DateTime> ParseExact(std::string_view text, std::string_view format);
// "[-][d.]hh:mm:ss[.fffffff]"
std::optional<Engine::TimeSpan> ParseTimeSpan(std::string_view text);

}  // namespace Quenor::Ostrel::JsonDates
