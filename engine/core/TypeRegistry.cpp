/*
 * Holds the process-wide table of type entries and the parts of TypeInfo that need no template.
 * The header's Build takes the lock, reserves an entry, fills and describes it, then publishes it
 * here under its name; lookups take the same lock. Entries are not removed, so pointers to them
 * can be kept. The rest walks base and interface links, reads and writes numbers by kind, and
 * derives names for types without a description.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

// The mutex is recursive because describing a type builds the types of its fields and bases on the
// same thread while the lock is held. byIndex owns the entries through unique_ptr, so their
// addresses survive a rehash and the other two containers can hold plain pointers.
struct RegistryData {
    std::recursive_mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byIndex;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::vector<const TypeInfo*> ordered;
};

RegistryData& Data() {
    static RegistryData* data = new RegistryData();   // never destroyed: used by static destructors too
    return *data;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool IsIntegerKind(TypeKind k) {
    // Depends on the enumerators from Int8 to UInt64 standing together in TypeKind; Bool lies
    // outside the range.
    return k >= TypeKind::Int8 && k <= TypeKind::UInt64;
}

bool IsNumberKind(TypeKind k) {
    return k == TypeKind::Bool || (k >= TypeKind::Int8 && k <= TypeKind::Double);
}

// "Quenor.Kelvar.Foo" gives "Foo" and "A.B+C" gives "C"; a name without a separator is returned
// whole.
std::string TypeInfo::Name() const {
    auto pos = _fullName.find_last_of(".+");
    return pos == std::string::npos ? _fullName : _fullName.substr(pos + 1);
}

// Searches this type's own fields only; a caller that wants inherited ones must walk Base().
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (auto& f : _fields)
        if (f.name == name) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    if (_base.type && _base.type->IsA(other)) return true;
    for (auto& i : _interfaces)
        if (i.type->IsA(other)) return true;
    return false;
}

// Follows the same links as IsA, but lets each link's cast adjust the pointer, since a second base
// usually starts some bytes into the object. The first path that reaches the target wins.
void* TypeInfo::Upcast(void* obj, const TypeInfo& to) const {
    if (!obj) return nullptr;
    if (this == &to) return obj;
    if (_base.type)
        if (void* p = _base.type->Upcast(_base.cast(obj), to)) return p;
    for (auto& i : _interfaces)
        if (void* p = i.type->Upcast(i.cast(obj), to)) return p;
    return nullptr;
}

const TypeInfo* TypeInfo::DynamicType(const void* obj) const {
    if (!obj || !_dynamicTypeId) return this;
    // The object's real type may never have been registered; the declared type then stands in for
    // it.
    const TypeInfo* found = TypeRegistry::Find(std::type_index(_dynamicTypeId(obj)));
    return found ? found : this;
}

double TypeInfo::NumberGet(const void* v) const {
    switch (_kind) {
        case TypeKind::Bool: return *static_cast<const bool*>(v) ? 1.0 : 0.0;
        case TypeKind::Int8: return *static_cast<const std::int8_t*>(v);
        case TypeKind::UInt8: return *static_cast<const std::uint8_t*>(v);
        case TypeKind::Int16: return *static_cast<const std::int16_t*>(v);
        case TypeKind::UInt16: return *static_cast<const std::uint16_t*>(v);
        case TypeKind::Int32: return *static_cast<const std::int32_t*>(v);
        case TypeKind::UInt32: return *static_cast<const std::uint32_t*>(v);
        // A double is exact only up to 2^53, so 9007199254740993 reads as 9007199254740992;
        // IntegerGet avoids this for 64-bit kinds.
        case TypeKind::Int64: return static_cast<double>(*static_cast<const std::int64_t*>(v));
        case TypeKind::UInt64: return static_cast<double>(*static_cast<const std::uint64_t*>(v));
        case TypeKind::Float: return *static_cast<const float*>(v);
        case TypeKind::Double: return *static_cast<const double*>(v);
        case TypeKind::Enum: return static_cast<double>(_enumGet(v));
        default: return 0.0;
    }
}

std::int64_t TypeInfo::IntegerGet(const void* v) const {
    switch (_kind) {
        case TypeKind::Int64: return *static_cast<const std::int64_t*>(v);
        // Values above the int64 maximum come out negative, the largest as -1; IntegerSet's cast
        // back restores the same value.
        case TypeKind::UInt64: return static_cast<std::int64_t>(*static_cast<const std::uint64_t*>(v));
        case TypeKind::Float:
        case TypeKind::Double: return static_cast<std::int64_t>(NumberGet(v));
        case TypeKind::Enum: return _enumGet(v);
        default: return static_cast<std::int64_t>(NumberGet(v));
    }
}

void TypeInfo::NumberSet(void* v, double x) const {
    switch (_kind) {
        case TypeKind::Float: *static_cast<float*>(v) = static_cast<float>(x); return;
        case TypeKind::Double: *static_cast<double*>(v) = x; return;
        // Handled here because the integer route would truncate 0.5 to 0 and store false.
        case TypeKind::Bool: *static_cast<bool*>(v) = x != 0.0; return;
        // Drops the fraction, so 2.9 stores 2 and -2.9 stores -2; x must fit an int64.
        default: IntegerSet(v, static_cast<std::int64_t>(x)); return;
    }
}

// Narrow kinds keep only the low bits: 300 stored in a UInt8 becomes 44. Kinds that are not
// numbers or enums are left untouched.
void TypeInfo::IntegerSet(void* v, std::int64_t x) const {
    switch (_kind) {
        case TypeKind::Bool: *static_cast<bool*>(v) = x != 0; return;
        case TypeKind::Int8: *static_cast<std::int8_t*>(v) = static_cast<std::int8_t>(x); return;
        case TypeKind::UInt8: *static_cast<std::uint8_t*>(v) = static_cast<std::uint8_t>(x); return;
        case TypeKind::Int16: *static_cast<std::int16_t*>(v) = static_cast<std::int16_t>(x); return;
        case TypeKind::UInt16: *static_cast<std::uint16_t*>(v) = static_cast<std::uint16_t>(x); return;
        case TypeKind::Int32: *static_cast<std::int32_t*>(v) = static_cast<std::int32_t>(x); return;
        case TypeKind::UInt32: *static_cast<std::uint32_t*>(v) = static_cast<std::uint32_t>(x); return;
        case TypeKind::Int64: *static_cast<std::int64_t*>(v) = x; return;
        case TypeKind::UInt64: *static_cast<std::uint64_t*>(v) = static_cast<std::uint64_t>(x); return;
        case TypeKind::Float: *static_cast<float*>(v) = static_cast<float>(x); return;
        case TypeKind::Double: *static_cast<double*>(v) = static_cast<double>(x); return;
        case TypeKind::Enum: _enumSet(v, x); return;
        default: return;
    }
}

// The caller must keep the returned lock in a variable, or the mutex is released at once.
std::unique_lock<std::recursive_mutex> TypeRegistry::Lock() {
    return std::unique_lock<std::recursive_mutex>(Data().mutex);
}

// Takes no lock itself: Build already holds it. The entry goes in before it is described, so a
// type that refers to itself, such as a node holding a shared_ptr to its own type, finds the
// unfinished entry instead of recursing without end.
std::pair<TypeInfo*, bool> TypeRegistry::Reserve(std::type_index index) {
    auto& d = Data();
    auto it = d.byIndex.find(index);
    if (it != d.byIndex.end()) return {it->second.get(), false};
    auto info = std::make_unique<TypeInfo>();
    TypeInfo* raw = info.get();
    d.byIndex.emplace(index, std::move(info));
    return {raw, true};
}

void TypeRegistry::Publish(TypeInfo* info) {
    auto& d = Data();
    // Distinct types can share a name, as char and std::int8_t do with "System.SByte"; both still
    // appear in ordered.
    d.byName.emplace(info->_fullName, info);   // the first type of a name keeps it
    d.ordered.push_back(info);
}

const TypeInfo* TypeRegistry::Find(std::type_index index) {
    auto lock = Lock();
    auto& d = Data();
    auto it = d.byIndex.find(index);
    return it == d.byIndex.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(std::string_view fullName, bool ignoreCase) {
    auto lock = Lock();
    auto& d = Data();
    auto it = d.byName.find(std::string(fullName));
    if (it != d.byName.end()) return it->second;
    if (!ignoreCase) return nullptr;
    std::string want = Lower(fullName);
    // A linear scan in order of publication, so among names that differ only in case the earliest
    // published wins.
    for (auto* t : d.ordered)
        if (Lower(t->FullName()) == want) return t;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    auto lock = Lock();
    // Returns a copy, so the caller can iterate without the lock while more types register.
    return Data().ordered;
}

namespace Detail {

std::string Demangle(const char* name) {
    int status = 0;
    // The result is allocated with malloc and must go to free, which accepts the null of a failed
    // call; the mangled name is then used instead.
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : name;
    std::free(out);
    return result;
}

std::string BuiltinName(std::type_index index) {
    static const std::unordered_map<std::type_index, const char*> names = {
        {typeid(void), "System.Void"},       {typeid(bool), "System.Boolean"},
        {typeid(char), "System.SByte"},      {typeid(std::int8_t), "System.SByte"},
        {typeid(std::uint8_t), "System.Byte"}, {typeid(std::int16_t), "System.Int16"},
        {typeid(std::uint16_t), "System.UInt16"}, {typeid(std::int32_t), "System.Int32"},
        {typeid(std::uint32_t), "System.UInt32"}, {typeid(std::int64_t), "System.Int64"},
        {typeid(std::uint64_t), "System.UInt64"}, {typeid(long long), "System.Int64"},
        {typeid(unsigned long long), "System.UInt64"}, {typeid(float), "System.Single"},
        {typeid(double), "System.Double"},   {typeid(std::string), "System.String"},
    };
    auto it = names.find(index);
    if (it != names.end()) return it->second;
    // Undescribed types: the C++ name with "::" as ".", which is how described names read too.
    std::string n = Demangle(index.name());
    std::string out;
    for (std::size_t i = 0; i < n.size(); ++i) {
        // Skips the second colon as well, so "a::b<c::d>" becomes "a.b<c.d>"; a single colon is
        // kept.
        if (n[i] == ':' && i + 1 < n.size() && n[i + 1] == ':') { out += '.'; ++i; }
        else out += n[i];
    }
    return out;
}

}  // namespace Detail
}  // namespace Engine

namespace Engine::Detail {

// Reached from RegisterDescribedType during static initialisation, when the entry found for a type
// lacks its description.
void DescriptionUnseen(const TypeInfo* info) {
    std::fprintf(stderr,
                 "type registry: %s has a description (LEXORA_TYPE), but a unit built the type before it saw "
                 "the description's LEXORA_DECLARE_TYPE: include the header that declares it\n",
                 info->FullName().c_str());
    std::abort();
}

}  // namespace Engine::Detail

namespace Engine {
// Supplies the instantiations the header declares extern; without them, units that use these types
// would not link. The macro is variadic because the comma in std::map<std::string, std::string>
// splits it into two arguments.
#define LEXORA_BUILD(...) template const TypeInfo* TypeRegistry::Build<__VA_ARGS__>();
LEXORA_COMMON_TYPES(LEXORA_BUILD)
#undef LEXORA_BUILD
}  // namespace Engine
