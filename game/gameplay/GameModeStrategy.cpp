/*
 * Implements the word check of each mode: normal play asks the dictionary and ignores the placed
 * words, while the daily puzzle accepts just the level's placed words and ignores the dictionary.
 */
#include "game/gameplay/GameModeStrategy.h"

#include <algorithm>

#include "game/gameplay/DictionaryService.h"
#include "engine/core/TypeRegistry.h"

bool NormalModeStrategy::ValidateWord(std::string_view word, const std::vector<std::string>*,
                                      const DictionaryService* dictionaryService) const {
    // Without a dictionary, every word is rejected.
    return dictionaryService && dictionaryService->CheckIsWordValid(word);
}

bool DailyPuzzleModeStrategy::ValidateWord(std::string_view word, const std::vector<std::string>* placedWords,
                                           const DictionaryService*) const {
    // The match is exact, byte by byte, so case matters; a null list rejects every word.
    return placedWords && std::find(placedWords->begin(), placedWords->end(), word) != placedWords->end();
}

// Type descriptions of GameModeStrategy.h.
LEXORA_TYPE(IGameModeStrategy, "IGameModeStrategy") { t.NoFactory(); }
LEXORA_TYPE(NormalModeStrategy, "NormalModeStrategy") { t.Interface<IGameModeStrategy>(); }
LEXORA_TYPE(DailyPuzzleModeStrategy, "DailyPuzzleModeStrategy") { t.Interface<IGameModeStrategy>(); }
