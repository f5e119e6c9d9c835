#include "tools/WordSources.h"

#include <unicode/ucnv.h>

#include <algorithm>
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
    static std::map<std::string, std::unique_ptr<Converter>> open;
    auto& slot = open[encoding];
    if (!slot) {
        UErrorCode err = U_ZERO_ERROR;
        auto c = std::make_unique<Converter>();
        c->cnv = ucnv_open(ConverterName(encoding).c_str(), &err);
        if (U_FAILURE(err)) throw std::runtime_error("unknown encoding " + encoding);
        ucnv_setToUCallBack(c->cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        if (U_FAILURE(err)) throw std::runtime_error("cannot set up encoding " + encoding);
        slot = std::move(c);
    }
    return slot->cnv;
}

void ForEachRawLine(const std::string& path, const std::function<void(std::string&, size_t)>& f) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    for (size_t n = 1; std::getline(in, line); ++n) {
        if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f(line, n);
    }
}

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

Flags ParseFlags(std::string_view raw, FlagMode mode) {
    Flags out;
    switch (mode) {
        case FlagMode::Char:
            for (unsigned char c : raw) out.push_back(c);
            break;
        case FlagMode::Long:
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

    bool Applies(const std::u16string& word) const {
        if (word.size() < condition.size() || word.size() < strip.size()) return false;
        size_t start = prefix ? 0 : word.size() - condition.size();
        for (size_t i = 0; i < condition.size(); ++i)
            if (!condition[i].Matches(word[start + i])) return false;
        if (prefix) return word.compare(0, strip.size(), strip) == 0;
        return word.compare(word.size() - strip.size(), strip.size(), strip) == 0;
    }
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

    Flags FlagsOf(std::string_view raw) const {
        if (aliases.empty()) return ParseFlags(raw, mode);
        size_t n = 0;
        for (char c : raw) {
            if (c < '0' || c > '9') throw std::runtime_error("a flag alias that is no number");
            n = n * 10 + static_cast<size_t>(c - '0');
        }
        if (n == 0 || n > aliases.size()) throw std::runtime_error("flag alias out of range");
        return aliases[n - 1];
    }
    uint32_t OneFlag(const std::string& raw) const {
        Flags f = ParseFlags(raw, mode);
        return f.empty() ? 0xFFFFFFFFu : f.front();
    }
};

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
            if (!aliasCountSeen) aliasCountSeen = true;
            else a.aliases.push_back(ParseFlags(t[1], a.mode));
        } else if ((t[0] == "SFX" || t[0] == "PFX") && t.size() >= 4) {
            bool prefix = t[0] == "PFX";
            uint32_t flag = a.OneFlag(t[1]);
            auto key = std::make_pair(prefix, flag);
            int& left = open[key];
            if (left == 0) {  // a class header: flag, cross product, rule count
                cross[key] = t[2] == "Y";
                left = std::stoi(t[3]);
                return;
            }
            --left;
            Affix r;
            r.prefix = prefix;
            r.cross = cross[key];
            r.strip = t[2] == "0" ? std::u16string() : DecodeAt(t[2], a.encoding, path, n);
            std::string add = t[3];
            if (size_t slash = add.find('/'); slash != std::string::npos) {
                r.cont = a.FlagsOf(add.substr(slash + 1));
                add.resize(slash);
            }
            r.add = add == "0" ? std::u16string() : DecodeAt(add, a.encoding, path, n);
            try {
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
    std::u16string out(bytes.size() + 1, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &err);
    if (U_FAILURE(err)) throw std::runtime_error("not valid " + encoding);
    out.resize(static_cast<size_t>(n));
    return out;
}

void ReadWordList(const std::string& path, const std::string& encoding, const Emit& emit) {
    ForEachRawLine(path, [&](std::string& line, size_t n) { emit(DecodeAt(line, encoding, path, n)); });
}

void ReadDictIndex(const std::string& path, const std::string& encoding, const Emit& emit) {
    ForEachRawLine(path, [&](std::string& line, size_t n) { emit(DecodeAt(line.substr(0, line.find('\t')), encoding, path, n)); });
}

HunspellStats ExpandHunspell(const std::string& dicPath, const std::string& affPath, const HunspellOptions& options,
                             const Emit& emit) {
    const size_t maxLength = options.maxLength;
    const AffixFile a = ReadAffixFile(affPath);
    HunspellStats stats;
    auto out = [&](const std::u16string& w) {
        if (w.empty() || w.size() > maxLength) return;
        ++stats.forms;
        emit(w);
    };
    auto usable = [&](const Flags& cont) {
        return !Has(cont, a.needAffix) && !Has(cont, a.onlyInCompound) && !Has(cont, a.forbidden) && !Has(cont, a.circumfix);
    };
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
        if (Has(flags, a.forbidden) || Has(flags, a.onlyInCompound)) return;
        if (!Has(flags, a.needAffix)) out(stem);
        for (uint32_t f : flags) {
            auto it = a.suffixes.find(f);
            if (it == a.suffixes.end()) continue;
            for (const auto& s : it->second) {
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
