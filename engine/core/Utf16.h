// UTF-8 <-> UTF-16 code units, for the places that count or escape 16-bit units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Invalid bytes become U+FFFD. With `allowSurrogates`, a three-byte encoded lone surrogate
// (as AppendUtf8 writes one) gives that surrogate unit back.
void DecodeUtf8(std::string_view text, std::u16string& out, bool allowSurrogates = false);
std::u16string ToUtf16(std::string_view text, bool allowSurrogates = false);

// Surrogate pairs are joined; a lone surrogate is written as its own three bytes when
// `keepLoneSurrogates`, else as U+FFFD.
void EncodeUtf8(std::u16string_view units, std::string& out, bool keepLoneSurrogates = false);
std::string ToUtf8(std::u16string_view units, bool keepLoneSurrogates = false);

void AppendUtf8(std::uint32_t codePoint, std::string& out);

// The text with every ill-formed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace Engine
