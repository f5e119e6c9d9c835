#include "framework/core/OstrelRandom.h"

#include <random>

namespace Quenor::Ostrel {

namespace {

// The top four bits of each output: the same in every standard library, unlike its distributions.
std::string Draw(std::mt19937& generator, std::uint32_t length) {
    std::string out;
    out.reserve(length);
    for (std::uint32_t i = 0; i < length; ++i) out += OstrelRandom::HASH_GLYPHS[generator() >> 28];
    return out;
}

std::mt19937& SharedGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

std::string OstrelRandom::GetHash(std::uint32_t length) { return Draw(SharedGenerator(), length); }

std::string OstrelRandom::GetHash(std::uint32_t length, std::int32_t seed) {
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    return Draw(generator, length);
}

}  // namespace Quenor::Ostrel
