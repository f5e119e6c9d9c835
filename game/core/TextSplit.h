// Splitting stored and received texts on one separator character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace TextSplit {

// Every piece, empty ones too ("a//b" gives "a", "", "b"; "" gives one empty piece).
inline std::vector<std::string> All(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The pieces that are not empty.
inline std::vector<std::string> NonEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::string& piece : All(text, separator))
        if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace TextSplit
