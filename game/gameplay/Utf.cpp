/*
 * Converts text through the engine and maps the case of single UTF-16 units. ASCII is handled by
 * arithmetic and other letters through one cached locale; where no mapping can be had, the letter
 * comes back unchanged.
 */
#include "game/gameplay/Utf.h"

#include "engine/core/Utf16.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace Utf {

namespace {
locale_t UnicodeLocale() {
    // Created on the first call and then kept; newlocale returns 0 on failure, which both case
    // functions test for.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}
}  // namespace

std::u16string ToUtf16(std::string_view utf8) { return Engine::ToUtf16(utf8); }

std::string ToUtf8(std::u16string_view utf16) { return Engine::ToUtf8(utf16); }

char16_t ToUpperInvariant(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    // A surrogate is half of a pair and has no case of its own, so it passes through and the pair
    // stays intact.
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    locale_t loc = UnicodeLocale();
    if (loc == static_cast<locale_t>(0)) return c;
    wint_t up = towupper_l(static_cast<wint_t>(c), loc);
    // A result beyond 16 bits would be cut to a different letter, so c is kept.
    return up <= 0xFFFF ? static_cast<char16_t>(up) : c;
}

char16_t ToLowerInvariant(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    locale_t loc = UnicodeLocale();
    if (loc == static_cast<locale_t>(0)) return c;
    wint_t low = towlower_l(static_cast<wint_t>(c), loc);
    return low <= 0xFFFF ? static_cast<char16_t>(low) : c;
}

std::u16string ToUpperInvariant(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) c = ToUpperInvariant(c);
    return out;
}

bool HasSupplementary(std::string_view utf8) {
    // Ill-formed input decodes to U+FFFD, so a surrogate in the result is a supplementary letter.
    for (char16_t c : Engine::ToUtf16(utf8))
        if (c >= 0xD800 && c <= 0xDBFF) return true;
    return false;
}

}  // namespace Utf
