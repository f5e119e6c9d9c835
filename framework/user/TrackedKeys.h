// What the cloud copy of the user data carries: tracked keys with their data types and update
// priorities, and the merge rules (selection and combination rules, linked keys, custom combinators).
//
// The framework tracks its own keys; the game adds its own through the settings asset
// CloudPrefsConfig. Member names: a preference key under its own name, a persistent-data entry as
// its domain, "/" and its key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "framework/user/OrderedMap.h"

namespace Quenor::Ostrel {

enum class DataType { String = 0, Int = 1, Float = 2 };
// Selects the cool-down before a change of the key is sent.
enum class UpdatePriority { Secondary = 0, Primary = 1 };
enum class ComparisonType { Higher = 0, Lower = 1, Latest = 2, First = 3, Custom = 4 };

std::string ToString(DataType type);
std::string ToString(ComparisonType type);

struct KeyConfig {
    DataType dataType = DataType::String;
    UpdatePriority updatePriority = UpdatePriority::Secondary;
    bool operator==(const KeyConfig&) const = default;
};

// One merge rule.
struct KeyComparisonInfo {
    std::string key;
    ComparisonType comparisonType = ComparisonType::Higher;
    // Members that follow this one (combination rules that are not Custom only).
    std::vector<std::string> linkedKeys;
    // For a Custom rule: the combinator's class name in the type registry.
    std::string combinatorTypeRef;
};

using KeyConfigDict = OrderedMap<KeyConfig>;
using DomainConfigDict = OrderedMap<KeyConfigDict>;

// The game's cloud settings, the data asset "CloudPrefsConfig" (its maps keep the file's order).
class CloudPrefsConfig {
public:
    static constexpr const char* ASSET_NAME = "CloudPrefsConfig";

    bool IsActive = false;
    bool SelectByIAPAmount = false;
    int LocalDataVersion = 0;
    KeyConfigDict TrackedPreferenceKeys;
    DomainConfigDict TrackedPersistentDataKeys;
    std::vector<KeyComparisonInfo> SelectionRules;
    std::vector<KeyComparisonInfo> CombinationRules;

    // Loaded on first use, and again while no loaded copy exists; null (with an error line) when the
    // asset is missing or unreadable.
    static std::shared_ptr<CloudPrefsConfig> Instance();
    // Throws JsonException for a text that is not a JSON object.
    static CloudPrefsConfig Parse(std::string_view json);
    static void Reset();   // tests
};

// The custom merge of one String member: true when it decided on `finalValue`.
class IDataCombinator {
public:
    virtual ~IDataCombinator() = default;
    virtual bool Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                         std::optional<std::string>& finalValue, std::string& reason) = 0;
};

// Combinators are found by their class name in the engine's type registry: a class that derives
// from IDataCombinator (declared with `.Interface<IDataCombinator>()` or a base that is one).
namespace Combinators {
// None when no class has that name.
const Engine::TypeInfo* Find(std::string_view className);
// A combinator class that can be made with no arguments.
bool IsConcrete(const Engine::TypeInfo& type);
// A new instance; throws std::runtime_error when it cannot be made.
std::shared_ptr<IDataCombinator> Create(const Engine::TypeInfo& type);
}  // namespace Combinators

LEXORA_DECLARE_TYPE(DataType);
LEXORA_DECLARE_TYPE(UpdatePriority);
LEXORA_DECLARE_TYPE(ComparisonType);
LEXORA_DECLARE_TYPE(KeyConfig);
LEXORA_DECLARE_TYPE(KeyComparisonInfo);
LEXORA_DECLARE_TYPE(IDataCombinator);

}  // namespace Quenor::Ostrel
