// Stand-in for the purchases service (replaced when the currency, shop and purchases subsystem is built).
#pragma once

namespace Quenor::Ostrel {

enum class IAPAttemptResult { Success = 1, Failed = -1 };

class Purchaser {
public:
    static bool IsSubscribed();
    static void SetSubscribed(bool subscribed);   // tests
};

}  // namespace Quenor::Ostrel
