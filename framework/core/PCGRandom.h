// The framework's PCG32 generator: the engine's, with the same seeding and sequences as the library's.
#pragma once

#include "engine/core/PCGRandom.h"

namespace Quenor::Ostrel::Tools {

using PCGRandom = Engine::PCGRandom;

}  // namespace Quenor::Ostrel::Tools
