// Stand-in for push messaging (replaced when the platform services subsystem is built).
#pragma once

#include <string>

namespace Quenor::Ostrel {

class PushNotificationManager {
public:
    static void Init();
    static bool Started();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
