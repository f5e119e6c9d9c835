/*
 * Turns values described by run-time type information, and trees of JSON nodes, into compact JSON
 * text. A Serializer picks the form from the type's kind and recurses through WriteDeclared for
 * elements, map values and many record fields, which is where a run-time type differing from the
 * declared one is noticed. Records are written from a plan built per type and flag set; plans and
 * the texts of default values sit in one store shared between threads. Node trees take their own
 * path: ExpectedSize walks the tree first, then NodeWriter fills an output of that size. Both
 * paths count nesting against the same limit.
 */
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <shared_mutex>
#include <unordered_map>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "framework/core/AttributeCache.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/OstrelJsonOutput.h"
#include "framework/core/OstrelJsonPlan.h"
#include "framework/core/OstrelJsonText.h"

namespace Quenor::Ostrel {

using Engine::TypeInfo;
using Engine::TypeKind;

Tools::AttributeCache& OstrelJson::Attributes() {
    static auto* cache = new Tools::AttributeCache();   // kept for the whole run
    return *cache;
}

namespace Detail {

const TypeInfo& JsonObjectType() {
    static const TypeInfo& type = Engine::TypeOf<JsonObject>();
    return type;
}

bool IsJsonSerializable(const TypeInfo& type) {
    return type.Kind() == TypeKind::Record && OstrelJson::Attributes().Get<JsonSerializable>(type) != nullptr;
}

// Measured once per optional type: where emplace puts the value, relative to the optional.
std::ptrdiff_t OptionalValueOffset(const TypeInfo& t) {
    // Shared lock for the common lookup, exclusive lock only to insert. Both locks are released
    // while measuring, so two threads may measure the same type at once.
    static std::shared_mutex mutex;
    static auto* offsets = new std::unordered_map<const TypeInfo*, std::ptrdiff_t>();
    {
        std::shared_lock lock(mutex);
        auto it = offsets->find(&t);
        if (it != offsets->end()) return it->second;
    }
    // Raw storage for one throw-away optional. The size is raised to at least 1, and the delete
    // below has to pass the same alignment as this new.
    void* memory = ::operator new(std::max<std::size_t>(t.Size(), 1), std::align_val_t{alignof(std::max_align_t)});
    t.Construct(memory);
    // Emplacing into the scratch object yields the value's address; subtracting the start of the
    // storage leaves an offset that fits any optional of this type.
    auto offset = static_cast<std::byte*>(t.OptionalEmplace(memory)) - static_cast<std::byte*>(memory);
    // Also ends the value that was just emplaced, so it has to run before the storage is released.
    t.Destroy(memory);
    ::operator delete(memory, std::align_val_t{alignof(std::max_align_t)});
    std::unique_lock lock(mutex);
    // If another thread got here first, emplace keeps its entry; both measured the same offset, so
    // the local one can still be returned.
    offsets->emplace(&t, offset);
    return offset;
}

// Pure address arithmetic with no check for a value: callers test OptionalHasValue before they
// read through the result.
void* OptionalValue(const TypeInfo& t, void* optional) {
    return static_cast<std::byte*>(optional) + OptionalValueOffset(t);
}

const void* OptionalValue(const TypeInfo& t, const void* optional) {
    return static_cast<const std::byte*>(optional) + OptionalValueOffset(t);
}

// record must point to an object of recordType. A static field ignores it. An inherited field is
// located relative to the base that declares it, so the pointer is first upcast to that base,
// whose part may start at another address than the whole object.
void* PlanField::Address(const TypeInfo& recordType, void* record) const {
    if (field->isStatic) return field->Address(static_cast<void*>(nullptr));
    if (inherited) return field->Address(recordType.Upcast(record, *declaringType));
    return field->Address(record);
}

}  // namespace Detail

namespace {

using Detail::PlanField;
using Detail::RecordPlan;

// Only a null pointer and an empty optional count as none. Zero, an empty string or an optional
// that holds a null pointer do not.
bool IsNoneValue(const void* v, const TypeInfo& t) {
    switch (t.Kind()) {
        case TypeKind::Pointer: return t.Pointer()->get(v, nullptr) == nullptr;
        case TypeKind::Optional: return !t.OptionalHasValue(v);
        default: return false;
    }
}

void AppendInteger(std::int64_t v, std::string& out) {
    // The longest 64-bit values take 20 characters, such as -9223372036854775808, so to_chars
    // cannot run out of room and its error code needs no check. It writes no terminator; the
    // length comes from r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void AppendUnsigned(std::uint64_t v, std::string& out) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

// Counts first and tests afterwards, so exactly MAX_DEPTH levels are allowed. After a throw the
// counter stays raised, which is harmless as long as the writer that owns it is dropped with the
// exception.
void EnterLevel(int& depth) {
    if (++depth > OstrelJson::MAX_DEPTH) throw JsonException("JSON nesting is deeper than the limit (a reference cycle?).");
}

// What a caller knows about a value beyond its type. An optional hands both on to its value, a
// pointer hands on only the date, and list or map items receive neither.
struct Settings {
    const TypeInfo* overridingType = nullptr;   // the run-time type to announce
    const JsonDate* date = nullptr;
};

// Appends to a string owned by the caller, which must outlive it. One instance carries one depth
// count, so nested calls have to go through the same instance to share the limit.
class Serializer {
public:
    Serializer(std::string& out, int flags) : _out(out), _flags(flags) {}

    void Write(const void* v, const TypeInfo& t, Settings s = Settings{}) {
        switch (t.Kind()) {
            case TypeKind::Bool: _out += *static_cast<const bool*>(v) ? "True" : "False"; return;
            case TypeKind::Int8: case TypeKind::Int16: case TypeKind::Int32: case TypeKind::Int64:
                AppendInteger(t.IntegerGet(v), _out);
                return;
            case TypeKind::UInt8: case TypeKind::UInt16: case TypeKind::UInt32:
                AppendInteger(t.IntegerGet(v), _out);
                return;
            // Read directly instead of through the signed path: 18446744073709551615 does not fit
            // in an int64.
            case TypeKind::UInt64: AppendUnsigned(*static_cast<const std::uint64_t*>(v), _out); return;
            case TypeKind::Float: JsonText::AppendSingle(*static_cast<const float*>(v), _out); return;
            case TypeKind::Double: JsonText::AppendDouble(*static_cast<const double*>(v), _out); return;
            case TypeKind::String: JsonText::AppendQuoted(*static_cast<const std::string*>(v), _out); return;
            case TypeKind::Enum: {
                // A missing underlying type becomes Void and is therefore refused by the test
                // below.
                TypeKind u = t.Underlying() ? t.Underlying()->Kind() : TypeKind::Void;
                if (u != TypeKind::Int32 && u != TypeKind::UInt32)
                    throw JsonException("Only enumerations with a 32-bit integer underlying type can be written: " + t.FullName());
                AppendInteger(t.EnumGet(v), _out);
                return;
            }
            case TypeKind::DateTime: {
                const auto& d = *static_cast<const Engine::DateTime*>(v);
                // Without a format the date is written as its binary integer inside quotes, so
                // both forms are JSON strings.
                if (s.date && !s.date->Format.empty()) {
                    JsonText::AppendQuoted(JsonDates::Format(d, s.date->Format), _out);
                } else {
                    _out += '"';
                    AppendInteger(d.ToBinary(), _out);
                    _out += '"';
                }
                return;
            }
            case TypeKind::TimeSpan: JsonText::AppendQuoted(static_cast<const Engine::TimeSpan*>(v)->ToString(), _out); return;
            case TypeKind::Vector2: { auto& a = *static_cast<const Engine::Vector2*>(v); Floats({a.x, a.y}); return; }
            case TypeKind::Vector3: { auto& a = *static_cast<const Engine::Vector3*>(v); Floats({a.x, a.y, a.z}); return; }
            case TypeKind::Vector4: { auto& a = *static_cast<const Engine::Vector4*>(v); Floats({a.x, a.y, a.z, a.w}); return; }
            case TypeKind::Rect: { auto& a = *static_cast<const Engine::Rect*>(v); Floats({a.x, a.y, a.width, a.height}); return; }
            case TypeKind::Quaternion: { auto& a = *static_cast<const Engine::Quaternion*>(v); Floats({a.x, a.y, a.z, a.w}); return; }
            case TypeKind::Vector2Int: { auto& a = *static_cast<const Engine::Vector2Int*>(v); Ints({a.x, a.y}); return; }
            case TypeKind::Vector3Int: { auto& a = *static_cast<const Engine::Vector3Int*>(v); Ints({a.x, a.y, a.z}); return; }
            case TypeKind::Color: WriteColor(*static_cast<const Engine::Color*>(v)); return;
            case TypeKind::Pointer: {
                // Outside a declared-type context: the object as it is, never announced.
                const TypeInfo* dyn = nullptr;
                // get reports the object's run-time type through dyn. It may stay null, in which
                // case the declared element type is used.
                auto obj = t.Pointer()->get(v, &dyn);
                if (!obj) { _out += "null"; return; }
                Write(obj.get(), dyn ? *dyn : *t.Element(), {nullptr, s.date});
                return;
            }
            case TypeKind::Optional:
                if (!t.OptionalHasValue(v)) { _out += "null"; return; }
                // Settings pass through unchanged, so a date format set on an optional field still
                // reaches the date inside it.
                Write(Detail::OptionalValue(t, v), *t.Element(), s);
                return;
            case TypeKind::List: case TypeKind::Set: {
                Enter();
                _out += '[';
                bool first = true;
                const TypeInfo& e = *t.Element();
                t.Container()->forEach(v, [&](const void* item) {
                    if (!first) _out += ',';
                    first = false;
                    WriteDeclared(item, e);
                });
                _out += ']';
                Leave();
                return;
            }
            case TypeKind::Map: {
                // Tested before the opening brace is written, so a refused map adds nothing of its
                // own to the text.
                if (!t.Key() || t.Key()->Kind() != TypeKind::String || !t.Container()->forEachPair)
                    throw JsonException("Only dictionaries with string keys are supported.");
                Enter();
                _out += '{';
                bool first = true;
                const TypeInfo& e = *t.Element();
                t.Container()->forEachPair(v, [&](const std::string& key, const void* item) {
                    if (!first) _out += ',';
                    first = false;
                    JsonText::AppendQuoted(key, _out);
                    _out += ':';
                    WriteDeclared(item, e);
                });
                _out += '}';
                Leave();
                return;
            }
            case TypeKind::Record:
                // Types are compared by address, one TypeInfo standing for one type. This test
                // comes first so that a JsonObject is written as the tree it holds, not as a
                // record with fields or as a type name.
                if (&t == &Detail::JsonObjectType()) { WriteNode(*static_cast<const JsonObject*>(v)); return; }
                if (Detail::IsJsonSerializable(t)) { WriteRecord(v, t, s.overridingType); return; }
                // A record without the JsonSerializable attribute is not an error: its full type
                // name is written as a string in place of its content.
                JsonText::AppendQuoted(t.FullName(), _out);
                return;
            case TypeKind::Void: _out += "null"; return;
            default: JsonText::AppendQuoted(t.FullName(), _out); return;
        }
    }

    // Elements, map values and fields: a reference whose run-time type is not the declared one is announced.
    void WriteDeclared(const void* v, const TypeInfo& t) {
        if (t.Kind() == TypeKind::Optional) {
            if (!t.OptionalHasValue(v)) { _out += "null"; return; }
            // Recurses instead of calling Write, so a pointer inside an optional is still checked
            // for a differing run-time type.
            WriteDeclared(Detail::OptionalValue(t, v), *t.Element());
            return;
        }
        if (t.Kind() != TypeKind::Pointer) { Write(v, t); return; }
        const TypeInfo* dyn = nullptr;
        auto obj = t.Pointer()->get(v, &dyn);
        if (!obj) { _out += "null"; return; }
        if (!dyn) dyn = t.Element();
        // The announced type is set only when it differs from the declared one. It has an effect
        // only if the object turns out to be a serializable record; other kinds ignore it.
        Write(obj.get(), *dyn, {dyn != t.Element() ? dyn : nullptr, nullptr});
    }

    void WriteNode(const JsonObject& node);

private:
    void Enter() { EnterLevel(_depth); }
    void Leave() { --_depth; }

    void Floats(std::initializer_list<float> values) {
        _out += '[';
        bool first = true;
        for (float f : values) {
            if (!first) _out += ',';
            first = false;
            JsonText::AppendSingle(f, _out);
        }
        _out += ']';
    }
    void Ints(std::initializer_list<int> values) {
        _out += '[';
        bool first = true;
        for (int i : values) {
            if (!first) _out += ',';
            first = false;
            AppendInteger(i, _out);
        }
        _out += ']';
    }
    void WriteColor(const Engine::Color& c) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char text[10] = {'"', '#'};
        float channels[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i) {
            // Rounds to the nearest integer, halves to even in the default rounding mode: 0.5
            // gives 127.5, then 128, written as 80.
            float scaled = std::nearbyint(channels[i] * 255.0f);
            // NaN becomes 0, and values outside 0 to 255 are clamped before the cast, since
            // converting an out-of-range float to int is undefined. The result always fits two hex
            // digits.
            int b = std::isnan(scaled) ? 0 : static_cast<int>(std::fmin(255.0f, std::fmax(0.0f, scaled)));
            // Positions 0 and 1 hold the quote and the #, so channel 0 fills 2 and 3 and channel 3
            // fills 8 and 9. The closing quote is appended separately.
            text[1 + i * 2 + 1] = kHex[b >> 4];
            text[1 + i * 2 + 2] = kHex[b & 15];
        }
        _out.append(text, 10);
        _out += '"';
    }

    void WriteRecord(const void* v, const TypeInfo& t, const TypeInfo* announce);

    std::string& _out;
    int _flags;
    int _depth = 0;
};

// --- Node trees ---

// A text with its quotes and a share for escapes.
std::size_t QuotedSize(std::string_view text) { return text.size() + text.size() / 8 + 2; }

// About the written size of a tree, so that its text is allocated once: integers by their digit count
// (from the bit count), a usual length for other numbers. Too deep a tree fails here as it would in the
// writer, before a cycle with two ways back into itself is walked for ever.
std::size_t ExpectedSize(const JsonObject& node, int depth) {
    // depth is passed by value, so raising it here affects only this node's children and no
    // matching decrement is needed.
    switch (node.Kind()) {
        case JsonKind::None: return 4;
        case JsonKind::Text: return QuotedSize(node.HeldText());
        case JsonKind::Integer: {
            const std::int64_t v = node.HeldInteger();
            // Negating in unsigned arithmetic keeps the smallest int64 well defined; its magnitude
            // is 2^63.
            const auto magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            // 1233 / 4096 is close to log10(2), which turns bits into digits. 1000 has 10 bits:
            // 12330 >> 12 = 3, plus 1 gives 4 digits. 9 has 4 bits and gives 2, one too many. 0
            // has no bits and gives 1.
            return (v < 0) + 1 + (static_cast<std::size_t>(std::bit_width(magnitude)) * 1233 >> 12);
        }
        case JsonKind::Floating: return 18;
        case JsonKind::Boolean: return 5;
        case JsonKind::Object: {
            EnterLevel(depth);
            std::size_t size = 2;
            // The 2 covers the colon and a comma, counted for the last entry too: {"a":1} is
            // estimated as 2 + 3 + 2 + 1 = 8 for 7 characters.
            for (const auto& [key, value] : *node.AsDict()) size += QuotedSize(key) + 2 + ExpectedSize(value, depth);
            return size;
        }
        case JsonKind::Array: {
            EnterLevel(depth);
            std::size_t size = 2;
            for (const auto& value : *node.AsArray()) size += 1 + ExpectedSize(value, depth);
            return size;
        }
    }
    return 0;
}

// The counterpart of Serializer for nodes. It has to write scalars in the same forms, such as True
// and False, so that a node inside a record looks like any other value.
class NodeWriter {
public:
    // Takes its own copy of the depth, so a tree inside a record continues that record's count
    // without changing it.
    NodeWriter(JsonText::Output& out, int depth) : _out(out), _depth(depth) {}

    void Write(const JsonObject& node) {
        switch (node.Kind()) {
            case JsonKind::None: _out.Put("null"); return;
            case JsonKind::Text: _out.Quoted(node.HeldText()); return;
            case JsonKind::Integer: _out.Integer(node.HeldInteger()); return;
            case JsonKind::Floating: _out.Double(node.HeldDouble()); return;
            case JsonKind::Boolean: _out.Put(node.HeldBool() ? "True" : "False"); return;
            case JsonKind::Object: {
                Enter();
                _out.Put('{');
                bool first = true;
                for (const auto& [key, value] : *node.AsDict()) {
                    if (!first) _out.Put(',');
                    first = false;
                    _out.Quoted(key);
                    _out.Put(':');
                    Write(value);
                }
                _out.Put('}');
                --_depth;
                return;
            }
            case JsonKind::Array: {
                Enter();
                _out.Put('[');
                bool first = true;
                for (const auto& value : *node.AsArray()) {
                    if (!first) _out.Put(',');
                    first = false;
                    Write(value);
                }
                _out.Put(']');
                --_depth;
                return;
            }
        }
    }

private:
    void Enter() { EnterLevel(_depth); }

    JsonText::Output& _out;
    int _depth;
};

// Written through its own output: the text is sized once from the tree.
void Serializer::WriteNode(const JsonObject& node) {
    // The size is computed before the output is set up, so a tree that is too deep throws before
    // any of it is written.
    JsonText::Output out(_out, ExpectedSize(node, _depth));
    NodeWriter(out, _depth).Write(node);
}

// --- Record plans ---

struct PlanKey {
    const TypeInfo* type;
    int flags;
    bool operator==(const PlanKey&) const = default;
};
struct PlanKeyHash {
    std::size_t operator()(const PlanKey& k) const { return std::hash<const void*>{}(k.type) ^ static_cast<std::size_t>(k.flags); }
};

// One mutex guards both maps, and it is not recursive: code holding it must not build a plan or
// serialize a value.
struct PlanStore {
    std::shared_mutex mutex;
    // Plans are held by pointer and not erased here, so references to them and the addresses of
    // their fields stay valid while the map grows.
    std::unordered_map<PlanKey, std::unique_ptr<RecordPlan>, PlanKeyHash> plans;
    // Keyed by the field's address inside its plan. That plan belongs to one flag set, so the
    // flags need no place in this key. An empty optional records that the default value could not
    // be written.
    std::unordered_map<const PlanField*, std::optional<std::string>> defaultTexts;
};

PlanStore& Plans() {
    static auto* store = new PlanStore();
    return *store;
}

PlanField MakeField(const Engine::FieldInfo& f, bool inherited) {
    auto& cache = OstrelJson::Attributes();
    PlanField p;
    // The plan keeps this address for the rest of the run, so the FieldInfo must live as long.
    p.field = &f;
    p.type = f.type;
    p.declaringType = f.declaringType;
    p.inherited = inherited;
    // Function fields are treated as if they carried JsonIgnore. An ignored field stays in the
    // plan, and readers of the plan must test the flag.
    p.ignored = cache.Get<JsonIgnore>(f) != nullptr || f.type->Kind() == TypeKind::Function;
    p.alias = cache.Get<JsonAlias>(f);
    p.ignoreIfDefault = cache.Get<JsonIgnoreIfDefaultValue>(f);
    p.date = cache.Get<JsonDate>(f);
    p.name = p.alias ? p.alias->Alias : f.name;
    // Quoted once here, colon included, so writing a record only appends ready text: a field hp
    // becomes "hp":.
    JsonText::AppendQuoted(p.name, p.quotedName);
    p.quotedName += ':';
    return p;
}

// As the tests use them, bit 4 admits instance fields, 8 static, 16 non-private and 32 private
// ones. Flags of 4 | 16 = 20 select the non-private instance fields. The type's own fields come
// first, then those of its bases, nearest base first.
std::unique_ptr<RecordPlan> BuildPlan(const TypeInfo& type, int flags) {
    auto plan = std::make_unique<RecordPlan>();
    for (const auto& f : type.Fields()) {
        bool kindOk = f.isStatic ? (flags & 8) != 0 : (flags & 4) != 0;
        bool accessOk = f.isPrivate ? (flags & 32) != 0 : (flags & 16) != 0;
        if (kindOk && accessOk) plan->fields.push_back(MakeField(f, false));
    }
    // Base fields follow a narrower rule: static and private ones are left out whatever the flags
    // say, and either access bit is enough to admit the others.
    for (const TypeInfo* base = type.Base(); base; base = base->Base())
        for (const auto& f : base->Fields())
            if (!f.isStatic && !f.isPrivate && (flags & 4) && (flags & (16 | 32))) plan->fields.push_back(MakeField(f, true));
    // Starts with the type field's name, so a field of that name counts as a possible collision
    // too. Without any duplicate, WriteRecord can skip its own check when no type is announced.
    std::vector<std::string_view> names{OstrelJson::TYPE_FIELD_NAME};
    for (const auto& f : plan->fields) {
        if (f.ignored) continue;
        if (std::find(names.begin(), names.end(), f.name) != names.end()) plan->namesMayCollide = true;
        names.push_back(f.name);
    }
    plan->custom = OstrelJson::Attributes().Get<JsonCustomConstruction>(type);
    return plan;
}

// A marker's value equals only values of its own type (0 never equals 0.0); an optional counts as its value's type.
bool MarkerTypeMatches(const TypeInfo& marker, const TypeInfo& field) {
    const TypeInfo* t = &field;
    while (t->Kind() == TypeKind::Optional || t->Kind() == TypeKind::Pointer) t = t->Element();
    return t == &marker;
}

// The marker's value as the writer prints it: a field is left out when it prints the same.
const std::optional<std::string>& DefaultText(const PlanField& f, int flags) {
    auto& store = Plans();
    {
        std::shared_lock lock(store.mutex);
        auto it = store.defaultTexts.find(&f);
        if (it != store.defaultTexts.end()) return it->second;
    }
    std::optional<std::string> text;
    // Runs without the lock: writing the value can call PlanFor, which locks the same mutex.
    try {
        std::string out;
        Serializer s(out, flags);
        s.WriteDeclared(f.ignoreIfDefault->DefaultValue(), *f.ignoreIfDefault->DefaultValueType());
        text = std::move(out);
    } catch (const std::exception&) {
        text.reset();   // a value that cannot be written equals nothing
    }
    std::unique_lock lock(store.mutex);
    // The returned reference stays valid when the map grows, as unordered_map does not move its
    // elements. If two threads made the text, the first one stored is kept.
    return store.defaultTexts.emplace(&f, std::move(text)).first->second;
}

void Serializer::WriteRecord(const void* v, const TypeInfo& t, const TypeInfo* announce) {
    Enter();
    const RecordPlan& plan = Detail::PlanFor(t, _flags);
    // Address takes a non-const pointer; the record is only read through it.
    void* record = const_cast<void*>(v);
    _out += '{';
    bool first = true;
    std::vector<std::string_view> written;
    if (announce) {
        _out += "\"__type\":";
        OstrelJson::TypeData data{announce->FullName(), std::nullopt};
        // The announcement is itself written as a record, one level deeper. Passing no type to
        // announce is what keeps it from announcing itself in turn.
        WriteRecord(&data, Engine::TypeOf<OstrelJson::TypeData>(), nullptr);
        first = false;
        if (plan.namesMayCollide || announce) written.push_back(OstrelJson::TYPE_FIELD_NAME);
    }
    std::string scratch;
    for (const PlanField& f : plan.fields) {
        if (f.ignored) continue;
        const void* value = f.Address(t, record);
        // Without a default value, a none field is left out. With one, a none field is written as
        // null, and any other field is left out if its text equals the default's: a default of 5
        // drops an int field holding 5.
        if (f.ignoreIfDefault) {
            bool none = IsNoneValue(value, *f.type);
            if (!f.ignoreIfDefault->HasDefaultValue()) {
                if (none) continue;
            } else if (!none && MarkerTypeMatches(*f.ignoreIfDefault->DefaultValueType(), *f.type)) {
                const auto& text = DefaultText(f, _flags);
                if (text) {
                    scratch.clear();
                    // A separate writer keeps the trial text out of the real output. It starts at
                    // depth 0 and uses the same flags as the default's text, so that the two can
                    // be compared.
                    Serializer s(scratch, _flags);
                    s.WriteDeclared(value, *f.type);
                    if (scratch == *text) continue;
                }
            }
        }
        // Checked here as well as in the plan because only fields really written can clash: two
        // fields may share a name as long as one of them is left out.
        if (plan.namesMayCollide || announce) {
            if (std::find(written.begin(), written.end(), f.name) != written.end())
                throw JsonException("Field name already in use: " + t.FullName() + "/" + f.name);
            written.push_back(f.name);
        }
        if (!first) _out += ',';
        first = false;
        _out += f.quotedName;
        // Only these two cases pass the field's date format on. Numbers skip the declared-type
        // step, which could add nothing for them, and all other kinds go through it so that a
        // differing run-time type is announced.
        if (f.type->Kind() == TypeKind::DateTime || (f.date && f.type->Kind() == TypeKind::Optional))
            Write(value, *f.type, {nullptr, f.date});
        else if (Engine::IsNumberKind(f.type->Kind())) Write(value, *f.type);
        else WriteDeclared(value, *f.type);
    }
    _out += '}';
    Leave();
}

}  // namespace

const Detail::RecordPlan& Detail::PlanFor(const TypeInfo& type, int flags) {
    auto& store = Plans();
    PlanKey key{&type, flags};
    {
        std::shared_lock lock(store.mutex);
        auto it = store.plans.find(key);
        if (it != store.plans.end()) return *it->second;
    }
    // Built outside the lock so that other threads can go on reading. Two threads may build the
    // same plan; emplace keeps the first, and both callers get that one.
    auto plan = BuildPlan(type, flags);
    std::unique_lock lock(store.mutex);
    return *store.plans.emplace(key, std::move(plan)).first->second;
}

bool OstrelJson::IsNone(const void* value, const TypeInfo& type) { return IsNoneValue(value, type); }

std::string OstrelJson::Serialize(const void* value, const TypeInfo& type, int flags, bool prettify) {
    std::string out;
    Serializer s(out, flags);
    // The outermost value goes through Write, not WriteDeclared, so its type is never announced.
    // If writing throws, the partial text is lost with the local string.
    s.Write(value, type);
    if (prettify) return Prettify(out);
    return out;
}

void JsonText::AppendNode(const JsonObject& node, std::string& out) {
    // Writing a node never consults the flags; the constructor merely requires a value.
    Serializer s(out, OstrelJson::BINDING_FLAGS);
    s.WriteNode(node);
}

}  // namespace Quenor::Ostrel
