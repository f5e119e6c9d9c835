/*
 * Compares two version texts by cutting each at its dots and walking the pieces in pairs; the
 * first pair that differs in leading number, letters or trailing number decides the result. Only
 * pairs whose texts differ are broken down by the regular expression. Nothing is kept between
 * calls but the compiled pattern.
 */
#include "framework/core/OstrelParser.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace Quenor::Ostrel {

namespace {

bool Blank(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); });
}

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Empty pieces are dropped, so 1..2 gives the same list as 1.2.
        if (!piece.empty()) out.emplace_back(piece);
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
}

struct Parts {
    long long leading = 0;
    std::string letters;
    long long trailing = 0;
};

long long Number(const std::string& digits) {
    if (digits.empty()) return 0;
    try {
        return std::stoll(digits);
    } catch (const std::exception&) {
        return 0;   // beyond 64 bits: compared as absent
    }
}

Parts Split(const std::string& piece) {
    // Compiled once, on first use. The piece 5beta3 splits into 5, beta and 3; a plain 12 goes
    // wholly to the leading number and leaves the trailing one 0.
    static const std::regex pattern(R"(^(\d*).*?([a-zA-Z]*).*?(\d*)$)");
    Parts p;
    std::smatch m;
    if (!std::regex_match(piece, m, pattern)) return p;
    p.leading = Number(m[1].str());
    for (char c : m[2].str())
        if (c != '-' && c != '_') p.letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    p.trailing = Number(m[3].str());
    return p;
}

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int OstrelParser::CompareVersions(std::string_view a, std::string_view b) {
    if (Blank(a) || Blank(b)) return 0;
    auto left = Pieces(a), right = Pieces(b);
    const std::size_t n = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The filler makes 1.2 equal to 1.2.0 but higher than 1.2.beta, since 0 has no letters.
        const std::string l = i < left.size() ? left[i] : "0";
        const std::string r = i < right.size() ? right[i] : "0";
        if (l == r) continue;
        Parts pl = Split(l), pr = Split(r);
        // Both numbers come from digits alone, so neither is negative and the difference cannot
        // overflow.
        if (pl.leading != pr.leading) return Sign(pl.leading - pr.leading);
        if (pl.letters != pr.letters) {
            if (pl.letters.empty()) return 1;
            if (pr.letters.empty()) return -1;
            return pl.letters < pr.letters ? -1 : 1;
        }
        if (pl.trailing != pr.trailing) return Sign(pl.trailing - pr.trailing);
    }
    return 0;
}

}  // namespace Quenor::Ostrel
