// The stored text forms of JSON numbers and strings, and the number grammar of the readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor::Ostrel {
class JsonObject;
}

namespace Quenor::Ostrel::JsonText {

// General format: at most 7 (single) or 15 (double) significant digits, correctly rounded
// (ties to even); fixed notation unless the decimal exponent is below -4 or at least the digit count,
// then d[.ddd]E+XX. Non-finite values as NaN, Infinity, -Infinity.
void AppendSingle(float value, std::string& out);
void AppendDouble(double value, std::string& out);
std::string FormatSingle(float value);
std::string FormatDouble(double value);

// A JSON string: \b \t \n \f \r \" \\ escaped, 32..126 as they are, every other UTF-16 unit as \uxxxx.
void AppendQuoted(std::string_view text, std::string& out);

// Which parts a number text may have (the invariant culture's number styles).
enum Style : unsigned {
    LeadingWhite = 1, TrailingWhite = 2, LeadingSign = 4, TrailingSign = 8, Parentheses = 16,
    DecimalPoint = 32, Thousands = 64, Exponent = 128, Currency = 256,
    Integer = LeadingWhite | TrailingWhite | LeadingSign,
    Float = LeadingWhite | TrailingWhite | LeadingSign | DecimalPoint | Exponent,
    FloatThousands = Float | Thousands,
    Any = 511,
};
// Null when the text does not parse or the value is out of range.
std::optional<std::int64_t> ParseInt64(std::string_view text, unsigned style);
std::optional<double> ParseDouble(std::string_view text, unsigned style);

// Byte length of the white-space character at text[pos] (any Unicode white space), 0 if none.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t pos);

// The node as compact JSON text.
void AppendNode(const JsonObject& node, std::string& out);

}  // namespace Quenor::Ostrel::JsonText
