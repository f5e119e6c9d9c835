/*
 * Turns the bytes of a level file into a LevelModel and decides whether a saved model of the same
 * level may be continued. Both strategies are used in one order: CreateLevelModel gives the fresh
 * model, RestoreSavedLevel offers the save, CompareSavedAndCurrentLevel tests that its board fits,
 * and CheckSavedProgress then goes through its words. That last step edits the saved model in
 * place, so a save it refuses must be dropped. A normal save keeps its full board and has its
 * points recounted, while a daily save has lost the tiles of its found words and is checked by
 * counting letters.
 */
#include "game/gameplay/LevelLoadingStrategy.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Debug.h"
#include "game/gameplay/BaseBoardController.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/SavedLevel.h"
#include "game/gameplay/Utf.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Converts one UTF-16 unit, so a tile holds a single letter even where its UTF-8 text is several
// bytes long.
std::string LetterText(char16_t letter) { return Utf::ToUtf8(std::u16string(1, letter)); }

// The flag is tested before the save is read, so a save left over from a finished level is not
// offered. The word list comes from the caller, which keeps totalWords in step with the current
// file even if the save holds an older list.
std::shared_ptr<LevelModel> OfferSaved(const char* unfinishedKey, GameMode mode, const std::vector<std::string>& currentWords) {
    if (!PersistentDataService::GetBool(unfinishedKey)) return nullptr;
    auto saved = SavedLevel::Read(mode);
    if (!saved) return nullptr;
    saved->totalWords = currentWords;
    return saved;
}

// Returns a pointer into the model's own vector, valid only while tilesModels is not changed, or
// null where the cell has no tile.
const HexagonTileModel* TileAt(const LevelModel& model, int x, int y) {
    for (const auto& tile : model.tilesModels)
        if (tile.x == x && tile.y == y) return &tile;
    return nullptr;
}

bool Holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The saved placed words that the file places, in the saved order (a hint may have taken some out).
void KeepFilePlacedWords(LevelModel& saved, const LevelModel& fresh) {
    std::erase_if(saved.placedWords, [&](const std::string& word) { return !Holds(fresh.placedWords, word); });
}

void LogRefused(const std::string& why) { Engine::Debug::LogWarning("[LevelService] Saved level not restored: " + why); }

}  // namespace

// Every load attempt overwrites the flag, so it describes the last folder tried. No suffix, or any
// other one, switches it off.
void LevelBoardExtendedService::OnLevelLoaded(const std::optional<std::string>& suffix) {
    _IsActive = suffix && *suffix == SUFFIX;
}

// ---- Normal ----

std::shared_ptr<LevelModel> NormalLevelLoadingStrategy::CreateLevelModel(int levelNumber, const std::vector<uint8_t>& bytes) const {
    NormalLevelDataBinary file;
    file.Deserialize(bytes);
    auto model = std::make_shared<LevelModel>();
    model->tilesModels.reserve(file.tiles.size());
    for (const auto& tile : file.tiles)
        model->tilesModels.emplace_back(LetterText(tile.letter), tile.coordinate.x, tile.coordinate.y, false, 1);
    model->placedWords.reserve(file.placedWords.size());
    for (const auto& word : file.placedWords) model->placedWords.push_back(word.word);
    // Starts as a copy of the placed words; for a restored save OfferSaved sets the same list
    // again.
    model->totalWords = model->placedWords;
    model->requiredPoints = file.requiredPoints;
    // The badge difficulty depends on the remote config and the player's progress, while the tag
    // below depends on the file alone. The two can therefore differ for one level.
    model->difficulty = GetLevelDifficulty(file.levelDifficulty, levelNumber);
    model->tag = ConvertDifficultyToTag(file.levelDifficulty);
    model->p = ConvertDurationsToP(file.durationsForSegmentation);
    model->width = 5;
    // Reads the flag set by the latest OnLevelLoaded, so the file must be loaded right before this
    // call. The board has 5 x 6 = 30 cells when extended, else 5 x 4 = 20.
    model->height = LevelBoardExtendedService::GetIsActive() ? 6 : 4;
    return model;
}

std::shared_ptr<LevelModel> NormalLevelLoadingStrategy::RestoreSavedLevel(const LevelModel&, const std::vector<std::string>& currentWords) const {
    return OfferSaved(GetUnfinishedKey(), GameMode::Normal, currentWords);
}

// The save must hold as many tiles as the fresh board, each with the same letter in the same cell.
// The saved model is not const because its tile multipliers are reset on the way, even when a
// later tile fails.
bool NormalLevelLoadingStrategy::CompareSavedAndCurrentLevel(LevelModel* saved, const LevelModel* current) const {
    if (!saved || !current) return false;
    if (saved->tilesModels.size() != current->tilesModels.size()) return false;
    // Both sides must carry the scaled points. If the file says 50 and the multiplier is 1.5, the
    // save holds 75 and the fresh model must already be at 75, or a good save is refused.
    if (saved->requiredPoints != current->requiredPoints) return false;
    if (saved->width != current->width || saved->height != current->height) return false;
    for (auto& tile : saved->tilesModels) {
        tile.multiplier = 1;
        const HexagonTileModel* fresh = TileAt(*current, tile.x, tile.y);
        if (!fresh || fresh->letter != tile.letter) return false;
    }
    return true;
}

// Rebuilds the progress from the found words instead of taking the saved total: each word is
// checked, traced on the fresh board and scored again. Call it after CompareSavedAndCurrentLevel,
// which guarantees that both models have the same letters and required points.
bool NormalLevelLoadingStrategy::CheckSavedProgress(LevelModel& saved, const LevelModel& fresh, const WordCheck& isWord) const {
    BoardData grid(fresh);
    std::vector<std::string> kept;
    int points = 0;
    for (const auto& word : saved.foundWords) {
        // A repeated word counts once, otherwise its points would be added twice.
        if (Holds(kept, word)) continue;
        const std::u16string letters = Utf::ToUtf16(word);
        // Without a word graph yet only the length rule of the word check applies.
        if (isWord ? !isWord(word) : letters.size() < 3) continue;
        if (!grid.FindTilesForWord(letters)) continue;
        kept.push_back(word);
        // The score goes by UTF-16 length, not by bytes, so an accented letter that takes two
        // bytes in UTF-8 still counts as one.
        points += BaseBoardController::ScoreOfLength(static_cast<int>(letters.size()));
    }
    // Dropped words or a different total only cause a warning; the save goes on with the corrected
    // values.
    if (kept.size() != saved.foundWords.size() || points != saved.currentPoints)
        Engine::Debug::LogWarning("[LevelService] Saved level: kept " + std::to_string(kept.size()) + " of " +
                                  std::to_string(saved.foundWords.size()) + " found words, " + std::to_string(points) + " points instead of " +
                                  std::to_string(saved.currentPoints));
    saved.foundWords = std::move(kept);
    saved.currentPoints = points;
    KeepFilePlacedWords(saved, fresh);
    saved.hintBoughtAmount = std::max(0, saved.hintBoughtAmount);
    // The winning word ends the level and clears the flag: a save that has already won was never unfinished.
    if (saved.requiredPoints > 0 && points >= saved.requiredPoints) {
        LogRefused(std::to_string(points) + " points already reach the " + std::to_string(saved.requiredPoints) + " required");
        return false;
    }
    return true;
}

Difficulty NormalLevelLoadingStrategy::GetLevelDifficulty(int fileDifficulty, int levelNumber) {
    auto badge = RCService::GetDifficultyBadgeConfig();
    // The gate uses the player's stored level, not levelNumber, which names the file and can be
    // lower when earlier files are replayed.
    if (!badge->isActive || PersistentDataService::GetInt("CurrentLevel") < badge->hardFirstLevel) return Difficulty::Normal;
    if (fileDifficulty == 2) return Difficulty::VeryHard;
    if (fileDifficulty == 1) return Difficulty::Hard;
    if (fileDifficulty >= 0) return Difficulty::Normal;
    // Reached only for a negative file difficulty, where the last digit decides: 14 is Hard, 19 is
    // VeryHard, 15 is Normal. Adding 10 before the second remainder keeps the digit within 0 to 9
    // for negative numbers too.
    int last = ((levelNumber % 10) + 10) % 10;
    if (last == 4) return Difficulty::Hard;
    if (last == 9) return Difficulty::VeryHard;
    return Difficulty::Normal;
}

// A file without a difficulty gets no tag, even where the last-digit rule gives it a badge.
std::optional<std::string> NormalLevelLoadingStrategy::ConvertDifficultyToTag(int fileDifficulty) {
    switch (fileDifficulty) {
        case 0: return "N";
        case 1: return "H";
        case 2: return "VH";
        default: return std::nullopt;
    }
}

// Uses the first two durations only: {3, 7, 9} becomes "3-7", and a list with fewer than two gives
// nothing.
std::optional<std::string> NormalLevelLoadingStrategy::ConvertDurationsToP(const std::optional<std::vector<int>>& durations) {
    if (!durations || durations->size() < 2) return std::nullopt;
    return std::to_string((*durations)[0]) + "-" + std::to_string((*durations)[1]);
}

// ---- Daily ----

std::shared_ptr<LevelModel> DailyPuzzleLevelLoadingStrategy::CreateLevelModel(int levelNumber, const std::vector<uint8_t>& bytes) const {
    DailyLevelDataBinary file;
    file.Deserialize(bytes);
    auto model = std::make_shared<LevelModel>();
    std::set<std::pair<int, int>> used;
    for (const auto& word : file.words) {
        for (const auto& tile : word.tiles) {
            // One tile per cell: the renderer maps each cell to one tile view.
            if (!used.emplace(tile.coordinate.x, tile.coordinate.y).second)
                throw LevelDataError("daily level " + std::to_string(levelNumber) + ": cell (" + std::to_string(tile.coordinate.x) +
                                     ", " + std::to_string(tile.coordinate.y) + ") is used by two words");
            model->tilesModels.emplace_back(LetterText(tile.letter), tile.coordinate.x, tile.coordinate.y, false, 1);
        }
        model->placedWords.push_back(word.word);
    }
    model->totalWords = model->placedWords;
    model->width = 7;
    model->height = 8;
    model->difficulty = Difficulty::Normal;
    model->requiredPoints = file.requiredPoints;
    // The daily comparison relies on this number to tell one puzzle's save from another's.
    model->levelId = levelNumber;
    model->category = file.category;
    return model;
}

std::shared_ptr<LevelModel> DailyPuzzleLevelLoadingStrategy::RestoreSavedLevel(const LevelModel&, const std::vector<std::string>& currentWords) const {
    return OfferSaved(GetUnfinishedKey(), GameMode::DailyPuzzle, currentWords);
}

bool DailyPuzzleLevelLoadingStrategy::CompareSavedAndCurrentLevel(LevelModel* saved, const LevelModel* current) const {
    if (!saved || !current) return false;
    if (saved->levelId != current->levelId || saved->category != current->category || saved->width != current->width ||
        saved->height != current->height)
        return false;
    // The tile counts are not compared here, because found words have taken tiles away; it is
    // enough that each tile left is still in the file. CheckSavedProgress does the counting.
    for (const auto& tile : saved->tilesModels) {
        const HexagonTileModel* fresh = TileAt(*current, tile.x, tile.y);
        if (!fresh || fresh->letter != tile.letter) return false;
    }
    return true;
}

bool DailyPuzzleLevelLoadingStrategy::CheckSavedProgress(LevelModel& saved, const LevelModel& fresh, const WordCheck&) const {
    std::vector<std::string> found;
    std::size_t foundLetters = 0;
    for (const auto& word : saved.foundWords) {
        if (Holds(found, word)) continue;
        // Unlike on a normal board, a foreign word cannot just be dropped: the tiles it removed
        // would stay missing and the puzzle could not be completed.
        if (!Holds(fresh.placedWords, word)) {
            LogRefused("\"" + word + "\" is not a word of daily puzzle " + std::to_string(fresh.levelId));
            return false;
        }
        found.push_back(word);
        foundLetters += Utf::ToUtf16(word).size();
    }
    // Also refuses when the puzzle places no words, as 0 >= 0 holds.
    if (found.size() >= fresh.placedWords.size()) {
        LogRefused("every word of daily puzzle " + std::to_string(fresh.levelId) + " is found");
        return false;
    }
    // Tiles left plus letters found must give the full board: with 40 tiles in the file and one
    // five-letter word found, the save must hold 35.
    if (saved.tilesModels.size() + foundLetters != fresh.tilesModels.size()) {
        LogRefused(std::to_string(saved.tilesModels.size()) + " tiles left after " + std::to_string(found.size()) + " found words");
        return false;
    }
    saved.foundWords = std::move(found);
    KeepFilePlacedWords(saved, fresh);
    saved.hintBoughtAmount = std::max(0, saved.hintBoughtAmount);
    return true;
}

// Type descriptions of LevelLoadingStrategy.h.
LEXORA_TYPE(ILevelLoadingStrategy, "ILevelLoadingStrategy") { t.NoFactory(); }
LEXORA_TYPE(NormalLevelLoadingStrategy, "NormalLevelLoadingStrategy") { t.Interface<ILevelLoadingStrategy>(); }
LEXORA_TYPE(DailyPuzzleLevelLoadingStrategy, "DailyPuzzleLevelLoadingStrategy") { t.Interface<ILevelLoadingStrategy>(); }
