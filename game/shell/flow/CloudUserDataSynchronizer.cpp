/*
 * Asks for a user-data sync after a level ends: Initialize follows LevelEndStream, Sync ends the
 * stream and calls the SyncUserData hook unforced, and Dismiss stops following.
 */
#include "game/shell/flow/CloudUserDataSynchronizer.h"

#include "game/shell/composition/GameStreams.h"
#include "game/shell/composition/KelvarExtensions.h"
#include "game/shell/flow/FlowNeighbours.h"

void CloudUserDataSynchronizer::Initialize() {
    Quenor::Kelvar::ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, Sync), 100);
}

void CloudUserDataSynchronizer::Dismiss() { KelvarExtensions::TryUnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, Sync)); }

void CloudUserDataSynchronizer::Sync(LevelEndStream& stream) {
    stream.End();
    FlowNeighbours::SyncUserData()(false);
}
