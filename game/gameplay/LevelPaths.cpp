/*
 * Joins a level path only after the language, number and folder have passed their checks; an empty
 * suffix skips the folder part, and level 0 is accepted.
 */
#include "game/gameplay/LevelPaths.h"

#include "game/gameplay/LanguageIds.h"

std::optional<std::string> LevelResourcePath(std::string_view languageId, std::string_view suffix, int levelNumber) {
    if (!LanguageIds::IsKnown(languageId) || levelNumber < 0) return std::nullopt;
    if (!suffix.empty() && !LanguageIds::IsValidFolderSuffix(suffix)) return std::nullopt;
    std::string path = "spgamedata/" + std::string(languageId) + "/";
    if (!suffix.empty()) path += std::string(suffix) + "/";
    return path + std::to_string(levelNumber);
}
