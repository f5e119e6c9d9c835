// How a watched rewarded hint shows its word: outlined on the board for the rest of the level, or
// letters opened in the hint strip; and how a restored level keeps or drops its traces.
#pragma once

#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"

class HexagonTileController;
class IRewardedHintBoardContext;

class IRewardedHintRevealStrategy {
public:
    virtual ~IRewardedHintRevealStrategy() = default;
    virtual RewardedHintVariant Variant() const = 0;
    virtual bool LocksNormalHint() const = 0;
    virtual void ApplyReveal(IRewardedHintBoardContext& context, const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual std::vector<HexagonTileController*> RestoreOnLoad(IRewardedHintBoardContext& context) = 0;
    virtual void Scrub(LevelModel& model) = 0;
};

class OutlineWordRevealStrategy : public IRewardedHintRevealStrategy {
public:
    RewardedHintVariant Variant() const override { return RewardedHintVariant::OutlineWord; }
    bool LocksNormalHint() const override { return true; }
    void ApplyReveal(IRewardedHintBoardContext& context, const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    std::vector<HexagonTileController*> RestoreOnLoad(IRewardedHintBoardContext& context) override;
    // Unmarks the rewarded word's tiles in the model, except those the normal hint had opened.
    void Scrub(LevelModel& model) override;
};

class RevealLettersRevealStrategy : public IRewardedHintRevealStrategy {
public:
    RewardedHintVariant Variant() const override { return RewardedHintVariant::RevealLetters; }
    bool LocksNormalHint() const override { return false; }
    void ApplyReveal(IRewardedHintBoardContext& context, const std::string& word, const std::vector<HexagonTileController*>& tiles) override;
    // The hint strip restores itself from the level model.
    std::vector<HexagonTileController*> RestoreOnLoad(IRewardedHintBoardContext&) override { return {}; }
    void Scrub(LevelModel& model) override;
    // ceil(revealFraction × letters), counted in letters.
    static int TotalCount(float revealFraction, const std::string& word);
};

class IRewardedHintStrategyProvider {
public:
    virtual ~IRewardedHintStrategyProvider() = default;
    virtual IRewardedHintRevealStrategy* Get(RewardedHintVariant variant) = 0;
    virtual IRewardedHintRevealStrategy* GetActive() = 0;
};

class RewardedHintStrategyProvider : public IRewardedHintStrategyProvider {
public:
    std::shared_ptr<OutlineWordRevealStrategy> _outlineStrategy;
    std::shared_ptr<RevealLettersRevealStrategy> _revealLettersStrategy;

    IRewardedHintRevealStrategy* Get(RewardedHintVariant variant) override;
    IRewardedHintRevealStrategy* GetActive() override;

private:
    // Made here when no context injected them (a provider made on its own).
    OutlineWordRevealStrategy _ownOutline;
    RevealLettersRevealStrategy _ownLetters;
};

LEXORA_DECLARE_TYPE(IRewardedHintRevealStrategy);
LEXORA_DECLARE_TYPE(OutlineWordRevealStrategy);
LEXORA_DECLARE_TYPE(RevealLettersRevealStrategy);
LEXORA_DECLARE_TYPE(IRewardedHintStrategyProvider);
LEXORA_DECLARE_TYPE(RewardedHintStrategyProvider);
