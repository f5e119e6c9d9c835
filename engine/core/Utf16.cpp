/*
 * Converts between UTF-8 bytes and UTF-16 code units, appending to the caller's string so that its
 * earlier content stays. Decoding puts U+FFFD for a byte that starts no valid sequence and moves
 * on by one byte; encoding joins surrogate pairs and passes code points to AppendUtf8.
 * SanitizeUtf8 is a round trip through both directions, with encoded surrogates refused on the way
 * in.
 */
#include "engine/core/Utf16.h"

namespace Engine {

void AppendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void DecodeUtf8(std::string_view s, std::u16string& out, bool allowSurrogates) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c < 0x80) { out += static_cast<char16_t>(c); ++i; continue; }
        std::uint32_t cp = 0;
        std::size_t len = 0;
        std::uint32_t min = 0;
        // Lead bytes 0xC0, 0xC1 and those from 0xF5 match no branch, so len stays 0 and the byte
        // is refused.
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; min = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; min = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; min = 0x10000; }
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The minimum rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
        if (ok && (cp < min || cp > 0x10FFFF)) ok = false;
        if (ok && cp >= 0xD800 && cp <= 0xDFFF && !allowSurrogates) ok = false;
        // One byte is skipped, not len, so a cut-off E2 82 before "A" gives two U+FFFD and the "A"
        // is still read.
        if (!ok) { out += u'\uFFFD'; ++i; continue; }
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
}

std::u16string ToUtf16(std::string_view text, bool allowSurrogates) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit.
    out.reserve(text.size());
    DecodeUtf8(text, out, allowSurrogates);
    return out;
}

void EncodeUtf8(std::u16string_view u, std::string& out, bool keepLoneSurrogates) {
    for (std::size_t i = 0; i < u.size(); ++i) {
        std::uint32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            AppendUtf8(0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00u), out);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF && !keepLoneSurrogates) {
            AppendUtf8(0xFFFD, out);
        } else {
            AppendUtf8(c, out);
        }
    }
}

std::string ToUtf8(std::u16string_view units, bool keepLoneSurrogates) {
    std::string out;
    // A lower bound, because one unit can take three bytes.
    out.reserve(units.size());
    EncodeUtf8(units, out, keepLoneSurrogates);
    return out;
}

std::string SanitizeUtf8(std::string_view bytes) {
    return ToUtf8(ToUtf16(bytes));
}

}  // namespace Engine
