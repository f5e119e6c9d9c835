#include "tools/LanguageRules.h"

#include "game/gameplay/Utf.h"


namespace {
const std::u16string kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Latin letters with marks that a language without them writes plain.
char16_t StripMark(char16_t c) {
    static const std::u16string from = u"àáâãäåāăąçćčèéêëēėęěìíîïīįñńňòóôõöøōőùúûüūůűýÿźżž";
    static const std::u16string to = u"aaaaaaaaacccceeeeeeeeiiiiiinnnoooooooouuuuuuuyyzzz";
    size_t i = from.find(c);
    return i == std::u16string::npos ? c : to[i];
}

bool IsUpper(char16_t c) { return Utf::ToLowerInvariant(c) != c; }

std::vector<LanguageRules> Make() {
    std::vector<LanguageRules> r;
    auto add = [&](std::string id, std::u16string alphabet, std::u16string word, std::string category, bool caps = false) {
        r.push_back({std::move(id), std::move(alphabet), caps, std::move(word), std::move(category)});
    };
    add("EN", kLatin, u"CAT", "Words with {}");
    add("PL", u"AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ", u"KOT", "Słowa z {}");
    add("ES", kLatin + u"Ñ", u"SOL", "Palabras con {}");
    add("TR", u"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ", u"KUŞ", "{} içeren kelimeler");
    add("BU", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", u"ДОМ", "Думи с {}");
    add("BR", kLatin, u"SOL", "Palavras com {}");
    add("DE", kLatin + u"ÄÖÜ", u"HAUS", "Wörter mit {}", true);
    add("NL", kLatin, u"KAT", "Woorden met {}");
    add("ID", kLatin, u"API", "Kata dengan {}");
    add("SE", kLatin + u"ÅÄÖ", u"SOL", "Ord med {}");
    add("SK", kLatin + u"ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ", u"DOM", "Slová s {}");
    add("CS", kLatin + u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", u"PES", "Slova s {}");
    add("IT", kLatin, u"SOLE", "Parole con {}");
    add("RU", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", u"КОТ", "Слова с {}");
    add("HU", kLatin + u"ÁÉÍÓÖŐÚÜŰ", u"NAP", "Szavak {} betűvel");
    add("GR", u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", u"ΓΑΤΑ", "Λέξεις με {}");
    add("FR", kLatin, u"CHAT", "Mots avec {}");
    add("FI", kLatin + u"ÅÄÖ", u"KALA", "Sanat kirjaimella {}");
    add("UK", u"АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ", u"КІТ", "Слова з {}");
    add("RO", kLatin + u"ĂÂÎȘȚ", u"CAL", "Cuvinte cu {}");
    return r;
}
}  // namespace

const std::vector<LanguageRules>& LanguageRules::All() {
    static const std::vector<LanguageRules> all = Make();
    return all;
}

const LanguageRules* LanguageRules::Find(std::string_view id) {
    for (const auto& r : All())
        if (r.id == id) return &r;
    return nullptr;
}

std::optional<std::u16string> LanguageRules::Normalise(std::u16string_view source) const {
    if (source.empty()) return std::nullopt;
    // Capitals mark proper nouns and abbreviations, except a German noun's first letter.
    for (size_t i = 0; i < source.size(); ++i)
        if (IsUpper(source[i]) && !(keepsCapitalised && i == 0)) return std::nullopt;
    const bool stripMarks = id == "ES" || id == "BR" || id == "FR" || id == "IT" || id == "NL" || id == "EN" || id == "ID";
    std::u16string out;
    for (char16_t c : source) {
        if (id == "TR") {
            if (c == u'i') { out += u'İ'; continue; }
            if (c == u'ı') { out += u'I'; continue; }
        }
        if (id == "DE" && c == u'ß') { out += u"SS"; continue; }
        if (id == "RU" && c == u'ё') c = u'е';
        if (id == "RO") {
            if (c == u'ş') c = u'ș';
            if (c == u'ţ') c = u'ț';
        }
        if (id == "GR") {
            static const std::u16string from = u"άέήίόύώΐΰϊϋς";
            static const std::u16string to = u"αεηιουωιυιυσ";
            if (size_t k = from.find(c); k != std::u16string::npos) c = to[k];
        }
        if (id == "FR" && c == u'œ') { out += u"OE"; continue; }
        if (id == "FR" && c == u'æ') { out += u"AE"; continue; }
        if (stripMarks && !(id == "ES" && c == u'ñ')) c = StripMark(c);
        out += Utf::ToUpperInvariant(c);
    }
    if (out.size() < 3) return std::nullopt;
    for (char16_t c : out)
        if (!InAlphabet(c)) return std::nullopt;
    return out;
}
