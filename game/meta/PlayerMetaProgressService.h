// The player's progress through the collection: one saved record per movement (domain "MetaMovements",
// key "collection_<id>") with each painting's won levels, the collected ones and the current room and
// painting. Records are copied into the runtime tree after every load and change; every read gives a
// new object, so a change counts only once it is saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaCollection.h"

class MetaPaintingProgress {
public:
    int id = 0;
    int currentProgress = 0;
    bool isCollected = false;
};

class MetaRoomProgress {
public:
    int id = 0;
    int collectedPaintingCount = 0;
    std::vector<MetaPaintingProgress> paintings;
    int currentPaintingId = 0;
    bool isCompleted = false;

    MetaPaintingProgress* Painting(int paintingId);
};

class MetaMovementProgress {
public:
    int id = 0;
    int collectedPaintingCount = 0;
    std::vector<MetaRoomProgress> rooms;
    int currentRoomId = 0;
    bool isCompleted = false;

    MetaRoomProgress* Room(int roomId);
    int PaintingRecordCount() const;
};

class IPlayerMetaProgressService {
public:
    virtual ~IPlayerMetaProgressService() = default;
    // The movement's record; a fresh one (saved) when there is none; null when the collection has no
    // such movement.
    virtual std::shared_ptr<MetaMovementProgress> LoadMetaMovementProgress(int id) = 0;
    virtual void SaveMetaMovementProgress(const MetaMovementProgress& progress, int id) = 0;
    // The current movement's record copied into the tree.
    virtual void ApplyProgressToMovements(const std::shared_ptr<MovementDictionary>& movementDict) = 0;
    // Every movement's record copied into the tree, and "ClaimedPaintingCount" rewritten.
    virtual void ApplyProgressToAllMovements(const std::shared_ptr<MovementDictionary>& movementDict) = 0;
    virtual std::shared_ptr<MetaPainting> GetCurrentPainting() = 0;
    virtual std::shared_ptr<MetaPaintingProgress> GetCurrentPaintingProgress() = 0;
    virtual void ClaimSinglePainting(int movementId, int roomId, int paintingId) = 0;
    virtual void CompleteRoomByID(int movementId, int roomId) = 0;
    virtual void CompleteMovementByID(int movementId) = 0;
    virtual void UnlockAllPaintings() = 0;
    virtual void UnlockHalfPaintingsRandomly() = 0;
};

class CompleteMetaSignal;
class CompleteHalfMetaSignal;

class PlayerMetaProgressService : public IPlayerMetaProgressService,
                                  public Quenor::Kelvar::IInitializable,
                                  public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(PlayerMetaProgressService)

public:
    static constexpr const char* Domain = "MetaMovements";

    // The context injects the loader; a tool may hand it over.
    explicit PlayerMetaProgressService(std::shared_ptr<ICollectionLoader> collectionLoader = nullptr)
        : _collectionLoader(std::move(collectionLoader)) {}
    static std::string RecordKey(int id) { return "collection_" + std::to_string(id); }

    void Initialize() override;
    void Dismiss() override;

    std::shared_ptr<MetaMovementProgress> LoadMetaMovementProgress(int id) override;
    void SaveMetaMovementProgress(const MetaMovementProgress& progress, int id) override;
    void ApplyProgressToMovements(const std::shared_ptr<MovementDictionary>& movementDict) override;
    void ApplyProgressToAllMovements(const std::shared_ptr<MovementDictionary>& movementDict) override;
    std::shared_ptr<MetaPainting> GetCurrentPainting() override;
    std::shared_ptr<MetaPaintingProgress> GetCurrentPaintingProgress() override;
    void ClaimSinglePainting(int movementId, int roomId, int paintingId) override;
    void CompleteRoomByID(int movementId, int roomId) override;
    void CompleteMovementByID(int movementId) override;
    void UnlockAllPaintings() override;
    void UnlockHalfPaintingsRandomly() override;

    void OnCompleteMeta(CompleteMetaSignal&) { UnlockAllPaintings(); }
    void OnCompleteHalfMeta(CompleteHalfMetaSignal&) { UnlockHalfPaintingsRandomly(); }

private:
    std::shared_ptr<MovementDictionary> Dict() const;
    // The stored record, or null when there is none (or it was unreadable and set aside).
    std::shared_ptr<MetaMovementProgress> ReadRecord(int id);
    std::shared_ptr<MetaMovementProgress> InitializeMovementProgress(int id);
    static void CopyInto(const MetaMovementProgress& record, MetaMovement& movement);
    // Every painting record of the movement collected at its runtime total; false when the movement
    // is not in the collection.
    bool CompleteMovement(MetaMovementProgress& record);

    std::shared_ptr<ICollectionLoader> _collectionLoader;
};

LEXORA_DECLARE_TYPE(MetaPaintingProgress);
LEXORA_DECLARE_TYPE(MetaRoomProgress);
LEXORA_DECLARE_TYPE(MetaMovementProgress);
LEXORA_DECLARE_TYPE(IPlayerMetaProgressService);
LEXORA_DECLARE_TYPE(PlayerMetaProgressService);
