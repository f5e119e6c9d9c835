/*
 * Answers purchase attempts from memory with a scripted result or Failed, and keeps the attempts
 * and the subscription flag in function-local statics until Reset.
 */
#include "framework/purchases/PurchasesStandIns.h"

#include <optional>

namespace Quenor::Ostrel {

namespace {
bool& Subscribed() {
    static bool subscribed = false;
    return subscribed;
}
}  // namespace

bool Purchaser::IsSubscribed() { return Subscribed(); }
void Purchaser::SetSubscribed(bool subscribed) { Subscribed() = subscribed; }

namespace {
struct Store {
    std::optional<PurchaseResult> next;
    std::vector<std::string> attempts;
};
Store& S() {
    static Store store;
    return store;
}
}  // namespace

void Purchaser::BuyProduct(const std::string& productId, const std::function<void(PurchaseResult)>& callback) {
    S().attempts.push_back(productId);
    const PurchaseResult result = S().next.value_or(PurchaseResult::Failed);
    // Cleared before the callback runs, so a script serves one attempt and the callback may
    // already set the next or buy again.
    S().next.reset();
    if (callback) callback(result);
}

void Purchaser::SetNextResult(PurchaseResult result) { S().next = result; }
const std::vector<std::string>& Purchaser::Attempts() { return S().attempts; }
void Purchaser::Reset() {
    S() = {};
    Subscribed() = false;
}

}  // namespace Quenor::Ostrel
