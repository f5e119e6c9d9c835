/*
 * Checks that a list of words also catches their inflected forms, and spares words that merely
 * look similar, in each language that has rules. A table holds the words per language; for each
 * row the test builds a small dictionary, fills an InflectedList from the listed words and asks it
 * about the forms. The second test looks at the endings alone. Both walk LanguageRules::All(), so
 * a newly added language fails here until it has a table row and endings.
 */
#include "game/gameplay/Utf.h"
#include "tools/Inflections.h"
#include "tools/LanguageRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A false entry is a near miss: CUMIN starts like CUM but is another word and must not be caught.
struct Form {
    const char* word;
    bool matches;
};

// Per language: listed words, further dictionary words the forms pass through, and forms that must
// (or must not) match the list. Words are written as the language's rules write them.
struct LanguageCase {
    const char* lang;
    // Listed words go into both the list and the dictionary, the others into the dictionary alone.
    // OROSPULAR is such a step: it links the listed OROSPU to the form OROSPULARDAN.
    std::vector<const char*> listed, dictionary;
    std::vector<Form> forms;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<LanguageCase>& Cases() {
    static const std::vector<LanguageCase> cases = {
        {"EN", {"SLUT", "FUCK", "PISSING", "DICK", "ASS", "CUM", "PUBES"}, {"SPICE", "ASSES"},
         {{"SLUTS", true}, {"FUCKED", true}, {"FUCKING", true}, {"PISS", true}, {"PISSED", true}, {"DICKS", true},
          {"CUMMING", true}, {"ASSESS", false}, {"CUMIN", false}, {"SPICES", false}, {"PUB", false}}},
        {"DE", {"FICKEN", "HURE", "ARSCH", "NACKT"}, {}, {{"FICKT", true}, {"GEFICKT", true}, {"FICKTE", true}, {"HUREN", true}, {"ARSCHES", true}, {"NACKTE", true}, {"NACKEN", false}}},
        {"NL", {"NEUKEN", "HOER", "KUT"}, {}, {{"NEUKT", true}, {"GENEUKT", true}, {"HOEREN", true}, {"KUTTEN", true}, {"KUST", false}}},
        {"SE", {"KUK", "FITTA", "KNULLA"}, {}, {{"KUKAR", true}, {"FITTOR", true}, {"KNULLADE", true}, {"KNULLAT", true}}},
        {"ES", {"PUTA", "FOLLAR"}, {}, {{"PUTAS", true}, {"FOLLADO", true}, {"FOLLANDO", true}, {"PATAS", false}}},
        {"BR", {"PUTA", "FODER"}, {}, {{"PUTAS", true}, {"FODIDO", true}, {"FODENDO", true}}},
        {"IT", {"CAZZO", "STRONZE", "FOTTERE", "FICA"}, {}, {{"CAZZI", true}, {"STRONZA", true}, {"FOTTUTO", true}, {"FICO", false}}},
        {"FR", {"SALOPE", "BAISER"}, {}, {{"SALOPES", true}, {"BAISE", true}, {"BAISEE", true}}},
        {"PL", {"KURWA", "JEBAĆ"}, {}, {{"KURWY", true}, {"KURWIE", true}, {"JEBANY", true}}},
        {"CS", {"KURVA", "MRDAT"}, {}, {{"KURVY", true}, {"MRDAL", true}}},
        {"SK", {"KURVA", "JEBAŤ"}, {}, {{"KURVOU", true}, {"JEBAL", true}}},
        {"RU", {"СУКА", "ЕБАТЬ"}, {}, {{"СУКИ", true}, {"ЕБАЛ", true}, {"СУП", false}}},
        {"UK", {"СУКА"}, {}, {{"СУКИ", true}, {"СУКОЮ", true}}},
        {"BU", {"КУРВА"}, {}, {{"КУРВИ", true}, {"КУРВАТА", true}}},
        {"GR", {"ΜΑΛΑΚΑΣ", "ΠΟΥΤΑΝΑ"}, {}, {{"ΜΑΛΑΚΕΣ", true}, {"ΠΟΥΤΑΝΕΣ", true}}},
        {"RO", {"CURVĂ", "PULĂ"}, {}, {{"CURVE", true}, {"CURVELE", true}, {"PULA", true}}},
        {"ID", {"KONTOL", "ENTOT"}, {}, {{"KONTOLNYA", true}, {"DIENTOT", true}}},
        {"TR", {"OROSPU", "TAŞAK", "SİK"}, {"OROSPULAR"}, {{"OROSPULARDAN", true}, {"TAŞAĞI", true}, {"SİKİ", true}, {"SİKKE", false}}},
        {"HU", {"KURVA", "FASZ"}, {"KURVÁK"}, {{"KURVÁKAT", true}, {"FASZOK", true}, {"FASZBAN", true}}},
        {"FI", {"VITTU", "PASKA"}, {}, {{"PASKAT", true}, {"PASKASSA", true}, {"VITTUJA", true}}},
    };
    return cases;
}

// Listed words and their inflected forms, in every language.
TEST(Inflections, FormsOfListedWordsMatchTheList) {
    std::set<std::string> covered;
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.lang);
        const LanguageRules* rules = LanguageRules::Find(c.lang);
        ASSERT_NE(rules, nullptr);
        covered.insert(c.lang);
        std::set<std::u16string> dictionary;
        for (const char* w : c.listed) dictionary.insert(Utf::ToUtf16(w));
        for (const char* w : c.dictionary) dictionary.insert(Utf::ToUtf16(w));
        // Forms that must not match are put into the dictionary too, so a refusal comes from the
        // matching itself and not from the word being unknown.
        for (const auto& f : c.forms) dictionary.insert(Utf::ToUtf16(f.word));
        // The callback holds a reference to dictionary, which is complete by now and, being
        // declared earlier, outlives the list.
        InflectedList list(*rules, [&](const std::u16string& w) { return dictionary.count(w) != 0; });
        for (const char* w : c.listed) list.Add(Utf::ToUtf16(w));
        for (const auto& f : c.forms) EXPECT_EQ(list.Matches(Utf::ToUtf16(f.word)), f.matches) << f.word;
    }
    // Guards the table itself: without this, a language with no row would pass unnoticed.
    for (const auto& r : LanguageRules::All()) EXPECT_TRUE(covered.count(r.id)) << r.id << " has no inflection cases";
}

// The endings of every language are written in its own alphabet, so they can match its words at all.
TEST(Inflections, EveryLanguageHasEndingsInItsAlphabet) {
    for (const auto& r : LanguageRules::All()) {
        // Nothing is added to the list and the dictionary is empty, so the endings have to come
        // from the language's rules alone.
        InflectedList list(r, [](const std::u16string&) { return false; });
        EXPECT_FALSE(list.Endings().empty()) << r.id;
        for (const auto& e : list.Endings())
            for (char16_t c : e.prefix + e.suffix + e.base) EXPECT_TRUE(r.InAlphabet(c)) << r.id << " " << Utf::ToUtf8(e.suffix);
    }
}

}  // namespace
