// Where the rewarded hint is offered. Stand-in: the rewarded hint button and its reveal strategies (game/hud) replace it.
#pragma once

#include "engine/core/TypeRegistry.h"

class IRewardedHintPlacementService {
public:
    virtual ~IRewardedHintPlacementService() = default;
};

class RewardedHintPlacementService : public IRewardedHintPlacementService {};

LEXORA_TYPE(IRewardedHintPlacementService, "IRewardedHintPlacementService") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintPlacementService, "RewardedHintPlacementService") { t.Interface<IRewardedHintPlacementService>(); }
