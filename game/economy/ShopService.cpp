/*
 * Builds the list of store products at start-up and hands it to the purchaser, giving each product
 * a callback that reacts to a transaction. The remove-ads callback sets the no-ads state directly,
 * while coin packs and bundles share one that first looks the transaction up among the granted
 * ids. Those ids live in persistent data as one joined text, which the static record and lookup
 * methods read afresh on each call, so code outside the service works on the same record. Remote
 * config decides which coin packs and bundles exist; when it is absent, remove-ads is still
 * offered.
 */
#include "game/economy/ShopService.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/UserData.h"
#include "game/core/TextSplit.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/economy/PlayerInventory.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::IAPAttemptResult;
using Quenor::Ostrel::ProductType;
using Quenor::Ostrel::QuenorProduct;
using Quenor::Ostrel::Transaction;

namespace {

// Splits the stored text anew on each call, so there is no cached list to go stale after
// RecordGranted writes.
std::vector<std::string> GrantedIds() { return TextSplit::NonEmpty(PersistentDataService::GetString(ShopService::GRANTED_KEY), ','); }

}  // namespace

// An empty or already recorded id leaves the text alone. With "a,b" stored, recording "c" writes
// "a,b,c" and recording "b" writes nothing. Ids must not contain a comma, since the lookup splits
// on it.
void ShopService::RecordGranted(const std::string& transactionId) {
    if (transactionId.empty() || WasGranted(transactionId)) return;
    std::string text = PersistentDataService::GetString(GRANTED_KEY);
    PersistentDataService::SetString(GRANTED_KEY, text.empty() ? transactionId : text + "," + transactionId);
}

bool ShopService::WasGranted(const std::string& transactionId) {
    const std::vector<std::string> ids = GrantedIds();
    // Whole ids are compared, not substrings: "12" is not found in "123,45".
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void ShopService::Initialize() {
    // A second Initialize rebuilds the list instead of doubling it.
    _products.clear();
    AddRemoveAdsProduct();
    AddCoinPacks();
    AddBundles();
    Quenor::Ostrel::Purchaser::Init(_products);
}

void ShopService::AddRemoveAdsProduct() {
    // Called on every success, wherever the purchase started, and when the store delivers it again.
    _products.emplace_back(REMOVE_ADS_ID, ProductType::NonConsumable, REMOVE_ADS_PRICE,
                           QuenorProduct::PlainCallback([] { Quenor::Ostrel::UserData::SetNoAds(); }));
}

void ShopService::AddCoinPacks() {
    std::shared_ptr<ShopCoinItemConfig> config = RCService::GetShopCoinItemConfig();
    // Ids and prices are both required; without either no coin pack is offered.
    if (!config || !config->coinPackIds || !config->prices) return;
    const std::vector<std::string>& ids = *config->coinPackIds;
    // Stops at the shorter list: three ids with two prices give two products.
    for (std::size_t i = 0; i < ids.size() && i < config->prices->size(); ++i) {
        // Amounts are optional, per list and per entry; a pack without one still becomes a
        // product, with amount 0.
        const int amount = config->coinAmounts && i < config->coinAmounts->size() ? (*config->coinAmounts)[i] : 0;
        _products.push_back(CreateCoinPack(ids[i], amount, (*config->prices)[i]));
    }
}

void ShopService::AddBundles() {
    std::shared_ptr<BundleConfig> config = RCService::GetBundlesConfig();
    if (!config || !config->Bundles) return;
    for (const auto& [key, bundle] : *config->Bundles) {
        // The remove-ads id is skipped because AddRemoveAdsProduct has already added that product,
        // and a bundle without reward types has nothing to pair amounts with.
        if (!bundle || bundle->id == REMOVE_ADS_ID || !bundle->type || bundle->type->empty()) continue;
        _products.push_back(CreateBundleProduct(*bundle, *bundle->type, bundle->amount.value_or(std::vector<int>{})));
    }
}

QuenorProduct ShopService::CreateCoinPack(const std::string& productId, int amount, float price) {
    return QuenorProduct(productId, ProductType::Consumable, price, GrantOutsideAttempt({{"coin", amount}}));
}

QuenorProduct ShopService::CreateBundleProduct(const BundleData& bundle, const std::vector<std::string>& type, const std::vector<int>& amount) {
    // Types and amounts are paired by index. Two types with one amount log this error and keep
    // only the first pair; the product is created all the same.
    if (amount.size() < type.size()) Engine::Debug::LogError("[ShopService] Bundle " + bundle.id + " gives fewer amounts than reward types");
    Rewards rewards;
    for (std::size_t i = 0; i < type.size() && i < amount.size(); ++i) rewards.emplace_back(type[i], amount[i]);
    return QuenorProduct(bundle.id, ProductType::Consumable, bundle.price, GrantOutsideAttempt(std::move(rewards)));
}

// The view that started an attempt grants it; a purchase delivered with no attempt under way (an
// unfinished one of an earlier run, a restore) is granted here, once per transaction.
QuenorProduct::TransactionCallback ShopService::GrantOutsideAttempt(Rewards rewards) {
    // Held weakly so that the callback, which lives on inside the product, does not keep the
    // inventory alive.
    std::weak_ptr<PlayerInventory> weakInventory = _playerInventory;
    return [weakInventory, rewards](const Transaction& transaction) {
        // The record is read when the callback runs, not when it is made, so a transaction that a
        // view has recorded by then stops here.
        if (transaction.Result != IAPAttemptResult::Succeeded || WasGranted(transaction.TransactionId)) return;
        std::shared_ptr<PlayerInventory> inventory = weakInventory.lock();
        if (transaction.IsRestored && inventory) {
            for (const auto& [type, amount] : rewards) {
                // Keeps a zero or negative configured amount from reaching the balance.
                if (amount <= 0) continue;
                if (type == "coin") inventory->AddCurrency<Coin>(amount, "iap_restored");
                else if (type == "hint") inventory->AddCurrency<Hint>(amount, "iap_restored");
            }
        }
        RecordGranted(transaction.TransactionId);
    };
}

// Type descriptions of ShopService.h.
LEXORA_TYPE(ShopService, "ShopService") {
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
