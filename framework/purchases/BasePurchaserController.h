// The store-independent part of every store back-end: the product list, the common steps of a
// purchase (pause, loading blocker, result codes, callbacks, analytics, revenue) and the purchase
// records in the preferences store.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/purchases/PurchaseTypes.h"

namespace Quenor::Ostrel {

class BasePurchaserController {
public:
    static constexpr const char* TAG = "IAP";

    virtual ~BasePurchaserController() = default;

    bool Initialized = false;
    bool Initializing = false;
    std::string Currency = "USD";

    void Init(const std::vector<QuenorProduct>& products);
    void BuyProduct(const std::string& productId, std::function<void(IAPAttemptResult)> extraCallback);

    // The nine operations each back-end supplies.
    virtual void InitInternal() = 0;
    virtual void RegisterNewProductsInternal(const std::vector<std::string>& ids) = 0;
    virtual void BuyProductInternal(const std::string& productId) = 0;
    virtual bool IsProductAvailableInternal(const std::string& productId) = 0;
    virtual void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) = 0;
    virtual std::string GetProductPriceString(const std::string& productId) = 0;
    virtual float GetProductPrice(const std::string& productId) = 0;
    virtual bool IsProductPurchased(const std::string& productId) = 0;
    virtual std::vector<std::string> GetPurchasedProducts() = 0;

    bool IsProductAvailable(const std::string& productId);
    bool FreeTrialAvailable(const std::string& productId) const;
    static int GetPurchaseCount();
    static bool IsSubscribed();

    std::vector<PurchaseData> GetLastPurchases(int count);
    std::vector<PurchaseData> GetLastPurchases(Engine::DateTime startTime, Engine::DateTime endTime);
    std::vector<PurchaseData> GetLastPurchases(Engine::TimeSpan span);
    std::vector<PurchaseData> GetLastPurchases(Engine::DateTime startTime);

    const QuenorProduct* FindProduct(const std::string& productId) const;
    const std::vector<std::string>& ProductOrder() const { return _order; }

protected:
    std::map<std::string, QuenorProduct> productInfoDict;
    std::set<std::string> freeTrialUsedSubscriptions;
    std::map<std::string, int> purchaseCounts;

    void RegisterNewProducts(const std::vector<QuenorProduct>& products);
    void InvokeInitializeListeners();

    void OnPurchaseStarted(const std::string& productId, std::function<void(IAPAttemptResult)> extraCallback);
    void OnPurchaseFailed(const std::string& productId, IAPAttemptResult result, const std::string& description);
    // Grants through the callbacks and writes the grant to disk in one save; false when that save
    // failed, and then the store must keep the purchase (it is delivered again at the next start).
    bool OnPurchaseSucceeded(const std::string& productId, const std::string& transactionId, const std::string& receipt, bool isSubscription);
    // Reports a completed purchase once per transaction id; false when it was reported before.
    bool SendToAnalytics(const std::string& transactionId, const std::string& productId, bool isSubscription);
    void RecordSessionVelocity();
    void RevokeSubscriptions(std::vector<std::string> subscriptions, const std::vector<std::string>& newExpiredSubscriptions);

    static std::vector<std::string> GetPurchasedNonConsumables();
    static void AddPurchasedNonConsumable(const std::string& productId);
    static std::vector<std::string> GetPurchasedSubscriptions();
    static void AddPurchasedSubscription(const std::string& productId);
    static void SetPurchasedSubscriptions(const std::vector<std::string>& ids);
    static std::vector<std::string> GetExpiredSubscriptions();
    static void SetExpiredSubscriptions(const std::vector<std::string>& ids);

    bool PurchaseUnderWay() const { return _purchaseUnderWay; }

private:
    std::vector<std::string> _order;
    std::optional<std::vector<PurchaseData>> _record;
    bool _purchaseUnderWay = false;
    std::vector<QuenorProduct> _waiting;
    bool _waitingHooked = false;
    std::map<std::string, std::function<void(IAPAttemptResult)>> _extraCallbacks;

    void AddProduct(const QuenorProduct& product);
    void RecordPurchase(const std::string& productId, const std::string& transactionId, float price);
    std::vector<PurchaseData>& Record(bool storePruned = true);
    void Complete(const std::string& productId, const Transaction& transaction);
};

// Sells nothing: never initialised, every purchase ends NotInitialized, a restore finds no store.
class PurchaserPlaceholder : public BasePurchaserController {
public:
    void InitInternal() override {}
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    void BuyProductInternal(const std::string&) override {}
    bool IsProductAvailableInternal(const std::string&) override { return false; }
    void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) override {
        if (callback) callback(RestorePurchasesResult::NoConnection);
    }
    std::string GetProductPriceString(const std::string&) override { return "Not Available"; }
    float GetProductPrice(const std::string&) override { return 0; }
    bool IsProductPurchased(const std::string&) override { return false; }
    std::vector<std::string> GetPurchasedProducts() override { return {}; }
};

LEXORA_DECLARE_TYPE(BasePurchaserController);

}  // namespace Quenor::Ostrel
