// Stand-in for the device region and push messaging (replaced when the platform services subsystem is built).
#pragma once

#include <string>

namespace Quenor::Ostrel {

class PreciseLocale {
public:
    static std::string GetRegion();
};

class PushNotificationManager {
public:
    static void Init();
    static bool Started();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
