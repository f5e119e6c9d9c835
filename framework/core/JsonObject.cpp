/*
 * Implements the JSON node, the arena that parsed trees live in, and the dictionary behind JSON
 * objects. A node keeps scalars and short texts in its own bytes, owns a block for a longer text,
 * and shares arrays and objects through counted boxes. Letting go of a container runs from
 * ReleaseContainer through Drop to ReleaseMembers and back into nested containers, while a
 * Teardown gathers the arena counts to give back. A dictionary keeps its entries in order of
 * insertion and adds a hash table of entry numbers once there are more than kLinearLimit.
 */
#include "framework/core/JsonObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <ostream>

#include "framework/core/OstrelJsonText.h"

namespace Quenor::Ostrel {

static_assert(sizeof(JsonObject) == 24, "a node is three words");

// --- JsonArena ---

namespace {

// Blocks double from 4 KiB to 64 KiB; a larger request gets a block of its own.
constexpr std::size_t kFirstBlock = 4096, kLargestBlock = 64u << 10, kBlockHeader = alignof(std::max_align_t);

// A few largest blocks are kept for the next big parse: handing them back to the system and faulting
// them in again costs more than the parse itself.
class SpareBlocks {
public:
    void* Take() {
        std::lock_guard lock(_mutex);
        return _count ? _blocks[--_count] : nullptr;
    }
    // False means that the store is full and the block still belongs to the caller, who must free
    // it.
    bool Keep(void* block) {
        std::lock_guard lock(_mutex);
        if (_count == std::size(_blocks)) return false;
        _blocks[_count++] = block;
        return true;
    }

private:
    std::mutex _mutex;
    // Eight blocks of 64 KiB, so at most 512 KiB stay here between parses.
    void* _blocks[8] = {};
    std::size_t _count = 0;
};

SpareBlocks& Spares() {
    // Not destroyed at exit either, so an arena that goes away during static destruction can still
    // hand its blocks over.
    static auto* spares = new SpareBlocks();   // kept for the whole run
    return *spares;
}

}  // namespace

// The blocks form a chain: each starts with the pointer to the previous block, followed by its own
// size. Both are read before the block is kept or freed, since its memory may belong to someone
// else afterwards.
JsonArena::~JsonArena() {
    while (_blocks) {
        void* next;
        std::size_t size;
        std::memcpy(&next, _blocks, sizeof next);
        std::memcpy(&size, static_cast<char*>(_blocks) + sizeof next, sizeof size);
        if (size != kLargestBlock || !Spares().Keep(_blocks)) ::operator delete(_blocks);
        _blocks = next;
    }
}

// Starts a new block and cuts the request from it; what was left of the previous block goes
// unused. The regular sizes run 4096, 8192, 16384, 32768, 65536 and then stay there.
void* JsonArena::AllocateSlow(std::size_t bytes, std::size_t align) {
    _blockSize = _blockSize == 0 ? kFirstBlock : std::min(_blockSize * 2, kLargestBlock);
    // Room for the header and the worst alignment gap is included. With a 16-byte header, 100000
    // bytes aligned to 8 get a block of 100024.
    const std::size_t size = std::max(_blockSize, bytes + align + kBlockHeader);
    void* block = size == kLargestBlock ? Spares().Take() : nullptr;
    if (!block) block = ::operator new(size);
    // The size goes behind the chain pointer, where the destructor looks for it.
    std::memcpy(static_cast<char*>(block) + sizeof _blocks, &size, sizeof size);
    std::memcpy(block, &_blocks, sizeof _blocks);
    _blocks = block;
    _next = reinterpret_cast<std::uintptr_t>(block) + kBlockHeader;
    _end = reinterpret_cast<std::uintptr_t>(block) + size;
    // Rounds up to the alignment, which must be a power of two: 1001 aligned to 8 gives (1001 + 7)
    // & ~7 = 1008.
    const std::uintptr_t at = (_next + (align - 1)) & ~(align - 1);
    _next = at + bytes;
    return reinterpret_cast<void*>(at);
}

void* JsonArena::AllocateShared(std::size_t bytes, std::size_t align) {
    std::lock_guard lock(_mutex);
    return AllocatePlain(bytes, align);
}

// A null arena marks a box of its own on the heap, which Drop later deletes.
JsonObject::JsonObject(JsonArray value) { SetBox(JsonKind::Array, new JsonBox<JsonArray>(nullptr, std::move(value))); }
JsonObject::JsonObject(JsonDict value) { SetBox(JsonKind::Object, new JsonBox<JsonDict>(nullptr, std::move(value))); }

// Overwrites the node without releasing anything, so it may be called only on a node that owns
// nothing. Texts up to kInlineText bytes go into the node; longer ones go into one block with the
// length in front of the characters. No terminating zero is written.
void JsonObject::SetText(std::string_view text) {
    _kind = static_cast<unsigned char>(JsonKind::Text);
    if (text.size() <= kInlineText) {
        // An empty view may have a null data pointer, which memcpy must not be given.
        if (!text.empty()) std::memcpy(_raw, text.data(), text.size());
        _textLength = static_cast<unsigned char>(text.size());
        return;
    }
    auto* block = static_cast<LongText*>(::operator new(sizeof(LongText) + text.size()));
    block->size = text.size();
    std::memcpy(block->Data(), text.data(), text.size());
    std::memcpy(_raw, &block, sizeof block);
    // A mark in place of a length; HeldText, the copy constructor and the release code tell a
    // block from inline text by it.
    _textLength = kLongText;
}

// For a short text the view points into the node itself, so it is good only as long as the node
// stays where it is and unchanged.
std::string_view JsonObject::HeldText() const {
    if (Kind() != JsonKind::Text) return {};
    if (_textLength != kLongText) return {reinterpret_cast<const char*>(_raw), _textLength};
    LongText* block = Long();
    return {block->Data(), block->size};
}

// Copying a container adds a holder to the same box, so both nodes see later changes. Scalars and
// short texts are copied as raw bytes.
JsonObject::JsonObject(const JsonObject& other) {
    switch (other.Kind()) {
        case JsonKind::Object: Hold(other.Box<JsonDict>()); break;
        case JsonKind::Array: Hold(other.Box<JsonArray>()); break;
        case JsonKind::Text:
            if (other._textLength == kLongText) {
                // The block carries no count, so the copy needs its own; sharing the pointer would
                // free it twice.
                SetText(other.HeldText());
                return;
            }
            [[fallthrough]];
        default: break;
    }
    std::memcpy(_raw, other._raw, sizeof _raw);
    _textLength = other._textLength;
    _kind = other._kind;
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        // Copied before the release because the other node may lie inside the container held here,
        // as when a node is assigned one of its own children. If the copy throws, this node is
        // still unchanged.
        JsonObject copy(other);
        Release();
        MoveFrom(copy);
    }
    return *this;
}

// Only for a node that owns memory: with an inline text, Long() would take characters for a
// pointer. The comparison relies on the container kinds being the last in JsonKind.
void JsonObject::ReleaseOwned() noexcept {
    if (Kind() >= JsonKind::Object) return ReleaseContainer(nullptr);
    ::operator delete(Long());
    _kind = static_cast<unsigned char>(JsonKind::None);
}

void JsonObject::ReleaseContainer(Teardown* outer) noexcept {
    const bool dict = Kind() == JsonKind::Object;
    void* box = Scalar<void*>();
    // The node is emptied first, so its destructor finds nothing to release again.
    _kind = static_cast<unsigned char>(JsonKind::None);
    if (dict) Drop(static_cast<JsonBox<JsonDict>*>(box), outer);
    else Drop(static_cast<JsonBox<JsonArray>*>(box), outer);
}

// A further holder of a tree's container holds the tree's arena too: the arena then knows whether
// anything beside the tree itself holds a part of it.
template <class T> void JsonObject::Hold(JsonBox<T>* box) noexcept {
    // Relaxed is enough because the caller already reaches the box through a holder, so the count
    // cannot fall to zero meanwhile.
    box->refs.fetch_add(1, std::memory_order_relaxed);
    if (box->arena) box->arena->Retain();
}

// Gives up one holder of a box; the last one takes the box apart. The outer teardown is null when
// the node is not being released as a member of another container.
template <class T> void JsonObject::Drop(JsonBox<T>* box, Teardown* outer) noexcept {
    // A count of one is this holder's alone: no other thread can add to it, so it is only read.
    if (box->refs.load(std::memory_order_acquire) != 1) {
        // Once the count is given back, another holder may destroy the box at any moment, so
        // box->arena must not be read after that.
        JsonArena* arena = box->arena;   // read while the box is still held
        if (box->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) {
            if (arena) arena->Release();
            return;
        }
        // The other holders went meanwhile: this one is the last, and its arena count is the box's own.
    }
    JsonArena* arena = box->arena;
    if (!arena) {
        Teardown own{nullptr, 0};
        ReleaseMembers(box->value, &own);
        delete box;
        return;
    }
    // Tried only at the top of a teardown; if the arena can go in one piece, the boxes need not be
    // walked.
    if (!outer && arena->DropWhole(box)) return;
    // The box's memory stays in its arena, which the outer box or this one still holds.
    const bool plain = box->plain.load(std::memory_order_relaxed);
    // A nested box of the same arena is only counted, which saves one atomic update per box. A box
    // of another arena falls through and settles with its own arena.
    if (outer && outer->arena == arena) {
        // A plain box needs neither its members released nor its destructor run. ArrayValue and
        // DictValue take the mark away before they hand out a view through which the content can
        // change.
        if (!plain) {
            ReleaseMembers(box->value, outer);
            box->~JsonBox();
        }
        ++outer->boxes;
        return;
    }
    Teardown own{arena, 0};
    if (!plain) {
        ReleaseMembers(box->value, &own);
        box->~JsonBox();
    }
    // One release for this box and the nested ones counted on the way: an array that is not plain,
    // with two unshared arrays of the same arena in it, gives back 2 + 1 = 3.
    arena->Release(own.boxes + 1);
}

// Only containers are released here, since they need the teardown passed along; long texts are
// left to the destructors of their nodes.
void JsonObject::ReleaseMembers(JsonArray& array, Teardown* t) noexcept {
    for (JsonObject& node : array)
        if (node.Kind() >= JsonKind::Object) node.ReleaseContainer(t);
}

void JsonObject::ReleaseMembers(JsonDict& dict, Teardown* t) noexcept {
    for (auto& entry : dict._entries)
        if (entry.second.Kind() >= JsonKind::Object) entry.second.ReleaseContainer(t);
}

// Kinds are not converted, so integer 1 and floating 1.0 differ. Containers compare by box: two
// arrays with equal members are unequal unless one node is a copy of the other.
bool JsonObject::operator==(const JsonObject& other) const {
    if (_kind != other._kind) return false;
    switch (Kind()) {
        case JsonKind::None: return true;
        case JsonKind::Text: return HeldText() == other.HeldText();
        case JsonKind::Integer: return HeldInteger() == other.HeldInteger();
        case JsonKind::Floating: return HeldDouble() == other.HeldDouble();
        case JsonKind::Boolean: return HeldBool() == other.HeldBool();
        case JsonKind::Object:
        case JsonKind::Array: return Scalar<void*>() == other.Scalar<void*>();
    }
    return false;
}

// A null node gives no value, which keeps it apart from an empty text; containers come back as
// JSON text.
std::optional<std::string> JsonObject::StringValue() const {
    switch (Kind()) {
        case JsonKind::None: return std::nullopt;
        case JsonKind::Text: return std::string(HeldText());
        case JsonKind::Integer: return std::to_string(HeldInteger());
        case JsonKind::Floating: return JsonText::FormatDouble(HeldDouble());
        case JsonKind::Boolean: return std::string(HeldBool() ? "True" : "False");
        default: {
            std::string out;
            JsonText::AppendNode(*this, out);
            return out;
        }
    }
}

namespace {

// Truncation toward zero that stays defined for any double.
std::int64_t TruncateToInt64(double d) {
    if (std::isnan(d)) return 0;
    // The literal rounds to 2^63, the first double that no longer fits. The largest double below
    // it, 2^63 - 1024, still converts exactly.
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t JsonObject::LongValue() const {
    switch (Kind()) {
        case JsonKind::Text: return JsonText::ParseInt64(HeldText(), JsonText::Integer).value_or(0);
        case JsonKind::Integer: return HeldInteger();
        case JsonKind::Floating: return TruncateToInt64(HeldDouble());
        case JsonKind::Boolean: return HeldBool() ? 1 : 0;
        default: return 0;
    }
}

std::int32_t JsonObject::IntValue() const {
    // Keeps the low 32 bits and does not clamp: 4294967297 becomes 1, and 2147483648 becomes
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(LongValue())));
}

double JsonObject::DoubleValue() const {
    switch (Kind()) {
        case JsonKind::Text: return JsonText::ParseDouble(HeldText(), JsonText::Any).value_or(0.0);
        case JsonKind::Integer: return static_cast<double>(HeldInteger());
        case JsonKind::Floating: return HeldDouble();
        case JsonKind::Boolean: return HeldBool() ? 1.0 : 0.0;
        default: return 0.0;
    }
}

float JsonObject::FloatValue() const {
    // Converted directly so that it is rounded once; going through double could round large
    // integers twice.
    if (Kind() == JsonKind::Integer) return static_cast<float>(HeldInteger());
    return static_cast<float>(DoubleValue());
}

bool JsonObject::BoolValue() const {
    switch (Kind()) {
        case JsonKind::Text: {
            std::string_view s = HeldText();
            // An exact match: "True" and "yes" read as false.
            return s == "true" || s == "on" || s == "1";
        }
        case JsonKind::Integer: return HeldInteger() == 1;
        case JsonKind::Floating: return HeldDouble() == 1.0;
        case JsonKind::Boolean: return HeldBool();
        default: return false;
    }
}

// The view holds a count of the box; dropping the view gives it back.
std::shared_ptr<JsonArray> JsonObject::ArrayValue() const {
    // Another kind gives a new empty array that is not tied to the node, so additions to it do not
    // reach the tree.
    if (Kind() != JsonKind::Array) return std::make_shared<JsonArray>();
    auto* box = Box<JsonArray>();
    Hold(box);
    // The view is writable although the method is const, so Drop must walk this box from now on;
    // members put in through the view may own memory.
    box->plain.store(false, std::memory_order_relaxed);
    if (box->arena) box->arena->NoteChanged();
    // The temporary node takes over the count added by Hold, and its destructor runs the usual
    // release.
    return std::shared_ptr<JsonArray>(&box->value, [box](JsonArray*) { JsonObject drop(box); });
}

// Works as ArrayValue does, including the detached empty result for another kind.
std::shared_ptr<JsonDict> JsonObject::DictValue() const {
    if (Kind() != JsonKind::Object) return std::make_shared<JsonDict>();
    auto* box = Box<JsonDict>();
    Hold(box);
    box->plain.store(false, std::memory_order_relaxed);
    if (box->arena) box->arena->NoteChanged();
    return std::shared_ptr<JsonDict>(&box->value, [box](JsonDict*) { JsonObject drop(box); });
}

// --- JsonName ---

void JsonName::SetHeap(std::string_view text) {
    if (SetInline(text)) return;
    auto* copy = static_cast<char*>(::operator new(text.size()));
    std::memcpy(copy, text.data(), text.size());
    // The flag records that the characters are this name's own heap copy.
    SetLong(copy, text.size(), kOnHeap);
}

std::ostream& operator<<(std::ostream& out, const JsonName& name) { return out << name.View(); }

// --- JsonDict ---

namespace {

// Folds the high bits into the low ones, because the tables pick a slot by masking the low bits.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

// Keys are short: eight bytes at a time, the tail read as one word.
std::size_t HashKey(std::string_view k) {
    const char* p = k.data();
    std::size_t n = k.size();
    // The length goes in so that keys differing only in trailing zero bytes, whose zero-padded
    // tails are equal, still start from different values.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h ^ w) * 0x9e3779b97f4a7c15ull;
    }
    std::uint64_t tail = 0;
    // Zero to seven bytes are left here; a key of 11 bytes has one full word and a tail of three.
    if (n) std::memcpy(&tail, p, n);
    return static_cast<std::size_t>(Mix(h ^ tail));
}

}  // namespace

// Without a table the entries are scanned. With one, a slot holds the entry's index plus one and 0
// means empty; probing ends at the first empty slot, which exists because the table is at most
// half full.
std::size_t JsonDict::IndexOf(std::string_view key) const {
    if (_slotCount == 0) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].first == key) return i;
        return std::string::npos;
    }
    std::size_t mask = _slotCount - 1;
    for (std::size_t s = HashKey(key) & mask;; s = (s + 1) & mask) {
        std::uint32_t v = _slots[s];
        if (v == 0) return std::string::npos;
        if (_entries[v - 1].first == key) return v - 1;
    }
}

namespace {
std::size_t SlotCount(std::size_t entries) {
    // A power of two, so that size - 1 works as a mask, and at least twice the entries: 40 entries
    // need 80 and get 128.
    std::size_t size = 32;
    while (size < entries * 2) size *= 2;
    return size;
}
}  // namespace

// Replaces the content with a run of members and moves out of them. A repeated name keeps its
// first place and takes the last value: a=1, b=2, a=3 becomes a=3, b=2.
void JsonDict::Assign(Member* first, Member* last) {
    if (!_entries.empty() || _slotCount != 0) Clear();
    const auto n = static_cast<std::size_t>(last - first);
    _entries.reserve(n);
    auto add = [this](Member& m) { _entries.emplace_back(std::move(m)); };
    if (n <= kLinearLimit) {
        // A repeated name is rare: when no two names share a cheap sign, none repeats and each goes in as it is.
        std::uint64_t signs = 0;
        bool mayRepeat = false;
        for (const Member* m = first; m != last; ++m) {
            const std::string_view name = m->first;
            // Equal names have equal signs, so distinct signs prove that no name repeats; a shared
            // sign only leads to the slower check. "id" gives (2 * 7 + 105 + 100 * 3) & 63 = 419 &
            // 63 = 35.
            const unsigned sign = name.empty() ? 0u
                                               : (static_cast<unsigned>(name.size()) * 7u + static_cast<unsigned char>(name.front()) +
                                                  static_cast<unsigned char>(name.back()) * 3u) & 63u;
            mayRepeat |= (signs >> sign) & 1u;
            signs |= std::uint64_t{1} << sign;
        }
        if (!mayRepeat) {
            _entries.insert(_entries.end(), std::make_move_iterator(first), std::make_move_iterator(last));
            return;
        }
        for (; first != last; ++first) {
            const std::string_view name = first->first;
            auto same = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == name; });
            if (same != _entries.end()) same->second = std::move(first->second);
            else add(*first);
        }
        return;
    }
    // One table at the final size, each key hashed once.
    ResetSlots(SlotCount(n));
    const std::size_t mask = _slotCount - 1;
    for (; first != last; ++first) {
        const std::string_view name = first->first;
        std::size_t s = HashKey(name) & mask;
        for (;; s = (s + 1) & mask) {
            std::uint32_t v = _slots[s];
            if (v == 0) {
                add(*first);
                // The size after adding is the new entry's index plus one, just what a slot
                // stores.
                _slots[s] = static_cast<std::uint32_t>(_entries.size());
                break;
            }
            if (_entries[v - 1].first == name) {
                _entries[v - 1].second = std::move(first->second);
                break;
            }
        }
    }
    // Repeats can bring the count down to the limit. Append fills no slots up to there, so a table
    // left standing would miss names added later.
    if (_entries.size() <= kLinearLimit) DropSlots();
}

// The slots are built anew, not copied, because each dictionary owns its table.
JsonDict::JsonDict(const JsonDict& other) : _entries(other._entries) { Rehash(); }

// The source is left without a table, so that its destructor cannot free the one taken over.
JsonDict::JsonDict(JsonDict&& other) noexcept
    : _entries(std::move(other._entries)), _slots(std::exchange(other._slots, nullptr)),
      _slotCount(std::exchange(other._slotCount, 0)), _slotsOnHeap(std::exchange(other._slotsOnHeap, false)) {}

JsonDict& JsonDict::operator=(const JsonDict& other) {
    if (this != &other) *this = JsonDict(other);
    return *this;
}

JsonDict& JsonDict::operator=(JsonDict&& other) noexcept {
    if (this != &other) {
        DropSlots();
        _entries = std::move(other._entries);   // the other's arena comes along with its allocator
        _slots = std::exchange(other._slots, nullptr);
        _slotCount = std::exchange(other._slotCount, 0);
        _slotsOnHeap = std::exchange(other._slotsOnHeap, false);
    }
    return *this;
}

JsonDict::~JsonDict() { DropSlots(); }

// Leaves an all-empty table of the given size. A table that already has that size is reused and
// only cleared.
void JsonDict::ResetSlots(std::size_t count) {
    if (count != _slotCount) {
        DropSlots();
        JsonArena* arena = _entries.get_allocator().Arena();
        const std::size_t bytes = count * sizeof(std::uint32_t);
        _slots = static_cast<std::uint32_t*>(arena ? arena->Allocate(bytes, alignof(std::uint32_t)) : ::operator new(bytes));
        _slotCount = static_cast<std::uint32_t>(count);
        _slotsOnHeap = !arena;
    }
    std::fill_n(_slots, count, 0u);
}

// Only heap tables are freed; one from an arena is just forgotten, and its memory stays with the
// arena.
void JsonDict::DropSlots() noexcept {
    if (_slotsOnHeap) ::operator delete(_slots);
    _slots = nullptr;
    _slotCount = 0;
    _slotsOnHeap = false;
}

void JsonDict::Rehash() {
    if (_entries.size() <= kLinearLimit) {
        DropSlots();
        return;
    }
    std::size_t size = SlotCount(_entries.size());
    ResetSlots(size);
    std::size_t mask = size - 1;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // No names are compared, since the entries are already distinct; the first free slot will
        // do.
        std::size_t s = HashKey(_entries[i].first) & mask;
        while (_slots[s] != 0) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(i + 1);
    }
}

// The key must not be present yet: nothing here checks, and IndexOf would go on finding the
// earlier entry.
void JsonDict::Append(JsonName key, JsonObject value) {
    _entries.emplace_back(std::move(key), std::move(value));
    if (_entries.size() <= kLinearLimit) return;
    // Rebuilt when more than half full: with 64 slots, entry 33 makes 66 > 64 and the table grows
    // to 128.
    if (_slotCount == 0 || _entries.size() * 2 > _slotCount) {
        Rehash();
        return;
    }
    std::size_t mask = _slotCount - 1;
    // Hashed from the stored entry because the parameter has been moved from.
    std::size_t s = HashKey(_entries.back().first) & mask;
    while (_slots[s] != 0) s = (s + 1) & mask;
    _slots[s] = static_cast<std::uint32_t>(_entries.size());
}

// The pointer leads into the entry vector, so adding or removing entries can invalidate it.
const JsonObject* JsonDict::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == std::string::npos ? nullptr : &_entries[i].second;
}

JsonObject* JsonDict::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == std::string::npos ? nullptr : &_entries[i].second;
}

bool JsonDict::TryGetValue(std::string_view key, JsonObject& out) const {
    const JsonObject* v = Find(key);
    if (!v) return false;
    out = *v;
    return true;
}

// A missing key is added with a null node, so even reading through this operator can grow the
// dictionary.
JsonObject& JsonDict::operator[](std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i != std::string::npos) return _entries[i].second;
    Append(JsonName(key), JsonObject());
    return _entries.back().second;
}

void JsonDict::Set(JsonName key, JsonObject value) {
    std::size_t i = IndexOf(key);
    if (i != std::string::npos) _entries[i].second = std::move(value);
    else Append(std::move(key), std::move(value));
}

bool JsonDict::Remove(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == std::string::npos) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing shifts the later entries down by one and leaves their slot numbers wrong, so the
    // table is rebuilt; removal costs time in proportion to the size.
    Rehash();
    return true;
}

void JsonDict::Clear() {
    _entries.clear();
    DropSlots();
}

}  // namespace Quenor::Ostrel
