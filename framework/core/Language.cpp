/*
 * Converts framework languages to and from text by walking the members registered in the type
 * description at the end. The names given there are the strings both functions produce and accept,
 * and the localization code uses them as keys to its table paths and as the stored language
 * choice. Numbers are the fallback in both directions, so a value without a registered name still
 * survives a round trip.
 */
#include "framework/core/Language.h"

#include <charconv>
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::GameData {

std::string LanguageName(Language language) {
    for (const auto& m : Engine::TypeOf<Language>().EnumMembers())
        if (m.value == static_cast<std::int64_t>(language)) return m.name;
    return std::to_string(static_cast<int>(language));
}

std::optional<Language> ParseLanguage(std::string_view text) {
    for (const auto& m : Engine::TypeOf<Language>().EnumMembers())
        if (m.name == text) return static_cast<Language>(m.value);
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The number has to fill the whole text: "10" gives English, while "10x" stops at the x, "+10"
    // does not parse and a value too large for int sets ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // The number is not matched against the members; Localization::GetLanguage later turns away a
    // stored value that has no table.
    return static_cast<Language>(number);
}

}  // namespace Quenor::Ostrel::GameData

// Type descriptions of Language.h.
namespace Quenor::Ostrel::GameData {
// Renaming an entry also changes the stored form: a choice saved under the old name no longer
// parses, and Localization::GetLanguage deletes it.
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
