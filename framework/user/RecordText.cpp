/*
 * Converts dates and numbers to and from the stored text, leaving date patterns to JsonDates and
 * using the locale-free charconv functions for numbers.
 */
#include "framework/user/RecordText.h"

#include <charconv>

#include "framework/core/OstrelJsonDates.h"

namespace Quenor::Ostrel::RecordText {

namespace {
template <class T> std::string Shortest(T value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

std::string FormatDate(const Engine::DateTime& value) { return JsonDates::Format(value, "G"); }

std::optional<Engine::DateTime> ParseDate(std::string_view text) { return JsonDates::ParseExact(text, "M/d/yyyy H:mm:ss"); }

std::string Number(double value) { return Shortest(value); }
// Float needs its own overload: 0.1f gives "0.1", where widening it to double first would give
// 0.10000000149011612.
std::string Number(float value) { return Shortest(value); }

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return std::nullopt;
    text = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
    // from_chars takes a minus but no plus.
    if (text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early or overflowing fails the whole text: "12a" gives none, not 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Quenor::Ostrel::RecordText
