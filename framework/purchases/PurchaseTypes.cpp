/*
 * Turns purchase result codes into text and back, and builds the products offered for sale. Both
 * conversions read one name table, but the way back from text accepts only codes of -100 and
 * below. Every product constructor in this file goes through Set, which either fills the product
 * or leaves its id empty, and IsSet then decides whether the callbacks are kept. The last part
 * registers PurchaseData and its fields for JSON.
 */
#include "framework/purchases/PurchaseTypes.h"

#include "framework/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
constexpr std::pair<IAPAttemptResult, const char*> NAMES[] = {
    {IAPAttemptResult::Succeeded, "Succeeded"},
    {IAPAttemptResult::Unknown, "Unknown"},
    {IAPAttemptResult::NotInitialized, "NotInitialized"},
    {IAPAttemptResult::NotFoundOrNotAvailable, "NotFoundOrNotAvailable"},
    {IAPAttemptResult::Unregistered, "Unregistered"},
    {IAPAttemptResult::PurchasingUnavailable, "PurchasingUnavailable"},
    {IAPAttemptResult::ExistingPurchasePending, "ExistingPurchasePending"},
    {IAPAttemptResult::ProductUnavailable, "ProductUnavailable"},
    {IAPAttemptResult::SignatureInvalid, "SignatureInvalid"},
    {IAPAttemptResult::UserCancelled, "UserCancelled"},
    {IAPAttemptResult::PaymentDeclined, "PaymentDeclined"},
    {IAPAttemptResult::DuplicateTransaction, "DuplicateTransaction"},
};
}  // namespace

// A value missing from the table comes out as its number, so a cast code of 7 gives "7".
std::string ToString(IAPAttemptResult result) {
    for (const auto& [value, name] : NAMES)
        if (value == result) return name;
    return std::to_string(static_cast<int>(result));
}

// "UserCancelled" gives -104, while "Unregistered" (-30) and "Succeeded" (1) are in the table but
// above the bound, so they end as Unknown.
IAPAttemptResult FailureFromName(const std::string& name) {
    for (const auto& [value, text] : NAMES)
        if (name == text && static_cast<int>(value) <= static_cast<int>(IAPAttemptResult::PurchasingUnavailable)) return value;
    return IAPAttemptResult::Unknown;
}

// On refusal nothing is written, so Id stays empty and the constructors see that through IsSet. An
// expiration action on another product type only warns, and the product is still filled.
void QuenorProduct::Set(std::string id, ProductType type, float price, bool hasExpiration) {
    if (type == ProductType::Subscription && !hasExpiration) {
        Log::Error("IAP", "An expiration event is needed for purchases of subscription type");
        return;
    }
    if (type != ProductType::Subscription && hasExpiration)
        Log::Warning("IAP", "An expiration event will not be called for purchases other than of subscription type");
    Id = std::move(id);
    Type = type;
    UsdPrice = Price = price;
}

QuenorProduct::QuenorProduct(std::string id, ProductType type, float price, PlainCallback onCompleted) {
    // This overload takes no expiration action, so a Subscription made through it is refused and
    // stays unset.
    Set(std::move(id), type, price, false);
    if (IsSet()) OnCompletedBuying = std::move(onCompleted);
}
QuenorProduct::QuenorProduct(std::string id, ProductType type, float price, TransactionCallback onCompleted) {
    Set(std::move(id), type, price, false);
    if (IsSet()) OnCompletedBuying = std::move(onCompleted);
}
QuenorProduct::QuenorProduct(std::string id, ProductType type, float price, PlainCallback onCompleted, std::function<void()> onExpiration) {
    // An empty function counts as no expiration action; it has to be tested here, before the move
    // below empties it.
    Set(std::move(id), type, price, static_cast<bool>(onExpiration));
    if (!IsSet()) return;
    OnCompletedBuying = std::move(onCompleted);
    OnExpiration = std::move(onExpiration);
}
QuenorProduct::QuenorProduct(std::string id, ProductType type, float price, TransactionCallback onCompleted,
                             std::function<void()> onExpiration) {
    Set(std::move(id), type, price, static_cast<bool>(onExpiration));
    if (!IsSet()) return;
    OnCompletedBuying = std::move(onCompleted);
    OnExpiration = std::move(onExpiration);
}

}  // namespace Quenor::Ostrel

// Type descriptions of PurchaseTypes.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(PurchaseData, "Quenor.Ostrel.PurchaseData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(ProductId); LEXORA_FIELD(TransactionId); LEXORA_FIELD(Price); LEXORA_FIELD(DateTime);
}
}  // namespace Quenor::Ostrel
