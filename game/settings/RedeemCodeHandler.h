// Grants a parsed redeem reward: coins, hints, rubies, a level, paintings, statues and artifacts,
// then asks for a cloud sync and reports "redeem_code_used". Registered in the settings context.
#pragma once

#include <memory>
#include <optional>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/museumkit/HeritageService.h"
#include "game/settings/RedeemCodeParser.h"

class RedeemCodeHandler : public Quenor::Kelvar::IInitializable {
    LEXORA_REFLECT(RedeemCodeHandler)

public:
    virtual ~RedeemCodeHandler() = default;
    void Initialize() override {}
    void ApplyRedeemRewards(const std::optional<RedeemCodeReward>& reward);

private:
    void Grant(const char* currency, int amount);

    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<IPlayerMetaProgressService> _playerMetaProgressService;
    std::shared_ptr<ICollectionLoader> _collectionLoader;
    std::shared_ptr<IMetaProgressManager> _metaProgressManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<HeritageService> _heritageService;
};

LEXORA_DECLARE_TYPE(RedeemCodeHandler);
