/*
 * Turns source words into the upper-case spelling a language uses, or rejects them. The language
 * table is built once and handed out by reference, and Find returns a pointer into it. Normalise
 * first refuses stray capitals, then maps letter by letter, going through Letter for whatever the
 * plain a to z shortcut does not cover, and last checks length and alphabet on the result. Letter
 * falls back on StripMarks only where the language writes marks plain and its alphabet lacks the
 * capital.
 */
#include "tools/LanguageRules.h"

#include <algorithm>
#include <iterator>

#include "game/gameplay/Utf.h"
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {
const std::u16string kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// True only for a character that lower-casing changes, so digits, hyphens and lower-case letters
// do not count as capitals.
bool IsUpper(char16_t c) { return Utf::ToLowerInvariant(c) != c; }

std::vector<LanguageRules> Make() {
    std::vector<LanguageRules> r;
    auto add = [&](std::string id, std::u16string alphabet, bool caps = false) {
        // These write a letter their alphabet lacks plain: "è" as E, "ё" as Е, "ά" as Α.
        static const std::u16string plain[] = {u"EN", u"ES", u"BR", u"FR", u"IT", u"NL", u"ID", u"GR", u"RU"};
        bool writesPlain = std::find(std::begin(plain), std::end(plain), Utf::ToUtf16(id)) != std::end(plain);
        r.push_back({std::move(id), std::move(alphabet), caps, writesPlain});
    };
    add("EN", kLatin);
    add("PL", u"AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ");
    add("ES", kLatin + u"Ñ");
    add("TR", u"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    add("BU", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ");
    add("BR", kLatin);
    add("DE", kLatin + u"ÄÖÜ", true);
    add("NL", kLatin);
    add("ID", kLatin);
    add("SE", kLatin + u"ÅÄÖ");
    add("SK", kLatin + u"ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");
    add("CS", kLatin + u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    add("IT", kLatin);
    add("RU", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    add("HU", kLatin + u"ÁÉÍÓÖŐÚÜŰ");
    add("GR", u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
    add("FR", kLatin);
    add("FI", kLatin + u"ÅÄÖ");
    add("UK", u"АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ");
    add("RO", kLatin + u"ĂÂÎȘȚ");
    return r;
}
}  // namespace

const std::vector<LanguageRules>& LanguageRules::All() {
    // Built on first use and not changed after, so pointers from Find stay valid while the program
    // runs.
    static const std::vector<LanguageRules> all = Make();
    return all;
}

const LanguageRules* LanguageRules::Find(std::string_view id) {
    for (const auto& r : All())
        if (r.id == id) return &r;
    return nullptr;
}

static std::u16string StripMarks(char16_t c) {
    UErrorCode err = U_ZERO_ERROR;
    static const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(err);
    if (!nfd) return std::u16string(1, c);
    // Decomposition splits é into e and a combining accent, which the loop drops; ø has no
    // decomposition and comes back whole.
    icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString(static_cast<UChar>(c)), err);
    if (U_FAILURE(err)) return std::u16string(1, c);
    std::u16string out;
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        char16_t d = decomposed.charAt(i);
        if (u_charType(d) != U_NON_SPACING_MARK) out += d;
    }
    return out;
}

std::u16string LanguageRules::Letter(char16_t c) const {
    if (id == "TR") {
        // Turkish pairs i with İ and ı with I, so general upper-casing would confuse two different
        // letters.
        if (c == u'i') return u"İ";
        if (c == u'ı') return u"I";
    }
    if (id == "DE" && c == u'ß') return u"SS";
    if (id == "RO") {  // the cedilla forms stand for the comma-below letters
        if (c == u'ş') c = u'ș';
        if (c == u'ţ') c = u'ț';
    }
    if (c == u'ς') c = u'σ';
    if (id == "FR" && c == u'œ') return u"OE";
    if (id == "FR" && c == u'æ') return u"AE";
    std::u16string upper(1, Utf::ToUpperInvariant(c));
    // The alphabet is asked before marks come off: Russian й decomposes too, but Й is a letter of
    // its own and stays, while ё ends as Е.
    if (!writesMarksPlain || InAlphabet(upper[0])) return upper;
    std::u16string out;
    for (char16_t b : StripMarks(c)) out += Utf::ToUpperInvariant(b);
    return out;
}

std::optional<std::u16string> LanguageRules::Normalise(std::u16string_view source) const {
    if (source.empty()) return std::nullopt;
    // Capitals mark proper nouns and abbreviations, except a German noun's first letter.
    for (size_t i = 0; i < source.size(); ++i)
        if (!(source[i] >= u'a' && source[i] <= u'z') && IsUpper(source[i]) && !(keepsCapitalised && i == 0)) return std::nullopt;
    std::u16string out;
    out.reserve(source.size());
    const bool turkish = id == "TR";
    for (char16_t c : source) {
        // A plain Latin letter is its capital (but Turkish's dotted i): the builders read tens of millions.
        if (c >= u'a' && c <= u'z' && !(turkish && c == u'i')) out += static_cast<char16_t>(c - u'a' + u'A');
        else out += Letter(c);
    }
    // Measured after the mapping, since one letter can become two: German "öß" gives ÖSS and
    // passes.
    if (out.size() < 3) return std::nullopt;
    for (char16_t c : out)
        if (!InAlphabet(c)) return std::nullopt;
    return out;
}
