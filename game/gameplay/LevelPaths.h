// Resource paths of level files, built only from a known language id and a well-formed folder suffix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "spgamedata/<lang>/<n>" or "spgamedata/<lang>/<suffix>/<n>"; nothing when the id or suffix could leave the folder.
std::optional<std::string> LevelResourcePath(std::string_view languageId, std::string_view suffix, int levelNumber);
