/*
 * Turns word sources of several formats into UTF-16 words and hands them one by one to a callback:
 * plain lists, tab-separated indexes, cspell tries and hunspell dictionaries. The text formats
 * share ForEachRawLine, which yields raw bytes, and Decode, which turns them into UTF-16 and
 * throws on malformed input. A cspell trie is read whole, rebuilt in memory and then walked. For
 * hunspell the affix file is parsed completely first, since its encoding, flag format and aliases
 * decide how dictionary lines are read. Words are not made unique, so a callback must cope with
 * repeats.
 */
#include "tools/WordSources.h"

#include <unicode/ucnv.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace WordSources {

namespace {
// ICU knows "ISO-8859-7", the affix files write "ISO8859-7".
std::string ConverterName(std::string name) {
    if (name.rfind("ISO8859-", 0) == 0) name.insert(3, "-");
    if (name == "microsoft-cp1251") name = "windows-1251";
    return name;
}

struct Converter {
    UConverter* cnv = nullptr;
    ~Converter() {
        if (cnv) ucnv_close(cnv);
    }
};

UConverter* ConverterFor(const std::string& encoding) {
    // Each encoding is opened once and its converter kept for later calls. The slot is filled
    // after both ICU calls have succeeded, so an encoding that failed is tried again, and throws
    // again, the next time.
    static std::map<std::string, std::unique_ptr<Converter>> open;
    auto& slot = open[encoding];
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        auto c = std::make_unique<Converter>();
        c->cnv = ucnv_open(ConverterName(encoding).c_str(), &err);
        if (U_FAILURE(err)) throw std::runtime_error("unknown encoding " + encoding);
        // By default ICU replaces malformed bytes with a substitute character. The stop callback
        // makes the conversion fail instead, which is what lets Decode report a wrong encoding
        // rather than emit damaged words.
        ucnv_setToUCallBack(c->cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        if (U_FAILURE(err)) throw std::runtime_error("cannot set up encoding " + encoding);
        slot = std::move(c);
    }
    return slot->cnv;
}

// Passes each line as undecoded bytes with its number, counted from 1. Line feeds are searched for
// in the bytes, so the encoding must keep ASCII characters as single bytes.
void ForEachRawLine(const std::string& path, const std::function<void(std::string&, size_t)>& f) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    for (size_t n = 1; std::getline(in, line); ++n) {
        // A UTF-8 byte order mark would otherwise stick to the first word of a list, or hide a
        // keyword such as SET on the first line of an affix file.
        if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f(line, n);
    }
}

// Decode knows nothing of files, so the path and line number are added here, as in "path:12: not
// valid UTF-8".
std::u16string DecodeAt(std::string_view bytes, const std::string& encoding, const std::string& path, size_t line) {
    try {
        return Decode(bytes, encoding);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ":" + std::to_string(line) + ": " + e.what());
    }
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

enum class FlagMode { Char, Long, Num, Utf8 };
using Flags = std::vector<uint32_t>;  // sorted

// Turns flag text into sorted numbers; Has relies on the sorting for its binary search. "AB" gives
// 65 and 66 in Char mode but the single flag 65 * 256 + 66 = 16706 in Long mode, while "12,305"
// gives 12 and 305 in Num mode.
Flags ParseFlags(std::string_view raw, FlagMode mode) {
    Flags out;
    switch (mode) {
        case FlagMode::Char:
            for (unsigned char c : raw) out.push_back(c);
            break;
        case FlagMode::Long:
            // Flags are taken in pairs of bytes; the bound i + 1 leaves out a last byte that has
            // no partner.
            for (size_t i = 0; i + 1 < raw.size(); i += 2)
                out.push_back(static_cast<uint32_t>(static_cast<unsigned char>(raw[i])) << 8 | static_cast<unsigned char>(raw[i + 1]));
            break;
        case FlagMode::Num: {
            uint32_t v = 0;
            bool any = false;
            for (char c : raw) {
                if (c >= '0' && c <= '9') {
                    v = v * 10 + static_cast<uint32_t>(c - '0');
                    any = true;
                } else if (c == ',') {
                    // The any mark keeps an empty item, as in "5,,7", from becoming flag 0.
                    if (any) out.push_back(v);
                    v = 0;
                    any = false;
                }
            }
            if (any) out.push_back(v);
            break;
        }
        case FlagMode::Utf8: {
            std::u16string s = Decode(raw, "UTF-8");
            for (char16_t c : s) out.push_back(c);
            break;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// 0xFFFFFFFF stands for a flag the affix file does not declare. It must match nothing, so an
// undeclared NEEDAFFIX, for example, never rules a word out.
bool Has(const Flags& f, uint32_t flag) { return flag != 0xFFFFFFFFu && std::binary_search(f.begin(), f.end(), flag); }

// One position of an affix condition: any letter, one letter, or a bracket set (negated with ^).
struct CondPart {
    bool any = false, negate = false;
    std::u16string letters;
    bool Matches(char16_t c) const {
        if (any) return true;
        bool in = letters.find(c) != std::u16string::npos;
        return negate ? !in : in;
    }
};

// Splits a condition into one part per letter position: "[^aeiou]y" becomes two parts, a negated
// set and the letter y. A lone "." gives no parts, which Applies accepts for any word, even an
// empty one.
std::vector<CondPart> ParseCondition(const std::u16string& cond) {
    std::vector<CondPart> parts;
    if (cond == u".") return parts;
    for (size_t i = 0; i < cond.size(); ++i) {
        CondPart p;
        if (cond[i] == u'.') p.any = true;
        else if (cond[i] == u'[') {
            size_t end = cond.find(u']', i);
            if (end == std::u16string::npos) throw std::runtime_error("unclosed condition");
            size_t from = i + 1;
            if (from < end && cond[from] == u'^') {
                p.negate = true;
                ++from;
            }
            p.letters = cond.substr(from, end - from);
            // Jumps to the closing bracket, and the loop's own increment then steps over it.
            i = end;
        } else p.letters = std::u16string(1, cond[i]);
        parts.push_back(std::move(p));
    }
    return parts;
}

struct Affix {
    bool prefix = false, cross = false;
    std::u16string strip, add;
    std::vector<CondPart> condition;
    Flags cont;

    // A rule fits when its condition matches at the word's start for a prefix, or its end for a
    // suffix, and the letters to strip stand there too. With strip "y", add "ies" and condition
    // "[^aeiou]y", "city" fits and Apply makes "cities"; "day" does not fit, because a is in the
    // negated set.
    bool Applies(const std::u16string& word) const {
        // These lengths are unsigned, so the subtractions below would wrap round for a word
        // shorter than the condition or the stripped letters.
        if (word.size() < condition.size() || word.size() < strip.size()) return false;
        size_t start = prefix ? 0 : word.size() - condition.size();
        for (size_t i = 0; i < condition.size(); ++i)
            if (!condition[i].Matches(word[start + i])) return false;
        if (prefix) return word.compare(0, strip.size(), strip) == 0;
        return word.compare(word.size() - strip.size(), strip.size(), strip) == 0;
    }
    // Call it only after Applies has returned true: it cuts off strip.size() letters without
    // looking at them or at the word's length.
    std::u16string Apply(const std::u16string& word) const {
        if (prefix) return add + word.substr(strip.size());
        return word.substr(0, word.size() - strip.size()) + add;
    }
};

struct AffixFile {
    std::string encoding = "ISO-8859-1";  // hunspell's default without a SET line
    FlagMode mode = FlagMode::Char;
    std::vector<Flags> aliases;  // AF n → aliases[n - 1]
    uint32_t needAffix = 0xFFFFFFFFu, onlyInCompound = 0xFFFFFFFFu, forbidden = 0xFFFFFFFFu, circumfix = 0xFFFFFFFFu;
    std::unordered_map<uint32_t, std::vector<Affix>> suffixes, prefixes;

    // Once the file has aliases, the text after a slash is a number into that list and not flags:
    // "2" means aliases[1].
    Flags FlagsOf(std::string_view raw) const {
        if (aliases.empty()) return ParseFlags(raw, mode);
        size_t n = 0;
        for (char c : raw) {
            if (c < '0' || c > '9') throw std::runtime_error("a flag alias that is no number");
            n = n * 10 + static_cast<size_t>(c - '0');
        }
        // n is also 0 when the text is empty, so a slash with nothing after it is refused here
        // too.
        if (n == 0 || n > aliases.size()) throw std::runtime_error("flag alias out of range");
        return aliases[n - 1];
    }
    uint32_t OneFlag(const std::string& raw) const {
        Flags f = ParseFlags(raw, mode);
        return f.empty() ? 0xFFFFFFFFu : f.front();
    }
};

// Reads the file twice. SET and FLAG may stand below lines that depend on them, so the first pass
// finds these two and the second reads everything else with the right encoding and flag format.
AffixFile ReadAffixFile(const std::string& path) {
    AffixFile a;
    // The declarations first: they decide how the rest is read.
    ForEachRawLine(path, [&](std::string& line, size_t) {
        auto t = Tokens(line);
        if (t.size() < 2) return;
        if (t[0] == "SET") a.encoding = t[1];
        else if (t[0] == "FLAG") a.mode = t[1] == "long" ? FlagMode::Long : t[1] == "num" ? FlagMode::Num : FlagMode::Utf8;
    });
    std::map<std::pair<bool, uint32_t>, int> open;  // rules still to read per affix class
    std::map<std::pair<bool, uint32_t>, bool> cross;
    bool aliasCountSeen = false;
    ForEachRawLine(path, [&](std::string& line, size_t n) {
        auto t = Tokens(line);
        if (t.empty() || t[0][0] == '#') return;
        if (t[0] == "NEEDAFFIX" && t.size() > 1) a.needAffix = a.OneFlag(t[1]);
        else if (t[0] == "ONLYINCOMPOUND" && t.size() > 1) a.onlyInCompound = a.OneFlag(t[1]);
        else if (t[0] == "FORBIDDENWORD" && t.size() > 1) a.forbidden = a.OneFlag(t[1]);
        else if (t[0] == "CIRCUMFIX" && t.size() > 1) a.circumfix = a.OneFlag(t[1]);
        else if (t[0] == "AF" && t.size() > 1) {
            // The first AF line carries the number of aliases and is passed over; the second
            // becomes alias 1.
            if (!aliasCountSeen) aliasCountSeen = true;
            else a.aliases.push_back(ParseFlags(t[1], a.mode));
        } else if ((t[0] == "SFX" || t[0] == "PFX") && t.size() >= 4) {
            bool prefix = t[0] == "PFX";
            uint32_t flag = a.OneFlag(t[1]);
            // Prefix and suffix classes are kept apart in the key, because the same flag may name
            // one of each.
            auto key = std::make_pair(prefix, flag);
            int& left = open[key];
            // A zero count means that no rule of this class is outstanding, so the line must be
            // its header. "SFX S Y 2" sets the count to 2, the next two SFX S lines are read as
            // rules and bring it back to 0, and a further one would be a header again.
            if (left == 0) {  // a class header: flag, cross product, rule count
                cross[key] = t[2] == "Y";
                left = std::stoi(t[3]);
                return;
            }
            --left;
            Affix r;
            r.prefix = prefix;
            r.cross = cross[key];
            // "0" is the format's way to write an empty string, here and for the letters to add.
            r.strip = t[2] == "0" ? std::u16string() : DecodeAt(t[2], a.encoding, path, n);
            std::string add = t[3];
            // The part after the slash holds the flags a form carries once this affix is on it. It
            // is cut off before decoding because flags follow their own format, not the text
            // encoding.
            if (size_t slash = add.find('/'); slash != std::string::npos) {
                r.cont = a.FlagsOf(add.substr(slash + 1));
                add.resize(slash);
            }
            r.add = add == "0" ? std::u16string() : DecodeAt(add, a.encoding, path, n);
            try {
                // A rule line without a fifth field has no condition, the same as ".".
                r.condition = ParseCondition(t.size() > 4 ? DecodeAt(t[4], a.encoding, path, n) : u".");
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(path + ":" + std::to_string(n) + ": " + e.what());
            }
            (prefix ? a.prefixes : a.suffixes)[flag].push_back(std::move(r));
        }
    });
    return a;
}
}  // namespace

std::u16string Decode(std::string_view bytes, const std::string& encoding) {
    UConverter* cnv = ConverterFor(encoding);
    ucnv_resetToUnicode(cnv);
    // One unit for each byte is enough for UTF-8, where four bytes make at most two units; the
    // extra one is for the terminating zero. If the text still did not fit, ICU would report an
    // overflow and the check below would throw.
    std::u16string out(bytes.size() + 1, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &err);
    if (U_FAILURE(err)) throw std::runtime_error("not valid " + encoding);
    // ICU's count leaves out the terminating zero, so the spare room and the zero are cut off.
    out.resize(static_cast<size_t>(n));
    return out;
}

void ReadWordList(const std::string& path, const std::string& encoding, const Emit& emit) {
    // Empty lines are passed on as empty words, so the callback has to deal with them.
    ForEachRawLine(path, [&](std::string& line, size_t n) { emit(DecodeAt(line, encoding, path, n)); });
}

void ReadDictIndex(const std::string& path, const std::string& encoding, const Emit& emit) {
    // Keeps the text before the first tab. Without a tab, find returns npos and substr takes the
    // whole line.
    ForEachRawLine(path, [&](std::string& line, size_t n) { emit(DecodeAt(line.substr(0, line.find('\t')), encoding, path, n)); });
}

namespace {
std::string ReadMaybeGzipped(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");   // reads plain files as they are
    if (!file) throw std::runtime_error("cannot read " + path);
    std::string out;
    char buffer[1 << 16];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    int error = 0;
    const char* message = gzerror(file, &error);
    // The message belongs to the gz handle, so it is copied into a string before gzclose. A file
    // cut off in the middle can end with n at 0, which is why the error state is asked for as
    // well.
    std::string text = error != Z_OK && error != Z_STREAM_END ? message : "";
    gzclose(file);
    if (n < 0 || !text.empty()) throw std::runtime_error(path + ": " + (text.empty() ? "cannot be decompressed" : text));
    return out;
}

// Rebuilds the trie as cspell's reader does: every letter is a node; "$" ends a word and steps back;
// "<" and the digits after either step back further; "#n;" points the current letter at the n-th
// node made so far (the file is a DAWG); "\" escapes a letter. Letters are UTF-16 units.
class CspellTrie {
public:
    // Root and leaf must be made first and in this order, since kRoot and kLeaf are their indexes.
    // The root's entry in _stack keeps depth 0 occupied, so that step d describes the d-th letter.
    CspellTrie(const std::u16string& data, int radix) : _radix(radix) {
        _nodes.push_back({});   // the root
        _nodes.push_back({});   // the one end-of-word leaf every word without continuation shares
        _nodes[kLeaf].end = true;
        _made = {kRoot, kLeaf};
        _stack.push_back({kRoot, 0});
        Parse(data);
    }
    void Words(const Emit& emit) const {
        std::u16string word;
        Walk(kRoot, word, emit, 0);
    }

private:
    static constexpr int kRoot = 0, kLeaf = 1;
    struct Node {
        std::vector<std::pair<char16_t, int>> children;
        bool end = false;
    };
    // The edge that leads to a letter: its parent node and the letter. _stack[_depth] is thus the
    // edge to _current, which EndWord and Refer need in order to point it elsewhere.
    struct Step {
        int node;
        char16_t letter;
    };

    // Returns the edge's target by reference so that the caller can redirect it. A node added to
    // _nodes may move the storage, so the reference must be used at once.
    int& Child(int node, char16_t letter) {
        for (auto& [c, n] : _nodes[static_cast<size_t>(node)].children)
            if (c == letter) return n;
        throw std::runtime_error("a cspell trie points at a letter it has not made");
    }
    void Insert(char16_t letter) {
        if (_current == kLeaf) {   // the shared leaf is copied before it grows
            const Step& s = _stack[_depth];
            _nodes.push_back(_nodes[kLeaf]);
            _current = Child(s.node, s.letter) = static_cast<int>(_nodes.size() - 1);
            _made.push_back(_current);
        }
        int next = -1;
        for (auto& [c, n] : _nodes[static_cast<size_t>(_current)].children)
            if (c == letter) next = n;
        if (next < 0) {
            _nodes.push_back({});
            next = static_cast<int>(_nodes.size() - 1);
            _nodes[static_cast<size_t>(_current)].children.emplace_back(letter, next);
        }
        // Recorded even when the letter already had a node, because references count letters as
        // they are read, not distinct nodes.
        _made.push_back(next);
        ++_depth;
        // Entries beyond _depth are left over from earlier words and are overwritten; the vector
        // grows just when a path is deeper than those before it.
        if (_depth < _stack.size()) _stack[_depth] = {_current, letter};
        else _stack.push_back({_current, letter});
        _current = next;
    }
    // A node without children gives way to the shared leaf, and its place in _made is taken back
    // so that it does not shift the numbers of later references. A node with children must stay
    // and is marked, as when "cat" ends on the way to "cats".
    void EndWord() {
        if (_nodes[static_cast<size_t>(_current)].children.empty()) {
            const Step& s = _stack[_depth];
            Child(s.node, s.letter) = kLeaf;
            if (_made.back() == _current) _made.pop_back();
            _current = kLeaf;
        } else {
            _nodes[static_cast<size_t>(_current)].end = true;
        }
    }
    // Redirects the current letter's edge to a node made earlier, so both share everything below
    // it. The letter's own node is then unused and loses its number. At depth 0 there is no edge
    // to redirect.
    void Refer(size_t made) {
        if (made >= _made.size() || _depth == 0) throw std::runtime_error("a cspell trie reference out of range");
        const Step& s = _stack[_depth];
        Child(s.node, s.letter) = _made[made];
        _made.pop_back();
    }
    void Back(size_t steps) {
        if (steps > _depth) throw std::runtime_error("a cspell trie steps back past its root");
        _depth -= steps;
        // The first abandoned step still stands at _depth + 1, and its parent is the node now
        // returned to. Callers pass at least 1, so that entry has been filled.
        _current = _stack[_depth + 1].node;
    }
    // Runs the data as a stream of commands. In "cat$r$" the "$" ends "cat" and steps back to the
    // a, so r continues there and makes "car". In "cat$3dog$" the 3 steps back two more, to the
    // root, and "dog" starts afresh.
    void Parse(const std::u16string& data) {
        bool stepping = false;   // after "$" or "<": digits step back too
        for (size_t i = 0; i < data.size(); ++i) {
            char16_t c = data[i];
            if (stepping) {
                if (c == u'<') {
                    Back(1);
                    continue;
                }
                if (c >= u'2' && c <= u'9') {
                    // The sign before the digit has already stepped back once, so a digit adds one
                    // step less than its value. The digits 0 and 1 are not steps and fall through
                    // to be read as letters.
                    Back(static_cast<size_t>(c - u'0') - 1);
                    continue;
                }
                stepping = false;
            }
            switch (c) {
                case u'$':
                    EndWord();
                    Back(1);
                    stepping = true;
                    break;
                case u'<':
                    Back(1);
                    stepping = true;
                    break;
                case u'#': {
                    size_t end = data.find(u';', i);
                    if (end == std::u16string::npos) throw std::runtime_error("an unclosed cspell trie reference");
                    size_t made = 0;
                    for (size_t k = i + 1; k < end; ++k) {
                        char16_t d = data[k];
                        int digit = d >= u'0' && d <= u'9'   ? d - u'0'
                                    : d >= u'a' && d <= u'z' ? d - u'a' + 10
                                    : d >= u'A' && d <= u'Z' ? d - u'A' + 10
                                                             : 99;
                        // 99 is above any radix that ReadCspellTrie accepts, so characters that
                        // are no digits are refused by the same test. In radix 36, "1a" is 1 * 36
                        // + 10 = 46.
                        if (digit >= _radix) throw std::runtime_error("a cspell trie reference that is no number");
                        made = made * static_cast<size_t>(_radix) + static_cast<size_t>(digit);
                    }
                    Refer(made + 1);   // the leaf is made but not counted
                    i = end;
                    break;
                }
                // The character after a backslash becomes a plain letter, so an escaped $ does not
                // end a word. A second backslash opens a longer escape, in which n and r stand for
                // line feed and carriage return.
                case u'\\': {
                    if (++i >= data.size()) throw std::runtime_error("a cspell trie ends inside an escape");
                    char16_t e = data[i];
                    if (e == u'\\' && i + 1 < data.size()) {
                        char16_t n = data[++i];
                        e = n == u'n' ? u'\n' : n == u'r' ? u'\r' : n == u'\\' ? u'\\' : n;
                    }
                    Insert(e);
                    break;
                }
                case u'\r': break;
                default: Insert(c);
            }
        }
    }
    void Walk(int node, std::u16string& word, const Emit& emit, size_t depth) const {
        // A reference can lead back to a node above it and form a loop; the depth limit ends such
        // a walk with an error instead of exhausting the stack.
        if (depth > 256) throw std::runtime_error("a cspell trie deeper than any word");
        const Node& n = _nodes[static_cast<size_t>(node)];
        if (n.end && !word.empty()) emit(word);
        for (const auto& [c, child] : n.children) {
            word.push_back(c);
            // Shared nodes are walked again for every path that reaches them, which is how the
            // compact graph unfolds into all its words. word is one buffer, extended before the
            // call and restored after it.
            Walk(child, word, emit, depth + 1);
            word.pop_back();
        }
    }

    std::vector<Node> _nodes;
    std::vector<int> _made;   // nodes in the order the reader makes them, which references count
    std::vector<Step> _stack;
    int _current = kRoot;
    size_t _depth = 0;
    int _radix;
};
}  // namespace

void ReadCspellTrie(const std::string& path, const Emit& emit) {
    std::string text = ReadMaybeGzipped(path);
    size_t data = text.find("__DATA__");
    if (data == std::string::npos) throw std::runtime_error(path + ": not a cspell trie");
    int radix = 0;
    bool v3 = false;
    std::istringstream header(text.substr(0, data));
    for (std::string line; std::getline(header, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "TrieXv3") v3 = true;
        else if (line.rfind("base=", 0) == 0) radix = std::atoi(line.c_str() + 5);
    }
    // The digits 0-9 and a-z allow a radix of 36 at most. A missing or unreadable base leaves 0
    // and is refused here as well.
    if (!v3 || radix < 2 || radix > 36) throw std::runtime_error(path + ": not a TrieXv3 file");
    // The letters begin after the line that holds the marker; the rest of that line is not part of
    // them.
    size_t body = text.find('\n', data);
    std::string stream;
    for (size_t i = body == std::string::npos ? text.size() : body; i < text.size(); ++i)
        if (text[i] != '\n') stream += text[i];   // the reader sees each line's letters, not the breaks
    std::u16string letters;
    try {
        letters = Decode(stream, "UTF-8");
        CspellTrie trie(letters, radix);
        trie.Words([&](const std::u16string& w) {
            // An entry containing one of these four signs is left out whole, not emitted with the
            // sign removed.
            if (w.find_first_of(u"~!+*") == std::u16string::npos) emit(w);
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

// Builds the word forms of each dictionary stem: the stem, the stem with one suffix, with two
// suffixes, with a prefix, and with prefix and suffix together. Two suffixes, or a suffix with a
// prefix, are tried only when options.combine is set. forms counts every emitted word, repeats
// included.
HunspellStats ExpandHunspell(const std::string& dicPath, const std::string& affPath, const HunspellOptions& options,
                             const Emit& emit) {
    const size_t maxLength = std::min(options.maxAffixedLength, options.maxLength);   // of an affixed form
    const AffixFile a = ReadAffixFile(affPath);
    HunspellStats stats;
    auto out = [&](const std::u16string& w) {
        if (w.empty() || w.size() > maxLength) return;
        ++stats.forms;
        emit(w);
    };
    auto outStem = [&](const std::u16string& w) {
        if (w.empty() || w.size() > options.maxLength) return;
        ++stats.forms;
        emit(w);
    };
    // Tells whether a form may stand as a word with the flags its last affix gave it. One that
    // needs a further affix, or is meant for compounds, is not emitted itself but can still be
    // built upon.
    auto usable = [&](const Flags& cont) {
        return !Has(cont, a.needAffix) && !Has(cont, a.onlyInCompound) && !Has(cont, a.forbidden) && !Has(cont, a.circumfix);
    };
    // With crossOnly the word already carries a suffix, so the prefix must allow the combination.
    // Its needAffix and circumfix flags are no obstacle then, since a suffix is present; on a bare
    // stem usable rejects both.
    auto prefixesFor = [&](const Flags& flags, const std::u16string& word, bool crossOnly) {
        for (uint32_t f : flags) {
            auto it = a.prefixes.find(f);
            if (it == a.prefixes.end()) continue;
            for (const auto& p : it->second) {
                if (crossOnly && !p.cross) continue;
                if (!p.Applies(word) || (!crossOnly && !usable(p.cont))) continue;
                if (crossOnly && (Has(p.cont, a.onlyInCompound) || Has(p.cont, a.forbidden))) continue;
                out(p.Apply(word));
            }
        }
    };
    bool first = true;
    ForEachRawLine(dicPath, [&](std::string& line, size_t n) {
        if (first) {  // the entry count
            first = false;
            return;
        }
        std::string entry = line.substr(0, line.find_first_of("\t "));
        if (entry.empty()) return;
        std::string word = entry, rawFlags;
        for (size_t i = 0; i < entry.size(); ++i) {
            // An escaped slash belongs to the word, so it is stepped over and does not start the
            // flags.
            if (entry[i] == '\\' && i + 1 < entry.size() && entry[i + 1] == '/') {
                i++;
                continue;
            }
            if (entry[i] == '/') {
                word = entry.substr(0, i);
                rawFlags = entry.substr(i + 1);
                break;
            }
        }
        std::u16string stem = DecodeAt(word, a.encoding, dicPath, n);
        Flags flags;
        try {
            flags = rawFlags.empty() ? Flags{} : a.FlagsOf(rawFlags);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(dicPath + ":" + std::to_string(n) + ": " + e.what());
        }
        ++stats.stems;
        // Such an entry yields nothing at all, neither the stem nor any affixed form, though it
        // has been counted as a stem.
        if (Has(flags, a.forbidden) || Has(flags, a.onlyInCompound)) return;
        // A stem that needs an affix is no word alone, but its affixed forms are still made below.
        if (!Has(flags, a.needAffix)) outStem(stem);
        for (uint32_t f : flags) {
            auto it = a.suffixes.find(f);
            if (it == a.suffixes.end()) continue;
            for (const auto& s : it->second) {
                // Applies is tested first, which keeps the subtraction from wrapping. The 8
                // letters of slack let through a form that is too long by itself but may shrink
                // when a further affix strips letters; out still applies the real limit.
                if (!s.Applies(stem) || stem.size() - s.strip.size() + s.add.size() > maxLength + 8) continue;
                std::u16string form = s.Apply(stem);
                if (usable(s.cont)) out(form);
                // A second suffix named by this one (Hungarian's twofold suffixes).
                for (uint32_t g : s.cont) {
                    if (!options.combine) break;
                    auto jt = a.suffixes.find(g);
                    if (jt == a.suffixes.end()) continue;
                    for (const auto& s2 : jt->second)
                        if (s2.Applies(form) && usable(s2.cont)) out(s2.Apply(form));
                }
                // Prefixes come from two places, the stem's own flags and those the suffix adds.
                // With prefix "un" and suffix "ing", "do" gives "undoing" here, while "undo" comes
                // from the last call below.
                if (s.cross && options.combine) {
                    prefixesFor(flags, form, true);
                    prefixesFor(s.cont, form, true);
                }
            }
        }
        prefixesFor(flags, stem, false);
    });
    return stats;
}

}  // namespace WordSources
