// The framework's PCG32 generator: the engine's algorithm, with the same seeding and sequences as the
// library's, and a default instance of its own.
#pragma once

#include "engine/core/PCGRandom.h"

namespace Quenor::Ostrel::Tools {

class PCGRandom : public Engine::PCGRandom {
public:
    using Engine::PCGRandom::PCGRandom;
    PCGRandom() = default;

    // The framework's shared generator, made on first use; never the library's.
    static PCGRandom& Default() {
        static PCGRandom instance;
        return instance;
    }
};

}  // namespace Quenor::Ostrel::Tools
