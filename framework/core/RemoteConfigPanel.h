// The administrator's remote-configuration overrides, consulted first by every remote value read.
//
// The admin tab fills the map (from its stored overrides) and calls the fetch listeners after a change.
#pragma once

#include <map>
#include <string>

namespace Quenor::Ostrel {

class RemoteConfigPanel {
public:
    // Key to override text.
    static inline std::map<std::string, std::string, std::less<>> ModifiedParametersDict;
};

}  // namespace Quenor::Ostrel
