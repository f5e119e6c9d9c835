// Stand-in for the purchases service (replaced when the currency, shop and purchases subsystem is built).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Quenor::Ostrel {

enum class IAPAttemptResult { Success = 1, Failed = -1 };

// What a purchase attempt came to.
enum class PurchaseResult { Succeeded = 0, Cancelled = 1, Failed = 2 };

class Purchaser {
public:
    static bool IsSubscribed();
    static void SetSubscribed(bool subscribed);   // tests

    // The placeholder store sells nothing: every attempt answers Failed (at once) unless a test
    // scripted the answer. The attempts are recorded by product id.
    static void BuyProduct(const std::string& productId, const std::function<void(PurchaseResult)>& callback);
    static void SetNextResult(PurchaseResult result);        // tests
    static const std::vector<std::string>& Attempts();       // tests
    static void Reset();                                     // tests
};

}  // namespace Quenor::Ostrel
