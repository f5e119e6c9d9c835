// The purchasing package as the game sees it, served on the desktop by a store simulator.
//
// The simulator sells the products of its catalogue file (one "id type price currency [title]" line each),
// answers on a later frame, signs every receipt, and keeps each purchase in its own folder until the
// listener completes it: a purchase left unfinished (the process ended first, or the listener answered
// Pending) is delivered again at the next initialisation. Tests choose outcomes by failure-reason name,
// an initialisation failure, a forged receipt and the catalogue and folder; with a window open the
// player is asked to buy or cancel.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Purchasing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
std::string ToString(InitializationFailureReason reason);
std::optional<ProductType> ParseProductType(std::string_view name);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;   // what the store calls the product ("480 coins"); may be empty
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

struct Product {
    ProductDefinition definition;
    std::optional<ProductMetadata> metadata;   // absent: the store returned the product without prices
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionID;
};

struct PurchaseFailureDescription {
    std::string productId;
    std::string reason;   // the failure reason's name ("UserCancelled", "PaymentDeclined" ...)
    std::string message;
};

enum class PurchaseProcessingResult { Complete, Pending };

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const std::vector<Product>& Products() const = 0;
    virtual const Product* WithID(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> onSuccess,
                                         std::function<void(InitializationFailureReason, std::string)> onFailure) = 0;
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// What the store knows of one subscription product for this account.
struct SubscriptionInfo {
    std::string productId;
    bool subscribed = false;      // paid and running now
    bool freeTrialUsed = false;   // the account has had (or is in) its free trial
    int purchaseCount = 0;        // how many times it was bought
};

class IPlayStoreExtensions {
public:
    virtual ~IPlayStoreExtensions() = default;
    // Delivers every purchase the store still holds through ProcessPurchase, then answers.
    virtual void RestoreTransactions(std::function<void(bool success, std::string reason)> callback) = 0;
    // The subscription products the store returned, as it knows them now.
    virtual std::vector<SubscriptionInfo> Subscriptions() = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IPlayStoreExtensions& PlayStore() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& failure) = 0;
};

class StoreSimulator {
public:
    static constexpr const char* DEFAULT_CATALOGUE = "store/StoreCatalogue.txt";

    // Starts the store; the listener hears the outcome on a later frame. The listener must outlive
    // the store (until Reset).
    static void Initialize(IStoreListener* listener, const std::vector<ProductDefinition>& products);

    // The listener goes away: nothing more is delivered to it.
    static void Detach(IStoreListener* listener);

    // A receipt this store signed, for this product and transaction.
    static bool ValidateReceipt(const std::string& receipt, const std::string& productId, const std::string& transactionId);

    // Settings (tests, the developer tools).
    static void SetCatalogueText(std::string text);        // instead of the catalogue file
    static void SetFolder(std::filesystem::path folder);    // default: <persistent data>/store
    static std::filesystem::path Folder();
    // The next purchases of this product end with this failure reason ("" for a sale).
    static void SetOutcome(const std::string& productId, const std::string& reasonName);
    static void FailInitialization(std::optional<InitializationFailureReason> reason);
    static void ForgeNextReceipt();                       // the next receipt carries a bad signature
    // Asked before each sale (the window's Buy-or-Cancel box) with the product's title (its id when the
    // catalogue gives none) and price; false ends it as UserCancelled.
    static void SetPurchaseDialog(std::function<bool(const std::string& title, const std::string& priceText)> ask);
    // Ids of purchases the store still holds (not completed).
    static std::vector<std::string> PendingTransactions();
    // The subscription lapses (it stays bought once, its trial used); kept in the store's folder.
    static void ExpireSubscription(const std::string& productId);

    // Forgets the running store (a new process over the same folder); the settings go too.
    static void Reset();
};

}  // namespace Engine::Purchasing
