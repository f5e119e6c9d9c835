// One node of parsed JSON with typed views that never fail.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quenor::Ostrel {

class JsonObject;
class JsonDict;
using JsonArray = std::vector<JsonObject>;

enum class JsonKind { None, Text, Integer, Floating, Boolean, Object, Array };

// Copied by value; the maps and arrays it refers to are shared between copies.
class JsonObject {
public:
    using Node = std::variant<std::monostate, std::string, std::int64_t, double, bool, std::shared_ptr<JsonDict>,
                              std::shared_ptr<JsonArray>>;

    JsonObject() = default;
    explicit JsonObject(bool value) : _value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    explicit JsonObject(T value) : _value(static_cast<std::int64_t>(value)) {}
    explicit JsonObject(double value) : _value(value) {}
    explicit JsonObject(std::string value) : _value(std::move(value)) {}
    explicit JsonObject(const char* value) : _value(std::string(value)) {}
    explicit JsonObject(std::string_view value) : _value(std::string(value)) {}
    explicit JsonObject(JsonArray value);
    explicit JsonObject(JsonDict value);
    explicit JsonObject(std::shared_ptr<JsonArray> value);
    explicit JsonObject(std::shared_ptr<JsonDict> value);

    const Node& Value() const { return _value; }
    JsonKind Kind() const { return static_cast<JsonKind>(_value.index()); }
    bool IsNone() const { return _value.index() == 0; }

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

    // StringValue, with no text as "".
    std::string ToString() const { return StringValue().value_or(std::string()); }

    // Same kind and value; objects and arrays only when they are the same shared container.
    bool operator==(const JsonObject&) const = default;

private:
    Node _value;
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
