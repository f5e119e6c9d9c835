/*
 * Follows LevelEndStream from Initialize to Dismiss and starts the user data synchronisation each
 * time Sync is reached.
 */
#include "game/composition/flow/CloudUserDataSynchronizer.h"

#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/services/FlowNeighbours.h"
#include "engine/core/TypeRegistry.h"

void CloudUserDataSynchronizer::Initialize() {
    Quenor::Kelvar::ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, Sync), 100);
}

void CloudUserDataSynchronizer::Dismiss() { KelvarExtensions::TryUnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, Sync)); }

void CloudUserDataSynchronizer::Sync(LevelEndStream& stream) {
    // Ends the stream before the synchronisation starts, so the level end does not wait for the
    // cloud.
    stream.End();
    FlowNeighbours::SyncUserData()(false);
}

// Type descriptions of CloudUserDataSynchronizer.h.
LEXORA_TYPE(CloudUserDataSynchronizer, "CloudUserDataSynchronizer") {}
