/*
 * Sells products through an online payment service: a payment is created over HTTP, its page is
 * opened in the browser, and the service is asked later whether it was paid. StoreResponse creates
 * the payment and stores its id and details in the preferences. CheckPendingPurchases runs at
 * start and when the game regains focus, and starts PurchaseCheckAsync, which grants or fails the
 * product; Restore walks the same stored ids through PurchaseCheck. Both paths read replies with
 * ReadCheck, which compares them with the stored details, so a payment without details cannot be
 * granted. Both also look at the pending list before they grant, because another check may have
 * settled the payment during the wait.
 */
#include "framework/purchases/YooKassaPurchaser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/EngineHub.h"
#include "framework/core/JsonObject.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelEncryption.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonText.h"
#include "framework/core/SettingsAsset.h"
#include "framework/core/UIElements.h"
#include "framework/core/URLOpener.h"
#include "framework/platform/NativePopup.h"
#include "framework/user/UserIdentification.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::PlayerPrefs;

namespace {

// The flag is one per process, not one per purchaser. It starts false, so a plain http address is
// refused until AllowLoopbackForTests writes through the returned reference.
bool& LoopbackAllowed() {
    static bool allowed = false;
    return allowed;
}

// compare clips the count to the text's length, so a text shorter than the prefix is simply
// unequal and nothing throws, even for an empty text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The host of an http(s) address, without port or user part; empty when there is none.
std::string HostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const std::size_t start = scheme + 3;
    // The authority ends at the first slash, question mark or hash, or at the end of the text. A
    // query that directly follows the host is therefore not taken for part of it.
    const std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return "";   // no user part in a payment page address
    // The port is cut at the last colon, so "host:8443" gives "host". An authority with a closing
    // bracket is an IPv6 literal, whose own colons must survive, so it is left whole, port
    // included.
    if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos)
        authority.resize(colon);
    // Host names are case-insensitive, and callers compare the results with ==, so both sides need
    // one case. The unsigned char parameter keeps tolower's argument in its valid range for bytes
    // above 127.
    std::transform(authority.begin(), authority.end(), authority.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return authority;
}

// Accepts just these two spellings of the local machine. A port does not matter, because HostOf
// has already dropped it.
bool IsLoopbackHttp(const std::string& url) {
    return StartsWith(url, "http://") && (HostOf(url) == "127.0.0.1" || HostOf(url) == "localhost");
}

// The ISO-8859-1 bytes of a UTF-8 text; a character outside Latin-1 becomes '?'.
std::vector<std::uint8_t> Latin1(const std::string& text) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length, and its mask keeps the payload bits. For C3 A9
        // the code starts as 3 with length 2, and the next byte makes it (3 << 6) | 0x29 = 0xE9,
        // one Latin-1 byte. A byte below 0xC0 stands for itself.
        std::uint32_t code = c;
        std::size_t length = 1;
        if (c >= 0xF0) code = c & 0x07, length = 4;
        else if (c >= 0xE0) code = c & 0x0F, length = 3;
        else if (c >= 0xC0) code = c & 0x1F, length = 2;
        // The second condition stops at the end of a text cut off inside a character. The later
        // jump by the full length then passes the end, which the outer loop's < test handles.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code <= 0xFF ? static_cast<std::uint8_t>(code) : static_cast<std::uint8_t>('?'));
        i += length;
    }
    return out;
}

// Draws 32 hex digits and puts dashes before digits 8, 12, 16 and 20, giving 36 characters. At
// digit 16 two random bits are kept under a fixed 8, so it comes out as 8, 9, a or b.
std::string NewGuid() {
    static std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
        int d = digit(device);
        if (i == 12) d = 4;                       // version 4
        if (i == 16) d = 8 | (d & 3);             // RFC 4122 variant
        guid += hex[d];
    }
    return guid;
}

// snprintf cuts off at the buffer's size instead of running over it. The callers pass float
// prices, whose largest value needs 42 characters here, so 64 are enough; 199 becomes "199.00".
std::string Fixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Appends `literal`, then `value` as a JSON string.
void Put(std::string& out, std::string_view literal, std::string_view value) {
    // The literal goes out unescaped, so it must already be correct JSON with its braces, commas
    // and colons. The value alone is quoted.
    out += literal;
    JsonText::AppendQuoted(value, out);
}

// Gives null both for a node that is no object and for a key that is absent. Text turns that null
// into an empty string, so nested reads need no test at each level.
const JsonObject* Member(const JsonObject& node, std::string_view key) {
    const JsonDict* dict = node.AsDict();
    return dict ? dict->Find(key) : nullptr;
}
std::string Text(const JsonObject* node) { return node ? node->ToString() : std::string(); }

// Malformed text becomes a default JsonObject instead of an exception. Callers judge the result by
// its AsDict, AsArray or members, so one broken preference or reply does not end a routine.
JsonObject Parse(const std::string& body) {
    try {
        return OstrelJson::Deserialize(std::string_view(body));
    } catch (const std::exception&) {
        return JsonObject();
    }
}

// Standard exceptions are swallowed, because a missing or failing blocker must not break off the
// payment check that wants to hide it.
void ShowBlocker(bool shown) {
    try {
        if (Engine::GameObject* blocker = UIElements::LoadingBlocker()) blocker->SetActive(shown);
    } catch (const std::exception&) {
    }
}

// The button has an empty callback: nobody waits for this prompt, unlike the one in ShowInfoPopup.
void Prompt(const std::string& title, const std::string& message) { NativePopup::Prompt(title, message, NativeButton{"OK", {}}); }

std::string ReadDetailsText() { return PlayerPrefs::GetString(YooKassaPurchaser::PENDING_DETAILS); }

// The details of every pending payment, as stored; any other shape reads as none.
std::vector<std::pair<std::string, YooKassaPurchaser::CreatedPayment>> ReadDetails() {
    std::vector<std::pair<std::string, YooKassaPurchaser::CreatedPayment>> all;
    const JsonObject root = Parse(ReadDetailsText());
    const JsonObject* list = &root;
    if (!list->AsArray()) return all;
    // An entry that is no object still yields a record, with five empty strings, since Member
    // returns null for it. SetPendingPurchases later drops it, because an empty id is not in a
    // list read by GetPendingPurchases.
    for (const JsonObject& entry : *list->AsArray()) {
        all.emplace_back(Text(Member(entry, "id")),
                         YooKassaPurchaser::CreatedPayment{Text(Member(entry, "amount")), Text(Member(entry, "currency")),
                                                           Text(Member(entry, "user_id")), Text(Member(entry, "product"))});
    }
    return all;
}

// Rewrites the whole list. The text starts as "[" with size 1, so the size test leaves out the
// comma before the first entry. Nothing is flushed here; SetPendingPurchases calls Save after it.
void WriteDetails(const std::vector<std::pair<std::string, YooKassaPurchaser::CreatedPayment>>& all) {
    std::string out = "[";
    for (const auto& [id, p] : all) {
        if (out.size() > 1) out += ',';
        Put(out, "{\"id\":", id);
        Put(out, ",\"amount\":", p.amount);
        Put(out, ",\"currency\":", p.currency);
        Put(out, ",\"user_id\":", p.userId);
        Put(out, ",\"product\":", p.productId);
        out += '}';
    }
    PlayerPrefs::SetString(YooKassaPurchaser::PENDING_DETAILS, out + "]");
}

}  // namespace

// What ReadCheck made of one status reply. A default value means no readable answer, and the texts
// stay empty where the reply lacks the field. paid and matches are separate, so a caller can tell
// a payment that is paid but wrong from one that is unpaid.
struct YooKassaPurchaser::CheckReply {
    bool answered = false;   // a readable reply came
    std::string id, status, productId;
    bool paid = false;
    bool matches = false;    // amount, currency, user and product are what was created
};

// ---- settings ----

std::string YooKassaPurchaser::ServiceAddress() {
    const auto settings = LoadSettingsAsset<PaymentServiceSettings>("PaymentService");
    if (!settings) return "";
    // Trailing slashes are removed because PAYMENTS_PATH begins with one; otherwise the joined
    // address would hold two in a row.
    std::string url = settings->BaseAddress;
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (HostOf(url).empty()) return "";
    if (StartsWith(url, "https://")) return url;
    // Plain http needs both the test flag and a loopback host. Otherwise the result is empty,
    // which makes Configured false and keeps the shop key from going out unencrypted.
    if (LoopbackAllowed() && IsLoopbackHttp(url)) return url;
    return "";
}

// The precondition for building requests: CheckRequest reads OstrelData's shop id and key and the
// service address on the assumption that they are there. InitInternal tests it before anything is
// sent.
bool YooKassaPurchaser::Configured() {
    const auto data = OstrelData::Instance();
    return data && !data->PaymentShopId.empty() && !data->PaymentSecretKey.empty() && !ServiceAddress().empty();
}

void YooKassaPurchaser::AllowLoopbackForTests(bool allow) { LoopbackAllowed() = allow; }

// ---- pending payments ----

std::vector<std::string> YooKassaPurchaser::GetPendingPurchases() {
    std::vector<std::string> ids;
    // A missing key reads as an empty list, and entries that are not strings or are empty are
    // skipped. The stored order is kept, so the newest payment is last, which
    // CheckPendingPurchases relies on.
    const JsonObject root = Parse(PlayerPrefs::GetString(PurchaseKeys::PENDING_PURCHASES, "[]"));
    if (const JsonArray* list = root.AsArray())
        for (const JsonObject& id : *list)
            if (auto text = id.StringValue(); text && !text->empty()) ids.push_back(*text);
    return ids;
}

// Replaces the list of pending ids and brings the details in line with it. A new payment's details
// must therefore be written first, as StoreResponse does, so that the Save at the end covers both.
void YooKassaPurchaser::SetPendingPurchases(const std::vector<std::string>& ids) {
    std::string out = "[";
    for (const std::string& id : ids) {
        if (out.size() > 1) out += ',';
        JsonText::AppendQuoted(id, out);
    }
    PlayerPrefs::SetString(PurchaseKeys::PENDING_PURCHASES, out + "]");
    auto details = ReadDetails();
    // Details whose payment is no longer listed are dropped. With details for "a" and "b" and the
    // list holding just "b", the record of "a" goes.
    std::erase_if(details, [&](const auto& entry) { return std::find(ids.begin(), ids.end(), entry.first) == ids.end(); });
    WriteDetails(details);
    // One flush after both keys are set, so the list and its details are saved together.
    PlayerPrefs::Save();
}

bool YooKassaPurchaser::IsPending(const std::string& paymentId) {
    const std::vector<std::string> ids = GetPendingPurchases();
    return std::find(ids.begin(), ids.end(), paymentId) != ids.end();
}

// Removes all occurrences of the id, and its details go with it through SetPendingPurchases. An
// unknown id changes nothing in the list.
void YooKassaPurchaser::RemovePendingPurchase(const std::string& paymentId) {
    std::vector<std::string> ids = GetPendingPurchases();
    std::erase(ids, paymentId);
    SetPendingPurchases(ids);
}

// Returns the first record with this id. Without a record the result is empty, and ReadCheck then
// leaves matches false, so the payment is not granted.
std::optional<YooKassaPurchaser::CreatedPayment> YooKassaPurchaser::GetCreatedPayment(const std::string& paymentId) {
    for (auto& [id, payment] : ReadDetails())
        if (id == paymentId) return payment;
    return std::nullopt;
}

// ---- start ----

YooKassaPurchaser::YooKassaPurchaser() = default;

// Both listeners capture this object, so they must be unregistered before it goes away.
YooKassaPurchaser::~YooKassaPurchaser() {
    if (_connectivityListener) ConnectionListener::RemovePersistentListener(*_connectivityListener);
    RemoveFocusListener();
}

// The routines use this object again after their waits, so they are started with _alive, a member
// of it, as their owner.
void YooKassaPurchaser::RunRoutine(Engine::Routine routine) { Engine::Routines::Start(std::move(routine), _alive); }

void YooKassaPurchaser::InitInternal() {
    if (!Configured()) {
        // Never chosen so; a build that forces it sells nothing rather than send the key elsewhere.
        Log::Error(TAG, "YooKassa Purchaser is not configured");
        Initializing = false;
        return;
    }
    // Offline, the purchaser stays uninitialized and leaves Initializing as it is. The listener
    // calls Start when the network returns.
    if (!ConnectionListener::Reachable()) {
        _connectivityListener = Listener<bool>([this](bool reachable) { OnConnectionStatusChanged(reachable); });
        ConnectionListener::AddPersistentListener(*_connectivityListener);
        return;
    }
    Start();
}

// Works once. The optional doubles as the flag that a start is still owed, so later connection
// changes find it empty and return. The listener is unregistered before the reset, because
// unregistering needs the object.
void YooKassaPurchaser::OnConnectionStatusChanged(bool reachable) {
    if (!reachable || !_connectivityListener) return;
    ConnectionListener::RemovePersistentListener(*_connectivityListener);
    _connectivityListener.reset();
    Start();
}

void YooKassaPurchaser::Start() {
    Currency = "RUB";
    Initialized = true;
    Initializing = false;
    Log::Info(TAG, "YooKassa Purchaser initialized");
    // Comes after Initialized is set, because CheckPendingPurchases returns at once without it and
    // payments left from an earlier run would go unchecked.
    CheckPendingPurchases();
}

// ---- requests ----

Engine::HttpRequest YooKassaPurchaser::CheckRequest(const std::string& paymentId) const {
    const auto data = OstrelData::Instance();
    Engine::HttpRequest request;
    request.method = "GET";
    // The id is put into the path unescaped. StoreResponse refuses ids with characters that would
    // change the path or start a query.
    request.url = ServiceAddress() + PAYMENTS_PATH + "/" + paymentId;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    // HTTP Basic authentication: the Base64 form of "shop id:key", here over Latin-1 bytes.
    request.headers.emplace_back("Authorization", "Basic " + OstrelEncryption::ToBase64(Latin1(data->PaymentShopId + ":" + data->PaymentSecretKey)));
    return request;
}

Engine::HttpRequest YooKassaPurchaser::CreateRequest(const QuenorProduct& product, const CreatedPayment& payment) const {
    // Built from a check request with an empty id to share its timeout and Authorization header;
    // the method and address are replaced right after.
    Engine::HttpRequest request = CheckRequest("");
    request.method = "POST";
    request.url = ServiceAddress() + PAYMENTS_PATH;
    // A fresh key for each call makes two purchases of one product two separate payments for the
    // service.
    request.headers.emplace_back("Idempotence-Key", NewGuid());
    request.headers.emplace_back("Content-Type", "application/json");
    std::string body;
    Put(body, "{\"amount\":{\"value\":", payment.amount);
    Put(body, ",\"currency\":", payment.currency);
    // The product id travels as the description, and ReadCheck reads it back from there to learn
    // what was bought. The leading brace closes the amount object.
    Put(body, "},\"capture\":\"True\",\"confirmation\":{\"type\":\"redirect\",\"url\":\"\"},\"description\":", product.Id);
    Put(body, ",\"metadata\":{\"user_id\":", payment.userId);
    body += "}}";
    request.body = std::move(body);
    return request;
}

// Fills the reply in stages: a failed or unreadable response leaves it unanswered, a JSON object
// gives id, status, product and paid, and matches comes last. It changes no stored state, so the
// callers decide what to grant or remove.
YooKassaPurchaser::CheckReply YooKassaPurchaser::ReadCheck(const Engine::HttpResponse& response, const std::string& paymentId) const {
    CheckReply reply;
    if (!response.Succeeded()) return reply;
    const JsonObject root = Parse(response.body);
    if (!root.AsDict()) return reply;
    reply.answered = true;
    reply.id = Text(Member(root, "id"));
    reply.status = Text(Member(root, "status"));
    reply.productId = Text(Member(root, "description"));
    // Requires a real JSON boolean; the string "true" leaves paid false.
    const JsonObject* paid = Member(root, "paid");
    reply.paid = paid && paid->Kind() == JsonKind::Boolean && paid->HeldBool();

    const std::optional<CreatedPayment> created = GetCreatedPayment(paymentId);
    const JsonObject* amount = Member(root, "amount");
    const JsonObject* metadata = Member(root, "metadata");
    // Stops with matches false but answered and paid as read. A paid payment whose details are
    // missing thus counts as a mismatch, not as unpaid.
    if (!created || reply.id != paymentId || !amount || !metadata) return reply;
    // Amounts are compared as numbers, because "199" may come back as "199.00". The tolerance of
    // 0.005 is half of the smallest unit, so 199.01 against 199 differs by 0.01 and fails.
    const auto value = JsonText::ParseDouble(Text(Member(*amount, "value")), JsonText::Float);
    const auto expected = JsonText::ParseDouble(created->amount, JsonText::Float);
    // The last condition asks for a product registered in this run, since a grant needs its
    // callback.
    reply.matches = value && expected && std::fabs(*value - *expected) < 0.005 && Text(Member(*amount, "currency")) == created->currency &&
                    Text(Member(*metadata, "user_id")) == created->userId && reply.productId == created->productId &&
                    FindProduct(reply.productId) != nullptr;
    return reply;
}

// ---- buying ----

void YooKassaPurchaser::BuyProductInternal(const std::string& productId) {
    // The product must be registered, because FindProduct's result is dereferenced directly.
    // StoreResponse takes a copy, so its wait does not depend on the registered object.
    _productId = productId;
    RunRoutine(StoreResponse(*FindProduct(productId)));
}

// Ends an attempt that failed at the HTTP level: the player sees the full message, while the
// purchase flow gets the short title as its reason.
void YooKassaPurchaser::EndCreation(const std::string& productId, const std::string& title, const std::string& message) {
    Prompt(title, message);
    OnPurchaseFailed(productId, IAPAttemptResult::PurchasingUnavailable, title);
}

Engine::Routine YooKassaPurchaser::StoreResponse(QuenorProduct product) {
    // The price is multiplied by RUBLE_FACTOR, so 1.99 becomes "199". These exact texts are both
    // sent and stored, which is what lets ReadCheck compare a later reply with them. A missing
    // user id becomes an empty string.
    CreatedPayment payment{JsonText::FormatSingle(product.Price * RUBLE_FACTOR), "RUB", UserIdentification::GetID().value_or(""), product.Id};
    auto op = Engine::Http::Send(CreateRequest(product, payment));
    // A local of the coroutine, so its destructor also runs when the routine is destroyed in the
    // middle of the wait.
    Engine::AbortUnlessDone abortIfStopped(op);
    Engine::WaitUntil answered([op] { return op->IsDone(); });
    co_await answered;
    const Engine::HttpResponse response = op->Response();

    // Tested before the general failure to give its own message: the service answered with an
    // error, so advice about the internet connection would mislead.
    if (response.result == Engine::HttpResult::ProtocolError) {
        Log::Error(TAG, "Creating the payment failed: " + response.error);
        EndCreation(product.Id, "Protocol Error", "An error occurred while processing your request. Please try again later.");
        co_return;
    }
    if (!response.Succeeded()) {
        Log::Error(TAG, "Creating the payment failed: " + response.error);
        EndCreation(product.Id, "Connection Error", "Please check your internet connection and try again");
        co_return;
    }
    const JsonObject root = Parse(response.body);
    const std::string paymentId = Text(Member(root, "id"));
    const JsonObject* confirmation = Member(root, "confirmation");
    const std::string page = confirmation ? Text(Member(*confirmation, "confirmation_url")) : "";
    // The id later becomes part of a request path, so an empty one or one with a separator,
    // percent sign, space or backslash is refused. Nothing has been stored yet, so a refused
    // payment is not checked later.
    if (paymentId.empty() || paymentId.find_first_of("/?#% \\") != std::string::npos) {
        Log::Error(TAG, "The payment service's reply has no usable payment id");
        OnPurchaseFailed(product.Id, IAPAttemptResult::Unknown, "Unreadable reply");
        co_return;
    }
    // The page comes from the reply, so it is held to https and to the host of the configured
    // service before the browser gets it. HostOf ignores case and port on both sides.
    if (!StartsWith(page, "https://") || HostOf(page) != HostOf(ServiceAddress()) || !URLOpener::IsOpenableAddress(page)) {
        Log::Error(TAG, "The payment page of " + paymentId + " is not on the payment service; not opened");
        OnPurchaseFailed(product.Id, IAPAttemptResult::Unknown, "Unreadable reply");
        co_return;
    }
    Log::Info(TAG, "Payment created: " + paymentId);
    _lastPaymentId = paymentId;
    // The payment is stored before the browser opens, so a game that is closed meanwhile still
    // finds it at its next start. Details go first, then the id, whose setter saves both.
    auto details = ReadDetails();
    details.emplace_back(paymentId, payment);
    WriteDetails(details);
    std::vector<std::string> pending = GetPendingPurchases();
    pending.push_back(paymentId);
    SetPendingPurchases(pending);

    // Makes the check on return look at the newest payment alone and lets it show a popup if it
    // gets no result.
    _redirectedToStore = true;
    RemoveFocusListener();
    _focusListener = Listener<bool>([this](bool focused) {
        // Opening the browser can report a loss of focus first; the listener ignores that and acts
        // on the first return.
        if (!focused) return;
        RemoveFocusListener();
        CheckPendingPurchases();
    });
    // Registered before the page opens, so a focus change caused by opening it is not missed.
    BaseEngineHub::AddFocusListener(*_focusListener);
    URLOpener::Open(page);
}

// May be called at any time: with no listener registered it does nothing. Unregistering comes
// before the reset because it needs the object.
void YooKassaPurchaser::RemoveFocusListener() {
    if (!_focusListener) return;
    BaseEngineHub::RemoveFocusListener(*_focusListener);
    _focusListener.reset();
}

// ---- checks ----

void YooKassaPurchaser::CheckPendingPurchases() {
    if (!Initialized || !ConnectionListener::Reachable()) return;
    Log::Info(TAG, "Checking pending purchases");
    const std::vector<std::string> pending = GetPendingPurchases();
    if (pending.empty()) return;
    // After a redirect just the newest id is checked. Otherwise the loop below starts one routine
    // per id, and these run side by side, unlike Restore, which waits for each in turn.
    if (_redirectedToStore) {
        RunRoutine(PurchaseCheckAsync(pending.back()));
        return;
    }
    for (const std::string& id : pending) RunRoutine(PurchaseCheckAsync(id));
}

Engine::Routine YooKassaPurchaser::PurchaseCheckAsync(std::string paymentId) {
    // Read before the first request, because another check may remove the payment and its details
    // during the wait. The reply's product is the fallback when no details exist.
    const std::string createdFor = GetCreatedPayment(paymentId) ? GetCreatedPayment(paymentId)->productId : "";
    // Counts the replies without a result. Failures 1, 2 and 3 each wait a second and ask again;
    // the fourth gives up, so MAX_CHECK_RETRIES = 3 means four requests.
    for (int failures = 0;;) {
        auto op = Engine::Http::Send(CheckRequest(paymentId));
        Engine::AbortUnlessDone abortIfStopped(op);
        Engine::WaitUntil answered([op] { return op->IsDone(); });
        co_await answered;
        const CheckReply reply = ReadCheck(op->Response(), paymentId);
        const std::string productId = createdFor.empty() ? reply.productId : createdFor;
        Log::Info(TAG, "Purchase id: " + reply.id + ", status: " + reply.status);

        if (reply.paid) {
            if (!IsPending(paymentId)) co_return;   // settled by another check
            // A paid but mismatched payment is reported and removed, so later starts do not ask
            // for it again.
            if (!reply.matches) {
                Log::Error(TAG, "Payment " + paymentId + " does not match what was created; not granted");
                OnPurchaseFailed(productId, IAPAttemptResult::SignatureInvalid, "Payment does not match");
                RemovePendingPurchase(paymentId);
                co_return;
            }
            Log::Info(TAG, "Purchase Succeeded");
            // Granted first and removed second: if the process ends in between, the payment is
            // still listed and the next start finds it.
            OnPurchaseSucceeded(reply.productId, paymentId, "", false);
            RemovePendingPurchase(paymentId);
            co_return;
        }
        // A request that failed has an empty status, so lost connections and unpaid payments share
        // the same retries.
        if (reply.status.empty() || reply.status == "pending") {
            if (++failures <= MAX_CHECK_RETRIES) {
                Engine::WaitForSeconds second(1);
                co_await second;
                continue;
            }
            // Only a player who was sent to the payment page sees the popup. Checks at start give
            // up silently. The id stays pending either way, so a restore can still find it.
            if (_redirectedToStore) {
                ShowBlocker(false);
                Engine::Routine popup = ShowInfoPopup(
                    "Error", "Failed to retrieve purchase data. Please use Restore Purchases button in settings if you have already made a purchase.");
                _redirectedToStore = false;
                RunRoutine(std::move(popup));
            }
            co_return;
        }
        Log::Info(TAG, "Purchase Failed");
        OnPurchaseFailed(productId, IAPAttemptResult::Unknown, reply.status);
        // Other statuses are reported as failures too, but their ids stay listed for a later
        // check.
        if (reply.status == "canceled") RemovePendingPurchase(paymentId);   // a cancelled payment never becomes paid
        co_return;
    }
}

// The flag is shared, not a local of the coroutine, because the button's callback may outlive the
// coroutine's frame.
Engine::Routine YooKassaPurchaser::ShowInfoPopup(std::string title, std::string message) {
    auto dismissed = std::make_shared<bool>(false);
    NativePopup::Prompt(title, message, NativeButton{"OK", [dismissed] { *dismissed = true; }});
    Engine::WaitUntil closed([dismissed] { return *dismissed; });
    // Skips the wait if the prompt was already dismissed inside the call.
    if (!*dismissed) co_await closed;
}

// ---- restore ----

void YooKassaPurchaser::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) {
    // A purchaser that has not started yet gives the same answer as a missing network.
    if (!Initialized || !ConnectionListener::Reachable()) {
        if (callback) callback(RestorePurchasesResult::NoConnection);
        return;
    }
    if (GetPendingPurchases().empty()) {
        Log::Info(TAG, "Nothing to restore.");
        if (callback) callback(RestorePurchasesResult::NothingToRestore);
        return;
    }
    RunRoutine(Restore(std::move(callback)));
}

// Asks once, without retries, and writes its outcome to the shared result, since a routine hands
// no value back to Restore. Unknown is set first, so an early exit reads as no answer. The id is
// not removed here; Restore does that from the result.
Engine::Routine YooKassaPurchaser::PurchaseCheck(std::string paymentId, std::shared_ptr<IAPAttemptResult> result) {
    *result = IAPAttemptResult::Unknown;
    auto op = Engine::Http::Send(CheckRequest(paymentId));
    Engine::AbortUnlessDone abortIfStopped(op);
    Engine::WaitUntil answered([op] { return op->IsDone(); });
    co_await answered;
    const CheckReply reply = ReadCheck(op->Response(), paymentId);
    if (!reply.answered) co_return;
    if (reply.paid) {
        if (!reply.matches) {
            Log::Error(TAG, "Payment " + paymentId + " does not match what was created; not granted");
            *result = IAPAttemptResult::SignatureInvalid;
            co_return;
        }
        Log::Info(TAG, "Purchase Succeeded");
        // Calls the product's main callback directly, not through OnPurchaseSucceeded. If another
        // check has settled the payment, no callback runs, but the result is still Succeeded.
        if (const QuenorProduct* product = IsPending(paymentId) ? FindProduct(reply.productId) : nullptr) {   // else granted by another check
            const Transaction transaction{reply.productId, paymentId, "", true, IAPAttemptResult::Succeeded};
            // An exception from the game's callback is logged and does not stop the restore. The
            // result stays Succeeded, so Restore removes the id.
            try {
                if (auto* withTransaction = std::get_if<QuenorProduct::TransactionCallback>(&product->OnCompletedBuying); withTransaction && *withTransaction)
                    (*withTransaction)(transaction);
                else if (auto* plain = std::get_if<QuenorProduct::PlainCallback>(&product->OnCompletedBuying); plain && *plain)
                    (*plain)();
            } catch (const std::exception& e) {
                Log::Error(TAG, std::string("The main purchase callback failed: ") + e.what());
            }
        }
        *result = IAPAttemptResult::Succeeded;
        co_return;
    }
    // This choice decides whether the id survives: Restore keeps it for ExistingPurchasePending
    // and drops it for the two other results. A readable reply without a status therefore counts
    // as pending.
    if (reply.status.empty() || reply.status == "pending" || reply.status == "waiting_for_capture") *result = IAPAttemptResult::ExistingPurchasePending;
    else if (reply.status == "canceled") *result = IAPAttemptResult::UserCancelled;
    else *result = IAPAttemptResult::PaymentDeclined;
}

Engine::Routine YooKassaPurchaser::Restore(std::function<void(RestorePurchasesResult)> callback) {
    // Iterates over a copy of the list, so RemovePendingPurchase can rewrite the stored one during
    // the loop.
    for (const std::string& id : GetPendingPurchases()) {
        Log::Info(TAG, "Restoring purchase: " + id);
        auto result = std::make_shared<IAPAttemptResult>(IAPAttemptResult::Unknown);
        // Each check is awaited before the next begins, so the callback at the end runs after the
        // last one.
        Engine::WaitForRoutine checked(Engine::Routines::Start(PurchaseCheck(id, result), _alive));
        co_await checked;
        if (*result == IAPAttemptResult::ExistingPurchasePending) {
            Log::Info(TAG, "Purchase is pending: " + id);
            continue;
        }
        if (*result == IAPAttemptResult::Unknown) {
            // No answer in time: the payment may still be paid, so it is checked again later.
            Log::Warning(TAG, "No answer for purchase, kept: " + id);
            continue;
        }
        // Reached by settled payments: granted, cancelled, declined or mismatched. Without the
        // removal they would be checked again at the next start.
        RemovePendingPurchase(id);
        if (*result != IAPAttemptResult::Succeeded)
            Log::Warning(TAG, "Failed to restore purchase: " + id + " Result: " + ToString(*result));
    }
    Log::Info(TAG, "Restored purchases.");
    // Succeeded means that the list was worked through, even if some payments were kept or
    // refused.
    if (callback) callback(RestorePurchasesResult::Succeeded);
}

// ---- prices ----

float YooKassaPurchaser::GetProductPrice(const std::string& productId) {
    const QuenorProduct* product = FindProduct(productId);
    // A registered price of 9.99 gives 999; an unknown id gives the negative marker instead of a
    // price.
    return product ? product->Price * RUBLE_FACTOR : PRICE_NOT_REGISTERED;
}

std::string YooKassaPurchaser::GetProductPriceString(const std::string& productId) {
    const QuenorProduct* product = FindProduct(productId);
    // Gives "199.00 RUB" for a price of 1.99 once Start has set the currency. The unknown
    // product's text repeats PRICE_NOT_REGISTERED with two decimals.
    return (product ? Fixed2(product->Price * RUBLE_FACTOR) : std::string("-0.02")) + " " + Currency;
}

}  // namespace Quenor::Ostrel

// Type descriptions of YooKassaPurchaser.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(PaymentServiceSettings, "Quenor.Ostrel.PaymentServiceSettings") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(BaseAddress);
}
LEXORA_TYPE(YooKassaPurchaser, "Quenor.Ostrel.YooKassaPurchaser") { t.Module("Quenor.Ostrel").Base<BasePurchaserController>(); }
}  // namespace Quenor::Ostrel
