/*
 * Turns a replaceable float source into clamped values and list indices.
 */
#include "game/meta/MetaRandom.h"

#include <algorithm>

#include "engine/core/GlobalRandom.h"

namespace {
MetaRandom::Source& Current() {
    static MetaRandom::Source source;
    return source;
}
}  // namespace

float MetaRandom::Value() {
    const float v = Current() ? Current()() : Engine::Random::Value();
    return std::clamp(v, 0.0f, 1.0f);
}

int MetaRandom::Index(int count) {
    if (count < 1) return 0;
    // With count 5, a value of exactly 1 gives 5, so min brings it back to 4.
    return std::min(count - 1, static_cast<int>(Value() * static_cast<float>(count)));
}

void MetaRandom::SetSource(Source source) { Current() = std::move(source); }
