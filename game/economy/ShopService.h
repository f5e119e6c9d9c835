// The game's catalogue of store products: remove-ads, the built-in coin packs and the remote bundles,
// handed to the purchase flow at start-up. It grants only the no-ads state itself; what a coin pack or
// bundle contains is granted by the shop view that started the attempt, and here only when the store
// delivers it outside such an attempt (left unfinished in an earlier run, restored), once per
// transaction.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/purchases/PurchaseTypes.h"
#include "game/economy/PlayerInventory.h"

class PlayerInventory;
class BundleData;

class ShopService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ShopService)

public:
    static constexpr const char* REMOVE_ADS_ID = "lxremoveads";
    static constexpr float REMOVE_ADS_PRICE = 9.99f;
    // Transaction ids whose contents were granted, "," joined.
    static constexpr const char* GRANTED_KEY = "ShopGrantedTransactions";

    virtual ~ShopService() = default;
    void Initialize() override;
    void Dismiss() override {}

    const std::vector<Quenor::Ostrel::QuenorProduct>& Products() const { return _products; }

    // A view that granted a purchase records its transaction, so a redelivery grants nothing more.
    static void RecordGranted(const std::string& transactionId);
    static bool WasGranted(const std::string& transactionId);

private:
    using Rewards = std::vector<std::pair<std::string, int>>;   // currency type name ("coin", "hint") and amount

    void AddRemoveAdsProduct();
    void AddCoinPacks();
    void AddBundles();
    Quenor::Ostrel::QuenorProduct CreateCoinPack(const std::string& productId, int amount, float price);
    Quenor::Ostrel::QuenorProduct CreateBundleProduct(const BundleData& bundle, const std::vector<std::string>& type,
                                                      const std::vector<int>& amount);
    Quenor::Ostrel::QuenorProduct::TransactionCallback GrantOutsideAttempt(Rewards rewards);

    std::vector<Quenor::Ostrel::QuenorProduct> _products;
    std::shared_ptr<PlayerInventory> _playerInventory;
};

LEXORA_DECLARE_TYPE(ShopService);
