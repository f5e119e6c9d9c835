// Stand-ins for what the support mail reads of services not built yet: the ad penalty status and the
// advertising identifier (replaced when the ads vocabulary and consent land).
#pragma once

#include <string>

namespace Quenor::Ostrel::SupportStandIns {

// `PenaltyManager::Status`: None 0, Green 1, Yellow 2, Red 3, Black 4. No penalty without ads.
inline int PenaltyStatus() { return 0; }
// `PrivacyManager::GetIDFA`: empty while no consent service gives one.
inline std::string IDFA() { return {}; }

}  // namespace Quenor::Ostrel::SupportStandIns
