// The framework's own language enumeration (distinct from the game's languages).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel::GameData {

enum class Language {
    Afrikaans = 0, Arabic = 1, Bulgarian = 4, Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10,
    Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26,
    Polish = 27, PortuguesePortugal = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32,
    Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Albanian = 39,
    Azerbaijani = 40, Kazakh = 41, Malay = 42, Portuguese = 43, Persian = 44, Uzbek = 45, Vietnamese = 46,
    SpanishLatinAmerica = 47,
};

// The member's name ("Turkish"); the number as text for a value with no member.
std::string LanguageName(Language language);
// A member name (letter case significant) or a member's number; none otherwise.
std::optional<Language> ParseLanguage(std::string_view text);

LEXORA_DECLARE_TYPE(Language);

}  // namespace Quenor::Ostrel::GameData
