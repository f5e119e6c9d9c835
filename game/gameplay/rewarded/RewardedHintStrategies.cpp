/*
 * Carries out the two ways of revealing a rewarded word and takes their traces out of a level
 * again. The strategies hold no state of their own: ApplyReveal writes the word, the used flag and
 * the variant into the LevelModel, the outline's RestoreOnLoad reads them back to rebuild the
 * board, and Scrub clears them. The provider chooses the strategy from a given variant or from the
 * current configuration.
 */
#include "game/gameplay/rewarded/RewardedHintStrategies.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/Utf.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/hints/IRewardedHintBoardContext.h"
#include "game/core/data/RewardedHintTypes.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "engine/core/TypeRegistry.h"

namespace {

// The normal hint's stored value is a count, or a letter mask marked by bit 31: its letter bits count.
int NormalHintCount(int stored) {
    // A plain 3 gives 3; 0x80000005 has the mark, and its letter bits 101 give 2.
    if ((static_cast<unsigned>(stored) & 0x80000000u) == 0) return stored;
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per letter: 5, 4, 0.
    for (unsigned bits = static_cast<unsigned>(stored) & 0x7FFFFFFFu; bits; bits &= bits - 1) ++n;
    return n;
}

// The pointer leads into tilesModels and holds only while that vector is not resized; null means
// the cell has no tile.
HexagonTileModel* ModelTileAt(LevelModel& model, int x, int y) {
    for (HexagonTileModel& t : model.tilesModels)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}

}  // namespace

// ---- outline ----

void OutlineWordRevealStrategy::ApplyReveal(IRewardedHintBoardContext& context, const std::string& word,
                                            const std::vector<HexagonTileController*>& tiles) {
    // The model is filled in before the board is called. Without a model the word is still
    // outlined, but nothing is kept for RestoreOnLoad.
    if (const auto model = context.GetLevelModel()) {
        model->rewardedHintWord = word;
        model->rewardedHintWasUsed = true;
        model->rewardedHintVariant = RewardedHintVariant::OutlineWord;
    }
    context.OutlineWordPersistently(word, tiles);
}

std::vector<HexagonTileController*> OutlineWordRevealStrategy::RestoreOnLoad(IRewardedHintBoardContext& context) {
    const auto model = context.GetLevelModel();
    // An empty result means there is nothing to restore, and the board's outline state is then
    // left alone.
    if (!model || !model->rewardedHintWasUsed || model->rewardedHintWord.empty()) return {};
    std::vector<HexagonTileController*> tiles = context.FindTilesForWord(model->rewardedHintWord).value_or(std::vector<HexagonTileController*>{});
    if (tiles.empty()) return {};
    context.SetupRewardedHintOutlineState(model->rewardedHintWord, tiles);
    return tiles;
}

void OutlineWordRevealStrategy::Scrub(LevelModel& model) {
    // Copied before the field is cleared, because the search below still needs it. The record is
    // dropped even when the word's cells cannot be found.
    const std::string word = model.rewardedHintWord;
    model.rewardedHintWord.clear();
    model.rewardedHintWasUsed = false;
    if (word.empty() || model.tilesModels.empty()) return;
    BoardData grid(model);
    const auto rewardedCells = grid.FindTilesForWord(Utf::ToUtf16(word));
    if (!rewardedCells) return;
    // The cells the normal hint opened keep their mark.
    std::vector<Engine::Vector2Int> kept;
    if (!model.lastHintedWord.empty()) {
        if (const auto hinted = grid.FindTilesForWord(Utf::ToUtf16(model.lastHintedWord))) {
            // The normal hint opens cells from the start of the word: with 5 cells and a count of
            // 2 the first two are kept. The clamp keeps a negative count, or one above the word's
            // length, from leaving the range.
            const int n = std::clamp(NormalHintCount(model.hintUsageCount), 0, static_cast<int>(hinted->size()));
            kept.assign(hinted->begin(), hinted->begin() + n);
        }
    }
    for (const Engine::Vector2Int& cell : *rewardedCells) {
        // Compared by position, so a cell shared by both words stays marked if the normal hint
        // opened it.
        if (std::find(kept.begin(), kept.end(), cell) != kept.end()) continue;
        if (HexagonTileModel* t = ModelTileAt(model, cell.x, cell.y)) t->isHinted = false;
    }
}

// ---- letters ----

int RevealLettersRevealStrategy::TotalCount(float revealFraction, const std::string& word) {
    // Counted in UTF-16 units, since the UTF-8 bytes would count an accented letter twice.
    const auto letters = static_cast<float>(Utf::ToUtf16(word).size());
    // Half of a 5-letter word is 2.5 and becomes 3, so any fraction above zero opens at least one
    // letter. The result is not capped: a fraction above 1 exceeds the word's length.
    return static_cast<int>(std::ceil(revealFraction * letters));
}

void RevealLettersRevealStrategy::ApplyReveal(IRewardedHintBoardContext& context, const std::string& word,
                                              const std::vector<HexagonTileController*>&) {
    // Without a word the hint is not recorded as used.
    if (word.empty()) return;
    const auto config = RewardedHintConfigExtensions::Read();
    std::vector<int> first;
    int total = 0;
    // With no configuration the board is still called, with no indices and a total of 0, and the
    // hint counts as used.
    if (config) {
        first = config->revealFirstIndices.value_or(std::vector<int>{});
        total = TotalCount(config->revealFraction, word);
    }
    context.RevealLettersInHintArea(word, first, total);
    if (const auto model = context.GetLevelModel()) {
        model->rewardedHintWord = word;
        model->rewardedHintWasUsed = true;
        model->rewardedHintVariant = RewardedHintVariant::RevealLetters;
    }
}

// Clears only the record; unlike the outline's Scrub it leaves the tiles' marks as they are.
void RevealLettersRevealStrategy::Scrub(LevelModel& model) {
    model.rewardedHintWord.clear();
    model.rewardedHintWasUsed = false;
}

// ---- provider ----

IRewardedHintRevealStrategy* RewardedHintStrategyProvider::Get(RewardedHintVariant variant) {
    // An injected strategy goes before the provider's own, and every variant other than
    // RevealLetters gets the outline. The provider keeps ownership, so the pointer must not be
    // deleted or outlive it.
    if (variant == RewardedHintVariant::RevealLetters) return _revealLettersStrategy ? _revealLettersStrategy.get() : &_ownLetters;
    return _outlineStrategy ? _outlineStrategy.get() : &_ownOutline;
}

// The configuration is read at each call, so two calls can return different strategies if it
// changes in between.
IRewardedHintRevealStrategy* RewardedHintStrategyProvider::GetActive() {
    const auto config = RewardedHintConfigExtensions::Read();
    return Get(config ? RewardedHintConfigExtensions::GetVariant(*config) : RewardedHintVariant::OutlineWord);
}

// Type descriptions of RewardedHintStrategies.h.
LEXORA_TYPE(IRewardedHintRevealStrategy, "IRewardedHintRevealStrategy") { t.NoFactory(); }
LEXORA_TYPE(OutlineWordRevealStrategy, "OutlineWordRevealStrategy") { t.Interface<IRewardedHintRevealStrategy>(); }
LEXORA_TYPE(RevealLettersRevealStrategy, "RevealLettersRevealStrategy") { t.Interface<IRewardedHintRevealStrategy>(); }
LEXORA_TYPE(IRewardedHintStrategyProvider, "IRewardedHintStrategyProvider") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintStrategyProvider, "RewardedHintStrategyProvider") {
    t.Interface<IRewardedHintStrategyProvider>();
    LEXORA_FIELD(_outlineStrategy).Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_revealLettersStrategy).Mark(Quenor::Kelvar::ResolveAttribute{});
}
