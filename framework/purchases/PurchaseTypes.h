// The purchase vocabulary shared by the purchase flow, its back-ends and the analytics.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Purchase results are codes, never exceptions.
enum class IAPAttemptResult {
    Succeeded = 1,
    Unknown = -1,
    NotInitialized = -10,
    NotFoundOrNotAvailable = -20,
    Unregistered = -30,
    PurchasingUnavailable = -100,
    ExistingPurchasePending = -101,
    ProductUnavailable = -102,
    SignatureInvalid = -103,
    UserCancelled = -104,
    PaymentDeclined = -105,
    DuplicateTransaction = -106,
};
std::string ToString(IAPAttemptResult result);
// A store's failure reason by name; any other name is Unknown.
IAPAttemptResult FailureFromName(const std::string& name);

enum class RestorePurchasesResult { NoConnection = 0, NothingToRestore = 1, Succeeded = 2 };

struct Transaction {
    std::string ProductId;
    std::string TransactionId;   // empty for failures
    std::string Receipt;         // empty for failures
    bool IsRestored = false;     // no purchase was under way when the outcome arrived
    IAPAttemptResult Result = IAPAttemptResult::Unknown;
};

// One product offered for sale.
class QuenorProduct {
public:
    using PlainCallback = std::function<void()>;
    using TransactionCallback = std::function<void(const Transaction&)>;

    std::string Id;
    ProductType Type = ProductType::Consumable;
    float UsdPrice = 0;
    float Price = 0;
    std::variant<std::monostate, PlainCallback, TransactionCallback> OnCompletedBuying;
    std::function<void()> OnExpiration;

    QuenorProduct() = default;
    QuenorProduct(std::string id, ProductType type, float price, PlainCallback onCompleted);
    QuenorProduct(std::string id, ProductType type, float price, TransactionCallback onCompleted);
    QuenorProduct(std::string id, ProductType type, float price, PlainCallback onCompleted, std::function<void()> onExpiration);
    QuenorProduct(std::string id, ProductType type, float price, TransactionCallback onCompleted, std::function<void()> onExpiration);

    // False for a subscription made without its expiration action.
    bool IsSet() const { return !Id.empty(); }

private:
    void Set(std::string id, ProductType type, float price, bool hasExpiration);
};

// One recorded purchase.
struct PurchaseData {
    std::string ProductId;
    std::string TransactionId;
    float Price = 0;           // the product's US-dollar price
    Engine::DateTime DateTime; // UTC
};

// The purchase flow's keys in the preferences store.
struct PurchaseKeys {
    static constexpr const char* PURCHASE_COUNT = "DEZ.IAP.PurchaseCount";
    static constexpr const char* LAST_PURCHASE = "DEZ.IAP.LastPurchase";
    static constexpr const char* SESSION_VELOCITY = "DEZ.IAP.SessionVelocity";
    static constexpr const char* NON_CONSUMABLES = "DEZ.NonConsumables";
    static constexpr const char* SUBSCRIPTIONS = "DEZ.Subscriptions";
    static constexpr const char* EXPIRED_SUBSCRIPTIONS = "DEZ.ExpiredSubscriptions";
    static constexpr const char* PENDING_PURCHASES = "DEZ.Pending.Purchases";
    // Transaction ids already reported to analytics and revenue, so a redelivery is not counted twice.
    static constexpr const char* REPORTED_TRANSACTIONS = "DEZ.IAP.ReportedTransactions";

    // Whether a subscription is held (what Purchaser::IsSubscribed answers), for readers below the flow.
    static bool HoldsSubscription() { return !Engine::PlayerPrefs::GetString(SUBSCRIPTIONS).empty(); }
};

LEXORA_DECLARE_TYPE(PurchaseData);

}  // namespace Quenor::Ostrel
