// Percent-encoding of names that become file names or address segments.
#pragma once

#include <string>
#include <string_view>

namespace Quenor::Ostrel {

// The text with every byte but ASCII letters, digits and those in `kept` written as "%XX".
inline std::string PercentEncode(std::string_view text, std::string_view kept) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           kept.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace Quenor::Ostrel
