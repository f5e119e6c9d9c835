/*
 * Answers whether a word is in the chosen language's dictionary, which is held as a graph whose
 * words share common beginnings and endings. A load reads the language's file on a worker thread;
 * a frame hook calls Update, which parses the bytes and installs a searcher for lookups. The
 * latest load is held in _loader, and replacing it marks the old one done, so late bytes are
 * ignored. The graph keeps plain edge lists and, where it can be built, a packed table that speeds
 * up whole-word lookups. The builder and serializer are the other end of the same format: they
 * merge equal nodes and write the bytes that the loader's Parse reads.
 */
#include "game/gameplay/DictionaryService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "game/gameplay/LanguageIds.h"
#include "game/gameplay/Utf.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include "game/gameplay/StrCat.h"
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

using Graph = DictionaryService::DawgGraph;

// ---- graph and search ----

void Graph::BuildTable() {
    // Packs all edges into one array. The edge for a letter sits at the node's base plus the
    // letter's code, and the slot repeats that code, so a lookup can tell its own edge from
    // another node's. If the method gives up, slots stays empty and Contains walks the edge lists
    // instead.
    base.clear();
    slots.clear();
    slotTargets.clear();
    codes.clear();
    pageOf.fill(0);
    const size_t nodes = NodeCount();
    if (nodes == 0 || labels.empty()) return;
    // Codes by falling frequency: the common letters get small codes and pack tightly.
    std::vector<uint32_t> frequency(0x10000, 0);
    for (char16_t l : labels) ++frequency[l];
    constexpr size_t MaxAlphabet = CodeMask;
    std::vector<std::pair<uint32_t, char16_t>> byFrequency;
    for (uint32_t l = 0; l < frequency.size(); ++l)
        if (frequency[l]) {
            // More distinct letters than the code field of a slot can hold: no table is built.
            if (byFrequency.size() == MaxAlphabet) return;
            byFrequency.emplace_back(frequency[l], static_cast<char16_t>(l));
        }
    std::sort(byFrequency.begin(), byFrequency.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    uint16_t code = 0;
    for (const auto& entry : byFrequency) {
        char16_t label = entry.second;
        // Two-level map from letter to code: the high byte picks a 256-entry page, the low byte an
        // entry in it. Page numbers start at 1, so 0 means no letter with that high byte. For
        // label 0x0430 on page 2 the index is (2 - 1) * 256 + 0x30 = 304.
        uint16_t& page = pageOf[label >> 8];
        if (!page) {
            codes.resize(codes.size() + 256, 0);
            page = static_cast<uint16_t>(codes.size() / 256);
        }
        // Codes start at 1; 0 is left for letters that do not occur in the graph and for free
        // slots.
        codes[(static_cast<size_t>(page) - 1) * 256 + (label & 0xFF)] = ++code;
    }

    // First fit over a list of the free slots, nodes with the most edges first. A free slot that failed
    // to fit often is dropped from the list (left unused), so the packing stays linear; the work is also
    // bounded outright, so a crafted file cannot make the load slow (the edge lists then serve alone).
    constexpr uint32_t End = UINT32_MAX;
    // Counting sort by edge count (a node has at most one edge per code).
    std::vector<uint32_t> start(byFrequency.size() + 2, 0);
    // The key is the alphabet size minus the edge count, so nodes with many edges come first. With
    // 26 letters, a node with 3 edges has key 23 and is counted at 24; after the running sum,
    // start[23] is where its group begins. Labels must be unique within a node, or the subtraction
    // would wrap.
    for (uint32_t n = 0; n < nodes; ++n) ++start[byFrequency.size() - (firstEdge[n + 1] - firstEdge[n]) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<uint32_t> order(nodes);
    for (uint32_t n = 0; n < nodes; ++n) order[start[byFrequency.size() - (firstEdge[n + 1] - firstEdge[n])]++] = n;
    while (!order.empty() && firstEdge[order.back() + 1] == firstEdge[order.back()]) order.pop_back();
    // Nodes without edges have just been dropped from the end of the order, so they keep base 0.
    base.assign(nodes, 0);
    std::vector<uint32_t> next, prev;
    std::vector<uint8_t> failures, usedBase;
    uint32_t head = End, tail = End;
    // Appends new slots to the tail of the free list, which is threaded through next and prev by
    // index. The parallel vectors have to grow together.
    auto grow = [&](size_t count) {
        size_t from = slots.size();
        slots.resize(from + count, 0);
        next.resize(from + count, End);
        prev.resize(from + count, End);
        failures.resize(from + count, 0);
        usedBase.resize(from + count, 0);
        for (size_t i = from; i < from + count; ++i) {
            if (i == 0) continue;   // slot 0 is never used: base 0 marks a node without edges
            prev[i] = tail;
            if (tail != End) next[tail] = static_cast<uint32_t>(i);
            else head = static_cast<uint32_t>(i);
            tail = static_cast<uint32_t>(i);
        }
    };
    // Takes a slot out of the free list and resets its links to End, which is how the placing loop
    // below recognises a slot that has already left the list.
    auto unlink = [&](uint32_t i) {
        if (prev[i] != End) next[prev[i]] = next[i];
        else head = next[i];
        if (next[i] != End) prev[next[i]] = prev[i];
        else tail = prev[i];
        prev[i] = next[i] = End;
    };
    grow(labels.size() + labels.size() / 4 + byFrequency.size() + 2);
    // Counts slot probes. With 1000 edges and 400 nodes it is 64 * 1400 + 1048576 = 1138176.
    uint64_t budget = 64 * (static_cast<uint64_t>(labels.size()) + nodes) + (1u << 20);
    std::vector<uint32_t> nodeCodes;
    for (uint32_t n : order) {
        nodeCodes.clear();
        for (uint32_t e = firstEdge[n]; e < firstEdge[n + 1]; ++e) nodeCodes.push_back(Code(labels[e]));
        std::sort(nodeCodes.begin(), nodeCodes.end());
        // Never empty here, since nodes without edges were removed from the order.
        const uint32_t lowest = nodeCodes.front();
        size_t b = 0;
        for (uint32_t p = head;;) {
            if (p == End) {
                // The tail must be remembered before grow moves it: the search goes on at the
                // first new slot. If the list had run empty, that slot is the new head.
                uint32_t last = tail;
                grow(std::max<size_t>(slots.size() / 4, byFrequency.size() + 1));
                p = last == End ? head : next[last];
                continue;
            }
            // Giving up clears both arrays, because a half-filled table would deny words that
            // exist.
            if (budget == 0 || slots.size() >= MaxSlots) {
                base.clear();
                slots.clear();
                return;
            }
            --budget;
            // Read before a possible unlink of p, which resets next[p].
            uint32_t following = next[p];
            // Aligns the node's lowest code with the free slot p. With codes 3 and 5 and p = 10,
            // the candidate base is 7 and slots 10 and 12 must be free. The strict comparison
            // keeps the base at 1 or more.
            if (p > lowest) {
                size_t candidate = p - lowest;
                // Two nodes may not share a base even if their slots do not collide: a letter
                // missing from one would then find the other's edge with a matching code.
                bool fits = !usedBase[candidate];   // a slot's code names its parent by base
                for (uint32_t c : nodeCodes) {
                    if (budget > 0) --budget;
                    size_t at = candidate + c;
                    // Slots past the end count as free; the table is grown to cover them once the
                    // base is chosen.
                    if (at < slots.size() && slots[at] != 0) {
                        fits = false;
                        break;
                    }
                }
                if (fits) {
                    b = candidate;
                    break;
                }
                if (++failures[p] >= 8) unlink(p);
            }
            p = following;
        }
        size_t needed = b + nodeCodes.back() + 1;
        if (needed > slots.size()) grow(std::max(needed - slots.size(), slots.size() / 4));
        base[n] = static_cast<uint32_t>(b);
        usedBase[b] = 1;
        for (uint32_t e = firstEdge[n]; e < firstEdge[n + 1]; ++e) {
            uint32_t at = static_cast<uint32_t>(b + Code(labels[e]));
            // Only the code goes in for now, since the child may not have been placed yet. A
            // non-zero slot is taken.
            slots[at] = Code(labels[e]);
            // A slot may have left the free list after repeated failures and still be used here.
            // It is linked if it has a predecessor or is the head.
            if (prev[at] != End || head == at) unlink(at);
        }
    }
    // The last node placed may have grown the table past the limit after the check inside the
    // loop.
    if (slots.size() >= MaxSlots) {
        base.clear();
        slots.clear();
        return;
    }
    // Trailing free slots past the last used one are never looked at by a hit; keep the table tight.
    size_t last = slots.size();
    while (last > 0 && slots[last - 1] == 0) --last;
    slots.resize(last);
    slots.shrink_to_fit();
    // Every base is known now: each slot gets its child's base and end-of-word flag.
    slotTargets.assign(slots.size(), 0);
    for (uint32_t n = 0; n < nodes; ++n)
        for (uint32_t e = firstEdge[n]; e < firstEdge[n + 1]; ++e) {
            uint32_t at = base[n] + Code(labels[e]);
            uint32_t child = targets[e];
            // The three parts share one word: code in the low bits, the end-of-word flag, and the
            // child's base from BaseShift up. A hit therefore needs neither the child's node
            // number nor its edge list.
            slots[at] |= (base[child] << BaseShift) | (isEndOfWord[child] ? EndOfWordBit : 0);
            slotTargets[at] = child;
        }
}

bool Graph::Contains(std::u16string_view word) const {
    if (NodeCount() == 0) return false;
    // No table was built, so each letter is looked up in the edge lists from node 0, the root.
    if (slots.empty()) {
        uint32_t node = 0;
        for (char16_t c : word) {
            int64_t child = Child(node, c);
            if (child < 0) return false;
            node = static_cast<uint32_t>(child);
        }
        return isEndOfWord[node] != 0;
    }
    // The walk carries just a base and an end flag, taken from the slot of the last letter. An
    // empty word returns the root's own flag.
    uint32_t b = base[0];
    bool end = isEndOfWord[0] != 0;
    const uint32_t* table = slots.data();
    const size_t size = slots.size();
    const uint16_t* pages = codes.data();
    for (char16_t c : word) {
        uint16_t page = pageOf[c >> 8];
        uint32_t code = page ? pages[(static_cast<size_t>(page) - 1) * 256 + (c & 0xFF)] : 0;
        size_t s = static_cast<size_t>(b) + code;
        // A node without edges (base 0) never matches: its slots hold codes of other parents, or none.
        if (code == 0 || s >= size) return false;
        uint32_t slot = table[s];
        // No two nodes with edges share a base, so a matching code proves the edge belongs to the
        // current node. Any other value means a free slot or another node's edge.
        if ((slot & CodeMask) != code) return false;
        b = slot >> BaseShift;
        end = (slot & EndOfWordBit) != 0;
    }
    return end;
}

bool DictionaryService::DawgSearcher::WordSearchSingle(std::u16string_view pattern) const {
    if (!HasRoot()) return false;
    return RecursiveWordSearchSingle(0, pattern, 0);
}

bool DictionaryService::DawgSearcher::RecursiveWordSearchSingle(uint32_t node, std::u16string_view pattern,
                                                               size_t index) const {
    // Picks the cheapest search for the rest of the pattern. Without a '*', a search from the root
    // goes to Contains; from another node it walks the edges. With one, as in "c*t", a set of
    // failed states is added.
    if (pattern.find(u'*', index) == std::u16string_view::npos) {
        // substr throws on a start past the end, hence the min; the rest is then empty.
        if (node == 0) return _root->Contains(pattern.substr(std::min(index, pattern.size())));
        // The null set is never touched, because Search uses it only at a '*' and none is left.
        return Search(node, pattern, index, nullptr);
    }
    std::unordered_set<uint64_t> failed;
    return Search(node, pattern, index, &failed);
}

// Each '*' stands for exactly one letter, so a match has the same length as the pattern. It stops
// at the first word that fits.
bool DictionaryService::DawgSearcher::Search(uint32_t node, std::u16string_view pattern, size_t index,
                                             std::unordered_set<uint64_t>* failed) const {
    const DawgGraph& g = *_root;
    // Walk plain letters iteratively; branch only at '*'.
    while (index < pattern.size()) {
        char16_t c = pattern[index];
        if (c == u'*') {
            // A (node, position) that failed once fails again: shared subgraphs are searched once.
            uint64_t state = (static_cast<uint64_t>(node) << 24) ^ index;
            if (failed->count(state)) return false;
            for (uint32_t e = g.firstEdge[node]; e < g.firstEdge[node + 1]; ++e)
                if (Search(g.targets[e], pattern, index + 1, failed)) return true;
            // Recorded only after every branch has failed. Each pair of node and position is then
            // expanded at most once, where nested wildcards would otherwise repeat whole
            // subgraphs.
            failed->insert(state);
            return false;
        }
        int64_t child = g.Child(node, c);
        if (child < 0) return false;
        node = static_cast<uint32_t>(child);
        ++index;
    }
    return g.isEndOfWord[node] != 0;
}

// Collects every word that fits, in the order of the edge lists. Without a root the result is
// empty.
std::vector<std::u16string> DictionaryService::DawgSearcher::WordSearchAll(std::u16string_view pattern) const {
    std::vector<std::u16string> results;
    if (!HasRoot()) return results;
    std::u16string prefix;
    RecursiveWordSearchAll(0, pattern, 0, prefix, results);
    return results;
}

// One prefix string is shared by the whole recursion, so each push must be matched by a pop before
// returning. The depth is at most the length of the pattern.
void DictionaryService::DawgSearcher::RecursiveWordSearchAll(uint32_t node, std::u16string_view pattern, size_t index,
                                                            std::u16string& prefix,
                                                            std::vector<std::u16string>& results) const {
    const DawgGraph& g = *_root;
    if (index == pattern.size()) {
        if (g.isEndOfWord[node]) results.push_back(prefix);
        return;
    }
    char16_t c = pattern[index];
    if (c == u'*') {
        for (uint32_t e = g.firstEdge[node]; e < g.firstEdge[node + 1]; ++e) {
            prefix.push_back(g.labels[e]);
            RecursiveWordSearchAll(g.targets[e], pattern, index + 1, prefix, results);
            prefix.pop_back();
        }
        return;
    }
    int64_t child = g.Child(node, c);
    if (child < 0) return;
    prefix.push_back(c);
    RecursiveWordSearchAll(static_cast<uint32_t>(child), pattern, index + 1, prefix, results);
    prefix.pop_back();
}

// Visits each node reachable from the root once, so a shared ending is counted once. The sum comes
// from the builder's per-node formula and not from the sizes of this graph's arrays.
uint64_t EstimateGraphMemory(const Graph& g) {
    if (g.NodeCount() == 0) return 0;
    std::vector<uint8_t> seen(g.NodeCount(), 0);
    std::deque<uint32_t> queue{0};
    seen[0] = 1;
    uint64_t total = 0;
    while (!queue.empty()) {
        uint32_t n = queue.front();
        queue.pop_front();
        size_t edges = g.firstEdge[n + 1] - g.firstEdge[n];
        total += DictionaryService::DawgBuilder::EstimateDawgNodeMemory(edges);
        for (uint32_t e = g.firstEdge[n]; e < g.firstEdge[n + 1]; ++e)
            if (!seen[g.targets[e]]) {
                seen[g.targets[e]] = 1;
                queue.push_back(g.targets[e]);
            }
    }
    return total;
}

// ---- loader ----

namespace {
// Reads the file format from a byte vector that it refers to and does not own. pos never passes
// the end, because each read calls Need first; that also keeps the subtraction in Need from
// wrapping.
struct Cursor {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;

    void Need(size_t n) const {
        if (bytes.size() - pos < n) throw std::out_of_range("DAWG data ended before the graph was complete.");
    }
    int32_t Int32() {
        Need(4);
        // Put together by shifts, lowest byte first, so the result does not depend on the
        // machine's byte order. Bytes 05 01 00 00 give 261.
        uint32_t v = static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8) |
                     (static_cast<uint32_t>(bytes[pos + 2]) << 16) | (static_cast<uint32_t>(bytes[pos + 3]) << 24);
        pos += 4;
        return static_cast<int32_t>(v);
    }
    uint8_t Byte() {
        Need(1);
        return bytes[pos++];
    }
    char16_t Label() {
        uint8_t lead = Byte();
        if (lead < 0x80) return lead;
        // Decodes one UTF-8 letter of one to three bytes. D0 B0 gives 0x10 from the lead, then
        // (0x10 << 6) | 0x30 = 0x430. Four-byte letters are refused, as they do not fit one
        // char16_t.
        int len = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (len == 0) throw std::invalid_argument("Invalid edge label in DAWG data.");
        uint32_t cp = lead & (len == 2 ? 0x1F : 0x0F);
        for (int i = 1; i < len; ++i) {
            uint8_t b = Byte();
            if ((b & 0xC0) != 0x80) throw std::invalid_argument("Invalid edge label in DAWG data.");
            cp = (cp << 6) | (b & 0x3F);
        }
        return static_cast<char16_t>(cp);
    }
};
}  // namespace

// Turns the bytes into a graph, or returns null after logging. The data is an image id and a node
// count, then per node an end-of-word byte, an edge count, and for each edge a label and a target
// number. Node 0 is the root.
std::shared_ptr<const Graph> DictionaryService::DawgLoader::Parse(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Engine::Debug::LogError("DAWG data is empty or failed to load.");
        return nullptr;
    }
    try {
        Cursor in{bytes};
        (void)in.Int32();  // image id
        int32_t count = in.Int32();
        if (count < 1) {
            Engine::Debug::LogError("Invalid node count detected during DAWG deserialization.");
            return nullptr;
        }
        // Each record takes at least five bytes: a larger count cannot be in the file.
        if (static_cast<uint64_t>(count) > (bytes.size() - in.pos) / 5)
            throw std::out_of_range("DAWG data ended before the graph was complete.");
        auto g = std::make_shared<Graph>();
        g->isEndOfWord.resize(count);
        g->firstEdge.reserve(static_cast<size_t>(count) + 1);
        std::vector<std::pair<char16_t, int32_t>> edges;
        std::unordered_map<char16_t, size_t> labelIndex;
        for (int32_t i = 0; i < count; ++i) {
            // Edges of all nodes lie in one run: those of node i go from firstEdge[i] up to, but
            // not including, firstEdge[i + 1].
            g->firstEdge.push_back(static_cast<uint32_t>(g->labels.size()));
            g->isEndOfWord[i] = in.Byte() != 0;
            // A negative count reads no edges. One that is too large runs into the end of the
            // data, and Need throws.
            int32_t edgeCount = in.Int32();
            edges.clear();
            for (int32_t e = 0; e < edgeCount; ++e) {
                char16_t label = in.Label();
                int32_t target = in.Int32();
                edges.emplace_back(label, target);
            }
            // A repeated label replaces the earlier child in its place. Small nodes are searched
            // directly; a large one through a map, so a node with many edges stays linear.
            const size_t begin = g->firstEdge.back();
            const bool large = edges.size() > 16;
            if (large) labelIndex.clear();
            for (const auto& [label, target] : edges) {
                // A bad edge is dropped and the rest of the graph kept. Every stored target is
                // thus a valid node number, and the searches index with it unchecked.
                if (target < 0 || target >= count) {
                    Engine::Debug::LogError(StrCat("Invalid targetID ", target, " for edge '", Utf::ToUtf8(std::u16string(1, label)), "' in node ", i));
                    continue;
                }
                size_t at = SIZE_MAX;
                if (large) {
                    // Stores the index the label is about to take; if it is new, the push below
                    // puts it exactly there.
                    auto [it, added] = labelIndex.try_emplace(label, g->labels.size());
                    if (!added) at = it->second;
                } else {
                    auto it = std::find(g->labels.begin() + static_cast<std::ptrdiff_t>(begin), g->labels.end(), label);
                    if (it != g->labels.end()) at = static_cast<size_t>(it - g->labels.begin());
                }
                if (at != SIZE_MAX) {
                    g->targets[at] = static_cast<uint32_t>(target);
                } else {
                    g->labels.push_back(label);
                    g->targets.push_back(static_cast<uint32_t>(target));
                }
            }
        }
        // A closing entry, so that the last node's range has an end too.
        g->firstEdge.push_back(static_cast<uint32_t>(g->labels.size()));
        g->BuildTable();
        return g;
    } catch (const std::exception& e) {
        // Broken data and failed allocations both end here, so callers only have to test for null.
        Engine::Debug::LogError(e.what());
        return nullptr;
    }
}

std::filesystem::path DictionaryService::DawgLoader::PathFor(const std::filesystem::path& streamingAssets,
                                                            std::string_view languageID) {
    // For the id "en" this is en/dawg_data.bin under the given folder.
    return streamingAssets / std::string(languageID) / "dawg_data.bin";
}

// ---- builder ----

DictionaryService::DawgBuilder::DawgBuilder() { _root = NewNode(); }

uint32_t DictionaryService::DawgBuilder::NewNode() {
    // Freed numbers are reused first, with the node reset. Otherwise the vector grows and may
    // move, so references into _nodes must not be held across this call.
    if (!_free.empty()) {
        uint32_t id = _free.back();
        _free.pop_back();
        _nodes[id] = Node{};
        return id;
    }
    _nodes.emplace_back();
    return static_cast<uint32_t>(_nodes.size() - 1);
}

// Adds the word letter by letter, sharing the beginning it has in common with earlier words. It
// belongs before minimising: afterwards a node may be reached by several prefixes, and a new
// ending would show up under all of them.
void DictionaryService::DawgBuilder::Insert(std::u16string_view word) {
    uint32_t node = _root;
    for (char16_t c : word) {
        uint32_t next = UINT32_MAX;
        for (const auto& [label, child] : _nodes[node].edges)
            if (label == c) {
                next = child;
                break;
            }
        if (next == UINT32_MAX) {
            next = NewNode();
            _nodes[node].edges.emplace_back(c, next);
        }
        node = next;
    }
    _nodes[node].isEndOfWord = true;
}

// Two nodes with equal keys accept the same endings, provided their children were merged first,
// because children are compared by number. Sorting makes the order of insertion irrelevant. Each
// edge takes six bytes, so two edges give 13 with the flag.
std::string DictionaryService::DawgBuilder::Key(uint32_t node) const {
    const Node& n = _nodes[node];
    std::vector<std::pair<char16_t, uint32_t>> sorted(n.edges);
    std::sort(sorted.begin(), sorted.end());
    std::string key(1, n.isEndOfWord ? '1' : '0');
    for (const auto& [label, child] : sorted) {
        char buf[6];
        std::memcpy(buf, &label, 2);
        std::memcpy(buf + 2, &child, 4);
        key.append(buf, 6);
    }
    return key;
}

// A readable counterpart of Key: an end-of-word node with edges a to 4 and b to 7 gives
// "1:a(4)b(7)".
std::string DictionaryService::DawgBuilder::NodeSignature(uint32_t node) const {
    const Node& n = _nodes[node];
    std::vector<std::pair<char16_t, uint32_t>> sorted(n.edges);
    std::sort(sorted.begin(), sorted.end());
    std::string s = n.isEndOfWord ? "1:" : "0:";
    for (const auto& [label, child] : sorted) s += Utf::ToUtf8(std::u16string(1, label)) + "(" + std::to_string(child) + ")";
    return s;
}

uint32_t DictionaryService::DawgBuilder::MinimizeNode(uint32_t node, std::unordered_map<std::string, uint32_t>& lookup) {
    // Children are replaced by their merged versions before this node's key is made; in the other
    // order equal subtrees would look different. For "bat" and "cat", seven nodes shrink to four.
    // Replaced nodes stay in _nodes, but nothing points to them any more.
    for (size_t i = 0; i < _nodes[node].edges.size(); ++i) {
        uint32_t child = _nodes[node].edges[i].second;
        uint32_t canonical = MinimizeNode(child, lookup);
        _nodes[node].edges[i].second = canonical;
    }
    auto [it, inserted] = lookup.try_emplace(Key(node), node);
    return it->second;
}

// Builds the full tree first and merges afterwards, so the words may come in any order, at the
// price of holding every unmerged node at once.
uint32_t DictionaryService::DawgBuilder::Build(const std::vector<std::u16string>& words) {
    for (const auto& w : words) Insert(w);
    std::unordered_map<std::string, uint32_t> lookup;
    _root = MinimizeNode(_root, lookup);
    return _root;
}

uint32_t DictionaryService::DawgBuilder::BuildSorted(const std::vector<std::u16string>& words) {
    // Incremental minimisation: when a word leaves the previous word's path, that path's tail can no
    // longer change, so it is merged at once. Gives the graph Build would give for sorted input.
    std::unordered_map<std::string, uint32_t> lookup;
    std::vector<uint32_t> path{_root};  // path[i]: the node after i letters of the previous word
    std::u16string previous;
    // Merges from the deepest node upwards until only the root and the first keep letters remain
    // on the path. After "car", the word "cat" shares two letters, so just the node for "r" is
    // merged.
    auto mergeTail = [&](size_t keep) {
        while (path.size() > keep + 1) {
            uint32_t node = path.back();
            path.pop_back();
            auto [it, inserted] = lookup.try_emplace(Key(node), node);
            if (!inserted) {
                auto& parentEdges = _nodes[path.back()].edges;
                // The path always runs through the parent's newest edge, so the last edge is the
                // one to redirect. The duplicate was never entered in lookup, which lets its
                // number be used again.
                parentEdges.back().second = it->second;
                _nodes[node] = Node{};
                _free.push_back(node);
            }
        }
    };
    for (const auto& w : words) {
        // Order is by UTF-16 unit. A repeated word is allowed: it shares its whole length, adds no
        // node and sets the same flag again.
        if (w < previous) throw std::invalid_argument("BuildSorted needs words in ascending order");
        size_t common = 0;
        while (common < w.size() && common < previous.size() && w[common] == previous[common]) ++common;
        mergeTail(common);
        for (size_t i = common; i < w.size(); ++i) {
            uint32_t next = NewNode();
            _nodes[path.back()].edges.emplace_back(w[i], next);
            path.push_back(next);
        }
        _nodes[path.back()].isEndOfWord = true;
        previous = w;
    }
    // The last word has no successor to push its path out, so it is merged here.
    mergeTail(0);
    auto [it, inserted] = lookup.try_emplace(Key(_root), _root);
    _root = it->second;
    return _root;
}

uint64_t DictionaryService::DawgBuilder::EstimateDawgNodeMemory(size_t edgeCount) {
    // With eight-byte pointers, a node with two edges comes to 25 + 32 + 2 * 26 = 109 bytes.
    return sizeof(void*) + 17 + EstimateDictionaryMemory(edgeCount);
}

uint64_t DictionaryService::DawgBuilder::EstimateDictionaryMemory(size_t entries) {
    return 32 + static_cast<uint64_t>(entries) * (sizeof(void*) + 18);
}

uint64_t DictionaryService::DawgBuilder::EstimateMemoryUsage() const {
    if (_nodes.empty()) return 0;
    // The set keeps nodes with several parents from being counted more than once.
    std::unordered_set<uint32_t> seen{_root};
    std::deque<uint32_t> queue{_root};
    uint64_t total = 0;
    while (!queue.empty()) {
        uint32_t n = queue.front();
        queue.pop_front();
        total += EstimateDawgNodeMemory(_nodes[n].edges.size());
        for (const auto& [label, child] : _nodes[n].edges)
            if (seen.insert(child).second) queue.push_back(child);
    }
    return total;
}

void DictionaryService::DawgBuilder::Dispose() {
    // _root keeps its old number, so nothing may be inserted or built after this.
    _nodes.clear();
    _free.clear();
}

// ---- serializer ----

void DictionaryService::DawgSerializer::AssignIDs(const DawgBuilder& builder, uint32_t root) {
    // Numbers the nodes breadth first; a node's id is its position in nodesList. The root gets 0
    // on an empty serializer, which is what the loader relies on. Ids last until Dispose, so call
    // that before handing in another builder.
    if (nodeIDs.count(root)) return;
    std::deque<uint32_t> queue{root};
    nodeIDs[root] = static_cast<int32_t>(nodesList.size());
    nodesList.push_back(root);
    while (!queue.empty()) {
        uint32_t n = queue.front();
        queue.pop_front();
        for (const auto& [label, child] : builder.NodeAt(n).edges)
            if (nodeIDs.try_emplace(child, static_cast<int32_t>(nodesList.size())).second) {
                nodesList.push_back(child);
                queue.push_back(child);
            }
    }
}

std::vector<uint8_t> DictionaryService::DawgSerializer::SerializeToBytes(const DawgBuilder& builder, uint32_t root,
                                                                        int32_t imageID) {
    AssignIDs(builder, root);
    std::vector<uint8_t> out;
    auto int32 = [&out](int32_t v) {
        auto u = static_cast<uint32_t>(v);
        // Lowest byte first, the order in which the loader's Int32 reads.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    };
    int32(imageID);
    int32(static_cast<int32_t>(nodesList.size()));
    for (uint32_t n : nodesList) {
        const auto& node = builder.NodeAt(n);
        // A node without edges takes five bytes, one flag and a zero count, which is the minimum
        // record size Parse checks the node count against.
        out.push_back(node.isEndOfWord ? 1 : 0);
        int32(static_cast<int32_t>(node.edges.size()));
        for (const auto& [label, child] : node.edges) {
            // Half of a surrogate pair is not a letter by itself, and the loader reads labels of
            // at most three UTF-8 bytes.
            if (label >= 0xD800 && label <= 0xDFFF)
                throw std::invalid_argument("Letters outside the Basic Multilingual Plane are not supported");
            std::string utf8 = Utf::ToUtf8(std::u16string(1, label));
            out.insert(out.end(), utf8.begin(), utf8.end());
            int32(nodeIDs.at(child));
        }
    }
    return out;
}

void DictionaryService::DawgSerializer::Serialize(const DawgBuilder& builder, uint32_t root,
                                                  const std::filesystem::path& filepath, int32_t imageID) {
    std::vector<uint8_t> bytes = SerializeToBytes(builder, root, imageID);
    // Writes beside the target and renames at the end, so a failed write throws and leaves the
    // existing file as it was.
    auto temp = filepath;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot create " + temp.string());
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing first makes late write errors show in the check below; the block then closes
        // the file before the rename.
        file.flush();
        if (!file) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, filepath);
}

void DictionaryService::DawgSerializer::Dispose() {
    nodeIDs.clear();
    nodesList.clear();
}

// ---- service ----


DictionaryService::DictionaryService(std::function<std::string()> storedLanguage, std::filesystem::path streamingAssets)
    : _storedLanguage(std::move(storedLanguage)), _streamingAssets(std::move(streamingAssets)) {}

DictionaryService::~DictionaryService() { Dispose(); }

void DictionaryService::Initialize() {
    _following = true;
    std::string language = _storedLanguage ? _storedLanguage() : std::string();
    // With no language stored, nothing is loaded and no error is logged.
    if (!language.empty()) LoadDictionaryAsync(language);
}

void DictionaryService::LoadDictionary() { LoadDictionaryAsync(_storedLanguage ? _storedLanguage() : std::string()); }

std::shared_ptr<DictionaryService::LoadTask> DictionaryService::LoadDictionaryAsync(const std::string& languageID) {
    // The old dictionary goes first, so lookups return false until the new one is installed, and
    // stay so if the load fails.
    ClearDictionary();
    auto task = std::make_shared<LoadTask>();
    task->_languageID = languageID;
    _loader = task;
    // A stored id reaches the file system only when it is one of the game's languages.
    if (!LanguageIds::IsKnown(languageID)) {
        task->_error = "unknown language id '" + languageID + "'";
        // A refused id takes the same route as a missing file: a ready result without bytes, which
        // Update then reports and marks as done.
        std::promise<std::optional<std::vector<uint8_t>>> none;
        none.set_value(std::nullopt);
        task->_bytes = none.get_future();
        WatchLoad(task);
        return task;
    }
    auto root = _streamingAssets.empty() ? std::filesystem::path(Engine::Application::StreamingAssetsPath()) : _streamingAssets;
    auto path = DawgLoader::PathFor(root, languageID);
    // The read runs on a worker the service keeps: a superseded load is never waited for here, only on Dispose.
    ReapReads();
    std::promise<std::optional<std::vector<uint8_t>>> promise;
    task->_bytes = promise.get_future();
    // The bytes travel through a separate promise because the future of std::async blocks in its
    // destructor. Kept in _reads, that future lets the task be dropped without waiting. The lambda
    // is mutable since set_value changes the promise it owns.
    _reads.push_back(std::async(std::launch::async, [path, promise = std::move(promise)]() mutable {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            // No value means the file could not be opened. An empty file gives an empty vector
            // instead, which Parse rejects with its own message.
            promise.set_value(std::nullopt);
            Engine::FrameLoop::Instance().Wake();
            return;
        }
        promise.set_value(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        Engine::FrameLoop::Instance().Wake();   // the frame hook takes the bytes
    }));
    // Prepared in advance; Update uses it only when no bytes arrive.
    task->_error = "Cannot open " + path.string();
    WatchLoad(task);
    return task;
}

void DictionaryService::WatchLoad(const std::shared_ptr<LoadTask>&) {
    // A frame-loop step looks, from the next frame on, whether the latest load's bytes are in.
    if (_frameHook) return;
    // One hook serves successive loads: it looks at _loader, not at the task passed in, so a newer
    // load is picked up by a hook already running. It removes itself once the current load is done
    // or gone.
    _frameHook = Engine::FrameLoop::Instance().AddHook(Engine::FramePhase::Routines, 0, [this] {
        Update();
        if (!_loader || _loader->_done) StopFrameHook();
    });
}

void DictionaryService::StopFrameHook() {
    if (!_frameHook) return;
    Engine::FrameLoop::Instance().RemoveHook(*_frameHook);
    _frameHook.reset();
}

void DictionaryService::ReapReads() {
    // A wait of zero seconds only asks for the state, so unfinished reads are kept and nothing
    // blocks.
    std::erase_if(_reads, [](const std::future<void>& r) { return r.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

void DictionaryService::Update() {
    ReapReads();
    if (!_loader || _loader->_done) return;
    auto& future = _loader->_bytes;
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    std::shared_ptr<LoadTask> task = _loader;
    // Set before the bytes are taken, because a future gives up its value once; the check at the
    // top keeps later calls away from it.
    task->_done = true;
    std::optional<std::vector<uint8_t>> bytes = future.get();
    if (!bytes) {
        Engine::Debug::LogError("Failed to load DAWG data from StreamingAssets: " + task->_error);
        Engine::Debug::LogError("Failed to load DAWG.");
        return;
    }
    // Parsing happens in this call and not on the worker, so a large dictionary takes its time
    // from the frame.
    auto graph = DawgLoader::Parse(*bytes);
    if (!graph) {
        Engine::Debug::LogError("Failed to load DAWG.");
        return;
    }
    _searcher = std::make_unique<DawgSearcher>(std::move(graph));
    task->_succeeded = true;
}

bool DictionaryService::IsReady() const { return _searcher && _searcher->HasRoot(); }

bool DictionaryService::CheckIsWordValid(std::u16string_view word) const {
    // Counted in UTF-16 units. Longer words go in as search patterns, so a '*' in one matches any
    // single letter.
    if (word.size() < 3) return false;
    if (!_searcher || !_searcher->HasRoot()) return false;
    return _searcher->RecursiveWordSearchSingle(0, word, 0);
}

bool DictionaryService::CheckIsWordValid(std::string_view utf8Word) const {
    // The converted string is a temporary that lives until the full expression ends, so the view
    // holds for the whole call.
    return CheckIsWordValid(std::u16string_view(Utf::ToUtf16(utf8Word)));
}

void DictionaryService::ClearDictionary() {
    if (_searcher) _searcher->Dispose();
    _searcher.reset();
    // The read itself is not stopped; its future stays in _reads until it is reaped.
    EndLoad();  // a superseded load never installs its graph
}

uint64_t DictionaryService::GetCurrentMemoryUsage() const {
    if (!_searcher || !_searcher->Graph()) return 0;
    return EstimateGraphMemory(*_searcher->Graph());
}

void DictionaryService::Dismiss() {
    _following = false;
    Dispose();
}

void DictionaryService::Dispose() {
    // The hook goes first because it captures this service. A second call finds everything empty
    // and does nothing, so the destructor may follow Dismiss.
    StopFrameHook();
    if (_searcher) _searcher->Dispose();
    _searcher.reset();
    EndLoad();
    // A local file read ends on its own; waiting here keeps no thread running past the service.
    for (auto& r : _reads) r.wait();
    _reads.clear();
}

void DictionaryService::EndLoad() {
    if (!_loader) return;
    // Whoever still holds the task sees it as done; _succeeded is left alone, so a replaced load
    // that never finished does not look like a success.
    _loader->_done = true;
    _loader.reset();
}
