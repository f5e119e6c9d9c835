/*
 * Looks the language up in a fixed switch and keeps no state, so one language gives the same code
 * on every call.
 */
#include "game/gameplay/share/LanguageCodeMapper.h"

std::string LanguageCodeMapper::ToIso(Quenor::Ostrel::GameData::Language language) {
    using L = Quenor::Ostrel::GameData::Language;
    switch (language) {
        case L::Arabic: return "ar";
        case L::Bulgarian: return "bg";
        case L::Chinese: return "zh";
        case L::Czech: return "cs";
        case L::Danish: return "da";
        case L::Dutch: return "nl";
        case L::English: return "en";
        case L::Finnish: return "fi";
        case L::German: return "de";
        case L::Greek: return "el";
        case L::Hungarian: return "hu";
        case L::Indonesian: return "id";
        case L::Italian: return "it";
        case L::Japanese: return "ja";
        case L::Korean: return "ko";
        case L::Norwegian: return "no";
        // Besides English this is the only case a link from LevelShareService can carry, because
        // its Share refuses other languages before asking for a code.
        case L::Turkish: return "tr";
        case L::Polish: return "pl";
        case L::Portuguese: return "pt";
        case L::Romanian: return "ro";
        case L::Russian: return "ru";
        case L::Slovak: return "sk";
        case L::Spanish: return "es";
        case L::Swedish: return "sv";
        case L::Thai: return "th";
        case L::Ukrainian: return "uk";
        case L::French: return "fr";
        // A language added to the enum without a case here still compiles and is labelled English,
        // with no warning at run time.
        default: return "en";
    }
}
