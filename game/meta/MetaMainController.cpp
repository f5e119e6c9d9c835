/*
 * Keeps the collection tree and the saved progress in step: each load replaces the tree, and the
 * progress service then copies the player's progress into the new one. The admin commands change
 * progress through that same service, not in the tree here. When a command hits what the player is
 * working on, the controller also picks a new painting and loads the menu, so the player isn't
 * left on something already finished.
 */
#include "game/meta/MetaMainController.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/meta/MetaRandom.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

// With no stored language the load is skipped, and the first LoadDictionarySignal does it through
// OnLoadDictionary. The recovery runs on this startup path only, after the progress has been
// applied; a later language change doesn't repeat it.
void MetaMainController::Initialize() {
    if (!PersistentDataService::GetString("Language").empty()) {
        LoadAndApply();
        _metaProgressManager->RecoverStuckPaintingState();
    }
    K::ContextExtensions::FollowEvent<AdminClaimPaintingSignal>(this, KELVAR_BIND(this, OnAdminClaimPainting), 0);
    K::ContextExtensions::FollowEvent<AdminCompleteRoomSignal>(this, KELVAR_BIND(this, OnAdminCompleteRoom), 0);
    K::ContextExtensions::FollowEvent<AdminCompleteMovementSignal>(this, KELVAR_BIND(this, OnAdminCompleteMovement), 0);
    // A language chosen or changed: its texts build a new tree, the saved progress goes into it again.
    K::ContextExtensions::FollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, OnLoadDictionary), 0);
}

// Mirrors the follow calls of Initialize one by one; a signal followed there needs its counterpart
// here.
void MetaMainController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<AdminClaimPaintingSignal>(this, KELVAR_BIND(this, OnAdminClaimPainting));
    KelvarExtensions::TryUnfollowEvent<AdminCompleteRoomSignal>(this, KELVAR_BIND(this, OnAdminCompleteRoom));
    KelvarExtensions::TryUnfollowEvent<AdminCompleteMovementSignal>(this, KELVAR_BIND(this, OnAdminCompleteMovement));
    KelvarExtensions::TryUnfollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, OnLoadDictionary));
}

// The order matters: a freshly loaded tree carries no player progress until the service has gone
// through it.
void MetaMainController::LoadAndApply() {
    _movementDict = _collectionLoader->LoadCollection();
    _playerMetaProgressService->ApplyProgressToAllMovements(_movementDict);
}

void MetaMainController::OnLoadDictionary(LoadDictionarySignal&) { LoadAndApply(); }

void MetaMainController::OnAdminClaimPainting(AdminClaimPaintingSignal& signal) {
    // Read before the claim, so the comparison sees the painting that was current when the command
    // arrived. All three ids must match; a missing record or room leaves wasCurrent false, and the
    // claim then goes through without a new choice.
    auto current = _playerMetaProgressService->LoadMetaMovementProgress(PersistentDataService::GetInt("CurrentMovementId"));
    bool wasCurrent = false;
    if (current && current->id == signal.MovementId && current->currentRoomId == signal.RoomId)
        if (MetaRoomProgress* room = current->Room(signal.RoomId)) wasCurrent = room->currentPaintingId == signal.PaintingId;
    _playerMetaProgressService->ClaimSinglePainting(signal.MovementId, signal.RoomId, signal.PaintingId);
    Engine::Debug::Log("[MetaMain] Claimed painting " + std::to_string(signal.MovementId) + "/" + std::to_string(signal.RoomId) + "/" +
                       std::to_string(signal.PaintingId));
    if (wasCurrent) ChooseAtRandomAndLoadMenu();
}

void MetaMainController::OnAdminCompleteRoom(AdminCompleteRoomSignal& signal) {
    auto current = _playerMetaProgressService->LoadMetaMovementProgress(PersistentDataService::GetInt("CurrentMovementId"));
    const bool wasCurrent = current && current->id == signal.MovementId && current->currentRoomId == signal.RoomId;
    _playerMetaProgressService->CompleteRoomByID(signal.MovementId, signal.RoomId);
    Engine::Debug::Log("[MetaMain] Completed room " + std::to_string(signal.MovementId) + "/" + std::to_string(signal.RoomId));
    if (wasCurrent) ChooseAtRandomAndLoadMenu();
}

void MetaMainController::OnAdminCompleteMovement(AdminCompleteMovementSignal& signal) {
    // Comparing the stored id is enough here, since every room and painting of the movement is
    // covered. It is taken before the completion, as in the other two commands.
    const bool wasCurrent = PersistentDataService::GetInt("CurrentMovementId") == signal.MovementId;
    _playerMetaProgressService->CompleteMovementByID(signal.MovementId);
    Engine::Debug::Log("[MetaMain] Completed movement " + std::to_string(signal.MovementId));
    if (wasCurrent) ChooseAtRandomAndLoadMenu();
}

// An empty list only logs a warning: the menu is loaded either way.
void MetaMainController::ChooseAtRandomAndLoadMenu() {
    auto options = _metaProgressManager->GetPaintingOptions();
    if (options.empty()) {
        Engine::Debug::LogWarning("[MetaMain] No painting options available for random selection");
    } else {
        const MetaPaintingOption& option = options[static_cast<std::size_t>(MetaRandom::Index(static_cast<int>(options.size())))];
        _metaProgressManager->SetCurrentPainting(option);
        Engine::Debug::Log("[MetaMain] Auto-selected next painting: Movement " + std::to_string(option.MovementProgress->id) + ", Room " +
                           std::to_string(option.MovementProgress->currentRoomId) + ", Painting " + std::to_string(option.Painting->ID()));
    }
    // The scene manager is the one dependency marked with false below, and the one tested for null
    // before use.
    if (_sceneManager) _sceneManager->LoadMenu(false);
}

// Type descriptions of MetaMainController.h.
LEXORA_TYPE(MetaMainController, "MetaMainController") {
    LEXORA_FIELD(_sceneManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerMetaProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_metaProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
