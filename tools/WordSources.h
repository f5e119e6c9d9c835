// Reading the dictionary builder's sources, each in its own encoding: a line that does not decode is an
// error naming the file and line, never a dropped word.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace WordSources {
using Emit = std::function<void(const std::u16string&)>;

// The bytes decoded from `encoding` (an ICU converter name: "UTF-8", "ISO-8859-1", "ISO8859-7" …);
// throws on any byte sequence that is not valid in it.
std::u16string Decode(std::string_view bytes, const std::string& encoding);

// One word per line.
void ReadWordList(const std::string& path, const std::string& encoding, const Emit& emit);
// A dictd index: the headword before the first tab.
void ReadDictIndex(const std::string& path, const std::string& encoding, const Emit& emit);

// The words of a cspell trie file (format "TrieXv3", gzip-compressed or plain): the compiled word list
// of a cspell dictionary package. Its "~" entries (the forms without case and marks that cspell adds
// for its own matching) and marked entries ("!" forbidden, "+" compound parts) are not words.
void ReadCspellTrie(const std::string& path, const Emit& emit);

// Every form of a hunspell dictionary: its stems, their prefixed and suffixed forms, prefix and suffix
// together where both allow it, and one more suffix where a suffix names further ones (as Hungarian's
// do). Reads flags as the affix file declares them (bytes, "long", "num", "UTF-8"), numbered flag aliases
// (AF) and entries followed by a morphological field. Forms longer than maxLength (affixed forms: longer
// than maxAffixedLength) are never made, and forms marked forbidden, only-in-compound or needing an
// affix are left out. The encoding is the affix file's SET line.
struct HunspellOptions {
    std::size_t maxLength = 20;
    std::size_t maxAffixedLength = static_cast<std::size_t>(-1);
    bool combine = true;  // prefix with suffix, and a suffix's further suffix
};
struct HunspellStats {
    std::size_t stems = 0, forms = 0;
};
HunspellStats ExpandHunspell(const std::string& dicPath, const std::string& affPath, const HunspellOptions& options,
                             const Emit& emit);
}  // namespace WordSources
