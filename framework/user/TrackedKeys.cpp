/*
 * Reads the cloud settings asset into one cached CloudPrefsConfig, gives enum values readable
 * names, and makes custom merge objects from types in the engine's registry. Instance loads the
 * text and hands it to Parse, which reads each section by itself and leaves absent ones at their
 * defaults. The type descriptions at the end register the enums, the JSON-mapped structs and the
 * combinator interface.
 */
#include "framework/user/TrackedKeys.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/OstrelJson.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The cache shared by Instance and Reset, returned by reference so that both change it in place.
// Being a function-local static, it exists from the first call, whatever the order of static
// initialisation.
std::shared_ptr<CloudPrefsConfig>& Loaded() {
    static std::shared_ptr<CloudPrefsConfig> loaded;
    return loaded;
}

// A null node or one that is not an object gives an empty map, so Parse can pass the result of
// Find unchecked.
KeyConfigDict ReadKeys(const JsonObject* node) {
    KeyConfigDict keys;
    if (const JsonDict* dict = node ? node->AsDict() : nullptr)
        for (const auto& [key, value] : *dict) keys.TryAdd(key, OstrelJson::Deserialize<KeyConfig>(value));
    return keys;
}

}  // namespace

std::string ToString(DataType type) {
    switch (type) {
        case DataType::String: return "String";
        case DataType::Int: return "Int";
        case DataType::Float: return "Float";
    }
    // Reached by a number cast to the enum without a matching enumerator: 7 prints as "7".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(ComparisonType type) {
    switch (type) {
        case ComparisonType::Higher: return "Higher";
        case ComparisonType::Lower: return "Lower";
        case ComparisonType::Latest: return "Latest";
        case ComparisonType::First: return "First";
        case ComparisonType::Custom: return "Custom";
    }
    return std::to_string(static_cast<int>(type));
}

CloudPrefsConfig CloudPrefsConfig::Parse(std::string_view json) {
    const JsonObject root = OstrelJson::Deserialize(json);
    const JsonDict* dict = root.AsDict();
    if (!dict) throw JsonException("The cloud settings are not a JSON object");
    CloudPrefsConfig config;
    if (const JsonObject* v = dict->Find("IsActive")) config.IsActive = v->BoolValue();
    if (const JsonObject* v = dict->Find("SelectByIAPAmount")) config.SelectByIAPAmount = v->BoolValue();
    if (const JsonObject* v = dict->Find("LocalDataVersion")) config.LocalDataVersion = v->IntValue();
    // Unlike the simple members, this one is assigned even when absent; ReadKeys then returns an
    // empty map.
    config.TrackedPreferenceKeys = ReadKeys(dict->Find("TrackedPreferenceKeys"));
    // Two levels: {"A": {"k": {...}}} gives domain "A" with key "k". A domain whose value is not
    // an object is still entered, with no keys.
    if (const JsonObject* domains = dict->Find("TrackedPersistentDataKeys"); domains && domains->AsDict())
        for (const auto& [domain, keys] : *domains->AsDict()) config.TrackedPersistentDataKeys.TryAdd(domain, ReadKeys(&keys));
    if (const JsonObject* v = dict->Find("SelectionRules")) config.SelectionRules = OstrelJson::Deserialize<std::vector<KeyComparisonInfo>>(*v);
    if (const JsonObject* v = dict->Find("CombinationRules")) config.CombinationRules = OstrelJson::Deserialize<std::vector<KeyComparisonInfo>>(*v);
    return config;
}

std::shared_ptr<CloudPrefsConfig> CloudPrefsConfig::Instance() {
    auto& loaded = Loaded();
    if (loaded) return loaded;
    auto text = Engine::Resources::LoadText(ASSET_NAME);
    if (!text) {
        Engine::Debug::LogError(std::string("The settings asset ") + ASSET_NAME + " is missing");
        return nullptr;
    }
    try {
        // Parse finishes before the assignment, so a throw leaves the cache null and the next call
        // tries again, logging again if it fails.
        loaded = std::make_shared<CloudPrefsConfig>(Parse(*text));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("The settings asset ") + ASSET_NAME + " cannot be read: " + e.what());
    }
    return loaded;
}

// Drops only the cache's reference; a caller still holding the pointer keeps its configuration.
void CloudPrefsConfig::Reset() { Loaded().reset(); }

namespace Combinators {

const Engine::TypeInfo* Find(std::string_view className) { return Engine::TypeRegistry::FindByName(className); }

bool IsConcrete(const Engine::TypeInfo& type) {
    return &type != &Engine::TypeOf<IDataCombinator>() && type.IsA(Engine::TypeOf<IDataCombinator>()) && !type.IsAbstract() &&
           type.CanCreate();
}

std::shared_ptr<IDataCombinator> Create(const Engine::TypeInfo& type) {
    if (!IsConcrete(type)) throw std::runtime_error(type.FullName() + " is not a concrete IDataCombinator class");
    std::shared_ptr<void> object = type.Create();
    // With multiple inheritance the interface part may start at another address than the object,
    // so the untyped pointer must be adjusted by the registry before the cast below.
    void* combinator = object ? type.Upcast(object.get(), Engine::TypeOf<IDataCombinator>()) : nullptr;
    if (!combinator) throw std::runtime_error(type.FullName() + " could not be made");
    // Shares ownership with `object` but points at the interface part, so the last release
    // destroys the whole object through its original deleter.
    return std::shared_ptr<IDataCombinator>(object, static_cast<IDataCombinator*>(combinator));
}

}  // namespace Combinators

}  // namespace Quenor::Ostrel

// Type descriptions of TrackedKeys.h.
namespace Quenor::Ostrel {
// These names repeat those of ToString. A new data type also needs a case in both operator
// selectors of TypeOperators.cpp, whose default branch would treat it as text.
LEXORA_TYPE(DataType, "Quenor.Ostrel.DataType") {
    t.Module("Quenor.Ostrel").Value("String", DataType::String).Value("Int", DataType::Int).Value("Float", DataType::Float);
}
LEXORA_TYPE(UpdatePriority, "Quenor.Ostrel.UpdatePriority") {
    t.Module("Quenor.Ostrel").Value("Secondary", UpdatePriority::Secondary).Value("Primary", UpdatePriority::Primary);
}
LEXORA_TYPE(ComparisonType, "Quenor.Ostrel.ComparisonType") {
    t.Module("Quenor.Ostrel")
        .Value("Higher", ComparisonType::Higher)
        .Value("Lower", ComparisonType::Lower)
        .Value("Latest", ComparisonType::Latest)
        .Value("First", ComparisonType::First)
        .Value("Custom", ComparisonType::Custom);
}
LEXORA_TYPE(KeyConfig, "Quenor.Ostrel.KeyConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(dataType);
    LEXORA_FIELD(updatePriority);
}
LEXORA_TYPE(KeyComparisonInfo, "Quenor.Ostrel.KeyComparisonInfo") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(key);
    LEXORA_FIELD(comparisonType);
    LEXORA_FIELD(linkedKeys);
    LEXORA_FIELD(combinatorTypeRef);
}
// Describes the interface that IsConcrete and Create refer to through TypeOf.
LEXORA_TYPE(IDataCombinator, "Quenor.Ostrel.IDataCombinator") { t.Module("Quenor.Ostrel"); }
}  // namespace Quenor::Ostrel
