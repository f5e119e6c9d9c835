// Stand-in for what the support mail reads of a service not built yet: the advertising identifier
// (replaced when consent lands).
#pragma once

#include <string>

namespace Quenor::Ostrel::SupportStandIns {

// `PrivacyManager::GetIDFA`: empty while no consent service gives one.
inline std::string IDFA() { return {}; }

}  // namespace Quenor::Ostrel::SupportStandIns
