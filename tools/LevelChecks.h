// The validator's checks of one level against the generator's promises: each throws std::runtime_error
// naming what is broken.
#pragma once

#include "game/gameplay/DictionaryService.h"
#include "tools/LanguageRules.h"
#include "tools/WordLists.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LevelChecks {
void Check(bool ok, const std::string& what);
// A placed word: at least three letters, in the dictionary, common and not offensive.
void CheckPlaceable(const DictionaryService::DawgGraph& g, const WordLists& lists, const std::u16string& word,
                    const std::string& text);
void ValidateNormal(const DictionaryService::DawgGraph& g, const LanguageRules& rules, const WordLists& lists,
                    const std::vector<uint8_t>& bytes, int level, const std::u16string& tutorialWord);
// A daily level is named after its theme (the level number's, tools/WordLists.h) and places only its words.
void ValidateDaily(const DictionaryService::DawgGraph& g, const LanguageRules& rules, const WordLists& lists,
                   const std::vector<DailyTheme>& themes, const std::vector<uint8_t>& bytes, int level);
}  // namespace LevelChecks
