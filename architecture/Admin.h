// The admin marks and the registries the contexts report them to (the admin panel reads them).
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

class Context;

// A member shown and edited in the admin panel.
struct AdminValueAttribute : Engine::Attribute {
    std::string Path;
    std::vector<std::any> Choices;   // values the member may take; empty for free input
    int Position = 0;

    explicit AdminValueAttribute(std::string path, std::vector<std::any> choices = {}, int position = 0)
        : Path(std::move(path)), Choices(std::move(choices)), Position(position) {}
};

// A method shown as a button in the admin panel; a method may carry several.
struct AdminMethodAttribute : Engine::Attribute {
    std::string Path;
    std::vector<std::any> Arguments;   // passed when the button is pressed

    explicit AdminMethodAttribute(std::string path, std::vector<std::any> arguments = {})
        : Path(std::move(path)), Arguments(std::move(arguments)) {}
};

// An admin value: a marked field, or a marked method (a getter), of an object.
struct AdminMember {
    const Engine::FieldInfo* field = nullptr;
    const Engine::MethodInfo* method = nullptr;
    bool operator==(const AdminMember&) const = default;
};

class AdminValueRegistry {
public:
    struct Entry {
        AdminMember member;
        std::string path;
        std::vector<std::any> choices;
        void* object = nullptr;   // the member's declaring-type part of the object
        Context* context = nullptr;
    };
    // In admin mode: records the entry, replacing one of the same member. Otherwise arms the late registration.
    static void RegisterMember(AdminMember member, std::string path, std::vector<std::any> choices, void* object,
                               Context* context);
    // In admin mode: forgets the entries of the context.
    static void RemoveByContext(const Context* context);
    static const std::vector<Entry>& Entries();
    static void Reset();
};

class AdminMethodRegistry {
public:
    struct Entry {
        void* object = nullptr;
        const Engine::MethodInfo* method = nullptr;
        std::vector<std::any> arguments;
        Context* context = nullptr;
        std::string path;
    };
    // In admin mode: records the entry under the path, replacing an earlier one. Otherwise arms the late registration.
    static void RegisterMethod(void* object, const Engine::MethodInfo* method, std::string path, Context* context,
                               std::vector<std::any> arguments);
    static void RemoveByContext(const Context* context);
    static const std::vector<Entry>& Entries();
    static void Reset();
};

class KelvarAdminLateRegistry {
public:
    // Once per run: asks the super-user facade to call Context::AdjustAllAdminAttributes when admin mode turns on.
    static void AddAdminListener();
    static void Reset();
};

}  // namespace Quenor::Kelvar
