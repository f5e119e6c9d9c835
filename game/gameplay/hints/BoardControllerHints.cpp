// The board controller's hints: paying, revealing, auto-submitting, ending a hint with its word, the
// rewarded-hint board operations, and the hint state saved with the level.
#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/analytics/Analytics.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/BaseBoardController.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/hints/GameplayHint.h"
#include "game/gameplay/submit/FoundWordSubmitAnimator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/RCService.h"
#include "game/core/services/AnimationComponentHelper.h"

using Quenor::Ostrel::Analytics;

// The lock only ever turns a request to enable into a disable; a request to disable passes
// unchanged. Code that enables the button should come through here, or it would bypass a locked
// hint.
void BaseBoardController::SetNormalHintInteractable(bool interactable, bool animate) {
    Send<SetGameplayHintInteractableSignal>(interactable && !_normalHintLocked, animate);
}

// Without a config the board uses outline hints. The mode decides which manager holds the regular
// hint and also how the saved hintUsageCount is read, as a letter bitmask or as a plain count.
bool BaseBoardController::LetterHintMode() const { return newHintConfig && newHintConfig->isActive; }

bool BaseBoardController::GetHintActive() const {
    return LetterHintMode() ? gameplayHintManager.IsValid() : boardHintManager.IsValid();
}

// Stays false in outline mode even while an outline is up; GetHintActive() covers both modes.
bool BaseBoardController::HasActiveNormalHint() const { return LetterHintMode() && gameplayHintManager.IsValid(); }

// Compares tile pointers, because another tile may now stand at the same coordinate. An empty
// outline counts as still on the board.
bool BaseBoardController::OutlineTilesLeftTheBoard() const {
    for (HexagonTileController* tile : boardHintManager.GetHintedTiles()) {
        const auto c = tile->Coordinate();
        if (TileAt(c.x, c.y) != tile) return true;
    }
    return false;
}

// Reports nothing back, so the caller reveals the hint even when there is no inventory to charge.
// A type other than "hint" or "coin" charges nothing.
void BaseBoardController::ConsumeHint(const std::string& type) {
    if (!playerInventory) {
        Engine::Debug::LogWarning("[BoardController] No player inventory: the hint is not paid");
        return;
    }
    if (type == "hint") {
        playerInventory->AddCurrency<Hint>(-1, "hint_used", false);
        Analytics::LogGameCurrencyChangeEvent("Gameplay", "Hint", -1, playerInventory->Get<Hint>(), "hint_used");
    } else if (type == "coin") {
        // The price is looked up before the counter rises: with two hints bought so far, this one
        // costs the parity for 2 and the next one the parity for 3.
        const int price = RCService::GetHintCoinParityConfig()->GetHintCoinParity(_hintBoughtAmount);
        SetHintBoughtAmount(_hintBoughtAmount + 1);
        playerInventory->AddCurrency<Coin>(-price, "coin_used", false);
        Send<UpdateCurrencyButtonImmediate>();
        Analytics::LogGameCurrencyChangeEvent("Gameplay", "Coin", -price, playerInventory->Get<Coin>(), "coin_used_for_hint");
    }
}

// The payment is taken only once there is something to reveal: a refused hint costs nothing.
void BaseBoardController::HandleHintUsed(HintUsedSignal& signal) {
    // Each mode's branch below fills in `word` and `done`; the shared tail then logs the hint,
    // updates the button or the tilt timer and, for a completed letter hint, submits the word.
    if (_normalHintLocked || !_levelModel || _levelModel->placedWords.empty()) return;
    std::string word;
    bool done = false;
    if (LetterHintMode()) {
        if (!gameplayHintManager.IsValid()) {
            auto best = GetPossibleHintedWord();
            if (!best) {
                SendLogEntry("", {}, static_cast<int>(EntryType::HintUsed));
                Send<SetGameplayHintInteractableSignal>(false, true);
                return;
            }
            ConsumeHint(signal.type);
            word = *best;
            gameplayHintManager.Initialize(word, GameplayHintManager::VALID_BITMASK);
            if (newHintConfig->firstOpenIndices)
                for (int index : *newHintConfig->firstOpenIndices) gameplayHintManager.UnlockLetter(index);
            if (_views.hintStrip) _views.hintStrip->AnimateOpen(word, gameplayHintManager.UnlockedLetters(), 0);
        } else {
            // With no letter left to open, the request ends before the payment.
            if (gameplayHintManager.AllLettersUnlocked()) return;
            ConsumeHint(signal.type);
            // A copy is needed: the manager is cleared further down, before the word is submitted.
            word = *gameplayHintManager.Word();
            gameplayHintManager.UnlockRandomLetter(newHintConfig->randomOpenAmount);
            if (_views.hintStrip) _views.hintStrip->AnimateNewLettersOpened(gameplayHintManager.UnlockedLetters());
        }
        // Read after the unlocking, so even a first hint can complete a word, for instance when
        // the configured first letters cover all of a short one.
        done = gameplayHintManager.AllLettersUnlocked();
    } else {
        // A daily outline whose tiles left the board (found by another path) starts over on live tiles.
        if (boardHintManager.IsValid() && OutlineTilesLeftTheBoard()) boardHintManager.Clear();
        // A separate check rather than an else, so that an outline just cleared above falls
        // through and starts again with a new word in the same request.
        if (!boardHintManager.IsValid()) {
            auto best = GetPossibleHintedWord();
            if (!best) {
                SendLogEntry("", {}, static_cast<int>(EntryType::HintUsed));
                Send<SetGameplayHintInteractableSignal>(false, true);
                return;
            }
            const auto& tiles = FindTilesForWord(*best);
            if (!tiles || tiles->empty()) {
                SendLogEntry("", {}, static_cast<int>(EntryType::HintUsed));
                return;
            }
            ConsumeHint(signal.type);
            word = *best;
            // Starts with no tile open. The IncrementUsage() below opens the first step, so new
            // and continued outlines share the same path.
            boardHintManager.Initialize(word, *tiles, 0);
        } else {
            if (boardHintManager.AllTilesOpen()) {
                Send<SetGameplayHintInteractableSignal>(false, true);
                return;
            }
            ConsumeHint(signal.type);
            word = *boardHintManager.Word();
        }
        std::vector<HexagonTileController*> added = boardHintManager.IncrementUsage();
        for (HexagonTileController* tile : added) tile->SetHinted(true);
        // Just the newly opened tiles are animated. The direction is asked for after the
        // increment, so the pointer leads on from the new end of the outline.
        if (_views.animator) _views.animator->AnimateHintedTiles({added, boardHintManager.GetNextTileNeighbourDirection()});
        done = boardHintManager.AllTilesOpen();
    }
    SendLogEntry(word, {}, static_cast<int>(EntryType::HintUsed));
    // An unfinished hint restarts the tilt timer and a finished outline disables the button. A
    // finished letter hint does neither, as its word is submitted below.
    if (!done) Send<HintTiltTimerRefreshSignal>(false);
    else if (!LetterHintMode()) Send<SetGameplayHintInteractableSignal>(false, true);
    SkipLastSubmitAnimation();
    OnHintUsed();
    if (done && LetterHintMode()) {
        gameplayHintManager.Clear();
        std::vector<HexagonTileController*> tiles;
        // If the word has no path on the board, the list stays empty and the word is still
        // submitted, without the tile selection animation.
        if (const auto& found = FindTilesForWord(word)) tiles = *found;
        AutoSubmitHintedWord(word, tiles);
    }
}

// The word is registered before its animation starts, so the result does not depend on the
// animation finishing. Running animations are killed first; killing them later would also stop the
// selection begun here.
void BaseBoardController::AutoSubmitHintedWord(const std::string& word, const std::vector<HexagonTileController*>& tiles) {
    if (_views.animator) _views.animator->KillAllAnimations();
    SkipLastSubmitAnimation();
    AnimatePreview(word);
    SubmitCorrectWord(word, tiles);
    OnSubmitWord(word, tiles, WordSubmitType::Correct);
    OnAfterCorrectWordRegistered();
    if (_views.animator && !tiles.empty()) {
        PlaySelectionFeedback(static_cast<int>(tiles.size()));
        // The callback runs after this method may have returned, so it holds its own copies of the
        // word and the tiles.
        _views.animator->AnimateTilesSelect(tiles, [this, word, tiles] { AnimateCorrectWord(word, tiles); });
    } else {
        AnimateCorrectWord(word, tiles);
    }
}

// Only the hinted word itself ends a letter hint: a different word that happens to fit the revealed
// letters would throw away letters the player paid for.
bool BaseBoardController::CheckIfSubmittedWordIsHinted(const std::string& word) {
    // A regular hint set aside for a rewarded one is dropped once its own word is found; otherwise
    // WriteHintState() would save a hint for a solved word. This happens whatever the method goes
    // on to return.
    if (_hasRewardedHintSnapshot && _regularHintWordSnapshot == word) {
        _hasRewardedHintSnapshot = false;
        _regularHintWordSnapshot.clear();
        _regularHintUsageSnapshot = 0;
    }
    if (LetterHintMode()) {
        // In letter mode the board manager holds only a rewarded outline. Its result is ignored,
        // so the method can clear an outline and still return false because the letter hint is for
        // another word.
        ClearRewardedHintOutline(word);
        if (!gameplayHintManager.Word() || *gameplayHintManager.Word() != word || !gameplayHintManager.CheckWordIsValid(word)) return false;
        gameplayHintManager.Clear();
        if (_views.hintStrip) _views.hintStrip->AnimateWordGuessed(word);
    } else {
        if (!boardHintManager.WordIsHinted(word)) return false;
        _rewardedHintSequence.Kill();
        // The tiles are unmarked before Clear(), which would leave no list to go through.
        for (HexagonTileController* tile : boardHintManager.GetHintedTiles()) tile->SetHinted(false);
        boardHintManager.Clear();
        if (_views.animator) _views.animator->ClearHintedTiles();
    }
    OnHintedTilesCleared(word);
    return true;
}

// Ends an outline only for its own word. It also lifts the hint lock but sends no signal, so the
// button does not change until a later update.
bool BaseBoardController::ClearRewardedHintOutline(const std::string& word) {
    if (!boardHintManager.WordIsHinted(word)) return false;
    _rewardedHintSequence.Kill();
    for (HexagonTileController* tile : boardHintManager.GetHintedTiles()) tile->SetHinted(false);
    boardHintManager.Clear();
    if (_views.animator) _views.animator->ClearHintedTiles();
    _normalHintLocked = false;
    return true;
}

// Removes every entry equal to the word, so it cannot be hinted again, and leaves the button
// enabled only while other placed words remain and no lock is set.
void BaseBoardController::OnHintedTilesCleared(const std::string& word) {
    if (!_levelModel) return;
    auto& placed = _levelModel->placedWords;
    placed.erase(std::remove(placed.begin(), placed.end(), word), placed.end());
    SetNormalHintInteractable(!placed.empty(), true);
}

void BaseBoardController::SetupRewardedHintOutlineState(const std::string& word, const std::vector<HexagonTileController*>& tiles) {
    if (word.empty() || tiles.empty()) return;
    // In outline mode a rewarded hint takes over the manager of the regular one, so the regular
    // hint is put aside first. With CAT at usage 2 and a reward for DOG, the snapshot keeps CAT
    // and 2. A second reward does not overwrite it.
    if (!LetterHintMode() && !_hasRewardedHintSnapshot && boardHintManager.IsValid() && !boardHintManager.WordIsHinted(word)) {
        _hasRewardedHintSnapshot = true;
        _regularHintWordSnapshot = *boardHintManager.Word();
        _regularHintUsageSnapshot = boardHintManager.UsageCount();
    }
    boardHintManager.Initialize(word, tiles, 0);
    // Opens the whole word step by step. The second condition ends the loop if a step adds no
    // tile, which would otherwise repeat forever.
    while (!boardHintManager.AllTilesOpen() && !boardHintManager.IncrementUsage().empty()) {
    }
    for (HexagonTileController* tile : tiles) tile->SetHinted(true);
}

// The hint state is set up even without a board view; only the drawing is skipped. The appearing
// outline is kept in _rewardedHintSequence, so that finding the word can stop it midway.
void BaseBoardController::OutlineWordPersistently(const std::string& word, const std::vector<HexagonTileController*>& tiles) {
    if (word.empty() || tiles.empty()) return;
    SetupRewardedHintOutlineState(word, tiles);
    _rewardedHintSequence.Kill();
    BoardRenderingManager* manager = _views.boardView ? _views.boardView->GetBoardRenderingManager() : nullptr;
    if (!manager) return;
    Engine::Sequence appear;
    if (BoardRendererAnimator::GetHintTilesAppearAnimation(manager, tiles, appear)) {
        _rewardedHintSequence = Engine::Tweens::Sequence();
        _rewardedHintSequence.Append(appear);
    }
}

void BaseBoardController::RevealLettersInHintArea(const std::string& word, const std::vector<int>& firstIndices, int totalCount) {
    if (word.empty()) return;
    // A hint already open on the same word keeps its letters; a different word replaces it.
    if (!gameplayHintManager.Word() || *gameplayHintManager.Word() != word)
        gameplayHintManager.Initialize(word, GameplayHintManager::VALID_BITMASK);
    for (int index : firstIndices) gameplayHintManager.UnlockLetter(index);
    // Tops up with random letters to totalCount, counting those already open: one open letter and
    // a total of 3 unlock two more.
    if (gameplayHintManager.UnlockedLettersCount() < totalCount)
        gameplayHintManager.UnlockRandomLetter(totalCount - gameplayHintManager.UnlockedLettersCount());
    // A fully revealed word submits itself, but only after the strip has shown its letters.
    // Without a strip the callback runs at once, so the word is submitted either way.
    const bool all = gameplayHintManager.AllLettersUnlocked();
    std::function<void()> onComplete;
    if (all)
        onComplete = [this, word] {
            gameplayHintManager.Clear();
            std::vector<HexagonTileController*> tiles;
            if (const auto& found = FindTilesForWord(word)) tiles = *found;
            AutoSubmitHintedWord(word, tiles);
        };
    if (_views.hintStrip) _views.hintStrip->AnimateSpecialOpen(word, gameplayHintManager.UnlockedLetters(), 0.5f, std::move(onComplete));
    else if (onComplete) onComplete();
}

// Reads back what WriteHintState() stored, so both must run in the same hint mode. Old hints are
// cleared first, and an empty saved word leaves the board with none.
void BaseBoardController::RestoreHintManagers(const ::LevelModel& model) {
    gameplayHintManager.Clear();
    boardHintManager.Clear();
    if (model.lastHintedWord.empty()) return;
    if (LetterHintMode()) {
        gameplayHintManager.Initialize(model.lastHintedWord, GameplayHintManager::DataToBitmask(model.hintUsageCount));
        return;
    }
    std::optional<std::vector<HexagonTileController*>> tiles;
    if (const auto& found = FindTilesForWord(model.lastHintedWord)) tiles = *found;
    boardHintManager.Initialize(model.lastHintedWord, std::move(tiles), GameplayHintManager::DataToCount(model.hintUsageCount));
}

void BaseBoardController::WriteHintState(::LevelModel& model) const {
    if (LetterHintMode()) {
        model.lastHintedWord = gameplayHintManager.Word().value_or("");
        model.hintUsageCount = gameplayHintManager.IsValid() ? gameplayHintManager.GetUnlockedLettersBitmask() : 0;
    } else if (_hasRewardedHintSnapshot) {
        model.lastHintedWord = _regularHintWordSnapshot;
        model.hintUsageCount = _regularHintUsageSnapshot;
    } else {
        model.lastHintedWord = boardHintManager.Word().value_or("");
        model.hintUsageCount = boardHintManager.UsageCount();
    }
}

// Resets state only: tiles keep their hinted mark, and the strip and the drawn outline are left to
// the caller.
void BaseBoardController::ClearHintState() {
    _rewardedHintSequence.Kill();
    _hasRewardedHintSnapshot = false;
    _regularHintWordSnapshot.clear();
    _regularHintUsageSnapshot = 0;
    _normalHintLocked = false;
    gameplayHintManager.Clear();
    boardHintManager.Clear();
}

void BaseBoardController::PresentRestoredHint(bool outlineByLoadAnimation) {
    if (LetterHintMode()) {
        if (gameplayHintManager.IsValid() && _views.hintStrip)
            _views.hintStrip->AnimateOpen(*gameplayHintManager.Word(), gameplayHintManager.UnlockedLetters(), 0.5f);
        return;
    }
    if (!_views.animator) return;
    _views.animator->ClearHintedTiles();
    const auto tiles = boardHintManager.GetHintedTiles();
    // When the load animation draws the outline itself, it is not started here a second time. The
    // animator is still told the restored count below, in both cases.
    if (!tiles.empty() && !outlineByLoadAnimation)
        _views.animator->AnimateHintedTiles({tiles, boardHintManager.GetNextTileNeighbourDirection()});
    _views.animator->SetAlreadyHintedTilesCount(boardHintManager.UsageCount());
}
