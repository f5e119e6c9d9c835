/*
 * Plays purchases from Init to the stored records and revenue reports against a simulated store.
 * The PurchaseFlow fixture resets the shared state around each test, puts recorders in place of
 * analytics and attribution, and collects in seen what the callbacks heard. The simulator answers
 * a sale on a later frame, so tests pump Frames between an action and its checks; a check placed
 * before them asserts that nothing has happened yet. Restart plays a new run over the same
 * preferences and store folder. ScriptedStore does without the simulator and drives the flow's own
 * arithmetic directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/OnlineServices.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/StoreSimulator.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/ResourceData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/purchases/LoadingIndicator.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/purchases/MainPurchaser.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/SessionTracker.h"

namespace Quenor::Ostrel {
namespace {

using Engine::PlayerPrefs;
using Engine::Purchasing::StoreSimulator;

// The arguments of one LogIAPEvent call: local is the revenue in the store's currency, usd the
// same sale in dollars.
struct RecordedIap {
    std::string transactionId, product, currency;
    float local = 0, usd = 0;
    int count = 0;
};

// Keeps what the purchase flow reports, so tests can check it afterwards. Events and sales stay in
// call order, while a user property keeps its last value.
class RecordingAnalytics : public AnalyticsManagerPlaceholder {
public:
    std::vector<std::pair<std::string, EventParams>> events;
    std::vector<RecordedIap> iaps;
    std::map<std::string, std::string> properties;

    // Both overloads fill one list, so an event without parameters keeps its place in the order.
    void LogEvent(const std::string& name) override { events.emplace_back(name, EventParams{}); }
    void LogEvent(const std::string& name, const EventParams& params) override { events.emplace_back(name, params); }
    void LogIAPEvent(const std::string& transactionId, const std::string& name, float local, const std::string& currency, float usd,
                     int count) override {
        // The order follows RecordedIap's fields, not the parameters: currency comes before the
        // two amounts.
        iaps.push_back({transactionId, name, currency, local, usd, count});
    }
    // A property cleared with no value is recorded as an empty string, so the two cannot be told
    // apart here.
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override { properties[name] = value.value_or(""); }

    // The status codes of the "IAP_Attempt" events, in order.
    std::vector<int> Attempts() const {
        // std::get throws if the status is not a 32-bit integer, so a change of its type fails the
        // test instead of going unnoticed.
        std::vector<int> codes;
        for (const auto& [name, params] : events)
            if (name == "IAP_Attempt")
                for (const EventParam& p : params)
                    if (p.Key() == "status") codes.push_back(std::get<std::int32_t>(p.Value()));
        return codes;
    }
    // Returns the first match among the events. A missing event and a missing key both give an
    // empty string.
    std::string Param(const std::string& event, const std::string& key) const {
        for (const auto& [name, params] : events)
            if (name == event)
                for (const EventParam& p : params)
                    if (p.Key() == key) return p.ValueText();
        return "";
    }
};

class RecordingAttribution : public AttributionManagerPlaceholder {
public:
    // Holds the transaction id and the revenue; the two unnamed arguments are not kept.
    std::vector<std::pair<std::string, float>> purchases;
    void LogPurchaseEvent(const std::string& transactionId, const std::string&, float revenue, const std::string&) override {
        purchases.emplace_back(transactionId, revenue);
    }
};

// The outcomes one product's callbacks saw.
struct Seen {
    // main is filled by the callback registered with the product, extra by the one passed to a
    // single buy. A purchase delivered from an earlier run reaches just the first.
    std::vector<Transaction> main;
    std::vector<IAPAttemptResult> extra;
};

// Shared setup of the purchase tests. Clean runs both before and after a test, because the
// purchaser, the simulator and the analytics are process-wide and would otherwise carry state from
// one test into the next.
class PurchaseFlow : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Clean();
        MainThreadDispatcher::Init();   // the store starts once the online services have answered
        // The recorders go in after Clean, which resets the same two facades and would remove
        // them.
        Analytics::UseInstance(analytics);
        AppsFlyer::UseInstance(attribution);
        DateTimeAPI::Reset();
    }
    void TearDown() override {
        Clean();
        // Undoes the platform and reachability that single tests override, before the base class
        // tears down.
        Engine::Application::SetPlatform("");
        Engine::Application::SetInternetReachability(std::nullopt);
        KernelTest::TearDown();
    }
    static void Clean() {
        Purchaser::Reset();
        StoreSimulator::Reset();
        ReflectionHelper::Reset();
        ConnectionListener::Reset();
        Analytics::Reset();
        AppsFlyer::Reset();
        SessionTracker::Reset();
    }
    // A new run of the game over the same preferences and store folder.
    void Restart() {
        // The recorders and removeAdsGrants are left alone, so their counts span both runs, while
        // seen starts empty.
        Purchaser::Reset();
        StoreSimulator::Reset();
        seen.clear();
    }

    std::vector<QuenorProduct> Products() {
        // The two products cover both callback kinds: the plain one can just count its grants, the
        // other one receives the Transaction and stores it.
        return {QuenorProduct("lxremoveads", ProductType::NonConsumable, 9.99f, QuenorProduct::PlainCallback([this] { ++removeAdsGrants; })),
                QuenorProduct("lxcp480", ProductType::Consumable, 1.99f,
                              QuenorProduct::TransactionCallback([this](const Transaction& t) { seen["lxcp480"].main.push_back(t); }))};
    }
    void Start() {
        // Init alone does not finish the start. The two frames let the main thread take the
        // services' answer and bring the store up.
        Purchaser::Init(Products());
        Frames(2);
    }
    void Buy(const std::string& id) {
        // The id is captured by value, because the answer comes on a later frame, when the
        // argument may be gone.
        Purchaser::BuyProduct(id, [this, id](IAPAttemptResult r) { seen[id].extra.push_back(r); });
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    // Looking up a product creates its entry, so one that heard nothing compares as empty lists.
    std::map<std::string, Seen> seen;
    int removeAdsGrants = 0;
};

// Follows one successful sale through its effects: the callbacks, the acknowledgement to the
// store, the saved record, and the reports to analytics and attribution.
TEST_F(PurchaseFlow, AConsumableSellsOnTheSimulatorWithItsRecordAndRevenue) {
    Start();
    ASSERT_TRUE(Purchaser::Initialized());
    EXPECT_EQ(Purchaser::GetProductPriceString("lxcp480"), "1.99 USD");
    // An id that was not registered gets the marker price instead of an error.
    EXPECT_EQ(Purchaser::GetProductPriceString("nothing"), "-0.02 USD");

    Buy("lxcp480");
    EXPECT_TRUE(seen["lxcp480"].extra.empty()) << "the store answers on a later frame";
    Frames(2);
    ASSERT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded}));
    ASSERT_EQ(seen["lxcp480"].main.size(), 1u);
    const Transaction& t = seen["lxcp480"].main[0];
    EXPECT_FALSE(t.IsRestored);
    EXPECT_FALSE(t.TransactionId.empty());
    // The receipt is tied to its product and its transaction id, so it must validate with exactly
    // these two.
    EXPECT_TRUE(StoreSimulator::ValidateReceipt(t.Receipt, "lxcp480", t.TransactionId));
    EXPECT_TRUE(StoreSimulator::PendingTransactions().empty()) << "completed at once";

    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 1);
    const std::vector<PurchaseData> record = Purchaser::GetLastPurchases(5);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].ProductId, "lxcp480");
    EXPECT_FLOAT_EQ(record[0].Price, 1.99f);
    EXPECT_NE(PlayerPrefs::GetString(PurchaseKeys::LAST_PURCHASE).find("\"TransactionId\""), std::string::npos);
    ASSERT_EQ(analytics->iaps.size(), 1u);
    // Analytics and attribution receive 1.99 * 0.65 = 1.2935, whereas the saved total further down
    // holds the full 1.99. The local and dollar amounts agree because the store sells in dollars
    // here.
    EXPECT_NEAR(analytics->iaps[0].local, 1.99 * 0.65, 1e-4);
    EXPECT_NEAR(analytics->iaps[0].usd, 1.99 * 0.65, 1e-4);
    EXPECT_EQ(analytics->iaps[0].count, 1);
    EXPECT_EQ(analytics->properties["iap_count"], "1");
    ASSERT_EQ(attribution->purchases.size(), 1u);
    EXPECT_NEAR(attribution->purchases[0].second, 1.99 * 0.65, 1e-4);
    EXPECT_NEAR(PlayerPrefs::GetFloat(RevenueTracker::TOTAL_MONEY_SPENT_KEY), 1.99, 1e-4) << "the full price";
    // A success is logged as one attempt with status 1.
    EXPECT_EQ(analytics->Attempts(), (std::vector<int>{1}));
    EXPECT_EQ(removeAdsGrants, 0);
}

TEST_F(PurchaseFlow, FailuresReachBothCallbacksAsCodes) {
    struct Case {
        const char* reason;
        IAPAttemptResult code;
    };
    // The first three reasons match an enumerator by name. The last is a text the flow does not
    // know, which must become Unknown and not be lost.
    const Case cases[] = {
        {"UserCancelled", IAPAttemptResult::UserCancelled},
        {"PaymentDeclined", IAPAttemptResult::PaymentDeclined},
        {"ExistingPurchasePending", IAPAttemptResult::ExistingPurchasePending},
        {"SomethingNew", IAPAttemptResult::Unknown},
    };
    Start();
    for (const Case& c : cases) {
        // Each case must see its own single answer, so the results of the one before are dropped.
        seen.clear();
        StoreSimulator::SetOutcome("lxcp480", c.reason);
        Buy("lxcp480");
        Frames(2);
        ASSERT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{c.code})) << c.reason;
        ASSERT_EQ(seen["lxcp480"].main.size(), 1u) << "a Transaction callback hears failures too";
        // A failed purchase has no transaction, so its id is empty; a callback can rely on that
        // together with the code.
        EXPECT_TRUE(seen["lxcp480"].main[0].TransactionId.empty());
    }
    // Pins the number as well as the name, since attempts are logged as integers.
    EXPECT_EQ(static_cast<int>(IAPAttemptResult::UserCancelled), -104);
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 0);

    StoreSimulator::SetOutcome("lxremoveads", "UserCancelled");
    Buy("lxremoveads");
    Frames(2);
    EXPECT_EQ(removeAdsGrants, 0) << "a plain callback hears only a success";

    Buy("never_registered");
    // No frame is pumped here: an unknown product is refused inside the call, without asking the
    // store.
    EXPECT_EQ(seen["never_registered"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::Unregistered}));
}

TEST_F(PurchaseFlow, TheWindowsBuyOrCancelBoxNamesTheProductAndDecidesTheSale) {
    Start();
    std::vector<std::string> asked;
    bool buy = false;
    // The dialog captures buy by reference, so changing the variable between the two purchases
    // changes the answer: the first is cancelled, the second goes through.
    StoreSimulator::SetPurchaseDialog([&](const std::string& title, const std::string& price) {
        asked.push_back(title + " for " + price);
        return buy;
    });
    Buy("lxcp480");
    Frames(2);
    buy = true;
    Buy("lxcp480");
    Frames(2);
    EXPECT_EQ(asked, (std::vector<std::string>{"480 coins for 1.99 USD", "480 coins for 1.99 USD"})) << "the shipped catalogue's title";
    EXPECT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::UserCancelled, IAPAttemptResult::Succeeded}));
}

TEST_F(PurchaseFlow, AProductTheCatalogueGivesNoTitleIsAskedForByItsId) {
    // A line holds the id, type, price and currency, then an optional title. The first line has
    // none, so the box shows the id; the spaces around the second title are trimmed.
    StoreSimulator::SetCatalogueText("lxcp480 Consumable 1.99 USD\nlxremoveads NonConsumable 9.99 USD  No more ads  \n");
    Start();
    std::vector<std::string> asked;
    StoreSimulator::SetPurchaseDialog([&](const std::string& title, const std::string& price) {
        asked.push_back(title + " for " + price);
        return false;
    });
    // Both purchases are open before a frame runs, and the boxes must still appear in the order of
    // the buys.
    Buy("lxcp480");
    Buy("lxremoveads");
    Frames(2);
    EXPECT_EQ(asked, (std::vector<std::string>{"lxcp480 for 1.99 USD", "No more ads for 9.99 USD"}));
}

// No frame runs after Init, so the store has not answered yet. The buy must be refused inside the
// call instead of being queued.
TEST_F(PurchaseFlow, ABuyBeforeTheStoreAnswersIsNotInitialized) {
    Purchaser::Init(Products());
    Buy("lxcp480");
    EXPECT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::NotInitialized}));
    Purchaser::RestorePurchases([](RestorePurchasesResult r) { EXPECT_EQ(r, RestorePurchasesResult::NoConnection); });
}

// Covers a sale the store reports as done but whose receipt fails validation. Neither the grant,
// the counter, the revenue report nor the saved ownership may change.
TEST_F(PurchaseFlow, AForgedReceiptGrantsNothing) {
    Start();
    StoreSimulator::ForgeNextReceipt();
    Buy("lxremoveads");
    Frames(2);
    EXPECT_EQ(seen["lxremoveads"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::SignatureInvalid}));
    EXPECT_EQ(removeAdsGrants, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 0);
    EXPECT_TRUE(analytics->iaps.empty());
    EXPECT_EQ(PlayerPrefs::GetString(PurchaseKeys::NON_CONSUMABLES), "");
}

TEST_F(PurchaseFlow, AnUnfinishedPurchaseIsDeliveredOnceInTheNextRun) {
    Start();
    // Without a frame after it, the purchase stays open at the simulator, and its id is noted to
    // recognise it in the next run.
    Buy("lxcp480");   // the run ends before the store answers
    ASSERT_EQ(StoreSimulator::PendingTransactions().size(), 1u);
    const std::string id = StoreSimulator::PendingTransactions()[0];

    // The open transaction survives because a restart keeps the store folder. The two frames
    // inside Start are enough to deliver it.
    Restart();
    Start();
    ASSERT_EQ(seen["lxcp480"].main.size(), 1u);
    EXPECT_TRUE(seen["lxcp480"].main[0].IsRestored);
    EXPECT_EQ(seen["lxcp480"].main[0].TransactionId, id);
    EXPECT_TRUE(seen["lxcp480"].extra.empty()) << "no attempt of this run";
    EXPECT_TRUE(StoreSimulator::PendingTransactions().empty());
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 1);

    // A third run shows that the delivery was acknowledged: nothing arrives again and the counter
    // stays at 1.
    Restart();
    Start();
    EXPECT_TRUE(seen["lxcp480"].main.empty());
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 1);
}

// The store hears that a purchase is complete only once its grant is on disk: a grant whose save
// fails leaves the purchase with the store, which delivers it again at the next start.
TEST_F(PurchaseFlow, APurchaseIsAcknowledgedOnlyOnceItsGrantIsSaved) {
    Start();
    // Sets the log level that the captured message below is expected under.
    Log::SetLogRate(LogLevel::Info);
    const std::filesystem::path blocked = PlayerPrefs::FilePath() + ".tmp";
    // A directory now occupies the path of the temporary file that the preferences are written
    // through, so saving fails while the values in memory still change.
    std::filesystem::create_directories(blocked);   // the preferences cannot be written
    {
        Engine::Debug::Capture capture;
        Buy("lxcp480");
        Frames(2);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "could not be saved; the store keeps the purchase"));
    }
    ASSERT_EQ(seen["lxcp480"].main.size(), 1u) << "granted in memory";
    EXPECT_EQ(StoreSimulator::PendingTransactions().size(), 1u) << "not acknowledged";
    const std::string id = seen["lxcp480"].main[0].TransactionId;
    // Clears the obstacle before the next run, whose save must succeed for the purchase to be
    // acknowledged.
    std::filesystem::remove(blocked);

    // The process ended without the grant on disk: the next start is delivered it again.
    PlayerPrefs::Reload();
    Restart();
    Start();
    // Restart emptied seen, so this single entry is the second delivery and carries the same
    // transaction id as the first.
    ASSERT_EQ(seen["lxcp480"].main.size(), 1u);
    EXPECT_EQ(seen["lxcp480"].main[0].TransactionId, id);
    EXPECT_TRUE(StoreSimulator::PendingTransactions().empty()) << "acknowledged once the grant is saved";
}

TEST_F(PurchaseFlow, ARestoreRedeliversRemoveAdsWithoutCountingItAgain) {
    Engine::Application::SetPlatform("Android");   // the Play Store's restore
    Start();
    Buy("lxremoveads");
    Frames(2);
    ASSERT_EQ(removeAdsGrants, 1);
    EXPECT_EQ(PlayerPrefs::GetString(PurchaseKeys::NON_CONSUMABLES), "lxremoveads");

    // The second run starts with the purchase already in the preferences, so ownership is known
    // before the restore is asked for.
    Restart();
    ReflectionHelper::Reset();
    Start();
    EXPECT_TRUE(Purchaser::IsProductPurchased("lxremoveads"));
    std::optional<RestorePurchasesResult> answer;
    Purchaser::RestorePurchases([&](RestorePurchasesResult r) { answer = r; });
    Frames(2);
    EXPECT_EQ(answer, RestorePurchasesResult::Succeeded);
    // One grant comes from the purchase and one from the restore. The purchase counter and the
    // revenue reports stay at 1, because a restored product is not a new sale.
    EXPECT_EQ(removeAdsGrants, 2) << "the main callback hears the restored purchase";
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 1);
    EXPECT_EQ(analytics->iaps.size(), 1u);
}

// No platform is set here, so the answer comes inside the call and no frames are needed.
TEST_F(PurchaseFlow, ADesktopRestoreHasNothingToRestore) {
    Start();
    std::optional<RestorePurchasesResult> answer;
    Purchaser::RestorePurchases([&](RestorePurchasesResult r) { answer = r; });
    EXPECT_EQ(answer, RestorePurchasesResult::NothingToRestore);
}

// The online services start first, in the build's environment; the store starts after them on the
// main thread, also when they fail.
TEST_F(PurchaseFlow, TheOnlineServicesStartInTheBuildsEnvironmentThenTheStoreWhateverTheirOutcome) {
    struct Case {
        bool debug, servicesFail;
        const char* environment;
    };
    // The debug flag is process-wide, so its value is saved and put back after the loop.
    const bool wasDebug = Engine::Application::IsDebugBuild();
    for (Case c : {Case{true, false, "development"}, Case{false, false, "production"}, Case{false, true, "production"}}) {
        SCOPED_TRACE(c.environment + std::string(c.servicesFail ? ", failing" : ""));
        // Each round needs a purchaser that has not started, or Init would find the previous
        // round's store.
        Clean();
        Engine::Services::Reset();
        Engine::Application::SetDebugBuild(c.debug);
        Engine::Services::FailInitialization(c.servicesFail);
        Purchaser::Init(Products());
        // The environment is already chosen when Init returns, whereas the store needs the frames
        // below. In the third case the services fail, and the store must start all the same.
        EXPECT_EQ(Engine::Services::Environment(), c.environment);
        EXPECT_FALSE(Purchaser::Initialized()) << "the store waits for the main thread";
        Frames(2);
        EXPECT_TRUE(Purchaser::Initialized());
    }
    Engine::Application::SetDebugBuild(wasDebug);
    Engine::Services::Reset();
}

TEST_F(PurchaseFlow, EuroPricesSetTheCurrencyAndMissingProductsGetSentinels) {
    StoreSimulator::SetCatalogueText("lxcp480 Consumable 4.99 EUR\nlxremoveads NonConsumable 10.99 EUR\n");
    // The catalogue lacks lxcp2940 on purpose. It is registered but unknown to the store, which
    // gives -0.03, distinct from the -0.02 of a product that was not registered.
    Purchaser::Init({QuenorProduct("lxcp480", ProductType::Consumable, 1.99f, QuenorProduct::PlainCallback{}),
                     QuenorProduct("lxcp2940", ProductType::Consumable, 9.99f, QuenorProduct::PlainCallback{})});
    Frames(2);
    EXPECT_EQ(Purchaser::Currency(), "EUR");
    // The store's price replaces the 1.99 given at registration.
    EXPECT_EQ(Purchaser::GetProductPriceString("lxcp480"), "4.99 EUR");
    EXPECT_FLOAT_EQ(Purchaser::GetProductPrice("lxcp2940"), -0.03f) << "the store did not return it";
    EXPECT_FALSE(Purchaser::IsProductAvailable("lxcp2940"));
    EXPECT_TRUE(Purchaser::IsProductAvailable("lxcp480"));

    // A later Init registers products added after the start.
    Purchaser::Init({QuenorProduct("lxremoveads", ProductType::NonConsumable, 9.99f, QuenorProduct::PlainCallback{})});
    Frames(2);
    EXPECT_EQ(Purchaser::GetProductPriceString("lxremoveads"), "10.99 EUR");
}

TEST_F(PurchaseFlow, AnOfflineStartInitialisesOnceTheNetworkComesBack) {
    int initialised = 0;
    Purchaser::AddPersistentInitializeListener(Listener<>([&] { ++initialised; }));
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    ConnectionListener::Init();
    // Start pumps its frames while the network is away, so the purchaser has had its chance and
    // must still be waiting.
    Start();
    EXPECT_FALSE(Purchaser::Initialized());
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Makes the connection listener notice the change now instead of waiting for its own timing.
    ConnectionListener::PeriodicCheck(5);
    Frames(2);
    EXPECT_TRUE(Purchaser::Initialized());
    // A second loss and return of the network must not initialize again, so the count below stays
    // at 1.
    ConnectionListener::CompareStatus(false);
    ConnectionListener::CompareStatus(true);
    Frames(2);
    EXPECT_EQ(initialised, 1);
}

TEST_F(PurchaseFlow, AFailedInitialisationIsReportedAndLeavesTheProductsRegistered) {
    StoreSimulator::FailInitialization(Engine::Purchasing::InitializationFailureReason::PurchasingUnavailable);
    Start();
    EXPECT_FALSE(Purchaser::Initialized());
    // A failed start must also clear Initializing; otherwise the purchaser would look as if it
    // were still starting.
    EXPECT_FALSE(Purchaser::Instance().Initializing);
    EXPECT_EQ(analytics->Param("iap_init_failure", "reason"), "PurchasingUnavailable");
    EXPECT_EQ(analytics->Param("iap_init_failure", "action"), "init");
    EXPECT_FLOAT_EQ(Purchaser::GetProductPrice("lxcp480"), 1.99f) << "the dollar price stays";
}

TEST_F(PurchaseFlow, WithoutPurchasesThePlaceholderSellsNothing) {
    // Changes the shared resource data, so the test resets it at its end for those that follow.
    ResourceData::Instance()->IAPAvailable = false;
    Purchaser::Init(Products());
    Frames(2);
    EXPECT_EQ(Purchaser::GetProductPriceString("lxcp480"), "Not Available");
    // The placeholder answers inside the call, so the check needs no frame.
    Buy("lxcp480");
    EXPECT_EQ(seen["lxcp480"].extra, (std::vector<IAPAttemptResult>{IAPAttemptResult::NotInitialized}));
    ResourceData::Reset();
}

// A back-end whose store the test plays, for the flow's own arithmetic.
class ScriptedStore : public PurchaserPlaceholder {
public:
    // Ready at once, without services, network or frames, so sales can follow directly after Init.
    void InitInternal() override {
        Initialized = true;
        Initializing = false;
    }
    // Plays the steps of one sale in the flow's order: the attempt starts, revenue is reported,
    // then the product is granted.
    void Sell(const std::string& id, const std::string& transactionId, bool subscription = false) {
        OnPurchaseStarted(id, {});
        SendToAnalytics(transactionId, id, subscription);
        OnPurchaseSucceeded(id, transactionId, "receipt", subscription);
    }
    // These two open inner steps of the flow to the test, which could not reach them through a
    // sale.
    void Velocity() { RecordSessionVelocity(); }
    void Revoke(std::vector<std::string> held, std::vector<std::string> expired) { RevokeSubscriptions(held, expired); }
};

TEST_F(PurchaseFlow, TheFlowCountsRevenueRecordsAndSubscriptions) {
    ScriptedStore store;
    int expired = 0;
    // The second entry repeats the id of the first with another type and price; it must be
    // ignored, not replace the first.
    store.Init({QuenorProduct("lxcp480", ProductType::Consumable, 9.99f, QuenorProduct::PlainCallback{}),
                QuenorProduct("lxcp480", ProductType::NonConsumable, 1, QuenorProduct::PlainCallback{}),
                QuenorProduct("lxsub", ProductType::Subscription, 4.99f, QuenorProduct::PlainCallback{}, [&] { ++expired; })});
    ASSERT_EQ(store.FindProduct("lxcp480")->Type, ProductType::Consumable) << "a repeated id keeps the first product";
    // A subscription needs a callback for its expiry. This one has none, so it does not count as
    // set.
    EXPECT_FALSE(QuenorProduct("lxsub2", ProductType::Subscription, 1, QuenorProduct::PlainCallback{}).IsSet());

    store.Currency = "RUB";
    // Stands in for a local price from the store. The local revenue follows it, 349 * 0.65 =
    // 226.85, while the dollar revenue keeps the registered price, 9.99 * 0.65 = 6.4935.
    const_cast<QuenorProduct*>(store.FindProduct("lxcp480"))->Price = 349;
    // The ending of the transaction id matters: this one is reported with count 5, the plain id
    // after it with count 1.
    store.Sell("lxcp480", "GPA.1234..3");
    store.Sell("lxcp480", "GPA.5678");
    store.Sell("lxcp480", "GPA.5678");   // delivered again: not reported twice
    ASSERT_EQ(analytics->iaps.size(), 2u);
    EXPECT_NEAR(analytics->iaps[0].local, 226.85, 1e-3);
    EXPECT_NEAR(analytics->iaps[0].usd, 6.4935, 1e-4);
    EXPECT_EQ(analytics->iaps[0].count, 5);
    EXPECT_EQ(analytics->iaps[1].count, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 2);

    // The record drops entries older than three months at its next load.
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    // The two entries lie one day on either side of the three-month limit, so the test pins the
    // limit itself.
    PlayerPrefs::SetString(PurchaseKeys::LAST_PURCHASE,
                           OstrelJson::Serialize(std::vector<PurchaseData>{{"new", "2", 1, now.AddMonths(-3).AddDays(1)},
                                                                           {"old", "1", 1, now.AddMonths(-3).AddDays(-1)}}));
    // The record is read when a store first loads it, so a new instance is needed to see the
    // changed preferences.
    ScriptedStore later;
    const auto kept = later.GetLastPurchases(10);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].ProductId, "new");
    // An unreadable record must not be lost: the list starts empty, and the old text moves to a
    // key of its own.
    PlayerPrefs::SetString(PurchaseKeys::LAST_PURCHASE, "{broken");
    ScriptedStore broken;
    EXPECT_TRUE(broken.GetLastPurchases(10).empty());
    EXPECT_EQ(PlayerPrefs::GetString(std::string(PurchaseKeys::LAST_PURCHASE) + ".Unreadable"), "{broken") << "kept aside";

    // Session velocity keeps 19 older digits behind the new count.
    SessionTracker::Init();   // a first session, then a later one
    // Two hours later a fresh tracker begins a new session, so the current one is no longer the
    // first ever.
    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(2));
    SessionTracker::Reset();
    SessionTracker::Init();
    // The new digit goes in front of the old 20, and the oldest, the final 0, falls off. substr(1)
    // skips the new digit and leaves the first 19 of the old ones.
    PlayerPrefs::SetString(PurchaseKeys::SESSION_VELOCITY, "12345678901234567890");
    ASSERT_FALSE(SessionTracker::IsFirstSessionEver());
    store.Velocity();
    EXPECT_EQ(PlayerPrefs::GetString(PurchaseKeys::SESSION_VELOCITY).substr(1), "1234567890123456789");

    // Subscriptions: held, then revoked; an unregistered one is skipped safely.
    store.Sell("lxsub", "GPA.9", true);
    EXPECT_TRUE(Purchaser::IsSubscribed());
    // "gone" was not registered, so it has no callback to run, and the expiry count rises by one,
    // not two.
    store.Revoke({"lxsub", "gone"}, {"lxsub", "gone"});
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(PlayerPrefs::GetString(PurchaseKeys::SUBSCRIPTIONS), "");
}

// The Android platform part reads the Play Store's subscription records 0.1 s after the store starts.
TEST_F(PurchaseFlow, OnAndroidASubscriptionThatLapsedAtTheStoreExpiresAtTheNextCheck) {
    Engine::Application::SetPlatform("Android");
    ReflectionHelper::Reset();   // the platform's services are looked up anew
    const char* catalogue = "lxsub Subscription 4.99 USD\n";
    int expired = 0;
    auto products = [&] {
        return std::vector<QuenorProduct>{QuenorProduct("lxsub", ProductType::Subscription, 4.99f, QuenorProduct::PlainCallback{}, [&] { ++expired; })};
    };
    StoreSimulator::SetCatalogueText(catalogue);
    // Asked before Init and before a purchase, so the answer shows that the trial is still unused.
    EXPECT_TRUE(Purchaser::FreeTrialAvailable("lxsub"));
    Purchaser::Init(products());
    Frames(2);
    Buy("lxsub");
    // Twenty frames carry the test past the delayed check, so the subscription has been compared
    // with the store's records and kept.
    Frames(20);
    EXPECT_TRUE(Purchaser::IsSubscribed());
    EXPECT_EQ(expired, 0) << "running at the store";

    // The next run: the store no longer has it running.
    Restart();
    // Restart resets the simulator, catalogue included, so the text is set again before the store
    // starts.
    StoreSimulator::SetCatalogueText(catalogue);
    StoreSimulator::ExpireSubscription("lxsub");
    Purchaser::Init(products());
    Frames(2);
    // Two frames are too few for the delayed check, so the saved subscription still counts.
    EXPECT_TRUE(Purchaser::IsSubscribed()) << "until the check";
    Frames(20);
    EXPECT_FALSE(Purchaser::IsSubscribed());
    EXPECT_EQ(expired, 1);
    // The lapsed subscription is noted among the expired ones, not merely forgotten.
    EXPECT_NE(PlayerPrefs::GetString(PurchaseKeys::EXPIRED_SUBSCRIPTIONS).find("lxsub"), std::string::npos);
    EXPECT_FALSE(Purchaser::FreeTrialAvailable("lxsub")) << "the store says its trial was used";
    Frames(20);
    // More frames after the check must not call the expiry callback a second time.
    EXPECT_EQ(expired, 1) << "checked once a start";
}

TEST_F(PurchaseFlow, ALoadingIndicatorTurnsInThirtyDegreeJumps) {
    Engine::GameObject* go = Engine::GameObject::Create("Spinner");
    auto* spinner = go->AddComponent<LoadingIndicator>();
    // A step of 0.05 seconds turns 24 degrees. The shown angle moves in whole steps of 30, so it
    // stays at 0 here and goes to -30 after the next frame, at 48 degrees.
    Frame(0.05);   // 24 degrees: still shown at 0
    EXPECT_NEAR(spinner->Angle(), -24, 1e-3);
    EXPECT_EQ(spinner->ShownAngle(), 0);
    Frame(0.05);
    EXPECT_EQ(spinner->ShownAngle(), -30);
    // With these, 22 frames have turned 22 * 24 = 528 degrees. The angle must wrap at a full turn
    // instead of growing, which puts it at -168.
    Frames(20, 0.05);
    EXPECT_GT(spinner->Angle(), -360);
    EXPECT_LE(spinner->Angle(), 0);
}

}  // namespace
}  // namespace Quenor::Ostrel
