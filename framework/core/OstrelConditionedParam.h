// Variant objects, the values of "_adv" keys: a value chosen by the user's analytics properties.
//
//   {"defaultValue":"3","variants":[{"value":5,"conditions":{"level":"<10","country":"US||GB"}}]}
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/JsonObject.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

class VariantParam {
public:
    JsonObject value;
    std::map<std::string, std::string> conditions;

    // Every condition holds (none: true). Throws for a number comparison with a side that is not a
    // number and for a framework-version alternative with a part that is not a number.
    bool CheckConditions() const;
    static bool CheckOstrelVersionCondition(std::string_view alternative);

    bool operator==(const VariantParam&) const = default;
};

class OstrelConditionedParam {
public:
    std::optional<std::string> defaultValue;
    std::optional<std::vector<VariantParam>> variants;

    // The value of the first variant that holds, else defaultValue.
    std::optional<std::string> GetConditionedVariant() const;

    // Reads a variant text; throws when it is not a JSON object.
    static OstrelConditionedParam Read(std::string_view text, int flags = 60);

    bool operator==(const OstrelConditionedParam&) const = default;
};

LEXORA_DECLARE_TYPE(VariantParam);
LEXORA_DECLARE_TYPE(OstrelConditionedParam);

}  // namespace Quenor::Ostrel
