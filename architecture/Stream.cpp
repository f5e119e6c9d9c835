/*
 * Describes StreamState to the type registry; the value texts match those StreamStateName returns,
 * so a new state belongs in both places.
 */
#include "architecture/Stream.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of Stream.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(StreamState, "Quenor.Kelvar.StreamState") {
    t.Value("PendingPlay", StreamState::PendingPlay)
        .Value("PendingPause", StreamState::PendingPause)
        .Value("Paused", StreamState::Paused)
        .Value("Playing", StreamState::Playing)
        .Value("Finished", StreamState::Finished);
}
}  // namespace Quenor::Kelvar
