/*
 * Compares ids exactly, case included, and tests suffixes character by character.
 */
#include "game/gameplay/LanguageIds.h"

#include <algorithm>

namespace LanguageIds {

bool IsKnown(std::string_view id) { return std::find(All.begin(), All.end(), id) != All.end(); }

bool IsValidFolderSuffix(std::string_view s) {
    // The size test comes first, so s[0] exists; 33 is the underscore plus 32 characters.
    if (s.size() < 2 || s.size() > 33 || s[0] != '_') return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace LanguageIds
