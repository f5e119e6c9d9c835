// One node of parsed JSON with typed views that never fail.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quenor::Ostrel {

class JsonObject;
class JsonDict;
template <class T> struct JsonBox;

// The memory of one parsed tree: its containers are carved from a few large blocks, freed together when
// the last container that uses them goes (a container kept from a big tree keeps the whole tree's memory).
class JsonArena {
public:
    // Held once by the caller, who releases it.
    static JsonArena* Create() { return new JsonArena(); }
    void* Allocate(std::size_t bytes, std::size_t align) {
        return _shared ? AllocateShared(bytes, align) : AllocatePlain(bytes, align);
    }

private:
    void* AllocatePlain(std::size_t bytes, std::size_t align) {
        const std::uintptr_t at = (_next + (align - 1)) & ~(align - 1);
        if (at + bytes > _end || at < _next) return AllocateSlow(bytes, align);
        _next = at + bytes;
        return reinterpret_cast<void*>(at);
    }

public:
    // While one parser alone sees the tree, the count is a plain one.
    void Retain() noexcept {
        if (_shared) _refs.fetch_add(1, std::memory_order_relaxed);
        else ++_plainRefs;
    }
    void Release(std::size_t n = 1) noexcept {
        if (_shared) {
            if (_refs.fetch_sub(n, std::memory_order_acq_rel) == n) delete this;
        } else if ((_plainRefs -= n) == 0) {
            delete this;
        }
    }
    // Called once the tree is handed out: from then on any thread may hold, grow or drop its containers.
    void Share() noexcept {
        _refs.store(_plainRefs, std::memory_order_relaxed);
        _shared = true;
    }
    // Each container of a tree holds one count of its arena, and so does each further holder of one of
    // them. Before Share, a parser whose tree owns no memory outside the arena names the tree's top
    // container, once the tree's containers are the arena's only holders (and the parser itself).
    void Seal(const void* root) noexcept {
        _root = root;
        _treeBoxes = _plainRefs - 1;
    }
    // A container of the tree was handed out to change: from now on it is dropped piece by piece.
    void NoteChanged() noexcept { _changed.store(true, std::memory_order_relaxed); }
    // Dropping the last holder of the top container while the tree's containers are the arena's only
    // holders and none changed: the whole arena goes at once, its containers unwalked. True when it went.
    bool DropWhole(const void* box) noexcept {
        if (box != _root || _refs.load(std::memory_order_acquire) != _treeBoxes || _changed.load(std::memory_order_relaxed))
            return false;
        Release(_treeBoxes);
        return true;
    }

private:
    JsonArena() = default;
    ~JsonArena();
    void* AllocateSlow(std::size_t bytes, std::size_t align);
    void* AllocateShared(std::size_t bytes, std::size_t align);

    std::size_t _plainRefs = 1;
    std::atomic<std::size_t> _refs{0};
    bool _shared = false;
    const void* _root = nullptr;   // a sealed tree's top container
    std::size_t _treeBoxes = 0;
    std::atomic<bool> _changed{false};
    std::uintptr_t _next = 0;
    std::uintptr_t _end = 0;
    std::size_t _blockSize = 0;
    void* _blocks = nullptr;   // a list through each block's first word
    std::mutex _mutex;         // growth once shared
};

// The heap, or a tree's arena (never freed piece by piece). Copies of a container go to the heap.
// An allocator either holds its arena or borrows it from the parsed container it serves (the container's
// box keeps the arena then); moving a borrowing allocator out gives one that holds the arena, while its
// copies (as get_allocator() gives) borrow as well and must not outlive the container.
template <class T> class JsonAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    JsonAllocator() noexcept = default;
    explicit JsonAllocator(JsonArena* arena) noexcept : _state(reinterpret_cast<std::uintptr_t>(arena)) {
        if (arena) arena->Retain();
    }
    static JsonAllocator Borrowing(JsonArena* arena) noexcept {
        JsonAllocator a;
        a._state = reinterpret_cast<std::uintptr_t>(arena) | kBorrowed;
        return a;
    }
    JsonAllocator(const JsonAllocator& other) noexcept : _state(other._state) { RetainIfHeld(); }
    template <class U> JsonAllocator(const JsonAllocator<U>& other) noexcept : _state(other.State()) { RetainIfHeld(); }
    JsonAllocator(JsonAllocator&& other) noexcept : _state(other._state) {
        if (_state & kBorrowed) {
            _state &= ~kBorrowed;
            Arena()->Retain();
        } else {
            other._state = 0;
        }
    }
    JsonAllocator& operator=(JsonAllocator other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~JsonAllocator() {
        if (_state && !(_state & kBorrowed)) Arena()->Release();
    }

    T* allocate(std::size_t n) {
        if (!_state) return std::allocator<T>().allocate(n);
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(Arena()->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!_state) std::allocator<T>().deallocate(p, n);
    }
    JsonAllocator select_on_container_copy_construction() const noexcept { return JsonAllocator(); }
    JsonArena* Arena() const noexcept { return reinterpret_cast<JsonArena*>(_state & ~kBorrowed); }
    std::uintptr_t State() const noexcept { return _state; }
    template <class U> bool operator==(const JsonAllocator<U>& other) const noexcept { return Arena() == other.Arena(); }

private:
    static constexpr std::uintptr_t kBorrowed = 1;
    void RetainIfHeld() noexcept {
        if (_state && !(_state & kBorrowed)) Arena()->Retain();
    }
    std::uintptr_t _state = 0;   // the arena's address, its low bit set when borrowed
};

using JsonArray = std::vector<JsonObject, JsonAllocator<JsonObject>>;

enum class JsonKind { None, Text, Integer, Floating, Boolean, Object, Array };

// Copied by value; the maps and arrays it refers to are shared between copies. Short texts are held
// inline, so most nodes of a parsed tree own no memory of their own.
class JsonObject {
public:
    JsonObject() noexcept { _kind = static_cast<unsigned char>(JsonKind::None); }
    explicit JsonObject(bool value) noexcept { SetScalar(JsonKind::Boolean, value); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    explicit JsonObject(T value) noexcept {
        SetScalar(JsonKind::Integer, static_cast<std::int64_t>(value));
    }
    explicit JsonObject(double value) noexcept { SetScalar(JsonKind::Floating, value); }
    explicit JsonObject(std::string_view value) { SetText(value); }
    explicit JsonObject(const std::string& value) : JsonObject(std::string_view(value)) {}
    explicit JsonObject(const char* value) : JsonObject(std::string_view(value)) {}
    explicit JsonObject(JsonArray value);
    explicit JsonObject(JsonDict value);
    // Takes over one count of the box.
    explicit JsonObject(JsonBox<JsonArray>* box) noexcept { SetBox(JsonKind::Array, box); }
    explicit JsonObject(JsonBox<JsonDict>* box) noexcept { SetBox(JsonKind::Object, box); }

    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept { MoveFrom(other); }
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept {
        if (this != &other) {
            // The old value may own the new one (a member of a held map): take the new one out first.
            JsonObject incoming(std::move(other));
            Release();
            MoveFrom(incoming);
        }
        return *this;
    }
    ~JsonObject() { Release(); }

    JsonKind Kind() const { return static_cast<JsonKind>(_kind); }
    bool IsNone() const { return Kind() == JsonKind::None; }

    // The held value of that kind as it is, or the type's default for a node of any other kind.
    std::string_view HeldText() const;
    std::int64_t HeldInteger() const { return Kind() == JsonKind::Integer ? Scalar<std::int64_t>() : 0; }
    double HeldDouble() const { return Kind() == JsonKind::Floating ? Scalar<double>() : 0.0; }
    bool HeldBool() const { return Kind() == JsonKind::Boolean && Scalar<bool>(); }

    // None gives no text; numbers and booleans as the writer prints them; objects and arrays as compact JSON.
    std::optional<std::string> StringValue() const;
    std::int64_t LongValue() const;
    std::int32_t IntValue() const;
    float FloatValue() const;
    double DoubleValue() const;
    // Texts: exactly "true", "on" or "1"; integers: 1; doubles: 1.0.
    bool BoolValue() const;
    // The held array, or a new empty one.
    std::shared_ptr<JsonArray> ArrayValue() const;
    // The held map, or a new empty one (writing into it changes nothing).
    std::shared_ptr<JsonDict> DictValue() const;
    // Non-owning looks at the held container (null for any other kind).
    const JsonArray* AsArray() const;
    const JsonDict* AsDict() const;

    // A container, or a text too long to be held inline.
    bool HoldsMemory() const noexcept {
        return Kind() >= JsonKind::Object || (Kind() == JsonKind::Text && _textLength == kLongText);
    }

    // StringValue, with no text as "".
    std::string ToString() const { return StringValue().value_or(std::string()); }

    // Same kind and value; objects and arrays only when they are the same shared container.
    bool operator==(const JsonObject& other) const;

private:
    friend struct JsonParserAccess;
    static constexpr std::size_t kInlineText = 22;
    static constexpr unsigned char kLongText = 0xFF;   // _textLength of a text held on the heap
    struct LongText {
        std::size_t size;
        char* Data() { return reinterpret_cast<char*>(this + 1); }
    };

    // Always a whole word, the width the moves read.
    template <class T> void SetScalar(JsonKind kind, T value) noexcept {
        static_assert(sizeof(T) <= sizeof(std::uint64_t));
        std::uint64_t word = 0;
        std::memcpy(&word, &value, sizeof value);
        std::memcpy(_raw, &word, sizeof word);
        _kind = static_cast<unsigned char>(kind);
    }
    template <class T> T Scalar() const noexcept {
        T value;
        std::memcpy(&value, _raw, sizeof value);
        return value;
    }
    LongText* Long() const noexcept { return Scalar<LongText*>(); }
    void SetText(std::string_view text);
    template <class T> void SetBox(JsonKind kind, JsonBox<T>* box) noexcept {
        SetScalar(box ? kind : JsonKind::None, box);
    }
    template <class T> JsonBox<T>* Box() const noexcept { return Scalar<JsonBox<T>*>(); }
    void MoveFrom(JsonObject& other) noexcept {
        // Every kind moves as bytes: a scalar, an inline text, or the pointer to a text or a container.
        // Only the bytes in use are read, in the widths they were written (a node is often moved right
        // after it was made, and a wider read of narrower fresh writes waits for them to land).
        if (other.Kind() == JsonKind::Text && other._textLength != kLongText) std::memcpy(_raw, other._raw, sizeof _raw);
        else if (other.Kind() != JsonKind::None) std::memcpy(_raw, other._raw, sizeof(std::uint64_t));
        _textLength = other._textLength;
        _kind = other._kind;
        other._kind = static_cast<unsigned char>(JsonKind::None);
    }
    void Release() noexcept {
        if (HoldsMemory()) ReleaseOwned();
    }
    void ReleaseOwned() noexcept;

    // Dropping a tree: the boxes of one arena that go with it give the arena back all at once.
    struct Teardown {
        JsonArena* arena;
        std::size_t boxes;
    };
    void ReleaseContainer(Teardown* outer) noexcept;
    template <class T> static void Hold(JsonBox<T>* box) noexcept;
    template <class T> static void Drop(JsonBox<T>* box, Teardown* outer) noexcept;
    static void ReleaseMembers(JsonArray& array, Teardown* t) noexcept;
    static void ReleaseMembers(JsonDict& dict, Teardown* t) noexcept;

    // A scalar, a LongText pointer, a container's box or the bytes of a short text.
    alignas(void*) unsigned char _raw[kInlineText];
    unsigned char _textLength = 0;
    unsigned char _kind;
};

// A member's name, two words: up to 15 bytes held inside, a longer one on the heap or, in a parsed
// tree, in the tree's arena (which the map that holds the name keeps). Moves are byte copies; a copy
// holds its own bytes.
class JsonName {
public:
    static constexpr std::size_t kInline = 15;

    JsonName() noexcept { _b[kTag] = 0; }
    JsonName(std::string_view text) { SetHeap(text); }
    JsonName(const std::string& text) : JsonName(std::string_view(text)) {}
    JsonName(const char* text) : JsonName(std::string_view(text)) {}
    JsonName(const JsonName& other) : JsonName(other.View()) {}
    JsonName(JsonName&& other) noexcept {
        std::memcpy(_b, other._b, sizeof _b);
        other._b[kTag] = 0;
    }
    JsonName& operator=(const JsonName& other) {
        if (this != &other) *this = JsonName(other);
        return *this;
    }
    JsonName& operator=(JsonName&& other) noexcept {
        if (this != &other) {
            FreeHeap();
            std::memcpy(_b, other._b, sizeof _b);
            other._b[kTag] = 0;
        }
        return *this;
    }
    ~JsonName() { FreeHeap(); }

    std::size_t size() const noexcept { return IsInline() ? _b[kTag] : LongSize(); }
    bool empty() const noexcept { return size() == 0; }
    const char* data() const noexcept { return IsInline() ? reinterpret_cast<const char*>(_b) : LongData(); }
    std::string_view View() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return View(); }
    operator std::string() const { return std::string(View()); }
    std::string str() const { return std::string(View()); }

    friend bool operator==(const JsonName& a, const JsonName& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const JsonName& a, std::string_view b) noexcept { return a.View() == b; }
    friend bool operator==(const JsonName& a, const std::string& b) noexcept { return a.View() == b; }
    friend bool operator==(const JsonName& a, const char* b) noexcept { return a.View() == b; }
    friend auto operator<=>(const JsonName& a, const JsonName& b) noexcept { return a.View() <=> b.View(); }
    friend auto operator<=>(const JsonName& a, std::string_view b) noexcept { return a.View() <=> b; }
    friend auto operator<=>(const JsonName& a, const std::string& b) noexcept { return a.View() <=> std::string_view(b); }
    friend auto operator<=>(const JsonName& a, const char* b) noexcept { return a.View() <=> std::string_view(b); }
    friend std::string operator+(std::string a, const JsonName& b) { return std::move(a.append(b.View())); }
    friend std::string operator+(const char* a, const JsonName& b) { return std::string(a).append(b.View()); }
    friend std::string operator+(const JsonName& a, std::string_view b) { return std::string(a.View()).append(b); }
    friend std::string operator+(const JsonName& a, const char* b) { return std::string(a.View()).append(b); }
    friend std::ostream& operator<<(std::ostream& out, const JsonName& name);

private:
    friend class JsonDict;
    friend class JsonObject;
    friend struct JsonParserAccess;
    static constexpr std::size_t kTag = 15;
    // The last byte: an inline name's length, or one of these for a name held elsewhere.
    static constexpr unsigned char kInArena = 0x40, kOnHeap = 0x80;

    bool IsInline() const noexcept { return _b[kTag] <= kInline; }
    const char* LongData() const noexcept {
        const char* p;
        std::memcpy(&p, _b, sizeof p);
        return p;
    }
    std::size_t LongSize() const noexcept {
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < 7; ++i) n |= std::uint64_t{_b[8 + i]} << (8 * i);
        return static_cast<std::size_t>(n);
    }
    void SetLong(const char* p, std::size_t n, unsigned char tag) noexcept {
        std::memcpy(_b, &p, sizeof p);
        for (std::size_t i = 0; i < 7; ++i) _b[8 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(n) >> (8 * i));
        _b[kTag] = tag;
    }
    // Inline when it fits, the caller's arena copy otherwise (no copy made here).
    bool SetInline(std::string_view text) noexcept {
        if (text.size() > kInline) return false;
        if (!text.empty()) std::memcpy(_b, text.data(), text.size());
        _b[kTag] = static_cast<unsigned char>(text.size());
        return true;
    }
    void SetHeap(std::string_view text);
    void FreeHeap() noexcept {
        if (_b[kTag] == kOnHeap) ::operator delete(const_cast<char*>(LongData()));
    }

    alignas(void*) unsigned char _b[16];
};

// Text-keyed members in the order they were added; setting an existing key keeps its place.
class JsonDict {
public:
    using Entry = std::pair<JsonName, JsonObject>;
    using EntryList = std::vector<Entry, JsonAllocator<Entry>>;

    // Up to this many members a map is searched in order, without a table.
    static constexpr std::size_t kLinearLimit = 12;

    JsonDict() = default;
    explicit JsonDict(const JsonAllocator<Entry>& allocator) : _entries(allocator) {}
    // A copy is on the heap, whatever the original's memory.
    JsonDict(const JsonDict& other);
    JsonDict(JsonDict&& other) noexcept;
    JsonDict& operator=(const JsonDict& other);
    JsonDict& operator=(JsonDict&& other) noexcept;
    ~JsonDict();

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const JsonObject* Find(std::string_view key) const;
    JsonObject* Find(std::string_view key);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool TryGetValue(std::string_view key, JsonObject& out) const;
    // The member, added as none when missing.
    JsonObject& operator[](std::string_view key);
    void Set(JsonName key, JsonObject value);
    bool Remove(std::string_view key);
    void Clear();
    void Reserve(std::size_t n) { _entries.reserve(n); }
    // A member gathered by a reader (an arena name stays valid while the arena does).
    using Member = Entry;
    // Replaces the members with [first, last), moved out; a repeated key keeps its first place and last value.
    void Assign(Member* first, Member* last);

    EntryList::const_iterator begin() const { return _entries.begin(); }
    EntryList::const_iterator end() const { return _entries.end(); }
    const EntryList& Entries() const { return _entries; }

private:
    friend class JsonObject;
    std::size_t IndexOf(std::string_view key) const;   // npos when missing
    void Append(JsonName key, JsonObject value);
    void Rehash();

    EntryList _entries;
    void ResetSlots(std::size_t count);   // all empty
    void DropSlots() noexcept;

    // Open addressing over entry index + 1, once the map grows; in the entries' arena, or on the heap.
    std::uint32_t* _slots = nullptr;
    std::uint32_t _slotCount = 0;
    bool _slotsOnHeap = false;
};

// A container and the count of the nodes that hold it. A parsed tree's boxes lie in its arena and each
// holds the arena; the others are on the heap.
template <class T> struct JsonBox {
    template <class... Args>
    explicit JsonBox(JsonArena* inArena, Args&&... args) : arena(inArena), value(std::forward<Args>(args)...) {
        if (arena) arena->Retain();
    }
    std::atomic<std::uint32_t> refs{1};
    // Set by the parser when the container holds nothing that owns memory (scalars and short texts
    // only; its names and table lie in the arena), so dropping it needs no destructor; cleared when it
    // is handed out to change.
    std::atomic<bool> plain{false};
    JsonArena* const arena;   // null: on the heap
    T value;
};

inline const JsonArray* JsonObject::AsArray() const {
    return Kind() == JsonKind::Array ? &Box<JsonArray>()->value : nullptr;
}
inline const JsonDict* JsonObject::AsDict() const {
    return Kind() == JsonKind::Object ? &Box<JsonDict>()->value : nullptr;
}

}  // namespace Quenor::Ostrel
