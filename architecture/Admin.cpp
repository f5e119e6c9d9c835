#include "architecture/Admin.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "architecture/BridgeFacades.h"
#include "architecture/Context.h"

namespace Quenor::Kelvar {

namespace {

std::vector<AdminValueRegistry::Record>& Values() {
    static auto* records = new std::vector<AdminValueRegistry::Record>();
    return *records;
}
std::vector<AdminMethodRegistry::Record>& Methods() {
    static auto* records = new std::vector<AdminMethodRegistry::Record>();
    return *records;
}
bool& LateListenerAdded() {
    static bool added = false;
    return added;
}

using Engine::TypeKind;

// Typed vectors given as choices: their elements, in order.
template <class T> bool TakeArray(const std::any& value, std::optional<std::vector<std::any>>& out) {
    const auto* array = std::any_cast<std::vector<T>>(&value);
    if (!array) return false;
    out.emplace(array->begin(), array->end());
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

[[noreturn]] void BadFormat(std::string_view text, const Engine::TypeInfo& type) {
    throw std::invalid_argument("The text '" + std::string(text) + "' is not a value of " + type.FullName());
}

std::int64_t ParseInteger(std::string_view text, const Engine::TypeInfo& type) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || error == std::errc::result_out_of_range) {
        if (error == std::errc::result_out_of_range) throw std::out_of_range("The number " + std::string(text) + " is too large for " + type.FullName());
        BadFormat(text, type);
    }
    if (error != std::errc() || end != t.data() + t.size()) BadFormat(text, type);
    return v;
}

void CheckRange(std::int64_t v, TypeKind kind, const Engine::TypeInfo& type) {
    auto within = [&](std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; };
    bool ok = true;
    switch (kind) {
        case TypeKind::Int8: ok = within(INT8_MIN, INT8_MAX); break;
        case TypeKind::UInt8: ok = within(0, UINT8_MAX); break;
        case TypeKind::Int16: ok = within(INT16_MIN, INT16_MAX); break;
        case TypeKind::UInt16: ok = within(0, UINT16_MAX); break;
        case TypeKind::Int32: ok = within(INT32_MIN, INT32_MAX); break;
        case TypeKind::UInt32: ok = within(0, UINT32_MAX); break;
        case TypeKind::UInt64: ok = v >= 0; break;
        default: break;
    }
    if (!ok) throw std::out_of_range("The number " + std::to_string(v) + " does not fit " + type.FullName());
}

double ParseFloat(std::string_view text, const Engine::TypeInfo& type) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) BadFormat(text, type);
    return v;
}

bool ParseBool(std::string_view text, const Engine::TypeInfo& type) {
    std::string lower(Trim(text));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    BadFormat(text, type);
}

const std::string* TextOf(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return s;
    return nullptr;
}

// A number held by a value of any arithmetic kind, when it holds one.
std::optional<double> NumberOf(const std::any& v) {
    if (const auto* x = std::any_cast<bool>(&v)) return *x ? 1 : 0;
    if (const auto* x = std::any_cast<int>(&v)) return *x;
    if (const auto* x = std::any_cast<long>(&v)) return static_cast<double>(*x);
    if (const auto* x = std::any_cast<long long>(&v)) return static_cast<double>(*x);
    if (const auto* x = std::any_cast<unsigned>(&v)) return *x;
    if (const auto* x = std::any_cast<float>(&v)) return *x;
    if (const auto* x = std::any_cast<double>(&v)) return *x;
    if (const auto* x = std::any_cast<AdminEnumValue>(&v)) return static_cast<double>(x->value);
    return std::nullopt;
}

// The value in the member's own representation (as AdminMember::Read gives it).
std::any Convert(const std::any& value, const Engine::TypeInfo& type) {
    const std::string* text = TextOf(value);
    const std::string fallback = text ? *text : AdminValueRegistry::ToText(value);
    const TypeKind kind = type.Kind();
    if (kind == TypeKind::Enum) {
        if (const auto* e = std::any_cast<AdminEnumValue>(&value); e && e->type == &type) return *e;
        const std::string_view t = Trim(fallback);
        for (const auto& member : type.EnumMembers())
            if (member.name == t) return AdminEnumValue{&type, member.value};
        if (!t.empty() && (std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '-' || t.front() == '+'))
            return AdminEnumValue{&type, ParseInteger(t, type)};
        throw std::invalid_argument("Requested value '" + fallback + "' was not found in " + type.FullName());
    }
    if (kind == TypeKind::String) return fallback;
    if (kind == TypeKind::Bool) {
        if (const auto* b = std::any_cast<bool>(&value)) return *b;
        return ParseBool(fallback, type);
    }
    const std::optional<double> number = text ? std::nullopt : NumberOf(value);
    if (Engine::IsIntegerKind(kind)) {
        std::int64_t v = number ? static_cast<std::int64_t>(std::llround(*number)) : ParseInteger(fallback, type);
        CheckRange(v, kind, type);
        switch (kind) {
            case TypeKind::Int8: return static_cast<std::int8_t>(v);
            case TypeKind::UInt8: return static_cast<std::uint8_t>(v);
            case TypeKind::Int16: return static_cast<std::int16_t>(v);
            case TypeKind::UInt16: return static_cast<std::uint16_t>(v);
            case TypeKind::Int32: return static_cast<std::int32_t>(v);
            case TypeKind::UInt32: return static_cast<std::uint32_t>(v);
            case TypeKind::Int64: return static_cast<std::int64_t>(v);
            default: return static_cast<std::uint64_t>(v);
        }
    }
    if (kind == TypeKind::Float) return static_cast<float>(number ? *number : ParseFloat(fallback, type));
    if (kind == TypeKind::Double) return number ? *number : ParseFloat(fallback, type);
    throw std::bad_cast();
}

// The value boxed as the exact parameter type a setter takes.
std::any ForSetter(const std::any& value, const Engine::TypeInfo& type) {
    if (const auto* e = std::any_cast<AdminEnumValue>(&value)) {
        const AdminEnumBoxes::Box* box = AdminEnumBoxes::Find(type.Index());
        if (!box) throw std::logic_error(type.FullName() + " is not boxed for admin properties (AdminValueAttribute::Enum)");
        return box->box(e->value);
    }
    return value;
}

const Engine::MethodInfo* SetterOf(const Engine::MethodInfo& getter) {
    const std::string name = "Set" + getter.name;
    for (const auto& m : getter.declaringType->Methods())
        if (m.name == name && m.parameterTypes.size() == 1) return &m;
    return nullptr;
}

// Unpins the records of a context that are pinned, then forgets all of them.
template <class Record, class PathOf>
void RemoveRecords(std::vector<Record>& records, const Context* context, const std::function<void(const std::string&)>& unpin,
                   PathOf pathOf) {
    const AdminPins& pins = AdminPins::Current();
    const std::vector<std::string> pinned = pins.pinnedPaths ? pins.pinnedPaths() : std::vector<std::string>{};
    std::vector<std::string> pinnedHere;
    for (const Record& r : records)
        if (r.second.Context == context && std::find(pinned.begin(), pinned.end(), pathOf(r)) != pinned.end())
            pinnedHere.push_back(pathOf(r));
    if (unpin)
        for (const std::string& path : pinnedHere) unpin(path);
    std::erase_if(records, [&](const Record& r) { return r.second.Context == context; });
}

}  // namespace

std::map<std::type_index, AdminEnumBoxes::Box>& AdminEnumBoxes::Table() {
    static auto* table = new std::map<std::type_index, Box>();
    return *table;
}

const AdminEnumBoxes::Box* AdminEnumBoxes::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

std::optional<std::vector<std::any>> AdminValueAttribute::GetChoices(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    if (const auto* list = std::any_cast<std::vector<std::any>>(&value)) return *list;
    std::optional<std::vector<std::any>> out;
    TakeArray<int>(value, out) || TakeArray<long>(value, out) || TakeArray<float>(value, out) || TakeArray<double>(value, out) ||
        TakeArray<bool>(value, out) || TakeArray<std::string>(value, out);
    return out;
}

// ---- Member handles ----

const Engine::TypeInfo* AdminMember::Type() const { return field ? field->type : method ? method->returnType : nullptr; }
const Engine::TypeInfo* AdminMember::DeclaringType() const {
    return field ? field->declaringType : method ? method->declaringType : nullptr;
}

std::any AdminMember::Read(void* instance) const {
    const Engine::TypeInfo* type = Type();
    if (!type) return {};
    if (method) {
        std::any result = method->invoke(instance, {});
        if (type->Kind() == TypeKind::Enum) {
            const AdminEnumBoxes::Box* box = AdminEnumBoxes::Find(type->Index());
            return box ? std::any(AdminEnumValue{type, box->unbox(result)}) : std::any();
        }
        return result;
    }
    const void* at = field->Address(instance);
    switch (type->Kind()) {
        case TypeKind::Bool: return *static_cast<const bool*>(at);
        case TypeKind::Int8: return *static_cast<const std::int8_t*>(at);
        case TypeKind::UInt8: return *static_cast<const std::uint8_t*>(at);
        case TypeKind::Int16: return *static_cast<const std::int16_t*>(at);
        case TypeKind::UInt16: return *static_cast<const std::uint16_t*>(at);
        case TypeKind::Int32: return *static_cast<const std::int32_t*>(at);
        case TypeKind::UInt32: return *static_cast<const std::uint32_t*>(at);
        case TypeKind::Int64: return *static_cast<const std::int64_t*>(at);
        case TypeKind::UInt64: return *static_cast<const std::uint64_t*>(at);
        case TypeKind::Float: return *static_cast<const float*>(at);
        case TypeKind::Double: return *static_cast<const double*>(at);
        case TypeKind::String: return *static_cast<const std::string*>(at);
        case TypeKind::Enum: return AdminEnumValue{type, type->EnumGet(at)};
        case TypeKind::Optional: {
            const void* held = type->OptionalValue(at);
            if (held && type->Element() && type->Element()->Kind() == TypeKind::String) return *static_cast<const std::string*>(held);
            return {};
        }
        default: return {};
    }
}

void AdminMember::Write(void* instance, const std::any& value) const {
    const Engine::TypeInfo* type = Type();
    if (method) {
        const Engine::MethodInfo* setter = SetterOf(*method);
        if (!setter) throw std::logic_error("The admin value " + method->name + " has no Set" + method->name);
        std::vector<std::any> args{ForSetter(value, *type)};
        setter->invoke(instance, args);
        return;
    }
    void* at = field->Address(instance);
    switch (type->Kind()) {
        case TypeKind::Bool: *static_cast<bool*>(at) = std::any_cast<bool>(value); break;
        case TypeKind::Int8: *static_cast<std::int8_t*>(at) = std::any_cast<std::int8_t>(value); break;
        case TypeKind::UInt8: *static_cast<std::uint8_t*>(at) = std::any_cast<std::uint8_t>(value); break;
        case TypeKind::Int16: *static_cast<std::int16_t*>(at) = std::any_cast<std::int16_t>(value); break;
        case TypeKind::UInt16: *static_cast<std::uint16_t*>(at) = std::any_cast<std::uint16_t>(value); break;
        case TypeKind::Int32: *static_cast<std::int32_t*>(at) = std::any_cast<std::int32_t>(value); break;
        case TypeKind::UInt32: *static_cast<std::uint32_t*>(at) = std::any_cast<std::uint32_t>(value); break;
        case TypeKind::Int64: *static_cast<std::int64_t*>(at) = std::any_cast<std::int64_t>(value); break;
        case TypeKind::UInt64: *static_cast<std::uint64_t*>(at) = std::any_cast<std::uint64_t>(value); break;
        case TypeKind::Float: *static_cast<float*>(at) = std::any_cast<float>(value); break;
        case TypeKind::Double: *static_cast<double*>(at) = std::any_cast<double>(value); break;
        case TypeKind::String: *static_cast<std::string*>(at) = std::any_cast<std::string>(value); break;
        case TypeKind::Enum: type->EnumSet(at, std::any_cast<AdminEnumValue>(value).value); break;
        default: throw std::bad_cast();
    }
}

// ---- Values ----

void AdminValueRegistry::RegisterMember(AdminMember member, std::string path, std::optional<std::vector<std::any>> choices,
                                        void* instance, Context* context) {
    if (!Ostrel::SuperUser::IsActive()) {
        KelvarAdminLateRegistry::AddAdminListener();
        return;
    }
    AdminValueData data{std::move(path), std::move(choices), instance, context};
    auto& records = Values();
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.first == member; });
    if (it != records.end()) it->second = std::move(data);
    else records.emplace_back(member, std::move(data));
}

void AdminValueRegistry::RemoveByContext(const Context* context) {
    if (!Ostrel::SuperUser::IsActive()) return;
    RemoveRecords(Values(), context, AdminPins::Current().removePinnedField,
                  [](const Record& r) -> const std::string& { return r.second.Path; });
}

const std::vector<AdminValueRegistry::Record>& AdminValueRegistry::MemberData() { return Values(); }

const AdminValueData* AdminValueRegistry::TryGetMember(AdminMember member) {
    for (const auto& [m, data] : Values())
        if (m == member) return &data;
    return nullptr;
}

std::any AdminValueRegistry::GetInstance(AdminMember member) {
    const AdminValueData* data = TryGetMember(member);
    if (!data || !data->Instance) return {};
    return member.Read(data->Instance);
}

std::optional<std::vector<std::any>> AdminValueRegistry::GetChoices(AdminMember member) {
    const AdminValueData* data = TryGetMember(member);
    return data ? data->Choices : std::nullopt;
}

std::optional<AdminMember> AdminValueRegistry::GetMemberByPath(const std::string& path) {
    for (const auto& [member, data] : Values())
        if (data.Path == path) return member;
    return std::nullopt;
}

bool AdminValueRegistry::TrySetValue(AdminMember member, const std::any& value) {
    const AdminValueData* data = TryGetMember(member);
    if (!data || !data->Instance) return false;
    const Engine::TypeInfo* type = member.Type();
    if (!type) throw std::bad_cast();
    void* instance = data->Instance;
    member.Write(instance, Convert(value, *type));
    return true;
}

std::string AdminValueRegistry::ToText(const std::any& value) {
    if (!value.has_value()) return "";
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* s = std::any_cast<const char*>(&value)) return *s;
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (const auto* e = std::any_cast<AdminEnumValue>(&value)) {
        if (e->type)
            for (const auto& m : e->type->EnumMembers())
                if (m.value == e->value) return m.name;
        return std::to_string(e->value);
    }
    auto floating = [](double d) {
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
        return error == std::errc() ? std::string(buffer, end) : std::to_string(d);
    };
    if (const auto* f = std::any_cast<float>(&value)) {
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return error == std::errc() ? std::string(buffer, end) : std::to_string(*f);
    }
    if (const auto* d = std::any_cast<double>(&value)) return floating(*d);
    if (const auto* x = std::any_cast<std::int8_t>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<std::uint8_t>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<std::int16_t>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<std::uint16_t>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<std::int32_t>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<std::uint32_t>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<long>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<long long>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<unsigned long>(&value)) return std::to_string(*x);
    if (const auto* x = std::any_cast<unsigned long long>(&value)) return std::to_string(*x);
    return "";
}

void AdminValueRegistry::Reset() { Values().clear(); }

// ---- Methods ----

void AdminMethodRegistry::RegisterMethod(void* instance, const Engine::MethodInfo* method, std::string path, Context* context,
                                         std::vector<std::any> arguments) {
    if (!Ostrel::SuperUser::IsActive()) {
        KelvarAdminLateRegistry::AddAdminListener();
        return;
    }
    AdminMethodData data{instance, method, std::move(arguments), context};
    auto& records = Methods();
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.first == path; });
    if (it != records.end()) it->second = std::move(data);
    else records.emplace_back(std::move(path), std::move(data));
}

void AdminMethodRegistry::RemoveByContext(const Context* context) {
    if (!Ostrel::SuperUser::IsActive()) return;
    RemoveRecords(Methods(), context, AdminPins::Current().removePinnedButton,
                  [](const Record& r) -> const std::string& { return r.first; });
}

const std::vector<AdminMethodRegistry::Record>& AdminMethodRegistry::MethodData() { return Methods(); }

const AdminMethodData* AdminMethodRegistry::TryGetMethod(const std::string& path) {
    for (const auto& [p, data] : Methods())
        if (p == path) return &data;
    return nullptr;
}

std::any AdminMethodRegistry::CallMethod(const std::string& path) {
    const AdminMethodData* data = TryGetMethod(path);
    if (!data || !data->MethodInfo) return {};
    // A copy: the method may register or remove admin items while it runs.
    const AdminMethodData call = *data;
    std::vector<std::any> args = call.Arguments;
    return call.MethodInfo->invoke(call.Instance, args);
}

std::optional<std::vector<std::pair<std::string, std::any>>> AdminMethodRegistry::GetCurrentArguments(const std::string& path) {
    const AdminMethodData* data = TryGetMethod(path);
    if (!data || !data->MethodInfo) return std::nullopt;
    const Engine::MethodInfo& method = *data->MethodInfo;
    std::vector<std::pair<std::string, std::any>> out;
    for (std::size_t i = 0; i < method.parameterTypes.size(); ++i) {
        // A description that names no parameters leaves only the position to go by.
        std::string name = i < method.parameterNames.size() ? method.parameterNames[i] : "arg" + std::to_string(i);
        out.emplace_back(std::move(name), i < data->Arguments.size() ? data->Arguments[i] : std::any());
    }
    return out;
}

void AdminMethodRegistry::Reset() { Methods().clear(); }

AdminPins& AdminPins::Current() {
    static auto* pins = new AdminPins();
    return *pins;
}

// ---- Late rescan ----

void KelvarAdminLateRegistry::AddAdminListener() {
    if (LateListenerAdded()) return;
    LateListenerAdded() = true;
    Ostrel::SuperUser::AddAdminActivatedListener(Callback<>(&KelvarAdminLateRegistry::AdjustAllAdminAttributes, "AdjustAllAdminAttributes"));
}

void KelvarAdminLateRegistry::AdjustAllAdminAttributes() { Context::AdjustAllAdminAttributes(); }
bool KelvarAdminLateRegistry::IsAdminListenerAdded() { return LateListenerAdded(); }
void KelvarAdminLateRegistry::Reset() { LateListenerAdded() = false; }

}  // namespace Quenor::Kelvar
