// Stand-in for the installer package name of the platform's native data (replaced when the platform
// services give NativeData::InstallerPackageName): the desktop has no installer package.
#pragma once

#include <string>

namespace Quenor::Ostrel::NativeDataStandIn {

inline std::string InstallerPackageName() { return {}; }

}  // namespace Quenor::Ostrel::NativeDataStandIn
