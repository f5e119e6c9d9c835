// The marks by which a record type declares how OstrelJson writes and reads it.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

// On a type (inherited by derived types): written as a JSON object of its fields.
struct JsonSerializable : Engine::Attribute {
    JsonSerializable() = default;
    explicit JsonSerializable(bool deepSerialize) : DeepSerialize(deepSerialize) {}
    bool DeepSerialize = false;   // kept, never consulted
};

// Written under the alias; read from the field's own name first, then the alias.
struct JsonAlias : Engine::Attribute {
    explicit JsonAlias(std::string alias) : Alias(std::move(alias)) {}
    std::string Alias;
};

// Neither written nor read.
struct JsonIgnore : Engine::Attribute {};

// Not written while the field's value equals DefaultValue (without one: while the value is none).
class JsonIgnoreIfDefaultValue : public Engine::Attribute {
public:
    JsonIgnoreIfDefaultValue() = default;
    template <class T>
        requires(!std::is_convertible_v<T, std::string_view> && !std::is_same_v<std::remove_cvref_t<T>, JsonIgnoreIfDefaultValue>)
    explicit JsonIgnoreIfDefaultValue(T value)
        : _value(std::make_shared<const T>(std::move(value))), _type(&Engine::TypeOf<T>()) {}
    template <class T>
        requires std::is_convertible_v<T, std::string_view>
    explicit JsonIgnoreIfDefaultValue(T text)
        : _value(std::make_shared<const std::string>(std::string_view(text))), _type(&Engine::TypeOf<std::string>()) {}

    bool HasDefaultValue() const { return _type != nullptr; }
    const void* DefaultValue() const { return _value.get(); }
    const Engine::TypeInfo* DefaultValueType() const { return _type; }

private:
    std::shared_ptr<const void> _value;
    const Engine::TypeInfo* _type = nullptr;
};

// A date-time field written and read as text in this format (custom date format letters).
struct JsonDate : Engine::Attribute {
    explicit JsonDate(std::string format) : Format(std::move(format)) {}
    std::string Format;
};

// On a class: made by a constructor that takes the values of the named fields, in this order.
struct JsonCustomConstruction : Engine::Attribute {
    std::vector<std::string> FieldNames;
    // Receives, per listed field, the address of the value read for it (null when absent).
    std::function<std::shared_ptr<void>(std::span<const void* const> arguments)> Construct;

    // JsonCustomConstruction::Of<Foo, int, std::string>({"_id", "_name"}) calls Foo(int, std::string).
    template <class T, class... Args> static JsonCustomConstruction Of(std::vector<std::string> fieldNames) {
        static_assert(sizeof...(Args) > 0, "name the constructor's parameter types");
        JsonCustomConstruction c;
        c.FieldNames = std::move(fieldNames);
        c.Construct = [](std::span<const void* const> a) -> std::shared_ptr<void> {
            if (a.size() != sizeof...(Args)) return nullptr;
            return Make<T, Args...>(a, std::index_sequence_for<Args...>{});
        };
        return c;
    }

private:
    template <class T, class... Args, std::size_t... I>
    static std::shared_ptr<void> Make(std::span<const void* const> a, std::index_sequence<I...>) {
        return std::make_shared<T>((a[I] ? *static_cast<const std::remove_cvref_t<Args>*>(a[I]) : std::remove_cvref_t<Args>{})...);
    }
};

}  // namespace Quenor::Ostrel
