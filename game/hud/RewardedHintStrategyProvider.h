// Chooses the rewarded hint's strategy. Stand-in: the issue "In-level: rewarded hint and its strategies, word-preview animators and praise, level-complete board animations, win-page board and word replays" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class IRewardedHintStrategyProvider {
public:
    virtual ~IRewardedHintStrategyProvider() = default;
};

class RewardedHintStrategyProvider : public IRewardedHintStrategyProvider {
public:
    virtual ~RewardedHintStrategyProvider() = default;
};

LEXORA_TYPE(IRewardedHintStrategyProvider, "IRewardedHintStrategyProvider") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintStrategyProvider, "RewardedHintStrategyProvider") { t.Interface<IRewardedHintStrategyProvider>(); }
