// A record's field list with its marks resolved, shared by the JSON writer and reader.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel::Detail {

struct PlanField {
    const Engine::FieldInfo* field;
    const Engine::TypeInfo* type;            // the field's declared type
    const Engine::TypeInfo* declaringType;   // a base type for inherited fields
    bool inherited = false;
    bool ignored = false;                    // JsonIgnore, or a function
    std::string name;                        // the member name written: the alias, else the field name
    std::string quotedName;                  // "name": ready to append
    const JsonAlias* alias = nullptr;
    const JsonIgnoreIfDefaultValue* ignoreIfDefault = nullptr;
    const JsonDate* date = nullptr;

    void* Address(const Engine::TypeInfo& recordType, void* record) const;
};

struct RecordPlan {
    std::vector<PlanField> fields;
    bool namesMayCollide = false;   // two members (or a member and "__type") could share a name
    const JsonCustomConstruction* custom = nullptr;
};

// Built once per type and binding flags; lives for the run.
const RecordPlan& PlanFor(const Engine::TypeInfo& type, int flags);

bool IsJsonSerializable(const Engine::TypeInfo& type);
// The value inside an engaged std::optional of type `optionalType`.
const void* OptionalValue(const Engine::TypeInfo& optionalType, const void* optional);
void* OptionalValue(const Engine::TypeInfo& optionalType, void* optional);
const Engine::TypeInfo& JsonObjectType();

}  // namespace Quenor::Ostrel::Detail
