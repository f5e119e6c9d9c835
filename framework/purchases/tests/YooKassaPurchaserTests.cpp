/*
 * Tests YooKassaPurchaser over real HTTP against PaymentService, a scripted service on a loopback
 * server. A buy posts a payment, stores its id as pending and opens the confirmation page through
 * URLOpener; the payment is then checked when the game regains focus, at the next Init or on
 * RestorePurchases. Tests script the check replies by payment id before triggering the check.
 * Settle alternates between waiting for HTTP and running frames, so replies are in before the
 * routines go on. Results gather in seen, and pending ids live in PlayerPrefs, which lets Start
 * act as a later run of the game.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/URLOpener.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/NativePopup.h"
#include "framework/platform/tests/AnsweringNativePopup.h"
#include "framework/purchases/Purchaser.h"
#include "framework/purchases/YooKassaPurchaser.h"
#include "framework/user/UserIdentification.h"

namespace Quenor::Ostrel {
namespace {

using namespace std::chrono_literals;
using Engine::PlayerPrefs;
using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;

// The literal is split after the escape because c is a hex digit and would otherwise be read as
// part of it.
constexpr const char* SECRET = "s\xC3\xA9" "cret";   // "sécret": sent as ISO-8859-1
constexpr const char* BASIC = "Basic c2hvcC0xOnPpY3JldA==";

// The payment service: creates payments "pay-1", "pay-2" …; each check answers the next scripted
// reply of that payment (the last one again once the script runs out), or nothing when told to.
class PaymentService {
public:
    // One scripted check reply. The defaults match a payment for lxcp480, so a script names only
    // what differs: {"succeeded", true} is a correct payment, while a third value of "1.00" makes
    // the amount wrong.
    struct Check {
        std::string status;
        bool paid = false;
        std::string amount = "199.00", currency = "RUB", user;   // user empty: the creating user
    };

    PaymentService()
        : server([this](const ReceivedRequest& q) { return Answer(q); }) {}

    // Handles each request under the lock, as the tests read the same data from their own thread.
    // The request is recorded before anything else, so it counts even when the service stays
    // silent or answers 404.
    std::optional<Reply> Answer(const ReceivedRequest& q) {
        std::lock_guard lock(mutex);
        requests.push_back(q);
        if (silent) return std::nullopt;
        if (q.method == "POST" && q.path == "/v3/payments") {
            // A fixed reply returns before an id is allotted, so created, users and products stay
            // as they were.
            if (!createReply.empty()) return Reply{200, createReply};
            const std::string id = "pay-" + std::to_string(++created);
            // 11 is the length of the searched text, so the cut starts at the value and runs to
            // the next quote. The description below works the same with 15:
            // "description":"lxcp480" yields lxcp480. Both keys must be in the body, as a failed
            // search is not handled.
            const std::size_t user = q.body.find("\"user_id\":\"");
            users[id] = q.body.substr(user + 11, q.body.find('"', user + 11) - user - 11);
            const std::size_t desc = q.body.find("\"description\":\"");
            products[id] = q.body.substr(desc + 15, q.body.find('"', desc + 15) - desc - 15);
            return Reply{200, R"({"id":")" + id + R"(","status":"pending","confirmation":{"type":"redirect","confirmation_url":"https://127.0.0.1/pay/)" + id + R"("}})"};
        }
        const std::string prefix = "/v3/payments/";
        if (q.method == "GET" && q.path.rfind(prefix, 0) == 0) {
            const std::string id = q.path.substr(prefix.size());
            auto& script = scripts[id];
            // A payment without a script is answered 404, so a test must script an id before it is
            // checked.
            if (script.empty()) return Reply{404, "{}"};
            const Check c = script.front();
            // The last entry is never removed: {{"pending"}} answers pending to every check, while
            // two pending entries and a succeeded one answer in that order and then stay at
            // succeeded.
            if (script.size() > 1) script.pop_front();
            return Reply{200, R"({"id":")" + id + R"(","status":")" + c.status + R"(","paid":)" + (c.paid ? "true" : "false") +
                                  R"(,"amount":{"value":")" + c.amount + R"(","currency":")" + c.currency + R"("},"description":")" +
                                  products[id] + R"(","metadata":{"user_id":")" + (c.user.empty() ? users[id] : c.user) + R"("}})"};
        }
        return Reply{404, "{}"};
    }
    void Script(const std::string& id, std::deque<Check> checks) {
        std::lock_guard lock(mutex);
        scripts[id] = std::move(checks);
    }
    // Returns a copy taken under the lock, so a test can walk it while requests still arrive.
    std::vector<ReceivedRequest> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Counts the checks of exactly this id, as the whole path is compared: pay-1 does not match
    // pay-10. It takes the lock through Requests, so it must not be called with the mutex held.
    int Checks(const std::string& id) {
        int n = 0;
        for (const auto& q : Requests()) n += q.path == "/v3/payments/" + id;
        return n;
    }

    std::mutex mutex;
    std::vector<ReceivedRequest> requests;
    std::map<std::string, std::deque<Check>> scripts;
    std::map<std::string, std::string> users, products;
    std::string createReply;
    int created = 0;
    std::atomic<bool> silent{false};
    // Declared last, so it is built after the data its handler uses and destroyed before it.
    LoopbackServer server;
};

// What one product's callbacks received: main from the callback registered at Init, extra from the
// one passed to BuyProduct. Only lxcp480 fills main, since lxremoveads counts in removeAds
// instead.
struct YooSeen {
    std::vector<Transaction> main;
    std::vector<IAPAttemptResult> extra;
};

class YooKassaTest : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        data = std::make_unique<Testing::TemporaryDataFolder>();
        data->Write("ResourceData.json", R"({"BuildStore":"PlayStore","IAPAvailable":true})");
        WriteSettings(service.server.Url(""));
        ::setenv("LEXORA_PaymentSecretKey", SECRET, 1);
        // The local server speaks plain http, which is accepted only for loopback addresses and
        // only with this switch on.
        YooKassaPurchaser::AllowLoopbackForTests(true);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Reports success without starting a browser; a test that needs the launched address
        // installs its own launcher.
        URLOpener::SetLauncher([](const std::vector<std::string>&) { return true; });
        popups = Testing::AnsweringNativePopup::Install();
        UserIdentification::Init();
        Frames(2);
        user = UserIdentification::GetID().value_or("");
    }
    void TearDown() override {
        // Releases the back-end first, then lets open requests finish before the singletons and
        // settings they may rely on are reset.
        purchaser.reset();
        Engine::Http::WaitIdle(5s);
        Purchaser::Reset();
        URLOpener::Reset();
        NativePopup::Reset();
        ConnectionListener::Reset();
        UserIdentification::Reset();
        YooKassaPurchaser::AllowLoopbackForTests(false);
        ::unsetenv("LEXORA_PaymentSecretKey");
        Engine::Application::SetInternetReachability(std::nullopt);
        data.reset();
        KernelTest::TearDown();
    }
    // Points the back-end at a service address. The reset at the end makes the next read take the
    // new files, so a test can switch addresses in the middle of a run.
    void WriteSettings(const std::string& url) {
        data->Write("OstrelData.json", R"({"PaymentShopId":"shop-1"})");
        data->Write("PaymentService.json", R"({"BaseAddress":")" + url + "\"}");
        OstrelData::Reset();
    }

    // A run of the game: a new back-end over the same preferences.
    void Start() {
        // Used directly and not through Purchaser, so a test can drop the object and start another
        // over the same preferences. Init already checks payments left pending, so their scripts
        // must be set before this call.
        purchaser = std::make_shared<YooKassaPurchaser>();
        purchaser->Init({QuenorProduct("lxcp480", ProductType::Consumable, 1.99f,
                                       QuenorProduct::TransactionCallback([this](const Transaction& t) { seen["lxcp480"].main.push_back(t); })),
                         QuenorProduct("lxremoveads", ProductType::NonConsumable, 9.99f, QuenorProduct::PlainCallback([this] { ++removeAds; }))});
        Settle();
    }
    void Buy(const std::string& id) {
        purchaser->BuyProduct(id, [this, id](IAPAttemptResult r) { seen[id].extra.push_back(r); });
        Settle();
    }
    // Lets every request answer and the routines go on, a second of game time per step.
    void Settle(int steps = 8) {
        for (int i = 0; i < steps; ++i) {
            // Waits first, so that the frame after it finds the replies already in. A failed wait
            // leaves only Settle; the calling test goes on.
            ASSERT_TRUE(Engine::Http::WaitIdle(10s));
            Frames(1, 1.0);
        }
    }
    void ReturnToGame() {
        // Focus must be lost before it can be regained; the regain is what triggers the payment
        // check.
        Engine::Application::NotifyFocus(false);
        Engine::Application::NotifyFocus(true);
        Settle();
    }
    // Counts exact titles only, so "Protocol Error" and "Connection Error" are not included.
    int ErrorDialogs() const {
        int n = 0;
        for (const auto& title : popups->titles) n += title == "Error";
        return n;
    }

    PaymentService service;
    std::unique_ptr<Testing::TemporaryDataFolder> data;
    std::shared_ptr<YooKassaPurchaser> purchaser;
    std::shared_ptr<Testing::AnsweringNativePopup> popups;
    std::map<std::string, YooSeen> seen;
    int removeAds = 0;
    std::string user;
};

TEST_F(YooKassaTest, ABuyCreatesAPaymentAndStoresItBeforeTheBrowserOpens) {
    std::vector<std::string> pendingWhenOpened, opened;
    URLOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        // Read at the moment of launch and overwritten by each one. After the second buy it holds
        // pay-1 and pay-2, which shows that pay-2 was stored before its page opened.
        pendingWhenOpened = YooKassaPurchaser::GetPendingPurchases();
        opened.push_back(argv.at(0) + " " + argv.at(1));
        return true;
    });
    Engine::Debug::Capture log;
    Start();
    ASSERT_TRUE(purchaser->Initialized);
    EXPECT_EQ(purchaser->GetProductPriceString("lxcp480"), "199.00 RUB");
    // An id that was not registered at Init gives -0.02.
    EXPECT_EQ(purchaser->GetProductPriceString("nothing"), "-0.02 RUB");
    EXPECT_FLOAT_EQ(purchaser->GetProductPrice("lxcp480"), 199.0f);

    Buy("lxcp480");
    Buy("lxcp480");
    const auto requests = service.Requests();
    // Just the two creates: Init had nothing pending to check, and without a return to the game no
    // check is sent.
    ASSERT_EQ(requests.size(), 2u);
    const ReceivedRequest& q = requests[0];
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, "/v3/payments");
    EXPECT_EQ(q.headers.at("authorization"), BASIC);
    EXPECT_EQ(q.headers.at("content-type"), "application/json");
    EXPECT_EQ(q.body, R"({"amount":{"value":"199","currency":"RUB"},"capture":"True","confirmation":{"type":"redirect","url":""},)"
                      R"("description":"lxcp480","metadata":{"user_id":")" + user + "\"}}");
    EXPECT_EQ(q.headers.at("idempotence-key").size(), 36u);
    EXPECT_NE(q.headers.at("idempotence-key"), requests[1].headers.at("idempotence-key")) << "a new key per payment";
    EXPECT_EQ(pendingWhenOpened, (std::vector<std::string>{"pay-1", "pay-2"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"xdg-open https://127.0.0.1/pay/pay-1", "xdg-open https://127.0.0.1/pay/pay-2"}));
    EXPECT_TRUE(seen["lxcp480"].extra.empty()) << "the attempt waits for the player's return";
    // A leading part of the encoded credentials is enough to find them in a log line. The secret
    // is searched for in plain form as well.
    EXPECT_FALSE(log.Contains("c2hvcC0x")) << "no authorization in the log";
    EXPECT_FALSE(log.Contains(SECRET));
    EXPECT_FALSE(log.Contains("confirmation_url")) << "no reply body in the log";
}

TEST_F(YooKassaTest, ReturningChecksOnlyTheLastPaymentAndGrantsIt) {
    Start();
    Buy("lxcp480");
    // Scripted after the buy but before the return, as the check goes out when focus comes back.
    service.Script("pay-1", {{"succeeded", true}});
    ReturnToGame();
    EXPECT_EQ(service.Checks("pay-1"), 1);
    ASSERT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded}));
    ASSERT_EQ(seen["lxcp480"].main.size(), 1u);
    EXPECT_EQ(seen["lxcp480"].main[0].TransactionId, "pay-1");
    // A granted payment must leave no record behind, or a later run would check it again.
    EXPECT_TRUE(YooKassaPurchaser::GetPendingPurchases().empty());
    EXPECT_FALSE(YooKassaPurchaser::GetCreatedPayment("pay-1"));

    ReturnToGame();
    EXPECT_EQ(service.Checks("pay-1"), 1) << "the focus listener is gone";
}

TEST_F(YooKassaTest, ChecksEndByTheirAnswer) {
    struct Case {
        const char* name;
        std::deque<PaymentService::Check> script;
        std::vector<IAPAttemptResult> extra;
        int requests, errorDialogs;
        bool stillPending;
    };
    // Pending is retried up to four checks; then an error dialog appears, the attempt gets no
    // result and the payment stays stored. Any other status here ends the checks at once and
    // removes the payment. A paid reply must also match in amount, currency and user, or it ends
    // as SignatureInvalid.
    const Case cases[] = {
        {"pending four times", {{"pending"}}, {}, 4, 1, true},
        {"pending, then paid", {{"pending"}, {"pending"}, {"succeeded", true}}, {IAPAttemptResult::Succeeded}, 3, 0, false},
        {"canceled", {{"canceled"}}, {IAPAttemptResult::Unknown}, 1, 0, false},
        {"paid another amount", {{"succeeded", true, "1.00"}}, {IAPAttemptResult::SignatureInvalid}, 1, 0, false},
        {"paid in another currency", {{"succeeded", true, "199.00", "USD"}}, {IAPAttemptResult::SignatureInvalid}, 1, 0, false},
        {"paid by another user", {{"succeeded", true, "199.00", "RUB", "someone-else"}}, {IAPAttemptResult::SignatureInvalid}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the pending payment the first case leaves behind, which the next Start would
        // otherwise check again.
        PlayerPrefs::DeleteAll();
        popups->titles.clear();
        seen.clear();
        Start();
        // The service lives through all cases and keeps counting, so the id is worked out from
        // created: pay-1 for the first case, pay-2 for the second.
        const std::string id = "pay-" + std::to_string(service.created + 1);
        service.Script(id, c.script);
        Buy("lxcp480");
        ReturnToGame();
        // Eight more steps after those in ReturnToGame, so that a check beyond the expected number
        // would have time to show up in the count.
        Settle();
        EXPECT_EQ(seen["lxcp480"].extra, c.extra);
        EXPECT_EQ(service.Checks(id), c.requests);
        EXPECT_EQ(ErrorDialogs(), c.errorDialogs);
        EXPECT_EQ(!YooKassaPurchaser::GetPendingPurchases().empty(), c.stillPending);
        const bool granted = c.extra == std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded};
        // Both callbacks must fire equally often: once each for a final answer, not at all while
        // the payment is pending.
        ASSERT_EQ(seen["lxcp480"].main.size(), c.extra.size()) << "a Transaction callback hears failures too";
        if (!c.extra.empty()) {
            EXPECT_EQ(seen["lxcp480"].main[0].Result == IAPAttemptResult::Succeeded, granted);
        }
    }
}

TEST_F(YooKassaTest, PendingPaymentsAreCheckedAgainByTheNextRun) {
    Start();
    Buy("lxcp480");
    Buy("lxremoveads");
    purchaser.reset();   // the player left for the browser and the game was closed
    // Anything not saved by the time of the buy is lost here, so the next Start finds only ids
    // that were written out.
    PlayerPrefs::Reload();   // the next process reads what reached the disk
    service.Script("pay-1", {{"succeeded", true}});
    service.Script("pay-2", {{"pending"}});

    Start();
    EXPECT_EQ(service.Checks("pay-1"), 1);
    // The retry limit is the same four checks as after a return to the game, but the player sees
    // no dialog.
    EXPECT_EQ(service.Checks("pay-2"), 4);
    ASSERT_EQ(seen["lxcp480"].main.size(), 1u);
    EXPECT_TRUE(seen["lxcp480"].main[0].IsRestored);
    EXPECT_EQ(seen["lxcp480"].main[0].TransactionId, "pay-1");
    // The granted pay-1 is gone, while pay-2 stays for yet another run.
    EXPECT_EQ(YooKassaPurchaser::GetPendingPurchases(), (std::vector<std::string>{"pay-2"}));
    EXPECT_EQ(ErrorDialogs(), 0) << "the dialog is for a player just back from the payment page";
}

TEST_F(YooKassaTest, RestoreSettlesPendingPaymentsWithoutBlocking) {
    Start();
    RestorePurchasesResult answer{};
    purchaser->RestorePurchases([&](RestorePurchasesResult r) { answer = r; });
    // Read without running a frame: with nothing pending, the answer has to come within the call.
    EXPECT_EQ(answer, RestorePurchasesResult::NothingToRestore);
    EXPECT_TRUE(service.Requests().empty()) << "nothing pending, nothing sent";

    Buy("lxremoveads");
    Buy("lxcp480");
    Buy("lxcp480");
    // 999.00 is the amount expected for lxremoveads; the default 199.00 belongs to lxcp480 and
    // would not be granted.
    service.Script("pay-1", {{"succeeded", true, "999.00"}});
    service.Script("pay-2", {{"waiting_for_capture"}});
    service.Script("pay-3", {{"canceled"}});
    bool answered = false;
    purchaser->RestorePurchases([&](RestorePurchasesResult r) {
        answered = true;
        answer = r;
    });
    EXPECT_FALSE(answered) << "the checks run over frames";
    Settle();
    ASSERT_TRUE(answered);
    // One granted payment is enough for Succeeded, though pay-2 is still waiting and pay-3 was
    // cancelled. Only the waiting one remains pending.
    EXPECT_EQ(answer, RestorePurchasesResult::Succeeded);
    EXPECT_EQ(removeAds, 1);
    EXPECT_EQ(YooKassaPurchaser::GetPendingPurchases(), (std::vector<std::string>{"pay-2"}));
}

TEST_F(YooKassaTest, ASilentServiceKeepsThePayment) {
    Start();
    Buy("lxcp480");
    // Switched on after the buy, so the payment is created normally and only its check goes
    // unanswered. Restoring still calls back, and the payment is kept because nothing is known of
    // its outcome.
    service.silent = true;
    bool answered = false;
    purchaser->RestorePurchases([&](RestorePurchasesResult) { answered = true; });
    Settle(2);
    EXPECT_TRUE(answered);
    EXPECT_EQ(YooKassaPurchaser::GetPendingPurchases(), (std::vector<std::string>{"pay-1"}));
}

TEST_F(YooKassaTest, AnUnusableCreateReplyEndsTheAttempt) {
    struct Case {
        const char* reply;
        IAPAttemptResult result;
    };
    // Apart from the text that is not JSON, each reply has a single bad part: a foreign host, http
    // in place of https, or an id with path characters, which would alter the address of later
    // checks.
    const Case cases[] = {
        {"not json", IAPAttemptResult::Unknown},
        {R"({"id":"pay-9","confirmation":{"confirmation_url":"https://elsewhere.example/pay"}})", IAPAttemptResult::Unknown},
        {R"({"id":"pay-9","confirmation":{"confirmation_url":"http://127.0.0.1/pay"}})", IAPAttemptResult::Unknown},
        {R"({"id":"../x","confirmation":{"confirmation_url":"https://127.0.0.1/pay"}})", IAPAttemptResult::Unknown},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        seen.clear();
        service.createReply = c.reply;
        Buy("lxcp480");
        EXPECT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{c.result}));
        // A rejected reply must neither open a page nor leave a pending id.
        EXPECT_TRUE(URLOpener::Opened().empty());
        EXPECT_TRUE(YooKassaPurchaser::GetPendingPurchases().empty());
    }
}

TEST_F(YooKassaTest, CreateErrorsShowTheirDialogAndFail) {
    Start();
    service.createReply = "";
    // The extra path segment keeps the request from matching a route in Answer, which then falls
    // through to its 404. The purchaser is not restarted, so each buy has to read the address
    // anew.
    WriteSettings(service.server.Url("/missing"));   // answers 404
    Buy("lxcp480");
    WriteSettings("http://127.0.0.1:1");             // refused
    Buy("lxcp480");
    EXPECT_EQ(popups->titles, (std::vector<std::string>{"Protocol Error", "Connection Error"}));
    EXPECT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::PurchasingUnavailable, IAPAttemptResult::PurchasingUnavailable}));
}

TEST_F(YooKassaTest, OnlyAConfiguredHttpsServiceIsChosen) {
    struct Case {
        const char* url;
        bool loopbackAllowed, key, configured;
    };
    const Case cases[] = {
        {"https://pay.example", false, true, true},
        {"https://pay.example", false, false, false},
        {"http://pay.example", true, true, false},
        {"http://127.0.0.1:8080", false, true, false},
        {"http://127.0.0.1:8080", true, true, true},
        {"", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WriteSettings(c.url);
        YooKassaPurchaser::AllowLoopbackForTests(c.loopbackAllowed);
        if (c.key) ::setenv("LEXORA_PaymentSecretKey", SECRET, 1);
        else ::unsetenv("LEXORA_PaymentSecretKey");
        // Repeated because WriteSettings did its reset before the environment was changed.
        OstrelData::Reset();
        EXPECT_EQ(YooKassaPurchaser::Configured(), c.configured);
    }
    ::unsetenv("LEXORA_PaymentSecretKey");
    OstrelData::Reset();
    // Drops the current back-end so that Instance chooses again, now without a key.
    Purchaser::Reset();
    EXPECT_EQ(dynamic_cast<YooKassaPurchaser*>(&Purchaser::Instance()), nullptr) << "no key, no card payments";
}

}  // namespace
}  // namespace Quenor::Ostrel
