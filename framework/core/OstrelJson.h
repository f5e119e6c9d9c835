// The framework's JSON library: a lenient parser, a reflection writer and a typed reader over the type registry.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeRegistry.h"
#include "framework/core/JsonObject.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

namespace Tools {
class AttributeCache;
}

// Broken JSON text the parser cannot go on with, or a value the writer or reader cannot handle.
class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OstrelJson {
public:
    // Field selection: instance 4 + static 8 + public 16 + non-public 32.
    static constexpr int BINDING_FLAGS = 60;
    static constexpr const char* TYPE_FIELD_NAME = "__type";
    // Deeper nesting is an error rather than a stack overflow.
    static constexpr int MAX_DEPTH = 512;

    // The announced type of a "__type" member.
    struct TypeData {
        std::optional<std::string> Name;           // "n": the full type name
        std::optional<std::string> AssemblyName;   // "a": written only when set
    };

    // --- Text ---
    // The first value of the text (none for an empty text); the rest of the text is ignored.
    // Throws JsonException for a text cut off inside a container or escape, a bad \u escape or too deep nesting.
    static JsonObject Deserialize(std::string_view json);
    static std::string Prettify(std::string_view json);
    static std::string Uglify(std::string_view json);

    // --- Writing ---
    // Throws JsonException (and writes nothing) for a map without text keys, two members of one name,
    // or an enumeration that is not 32 bits wide.
    static std::string Serialize(const void* value, const Engine::TypeInfo& type, int flags = BINDING_FLAGS,
                                 bool prettify = false);
    template <class T> static std::string Serialize(const T& value, int flags = BINDING_FLAGS, bool prettify = false) {
        return Serialize(&value, Engine::TypeOf<T>(), flags, prettify);
    }

    // --- Typed reading (lenient: nodes of the wrong kind give defaults) ---
    // Reads `node` into *target, a constructed value of `type`. With `fill`, the existing value is filled
    // (records keep the fields the node does not name); otherwise it is replaced.
    static void Read(const JsonObject& node, const Engine::TypeInfo& type, void* target, bool fill,
                     int flags = BINDING_FLAGS);

    template <class T> static T Deserialize(const JsonObject& node, int flags = BINDING_FLAGS) {
        T value{};
        Read(node, Engine::TypeOf<T>(), &value, false, flags);
        return value;
    }
    template <class T> static T Deserialize(std::string_view json, int flags = BINDING_FLAGS) {
        return Deserialize<T>(Deserialize(json), flags);
    }
    // Assigns the members present in the text; everything else keeps its value.
    template <class T> static T& PartialFill(T& target, const JsonObject& node, int flags = BINDING_FLAGS) {
        Read(node, Engine::TypeOf<T>(), &target, true, flags);
        return target;
    }
    template <class T> static T& PartialFill(T& target, std::string_view json, int flags = BINDING_FLAGS) {
        return PartialFill(target, Deserialize(json), flags);
    }

    // The value itself when it is a T; its JSON text when T is text; otherwise the value written and read back
    // as T (a JsonObject is read directly, a text parsed). Throws JsonException for a none value.
    template <class T, class U> static T ConvertTo(const U& value, int flags = BINDING_FLAGS) {
        if (IsNone(&value, Engine::TypeOf<U>())) throw JsonException("Value cannot be null.");
        if constexpr (std::is_same_v<T, U>) {
            return value;
        } else {
            if constexpr (std::is_same_v<T, std::string>) {
                return Serialize(value, flags);
            } else if constexpr (std::is_same_v<U, JsonObject>) {
                return Deserialize<T>(value, flags);
            } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
                return Deserialize<T>(std::string_view(value), flags);
            } else {
                return Deserialize<T>(Deserialize(Serialize(value, flags)), flags);
            }
        }
    }

    // The marker memo shared by the writer and the reader.
    static Tools::AttributeCache& Attributes();

private:
    static bool IsNone(const void* value, const Engine::TypeInfo& type);
};

LEXORA_DECLARE_TYPE(OstrelJson::TypeData);

LEXORA_DECLARE_TYPE(JsonObject);

}  // namespace Quenor::Ostrel
