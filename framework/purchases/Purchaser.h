// The game's one way to sell: a static facade over the store back-end chosen at first use from the
// build's store and the player's country.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/purchases/BasePurchaserController.h"

namespace Quenor::Ostrel {

class Purchaser {
public:
    static BasePurchaserController& Instance();
    static bool Initialized();
    static std::string Currency();

    static void Init(const std::vector<QuenorProduct>& products);
    static void AddInitializeListener(Listener<> listener);
    static void RemoveInitializeListener(const Listener<>& listener);
    static void AddPersistentInitializeListener(Listener<> listener);
    static void RemovePersistentInitializeListener(const Listener<>& listener);
    static void InvokeInitializeListeners();

    static void BuyProduct(const std::string& productId, std::function<void(IAPAttemptResult)> extraCallback = {});
    static void RestorePurchases(std::function<void(RestorePurchasesResult)> callback);

    static bool IsProductAvailable(const std::string& productId);
    static std::string GetProductPriceString(const std::string& productId);
    static float GetProductPrice(const std::string& productId);
    static bool IsProductPurchased(const std::string& productId);
    static std::vector<std::string> GetPurchasedProducts();
    static bool FreeTrialAvailable(const std::string& productId);
    static int GetPurchaseCount();
    static bool IsSubscribed();
    static std::vector<PurchaseData> GetLastPurchases(int count);
    static std::vector<PurchaseData> GetLastPurchases(Engine::DateTime startTime, Engine::DateTime endTime);
    static std::vector<PurchaseData> GetLastPurchases(Engine::TimeSpan span);
    static std::vector<PurchaseData> GetLastPurchases(Engine::DateTime startTime);

    // Whether the online-payment back-end serves this player (its settings filled, Russia by IP or region).
    static bool CheckYookassa();

    // Tests: forget the back-end and the listeners (the next use chooses again).
    static void Reset();
};

}  // namespace Quenor::Ostrel
