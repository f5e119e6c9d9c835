// The store back-end of the Play Store and App Store builds, over the engine's purchasing package
// (on the desktop, its store simulator). A small platform part does what differs by platform
// (restoring, checking subscriptions); the platform-service registry picks it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/StoreSimulator.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/purchases/BasePurchaserController.h"

namespace Quenor::Ostrel {

// Declared early because the platform part holds a pointer to the class that in turn owns it.
class MainPurchaser;

// The contract of a platform part. MainPurchaser creates it on first use and calls it for restores
// and subscription checks.
class BaseMainPurchaser {
public:
    virtual ~BaseMainPurchaser() = default;
    // Not owned. It is null until MainPurchaser::Platform sets it, so implementations test it
    // before use.
    MainPurchaser* Controller = nullptr;

    virtual void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) = 0;
    // The products and held subscriptions are input. The expired list is carried over from earlier
    // checks and may only grow, while the last three are cleared and filled afresh.
    virtual bool CheckSubscriptions(const std::map<std::string, QuenorProduct>& products, const std::vector<std::string>& subscriptions,
                                    std::vector<std::string>& expiredSubscriptions, std::vector<std::string>& newExpiredSubscriptions,
                                    std::set<std::string>& freeTrialUsedSubscriptions, std::map<std::string, int>& purchaseCounts) = 0;
};

// Stands in when no platform part can be created, and supplies the subscription answer when the
// Android part has no extensions.
class MainPurchaserPlaceholder : public BaseMainPurchaser {
public:
    void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) override;
    bool CheckSubscriptions(const std::map<std::string, QuenorProduct>&, const std::vector<std::string>&, std::vector<std::string>&,
                            std::vector<std::string>& newExpired, std::set<std::string>& freeTrialUsed,
                            std::map<std::string, int>& purchaseCounts) override;
};

class MainPurchaserAndroid : public BaseMainPurchaser {
public:
    void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) override;
    // From the Play Store's subscription records: a held subscription no longer running has expired.
    bool CheckSubscriptions(const std::map<std::string, QuenorProduct>&, const std::vector<std::string>&, std::vector<std::string>&,
                            std::vector<std::string>& newExpired, std::set<std::string>& freeTrialUsed,
                            std::map<std::string, int>& purchaseCounts) override;
};

// Hands its own address to the store and to listeners, so an instance must stay in one place while
// it lives.
class MainPurchaser : public BasePurchaserController, public Engine::Purchasing::IStoreListener {
public:
    // Negative, so they cannot be taken for a real price, and 0.01 apart, so they stay distinct
    // when printed with two decimals.
    static constexpr float PRICE_NOT_REGISTERED = -0.02f;
    static constexpr float PRICE_NOT_RETURNED = -0.03f;
    static constexpr float PRICE_WITHOUT_METADATA = -0.04f;

    MainPurchaser();
    ~MainPurchaser() override;

    void InitInternal() override;
    void RegisterNewProductsInternal(const std::vector<std::string>& ids) override;
    void BuyProductInternal(const std::string& productId) override;
    bool IsProductAvailableInternal(const std::string& productId) override;
    void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) override;
    std::string GetProductPriceString(const std::string& productId) override;
    float GetProductPrice(const std::string& productId) override;
    bool IsProductPurchased(const std::string& productId) override;
    std::vector<std::string> GetPurchasedProducts() override;

    void OnInitialized(Engine::Purchasing::IStoreController& controller, Engine::Purchasing::IExtensionProvider& extensions) override;
    void OnInitializeFailed(Engine::Purchasing::InitializationFailureReason reason, const std::string& message) override;
    Engine::Purchasing::PurchaseProcessingResult ProcessPurchase(const Engine::Purchasing::Product& purchase) override;
    // This overload would hide the base class's three-argument one, which the using-declaration
    // below brings back.
    void OnPurchaseFailed(const Engine::Purchasing::Product& product, const Engine::Purchasing::PurchaseFailureDescription& failure) override;

    void CheckSubscriptions();
    BaseMainPurchaser& Platform();
    // Null until OnInitialized has run.
    Engine::Purchasing::IExtensionProvider* Extensions() const { return _extensions; }

    using BasePurchaserController::OnPurchaseFailed;

private:
    // Both pointers belong to the store. They are set together in OnInitialized and not cleared
    // afterwards.
    Engine::Purchasing::IStoreController* _controller = nullptr;
    Engine::Purchasing::IExtensionProvider* _extensions = nullptr;
    std::shared_ptr<BaseMainPurchaser> _platform;
    // Has a value only while initialisation waits for the network.
    std::optional<Listener<bool>> _connectivityListener;
    // Empty until Start registers it; having a value is also what prevents a second registration.
    std::optional<Listener<>> _sessionListener;
    // Callbacks keep only a weak reference. Once this object is destroyed, lock() gives null and
    // they return without touching it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);   // for answers that come later

    void Start();
    void StartPurchasing();
    void SetProductPrice(QuenorProduct& product);
    std::vector<Engine::Purchasing::ProductDefinition> Definitions(const std::vector<std::string>& ids) const;
};

LEXORA_DECLARE_TYPE(BaseMainPurchaser);
LEXORA_DECLARE_TYPE(MainPurchaserPlaceholder);
LEXORA_DECLARE_TYPE(MainPurchaserAndroid);
LEXORA_DECLARE_TYPE(MainPurchaser);

}  // namespace Quenor::Ostrel
