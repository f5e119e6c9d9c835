/*
 * Sells through a Samsung store plug-in and supplies a desktop plug-in with scripted answers.
 * InitInternal makes the plug-in by type name and asks it for the owned items and the product
 * details, two requests whose answers may arrive in either order. The details make the back-end
 * initialized and wake the facade's listeners, while the subscription check waits until both
 * answers are in. A purchase goes from BuyProductInternal through the plug-in to
 * OnPurchaseFinished, which hands the outcome to the base controller. The desktop plug-in keeps
 * its script in one static state shared by all its instances.
 */
#include "framework/purchases/SamsungPurchaser.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <sstream>

#include "engine/core/Resources.h"
#include "engine/core/StoreSimulator.h"

#include "framework/analytics/Analytics.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/purchases/Purchaser.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The desktop store's catalogue ("id type price currency" lines) as the store's product details.
std::vector<SamsungProductDetails> CatalogueDetails() {
    // A missing catalogue reads as empty text and gives an empty list. Lines with fewer than four
    // fields are skipped; the type is read only to reach the price, so "gems Consumable 0.99 USD"
    // becomes {gems, 0.99, USD}.
    std::vector<SamsungProductDetails> details;
    std::istringstream lines(Engine::Resources::LoadText(Engine::Purchasing::StoreSimulator::DEFAULT_CATALOGUE).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id, type, price, currency;
        if (fields >> id >> type >> price >> currency) details.push_back({id, price, currency});
    }
    return details;
}

struct FakeState {
    // An empty optional here is delivered as a null answer, which is different from the default:
    // error code 0 with nothing owned.
    std::optional<SamsungAnswer<std::vector<SamsungOwnedItem>>> owned = SamsungAnswer<std::vector<SamsungOwnedItem>>{SamsungError{}, {}};
    // None set: the desktop catalogue.
    std::optional<std::optional<SamsungAnswer<std::vector<SamsungProductDetails>>>> details;
    // Two levels of optional: the outer one says whether a test scripted anything, the inner one
    // whether that script is an answer or a null one. With the outer one empty, payments succeed.
    std::optional<std::optional<SamsungAnswer<SamsungPurchaseInfo>>> payment;
    std::optional<SamsungOperationMode> mode;
    std::vector<std::string> started;
    int purchases = 0;
};
FakeState& Fake() {
    static FakeState state;
    return state;
}

// The answer is copied when the request is made, so a later change of the script does not alter an
// answer already under way. The delay also lets the caller finish its own setup before any
// callback runs.
template <class Callback, class Answer> void AnswerLater(Callback callback, Answer answer) {
    RoutineRunner::InvokeAfterFrames([callback = std::move(callback), answer = std::move(answer)] {
        if (callback) callback(answer);
    });
}

// A price text in the invariant culture ("1,299.00" too); 0 when it does not parse.
double ParsePrice(std::string text) {
    // Commas are taken as digit grouping only, so "1,299.00" becomes 1299. Spaces around the
    // number and a leading plus are handled by hand because from_chars accepts neither.
    std::erase(text, ',');
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (begin < end && *begin == '+') ++begin;
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    while (stop < end && std::isspace(static_cast<unsigned char>(*stop))) ++stop;
    // The whole text must be used up: "12.50 USD" stops at the U and gives 0.
    return error == std::errc() && stop == end ? value : 0;
}

std::string Fixed2(double value) {
    char buffer[64];
    // GetProductPriceString passes a value that came from a float, at most 39 digits before the
    // point, so the text fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

// ---- the desktop plug-in ----

void SamsungIapFake::GetOwnedList(OwnedCallback callback) { AnswerLater(std::move(callback), Fake().owned); }
// The id list is ignored; the scripted or catalogue list is given whole.
void SamsungIapFake::GetProductsDetails(const std::vector<std::string>&, DetailsCallback callback) {
    AnswerLater(std::move(callback), Fake().details ? *Fake().details
                                                    : SamsungAnswer<std::vector<SamsungProductDetails>>{SamsungError{}, CatalogueDetails()});
}
void SamsungIapFake::StartPayment(const std::string& itemId, const std::string&, PaymentCallback callback) {
    Fake().started.push_back(itemId);
    // The counter moves only when no payment is scripted, so the first such purchase gets
    // "samsung-1". A scripted answer is not used up and serves each payment until it is replaced
    // or Reset.
    std::optional<SamsungAnswer<SamsungPurchaseInfo>> answer =
        Fake().payment ? *Fake().payment
                       : SamsungAnswer<SamsungPurchaseInfo>{SamsungError{}, {itemId, "samsung-" + std::to_string(++Fake().purchases)}};
    AnswerLater(std::move(callback), answer);
}
void SamsungIapFake::SetOperationMode(SamsungOperationMode mode) { Fake().mode = mode; }

void SamsungIapFake::SetOwned(std::optional<SamsungAnswer<std::vector<SamsungOwnedItem>>> answer) { Fake().owned = std::move(answer); }
// Passing an empty optional scripts a null answer; only Reset brings the catalogue back.
void SamsungIapFake::SetDetails(std::optional<SamsungAnswer<std::vector<SamsungProductDetails>>> answer) {
    Fake().details = std::move(answer);
}
void SamsungIapFake::SetPayment(std::optional<SamsungAnswer<SamsungPurchaseInfo>> answer) { Fake().payment = std::move(answer); }
std::optional<SamsungOperationMode> SamsungIapFake::Mode() { return Fake().mode; }
std::vector<std::string> SamsungIapFake::PaymentsStarted() { return Fake().started; }
void SamsungIapFake::Reset() { Fake() = FakeState{}; }

// ---- the back-end ----

SamsungPurchaser::SamsungPurchaser() = default;
// Releases _alive, after which plug-in answers still under way find their weak pointer expired and
// never touch this object.
SamsungPurchaser::~SamsungPurchaser() = default;

void SamsungPurchaser::InitInternal() {
    std::string name;
    if (auto resources = ResourceData::Instance()) name = resources->SamsungPurchaseComponent;
    // The name must match a registered type that upcasts to BaseSamsungIapPlugin; otherwise no
    // plug-in is made and initialization fails with code -1.
    if (name.empty()) name = "Quenor.Ostrel.SamsungIapFake";
    if (const Engine::TypeInfo* type = Engine::TypeRegistry::FindByName(name)) {
        std::shared_ptr<void> made = type->Create();
        if (void* base = made ? type->Upcast(made.get(), Engine::TypeOf<BaseSamsungIapPlugin>()) : nullptr)
            _plugin = std::shared_ptr<BaseSamsungIapPlugin>(made, static_cast<BaseSamsungIapPlugin*>(base));
    }
    if (!_plugin) {
        OnInitializeFailed(SamsungError{-1, "No purchase plug-in: " + name});
        return;
    }
    // The callbacks hold a raw this, so each one checks this weak pointer before using it.
    std::weak_ptr<bool> alive = _alive;
    _plugin->GetOwnedList([this, alive](const auto& answer) {
        if (alive.lock()) OnGetOwnedList(answer);
    });
    _plugin->GetProductsDetails({}, [this, alive](const auto& answer) {
        if (alive.lock()) OnProductsDetails(answer);
    });
    _plugin->SetOperationMode(Initializer::IsDebug ? SamsungOperationMode::Test : SamsungOperationMode::Production);
}

void SamsungPurchaser::OnGetOwnedList(const std::optional<SamsungAnswer<std::vector<SamsungOwnedItem>>>& answer) {
    if (!answer || !answer->error || answer->error->code != 0) {
        Log::Warning(TAG, "The owned list did not come; no subscription is revoked in this run");
        return;
    }
    // Ids are only added, and the set drops duplicates.
    for (const SamsungOwnedItem& item : answer->result) ownedProductIds.insert(item.itemId);
    _ownedAnswered = true;
    // Covers the order in which the details came first; in the other order OnInitialized runs the
    // check.
    if (_detailsAnswered) CheckSubscriptions();
}

void SamsungPurchaser::OnProductsDetails(const std::optional<SamsungAnswer<std::vector<SamsungProductDetails>>>& answer) {
    if (!answer || !answer->error) return;
    if (answer->error->code != 0) return OnInitializeFailed(*answer->error);
    OnInitialized(answer->result);
}

// Reached both when no plug-in could be made and when the details answer carries an error code.
// Initialize listeners are not invoked on this path.
void SamsungPurchaser::OnInitializeFailed(const SamsungError& error) {
    Initializing = false;
    Analytics::LogEvent("iap_init_failure", EventParams{EventParam("reason", error.text)});
    Log::Error(TAG, "Initialization failed: " + error.text);
}

void SamsungPurchaser::OnInitialized(const std::vector<SamsungProductDetails>& list) {
    Log::Info(TAG, "OnInitialized: PASS");
    // Set before the listeners run, as are the products, so a listener can already ask for
    // availability and prices.
    Initialized = true;
    Initializing = false;
    for (const SamsungProductDetails& details : list) availableProducts[details.itemId] = details;
    _detailsAnswered = true;
    // Owned ids that have not come yet would read as every subscription expired.
    if (_ownedAnswered) CheckSubscriptions();
    Purchaser::InvokeInitializeListeners();
}

// A held subscription absent from the owned ids counts as expired: with a and b held and only b
// owned, a is revoked. Both answers must be in before this is called.
void SamsungPurchaser::CheckSubscriptions() {
    Log::Info(TAG, "Checking subscription status");
    const std::vector<std::string> held = GetPurchasedSubscriptions();
    std::vector<std::string> expired;
    for (const std::string& id : held)
        if (!ownedProductIds.count(id)) expired.push_back(id);
    RevokeSubscriptions(held, expired);
}

void SamsungPurchaser::BuyProductInternal(const std::string& productId) {
    std::weak_ptr<bool> alive = _alive;
    // Needs the plug-in made by InitInternal. The id is captured by value because the answer can
    // come after the caller's string is gone.
    _plugin->StartPayment(productId, "", [this, alive, productId](const auto& answer) {
        if (alive.lock()) OnPurchaseFinished(productId, answer);
    });
}

void SamsungPurchaser::OnPurchaseFinished(const std::string& productId, const std::optional<SamsungAnswer<SamsungPurchaseInfo>>& answer) {
    if (!answer || !answer->error) return;
    if (answer->error->code != 0) {
        // The error text doubles as the failure name: "PaymentDeclined" maps to its own code,
        // unrecognized text to Unknown, and the raw text is passed along as well.
        OnPurchaseFailed(productId, FailureFromName(answer->error->text), answer->error->text);
        return;
    }
    const QuenorProduct* product = FindProduct(productId);
    // A product that FindProduct does not know is treated as not being a subscription.
    const bool subscription = product && product->Type == ProductType::Subscription;
    SendToAnalytics(answer->result.purchaseId, productId, subscription);
    OnPurchaseSucceeded(productId, answer->result.purchaseId, "", subscription);
}

// The pointer leads into the map and stays valid when other products are added; null means the
// store did not list the id.
const SamsungProductDetails* SamsungPurchaser::Details(const std::string& productId) const {
    auto it = availableProducts.find(productId);
    return it == availableProducts.end() ? nullptr : &it->second;
}

bool SamsungPurchaser::IsProductAvailableInternal(const std::string& productId) {
    const SamsungProductDetails* details = Details(productId);
    // Compares the store's raw text, not the parsed number.
    return details && details->price != "0.00";
}

float SamsungPurchaser::GetProductPrice(const std::string& productId) {
    const SamsungProductDetails* details = Details(productId);
    // The negative value tells an unlisted product from a listed one whose price text gave 0.
    if (!details) return PRICE_NOT_RETURNED;
    return static_cast<float>(ParsePrice(details->price));
}

std::string SamsungPurchaser::GetProductPriceString(const std::string& productId) {
    const SamsungProductDetails* details = Details(productId);
    // Mirrors PRICE_NOT_RETURNED as text, with the back-end's own currency because there are no
    // details to take one from. A listed "1,299.00" in USD reads "1299.00 USD".
    if (!details) return "-0.01 " + Currency;
    return Fixed2(GetProductPrice(productId)) + " " + details->currencyCode;
}

// Until the owned list has come the set is empty and every id reads as not purchased.
bool SamsungPurchaser::IsProductPurchased(const std::string& productId) { return ownedProductIds.count(productId) > 0; }
std::vector<std::string> SamsungPurchaser::GetPurchasedProducts() { return {ownedProductIds.begin(), ownedProductIds.end()}; }

// The callback runs before this returns.
void SamsungPurchaser::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) {
    // Owned products are read at every start instead.
    if (callback) callback(RestorePurchasesResult::NothingToRestore);
}

}  // namespace Quenor::Ostrel

// Type descriptions of SamsungPurchaser.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseSamsungIapPlugin, "Quenor.Ostrel.BaseSamsungIapPlugin") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(SamsungIapFake, "Quenor.Ostrel.SamsungIapFake") { t.Module("Quenor.Ostrel").Base<BaseSamsungIapPlugin>(); }
// Purchaser's Choose looks this name up, and the Base entry is what lets Make upcast the created
// object; without either, the placeholder would be used.
LEXORA_TYPE(SamsungPurchaser, "Quenor.Ostrel.SamsungPurchaser") { t.Module("Quenor.Ostrel").Base<BasePurchaserController>(); }
}  // namespace Quenor::Ostrel
