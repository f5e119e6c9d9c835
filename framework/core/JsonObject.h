// One node of parsed JSON with typed views that never fail.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    void Release() noexcept {
        if (_shared) {
            if (_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
        } else if (--_plainRefs == 0) {
            delete this;
        }
    }
    // Called once the tree is handed out: from then on any thread may hold, grow or drop its containers.
    void Share() noexcept {
        _refs.store(_plainRefs, std::memory_order_relaxed);
        _shared = true;
    }

private:
    JsonArena() = default;
    ~JsonArena();
    void* AllocateSlow(std::size_t bytes, std::size_t align);
    void* AllocateShared(std::size_t bytes, std::size_t align);

    std::size_t _plainRefs = 1;
    std::atomic<std::size_t> _refs{0};
    bool _shared = false;
    std::uintptr_t _next = 0;
    std::uintptr_t _end = 0;
    std::size_t _blockSize = 0;
    void* _blocks = nullptr;   // a list through each block's first word
    std::mutex _mutex;         // growth once shared
};

// The heap, or a tree's arena (never freed piece by piece). Copies of a container go to the heap.
template <class T> class JsonAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    JsonAllocator() noexcept = default;
    explicit JsonAllocator(JsonArena* arena) noexcept : _arena(arena) {
        if (_arena) _arena->Retain();
    }
    JsonAllocator(const JsonAllocator& other) noexcept : JsonAllocator(other._arena) {}
    template <class U> JsonAllocator(const JsonAllocator<U>& other) noexcept : JsonAllocator(other.Arena()) {}
    JsonAllocator(JsonAllocator&& other) noexcept : _arena(std::exchange(other._arena, nullptr)) {}
    JsonAllocator& operator=(JsonAllocator other) noexcept {
        std::swap(_arena, other._arena);
        return *this;
    }
    ~JsonAllocator() {
        if (_arena) _arena->Release();
    }

    T* allocate(std::size_t n) {
        if (!_arena) return std::allocator<T>().allocate(n);
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(_arena->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!_arena) std::allocator<T>().deallocate(p, n);
    }
    JsonAllocator select_on_container_copy_construction() const noexcept { return JsonAllocator(); }
    JsonArena* Arena() const noexcept { return _arena; }
    template <class U> bool operator==(const JsonAllocator<U>& other) const noexcept { return _arena == other.Arena(); }

private:
    JsonArena* _arena = nullptr;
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
    explicit JsonObject(std::shared_ptr<JsonArray> value);
    explicit JsonObject(std::shared_ptr<JsonDict> value);

    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept { MoveFrom(other); }
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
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
    const JsonArray* AsArray() const { return Kind() == JsonKind::Array ? ArrayPtr().get() : nullptr; }
    const JsonDict* AsDict() const { return Kind() == JsonKind::Object ? DictPtr().get() : nullptr; }

    // StringValue, with no text as "".
    std::string ToString() const { return StringValue().value_or(std::string()); }

    // Same kind and value; objects and arrays only when they are the same shared container.
    bool operator==(const JsonObject& other) const;

private:
    static constexpr std::size_t kInlineText = 22;
    static constexpr unsigned char kLongText = 0xFF;   // _textLength of a text held on the heap
    struct LongText {
        std::size_t size;
        char* Data() { return reinterpret_cast<char*>(this + 1); }
    };

    template <class T> void SetScalar(JsonKind kind, T value) noexcept {
        _kind = static_cast<unsigned char>(kind);
        std::memcpy(_raw, &value, sizeof value);
    }
    template <class T> T Scalar() const noexcept {
        T value;
        std::memcpy(&value, _raw, sizeof value);
        return value;
    }
    LongText* Long() const noexcept { return Scalar<LongText*>(); }
    void SetText(std::string_view text);
    void MoveFrom(JsonObject& other) noexcept {
        // Scalars, texts (inline or the heap pointer) move as bytes; only a container moves as itself.
        if (other.Kind() >= JsonKind::Object) return MoveContainer(other);
        std::memcpy(_raw, other._raw, sizeof _raw);
        _textLength = other._textLength;
        _kind = other._kind;
        other._kind = static_cast<unsigned char>(JsonKind::None);
    }
    void MoveContainer(JsonObject& other) noexcept;
    void Release() noexcept {
        if (Kind() >= JsonKind::Object || (Kind() == JsonKind::Text && _textLength == kLongText)) ReleaseOwned();
    }
    void ReleaseOwned() noexcept;

    std::shared_ptr<JsonDict>& DictPtr() { return *std::launder(reinterpret_cast<std::shared_ptr<JsonDict>*>(_raw)); }
    const std::shared_ptr<JsonDict>& DictPtr() const {
        return *std::launder(reinterpret_cast<const std::shared_ptr<JsonDict>*>(_raw));
    }
    std::shared_ptr<JsonArray>& ArrayPtr() { return *std::launder(reinterpret_cast<std::shared_ptr<JsonArray>*>(_raw)); }
    const std::shared_ptr<JsonArray>& ArrayPtr() const {
        return *std::launder(reinterpret_cast<const std::shared_ptr<JsonArray>*>(_raw));
    }

    // A scalar, a LongText pointer, a shared container pointer or the bytes of a short text.
    alignas(std::shared_ptr<JsonDict>) unsigned char _raw[kInlineText];
    unsigned char _textLength = 0;
    unsigned char _kind;
};

// Text-keyed members in the order they were added; setting an existing key keeps its place.
class JsonDict {
public:
    using Entry = std::pair<std::string, JsonObject>;
    using EntryList = std::vector<Entry, JsonAllocator<Entry>>;

    JsonDict() = default;
    explicit JsonDict(const JsonAllocator<Entry>& allocator) : _entries(allocator) {}

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const JsonObject* Find(std::string_view key) const;
    JsonObject* Find(std::string_view key);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool TryGetValue(std::string_view key, JsonObject& out) const;
    // The member, added as none when missing.
    JsonObject& operator[](std::string_view key);
    void Set(std::string key, JsonObject value);
    bool Remove(std::string_view key);
    void Clear();
    void Reserve(std::size_t n) { _entries.reserve(n); }
    // Replaces the members with [first, last), moved out; a repeated key keeps its first place and last value.
    void Assign(Entry* first, Entry* last);

    EntryList::const_iterator begin() const { return _entries.begin(); }
    EntryList::const_iterator end() const { return _entries.end(); }
    const EntryList& Entries() const { return _entries; }

private:
    std::size_t IndexOf(std::string_view key) const;   // npos when missing
    void Append(std::string key, JsonObject value);
    void Rehash();

    EntryList _entries;
    std::vector<std::uint32_t> _slots;   // open addressing over entry index + 1, once the map grows
};

}  // namespace Quenor::Ostrel
