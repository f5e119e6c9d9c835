/*
 * Pins down the exact text that the JSON layer writes and reads: doubles rounded to 15 significant
 * digits, floats to 7, strings quoted with escapes, node trees, and numbers parsed under a style.
 * Most tests walk a table of inputs with expected results, and one shared table of quoted strings
 * feeds both the direct quoting test and the tree test, so both routes must give the same text.
 * The append calls add to the string they are given, which several tests check by starting from
 * text that must survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "framework/core/JsonObject.h"
#include "framework/core/OstrelJsonText.h"

using namespace Quenor::Ostrel;

// The layout switches on magnitude: 1e14 is still written plainly but 1e15 becomes "1E+15", and
// 0.0001 stays plain while 0.00001 becomes "1E-05". An exponent has a sign and at least two
// digits, and negative zero loses its sign.
TEST(OstrelJsonText, DoubleForms) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1.0, "1"}, {-1.5, "-1.5"}, {0.1, "0.1"}, {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"}, {2.0 / 3.0, "0.666666666666667"},
        {1e14, "100000000000000"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"}, {1e100, "1E+100"}, {-2.5e-300, "-2.5E-300"},
        {0.0001, "0.0001"}, {0.00001, "1E-05"}, {1.5e-7, "1.5E-07"}, {12.5, "12.5"},
        // Ties go to the even neighbour.
        {100000000000000.5, "100000000000000"}, {100000000000001.5, "100000000000002"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {HUGE_VAL, "Infinity"}, {-HUGE_VAL, "-Infinity"},
        // Seventeen digits read back to their fifteen, and roundings up to the next power of ten.
        {-65.613616999999977, "-65.613617"}, {43.420273000000009, "43.420273"}, {0.99999999999999994, "1"},
        {99999.9999999999995, "100000"}, {0.000123456789012345678, "0.000123456789012346"}, {5e-5, "5E-05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(JsonText::FormatDouble(value), text) << text;
}

TEST(OstrelJsonText, DoublesKeepTheirRoundedDigitsAcrossMagnitudes) {
    // Short and long digit strings take different paths: both must give the value rounded to 15 (or 7) digits.
    std::uint64_t x = 0x9e3779b97f4a7c15ull;
    // A fixed start value makes the shift generator yield the same 20000 numbers on each run, so a
    // failure can be repeated.
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int digits = static_cast<int>(x % 18) + 1;
        // x >> 11 keeps 53 bits, at most about 9.007e15, so the division leaves roughly `digits`
        // digits before the point: with digits = 1 it divides by 1e15 and leaves at most 9.007,
        // which rounds to 9.
        const double mantissa = static_cast<double>(x >> 11) / std::pow(10.0, 16 - digits);
        // The power of two runs from 2^-30 to 2^29, and the division by 1024 shifts that to 2^-40
        // up to 2^19, so one loop covers both small and large magnitudes.
        const double value = std::ldexp(1.0, static_cast<int>(x % 60) - 30) * std::round(mantissa) / 1024.0;
        char rounded[64];
        // One digit before the point and 14 after it make the 15 significant digits that
        // FormatDouble has to keep.
        std::snprintf(rounded, sizeof rounded, "%.14e", value);
        // Both texts are read back and compared as numbers, because "0.5" and
        // "5.00000000000000e-01" differ as text but not in value.
        ASSERT_EQ(std::strtod(JsonText::FormatDouble(value).c_str(), nullptr), std::strtod(rounded, nullptr)) << rounded;
        const auto single = static_cast<float>(value);
        std::snprintf(rounded, sizeof rounded, "%.6e", static_cast<double>(single));
        ASSERT_EQ(std::strtod(JsonText::FormatSingle(single).c_str(), nullptr), std::strtod(rounded, nullptr)) << rounded;
    }
}

// Floats switch to an exponent at 1e7, where their seven digits run out. The last two cases are
// ties and both give 1234568: 1234567.5 goes up and 1234568.5 goes down to the same even digit.
TEST(OstrelJsonText, SingleForms) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"}, {0.1f, "0.1"}, {3.14159274f, "3.141593"}, {1234567.0f, "1234567"},
        {1e7f, "1E+07"}, {12345678.0f, "1.234568E+07"}, {16777216.0f, "1.677722E+07"}, {1e-5f, "1E-05"},
        {0.0001f, "0.0001"}, {-42.25f, "-42.25"},
        {1234567.5f, "1234568"}, {1234568.5f, "1234568"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(JsonText::FormatSingle(value), text) << text;
}

namespace {

// Texts and their quoted forms.
const std::pair<std::string, std::string> kQuotedCases[] = {
    {"", "\"\""},
    {"plain", "\"plain\""},
    {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
    {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
    {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
    {std::string("\0", 1), "\"\\u0000\""},
    {"\xC3\xA9", "\"\\u00e9\""},
    {"\xE2\x82\xAC", "\"\\u20ac\""},
    {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
    {"\xED\xA0\x80", "\"\\ud800\""},
    {"\xFF", "\"\\ufffd\""},
    {"\xC3", "\"\\ufffd\""},
    {"caf\xC3\xA9 \xC3(", "\"caf\\u00e9 \\ufffd(\""},
    {" !#$%&'()*+,-./0123456789:;<=>?@AZ[]^_`az{|}~", "\" !#$%&'()*+,-./0123456789:;<=>?@AZ[]^_`az{|}~\""},
};

}  // namespace

TEST(OstrelJsonText, StringEscapesCountUtf16Units) {
    for (const auto& [text, quoted] : kQuotedCases) {
        std::string out;
        JsonText::AppendQuoted(text, out);
        EXPECT_EQ(out, quoted);
    }
    // Long plain runs are scanned by words: a character to escape anywhere in them is still found.
    for (const auto& [special, escaped] : std::initializer_list<std::pair<std::string, std::string>>{
             {"\"", "\\\""}, {"\\", "\\\\"}, {"\n", "\\n"}, {std::string("\x1f\x7f"), "\\u001f\\u007f"}, {"\xC3\xA9", "\\u00e9"}}) {
        // Plain text before and after adds up to 19 characters, so the special one visits each of
        // the 20 positions, from the very start to the very end.
        for (std::size_t at = 0; at < 20; ++at) {
            std::string out;
            JsonText::AppendQuoted(std::string(at, 'a') + special + std::string(19 - at, 'b'), out);
            EXPECT_EQ(out, "\"" + std::string(at, 'a') + escaped + std::string(19 - at, 'b') + "\"") << at;
        }
    }
    // Texts shorter than a word, and the last bytes of longer ones, are read in pieces.
    for (std::size_t n = 0; n < 18; ++n) {
        std::string out = "[";
        JsonText::AppendQuoted(std::string(n, 'x'), out);
        // The second text follows the first's closing quote directly, so for n = 2 the result is
        // ["xx""xx\\" with the opening bracket untouched.
        JsonText::AppendQuoted(std::string(n, 'x') + "\\", out);
        EXPECT_EQ(out, "[\"" + std::string(n, 'x') + "\"\"" + std::string(n, 'x') + "\\\\\"") << n;
    }
}

TEST(OstrelJsonText, NodeTreesQuoteTheirKeysAndTexts) {
    for (const auto& [text, quoted] : kQuotedCases) {
        JsonDict dict;
        // The same text serves as a key and as two array elements, with a number between them, so
        // a tree must quote keys and values alike.
        dict.Set(text, JsonObject(JsonArray{JsonObject(text), JsonObject(1), JsonObject(text)}));
        std::string out = "kept:";
        JsonText::AppendNode(JsonObject(std::move(dict)), out);
        EXPECT_EQ(out, "kept:{" + quoted + ":[" + quoted + ",1," + quoted + "]}");
    }
    // Escapes many times longer than their text: the output grows inside one text.
    const struct { std::string piece, escaped; } grown[] = {
        {"\x01", "\\u0001"}, {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"}, {"a\"", "a\\\""}, {"\xFF", "\\ufffd"}};
    JsonArray texts;
    // The 300 dots stand for output that is already there and must survive when the buffer grows.
    std::string expected = std::string(300, '.') + "[";
    for (const auto& [piece, escaped] : grown) {
        std::string text, quoted = "\"";
        // For the first piece, 5000 bytes of text become 30000 bytes of escapes, so room reserved
        // from the text's length alone would not be enough.
        for (int i = 0; i < 5000; ++i) text += piece, quoted += escaped;
        texts.push_back(JsonObject(text));
        expected += quoted + "\",";
    }
    // The loop leaves a comma after the last text, and the closing bracket takes its place.
    expected.back() = ']';
    std::string out(300, '.');
    JsonText::AppendNode(JsonObject(std::move(texts)), out);
    EXPECT_EQ(out, expected);
}

// Integer takes outer spaces and a leading sign. Any also takes thousands separators, a trailing
// sign, parentheses for a negative, a currency sign, a fraction and an exponent, but an integer
// result must still be whole: "3.0" gives 3 and "3.5" gives nothing.
TEST(OstrelJsonText, NumberStyles) {
    using JsonText::ParseInt64;
    using JsonText::ParseDouble;
    struct IntCase { const char* text; unsigned style; std::optional<std::int64_t> value; };
    // An empty optional means the text is refused. One past either end is not clamped:
    // 9223372036854775807 parses, 9223372036854775808 does not.
    const IntCase ints[] = {
        {" 42 ", JsonText::Integer, 42}, {"+7", JsonText::Integer, 7}, {"-0", JsonText::Integer, 0},
        {"4 2", JsonText::Integer, std::nullopt}, {"", JsonText::Integer, std::nullopt}, {"-", JsonText::Integer, std::nullopt},
        {"1,000", JsonText::Integer, std::nullopt}, {"1,000", JsonText::Any, 1000}, {"(5)", JsonText::Any, -5},
        {"5-", JsonText::Any, -5}, {"\xC2\xA4" "5", JsonText::Any, 5}, {"3.0", JsonText::Any, 3},
        {"3.5", JsonText::Any, std::nullopt}, {"3.5", JsonText::Integer, std::nullopt}, {"2e3", JsonText::Any, 2000},
        {"9223372036854775807", JsonText::Integer, INT64_MAX}, {"9223372036854775808", JsonText::Integer, std::nullopt},
        {"-9223372036854775808", JsonText::Integer, INT64_MIN}, {"(5", JsonText::Any, std::nullopt},
    };
    for (const auto& c : ints) EXPECT_EQ(ParseInt64(c.text, c.style), c.value) << c.text;
    struct DoubleCase { const char* text; unsigned style; std::optional<double> value; };
    // Too large and too small are treated differently: 1e400 is refused, while 1e-400 becomes 0.
    const DoubleCase doubles[] = {
        {"1e3", JsonText::Float, 1000.0}, {" -2.5 ", JsonText::Float, -2.5}, {".5", JsonText::Float, 0.5},
        {"5.", JsonText::Float, 5.0}, {"1,5", JsonText::Float, std::nullopt}, {"1,250.5", JsonText::FloatThousands, 1250.5},
        {"1e400", JsonText::Float, std::nullopt}, {"1e-400", JsonText::Float, 0.0}, {"1e", JsonText::Float, std::nullopt},
        {"abc", JsonText::Any, std::nullopt}, {"(2)", JsonText::Any, -2.0}, {"Infinity", JsonText::Float, HUGE_VAL},
    };
    for (const auto& c : doubles) EXPECT_EQ(ParseDouble(c.text, c.style), c.value) << c.text;
}
