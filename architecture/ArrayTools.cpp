/*
 * Shortens UTF-8 text by a count of UTF-16 units: it records where each code point starts and how
 * many units it takes, then drops whole code points from the back.
 */
#include "architecture/ArrayTools.h"

namespace Quenor::Kelvar::Tools::ArrayExtensions {

namespace {

// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string CutFromEnd(std::string_view text, std::int64_t count) {
    // Empty text returns before the range check, so it accepts every count, negative ones
    // included.
    if (text.empty()) return std::string();
    // Code point starts and their UTF-16 widths.
    std::vector<std::pair<std::size_t, int>> points;
    std::int64_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        int width = n == 4 ? 2 : 1;
        points.emplace_back(i, width);
        units += width;
        i += n;
    }
    if (count < 0 || count > units) throw std::out_of_range("Index and length must refer to a location within the string.");
    std::size_t end = text.size();
    // A four-byte character goes whole: for "a" followed by one, count 1 takes removed from 0 to 2
    // and leaves "a".
    for (std::int64_t removed = 0; removed < count && !points.empty(); points.pop_back()) {
        removed += points.back().second;
        end = points.back().first;
    }
    return std::string(text.substr(0, end));
}

}  // namespace Quenor::Kelvar::Tools::ArrayExtensions
