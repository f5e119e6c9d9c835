/*
 * Turns logical-order Arabic into joined glyph forms in display order, one line at a time. Fix
 * splits and decodes the UTF-8 text, FixLine filters and shapes the code points, and Fix encodes
 * them again with the line feeds in their places.
 */
#include "game/ui/text/ArabicShaper.h"

#include <vector>

#include <fribidi.h>

#include "engine/core/Utf16.h"
#include "engine/render/Font.h"

namespace {

// The gaps are deliberate: 0x06DD and 0x06E9, for example, are signs rather than combining marks
// and stay in the text.
bool IsTashkeel(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
           c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

}  // namespace

std::u32string ArabicShaper::FixLine(std::u32string line, bool showTashkeel, bool useHinduNumbers) {
    std::u32string in;
    in.reserve(line.size());
    for (char32_t c : line) {
        if (!showTashkeel && IsTashkeel(c)) continue;
        // Done before the bidi types are read, as Arabic digits have another type than ASCII ones.
        // '7' becomes 0x0667.
        if (useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        in.push_back(c);
    }
    const auto n = static_cast<FriBidiStrIndex>(in.size());
    if (n == 0) return in;
    std::vector<FriBidiChar> str(in.begin(), in.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    std::vector<FriBidiArabicProp> joining(n);
    fribidi_get_bidi_types(str.data(), n, types.data());
    fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
    // The direction is forced, so a line that opens with Latin text still runs right to left. On
    // failure the filtered line is returned unshaped.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data())) return in;
    fribidi_get_joining_types(str.data(), n, joining.data());
    fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Joining looks at logical neighbours, so shaping must come before the reordering.
    fribidi_shape(flags, levels.data(), n, joining.data(), str.data());
    if (!fribidi_reorder_line(flags, types.data(), n, 0, base, levels.data(), str.data(), nullptr)) return in;
    std::u32string out;
    out.reserve(str.size());
    for (FriBidiChar c : str)
        if (c != 0xFEFF) out.push_back(static_cast<char32_t>(c));   // the place a ligature took over
    return out;
}

std::string ArabicShaper::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        // A final line feed yields one last empty line, so the number of line feeds never changes.
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::u32string cps;
        for (std::uint32_t c : Engine::Font::DecodeUtf8(line)) cps.push_back(static_cast<char32_t>(c));
        for (char32_t c : FixLine(std::move(cps), showTashkeel, useHinduNumbers)) Engine::AppendUtf8(c, out);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}
