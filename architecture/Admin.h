// The admin marks and the registries the contexts report them to (the admin panel reads them).
//
// A field marked AdminValueAttribute is read and written in place; a getter method so marked is a
// property written through the one-parameter Set… method of the same name. An enumeration-typed
// property declares its mark with AdminValueAttribute::Enum<E>, which teaches the registry to box and
// unbox E (an enumeration-typed field needs nothing).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

class Context;

// The three pin slots of the admin panel; None asks for the first free one.
enum class AdminPinPosition : std::int32_t { Left = 0, Middle = 1, Right = 2, None = 3 };

namespace Admin::Internal::Tag {
inline constexpr const char* CONTEXT = "CTX";
inline constexpr const char* SERVICE_LOCATOR = "SVLOC";
inline constexpr const char* EVENT_BUS = "EBUS";
inline constexpr const char* STREAM_BUS = "SBUS";
inline constexpr const char* TIMER_BUS = "TBUS";
inline constexpr const char* INVENTORY = "INV";
}  // namespace Admin::Internal::Tag

// An enumeration value read from a member: its type and number (its text is the declared name).
struct AdminEnumValue {
    const Engine::TypeInfo* type = nullptr;
    std::int64_t value = 0;
};

// Boxing of enumeration types for property getters and setters (std::any needs the static type).
class AdminEnumBoxes {
public:
    struct Box {
        std::function<std::int64_t(const std::any&)> unbox;
        std::function<std::any(std::int64_t)> box;
    };
    template <class E> static void Add() {
        Table()[std::type_index(typeid(E))] = Box{
            [](const std::any& a) { return static_cast<std::int64_t>(std::any_cast<E>(a)); },
            [](std::int64_t v) { return std::any(static_cast<E>(v)); }};
    }
    static const Box* Find(std::type_index type);

private:
    static std::map<std::type_index, Box>& Table();
};

// A member shown and edited in the admin panel.
struct AdminValueAttribute : Engine::Attribute {
    std::string Path;
    std::optional<std::vector<std::any>> Choices;   // none: free input
    // Marks are made in declaration order: fields and getters of a class are listed by it.
    std::uint64_t Sequence = NextSequence();

    // `choices`: a std::vector<std::any> (used as it is), a typed vector (its elements, in order), or
    // anything else (no choices).
    explicit AdminValueAttribute(std::string path, std::any choices = {})
        : Path(std::move(path)), Choices(GetChoices(choices)) {}
    template <class E> static AdminValueAttribute Enum(std::string path) {
        AdminEnumBoxes::Add<E>();
        return AdminValueAttribute(std::move(path));
    }
    // Always None: a mark asks for no particular slot.
    AdminPinPosition Position() const { return AdminPinPosition::None; }
    static std::optional<std::vector<std::any>> GetChoices(const std::any& value);

private:
    static std::uint64_t NextSequence() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

// A method shown as a button in the admin panel; a method may carry several.
struct AdminMethodAttribute : Engine::Attribute {
    std::string Path;
    std::vector<std::any> Arguments;   // one per parameter, passed unchanged on every press

    explicit AdminMethodAttribute(std::string path, std::vector<std::any> arguments = {})
        : Path(std::move(path)), Arguments(std::move(arguments)) {}
};

// An admin value's handle: a marked field, or a marked getter (a property), of a class.
struct AdminMember {
    const Engine::FieldInfo* field = nullptr;
    const Engine::MethodInfo* method = nullptr;
    bool operator==(const AdminMember&) const = default;
    bool IsField() const { return field != nullptr; }
    // The declared type (a field's type, a getter's result).
    const Engine::TypeInfo* Type() const;
    const Engine::TypeInfo* DeclaringType() const;
    // The current value of the member of `instance` (a pointer to the declaring type's part).
    std::any Read(void* instance) const;
    // Writes a value already of the member's type (as Read gives it, enumerations as AdminEnumValue).
    void Write(void* instance, const std::any& value) const;
};

struct AdminValueData {
    std::string Path;
    std::optional<std::vector<std::any>> Choices;
    void* Instance = nullptr;   // the declaring type's part of the scanned object (also for a static member)
    Quenor::Kelvar::Context* Context = nullptr;
};

struct AdminMethodData {
    void* Instance = nullptr;
    const Engine::MethodInfo* MethodInfo = nullptr;
    std::vector<std::any> Arguments;
    Quenor::Kelvar::Context* Context = nullptr;
};

class AdminValueRegistry {
public:
    using Record = std::pair<AdminMember, AdminValueData>;
    // In admin mode: records the member, replacing its earlier record. Otherwise arms the late rescan.
    static void RegisterMember(AdminMember member, std::string path, std::optional<std::vector<std::any>> choices,
                               void* instance, Context* context);
    // In admin mode: unpins, then forgets, the records of the context.
    static void RemoveByContext(const Context* context);
    // In registration order.
    static const std::vector<Record>& MemberData();
    static const AdminValueData* TryGetMember(AdminMember member);
    // The member's current value; empty when it is not registered.
    static std::any GetInstance(AdminMember member);
    static std::optional<std::vector<std::any>> GetChoices(AdminMember member);
    static std::optional<AdminMember> GetMemberByPath(const std::string& path);
    // Converts (text, or a value) to the member's type and writes it. False for an unregistered member
    // or one without an instance; a value that does not convert throws and changes nothing.
    static bool TrySetValue(AdminMember member, const std::any& value);
    // The text form of a value: "True"/"False", numbers, texts, enumeration names; "" for none.
    static std::string ToText(const std::any& value);
    static void Reset();
};

class AdminMethodRegistry {
public:
    using Record = std::pair<std::string, AdminMethodData>;
    static void RegisterMethod(void* instance, const Engine::MethodInfo* method, std::string path, Context* context,
                               std::vector<std::any> arguments);
    static void RemoveByContext(const Context* context);
    static const std::vector<Record>& MethodData();
    static const AdminMethodData* TryGetMethod(const std::string& path);
    // The method's result; empty when no method is registered under the path. Failures reach the caller.
    static std::any CallMethod(const std::string& path);
    // Parameter name to registered argument, in parameter order; none when the path is unknown.
    static std::optional<std::vector<std::pair<std::string, std::any>>> GetCurrentArguments(const std::string& path);
    static void Reset();
};

// What the registries ask of the pin bar when a context goes (set by the pin bar while it lives).
struct AdminPins {
    std::function<std::vector<std::string>()> pinnedPaths;
    std::function<void(const std::string&)> removePinnedField;
    std::function<void(const std::string&)> removePinnedButton;
    static AdminPins& Current();
};

class KelvarAdminLateRegistry {
public:
    // Once per run: asks the super-user facade to rescan every context when admin mode turns on.
    static void AddAdminListener();
    static void AdjustAllAdminAttributes();
    static bool IsAdminListenerAdded();
    static void Reset();
};

}  // namespace Quenor::Kelvar
