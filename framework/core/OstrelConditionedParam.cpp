#include "framework/core/OstrelConditionedParam.h"

#include <charconv>
#include <stdexcept>

#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigSeams.h"
#include "framework/core/TextHelpers.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using TextHelpers::Split;
using TextHelpers::TrimSpace;

double Number(std::string_view text) {
    std::string_view t = TrimSpace(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("Not a number: " + std::string(text));
    return value;
}

int Integer(std::string_view text) {
    std::string_view t = TrimSpace(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("Not a decimal integer: " + std::string(text));
    return value;
}

bool AlternativeHolds(std::string_view property, std::string_view alternative) {
    if (std::size_t lt = alternative.find('<'); lt != std::string_view::npos)
        return Number(property) < Number(alternative.substr(lt + 1));
    if (std::size_t gt = alternative.find('>'); gt != std::string_view::npos)
        return Number(property) > Number(alternative.substr(gt + 1));
    return property == TrimSpace(alternative);
}

}  // namespace

bool VariantParam::CheckOstrelVersionCondition(std::string_view alternative) {
    auto parts = Split(alternative, "/");
    bool holds = RemoteConfigSeams::OstrelVersion() >= Integer(parts[0]);
    if (parts.size() > 1) holds = holds && RemoteConfigSeams::OstrelEdition() >= Integer(parts[1]);
    return holds;
}

bool VariantParam::CheckConditions() const {
    for (const auto& [property, alternativesText] : conditions) {
        auto alternatives = Split(alternativesText, "||");
        if (property == "ostrel_version") {
            bool any = false;
            for (std::string_view a : alternatives) any = CheckOstrelVersionCondition(TrimSpace(a)) || any;
            if (!any) return false;
        }
        auto value = RemoteConfigSeams::GetUserProperty(property);
        if (!value) return false;
        bool any = false;
        for (std::string_view a : alternatives) {
            if (AlternativeHolds(*value, a)) {
                any = true;
                break;
            }
        }
        if (!any) return false;
    }
    return true;
}

std::optional<std::string> OstrelConditionedParam::GetConditionedVariant() const {
    if (!variants) return defaultValue;
    for (const VariantParam& v : *variants)
        if (v.CheckConditions()) return v.value.StringValue();
    return defaultValue;
}

OstrelConditionedParam OstrelConditionedParam::Read(std::string_view text, int flags) {
    JsonObject node = OstrelJson::Deserialize(text);
    if (node.Kind() != JsonKind::Object) throw JsonException("Not a variant object: " + std::string(text));
    return OstrelJson::Deserialize<OstrelConditionedParam>(node, flags);
}

}  // namespace Quenor::Ostrel

// Type descriptions of OstrelConditionedParam.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(VariantParam, "Quenor.Ostrel.RemoteConfig.VariantParam") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(value);
    LEXORA_FIELD(conditions);
}
LEXORA_TYPE(OstrelConditionedParam, "Quenor.Ostrel.RemoteConfig.OstrelConditionedParam") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(defaultValue);
    LEXORA_FIELD(variants);
}
}  // namespace Quenor::Ostrel
