#include "framework/core/Language.h"

#include <charconv>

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
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return static_cast<Language>(number);
}

}  // namespace Quenor::Ostrel::GameData
