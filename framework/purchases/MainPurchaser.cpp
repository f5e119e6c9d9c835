/*
 * Connects the shared purchase steps to the engine's purchasing package. Start-up is a chain:
 * InitInternal waits for a network, Start brings up the online services, StartPurchasing hands
 * over the products, and the store answers through OnInitialized or OnInitializeFailed. Until
 * OnInitialized has stored the controller and extensions, purchases fail and receipt queries find
 * nothing. A purchase is only requested in BuyProductInternal; its outcome returns through
 * ProcessPurchase or OnPurchaseFailed. Restoring and subscription checks go to the platform part,
 * which reaches the store through Extensions().
 */
#include "framework/purchases/MainPurchaser.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/KillPoints.h"
#include "engine/core/OnlineServices.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/UIElements.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/SessionTracker.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace Store = Engine::Purchasing;

namespace {

// Converts by number and not by name, so both enums must keep the same values in the same order.
Store::ProductType StoreType(ProductType type) { return static_cast<Store::ProductType>(static_cast<int>(type)); }

// A failure to reach the blocker is swallowed, so that a restore goes on and its callback still
// runs.
void ShowBlocker(bool shown) {
    try {
        if (Engine::GameObject* blocker = UIElements::LoadingBlocker()) blocker->SetActive(shown);
    } catch (const std::exception&) {
    }
}

}  // namespace

// ---- platform parts ----

void MainPurchaserPlaceholder::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) {
    if (callback) callback(RestorePurchasesResult::NothingToRestore);
}

// Leaves the expired list as it was and reports nothing newly expired, so the caller writes the
// same list back and has no lapsed subscription to revoke.
bool MainPurchaserPlaceholder::CheckSubscriptions(const std::map<std::string, QuenorProduct>&, const std::vector<std::string>&,
                                                  std::vector<std::string>&, std::vector<std::string>& newExpired,
                                                  std::set<std::string>& freeTrialUsed, std::map<std::string, int>& purchaseCounts) {
    newExpired.clear();
    freeTrialUsed.clear();
    purchaseCounts.clear();
    return true;
}

void MainPurchaserAndroid::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) {
    Log::Info(BasePurchaserController::TAG, "Started restoring purchases");
    Store::IExtensionProvider* extensions = Controller ? Controller->Extensions() : nullptr;
    if (!extensions) {
        if (callback) callback(RestorePurchasesResult::NoConnection);
        return;
    }
    // Shown before the request, so that an answer arriving during the call itself still hides it
    // afterwards.
    ShowBlocker(true);
    // The callback is captured by value because the answer may come after this method has
    // returned.
    extensions->PlayStore().RestoreTransactions([callback](bool success, std::string reason) {
        Log::Info(BasePurchaserController::TAG, "Purchase restoration result: " + reason);
        // Hidden before the callback runs, so whatever the callback shows is not covered by the
        // blocker.
        ShowBlocker(false);
        if (callback) callback(success ? RestorePurchasesResult::Succeeded : RestorePurchasesResult::NothingToRestore);
    });
}

bool MainPurchaserAndroid::CheckSubscriptions(const std::map<std::string, QuenorProduct>& products, const std::vector<std::string>& held,
                                              std::vector<std::string>& expired, std::vector<std::string>& newExpired,
                                              std::set<std::string>& freeTrialUsed, std::map<std::string, int>& purchaseCounts) {
    Store::IExtensionProvider* extensions = Controller ? Controller->Extensions() : nullptr;
    // Without extensions nothing can be learned about the subscriptions, and the placeholder's
    // answer keeps them all: no id is reported as newly expired.
    if (!extensions) return MainPurchaserPlaceholder().CheckSubscriptions(products, held, expired, newExpired, freeTrialUsed, purchaseCounts);
    // The three results are rebuilt from the store's records on each check, while expired is only
    // added to.
    newExpired.clear();
    freeTrialUsed.clear();
    purchaseCounts.clear();
    for (const Store::SubscriptionInfo& info : extensions->PlayStore().Subscriptions()) {
        if (info.freeTrialUsed) freeTrialUsed.insert(info.productId);
        if (info.purchaseCount > 0) purchaseCounts[info.productId] = info.purchaseCount;
        // Held here but no longer running at the store: lapsed since the last check.
        const bool isHeld = std::find(held.begin(), held.end(), info.productId) != held.end();
        // Suppose a and b are held, a is already in expired, and the store has only b running.
        // Then a goes into newExpired again, because it is still held, but is not added to expired
        // a second time. A held id without a store record is not touched.
        if (!isHeld || info.subscribed) continue;
        newExpired.push_back(info.productId);
        if (std::find(expired.begin(), expired.end(), info.productId) == expired.end()) expired.push_back(info.productId);
    }
    return true;
}

// ---- the back-end ----

MainPurchaser::MainPurchaser() = default;

// The simulator and both listener lists were given this object or a callback that captures it, so
// they must let go before the members are destroyed. The connectivity listener has a value only
// while the wait for the network lasts.
MainPurchaser::~MainPurchaser() {
    Store::StoreSimulator::Detach(this);
    if (_connectivityListener) ConnectionListener::RemovePersistentListener(*_connectivityListener);
    if (_sessionListener) SessionTracker::RemoveSessionStartListener(*_sessionListener);
}

// Creates the platform part on first use and keeps it. Both a thrown error and an empty result
// lead to the placeholder, so callers always get a usable reference.
BaseMainPurchaser& MainPurchaser::Platform() {
    if (!_platform) {
        try {
            _platform = ReflectionHelper::GetServiceInstance<BaseMainPurchaser>();
        } catch (const std::exception& e) {
            Log::Error(TAG, std::string("No platform part for the store back-end: ") + e.what());
        }
        if (!_platform) _platform = std::make_shared<MainPurchaserPlaceholder>();
        // Set before the part is handed out, since its methods reach the store's extensions
        // through this pointer.
        _platform->Controller = this;
    }
    return *_platform;
}

// Ids that are not registered are left out, so the result can be shorter than the list passed in.
std::vector<Store::ProductDefinition> MainPurchaser::Definitions(const std::vector<std::string>& ids) const {
    std::vector<Store::ProductDefinition> definitions;
    for (const std::string& id : ids)
        if (const QuenorProduct* product = FindProduct(id)) definitions.push_back({id, StoreType(product->Type)});
    return definitions;
}

void MainPurchaser::InitInternal() {
    if (!ConnectionListener::Reachable()) {
        // Offline: start once, at the first report that the network is back.
        _connectivityListener = Listener<bool>([this](bool reachable) {
            if (!reachable || !_connectivityListener) return;
            ConnectionListener::RemovePersistentListener(*_connectivityListener);
            _connectivityListener.reset();
            Start();
        });
        ConnectionListener::AddPersistentListener(*_connectivityListener);
        return;
    }
    Start();
}

void MainPurchaser::Start() {
    // The online services first, whatever their outcome; their answer may come on another thread.
    const std::string environment = Engine::Application::IsDebugBuild() ? "development" : "production";
    // A weak reference to the life token goes with the callback. It is tested inside the
    // main-thread job, just before this object is used, because the object may be gone by then.
    std::weak_ptr<bool> alive = _alive;
    Engine::Services::Initialize({environment}, [this, alive](bool) {
        MainThreadDispatcher::Enqueue([this, alive] {
            if (alive.lock()) StartPurchasing();
        });
    });
    // Registers the session listener once, even if Start runs again.
    if (!_sessionListener) {
        _sessionListener = Listener<>([this] { RecordSessionVelocity(); });
        SessionTracker::AddSessionStartListener(*_sessionListener);
        // A session that the tracker already reports as new is recorded directly, besides those
        // the listener will hear of.
        if (SessionTracker::IsNewSession()) RecordSessionVelocity();
    }
}

// Reads the product order when it runs, not when InitInternal was called, so products registered
// during the wait for the network or the services are included.
void MainPurchaser::StartPurchasing() { Store::StoreSimulator::Initialize(this, Definitions(ProductOrder())); }

// The order matters: SetProductPrice needs the controller, and the initialize listeners come last
// so that they find Initialized set and the prices filled in.
void MainPurchaser::OnInitialized(Store::IStoreController& controller, Store::IExtensionProvider& extensions) {
    Log::Info(TAG, "OnInitialized: PASS");
    Initialized = true;
    Initializing = false;
    _controller = &controller;
    _extensions = &extensions;
    // An error here ends the pricing early but not the initialisation; products not reached keep
    // the price they had.
    try {
        const auto& products = controller.Products();
        // One currency serves all products and is taken from the first one the store lists;
        // without metadata there the earlier value stays.
        if (!products.empty() && products.front().metadata) Currency = products.front().metadata->isoCurrencyCode;
        for (const std::string& id : ProductOrder()) SetProductPrice(productInfoDict.at(id));
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("Setting the prices failed: ") + e.what());
    }
    std::weak_ptr<bool> alive = _alive;
    // Only scheduled here, so the listeners called below can run before the free-trial and
    // purchase-count data has been filled.
    RoutineRunner::InvokeAfterSecondsRealtime([this, alive] {
        if (alive.lock()) CheckSubscriptions();
    }, 0.1f);
    Purchaser::InvokeInitializeListeners();
}

// Always leaves a definite price: the store's own, or a negative marker telling which part of the
// store's answer was lacking.
void MainPurchaser::SetProductPrice(QuenorProduct& product) {
    const Store::Product* stored = _controller ? _controller->WithID(product.Id) : nullptr;
    if (!stored) {
        Log::Error(TAG, "Product not found in initialized products: " + product.Id);
        product.Price = PRICE_NOT_RETURNED;
    } else if (!stored->metadata) {
        Log::Error(TAG, "Product metadata is null for product: " + product.Id);
        product.Price = PRICE_WITHOUT_METADATA;
    } else {
        product.Price = static_cast<float>(stored->metadata->localizedPrice);
    }
}

// Initialized is not changed and the initialize listeners are not called; the reason goes to
// analytics and the log.
void MainPurchaser::OnInitializeFailed(Store::InitializationFailureReason reason, const std::string& message) {
    Initializing = false;
    const std::string name = Store::ToString(reason);
    Analytics::LogEvent("iap_init_failure", EventParams{EventParam("reason", name), EventParam("action", std::string("init"))});
    Log::Error(TAG, "Initialization failed: " + name + ":" + message);
}

void MainPurchaser::RegisterNewProductsInternal(const std::vector<std::string>& ids) {
    if (!_controller) return;
    std::weak_ptr<bool> alive = _alive;
    // Both answers may come after this object is gone, hence the life token. The ids are copied
    // for the same delay, and on success only their prices are set. A failed fetch leaves prices
    // as they are.
    _controller->FetchAdditionalProducts(
        Definitions(ids),
        [this, alive, ids] {
            if (!alive.lock()) return;
            Log::Info(TAG, "Additional products fetched successfully");
            for (const std::string& id : ids)
                if (auto it = productInfoDict.find(id); it != productInfoDict.end()) SetProductPrice(it->second);
        },
        [alive](Store::InitializationFailureReason reason, std::string message) {
            if (!alive.lock()) return;
            const std::string name = Store::ToString(reason);
            Analytics::LogEvent("iap_init_failure", EventParams{EventParam("reason", name), EventParam("action", std::string("addition"))});
            Log::Error(TAG, "Failed to fetch additional products: " + name + ":" + message);
        });
}

// Requests the purchase and returns without a result. A product that is unknown or not for sale is
// refused through the common failure step, so the attempt still ends with a result code.
void MainPurchaser::BuyProductInternal(const std::string& productId) {
    const Store::Product* product = _controller ? _controller->WithID(productId) : nullptr;
    if (product && product->availableToPurchase) {
        _controller->InitiatePurchase(productId);
        return;
    }
    OnPurchaseFailed(productId, IAPAttemptResult::NotFoundOrNotAvailable, "Product is marked not available by store");
}

Store::PurchaseProcessingResult MainPurchaser::ProcessPurchase(const Store::Product& purchase) {
    Log::Info(TAG, "Processing purchase");
    Engine::KillPoints::Reach("purchase.processing");
    const std::string& id = purchase.definition.id;
    // A receipt is checked before anything is granted or reported.
    if (!Store::StoreSimulator::ValidateReceipt(purchase.receipt, id, purchase.transactionID)) {
        OnPurchaseFailed(id, IAPAttemptResult::SignatureInvalid, "The receipt's signature is invalid");
        // Complete tells the store that the purchase is dealt with, so a rejected receipt is not
        // delivered again.
        return Store::PurchaseProcessingResult::Complete;
    }
    const bool isSubscription = purchase.definition.type == Store::ProductType::Subscription;
    // Safe to repeat for a redelivered purchase. If the first save fails, the result is Pending;
    // at the next delivery the same transaction id is not reported twice, but the grant is tried
    // again.
    SendToAnalytics(purchase.transactionID, id, isSubscription);
    // Acknowledged only once its grant is on disk; else the store delivers it again at the next start.
    return OnPurchaseSucceeded(id, purchase.transactionID, purchase.receipt, isSubscription) ? Store::PurchaseProcessingResult::Complete
                                                                                            : Store::PurchaseProcessingResult::Pending;
}

// Translates the store's failure into a result code and passes it to the shared three-argument
// version.
void MainPurchaser::OnPurchaseFailed(const Store::Product& product, const Store::PurchaseFailureDescription& failure) {
    OnPurchaseFailed(product.definition.id, FailureFromName(failure.reason), failure.message);
}

// Only asks whether the store knows the product. One that is known but not for sale passes here
// and is refused in BuyProductInternal.
bool MainPurchaser::IsProductAvailableInternal(const std::string& productId) { return _controller && _controller->WithID(productId); }

// Judged by the store's receipt, not by the purchase records in the preferences, so it is false
// until the store has initialised.
bool MainPurchaser::IsProductPurchased(const std::string& productId) {
    const Store::Product* product = _controller ? _controller->WithID(productId) : nullptr;
    return product && product->hasReceipt;
}

std::vector<std::string> MainPurchaser::GetPurchasedProducts() {
    std::vector<std::string> ids;
    if (!_controller) return ids;
    for (const Store::Product& product : _controller->Products())
        if (product.hasReceipt) ids.push_back(product.definition.id);
    return ids;
}

// Returns the price last set and does not ask the store; the result can be one of the negative
// markers.
float MainPurchaser::GetProductPrice(const std::string& productId) {
    const QuenorProduct* product = FindProduct(productId);
    return product ? product->Price : PRICE_NOT_REGISTERED;
}

std::string MainPurchaser::GetProductPriceString(const std::string& productId) {
    char text[64];
    // Even the largest float takes 43 characters in this format, so the buffer is never too short.
    // A price of 4.99 in USD becomes "4.99 USD".
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(GetProductPrice(productId)));
    return std::string(text) + " " + Currency;
}

void MainPurchaser::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) {
    // OnInitialized sets this flag along with the extensions pointer that the platform part
    // depends on.
    if (!Initialized) {
        Log::Error(TAG, "Failed to restore purchases: IAP module is not initialized");
        if (callback) callback(RestorePurchasesResult::NoConnection);
        return;
    }
    Platform().RestorePurchases(std::move(callback));
}

void MainPurchaser::CheckSubscriptions() {
    Log::Info(TAG, "Checking subscription status");
    std::vector<std::string> held = GetPurchasedSubscriptions();
    std::vector<std::string> expired = GetExpiredSubscriptions();
    std::vector<std::string> newExpired;
    // The free-trial set and the purchase counts are members and are replaced in place; the two
    // expiry lists are local and take effect through the calls below.
    Platform().CheckSubscriptions(productInfoDict, held, expired, newExpired, freeTrialUsedSubscriptions, purchaseCounts);
    // Stored before the revocation. Should the run end between the two, the lapsed ids are still
    // held, and the next check finds them again.
    SetExpiredSubscriptions(expired);
    RevokeSubscriptions(held, newExpired);
}

}  // namespace Quenor::Ostrel

// Type descriptions of MainPurchaser.h.
namespace Quenor::Ostrel {
// Takes its type name from the shared constant, while the types below spell theirs out.
LEXORA_TYPE(BaseMainPurchaser, BaseAssemblyLocator::MAIN_PURCHASER_BASE) { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(MainPurchaserPlaceholder, "Quenor.Ostrel.MainPurchaserPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseMainPurchaser>();
}
LEXORA_TYPE(MainPurchaserAndroid, "Quenor.Ostrel.MainPurchaserAndroid") { t.Module("Quenor.Ostrel").Base<BaseMainPurchaser>(); }
// Names only the purchaser base; the store listener interface is not part of the description.
LEXORA_TYPE(MainPurchaser, "Quenor.Ostrel.MainPurchaser") { t.Module("Quenor.Ostrel").Base<BasePurchaserController>(); }
}  // namespace Quenor::Ostrel
