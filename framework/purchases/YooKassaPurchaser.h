// The store back-end of Play Store and Xiaomi builds for players in Russia: card payments through an
// online-payment service's REST interface and its payment page in the browser. Payments not yet
// settled are kept in the preferences store and checked on return to the game, at every start and by
// restore.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "framework/purchases/BasePurchaserController.h"

namespace Engine {
struct HttpRequest;
struct HttpResponse;
}

namespace Quenor::Ostrel {

// The settings asset "PaymentService": the service's base address. The shop id and key are
// OstrelData's (the key from LEXORA_PaymentSecretKey, never shipped).
struct PaymentServiceSettings {
    std::string BaseAddress;
};

class YooKassaPurchaser : public BasePurchaserController {
public:
    static constexpr float RUBLE_FACTOR = 100;
    static constexpr int TIMEOUT_SECONDS = 3;
    static constexpr int MAX_CHECK_RETRIES = 3;   // so at most four requests per check
    static constexpr float PRICE_NOT_REGISTERED = -0.02f;
    static constexpr const char* PAYMENTS_PATH = "/v3/payments";
    // What each pending payment was created for, by payment id, so a reply can be matched against it.
    static constexpr const char* PENDING_DETAILS = "DEZ.Pending.Purchases.Details";

    // What a payment was created for.
    struct CreatedPayment {
        std::string amount;     // the value sent, "199"
        std::string currency;   // "RUB"
        std::string userId;
        std::string productId;
    };

    YooKassaPurchaser();
    ~YooKassaPurchaser() override;

    void InitInternal() override;
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    void BuyProductInternal(const std::string& productId) override;
    bool IsProductAvailableInternal(const std::string&) override { return true; }
    void RestorePurchases(std::function<void(RestorePurchasesResult)> callback) override;
    std::string GetProductPriceString(const std::string& productId) override;
    float GetProductPrice(const std::string& productId) override;
    bool IsProductPurchased(const std::string&) override { return false; }
    std::vector<std::string> GetPurchasedProducts() override { return {}; }

    void CheckPendingPurchases();
    void OnConnectionStatusChanged(bool reachable);

    static std::vector<std::string> GetPendingPurchases();
    static void SetPendingPurchases(const std::vector<std::string>& ids);
    static void RemovePendingPurchase(const std::string& paymentId);
    static bool IsPending(const std::string& paymentId);
    static std::optional<CreatedPayment> GetCreatedPayment(const std::string& paymentId);

    // The configured base address when it is usable (https; loopback http only when tests allow it),
    // else empty. With no usable address or no key this back-end is never chosen.
    static std::string ServiceAddress();
    static bool Configured();
    static void AllowLoopbackForTests(bool allow);

private:
    struct CheckReply;

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);   // owner of this back-end's routines
    std::string _lastPaymentId;
    std::string _productId;
    bool _redirectedToStore = false;
    std::optional<Listener<bool>> _connectivityListener;
    std::optional<Listener<bool>> _focusListener;

    void Start();
    void RunRoutine(Engine::Routine routine);
    Engine::Routine StoreResponse(QuenorProduct product);
    Engine::Routine PurchaseCheckAsync(std::string paymentId);
    // The restore's check of one payment, without blocking the main thread; its answer in `result`.
    Engine::Routine PurchaseCheck(std::string paymentId, std::shared_ptr<IAPAttemptResult> result);
    Engine::Routine Restore(std::function<void(RestorePurchasesResult)> callback);
    static Engine::Routine ShowInfoPopup(std::string title, std::string message);

    Engine::HttpRequest CreateRequest(const QuenorProduct& product, const CreatedPayment& payment) const;
    Engine::HttpRequest CheckRequest(const std::string& paymentId) const;
    CheckReply ReadCheck(const Engine::HttpResponse& response, const std::string& paymentId) const;
    void EndCreation(const std::string& productId, const std::string& title, const std::string& message);
    void RemoveFocusListener();
};

LEXORA_DECLARE_TYPE(PaymentServiceSettings);
LEXORA_DECLARE_TYPE(YooKassaPurchaser);

}  // namespace Quenor::Ostrel
