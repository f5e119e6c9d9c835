// One parameter of an analytics event, and the small value types the facade's callers pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Quenor::Ostrel {

// A value already written as JSON: lists, maps and records.
struct JsonText {
    std::string text;
    bool operator==(const JsonText&) const = default;
};

class EventParam {
public:
    using ValueType = std::variant<std::monostate, std::int32_t, std::int64_t, float, double, std::string, bool, JsonText>;

    EventParam() = default;
    template <class T> EventParam(std::string key, T value) : _key(std::move(key)), _value(Box(std::move(value))) {}

    const std::string& Key() const { return _key; }
    const ValueType& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }

    // The value as the framework's JSON writer puts it ("null", numbers, quoted texts, booleans).
    std::string ValueJson() const;
    // The value as plain text: numbers in the invariant culture, texts as they are, others as JSON.
    std::string ValueText() const;
    // key + ": " + ValueJson().
    std::string ToString() const;
    // The attribution service's pair: the value's text, none for a null value.
    std::pair<std::string, std::optional<std::string>> ToAppsflyerParameter() const;

    bool operator==(const EventParam&) const = default;

private:
    template <class T> static ValueType Box(T value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, ValueType>) return value;
        else if constexpr (std::is_same_v<D, std::nullptr_t> || std::is_same_v<D, std::monostate>) return std::monostate{};
        else if constexpr (std::is_same_v<D, bool>) return value;
        else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4) return static_cast<std::int32_t>(value);
        else if constexpr (std::is_integral_v<D>) return static_cast<std::int64_t>(value);
        else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double> || std::is_same_v<D, JsonText>) return value;
        else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) return value ? ValueType(std::string(value)) : ValueType();
        else if constexpr (std::is_convertible_v<D, std::string>) return std::string(std::move(value));
        else if constexpr (requires { value.has_value(); *value; }) return value ? Box(*value) : ValueType();
        else static_assert(!sizeof(D), "EventParam takes numbers, texts, booleans and JsonText");
    }

    std::string _key;
    ValueType _value;
};

using EventParams = std::vector<EventParam>;

// Numbers in the invariant culture: the shortest text that reads back as the same value.
std::string InvariantText(float value);
std::string InvariantText(double value);
// A JSON string literal.
std::string JsonQuote(const std::string& text);
// The parameter list as the framework's writer puts it: [{"key":…,"value":…}, …].
std::string ParamsJson(const EventParams& params);

// A screen on which an event happened (the named ones are ScreenName's).
class ScreenInternal {
public:
    explicit ScreenInternal(std::string name) : name(std::move(name)) {}
    virtual ~ScreenInternal() = default;
    std::string ToString() const { return name; }
    std::string name;
};

// The application's load time: from before the splash screen to the first scene.
class LoadTimer {
public:
    static void Start();
    static void Stop();
    static inline float _startTime = 0;
};

}  // namespace Quenor::Ostrel
