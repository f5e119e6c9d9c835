// Chooses the rewarded hint's strategy. Stand-in: the issue "In-level: rewarded hint and its strategies, word-preview animators and praise, level-complete board animations, win-page board and word replays" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/LevelModel.h"

// Removes or shows the traces of a rewarded hint on a level.
class IRewardedHintRevealStrategy {
public:
    virtual ~IRewardedHintRevealStrategy() = default;
    virtual void Scrub(LevelModel& model) = 0;
};

class IRewardedHintStrategyProvider {
public:
    virtual ~IRewardedHintStrategyProvider() = default;
    virtual IRewardedHintRevealStrategy* Get(RewardedHintVariant variant) = 0;
};

// Without the rewarded hint there are no traces to scrub.
class RewardedHintStrategyProvider : public IRewardedHintStrategyProvider {
public:
    IRewardedHintRevealStrategy* Get(RewardedHintVariant) override { return &_none; }

private:
    class NoScrub : public IRewardedHintRevealStrategy {
    public:
        void Scrub(LevelModel&) override {}
    };
    NoScrub _none;
};

LEXORA_TYPE(IRewardedHintStrategyProvider, "IRewardedHintStrategyProvider") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintStrategyProvider, "RewardedHintStrategyProvider") { t.Interface<IRewardedHintStrategyProvider>(); }
