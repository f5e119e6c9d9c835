/*
 * Works out which dictionary words a word may be an inflected form of, and whether it belongs to
 * the family of a listed word. The constructor picks the language's table and parses its endings
 * into the language's own letters. Add stores a listed word with its near bases; Matches walks the
 * other way, from the word asked about back to its bases, and looks for them in that family. Both
 * go through Bases, which repeats BasesOf step by step and keeps bases the dictionary callback
 * knows. The dictionary behind the callback must therefore stay unchanged and usable as long as
 * words are added or matched.
 */
#include "tools/Inflections.h"

#include "game/gameplay/Utf.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {
// Each language's noun plural and case endings, adjective endings and verb past and participle
// endings (not its gender pairs or present tenses: FICO is no form of FICA, nor COME of COMER),
// written as the language spells them (lower case): "ending", "ending>base ending",
// "prefix+ending[>base ending]", "=ending" (a doubled last letter). `depth` is how many endings stack:
// one but where a form strings endings together (a second step also makes false links: ASSESS by way
// of ASSES to ASS, HOLT by way of HOLEN to HOL).
struct Table {
    int depth;
    const char* endings;
};

// Neighbouring string literals are joined with nothing between them, so a row that continues must
// end in a space. Without it, "iendo>er" and "ido>ir" would become one ending with the base
// "erido>ir". The order of endings within a language does not change which bases are found.
const std::map<std::string, Table>& Tables() {
    static const std::map<std::string, Table> tables = {
        {"EN", {1, "s es ies>y ed d ied>y ing ing>e =ed =ing"}},
        {"DE", {1, "e en n er ern es s em e>en st>en t>en et>en te>en ten>en tet>en test>en end>en "
                   "ge+t>en ge+te>en ge+ten>en ge+ter>en ge+tes>en ge+tem>en ge+en"}},
        {"NL", {1, "en s e =en t>en te>en ten>en de>en den>en end>en ge+t>en ge+d>en ge+te>en ge+de>en ge+en"}},
        {"SE", {1, "s ar arna ars er erna en ens et ets n na ns r t or>a orna>a ar>a ade>a at>a ad>a ande>a de te"}},
        {"ES", {1, "s es ado>ar ada>ar ados>ar adas>ar ando>ar ido>er ida>er idos>er idas>er iendo>er "
                   "ido>ir ida>ir idos>ir idas>ir iendo>ir"}},
        {"BR", {1, "s es ões>ão ais>al eis>el ado>ar ada>ar ados>ar adas>ar ando>ar ou>ar "
                   "ido>er ida>er idos>er idas>er endo>er eu>er ido>ir ida>ir idos>ir idas>ir indo>ir iu>ir"}},
        {"IT", {1, "i>o e>a i>e ato>are ata>are ati>are ate>are ando>are uto>ere uta>ere uti>ere ute>ere endo>ere "
                   "ito>ire ita>ire iti>ire ite>ire endo>ire"}},
        {"FR", {1, "s x e es aux>al e>er es>er ee>er ees>er ant>er ait>er ais>er aient>er"}},
        {"PL", {1, "a u y i e ie ę ą o ów owi em om ami ach y>a i>a ie>a ę>a ą>a o>a om>a ami>a ach>a "
                   "a>y e>y ego>y ej>y ym>y ych>y ymi>y ą>y any>ać ana>ać ane>ać ani>ać anego>ać anej>ać anym>ać "
                   "ał>ać ała>ać ało>ać ały>ać ali>ać am>ać asz>ać a>ać ają>ać"}},
        {"CS", {1, "a u y i e ě ou ů ům em ové ovi ech ích ím ami y>a e>a ě>a u>a ou>a o>a ám>a ami>a ách>a "
                   "á>ý é>ý ého>ý ému>ý ým>ý ých>ý ými>ý l>t la>t li>t lo>t ly>t ný>t ná>t né>t ní>t á>at ám>at"}},
        {"SK", {1, "a u y i e ou ov om och ovi ami y>a e>a u>a ou>a o>a ám>a ami>a ách>a "
                   "á>ý é>ý ého>ý ému>ý ým>ý ých>ý ými>ý l>ť la>ť li>ť lo>ť ný>ť ná>ť né>ť á>ať ám>ať"}},
        {"RU", {1, "а у ом е ы и ов ам ами ах ей я ю ем ев ям ями ях "
                   "ы>а и>а е>а у>а ой>а ою>а ам>а ами>а ах>а ю>я и>я е>я ей>я ям>я ями>я ях>я "
                   "я>ь и>ь ю>ь ей>ь ем>ь ям>ь ях>ь ями>ь е>ь л>ть ла>ть ло>ть ли>ть "
                   "ая>ый ое>ый ые>ый ого>ый ому>ый ым>ый ых>ый ой>ый ую>ый ыми>ый "
                   "яя>ий ее>ий ие>ий его>ий ему>ий им>ий их>ий ей>ий юю>ий ими>ий"}},
        {"UK", {1, "а у ом і и ів ам ами ах ові еві ю ем ям ями ях я "
                   "и>а і>а у>а ою>а ам>а ами>а ах>а о>а в>ти ла>ти ло>ти ли>ти "
                   "а>ий е>ий і>ий ого>ий ому>ий им>ий их>ий у>ий ими>ий"}},
        {"BU", {1, "и ове овете ета ете ите ът ят а я та то те о ия ият ата ото и>а ите>а та>а и>я ите>я та>я"}},
        {"GR", {1, "σ ο>ος ου>ος ε>ος οι>ος ων>ος ους>ος α>ας ες>ας ων>ας ας>α ες>α ων>α ης>η ες>η ων>η "
                   "ιου>ι ια>ι ιων>ι ου>ο α>ο ων>ο εις>ω ει>ω ουμε>ω ετε>ω ουν>ω οντας>ω "
                   "ου>ης η>ης ες>ης ηδες>ης α>η ος>η ο>η"}},
        {"RO", {1, "e>ă a>ă ei>ă ele>ă elor>ă ul ului i ii ilor uri urile urilor e ea ele elor "
                   "at>a ată>a ați>a ate>a ez>a ează>a am>a it>i ită>i iți>i ite>i"}},
        {"ID", {1, "nya lah kah kan an i di+ ter+ ber+ di+kan di+i ke+an pe+an per+an"}},
        {"TR", {3, "ler lar i ı u ü e a ye ya yi yı yu yü de da te ta den dan ten tan in ın un ün nin nın nun nün "
                   "le la yle yla leri ları lere lara lerde larda lerden lardan lerin ların "
                   "ğı>k ği>k ğu>k ğü>k ğa>k ğe>k ğın>k ğin>k ğun>k ğün>k"}},
        {"HU", {3, "k ok ek ök ak t ot et öt at ba be ban ben ból ből ra re ról ről nak nek val vel hoz hez höz "
                   "tól től on en ön ig ért ként nál nél a e ja je om em öm od ed öd unk ünk "
                   "ák>a át>a ába>a ában>a ából>a ára>a áról>a ának>a ával>a ához>a ától>a án>a áig>a áért>a ánál>a "
                   "ék>e ét>e ébe>e ében>e éből>e ére>e éről>e ének>e ével>e éhez>e étől>e én>e éig>e éért>e énél>e"}},
        {"FI", {3, "t n a ä ta tä ssa ssä sta stä lla llä lta ltä lle na nä ksi tta ttä ne in iin hin "
                   "ja jä ia iä issa issä ista istä illa illä ilta iltä ille ina inä iksi ien jen iden itten "
                   "ni si nsa nsä mme nne kin kaan kään han hän pa pä "
                   "tte vat vät i it imme itte ivat ivät nut nyt neet tu ty ttu tty"}},
    };
    return tables;
}

// Passes the table's lower-case text through the same letter rules as the language's words, so
// that endings can be compared with them directly.
std::u16string Spelled(const LanguageRules& rules, const std::string& text) {
    std::u16string out;
    for (char16_t c : Utf::ToUtf16(text)) out += rules.Letter(c);
    return out;
}

// Takes each token apart from the outside in: "ge+t>en" gives base EN, then prefix GE, then suffix
// T, so GEMACHT leads to MACH and on to MACHEN.
std::vector<InflectedList::Ending> Parse(const LanguageRules& rules, const Table& table) {
    std::vector<InflectedList::Ending> out;
    std::string text = table.endings;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string token = text.substr(at, end - at);
        // Steps over the space as well. After the last token `at` is one past the size, which ends
        // the loop.
        at = end + 1;
        if (token.empty()) continue;
        InflectedList::Ending e;
        // The base ending comes off first, or it would stay attached to the suffix.
        if (size_t gt = token.find('>'); gt != std::string::npos) {
            e.base = Spelled(rules, token.substr(gt + 1));
            token.resize(gt);
        }
        if (size_t plus = token.find('+'); plus != std::string::npos) {
            e.prefix = Spelled(rules, token.substr(0, plus));
            token = token.substr(plus + 1);
        }
        if (!token.empty() && token[0] == '=') {
            e.doubled = true;
            token = token.substr(1);
        }
        e.suffix = Spelled(rules, token);
        // With neither prefix nor suffix an ending would fit nearly every word, so this is treated
        // as an error in the table.
        if (e.prefix.empty() && e.suffix.empty()) throw std::logic_error("an empty ending for " + rules.id);
        out.push_back(std::move(e));
    }
    return out;
}

// Matches relies on this being at least 2, because it compares the first two letters. It also
// ensures that the check for a doubled letter has two letters to look at.
constexpr size_t kMinStem = 2;   // letters of the form kept by every ending
constexpr size_t kMinBase = 3;   // as short as a word may be
// A listed word stands for the bases one ending away, when they are no longer than it and no short
// words of their own (PUBES does not hold back PUB, nor NACKT NACKEN).
constexpr size_t kMinListedBase = 4;
}  // namespace

InflectedList::InflectedList(const LanguageRules& rules, InDictionary inDictionary, Reach reach)
    : _inDictionary(std::move(inDictionary)), _reach(reach) {
    // A language without a table is refused, as otherwise its inflected forms would go unmatched
    // without a word.
    auto it = Tables().find(rules.id);
    if (it == Tables().end()) throw std::logic_error("no inflection endings for " + rules.id);
    _endings = Parse(rules, it->second);
    _depth = it->second.depth;
}

// Undoes one ending. With Reach::Precise, the bases that keep the most letters of the word win:
// for BAKED, D leaves BAKE (4 kept) and ED leaves BAK (3 kept), so BAK is dropped even if it is a
// word. Otherwise every base found stays. Results are appended to `out`, which Bases shares
// between several words.
void InflectedList::BasesOf(const std::u16string& word, size_t minBase, size_t maxBase, std::vector<std::u16string>& out) const {
    std::vector<std::u16string> found;
    size_t mostKept = 0;
    for (const auto& e : _endings) {
        size_t cut = e.prefix.size() + e.suffix.size() + (e.doubled ? 1 : 0);
        if (word.size() < cut + kMinStem) continue;
        if (word.compare(0, e.prefix.size(), e.prefix) != 0) continue;
        if (word.compare(word.size() - e.suffix.size(), e.suffix.size(), e.suffix) != 0) continue;
        const size_t kept = word.size() - cut;
        // Endings that keep equally many letters pass, so ties stay side by side.
        if (_reach == Reach::Precise && kept < mostKept) continue;
        std::u16string base = word.substr(e.prefix.size(), word.size() - e.prefix.size() - e.suffix.size());
        if (e.doubled) {
            // For STOPPED with "=ed" the base is STOPP here: the last two letters agree and one is
            // dropped, giving STOP. An unequal pair means this ending does not apply.
            if (base[base.size() - 1] != base[base.size() - 2]) continue;
            base.pop_back();
        }
        base += e.base;
        // The dictionary is asked last, after the cheap tests. Because `mostKept` rises only after
        // this line, a longer stem that is no word cannot push out a shorter one that is.
        if (base.size() < minBase || base.size() > maxBase || base == word || !_inDictionary(base)) continue;
        if (_reach == Reach::Precise && kept > mostKept) {
            mostKept = kept;
            found.clear();
        }
        if (std::find(found.begin(), found.end(), base) == found.end()) found.push_back(std::move(base));
    }
    for (auto& b : found) out.push_back(std::move(b));
}

// A base can be longer than its form, as MACHEN is than MACHT, so the limit leaves 8 letters of
// room over the word first asked about.
std::vector<std::u16string> InflectedList::Bases(const std::u16string& word) const { return Bases(word, kMinBase, word.size() + 8, _depth); }

// Goes back one ending per step, and each word on the way must itself be in the dictionary. In
// Turkish, KIZLARDA can lead to KIZLAR and then to KIZ. The word itself is not in the result
// unless a later step comes back to it, and the fixed number of steps ends any such circle.
std::vector<std::u16string> InflectedList::Bases(const std::u16string& word, size_t minBase, size_t maxBase, int steps) const {
    std::vector<std::u16string> all, frontier{word};
    for (int step = 0; step < steps && !frontier.empty(); ++step) {
        std::vector<std::u16string> next;
        for (const auto& w : frontier) BasesOf(w, minBase, maxBase, next);
        for (const auto& b : next)
            if (std::find(all.begin(), all.end(), b) == all.end()) all.push_back(b);
        frontier = std::move(next);
    }
    return all;
}

// Bases are followed for a single step here, whatever the language's depth, so that a listed word
// does not draw in more distant relatives. The first two letters of each family word go into
// `_heads` for the quick test in Matches.
void InflectedList::Add(const std::u16string& listed) {
    auto add = [this](const std::u16string& w) {
        _family.insert(w);
        _heads.insert(w.substr(0, 2));
    };
    add(listed);
    for (const auto& b : Bases(listed, kMinListedBase, listed.size(), 1)) add(b);
}

// A listed word matches even when the dictionary lacks it, since the family is looked up before
// any base is worked out.
bool InflectedList::Matches(const std::u16string& word) const {
    if (_family.count(word)) return true;
    // Bases keep the form's first letters (after a prefix): most words share none with the list.
    bool near = _heads.count(word.substr(0, 2)) != 0;
    // GEMACHT starts with GE but its base with MA, so the letters after a fitting prefix are tried
    // too. Looking for a prefix on the word alone is enough because the tables with more than one
    // step have no prefixes; adding one there would make this test turn away real matches.
    for (const auto& e : _endings)
        if (!near && !e.prefix.empty() && word.compare(0, e.prefix.size(), e.prefix) == 0)
            near = _heads.count(word.substr(e.prefix.size(), 2)) != 0;
    if (!near) return false;
    // Uses the full depth and the lower limit of three letters, so a listed word of three letters
    // still catches its forms.
    for (const auto& b : Bases(word))
        if (_family.count(b)) return true;
    return false;
}
