// The text forms of the player's record in the preferences store: dates in the invariant general
// form MM/dd/yyyy HH:mm:ss (no fraction, no zone), and invariant numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel::RecordText {

std::string FormatDate(const Engine::DateTime& value);
// Also with one-digit months, days and hours; none for anything else.
std::optional<Engine::DateTime> ParseDate(std::string_view text);
// Shortest round-trip text.
std::string Number(double value);
std::string Number(float value);
// An integer with optional blanks around it and a sign; none for anything else.
std::optional<std::int64_t> ParseInteger(std::string_view text);

}  // namespace Quenor::Ostrel::RecordText
