/*
 * Carries the store-independent part of in-app purchases: product registration, the course of a
 * purchase attempt, and the stored records of what was bought. BuyProduct opens an attempt, and
 * each attempt ends in OnPurchaseFailed or OnPurchaseSucceeded, which undo the pause and the
 * loading blocker and hand the result to the callbacks through Complete. The steps that need a
 * store are left to the Internal methods. SendToAnalytics is a separate path that reports a
 * transaction once and adds it to the purchase record. Ownership lists, counts and the record live
 * in PlayerPrefs, with the record also cached in memory after its first use.
 */
#include "framework/purchases/BasePurchaserController.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/SessionTracker.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::PlayerPrefs;

namespace {

constexpr float REVENUE_SHARE = 0.65f;   // what reaches us of a store price, for analytics and attribution

// Reads a comma-separated preference and drops empty pieces: "a,,b," gives a and b, and a missing
// or empty value gives an empty list. Nothing is escaped, so an id must not contain a comma.
std::vector<std::string> ReadList(const char* key) {
    std::vector<std::string> items;
    const std::string text = PlayerPrefs::GetString(key);
    std::size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

void WriteList(const char* key, const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    PlayerPrefs::SetString(key, text);
}

// Keeps the stored order and leaves the preference untouched when the id is already there, so a
// restored purchase does not add a second entry.
void AddOnce(const char* key, const std::string& id) {
    std::vector<std::string> items = ReadList(key);
    if (std::find(items.begin(), items.end(), id) != items.end()) return;
    items.push_back(id);
    WriteList(key, items);
}

// The blocker is only a visual aid: if fetching or switching it throws, the purchase goes on
// without it.
void SetLoadingBlocker(bool shown) {
    try {
        if (Engine::GameObject* blocker = UIElements::LoadingBlocker()) blocker->SetActive(shown);
    } catch (const std::exception& e) {
        Log::Warning(BasePurchaserController::TAG, std::string("No loading blocker: ") + e.what());
    }
}

// Callbacks come from the game and may throw. Containing that here lets the steps after them still
// run, such as the second callback in Complete and the clearing of its flag.
template <class F> void Guard(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(BasePurchaserController::TAG, std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(BasePurchaserController::TAG, std::string(what) + " failed");
    }
}

}  // namespace

// May be called several times. The first call starts the store, calls made during that start are
// queued, and later ones register directly. An empty list starts nothing.
void BasePurchaserController::Init(const std::vector<QuenorProduct>& products) {
    if (!ResourceData::IsIAPAvailable() || products.empty()) return;
    if (Initializing) {
        // Registered when the running initialisation completes.
        _waiting.insert(_waiting.end(), products.begin(), products.end());
        // The listener is persistent, so it is added once; if it fires again with nothing queued,
        // RegisterNewProducts has no work to do.
        if (!_waitingHooked) {
            _waitingHooked = true;
            Purchaser::AddPersistentInitializeListener(Listener<>([this] {
                // The queue is taken into a local list first, so products queued while these are
                // being registered do not change the list being walked.
                std::vector<QuenorProduct> waiting = std::move(_waiting);
                _waiting.clear();
                RegisterNewProducts(waiting);
            }));
        }
        return;
    }
    if (Initialized) {
        RegisterNewProducts(products);
        return;
    }
    // Set before InitInternal, so an Init call arriving during it is queued instead of starting
    // the store a second time.
    Initializing = true;
    // The products have to be in the dictionary before InitInternal runs.
    for (const QuenorProduct& product : products) AddProduct(product);
    InitInternal();
}

// The first registration of an id wins; a later product with the same id is ignored, callbacks
// included. _order keeps the ids in the order they were added.
void BasePurchaserController::AddProduct(const QuenorProduct& product) {
    if (!product.IsSet() || productInfoDict.count(product.Id)) return;
    productInfoDict.emplace(product.Id, product);
    _order.push_back(product.Id);
}

void BasePurchaserController::RegisterNewProducts(const std::vector<QuenorProduct>& products) {
    std::vector<std::string> added;
    for (const QuenorProduct& product : products) {
        // AddProduct makes the same test, but here it also decides what is reported as new. Since
        // each product is added at once, a repeat within the batch is caught too: A, A, B with B
        // already known gives just A.
        if (!product.IsSet() || productInfoDict.count(product.Id)) continue;
        AddProduct(product);
        added.push_back(product.Id);
    }
    if (!added.empty()) RegisterNewProductsInternal(added);
}

void BasePurchaserController::InvokeInitializeListeners() { Purchaser::InvokeInitializeListeners(); }

const QuenorProduct* BasePurchaserController::FindProduct(const std::string& productId) const {
    auto it = productInfoDict.find(productId);
    return it == productInfoDict.end() ? nullptr : &it->second;
}

void BasePurchaserController::BuyProduct(const std::string& productId, std::function<void(IAPAttemptResult)> extraCallback) {
    // Comes before the checks, so that a refused purchase ends like any other failure: the pause
    // and the blocker are undone and the extra callback hears the reason.
    OnPurchaseStarted(productId, std::move(extraCallback));
    if (!Initialized) return OnPurchaseFailed(productId, IAPAttemptResult::NotInitialized, "IAP module not initialized");
    if (!FindProduct(productId))
        return OnPurchaseFailed(productId, IAPAttemptResult::Unregistered, "Product not found in the provided product list");
    BuyProductInternal(productId);
}

void BasePurchaserController::OnPurchaseStarted(const std::string& productId, std::function<void(IAPAttemptResult)> extraCallback) {
    Log::Info(TAG, "Purchasing started: " + productId);
    // Tells Complete's callers whether a result answers a purchase begun here or arrived on its
    // own.
    _purchaseUnderWay = true;
    AppPauseTracker::NotifyPause(PauseReason::Purchase);
    SetLoadingBlocker(true);
    // One callback is held per product. Without a new one, the callback of an earlier attempt that
    // never ended is removed, or it would be called with this attempt's result.
    if (extraCallback) _extraCallbacks[productId] = std::move(extraCallback);
    else _extraCallbacks.erase(productId);
}

// Calls the product's own callback first and the one given to BuyProduct second. An unregistered
// id has no product callback, but the extra one is still answered.
void BasePurchaserController::Complete(const std::string& productId, const Transaction& transaction) {
    if (const QuenorProduct* product = FindProduct(productId)) {
        // The two callback kinds differ in more than their argument: the one taking a transaction
        // hears of failures too, the plain one only of success. Either may be empty, hence the
        // tests before the calls.
        if (auto* withTransaction = std::get_if<QuenorProduct::TransactionCallback>(&product->OnCompletedBuying)) {
            if (*withTransaction) Guard("The main purchase callback", [&] { (*withTransaction)(transaction); });
        } else if (auto* plain = std::get_if<QuenorProduct::PlainCallback>(&product->OnCompletedBuying)) {
            if (*plain && transaction.Result == IAPAttemptResult::Succeeded) Guard("The main purchase callback", [&] { (*plain)(); });
        }
    }
    auto extra = _extraCallbacks.find(productId);
    if (extra != _extraCallbacks.end()) {
        // Moved out and erased before the call, because the callback may buy the same product
        // again and store a new entry under this id, which a later erase would remove.
        auto callback = std::move(extra->second);
        _extraCallbacks.erase(extra);
        Guard("The purchase callback", [&] { callback(transaction.Result); });
    }
    _purchaseUnderWay = false;
}

void BasePurchaserController::OnPurchaseFailed(const std::string& productId, IAPAttemptResult result, const std::string& description) {
    Analytics::SetCustomKey("last_ostrel_event", std::string("iap_purchase_end_fail"));
    Log::Warning(TAG, "Purchase failed. Product: " + productId + ", Reason: " + ToString(result) + ", Description: " + description);
    AppPauseTracker::NotifyResume(PauseReason::Purchase);
    Analytics::LogIAPAttemptEvent(productId, result);
    SetLoadingBlocker(false);
    // The fourth value is true when the result does not belong to an attempt begun through
    // OnPurchaseStarted. It is read here, before Complete clears the flag.
    Complete(productId, Transaction{productId, "", "", !_purchaseUnderWay, result});
}

void BasePurchaserController::OnPurchaseSucceeded(const std::string& productId, const std::string& transactionId,
                                                  const std::string& receipt, bool isSubscription) {
    Analytics::SetCustomKey("last_ostrel_event", std::string("iap_purchase_end_success"));
    Log::Info(TAG, "Purchasing succeeded: " + productId);
    AppPauseTracker::NotifyResume(PauseReason::Purchase);
    Analytics::LogIAPAttemptEvent(productId, IAPAttemptResult::Succeeded);
    SetLoadingBlocker(false);
    // Ownership is stored before Complete runs, so the callbacks already find the subscription or
    // non-consumable in the lists.
    if (isSubscription) {
        AddPurchasedSubscription(productId);
        if (FreeTrialAvailable(productId)) Analytics::LogEvent("first_time_subscription", EventParams{EventParam("product", productId)});
    }
    if (const QuenorProduct* product = FindProduct(productId); product && product->Type == ProductType::NonConsumable)
        AddPurchasedNonConsumable(productId);
    Complete(productId, Transaction{productId, transactionId, receipt, !_purchaseUnderWay, IAPAttemptResult::Succeeded});
}

// Returns false when the transaction was already reported, and then changes nothing. An empty
// transaction id cannot be recognised again, so each such call counts as a new purchase.
bool BasePurchaserController::SendToAnalytics(const std::string& transactionId, const std::string& productId, bool) {
    // A purchase the store delivers again (left unfinished, restored) was reported when it was made.
    std::vector<std::string> reported = ReadList(PurchaseKeys::REPORTED_TRANSACTIONS);
    if (!transactionId.empty() && std::find(reported.begin(), reported.end(), transactionId) != reported.end()) return false;
    const QuenorProduct* product = FindProduct(productId);
    // An unregistered product is still recorded and reported, with both prices at 0.
    const float price = product ? product->Price : 0;
    const float usdPrice = product ? product->UsdPrice : 0;
    RecordPurchase(productId, transactionId, usdPrice);
    if (!transactionId.empty()) {
        // Stored before the reporting calls below, so a delivery repeated after one of them failed
        // is not counted twice.
        reported.push_back(transactionId);
        WriteList(PurchaseKeys::REPORTED_TRANSACTIONS, reported);
    }

    // A known count for the product wins. Otherwise a number after the first ".." in the
    // transaction id gives it, plus 2: "x..0" means 2 and "x..3..y" means 5. Without such a number
    // it stays 1.
    int count = 1;
    if (auto it = purchaseCounts.find(productId); it != purchaseCounts.end()) {
        count = it->second;
    } else if (std::size_t at = transactionId.find(".."); at != std::string::npos) {
        const std::string rest = transactionId.substr(at + 2);
        const std::string part = rest.substr(0, rest.find(".."));
        int n = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
        // The whole piece must be a number: "3a" parses as 3 but stops before its end, so the
        // count stays 1.
        if (error == std::errc() && end == part.data() + part.size() && !part.empty()) count = n + 2;
    }
    // Reduced by the share, so a price of 10 is logged as 6.5, while RevenueTracker below receives
    // the full dollar price.
    Analytics::LogIAPEvent(transactionId, productId, price * REVENUE_SHARE, Currency, usdPrice * REVENUE_SHARE, count);
    // RecordPurchase has already raised the stored count, so this purchase is included.
    Analytics::SetUserProperty("iap_count", GetPurchaseCount());
    RevenueTracker::AddIAPRevenue(usdPrice);
    AppsFlyer::LogPurchaseEvent(transactionId, productId, price * REVENUE_SHARE, Currency);
    PenaltyManager::RegisterInAppPurchase();
    return true;
}

// The count only grows, while the record loses old entries when it is loaded, so the two need not
// agree.
void BasePurchaserController::RecordPurchase(const std::string& productId, const std::string& transactionId, float price) {
    PlayerPrefs::SetInt(PurchaseKeys::PURCHASE_COUNT, PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT, 0) + 1);
    std::vector<PurchaseData>& record = Record();
    // Inserted at the front: Record prunes from the back and GetLastPurchases by count reads from
    // the front, so both depend on newest first.
    record.insert(record.begin(), PurchaseData{productId, transactionId, price, DateTimeAPI::UtcNow()});
    PlayerPrefs::SetString(PurchaseKeys::LAST_PURCHASE, OstrelJson::Serialize(record));
}

// Returns the cached list by reference, so what RecordPurchase inserts stays visible to later
// calls. Parsing and pruning happen once, at the first use.
std::vector<PurchaseData>& BasePurchaserController::Record(bool storePruned) {
    if (_record) return *_record;
    // The cache exists before the parsing, so a failure leaves an empty record and later calls do
    // not parse again.
    _record.emplace();
    const std::string text = PlayerPrefs::GetString(PurchaseKeys::LAST_PURCHASE);
    if (text.empty()) return *_record;
    try {
        JsonObject node = OstrelJson::Deserialize(std::string_view(text));
        // Lands in the handler below, so valid JSON of another kind is treated like text that does
        // not parse.
        if (node.Kind() != JsonKind::Array) throw std::runtime_error("not a JSON array");
        *_record = OstrelJson::Deserialize<std::vector<PurchaseData>>(node);
    } catch (const std::exception& e) {
        // Keep the unreadable record for a look later; start a fresh one.
        Log::Error(TAG, std::string("The purchase record does not parse, kept aside: ") + e.what());
        PlayerPrefs::SetString(std::string(PurchaseKeys::LAST_PURCHASE) + ".Unreadable", text);
        PlayerPrefs::DeleteKey(PurchaseKeys::LAST_PURCHASE);
        return *_record;
    }
    // Entries three months old or older are dropped: on 15 June one from 15 March at the same time
    // goes. The oldest are at the back, so the loop stops at the first entry that is recent
    // enough.
    const Engine::DateTime limit = DateTimeAPI::UtcNow().AddMonths(-3);
    const std::size_t before = _record->size();
    while (!_record->empty() && _record->back().DateTime <= limit) _record->pop_back();
    // The stored text is rewritten only if the caller asked for it and something was removed.
    if (storePruned && _record->size() != before) PlayerPrefs::SetString(PurchaseKeys::LAST_PURCHASE, OstrelJson::Serialize(*_record));
    return *_record;
}

std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(int count) {
    const std::vector<PurchaseData>& record = Record();
    // A negative count is taken as 0, and one above the record's size is cut to it: asking for 5
    // of 3 entries gives 3.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), record.size());
    return {record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(Engine::DateTime startTime, Engine::DateTime endTime) {
    std::vector<PurchaseData> result;
    for (const PurchaseData& entry : Record()) {
        if (entry.DateTime < startTime) continue;
        if (entry.DateTime > endTime) break;
        result.push_back(entry);
    }
    return result;
}

std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(Engine::TimeSpan span) {
    // Read once, so that both ends of the range come from the same moment.
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    return GetLastPurchases(now - span, now);
}

std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(Engine::DateTime startTime) {
    return GetLastPurchases(startTime, DateTimeAPI::UtcNow());
}

// Keeps a string with the purchase count of each past session, newest on the left. The first
// session ever has no earlier one to count.
void BasePurchaserController::RecordSessionVelocity() {
    if (SessionTracker::IsFirstSessionEver()) return;
    int count = 0;
    // The session just ended is taken as the time from its start to the start of the current one,
    // both ends included.
    const Engine::DateTime from = SessionTracker::PreviousSessionStart(), to = SessionTracker::SessionStart();
    for (const PurchaseData& entry : Record())
        if (entry.DateTime >= from && entry.DateTime <= to) ++count;
    std::string velocity = PlayerPrefs::GetString(PurchaseKeys::SESSION_VELOCITY);
    // The oldest counts are at the right end, so cutting there drops them. With 19 kept, a
    // one-digit count makes 20 characters: 3 in front of "1020" gives "31020".
    if (velocity.size() > 19) velocity.resize(19);
    velocity = std::to_string(count) + velocity;
    PlayerPrefs::SetString(PurchaseKeys::SESSION_VELOCITY, velocity);
    Analytics::SetUserProperty("iap_session", velocity);
}

// `subscriptions` is the caller's list taken by value and used as the working copy. With nothing
// newly expired the stored list is not written at all.
void BasePurchaserController::RevokeSubscriptions(std::vector<std::string> subscriptions, const std::vector<std::string>& newExpired) {
    if (newExpired.empty()) return;
    std::string list;
    // The first id opens with a quote and the others with a comma and a quote, so a and b are
    // logged as ["a","b"].
    for (const std::string& id : newExpired) list += (list.empty() ? "\"" : ",\"") + id + "\"";
    Log::Info(TAG, "Revoking subscriptions: [" + list + "]");
    for (const std::string& id : newExpired) {
        const QuenorProduct* product = FindProduct(id);
        if (!product) Log::Warning(TAG, "An expired subscription was never registered: " + id);
        else if (product->OnExpiration) Guard("The expiration callback", [&] { product->OnExpiration(); });
        // Removed even when the product was never registered or its callback threw, so the id does
        // not stay in the list as active.
        subscriptions.erase(std::remove(subscriptions.begin(), subscriptions.end(), id), subscriptions.end());
        Analytics::LogEvent("subscription_expired", EventParams{EventParam("product", id)});
    }
    // Written once after the loop, so the expiration callbacks still run against the old stored
    // list.
    SetPurchasedSubscriptions(subscriptions);
}

bool BasePurchaserController::IsProductAvailable(const std::string& productId) {
    // An unregistered id is refused without asking the store-specific part.
    return FindProduct(productId) && IsProductAvailableInternal(productId);
}
bool BasePurchaserController::FreeTrialAvailable(const std::string& productId) const { return !freeTrialUsedSubscriptions.count(productId); }
int BasePurchaserController::GetPurchaseCount() { return PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT, 0); }
// Answered from the stored list, so it works before the store is initialised.
bool BasePurchaserController::IsSubscribed() { return !ReadList(PurchaseKeys::SUBSCRIPTIONS).empty(); }

std::vector<std::string> BasePurchaserController::GetPurchasedNonConsumables() { return ReadList(PurchaseKeys::NON_CONSUMABLES); }
void BasePurchaserController::AddPurchasedNonConsumable(const std::string& id) { AddOnce(PurchaseKeys::NON_CONSUMABLES, id); }
std::vector<std::string> BasePurchaserController::GetPurchasedSubscriptions() { return ReadList(PurchaseKeys::SUBSCRIPTIONS); }
void BasePurchaserController::AddPurchasedSubscription(const std::string& id) { AddOnce(PurchaseKeys::SUBSCRIPTIONS, id); }
void BasePurchaserController::SetPurchasedSubscriptions(const std::vector<std::string>& ids) { WriteList(PurchaseKeys::SUBSCRIPTIONS, ids); }
std::vector<std::string> BasePurchaserController::GetExpiredSubscriptions() { return ReadList(PurchaseKeys::EXPIRED_SUBSCRIPTIONS); }
void BasePurchaserController::SetExpiredSubscriptions(const std::vector<std::string>& ids) { WriteList(PurchaseKeys::EXPIRED_SUBSCRIPTIONS, ids); }

LEXORA_TYPE(BasePurchaserController, "Quenor.Ostrel.BasePurchaserController") { t.Module("Quenor.Ostrel"); }

}  // namespace Quenor::Ostrel
