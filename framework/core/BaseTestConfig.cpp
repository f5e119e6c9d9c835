/*
 * Builds the two static operator tables by pairing each comparison with a reader that turns an
 * operand into something ordered: a four-part vector for version text, the tick count for a
 * date-time. Each table entry reads both operands again on every call and compares the results.
 */
#include "framework/core/BaseTestConfig.h"

#include <charconv>
#include <vector>

namespace Quenor::Ostrel {

namespace {

// Two to four numbers; a missing component ranks below any present one.
std::vector<long long> Version(std::string_view text) {
    // Vectors compare from the left and -1 fills the gaps, so "1.2" becomes {1, 2, -1, -1} and
    // ranks below "1.2.0", which is {1, 2, 0, -1}.
    std::vector<long long> parts(4, -1);
    std::size_t count = 0, start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        long long value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number must use up its whole piece, so "1.2b", "1..2", "1.2." and a fifth component
        // all end in the fallback, which equals "0.0".
        if (count >= 4 || piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || value < 0)
            return {0, 0, -1, -1};
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return {0, 0, -1, -1};
    return parts;
}

template <class T, class Read>
std::map<std::string, std::function<bool(T, T)>, std::less<>> Table(Read read) {
    return {
        {"<", [read](T a, T b) { return read(a) < read(b); }},
        {"<=", [read](T a, T b) { return read(a) <= read(b); }},
        {">", [read](T a, T b) { return read(a) > read(b); }},
        {">=", [read](T a, T b) { return read(a) >= read(b); }},
        {"==", [read](T a, T b) { return read(a) == read(b); }},
        {"!=", [read](T a, T b) { return read(a) != read(b); }},
    };
}

}  // namespace

const std::map<std::string, std::function<bool(std::string_view, std::string_view)>, std::less<>>
    BaseTestConfig::VersionComparisonFunctions = Table<std::string_view>([](std::string_view v) { return Version(v); });

const std::map<std::string, std::function<bool(const Engine::DateTime&, const Engine::DateTime&)>, std::less<>>
    BaseTestConfig::DateTimeComparisonFunctions = Table<const Engine::DateTime&>([](const Engine::DateTime& d) { return d.Ticks(); });

}  // namespace Quenor::Ostrel
