#include "framework/purchases/PurchasesStandIns.h"

namespace Quenor::Ostrel {

namespace {
bool& Subscribed() {
    static bool subscribed = false;
    return subscribed;
}
}  // namespace

bool Purchaser::IsSubscribed() { return Subscribed(); }
void Purchaser::SetSubscribed(bool subscribed) { Subscribed() = subscribed; }

}  // namespace Quenor::Ostrel
