// General text utilities of the framework.
#pragma once

#include <string_view>

namespace Quenor::Ostrel {

class OstrelParser {
public:
    // Negative, zero or positive as version text a is lower, equal or higher than b. Pieces between
    // dots compare by leading number, then letters (none ranks above some; hyphens and underscores
    // dropped; case ignored), then trailing number. A blank text compares equal to anything.
    static int CompareVersions(std::string_view a, std::string_view b);
};

}  // namespace Quenor::Ostrel
