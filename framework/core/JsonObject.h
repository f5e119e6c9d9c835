// One node of parsed JSON with typed views that never fail.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenor::Ostrel {

class JsonObject;
class JsonDict;
using JsonArray = std::vector<JsonObject>;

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
    void MoveFrom(JsonObject& other) noexcept;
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

    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::size_t IndexOf(std::string_view key) const;   // npos when missing
    void Append(std::string key, JsonObject value);
    void Rehash();

    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _slots;   // open addressing over entry index + 1, once the map grows
};

}  // namespace Quenor::Ostrel
