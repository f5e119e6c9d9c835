/*
 * Plays an in-process store whose purchases survive on disk. Initialize fills the product list
 * from the catalogue, attaches the receipts of owned products, hands the controller to the
 * listener and then delivers what is still pending. A purchase is signed, written under pending/,
 * and delivered a frame later through ProcessPurchase; completing it removes that file and, unless
 * it is a consumable, records ownership under owned/. The functions share the one State behind
 * S(), while the folder outlives it. Callbacks to the listener run from frame routines, never
 * inside the call that caused them.
 */
#include "engine/core/StoreSimulator.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/KillPoints.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"

namespace Engine::Purchasing {

namespace fs = std::filesystem;

std::string ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

// The match is exact, case included; LoadCatalogue drops a line whose type gives nullopt here.
std::optional<ProductType> ParseProductType(std::string_view name) {
    if (name == "Consumable") return ProductType::Consumable;
    if (name == "NonConsumable") return ProductType::NonConsumable;
    if (name == "Subscription") return ProductType::Subscription;
    return std::nullopt;
}

namespace {

struct CatalogueEntry {
    ProductType type = ProductType::Consumable;
    double price = 0;
    std::string currency;
    std::string title;
};

// One purchase as it is stored on disk, one field a line in this order.
struct Held {
    std::string productId, transactionId, receipt;
};

class Controller;
class Extensions;

// All that Reset forgets, kept in one struct so that a single assignment clears it. The listener
// is borrowed, not owned; the controller and extensions are owned here, so references to them end
// when they are replaced or reset.
struct State {
    int generation = 0;
    IStoreListener* listener = nullptr;
    std::optional<std::string> catalogueText;
    std::optional<fs::path> folder;
    std::map<std::string, std::string> outcomes;
    std::optional<InitializationFailureReason> initFailure;
    bool forgeNext = false;
    std::function<bool(const std::string&, const std::string&)> dialog;
    std::vector<Product> products;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<Extensions> extensions;
};

// Never destroyed: a window may let go of its dialog at exit.
State& S() {
    static State* s = new State;
    return *s;
}

// Runs the action a frame later unless a Reset came between: an action queued at generation 3 is
// dropped once the generation is 4. The parameters are taken by value because the coroutine
// outlives the caller's arguments.
Routine Later(int generation, std::function<void()> action) {
    NextFrame wait;
    co_await wait;
    if (generation == S().generation) action();
}

void OnNextFrame(std::function<void()> action) { Routines::Start(Later(S().generation, std::move(action))); }

// Worked out again on each call, so a SetFolder takes effect for the next file touched.
fs::path FolderPath() { return S().folder.value_or(fs::path(Application::PersistentDataPath()) / "store"); }

// Two lowercase digits a byte, high half first: 0xA7 gives 10 and 7, so "a7".
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The store's signing key, made once per store folder.
std::string SigningKey() {
    const fs::path path = FolderPath() / "signing.key";
    std::ifstream in(path);
    std::string key;
    // 64 characters are the 32 random bytes in hex. A missing, short or long first line leads to a
    // new key, and receipts signed with the previous one then no longer validate.
    if (in && std::getline(in, key) && key.size() == 64) return key;
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("The store simulator cannot make its signing key");
    key = Hex(bytes, sizeof bytes);
    std::error_code error;
    fs::create_directories(FolderPath(), error);
    std::ofstream(path, std::ios::trunc) << key << "\n";
    return key;
}

// HMAC-SHA256 over "product;transaction". The key is the hex text itself, not the bytes it spells,
// and the result is 64 hex digits, the length ValidateReceipt counts on.
std::string Signature(const std::string& productId, const std::string& transactionId) {
    const std::string key = SigningKey();
    const std::string message = productId + ";" + transactionId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &size);
    return Hex(digest, size);
}

std::string MakeReceipt(const std::string& productId, const std::string& transactionId) {
    std::string signature = Signature(productId, transactionId);
    if (S().forgeNext) {
        S().forgeNext = false;
        // Changing one digit keeps the receipt's length and prefix right, so only the signature
        // comparison can refuse it. The flag is cleared first, so one receipt alone is spoiled.
        signature[0] = signature[0] == '0' ? '1' : '0';
    }
    return "SIM1;" + productId + ";" + transactionId + ";" + signature;
}

// The id doubles as the file name under pending/; its "extension" is hex digits, so ReadAll cannot
// take it for a .tmp file.
std::string NewTransactionId() {
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("The store simulator cannot make a transaction id");
    return "SIM." + Hex(bytes, sizeof bytes);
}

// Reads "coins Consumable 4.5 EUR 480 coins" as id "coins", price 4.5, currency "EUR" and title
// "480 coins". Lines without the first four fields or with an unknown type are skipped, a title
// may be missing, and a repeated id keeps its last line.
std::map<std::string, CatalogueEntry> LoadCatalogue() {
    std::map<std::string, CatalogueEntry> catalogue;
    std::optional<std::string> text = S().catalogueText ? S().catalogueText : Resources::LoadText(StoreSimulator::DEFAULT_CATALOGUE);
    if (!text) {
        Debug::LogWarning(std::string("Store simulator: no catalogue at ") + StoreSimulator::DEFAULT_CATALOGUE);
        return catalogue;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id, type;
        CatalogueEntry entry;
        if (!(fields >> id >> type >> entry.price >> entry.currency)) continue;
        std::getline(fields >> std::ws, entry.title);   // the rest of the line, spaces and all
        while (!entry.title.empty() && std::isspace(static_cast<unsigned char>(entry.title.back()))) entry.title.pop_back();
        std::optional<ProductType> parsed = ParseProductType(type);
        if (!parsed) continue;
        entry.type = *parsed;
        catalogue[id] = entry;
    }
    return catalogue;
}

// Two decimals whatever the price: 4.5 and "EUR" give "4.50 EUR".
std::string PriceText(double price, const std::string& currency) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << price << " " << currency;
    return out.str();
}

// Adds the requested products that the catalogue knows. The type comes from the catalogue, not
// from the request, and a product already listed is left alone so that it keeps its receipt.
// Growing the list can move it, which ends pointers obtained from Find.
void AddProducts(const std::vector<ProductDefinition>& definitions) {
    const auto catalogue = LoadCatalogue();
    for (const ProductDefinition& definition : definitions) {
        auto it = catalogue.find(definition.id);
        if (it == catalogue.end()) continue;
        bool known = false;
        for (const Product& p : S().products) known = known || p.definition.id == definition.id;
        if (known) continue;
        Product product;
        product.definition = {definition.id, it->second.type};
        product.metadata = ProductMetadata{PriceText(it->second.price, it->second.currency), it->second.title, it->second.price,
                                           it->second.currency};
        product.availableToPurchase = true;
        S().products.push_back(product);
    }
}

// The player is asked about the product by name; the id only stands in when the catalogue names none.
std::string Title(const Product& product) {
    return product.metadata && !product.metadata->localizedTitle.empty() ? product.metadata->localizedTitle : product.definition.id;
}

// The pointer leads into the product list and holds only until products are added or the list is
// cleared, so work put off to a later frame must copy the product or look it up again.
Product* Find(const std::string& id) {
    for (Product& p : S().products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// Purchases not completed: one file each under pending/.
fs::path PendingFolder() { return FolderPath() / "pending"; }

// Whole or not at all: a purchase cut short on disk would be paid and never delivered.
void WriteHeld(const fs::path& path, const Held& held) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The temporary file sits beside the target so that the rename stays within one folder. A
    // write that fails returns before the rename, leaving the target as it was and a .tmp file
    // that ReadAll passes over.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << held.productId << "\n" << held.transactionId << "\n" << held.receipt << "\n";
        out.flush();
        if (!out) return;
    }
    fs::rename(temporary, path, error);
}

std::optional<Held> ReadHeld(const fs::path& path) {
    std::ifstream in(path);
    Held held;
    // A file with fewer than three lines is treated as no purchase at all.
    if (!std::getline(in, held.productId) || !std::getline(in, held.transactionId) || !std::getline(in, held.receipt))
        return std::nullopt;
    return held;
}

std::vector<Held> ReadAll(const fs::path& folder) {
    std::vector<Held> all;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return all;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() != ".tmp") files.push_back(entry.path());
    // Directory order is unspecified, so sorting by path makes deliveries repeatable. Transaction
    // ids are random, so for pending purchases this is not the order of buying.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        if (auto held = ReadHeld(file)) all.push_back(*held);
    return all;
}

// Owned non-consumables and subscriptions (what a restore brings back): one file each under owned/.
fs::path OwnedFolder() { return FolderPath() / "owned"; }
// Subscriptions that lapsed: one empty file each under expired/.
fs::path ExpiredFolder() { return FolderPath() / "expired"; }

// Completes a purchase. A file that is not there is no error, which a restore needs because its
// purchases have no pending file. For a consumable the caller must pass the copy given to
// ProcessPurchase, since the listed product has had its transaction id cleared.
void Finish(const Product& purchase) {
    std::error_code error;
    fs::remove(PendingFolder() / purchase.transactionID, error);
    if (purchase.definition.type != ProductType::Consumable)
        WriteHeld(OwnedFolder() / purchase.definition.id, {purchase.definition.id, purchase.transactionID, purchase.receipt});
    fs::remove(ExpiredFolder() / purchase.definition.id, error);   // bought again
}

void Deliver(const Held& held) {
    IStoreListener* listener = S().listener;
    Product* product = Find(held.productId);
    // Without a listener or a listed product nothing is lost: a pending file stays and is tried
    // again at the next initialisation.
    if (!listener || !product) return;
    product->hasReceipt = true;
    product->receipt = held.receipt;
    product->transactionID = held.transactionId;
    // The copy keeps the receipt for the listener while the listed consumable is cleared below, so
    // it never counts as owned. It also stays valid if the listener changes the product list
    // during the call.
    Product purchase = *product;
    if (purchase.definition.type == ProductType::Consumable) {
        product->hasReceipt = false;
        product->receipt.clear();
        product->transactionID.clear();
    }
    // On Pending the file stays until ConfirmPendingPurchase finishes it or a later initialisation
    // delivers it again.
    if (listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
        Finish(purchase);
        KillPoints::Reach("purchase.acknowledged");
    }
}

// Holds no data of its own; it works on the shared state, so its product list is the live one.
class Controller : public IStoreController {
public:
    const std::vector<Product>& Products() const override { return S().products; }
    const Product* WithID(const std::string& id) const override { return Find(id); }

    // The first reason that applies wins: unknown product, chosen outcome, already owned, then the
    // player's refusal. The dialog is therefore not shown when an earlier reason has settled the
    // matter, and it is asked within this call, not a frame later.
    void InitiatePurchase(const std::string& productId) override {
        Product* product = Find(productId);
        Product failed = product ? *product : Product{{productId, ProductType::Consumable}, std::nullopt, false};
        std::string reason;
        if (!product) reason = "ProductUnavailable";
        else if (auto it = S().outcomes.find(productId); it != S().outcomes.end()) reason = it->second;
        else if (product->definition.type != ProductType::Consumable && product->hasReceipt) reason = "DuplicateTransaction";
        else if (S().dialog && !S().dialog(Title(*product), product->metadata ? product->metadata->localizedPriceString : std::string()))
            reason = "UserCancelled";
        if (!reason.empty()) {
            // The product is captured by copy because the list may have changed by the next frame.
            OnNextFrame([failed, reason] {
                if (S().listener) S().listener->OnPurchaseFailed(failed, {failed.definition.id, reason, "Simulated " + reason});
            });
            return;
        }
        Held held{productId, NewTransactionId(), ""};
        held.receipt = MakeReceipt(held.productId, held.transactionId);
        WriteHeld(PendingFolder() / held.transactionId, held);   // kept even if the process ends now
        KillPoints::Reach("purchase.paid");
        // If a Reset drops this delivery, the pending file written above still brings the purchase
        // back at the next initialisation.
        OnNextFrame([held] { Deliver(held); });
    }

    void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> onSuccess,
                                 std::function<void(InitializationFailureReason, std::string)> onFailure) override {
        // The failure setting is read when the frame comes, not when the call is made. Products
        // are added before onSuccess, so it can already look them up; ids missing from the
        // catalogue do not turn it into a failure.
        OnNextFrame([products, onSuccess, onFailure] {
            if (S().initFailure) {
                if (onFailure) onFailure(*S().initFailure, "Simulated failure");
                return;
            }
            AddProducts(products);
            if (onSuccess) onSuccess();
        });
    }

    void ConfirmPendingPurchase(const Product& product) override { Finish(product); }
};

class PlayStore : public IPlayStoreExtensions {
public:
    void RestoreTransactions(std::function<void(bool, std::string)> callback) override {
        OnNextFrame([callback] {
            // The records are all read before the first delivery, because completing one rewrites
            // its file under owned/. The callback comes after the deliveries.
            std::vector<Held> owned = ReadAll(OwnedFolder());
            for (const Held& held : owned) Deliver(held);
            if (callback) callback(!owned.empty(), owned.empty() ? "Nothing to restore" : "Restored");
        });
    }
    std::vector<SubscriptionInfo> Subscriptions() override {
        std::vector<SubscriptionInfo> all;
        std::error_code error;
        for (const Product& product : S().products) {
            if (product.definition.type != ProductType::Subscription) continue;
            SubscriptionInfo info{product.definition.id};
            info.subscribed = fs::exists(OwnedFolder() / product.definition.id, error);
            const bool lapsed = fs::exists(ExpiredFolder() / product.definition.id, error);
            // The count is 0 or 1, drawn from the two marker files. After a lapse the owned file
            // is gone and the expired one exists: not subscribed, count 1, trial used. Buying
            // again swaps them back, and the count stays 1.
            info.purchaseCount = info.subscribed || lapsed ? 1 : 0;
            info.freeTrialUsed = info.purchaseCount > 0;
            all.push_back(std::move(info));
        }
        return all;
    }
};

class Extensions : public IExtensionProvider {
public:
    IPlayStoreExtensions& PlayStore() override { return _playStore; }

private:
    // The word "class" is needed because the method PlayStore hides the type of the same name
    // here.
    class PlayStore _playStore;
};

}  // namespace

void StoreSimulator::Initialize(IStoreListener* listener, const std::vector<ProductDefinition>& products) {
    S().listener = listener;
    OnNextFrame([products] {
        // Read again now rather than captured, so a Detach before this frame cancels the start.
        IStoreListener* l = S().listener;
        if (!l) return;
        if (S().initFailure) {
            l->OnInitializeFailed(*S().initFailure, "Simulated failure");
            return;
        }
        S().products.clear();
        AddProducts(products);
        // Owned products get their receipts back quietly, without ProcessPurchase, before the
        // listener first sees the list.
        for (const Held& held : ReadAll(OwnedFolder()))
            if (Product* p = Find(held.productId)) {
                p->hasReceipt = true;
                p->receipt = held.receipt;
                p->transactionID = held.transactionId;
            }
        S().controller = std::make_unique<Controller>();
        S().extensions = std::make_unique<Extensions>();
        l->OnInitialized(*S().controller, *S().extensions);
        // Pending purchases come after OnInitialized, so the listener already has its controller
        // when they arrive.
        for (const Held& held : ReadAll(PendingFolder())) Deliver(held);
    });
}

void StoreSimulator::Detach(IStoreListener* listener) {
    // Only the current listener is removed; an older one detaching late does not silence its
    // successor.
    if (S().listener == listener) S().listener = nullptr;
}

bool StoreSimulator::ValidateReceipt(const std::string& receipt, const std::string& productId, const std::string& transactionId) {
    const std::string expected = "SIM1;" + productId + ";" + transactionId + ";";
    // The length is checked first so that the comparison below stays within the receipt. For
    // product "a" and transaction "b" the prefix "SIM1;a;b;" has 9 characters, so only a receipt
    // of 73 can pass.
    if (receipt.size() != expected.size() + 64 || receipt.compare(0, expected.size(), expected) != 0) return false;
    const std::string signature = Signature(productId, transactionId);
    return CRYPTO_memcmp(receipt.data() + expected.size(), signature.data(), signature.size()) == 0;
}

void StoreSimulator::SetCatalogueText(std::string text) { S().catalogueText = std::move(text); }
void StoreSimulator::SetFolder(fs::path folder) { S().folder = std::move(folder); }
fs::path StoreSimulator::Folder() { return FolderPath(); }
// Unlike a forged receipt, a chosen outcome is not used up by a purchase; it holds until it is
// replaced, erased or reset.
void StoreSimulator::SetOutcome(const std::string& productId, const std::string& reasonName) {
    if (reasonName.empty()) S().outcomes.erase(productId);
    else S().outcomes[productId] = reasonName;
}
void StoreSimulator::FailInitialization(std::optional<InitializationFailureReason> reason) { S().initFailure = reason; }
void StoreSimulator::ForgeNextReceipt() { S().forgeNext = true; }
void StoreSimulator::SetPurchaseDialog(std::function<bool(const std::string&, const std::string&)> ask) { S().dialog = std::move(ask); }

void StoreSimulator::ExpireSubscription(const std::string& productId) {
    std::error_code error;
    fs::remove(OwnedFolder() / productId, error);
    fs::create_directories(ExpiredFolder(), error);
    std::ofstream(ExpiredFolder() / productId).flush();
    // Clearing the receipt lets InitiatePurchase sell the subscription again instead of answering
    // DuplicateTransaction. The listener is not told.
    if (Product* product = Find(productId)) {
        product->hasReceipt = false;
        product->receipt.clear();
        product->transactionID.clear();
    }
}

std::vector<std::string> StoreSimulator::PendingTransactions() {
    std::vector<std::string> ids;
    for (const Held& held : ReadAll(PendingFolder())) ids.push_back(held.transactionId);
    return ids;
}

void StoreSimulator::Reset() {
    // The generation is carried across the wipe. Starting again from 0 would let an action queued
    // at generation 0 run after the Reset. Files in the store folder are left in place.
    const int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

}  // namespace Engine::Purchasing
