// UTF-8 / UTF-16 conversion and invariant upper-casing of letters.
#pragma once

#include <string>
#include <string_view>

namespace Utf {
// Ill-formed input becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);
// Simple (one to one) Unicode upper-case mapping, independent of any language's rules.
char16_t ToUpperInvariant(char16_t c);
std::u16string ToUpperInvariant(std::u16string_view s);
char16_t ToLowerInvariant(char16_t c);
// True when the text holds a code point outside the Basic Multilingual Plane.
bool HasSupplementary(std::string_view utf8);
}  // namespace Utf
