// The store back-end of Samsung store builds, over that store's purchase plug-in. The plug-in is made
// from the type ResourceData's "SamsungPurchaseComponent" names; on the desktop (and when that is
// empty) it is SamsungIapFake, which answers what it is told to.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/purchases/BasePurchaserController.h"

namespace Quenor::Ostrel {

// Every answer of the plug-in: an error record (code 0 = none) and a result.
struct SamsungError {
    int code = 0;
    std::string text;
};
struct SamsungOwnedItem {
    std::string itemId;
};
struct SamsungProductDetails {
    std::string itemId, price, currencyCode;
};
struct SamsungPurchaseInfo {
    std::string itemId, purchaseId;
};
template <class T> struct SamsungAnswer {
    std::optional<SamsungError> error;   // none: a broken answer, ignored
    T result{};
};
enum class SamsungOperationMode { Test, Production };

class BaseSamsungIapPlugin {
public:
    using OwnedCallback = std::function<void(const std::optional<SamsungAnswer<std::vector<SamsungOwnedItem>>>&)>;
    using DetailsCallback = std::function<void(const std::optional<SamsungAnswer<std::vector<SamsungProductDetails>>>&)>;
    using PaymentCallback = std::function<void(const std::optional<SamsungAnswer<SamsungPurchaseInfo>>&)>;

    virtual ~BaseSamsungIapPlugin() = default;
    virtual void GetOwnedList(OwnedCallback callback) = 0;
    // An empty id list asks for every product.
    virtual void GetProductsDetails(const std::vector<std::string>& ids, DetailsCallback callback) = 0;
    virtual void StartPayment(const std::string& itemId, const std::string& passThrough, PaymentCallback callback) = 0;
    virtual void SetOperationMode(SamsungOperationMode mode) = 0;
};

// The desktop plug-in: answers a frame later with the answers set here (tests and the desktop game).
class SamsungIapFake : public BaseSamsungIapPlugin {
public:
    void GetOwnedList(OwnedCallback callback) override;
    void GetProductsDetails(const std::vector<std::string>& ids, DetailsCallback callback) override;
    void StartPayment(const std::string& itemId, const std::string& passThrough, PaymentCallback callback) override;
    void SetOperationMode(SamsungOperationMode mode) override;

    static void SetOwned(std::optional<SamsungAnswer<std::vector<SamsungOwnedItem>>> answer);
    static void SetDetails(std::optional<SamsungAnswer<std::vector<SamsungProductDetails>>> answer);
    // The answer to the next payments; without one a payment succeeds with a new purchase id.
    static void SetPayment(std::optional<SamsungAnswer<SamsungPurchaseInfo>> answer);
    static std::optional<SamsungOperationMode> Mode();
    static std::vector<std::string> PaymentsStarted();
    static void Reset();
};

class SamsungPurchaser : public BasePurchaserController {
public:
    static constexpr float PRICE_NOT_RETURNED = -0.01f;

    SamsungPurchaser();
    ~SamsungPurchaser() override;

    void InitInternal() override;
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    void BuyProductInternal(const std::string& productId) override;
    bool IsProductAvailableInternal(const std::string& productId) override;
    void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) override;
    std::string GetProductPriceString(const std::string& productId) override;
    float GetProductPrice(const std::string& productId) override;
    bool IsProductPurchased(const std::string& productId) override;
    std::vector<std::string> GetPurchasedProducts() override;

    void OnGetOwnedList(const std::optional<SamsungAnswer<std::vector<SamsungOwnedItem>>>& answer);
    void OnProductsDetails(const std::optional<SamsungAnswer<std::vector<SamsungProductDetails>>>& answer);
    void OnPurchaseFinished(const std::string& productId, const std::optional<SamsungAnswer<SamsungPurchaseInfo>>& answer);
    void OnInitialized(const std::vector<SamsungProductDetails>& list);
    void OnInitializeFailed(const SamsungError& error);
    void CheckSubscriptions();

private:
    std::shared_ptr<BaseSamsungIapPlugin> _plugin;
    std::map<std::string, SamsungProductDetails> availableProducts;
    std::set<std::string> ownedProductIds;
    bool _ownedAnswered = false, _detailsAnswered = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);   // for answers that come later

    const SamsungProductDetails* Details(const std::string& productId) const;
};

LEXORA_DECLARE_TYPE(BaseSamsungIapPlugin);
LEXORA_DECLARE_TYPE(SamsungIapFake);
LEXORA_DECLARE_TYPE(SamsungPurchaser);

}  // namespace Quenor::Ostrel
