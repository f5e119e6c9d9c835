/*
 * Checks what each language's rules make of a whole source word, either its upper-case spelling or
 * nothing when the word is dropped, and how many languages there are.
 */
#include "game/gameplay/Utf.h"
#include "tools/LanguageRules.h"

#include <gtest/gtest.h>

TEST(LanguageRules, UpperCasesByTheLanguagesRules) {
    struct Case {
        const char* lang;
        const char* source;
        const char* expected;  // "" when the word is dropped
    };
    const Case cases[] = {
        {"TR", "kişi", "KİŞİ"},       {"TR", "ılık", "ILIK"},      {"EN", "kiss", "KISS"},
        {"GR", "λόγος", "ΛΟΓΟΣ"},     {"GR", "πιάνω", "ΠΙΑΝΩ"},    {"DE", "straße", "STRASSE"},
        {"DE", "Haus", "HAUS"},       {"EN", "Paris", ""},         {"EN", "NASA", ""},
        {"EN", "don't", ""},          {"EN", "co-op", ""},         {"EN", "r2d2", ""},
        {"EN", "ox", ""},             {"ES", "canción", "CANCION"}, {"ES", "niño", "NIÑO"},
        {"FR", "cœur", "COEUR"},      {"RU", "ёлка", "ЕЛКА"},      {"RO", "şcoală", "ȘCOALĂ"},
        {"PL", "źdźbło", "ŹDŹBŁO"},   {"PL", "taxi", ""},          {"UK", "їжак", "ЇЖАК"},
        {"BU", "мъж", "МЪЖ"},         {"SE", "sjö", "SJÖ"},        {"HU", "erdő", "ERDŐ"},
        {"CS", "dům", "DŮM"},         {"EN", "naïve", "NAIVE"},    {"TR", "Ankara", ""},
    };
    for (const auto& c : cases) {
        const LanguageRules* rules = LanguageRules::Find(c.lang);
        ASSERT_NE(rules, nullptr) << c.lang;
        auto got = rules->Normalise(Utf::ToUtf16(c.source));
        // A dropped word is turned into an empty string so that it can be compared with the table.
        EXPECT_EQ(got ? Utf::ToUtf8(*got) : std::string(), c.expected) << c.lang << " " << c.source;
    }
}

TEST(LanguageRules, EveryLanguageHasRules) {
    // Adding a language means raising this number.
    EXPECT_EQ(LanguageRules::All().size(), 20u);
}
