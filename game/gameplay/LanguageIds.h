// The game's language ids and the checks a stored id or folder suffix passes before it names a file.
#pragma once

#include <array>
#include <string_view>

namespace LanguageIds {
inline constexpr std::array<std::string_view, 20> All{"EN", "PL", "ES", "TR", "BU", "BR", "DE", "NL", "ID", "SE",
                                                     "SK", "CS", "IT", "RU", "HU", "GR", "FR", "FI", "UK", "RO"};
// One of the twenty ids, exactly.
bool IsKnown(std::string_view id);
// A level folder suffix: '_' then 1 to 32 ASCII letters, digits or '_'.
bool IsValidFolderSuffix(std::string_view suffix);
}  // namespace LanguageIds
