// Random texts of hexadecimal-looking characters.
#pragma once

#include <cstdint>
#include <string>

namespace Quenor::Ostrel {

class OstrelRandom {
public:
    static constexpr const char* HASH_GLYPHS = "abcdef0123456789";

    // From the shared generator: main thread only.
    static std::string GetHash(std::uint32_t length);
    // The same seed gives the same text, in every build.
    static std::string GetHash(std::uint32_t length, std::int32_t seed);
};

}  // namespace Quenor::Ostrel
