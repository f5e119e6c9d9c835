// The consent-string reader on any text (the string is written by another SDK): every field either
// reads or throws TCStringError, and a field read twice reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/privacy/TCStringParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quenor::Ostrel::Privacy::TCStringError;
    using Quenor::Ostrel::Privacy::TCStringParser;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::size_t bits = TCStringParser::BitsOf(text).size();
        // Any field inside the bits reads; one past them throws.
        int start = size ? data[0] % 97 : 0;
        int length = size > 1 ? data[1] % 65 : 0;
        bool inside = static_cast<std::size_t>(start + length) <= bits;
        try {
            std::uint64_t value = TCStringParser::FieldOf(text, start, length);
            if (!inside || value != TCStringParser::FieldOf(text, start, length)) std::abort();
        } catch (const TCStringError&) {
            if (inside) std::abort();
        }
        (void)TCStringParser::LastUpdateTimeOf(text);
    } catch (const TCStringError&) {
    }
    return 0;
}
