// A base for test configurations: comparison functions by operator text ("<", "<=", ">", ">=",
// "==", "!="), for version numbers and for date-times. Static, so never written with a configuration.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel {

class BaseTestConfig {
public:
    virtual ~BaseTestConfig() = default;

    // Version texts of two to four dot-separated numbers; a text that is no version compares as 0.0.
    static const std::map<std::string, std::function<bool(std::string_view, std::string_view)>, std::less<>> VersionComparisonFunctions;
    static const std::map<std::string, std::function<bool(const Engine::DateTime&, const Engine::DateTime&)>, std::less<>>
        DateTimeComparisonFunctions;
};

}  // namespace Quenor::Ostrel
