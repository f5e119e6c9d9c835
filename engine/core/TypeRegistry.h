// Run-time type information: names, bases, fields and methods with their marks.
//
// A type is declared described in its header, beside its declaration, with LEXORA_DECLARE_TYPE, and
// described once in its .cpp with LEXORA_TYPE (so the description and what it instantiates compile in
// one unit, not in every includer):
//
//   // Foo.h
//   namespace Quenor::Kelvar {
//   class Foo : public Bar, public IFoo {
//       LEXORA_REFLECT(Foo)            // lets the description reach private fields
//       std::shared_ptr<IBaz> _baz;
//       static int s_count;
//   };
//   LEXORA_DECLARE_TYPE(Foo);
//   }
//
//   // Foo.cpp
//   namespace Quenor::Kelvar {
//   LEXORA_TYPE(Foo, "Quenor.Kelvar.Foo") {
//       t.Base<Bar>().Interface<IFoo>();
//       t.Field("_baz", &Foo::_baz).Private().Mark(Resolve{});
//       t.StaticField("s_count", &Foo::s_count);
//   }
//   }
//
// A type only its .cpp knows needs no declaration. Every unit that uses a described type must see its
// declaration: one that does not would build the type without its description, and the start-up check
// of LEXORA_TYPE stops the program with the type's name.
//
// Primitives, std::string, enums, std::vector/list/deque/set/unordered_set,
// std::map/unordered_map, std::optional and std::shared_ptr are known without a description.
// One registry serves injection, JSON and the admin panels: nothing here is special-cased per type.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/TypeDeclare.h"

namespace Engine {

enum class TypeKind {
    Void,
    Bool,
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64,
    Float, Double,
    String,
    Enum,
    Record,      // a described (or unknown) class or struct
    Pointer,     // std::shared_ptr<T>: a nullable reference
    List,        // vector, list, deque
    Set,         // set, unordered_set
    Map,         // map, unordered_map
    Optional,    // std::optional<T>
    Function,    // std::function<...>: never serialised
    // Engine value types, declared by their own descriptions with Kind():
    Vector2, Vector3, Vector4, Vector2Int, Vector3Int, Rect, Quaternion, Color, DateTime, TimeSpan,
};

class TypeInfo;
namespace Detail {
template <class T> void FillValueOps(TypeInfo& info);
}

bool IsIntegerKind(TypeKind k);
bool IsNumberKind(TypeKind k);   // integers, floats and bool

// Type-erased operations on a container value.
struct ContainerOps {
    std::size_t (*size)(const void* c) = nullptr;
    void (*clear)(void* c) = nullptr;
    // Lists and sets: elements in enumeration order.
    void (*forEach)(const void* c, const std::function<void(const void* element)>& fn) = nullptr;
    // Lists and sets: moves the element in (push_back / insert).
    void (*add)(void* c, void* element) = nullptr;
    // Maps with text keys (null otherwise): pairs in enumeration order.
    void (*forEachPair)(const void* c, const std::function<void(const std::string& key, const void* value)>& fn) = nullptr;
    void* (*find)(void* c, const std::string& key) = nullptr;
    void (*insert)(void* c, const std::string& key, void* value) = nullptr;   // moves the value in, replacing
    bool (*erase)(void* c, const std::string& key) = nullptr;
};

// Type-erased operations on a std::shared_ptr<T>.
struct PointerOps {
    // The object the pointer holds as its most-derived type (null when empty), and that type.
    std::shared_ptr<void> (*get)(const void* ptr, const TypeInfo** dynamicType) = nullptr;
    // Stores obj (a pointer to an object of type objType) if objType converts to T; returns false otherwise.
    bool (*set)(void* ptr, const std::shared_ptr<void>& obj, const TypeInfo* objType) = nullptr;
    void (*reset)(void* ptr) = nullptr;
};

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;           // the declared type
    const TypeInfo* declaringType = nullptr;
    bool isStatic = false;
    bool isPrivate = false;
    bool isConst = false;                     // a named constant: read-only
    std::vector<std::shared_ptr<const Attribute>> marks;
    void* (*address)(void* obj) = nullptr;   // obj: a pointer to declaringType (ignored for static fields)

    void* Address(void* obj) const { return address(obj); }
    const void* Address(const void* obj) const { return Address(const_cast<void*>(obj)); }

    template <class A> const A* GetMark() const {
        for (auto& m : marks)
            if (auto* a = dynamic_cast<const A*>(m.get())) return a;
        return nullptr;
    }
    template <class A> bool HasMark() const { return GetMark<A>() != nullptr; }

    // Typed access; throws std::bad_cast when T is not the declared type.
    template <class T> T& Ref(void* obj) const;
    template <class T> const T& Get(const void* obj) const { return Ref<T>(const_cast<void*>(obj)); }
    template <class T> void Set(void* obj, T value) const { Ref<T>(obj) = std::move(value); }
};

struct MethodInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    const TypeInfo* returnType = nullptr;
    std::vector<const TypeInfo*> parameterTypes;
    // Given by the description (MethodBuilder::Parameters); empty when it names none.
    std::vector<std::string> parameterNames;
    bool isStatic = false;
    std::vector<std::shared_ptr<const Attribute>> marks;
    // obj: a pointer to declaringType (ignored for static methods). Arguments must hold the exact parameter types.
    std::function<std::any(void* obj, std::span<std::any> args)> invoke;

    template <class A> std::vector<const A*> GetMarks() const {
        std::vector<const A*> out;
        for (auto& m : marks)
            if (auto* a = dynamic_cast<const A*>(m.get())) out.push_back(a);
        return out;
    }
    template <class A> const A* GetMark() const {
        auto all = GetMarks<A>();
        return all.empty() ? nullptr : all.front();
    }
};

struct EnumMember {
    std::string name;
    std::int64_t value;
};

struct BaseLink {
    const TypeInfo* type;
    void* (*cast)(void*);   // derived pointer -> base subobject pointer
};

class TypeInfo {
public:
    const std::string& FullName() const { return _fullName; }
    // The part after the last dot (and after a '+' of a nested type).
    std::string Name() const;
    const std::string& Module() const { return _module; }
    TypeKind Kind() const { return _kind; }
    std::type_index Index() const { return _index; }

    const TypeInfo* Base() const { return _base.type; }
    const std::vector<BaseLink>& Interfaces() const { return _interfaces; }
    // Own fields and methods in declaration order.
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const std::vector<MethodInfo>& Methods() const { return _methods; }
    const FieldInfo* FindField(std::string_view name) const;

    // True when this is `other` or derives from it (through bases or interfaces).
    bool IsA(const TypeInfo& other) const;
    // Converts a pointer to an object of this type into a pointer to its `to` subobject (null if unrelated).
    void* Upcast(void* obj, const TypeInfo& to) const;

    // Marks on the type; with `inherit`, base types are searched too (nearest first).
    template <class A> const A* GetMark(bool inherit = true) const {
        for (const TypeInfo* t = this; t; t = inherit ? t->Base() : nullptr)
            for (auto& m : t->_marks)
                if (auto* a = dynamic_cast<const A*>(m.get())) return a;
        return nullptr;
    }
    template <class A> bool HasMark(bool inherit = true) const { return GetMark<A>(inherit) != nullptr; }

    // Value operations.
    std::size_t Size() const { return _size; }
    bool IsAbstract() const { return _isAbstract; }
    // Whether a LEXORA_TYPE description filled this entry.
    bool IsDescribed() const { return _isDescribed; }
    bool IsPolymorphic() const { return _isPolymorphic; }
    bool CanCreate() const { return static_cast<bool>(_create); }
    bool HasEquals() const { return _equals != nullptr; }
    // A new heap instance (null when the type cannot be made without arguments).
    std::shared_ptr<void> Create() const { return _create ? _create() : nullptr; }
    // A default-constructed heap instance (null for types without a default constructor), whatever
    // factory the description names; compiled where the entry is built.
    std::shared_ptr<void> MakeShared() const { return _makeShared ? _makeShared() : nullptr; }
    void Construct(void* mem) const { _construct(mem); }
    void Destroy(void* mem) const { _destroy(mem); }
    void Copy(void* dst, const void* src) const { _copy(dst, src); }
    bool Equals(const void* a, const void* b) const { return _equals && _equals(a, b); }
    // For polymorphic records: the most-derived registered type of *obj and the pointer to that object.
    const TypeInfo* DynamicType(const void* obj) const;

    // Element type of lists, sets, optionals; the pointee of pointers; the value type of maps.
    const TypeInfo* Element() const { return _element; }
    const TypeInfo* Key() const { return _key; }        // maps
    const ContainerOps* Container() const { return _container.size ? &_container : nullptr; }
    const PointerOps* Pointer() const { return _pointer.get ? &_pointer : nullptr; }
    // Optionals: whether a value is present, reset, and emplace a default value (returns its address).
    bool OptionalHasValue(const void* o) const { return _optHas(o); }
    void OptionalReset(void* o) const { _optReset(o); }
    void* OptionalEmplace(void* o) const { return _optEmplace(o); }
    // The held value (null when empty).
    const void* OptionalValue(const void* o) const { return _optValue(o); }

    // Enumerations.
    const std::vector<EnumMember>& EnumMembers() const { return _enumMembers; }
    const TypeInfo* Underlying() const { return _underlying; }
    std::int64_t EnumGet(const void* v) const { return _enumGet(v); }
    void EnumSet(void* v, std::int64_t x) const { _enumSet(v, x); }

    // Numbers (all integer and float kinds and bool): read and write through double / int64.
    double NumberGet(const void* v) const;
    std::int64_t IntegerGet(const void* v) const;
    void NumberSet(void* v, double x) const;
    void IntegerSet(void* v, std::int64_t x) const;

private:
    template <class T> friend class TypeBuilder;
    template <class T> friend void Detail::FillValueOps(TypeInfo& info);
    friend class TypeRegistry;

    std::string _fullName;
    std::string _module = "Lexora";
    TypeKind _kind = TypeKind::Record;
    std::type_index _index = typeid(void);
    BaseLink _base{nullptr, nullptr};
    std::vector<BaseLink> _interfaces;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::vector<std::shared_ptr<const Attribute>> _marks;
    std::size_t _size = 0;
    bool _isAbstract = false;
    bool _isPolymorphic = false;
    bool _isDescribed = false;
    std::function<std::shared_ptr<void>()> _create;
    std::shared_ptr<void> (*_makeShared)() = nullptr;
    void (*_construct)(void*) = nullptr;
    void (*_destroy)(void*) = nullptr;
    void (*_copy)(void*, const void*) = nullptr;
    bool (*_equals)(const void*, const void*) = nullptr;
    const std::type_info& (*_dynamicTypeId)(const void*) = nullptr;
    const TypeInfo* _element = nullptr;
    const TypeInfo* _key = nullptr;
    ContainerOps _container;
    PointerOps _pointer;
    bool (*_optHas)(const void*) = nullptr;
    void (*_optReset)(void*) = nullptr;
    void* (*_optEmplace)(void*) = nullptr;
    const void* (*_optValue)(const void*) = nullptr;
    std::vector<EnumMember> _enumMembers;
    const TypeInfo* _underlying = nullptr;
    std::int64_t (*_enumGet)(const void*) = nullptr;
    void (*_enumSet)(void*, std::int64_t) = nullptr;
};

// The program's types.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::type_index index);
    // By dotted full name, exactly, or ignoring letter case.
    static const TypeInfo* FindByName(std::string_view fullName, bool ignoreCase = false);
    static std::vector<const TypeInfo*> All();

    // Registers (once) and describes T. Use TypeOf<T>() instead.
    template <class T> static const TypeInfo* GetOrBuild();
    // What GetOrBuild does for T where T is described; only LEXORA_TYPE calls it, so that a described
    // type's entry is built in the one unit that holds its description.
    template <class T> static const TypeInfo* Build();

private:
    template <class T> friend class TypeBuilder;
    // Returns the entry for `index`, and whether the caller must now describe it.
    static std::pair<TypeInfo*, bool> Reserve(std::type_index index);
    static std::unique_lock<std::recursive_mutex> Lock();
    static void Publish(TypeInfo* info);   // enters the full name once the description is done
};

template <class T> const TypeInfo& TypeOf();

// Registers T and returns true.
template <class T> bool RegisterType() { return TypeRegistry::GetOrBuild<T>() != nullptr; }

namespace Detail {
// Stops the program: a unit built `info` before it saw the type's LEXORA_DECLARE_TYPE.
[[noreturn]] void DescriptionUnseen(const TypeInfo* info);
}

// Registers a type LEXORA_TYPE describes, at start-up, and checks that the entry is the described one.
template <class T> bool RegisterDescribedType();

template <class T> class TypeBuilder;

namespace Detail {

std::string Demangle(const char* name);
std::string BuiltinName(std::type_index index);

template <class T> struct IsSharedPtr : std::false_type {};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type { using Element = U; };
template <class T> struct IsOptional : std::false_type {};
template <class U> struct IsOptional<std::optional<U>> : std::true_type { using Element = U; };
template <class T> struct IsFunction : std::false_type {};
template <class S> struct IsFunction<std::function<S>> : std::true_type {};

template <class T> struct ListTraits : std::false_type {};
template <class U, class A> struct ListTraits<std::vector<U, A>> : std::true_type { using Element = U; };
template <class U, class A> struct ListTraits<std::list<U, A>> : std::true_type { using Element = U; };
template <class U, class A> struct ListTraits<std::deque<U, A>> : std::true_type { using Element = U; };
template <class T> struct SetTraits : std::false_type {};
template <class U, class C, class A> struct SetTraits<std::set<U, C, A>> : std::true_type { using Element = U; };
template <class U, class H, class E, class A> struct SetTraits<std::unordered_set<U, H, E, A>> : std::true_type { using Element = U; };
template <class T> struct MapTraits : std::false_type {};
template <class K, class V, class C, class A> struct MapTraits<std::map<K, V, C, A>> : std::true_type { using Key = K; using Value = V; };
template <class K, class V, class H, class E, class A> struct MapTraits<std::unordered_map<K, V, H, E, A>> : std::true_type { using Key = K; using Value = V; };

template <class T> concept ShallowEqualityComparable = requires(const T& a, const T& b) { { a == b } -> std::convertible_to<bool>; };

// Containers declare operator== whatever their elements are: look inside them.
template <class T> struct DeepEquality : std::bool_constant<ShallowEqualityComparable<T>> {};
template <class U, class A> struct DeepEquality<std::vector<U, A>> : DeepEquality<U> {};
template <class U, class A> struct DeepEquality<std::list<U, A>> : DeepEquality<U> {};
template <class U, class A> struct DeepEquality<std::deque<U, A>> : DeepEquality<U> {};
template <class U, class C, class A> struct DeepEquality<std::set<U, C, A>> : DeepEquality<U> {};
template <class U, class H, class E, class A> struct DeepEquality<std::unordered_set<U, H, E, A>> : DeepEquality<U> {};
template <class K, class V, class C, class A>
struct DeepEquality<std::map<K, V, C, A>> : std::bool_constant<DeepEquality<K>::value && DeepEquality<V>::value> {};
template <class K, class V, class H, class E, class A>
struct DeepEquality<std::unordered_map<K, V, H, E, A>> : std::bool_constant<DeepEquality<K>::value && DeepEquality<V>::value> {};
template <class U> struct DeepEquality<std::optional<U>> : DeepEquality<U> {};
template <class A, class B> struct DeepEquality<std::pair<A, B>> : std::bool_constant<DeepEquality<A>::value && DeepEquality<B>::value> {};

template <class T> concept EqualityComparable = DeepEquality<T>::value;

template <class T> concept Described = requires(TypeBuilder<T>& t) { LexoraDescribeType(t); };
// A described type whose entry its description's unit builds.
template <class T> concept BuiltOutOfLine = requires { LexoraTypeInfo(TypeTag<T>{}); };

template <class T> void FillValueOps(TypeInfo& info);

}  // namespace Detail

// Fills a TypeInfo; handed to the description written with LEXORA_TYPE.
template <class T>
class TypeBuilder {
public:
    class FieldBuilder {
    public:
        explicit FieldBuilder(FieldInfo& f) : _f(&f) {}
        template <class A> FieldBuilder& Mark(A attribute) {
            _f->marks.push_back(std::make_shared<const A>(std::move(attribute)));
            return *this;
        }
        FieldBuilder& Private() { _f->isPrivate = true; return *this; }
        FieldBuilder& Const() { _f->isConst = true; return *this; }
    private:
        FieldInfo* _f;
    };
    class MethodBuilder {
    public:
        explicit MethodBuilder(MethodInfo& m) : _m(&m) {}
        template <class A> MethodBuilder& Mark(A attribute) {
            _m->marks.push_back(std::make_shared<const A>(std::move(attribute)));
            return *this;
        }
        // The parameters' names, in order: one per parameter.
        MethodBuilder& Parameters(std::vector<std::string> names) {
            if (names.size() != _m->parameterTypes.size())
                throw std::invalid_argument("method " + _m->name + ": one name per parameter");
            _m->parameterNames = std::move(names);
            return *this;
        }
    private:
        MethodInfo* _m;
    };

    using Self = T;
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    TypeBuilder& Name(std::string fullName) { _info._fullName = std::move(fullName); return *this; }
    TypeBuilder& Module(std::string module) { _info._module = std::move(module); return *this; }
    TypeBuilder& Kind(TypeKind kind) { _info._kind = kind; return *this; }

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "not a base");
        _info._base = BaseLink{TypeRegistry::GetOrBuild<B>(), [](void* p) -> void* {
                                   return static_cast<B*>(static_cast<T*>(p));
                               }};
        return *this;
    }
    template <class I> TypeBuilder& Interface() {
        static_assert(std::is_base_of_v<I, T>, "not an interface of the type");
        _info._interfaces.push_back(BaseLink{TypeRegistry::GetOrBuild<I>(), [](void* p) -> void* {
                                                 return static_cast<I*>(static_cast<T*>(p));
                                             }});
        return *this;
    }
    template <class A> TypeBuilder& Mark(A attribute) {
        _info._marks.push_back(std::make_shared<const A>(std::move(attribute)));
        return *this;
    }
    // How to make an instance when the default constructor is not the way (or absent).
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        _info._create = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
        return *this;
    }
    TypeBuilder& NoFactory() { _info._create = nullptr; return *this; }

    // A member field: t.Field<&Foo::_x>("_x"), or LEXORA_FIELD(_x) inside a description.
    template <auto Member> FieldBuilder Field(std::string name) {
        using Ptr = decltype(Member);
        if constexpr (std::is_member_object_pointer_v<Ptr>) {
            using F = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
            FieldInfo f;
            f.name = std::move(name);
            f.type = TypeRegistry::GetOrBuild<std::remove_cv_t<F>>();
            f.declaringType = &_info;
            f.isConst = std::is_const_v<F>;
            f.address = [](void* obj) -> void* {
                return const_cast<void*>(static_cast<const void*>(&(static_cast<T*>(obj)->*Member)));
            };
            _info._fields.push_back(std::move(f));
        } else {
            static_assert(std::is_pointer_v<Ptr>, "a field is a member pointer or the address of a static");
            using F = std::remove_pointer_t<Ptr>;
            FieldInfo f;
            f.name = std::move(name);
            f.type = TypeRegistry::GetOrBuild<std::remove_cv_t<F>>();
            f.declaringType = &_info;
            f.isStatic = true;
            f.isConst = std::is_const_v<F>;
            f.address = [](void*) -> void* { return const_cast<void*>(static_cast<const void*>(Member)); };
            _info._fields.push_back(std::move(f));
        }
        return FieldBuilder(_info._fields.back());
    }

    template <class C, class R, class... A> MethodBuilder Method(std::string name, R (C::*fn)(A...)) {
        return AddMethod<R, A...>(std::move(name), false, [fn](void* obj, std::span<std::any> args) -> std::any {
            return Call<R, A...>(args, [&](auto&&... a) -> R { return (static_cast<T*>(obj)->*fn)(a...); });
        });
    }
    template <class C, class R, class... A> MethodBuilder Method(std::string name, R (C::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name), false, [fn](void* obj, std::span<std::any> args) -> std::any {
            return Call<R, A...>(args, [&](auto&&... a) -> R { return (static_cast<const T*>(obj)->*fn)(a...); });
        });
    }
    template <class R, class... A> MethodBuilder StaticMethod(std::string name, R (*fn)(A...)) {
        return AddMethod<R, A...>(std::move(name), true, [fn](void*, std::span<std::any> args) -> std::any {
            return Call<R, A...>(args, [&](auto&&... a) -> R { return fn(a...); });
        });
    }

    // Enumerations: a member name and its value.
    TypeBuilder& Value(std::string name, T value) requires std::is_enum_v<T> {
        _info._enumMembers.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }

private:
    template <class R, class... A, class Fn>
    MethodBuilder AddMethod(std::string name, bool isStatic, Fn&& invoke) {
        MethodInfo m;
        m.name = std::move(name);
        m.declaringType = &_info;
        m.isStatic = isStatic;
        m.returnType = TypeRegistry::GetOrBuild<std::remove_cvref_t<R>>();
        (m.parameterTypes.push_back(TypeRegistry::GetOrBuild<std::remove_cvref_t<A>>()), ...);
        m.invoke = std::forward<Fn>(invoke);
        _info._methods.push_back(std::move(m));
        return MethodBuilder(_info._methods.back());
    }
    template <class R, class... A, class Fn>
    static std::any Call(std::span<std::any> args, Fn&& fn) {
        if (args.size() != sizeof...(A)) throw std::invalid_argument("wrong number of arguments");
        return CallIndexed<R, A...>(args, std::forward<Fn>(fn), std::index_sequence_for<A...>{});
    }
    template <class R, class... A, class Fn, std::size_t... I>
    static std::any CallIndexed(std::span<std::any> args, Fn&& fn, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            fn(std::any_cast<std::remove_cvref_t<A>&>(args[I])...);
            return {};
        } else {
            return std::any(fn(std::any_cast<std::remove_cvref_t<A>&>(args[I])...));
        }
    }

    TypeInfo& _info;
};

template <class T>
const TypeInfo* TypeRegistry::GetOrBuild() {
    if constexpr (Detail::BuiltOutOfLine<T>) return LexoraTypeInfo(TypeTag<T>{});
    else return Build<T>();
}

template <class T>
const TypeInfo* TypeRegistry::Build() {
    auto lock = Lock();
    auto [info, mustDescribe] = Reserve(std::type_index(typeid(T)));
    if (!mustDescribe) return info;
    info->_index = std::type_index(typeid(T));
    Detail::FillValueOps<T>(*info);
    if constexpr (!std::is_void_v<T>) {
        if constexpr (Detail::Described<T>) {
            TypeBuilder<T> builder(*info);
            LexoraDescribeType(builder);
            info->_isDescribed = true;
        }
    }
    Publish(info);
    return info;
}

template <class T>
bool RegisterDescribedType() {
    const TypeInfo* info = TypeRegistry::GetOrBuild<T>();
    if (!info->IsDescribed()) Detail::DescriptionUnseen(info);
    return true;
}

// The entries most units use are built in the registry's own unit.
#define LEXORA_COMMON_TYPES(X) \
    X(bool) X(std::int8_t) X(std::uint8_t) X(std::int16_t) X(std::uint16_t) X(std::int32_t) X(std::uint32_t) \
    X(std::int64_t) X(std::uint64_t) X(float) X(double) X(std::string) X(std::vector<std::string>) \
    X(std::vector<std::int32_t>) X(std::map<std::string, std::string>)
#define LEXORA_EXTERN_BUILD(...) extern template const TypeInfo* TypeRegistry::Build<__VA_ARGS__>();
LEXORA_COMMON_TYPES(LEXORA_EXTERN_BUILD)
#undef LEXORA_EXTERN_BUILD

// A default-constructed T made by the unit that builds T's entry: for a described type, its .cpp, so
// that an includer does not compile T's constructor and destructor again.
template <class T>
std::shared_ptr<T> MakeShared() {
    return std::static_pointer_cast<T>(TypeOf<T>().MakeShared());
}

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* info = TypeRegistry::GetOrBuild<std::remove_cv_t<T>>();
    return *info;
}

template <class T>
T& FieldInfo::Ref(void* obj) const {
    if (type != &TypeOf<T>()) throw std::bad_cast();
    return *static_cast<T*>(Address(obj));
}

namespace Detail {

template <class T>
void FillValueOps(TypeInfo& info) {
    if constexpr (std::is_void_v<T>) {
        info._kind = TypeKind::Void;
        info._fullName = "System.Void";
        return;
    } else {
    info._size = sizeof(T);
    info._isAbstract = std::is_abstract_v<T>;
    info._isPolymorphic = std::is_polymorphic_v<T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info._construct = [](void* m) { new (m) T(); };
        info._makeShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        info._create = info._makeShared;
    }
    if constexpr (std::is_destructible_v<T> && !std::is_abstract_v<T>) {
        info._destroy = [](void* m) { static_cast<T*>(m)->~T(); };
    }
    if constexpr (std::is_copy_assignable_v<T> && !std::is_abstract_v<T>) {
        info._copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    }
    if constexpr (EqualityComparable<T> && !std::is_abstract_v<T>) {
        info._equals = [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); };
    }
    if constexpr (std::is_polymorphic_v<T>) {
        info._dynamicTypeId = [](const void* p) -> const std::type_info& { return typeid(*static_cast<const T*>(p)); };
    }
    info._fullName = BuiltinName(std::type_index(typeid(T)));

    using Plain = T;
    if constexpr (std::is_same_v<Plain, bool>) info._kind = TypeKind::Bool;
    else if constexpr (std::is_same_v<Plain, std::int8_t> || std::is_same_v<Plain, char>) info._kind = TypeKind::Int8;
    else if constexpr (std::is_same_v<Plain, std::uint8_t>) info._kind = TypeKind::UInt8;
    else if constexpr (std::is_same_v<Plain, std::int16_t>) info._kind = TypeKind::Int16;
    else if constexpr (std::is_same_v<Plain, std::uint16_t> || std::is_same_v<Plain, char16_t>) info._kind = TypeKind::UInt16;
    else if constexpr (std::is_same_v<Plain, std::int32_t>) info._kind = TypeKind::Int32;
    else if constexpr (std::is_same_v<Plain, std::uint32_t> || std::is_same_v<Plain, char32_t>) info._kind = TypeKind::UInt32;
    else if constexpr (std::is_integral_v<Plain> && std::is_signed_v<Plain>) info._kind = TypeKind::Int64;
    else if constexpr (std::is_integral_v<Plain>) info._kind = TypeKind::UInt64;
    else if constexpr (std::is_same_v<Plain, float>) info._kind = TypeKind::Float;
    else if constexpr (std::is_floating_point_v<Plain>) info._kind = TypeKind::Double;
    else if constexpr (std::is_same_v<Plain, std::string>) info._kind = TypeKind::String;
    else if constexpr (std::is_void_v<Plain>) info._kind = TypeKind::Void;
    else if constexpr (std::is_enum_v<Plain>) {
        info._kind = TypeKind::Enum;
        info._underlying = TypeRegistry::GetOrBuild<std::underlying_type_t<Plain>>();
        info._enumGet = [](const void* v) { return static_cast<std::int64_t>(*static_cast<const T*>(v)); };
        info._enumSet = [](void* v, std::int64_t x) { *static_cast<T*>(v) = static_cast<T>(x); };
    } else if constexpr (IsSharedPtr<Plain>::value) {
        using E = typename IsSharedPtr<Plain>::Element;
        info._kind = TypeKind::Pointer;
        info._element = TypeRegistry::GetOrBuild<std::remove_cv_t<E>>();
        info._pointer.get = [](const void* p, const TypeInfo** dyn) -> std::shared_ptr<void> {
            const auto& sp = *static_cast<const std::shared_ptr<E>*>(p);
            const TypeInfo* declared = &TypeOf<std::remove_cv_t<E>>();
            if (!sp) { if (dyn) *dyn = nullptr; return nullptr; }
            if constexpr (std::is_polymorphic_v<E>) {
                const TypeInfo* d = declared->DynamicType(sp.get());
                if (dyn) *dyn = d;
                if (d != declared) {
                    // Point at the most-derived object so the dynamic type's field offsets apply.
                    return std::shared_ptr<void>(sp, const_cast<void*>(dynamic_cast<const void*>(sp.get())));
                }
            } else if (dyn) {
                *dyn = declared;
            }
            return std::shared_ptr<void>(sp, const_cast<std::remove_cv_t<E>*>(sp.get()));
        };
        info._pointer.set = [](void* p, const std::shared_ptr<void>& obj, const TypeInfo* objType) -> bool {
            auto& sp = *static_cast<std::shared_ptr<E>*>(p);
            if (!obj) { sp.reset(); return true; }
            void* sub = objType->Upcast(obj.get(), TypeOf<std::remove_cv_t<E>>());
            if (!sub) return false;
            sp = std::shared_ptr<E>(obj, static_cast<E*>(sub));
            return true;
        };
        info._pointer.reset = [](void* p) { static_cast<std::shared_ptr<E>*>(p)->reset(); };
    } else if constexpr (IsOptional<Plain>::value) {
        using E = typename IsOptional<Plain>::Element;
        info._kind = TypeKind::Optional;
        info._element = TypeRegistry::GetOrBuild<E>();
        info._optHas = [](const void* o) { return static_cast<const T*>(o)->has_value(); };
        info._optReset = [](void* o) { static_cast<T*>(o)->reset(); };
        info._optEmplace = [](void* o) -> void* { return &static_cast<T*>(o)->emplace(); };
        info._optValue = [](const void* o) -> const void* {
            auto* opt = static_cast<const T*>(o);
            return opt->has_value() ? &**opt : nullptr;
        };
    } else if constexpr (IsFunction<Plain>::value) {
        info._kind = TypeKind::Function;
    } else if constexpr (ListTraits<Plain>::value || SetTraits<Plain>::value) {
        using E = typename Plain::value_type;
        info._kind = ListTraits<Plain>::value ? TypeKind::List : TypeKind::Set;
        info._element = TypeRegistry::GetOrBuild<E>();
        info._container.size = [](const void* c) { return static_cast<const T*>(c)->size(); };
        info._container.clear = [](void* c) { static_cast<T*>(c)->clear(); };
        info._container.forEach = [](const void* c, const std::function<void(const void*)>& fn) {
            for (const auto& e : *static_cast<const T*>(c)) {
                if constexpr (std::is_same_v<E, bool>) {
                    bool copy = e;   // std::vector<bool> hands out proxies, not bools
                    fn(&copy);
                } else {
                    fn(&e);
                }
            }
        };
        info._container.add = [](void* c, void* e) {
            if constexpr (ListTraits<Plain>::value) static_cast<T*>(c)->push_back(std::move(*static_cast<E*>(e)));
            else static_cast<T*>(c)->insert(std::move(*static_cast<E*>(e)));
        };
    } else if constexpr (MapTraits<Plain>::value) {
        using K = typename MapTraits<Plain>::Key;
        using V = typename MapTraits<Plain>::Value;
        info._kind = TypeKind::Map;
        info._key = TypeRegistry::GetOrBuild<K>();
        info._element = TypeRegistry::GetOrBuild<V>();
        info._container.size = [](const void* c) { return static_cast<const T*>(c)->size(); };
        info._container.clear = [](void* c) { static_cast<T*>(c)->clear(); };
        if constexpr (std::is_same_v<K, std::string>) {
            info._container.forEachPair = [](const void* c, const std::function<void(const std::string&, const void*)>& fn) {
                for (const auto& [k, v] : *static_cast<const T*>(c)) fn(k, &v);
            };
            info._container.find = [](void* c, const std::string& k) -> void* {
                auto& m = *static_cast<T*>(c);
                auto it = m.find(k);
                return it == m.end() ? nullptr : &it->second;
            };
            info._container.insert = [](void* c, const std::string& k, void* v) {
                (*static_cast<T*>(c))[k] = std::move(*static_cast<V*>(v));
            };
            info._container.erase = [](void* c, const std::string& k) { return static_cast<T*>(c)->erase(k) > 0; };
        }
    }
    }
}

}  // namespace Detail
}  // namespace Engine

#define LEXORA_CAT_(a, b) a##b
#define LEXORA_CAT(a, b) LEXORA_CAT_(a, b)

// In a .cpp, at namespace scope in the type's own namespace, followed by the description's body
// (which receives `t`, a TypeBuilder<Type>&). Registers the type at start-up.
#define LEXORA_TYPE(Type, FullName)                                                                 \
    void LexoraDescribe(::Engine::TypeBuilder<Type>& t);                                           \
    void LexoraDescribeType(::Engine::TypeBuilder<Type>& t) {                                       \
        t.Name(FullName);                                                                           \
        LexoraDescribe(t);                                                                          \
    }                                                                                               \
    const ::Engine::TypeInfo* LexoraTypeInfo(::Engine::TypeTag<Type>) {                            \
        return ::Engine::TypeRegistry::Build<Type>();                                               \
    }                                                                                               \
    static_assert(::Engine::Detail::Described<Type>,                                                \
                  "LEXORA_TYPE must stand in the namespace of its type, where lookup finds it");  \
    [[maybe_unused]] static const bool LEXORA_CAT(lexoraRegistered_, __COUNTER__) =                 \
        ::Engine::RegisterDescribedType<Type>();                                                    \
    void LexoraDescribe(::Engine::TypeBuilder<Type>& t)

// Inside a description: a member or static field of the described type, under its own name.
#define LEXORA_FIELD(member) \
    t.template Field<&std::remove_reference_t<decltype(t)>::Self::member>(#member)
// A method of the described type, under its own name.
#define LEXORA_METHOD(method) t.Method(#method, &std::remove_reference_t<decltype(t)>::Self::method)
