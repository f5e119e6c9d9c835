// A named condition of the built-in defaults: application id, application version and device country.
//
//   app.id == 'APP' && app.version.>=('1.2.0') && device.country in ['US', 'GB']
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenor::Ostrel {

class RemoteConfigsDefaultCondition {
public:
    // Throws when the country list is not a JSON array of texts.
    RemoteConfigsDefaultCondition(std::string name, std::string_view expression);

    std::string Name;
    std::optional<std::string> PlatformId;   // none until an app-id clause is read
    std::string Version;
    std::string VersionComparator;
    std::vector<std::string> Countries;

    void Parse(std::string_view expression);
    // Evaluated on every call. Throws when a version compared by components is not a decimal integer.
    bool IsConditionMet() const;
    bool IsVersionConditionMet(std::string_view appVersion) const;
    bool IsCountryConditionMet() const;
};

}  // namespace Quenor::Ostrel
