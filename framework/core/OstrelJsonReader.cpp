/*
 * Turns a parsed JSON node into a value of a type known only at run time. One UnsafeConverter
 * serves each outer call and carries the binding flags and the nesting depth. Its Read switches on
 * the target's kind: primitives go through the checked conversions, while containers, records and
 * references recurse through ReadChild. Records take their field list from a cached plan, and are
 * either filled in place or built by a custom constructor from values collected first. Where a
 * primitive does not convert, the target gets a default or, for strings, the node's text, so bad
 * data seldom stops a read.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "framework/core/AttributeCache.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/OstrelJsonPlan.h"
#include "framework/core/OstrelJsonText.h"

namespace Quenor::Ostrel {

using Engine::TypeInfo;
using Engine::TypeKind;

namespace {

using Detail::PlanField;
using Detail::RecordPlan;

// A default-constructed value of a run-time type, destroyed with the holder.
class TempValue {
public:
    // For a type that cannot be created the holder stays empty and Get returns null, so callers
    // test Get before using it.
    explicit TempValue(const TypeInfo& t) : _type(t) {
        if (!t.CanCreate()) return;   // also tells that Construct is there
        // A zero size is raised to one byte. The alignment given here has to be repeated in the
        // matching operator delete.
        _memory = ::operator new(std::max<std::size_t>(t.Size(), 1), std::align_val_t{alignof(std::max_align_t)});
        t.Construct(_memory);
    }
    ~TempValue() {
        if (!_memory) return;
        // The value is destroyed before its storage is released; raw operator delete runs no
        // destructor.
        _type.Destroy(_memory);
        ::operator delete(_memory, std::align_val_t{alignof(std::max_align_t)});
    }
    // A copy would hold the same memory and destroy the value twice.
    TempValue(const TempValue&) = delete;
    TempValue& operator=(const TempValue&) = delete;
    void* Get() const { return _memory; }

private:
    // Held by reference, because the destructor still needs the type: the TypeInfo has to outlive
    // the holder.
    const TypeInfo& _type;
    void* _memory = nullptr;
};

// Empties references, optionals and containers and zeroes numbers and enums directly; the
// remaining kinds are copied from a freshly constructed value.
void ResetToDefault(const TypeInfo& t, void* target) {
    switch (t.Kind()) {
        case TypeKind::Pointer: t.Pointer()->reset(target); return;
        case TypeKind::Optional: t.OptionalReset(target); return;
        case TypeKind::List: case TypeKind::Set: case TypeKind::Map: t.Container()->clear(target); return;
        default: break;
    }
    if (Engine::IsNumberKind(t.Kind()) || t.Kind() == TypeKind::Enum) { t.IntegerSet(target, 0); return; }
    TempValue fresh(t);
    // With no fresh value to copy, the target keeps what it had.
    if (fresh.Get()) t.Copy(target, fresh.Get());
}

// Folds only ASCII letters, so the result does not depend on the process locale; bytes of UTF-8
// sequences pass unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Strips spaces and the control characters from tab to carriage return at both ends, and NUL bytes
// at the back only. The result is a view into the caller's text, which has to stay alive.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r') || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

// Integer range of a number kind, for the checked conversions.
void IntegerRange(TypeKind k, double& lo, double& hi) {
    switch (k) {
        case TypeKind::Int8: lo = -128; hi = 127; return;
        case TypeKind::UInt8: lo = 0; hi = 255; return;
        case TypeKind::Int16: lo = -32768; hi = 32767; return;
        case TypeKind::UInt16: lo = 0; hi = 65535; return;
        case TypeKind::Int32: lo = -2147483648.0; hi = 2147483647.0; return;
        case TypeKind::UInt32: lo = 0; hi = 4294967295.0; return;
        // The upper bounds of the two 64-bit kinds have no exact double: this one is stored as
        // 2^63 and the one below as 2^64. Callers have to treat them as exclusive; the smaller
        // kinds' bounds are exact and inclusive.
        case TypeKind::Int64: lo = -9223372036854775808.0; hi = 9223372036854775807.0; return;
        default: lo = 0; hi = 18446744073709551615.0; return;
    }
}

bool SetInteger(const TypeInfo& t, void* target, std::int64_t v) {
    // UInt64 is written directly, and a negative number is refused before the cast could wrap it
    // to a huge one.
    if (t.Kind() == TypeKind::UInt64) {
        if (v < 0) return false;
        *static_cast<std::uint64_t*>(target) = static_cast<std::uint64_t>(v);
        return true;
    }
    double lo, hi;
    IntegerRange(t.Kind(), lo, hi);
    // Int64 skips the test since its range is that of v itself. For the others a failure leaves
    // the target untouched: 300 into a UInt8 exceeds 255 and returns false.
    if (t.Kind() != TypeKind::Int64 && (static_cast<double>(v) < lo || static_cast<double>(v) > hi)) return false;
    t.IntegerSet(target, v);
    return true;
}

// A double to an integer kind: the nearest integer, halves to even; out of range fails.
bool SetIntegerFromDouble(const TypeInfo& t, void* target, double d) {
    // NaN compares false with both bounds, so it would pass the range tests below and reach a cast
    // that is undefined for it.
    if (std::isnan(d)) return false;
    // Rounding comes before the range test: for a UInt8, 255.4 becomes 255 and fits, while 255.5
    // becomes 256 and is refused. 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(d);   // the default rounding mode: ties to even
    double lo, hi;
    IntegerRange(t.Kind(), lo, hi);
    if (t.Kind() == TypeKind::Int64 || t.Kind() == TypeKind::UInt64) {
        // At this size adding 1.0 rounds back to hi, so the test refuses exactly 2^63 for Int64
        // and 2^64 for UInt64, the first values the casts below cannot hold.
        if (r < lo || r >= hi + 1.0) return false;
    } else if (r < lo || r > hi) {
        return false;
    }
    if (t.Kind() == TypeKind::UInt64) { *static_cast<std::uint64_t*>(target) = static_cast<std::uint64_t>(r); return true; }
    t.IntegerSet(target, static_cast<std::int64_t>(r));
    return true;
}

// The standard conversions of the invariant culture; false when the node does not convert.
bool ConvertPrimitive(const JsonObject& node, const TypeInfo& t, void* target) {
    TypeKind k = t.Kind();
    switch (node.Kind()) {
        case JsonKind::Integer: {
            std::int64_t i = node.HeldInteger();
            if (k == TypeKind::String) { *static_cast<std::string*>(target) = std::to_string(i); return true; }
            if (k == TypeKind::Bool) { *static_cast<bool*>(target) = i != 0; return true; }
            if (k == TypeKind::Float || k == TypeKind::Double) { t.NumberSet(target, static_cast<double>(i)); return true; }
            return SetInteger(t, target, i);
        }
        case JsonKind::Floating: {
            double d = node.HeldDouble();
            if (k == TypeKind::String) { *static_cast<std::string*>(target) = JsonText::FormatDouble(d); return true; }
            // NaN differs from zero, so it reads as true.
            if (k == TypeKind::Bool) { *static_cast<bool*>(target) = d != 0; return true; }
            if (k == TypeKind::Float || k == TypeKind::Double) { t.NumberSet(target, d); return true; }
            return SetIntegerFromDouble(t, target, d);
        }
        case JsonKind::Boolean: {
            bool b = node.HeldBool();
            if (k == TypeKind::String) { *static_cast<std::string*>(target) = b ? "True" : "False"; return true; }
            if (k == TypeKind::Bool) { *static_cast<bool*>(target) = b; return true; }
            t.IntegerSet(target, b ? 1 : 0);
            return true;
        }
        case JsonKind::Text: {
            std::string_view s = node.HeldText();
            if (k == TypeKind::String) { *static_cast<std::string*>(target) = s; return true; }
            if (k == TypeKind::Bool) {
                // Case and surrounding white space do not matter, so " TRUE " reads as true; other
                // words and digits such as "1" fail.
                std::string l = Lower(Trim(s));
                if (l == "true") { *static_cast<bool*>(target) = true; return true; }
                if (l == "false") { *static_cast<bool*>(target) = false; return true; }
                return false;
            }
            if (k == TypeKind::Float || k == TypeKind::Double) {
                auto d = JsonText::ParseDouble(s, JsonText::FloatThousands);
                if (!d) return false;
                // A finite number beyond the float range, such as 1e39, is refused rather than
                // turned into infinity. Text that spells infinity is not finite, so it gets past
                // this test and is stored.
                if (k == TypeKind::Float && std::isfinite(*d) && std::fabs(*d) > std::numeric_limits<float>::max()) return false;
                t.NumberSet(target, *d);
                return true;
            }
            // ParseInt64 stops at 2^63 - 1, so the upper half of the UInt64 range needs its own
            // digit loop. It takes an optional plus sign and plain digits only.
            if (k == TypeKind::UInt64) {
                std::string_view v = Trim(s);
                if (!v.empty() && v.front() == '+') v.remove_prefix(1);
                if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos) return false;
                std::uint64_t x = 0;
                for (char c : v) {
                    auto d = static_cast<std::uint64_t>(c - '0');
                    // Tests before multiplying, so x never wraps. At x = 1844674407370955161 the
                    // digit 5 still passes and gives the maximum, while 6 lowers the quotient to
                    // 1844674407370955160 and fails.
                    if (x > (UINT64_MAX - d) / 10) return false;
                    x = x * 10 + d;
                }
                *static_cast<std::uint64_t*>(target) = x;
                return true;
            }
            auto i = JsonText::ParseInt64(s, JsonText::Integer);
            return i && SetInteger(t, target, *i);
        }
        // Arrays and objects have no primitive form; the caller then decides between their text
        // and a default.
        default: return false;
    }
}

// One typed read: the binding flags and how deep the read has gone.
class UnsafeConverter {
public:
    explicit UnsafeConverter(int flags) : _flags(flags) {}

    // What a read into an empty shared reference to `declared` would hold: null, or a pointer to the
    // `declared` subobject of a new object.
    std::shared_ptr<void> ReadShared(const JsonObject& node, const TypeInfo& declared) {
        if (node.IsNone()) return nullptr;
        // MakePointee sets this to the type really created, which may derive from the declared
        // one, so the pointer has to be adjusted from it.
        const TypeInfo* made = nullptr;
        auto obj = MakePointee(node, declared, made);
        if (!obj) return nullptr;
        void* sub = made->Upcast(obj.get(), declared);
        // The aliasing constructor shares ownership of the whole object while pointing at its
        // declared part, so the full object is destroyed with its own type when the last reference
        // goes.
        return sub ? std::shared_ptr<void>(obj, sub) : nullptr;
    }

    // *target holds a constructed value of t; `fill` says its current content is the object to fill.
    void Read(const JsonObject& node, const TypeInfo& t, void* target, bool fill, const JsonDate* date = nullptr) {
        // A null node is settled here for all kinds, so the cases below can assume a node with
        // content. A JsonObject target keeps the node itself instead of a default.
        if (node.IsNone()) {
            if (&t == &Detail::JsonObjectType()) *static_cast<JsonObject*>(target) = node;
            else ResetToDefault(t, target);
            return;
        }
        switch (t.Kind()) {
            case TypeKind::Bool: case TypeKind::Int8: case TypeKind::UInt8: case TypeKind::Int16: case TypeKind::UInt16:
            case TypeKind::Int32: case TypeKind::UInt32: case TypeKind::Int64: case TypeKind::UInt64:
            case TypeKind::Float: case TypeKind::Double: case TypeKind::String:
                // A failed conversion does not throw. Strings fall back to the node's text, so an
                // array read into a string becomes its JSON text; other kinds get their default.
                if (!ConvertPrimitive(node, t, target)) {
                    if (t.Kind() == TypeKind::String) *static_cast<std::string*>(target) = node.ToString();
                    else ResetToDefault(t, target);
                }
                return;
            case TypeKind::Enum: ReadEnum(node, t, target); return;
            case TypeKind::DateTime: ReadDate(node, target, date); return;
            case TypeKind::TimeSpan: {
                auto span = JsonDates::ParseTimeSpan(node.ToString());
                *static_cast<Engine::TimeSpan*>(target) = span.value_or(Engine::TimeSpan());
                return;
            }
            case TypeKind::Vector2: case TypeKind::Vector3: case TypeKind::Vector4: case TypeKind::Rect:
            case TypeKind::Quaternion: case TypeKind::Vector2Int: case TypeKind::Vector3Int:
                ReadMath(node, t, target);
                return;
            case TypeKind::Color: {
                Engine::Color c;
                std::string text = node.ToString();
                // The second try accepts colours written without the hash, such as "FF0000". If
                // both fail, c is assigned explicitly, so the result does not rest on what a
                // failed parse left in it.
                if (!Engine::ColorUtility::TryParseHtmlString(text, c) && !Engine::ColorUtility::TryParseHtmlString("#" + text, c))
                    c = Engine::Color(0, 0, 0, 0);
                *static_cast<Engine::Color*>(target) = c;
                return;
            }
            case TypeKind::Pointer: ReadPointer(node, t, target, fill); return;
            case TypeKind::Optional: {
                // Remembers whether a value was there before emplacing: a newly made inner value
                // holds no content worth filling. The date format is passed on, so an optional
                // date reads like a plain one.
                bool had = t.OptionalHasValue(target);
                void* inner = had ? Detail::OptionalValue(t, target) : t.OptionalEmplace(target);
                Read(node, *t.Element(), inner, fill && had, date);
                return;
            }
            case TypeKind::List: case TypeKind::Set: {
                const auto* ops = t.Container();
                // Lists and sets are replaced even when filling, since elements have no key to
                // match old ones by. Clearing comes before the array test, so a node that is no
                // array leaves the container empty.
                ops->clear(target);
                const JsonArray* items = node.AsArray();
                if (!items) return;
                const TypeInfo& e = *t.Element();
                for (const JsonObject& item : *items) {
                    // A fresh value per element keeps members absent from one item from showing
                    // what the item before it set.
                    TempValue element(e);
                    if (!element.Get()) return;   // an element type that cannot be made
                    ReadChild(item, e, element.Get(), false);
                    ops->add(target, element.Get());
                }
                return;
            }
            case TypeKind::Map: {
                const auto* ops = t.Container();
                // Checked before anything is cleared, so an unsupported map type throws with the
                // target unchanged.
                if (!t.Key() || t.Key()->Kind() != TypeKind::String || !ops->find)
                    throw JsonException("Only dictionaries with string keys are supported.");
                // Filling merges: {"a":1} read into a map holding a=0 and b=2 leaves a=1 and b=2.
                // Without fill the map starts empty.
                if (!fill) ops->clear(target);
                const JsonDict* members = node.AsDict();
                if (!members) return;
                const TypeInfo& e = *t.Element();
                for (const auto& [key, item] : *members) {
                    if (void* existing = ops->find(target, key)) {
                        // An entry already present is filled in place, so nested members the node
                        // does not mention survive.
                        ReadChild(item, e, existing, true);
                        continue;
                    }
                    TempValue element(e);
                    if (!element.Get()) return;
                    ReadChild(item, e, element.Get(), false);
                    ops->insert(target, key, element.Get());
                }
                return;
            }
            case TypeKind::Record:
                // A JsonObject target takes the node as it is, before the serialisable test that
                // applies to other records.
                if (&t == &Detail::JsonObjectType()) { *static_cast<JsonObject*>(target) = node; return; }
                if (!Detail::IsJsonSerializable(t)) { ResetToDefault(t, target); return; }
                ReadValueRecord(node, t, target, fill);
                return;
            default: return;
        }
    }

private:
    // A member or element one level down; a node graph built by hand may hold a cycle.
    void ReadChild(const JsonObject& node, const TypeInfo& t, void* target, bool fill, const JsonDate* date = nullptr) {
        // The bound also ends a read through a cyclic graph, which would otherwise recurse until
        // the stack ran out. A throw leaves _depth raised, but the converter lives for one outer
        // call and the count goes with it.
        if (++_depth > OstrelJson::MAX_DEPTH + 1) throw JsonException("JSON nesting is deeper than the limit.");
        Read(node, t, target, fill, date);
        --_depth;
    }

    // Accepts a number or a comma-separated list of member names. A number is stored without
    // checking that a member has it; one that does not parse becomes 0.
    void ReadEnum(const JsonObject& node, const TypeInfo& t, void* target) {
        std::string text = node.ToString();
        std::string_view s = Trim(text);
        if (!s.empty() && (s.front() == '-' || s.front() == '+' || (s.front() >= '0' && s.front() <= '9'))) {
            auto i = JsonText::ParseInt64(s, JsonText::Integer);
            t.EnumSet(target, i.value_or(0));
            return;
        }
        std::int64_t value = 0;
        bool any = false;
        while (!s.empty()) {
            std::size_t comma = s.find(',');
            // Names are compared without case or surrounding spaces and their values combined by
            // OR: with Read = 1 and Write = 2, "read, Write" gives 3.
            std::string name = Lower(Trim(s.substr(0, comma)));
            s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
            bool found = false;
            for (const auto& m : t.EnumMembers())
                if (Lower(m.name) == name) { value |= m.value; found = true; break; }
            // One unknown or empty name voids the whole list, including names already matched.
            if (!found) { t.EnumSet(target, 0); return; }
            any = true;
        }
        t.EnumSet(target, any ? value : 0);
    }

    static void ReadDate(const JsonObject& node, void* target, const JsonDate* date) {
        auto& out = *static_cast<Engine::DateTime*>(target);
        // With a date marker on the field the text has to match its format; without one the node
        // is taken as a binary stamp. ReadPointer and the container elements pass no marker on, so
        // only a direct or optional date field sees it.
        if (date) {
            out = JsonDates::ParseExact(node.ToString(), date->Format).value_or(Engine::DateTime());
            return;
        }
        try {
            out = Engine::DateTime::FromBinary(node.LongValue());
        } catch (const std::exception&) {
            out = Engine::DateTime();   // a stamp outside the calendar
        }
    }

    static void ReadMath(const JsonObject& node, const TypeInfo& t, void* target) {
        const JsonArray* a = node.AsArray();
        // Vectors are stored as arrays; an object such as {"x":…,"y":…} would silently read as zero.
        if (!a && node.Kind() != JsonKind::None)
            Engine::Debug::LogWarning("JSON: a " + std::string(t.Name()) + " is written as an array of numbers; got " + node.ToString() +
                                      ", read as its default");
        // The lambdas below dereference the array and index it unchecked. A null array counts as
        // length 0, and each branch calls them only after testing n, so neither runs past the end.
        std::size_t n = a ? a->size() : 0;
        auto f = [&](std::size_t i) { return (*a)[i].FloatValue(); };
        auto i32 = [&](std::size_t i) { return (*a)[i].IntValue(); };
        switch (t.Kind()) {
            case TypeKind::Vector2:
                *static_cast<Engine::Vector2*>(target) = n == 2 ? Engine::Vector2(f(0), f(1)) : Engine::Vector2();
                return;
            // Two numbers are accepted too, through the shorter constructor. Any other length
            // gives the default, and does so without the warning above, which covers only nodes
            // that are not arrays.
            case TypeKind::Vector3:
                *static_cast<Engine::Vector3*>(target) = n == 3 ? Engine::Vector3(f(0), f(1), f(2))
                                                       : n == 2 ? Engine::Vector3(f(0), f(1)) : Engine::Vector3();
                return;
            case TypeKind::Vector4:
                *static_cast<Engine::Vector4*>(target) = n == 4 ? Engine::Vector4(f(0), f(1), f(2), f(3))
                                                       : n == 3 ? Engine::Vector4(f(0), f(1), f(2))
                                                       : n == 2 ? Engine::Vector4(f(0), f(1)) : Engine::Vector4();
                return;
            case TypeKind::Rect:
                *static_cast<Engine::Rect*>(target) = n == 4 ? Engine::Rect(f(0), f(1), f(2), f(3)) : Engine::Rect();
                return;
            // Four numbers are the components; three are Euler angles, so [0,90,0] goes through
            // Euler(0, 90, 0). Other lengths give the identity.
            case TypeKind::Quaternion:
                *static_cast<Engine::Quaternion*>(target) = n == 4 ? Engine::Quaternion(f(0), f(1), f(2), f(3))
                                                          : n == 3 ? Engine::Quaternion::Euler(f(0), f(1), f(2))
                                                                   : Engine::Quaternion::Identity();
                return;
            case TypeKind::Vector2Int:
                *static_cast<Engine::Vector2Int*>(target) = n == 2 ? Engine::Vector2Int(i32(0), i32(1)) : Engine::Vector2Int();
                return;
            case TypeKind::Vector3Int:
                *static_cast<Engine::Vector3Int*>(target) = n == 3 ? Engine::Vector3Int(i32(0), i32(1), i32(2))
                                                          : n == 2 ? Engine::Vector3Int(i32(0), i32(1)) : Engine::Vector3Int();
                return;
            default: return;
        }
    }

    // A record held by value: filled in place, its type fixed.
    void ReadValueRecord(const JsonObject& node, const TypeInfo& t, void* target, bool fill) {
        // Stands in for a node that is no object: the record is then read as if it had no members,
        // and a record filled directly keeps its fields.
        static const JsonDict kEmpty;
        const JsonDict* members = node.AsDict();
        if (!members) members = &kEmpty;
        const RecordPlan& plan = Detail::PlanFor(t, _flags);
        if (plan.custom) {
            // When filling, Construct writes into the target and returns null; otherwise it
            // returns a new object, whose content is copied over. If the constructor yields none,
            // the target keeps its value.
            auto made = Construct(*members, t, plan, fill ? target : nullptr);
            if (made && !fill) t.Copy(target, made.get());
            return;
        }
        FillFields(*members, t, plan, target);
    }

    // A shared reference: "__type" may pick a registered type derived from the declared one.
    void ReadPointer(const JsonObject& node, const TypeInfo& t, void* target, bool fill) {
        const TypeInfo& declared = *t.Element();
        const auto* ops = t.Pointer();
        if (fill) {
            const TypeInfo* dyn = nullptr;
            auto holder = ops->get(target, &dyn);
            // Filling in place keeps the object's identity, so other owners of the reference see
            // the new values. On false, a new object replaces it below.
            if (holder && FillPointee(node, declared, holder, dyn)) return;
        }
        const TypeInfo* made = nullptr;
        auto obj = MakePointee(node, declared, made);
        if (obj) ops->set(target, obj, made);
        else ops->reset(target);
    }

    // A new object for a shared reference to `declared`: null when the node names no type that may be
    // made, otherwise the object and its type (`declared` or one derived from it).
    std::shared_ptr<void> MakePointee(const JsonObject& node, const TypeInfo& declared, const TypeInfo*& made) {
        made = &declared;
        // A reference to a JsonObject also takes this way, so that it holds the node itself.
        if (!IsRecordPointee(declared)) {
            // A reference to a plain value: the value read into a new object.
            auto obj = declared.Create();
            if (obj) Read(node, declared, obj.get(), false);
            return obj;
        }
        // A node that is no object counts as an empty one here: the number 5 for a record
        // reference gives a new object with default fields, not null.
        const JsonDict& members = MembersOf(node);
        const TypeInfo* chosen = ChosenType(members, declared);
        if (!chosen) return nullptr;
        made = chosen;
        const RecordPlan& plan = Detail::PlanFor(*chosen, _flags);
        // Comes before the CanCreate test because the marker's constructor makes the object, so
        // such a type needs no default construction.
        if (plan.custom) return Construct(members, *chosen, plan, nullptr);
        if (!chosen->CanCreate()) return nullptr;
        auto obj = chosen->Create();
        FillFields(members, *chosen, plan, obj.get());
        return obj;
    }

    static bool IsRecordPointee(const TypeInfo& declared) {
        return declared.Kind() == TypeKind::Record && &declared != &Detail::JsonObjectType();
    }

    static const JsonDict& MembersOf(const JsonObject& node) {
        static const JsonDict kEmpty;
        const JsonDict* members = node.AsDict();
        return members ? *members : kEmpty;
    }

    // The type an object is read as (null: none may be). Outside input may only pick a type that is the
    // declared one or derives from it.
    const TypeInfo* ChosenType(const JsonDict& members, const TypeInfo& declared) {
        const TypeInfo* chosen = &declared;
        if (const JsonObject* announced = members.Find(OstrelJson::TYPE_FIELD_NAME)) {
            OstrelJson::TypeData data;
            Read(*announced, Engine::TypeOf<OstrelJson::TypeData>(), &data, false);
            // An announcement without a name refuses the object outright. A name that is unknown,
            // sits in another module or does not derive from the declared type is ignored instead,
            // and the declared type is used.
            if (!data.Name) return nullptr;
            const TypeInfo* found = Engine::TypeRegistry::FindByName(*data.Name);
            if (data.AssemblyName && found && found->Module() != *data.AssemblyName) found = nullptr;
            if (found && found->Kind() == TypeKind::Record && found->IsA(declared) && Detail::IsJsonSerializable(*found))
                chosen = found;
        }
        // An interface carries no mark itself: an announced serialisable type that implements it still reads.
        return Detail::IsJsonSerializable(*chosen) ? chosen : nullptr;
    }

    // Fills the object a reference already holds (of dynamic type `dyn`) when the node reads as its type;
    // false when a new object must be made instead. A node that names no type that may be made empties
    // the reference, as a new read would.
    bool FillPointee(const JsonObject& node, const TypeInfo& declared, const std::shared_ptr<void>& holder,
                     const TypeInfo* dyn) {
        if (!IsRecordPointee(declared)) {
            // Plain values are overwritten as the declared type, so the held object has to be
            // exactly that type.
            if (dyn != &declared) return false;
            Read(node, declared, holder.get(), true);
            return true;
        }
        const JsonDict& members = MembersOf(node);
        const TypeInfo* chosen = ChosenType(members, declared);
        // The held object may be more derived than the chosen type. With a Circle held, a Shape
        // declared and no type announced, the Circle stays and only the fields in Shape's plan are
        // read; an announced Square makes this fail.
        if (!chosen || !dyn || !dyn->IsA(*chosen)) return false;
        void* existing = dyn->Upcast(holder.get(), *chosen);
        if (!existing) return false;
        const RecordPlan& plan = Detail::PlanFor(*chosen, _flags);
        if (plan.custom) {
            Construct(members, *chosen, plan, existing);
            return true;
        }
        // Keeps filling in step with MakePointee, which gives null for such a type.
        if (!chosen->CanCreate()) return false;
        FillFields(members, *chosen, plan, existing);
        return true;
    }

    // Walks the fields in plan order, not in the order of the JSON, so results do not depend on
    // how members are arranged. Ignored and const fields are skipped, and the alias is tried only
    // when the field's own name is absent.
    template <class Fn> void ForEachMember(const JsonDict& members, const RecordPlan& plan, Fn&& fn) {
        std::size_t consumed = 0, count = members.Count();
        for (const PlanField& f : plan.fields) {
            // Stops the lookups once as many fields matched as there are members. This counts on
            // no member matching two fields. Members without a field, such as the type
            // announcement, merely keep the loop going to its end.
            if (consumed == count) break;
            if (f.ignored || f.field->isConst) continue;
            const JsonObject* member = members.Find(f.field->name);
            if (!member && f.alias) member = members.Find(f.alias->Alias);
            if (!member) continue;
            fn(f, *member);
            ++consumed;
        }
    }

    void FillFields(const JsonDict& members, const TypeInfo& t, const RecordPlan& plan, void* record) {
        ForEachMember(members, plan, [&](const PlanField& f, const JsonObject& member) {
            // Reads with fill set: nested objects and maps are merged into what the record holds,
            // and fields the JSON does not name keep their values.
            ReadChild(member, *f.type, f.Address(t, record), true, f.date);
        });
    }

    // Collects the members, makes the object through the marker's constructor (unless one is given),
    // then assigns the collected fields.
    std::shared_ptr<void> Construct(const JsonDict& members, const TypeInfo& t, const RecordPlan& plan, void* existing) {
        struct Collected {
            const PlanField* field;
            // On the heap because TempValue can be neither copied nor moved, while the vector has
            // to move its entries as it grows.
            std::unique_ptr<TempValue> value;
        };
        std::vector<Collected> collected;
        ForEachMember(members, plan, [&](const PlanField& f, const JsonObject& member) {
            auto value = std::make_unique<TempValue>(*f.type);
            if (!value->Get()) return;
            // Starts from the field's present value, so a nested read merges as it would in place.
            // The field itself is assigned only after all members are read, so a throw before that
            // leaves it unassigned.
            if (existing) f.type->Copy(value->Get(), f.Address(t, existing));
            ReadChild(member, *f.type, value->Get(), existing != nullptr, f.date);
            collected.push_back({&f, std::move(value)});
        });
        std::shared_ptr<void> made;
        void* object = existing;
        if (!existing) {
            // A constructor argument whose field was not in the JSON stays null, and the marker's
            // constructor has to cope with that. The others point into the collected values, which
            // live until this method returns.
            std::vector<const void*> arguments(plan.custom->FieldNames.size(), nullptr);
            for (std::size_t i = 0; i < arguments.size(); ++i)
                for (const auto& c : collected)
                    if (c.field->field->name == plan.custom->FieldNames[i]) arguments[i] = c.value->Get();
            made = plan.custom->Construct ? plan.custom->Construct(arguments) : nullptr;
            if (!made) return nullptr;
            object = made.get();
        }
        // Fields already passed to the constructor are assigned again, so the value read from the
        // JSON wins over whatever the constructor stored there.
        for (const auto& c : collected) c.field->type->Copy(c.field->Address(t, object), c.value->Get());
        // Null when an existing object was given, which is not a failure; callers that pass one do
        // not look at the result.
        return made;
    }

    // Fixed for the whole read, since plans are looked up by type and flags together.
    int _flags;
    // Levels entered through ReadChild; the root is at 0.
    int _depth = 0;
};

}  // namespace

void OstrelJson::Read(const JsonObject& node, const TypeInfo& type, void* target, bool fill, int flags) {
    // A converter per call starts the depth at zero and shares no state between reads.
    UnsafeConverter c(flags);
    c.Read(node, type, target, fill);
}

std::shared_ptr<void> OstrelJson::ReadShared(const JsonObject& node, const TypeInfo& declared, int flags) {
    UnsafeConverter c(flags);
    return c.ReadShared(node, declared);
}

}  // namespace Quenor::Ostrel
