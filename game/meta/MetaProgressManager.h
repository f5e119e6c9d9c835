// Turns won levels into collected paintings: every won normal level adds one to the current painting;
// at its required count the painting is collected and the player gets a painting item, which is used
// up when the next painting is chosen from the options offered (up to two movements).
#pragma once

#include <memory>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/InteractionManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/PlayerMetaProgressService.h"

class LevelEndStream;

// An offered next painting with its movement's record (whose currentRoomId is the painting's room in
// this copy only).
struct MetaPaintingOption {
    std::shared_ptr<MetaPainting> Painting;
    std::shared_ptr<MetaMovementProgress> MovementProgress;
};

class IMetaProgressManager {
public:
    virtual ~IMetaProgressManager() = default;
    virtual std::shared_ptr<Engine::Sprite> GetCurrentPaintingSprite() = 0;
    virtual std::shared_ptr<PatternInfo> GetCurrentPaintingPattern() = 0;
    virtual std::shared_ptr<MetaPaintingProgress> GetCurrentPaintingProgress() = 0;
    virtual std::shared_ptr<MetaPainting> GetCurrentPainting() = 0;
    // At most two, from two different unfinished movements; empty when every movement is complete.
    virtual std::vector<MetaPaintingOption> GetPaintingOptions() = 0;
    // Makes the option's painting current, uses up a painting item, unblocks the menu, asks for a sync.
    virtual void SetCurrentPainting(const MetaPaintingOption& option) = 0;
    // A collected current painting with no painting item to claim it gets one back.
    virtual void RecoverStuckPaintingState() = 0;
    virtual int GetTotalPaintingCount() = 0;
    virtual int GetTotalCompletedGalleryCount() = 0;
};

class MetaProgressManager : public IMetaProgressManager, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MetaProgressManager)

public:
    void Initialize() override;
    void Dismiss() override;

    std::shared_ptr<Engine::Sprite> GetCurrentPaintingSprite() override;
    std::shared_ptr<PatternInfo> GetCurrentPaintingPattern() override;
    std::shared_ptr<MetaPaintingProgress> GetCurrentPaintingProgress() override;
    std::shared_ptr<MetaPainting> GetCurrentPainting() override;
    std::vector<MetaPaintingOption> GetPaintingOptions() override;
    void SetCurrentPainting(const MetaPaintingOption& option) override;
    void RecoverStuckPaintingState() override;
    int GetTotalPaintingCount() override;
    int GetTotalCompletedGalleryCount() override;

    void OnLevelCompleted(LevelEndStream& stream);

private:
    std::shared_ptr<MetaMovementProgress> CurrentMovementRecord();
    std::shared_ptr<MovementDictionary> Dict() const;
    std::shared_ptr<MetaMovementAsset> AssetOf(const MetaMovement& movement) const;
    // The runtime painting the record's current room and painting name, or null.
    std::shared_ptr<MetaPainting> RuntimePainting(const MetaMovementProgress& record, int roomId, int paintingId) const;
    void CountWin();

    std::shared_ptr<IPlayerMetaProgressService> _playerMetaProgressService;
    std::shared_ptr<ICollectionLoader> _collectionLoader;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<MetaAssetLoader> _metaAssetLoader;
};

LEXORA_DECLARE_TYPE(IMetaProgressManager);
LEXORA_DECLARE_TYPE(MetaProgressManager);
