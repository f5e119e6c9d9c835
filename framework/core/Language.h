// The framework's own language enumeration (distinct from the game's languages).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"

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

LEXORA_TYPE(Language, "Quenor.Ostrel.GameData.Language") {
    t.Module("Quenor.Ostrel")
        .Value("Afrikaans", Language::Afrikaans).Value("Arabic", Language::Arabic).Value("Bulgarian", Language::Bulgarian)
        .Value("Chinese", Language::Chinese).Value("Czech", Language::Czech).Value("Danish", Language::Danish)
        .Value("Dutch", Language::Dutch).Value("English", Language::English).Value("Finnish", Language::Finnish)
        .Value("French", Language::French).Value("German", Language::German).Value("Greek", Language::Greek)
        .Value("Hebrew", Language::Hebrew).Value("Hungarian", Language::Hungarian).Value("Icelandic", Language::Icelandic)
        .Value("Indonesian", Language::Indonesian).Value("Italian", Language::Italian).Value("Japanese", Language::Japanese)
        .Value("Korean", Language::Korean).Value("Latvian", Language::Latvian).Value("Lithuanian", Language::Lithuanian)
        .Value("Norwegian", Language::Norwegian).Value("Polish", Language::Polish)
        .Value("PortuguesePortugal", Language::PortuguesePortugal).Value("Romanian", Language::Romanian)
        .Value("Russian", Language::Russian).Value("SerboCroatian", Language::SerboCroatian).Value("Slovak", Language::Slovak)
        .Value("Slovenian", Language::Slovenian).Value("Spanish", Language::Spanish).Value("Swedish", Language::Swedish)
        .Value("Thai", Language::Thai).Value("Turkish", Language::Turkish).Value("Ukrainian", Language::Ukrainian)
        .Value("Albanian", Language::Albanian).Value("Azerbaijani", Language::Azerbaijani).Value("Kazakh", Language::Kazakh)
        .Value("Malay", Language::Malay).Value("Portuguese", Language::Portuguese).Value("Persian", Language::Persian)
        .Value("Uzbek", Language::Uzbek).Value("Vietnamese", Language::Vietnamese)
        .Value("SpanishLatinAmerica", Language::SpanishLatinAmerica);
}

}  // namespace Quenor::Ostrel::GameData
