/*
 * Runs purchases through Purchaser on a Samsung build whose store answers are scripted in
 * SamsungIapFake. The fixture writes the build data, installs an EventLog for analytics and
 * scripts the product details. A test may replace the details or owned items before it calls
 * Start, which registers the products and runs two frames for the answers to arrive; payments are
 * scripted before Buy. Outcomes are read from the results Buy returns, the counters its product
 * callbacks change, PlayerPrefs and the logged events.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Initializer.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/purchases/Purchaser.h"
#include "framework/purchases/SamsungPurchaser.h"

namespace Quenor::Ostrel {
namespace {

using Engine::PlayerPrefs;

// Keeps events in the order they were logged. Both overloads are overridden, so an event without
// parameters is stored too, with an empty parameter list.
class EventLog : public AnalyticsManagerPlaceholder {
public:
    std::vector<std::pair<std::string, EventParams>> events;
    void LogEvent(const std::string& name) override { events.emplace_back(name, EventParams{}); }
    void LogEvent(const std::string& name, const EventParams& params) override { events.emplace_back(name, params); }
    // Collects one parameter's text over all events of one name, in log order. Events lacking the
    // key add nothing, so an empty result can mean no such event or no such parameter.
    std::vector<std::string> Values(const std::string& event, const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& [name, params] : events)
            if (name == event)
                for (const EventParam& p : params)
                    if (p.Key() == key) values.push_back(p.ValueText());
        return values;
    }
};

using Owned = SamsungAnswer<std::vector<SamsungOwnedItem>>;
using Details = SamsungAnswer<std::vector<SamsungProductDetails>>;

class SamsungTest : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        data = std::make_unique<Testing::TemporaryDataFolder>();
        data->Write("ResourceData.json", R"({"BuildStore":"Samsung","IAPAvailable":true})");
        SamsungIapFake::Reset();
        Analytics::UseInstance(analytics);
        // Leaves out lxremoveads and lxsub, which Start still registers, so the tests also cover
        // products the store gives no details for.
        SamsungIapFake::SetDetails(Details{SamsungError{}, {{"lxcp480", "1.99", "EUR"}, {"lxfree", "0.00", "EUR"}, {"lxsub2", "4.99", "EUR"}}});
    }
    void TearDown() override {
        // Purchaser goes first because its products hold callbacks that capture this fixture; the
        // analytics, the fake and the data folder follow once it has been reset.
        Purchaser::Reset();
        Analytics::Reset();
        SamsungIapFake::Reset();
        data.reset();
        KernelTest::TearDown();
    }
    void Start() {
        Purchaser::Init({QuenorProduct("lxcp480", ProductType::Consumable, 1.99f, QuenorProduct::PlainCallback([this] { ++coins; })),
                         QuenorProduct("lxfree", ProductType::Consumable, 0.99f, QuenorProduct::PlainCallback([] {})),
                         QuenorProduct("lxremoveads", ProductType::NonConsumable, 9.99f, QuenorProduct::PlainCallback([] {})),
                         QuenorProduct("lxsub", ProductType::Subscription, 4.99f, QuenorProduct::PlainCallback([] {}), [this] { expired.push_back("lxsub"); }),
                         QuenorProduct("lxsub2", ProductType::Subscription, 4.99f, QuenorProduct::PlainCallback([] {}), [this] { expired.push_back("lxsub2"); })});
        Frames(2);
    }
    // Returns every result the callback received, so a missing or repeated answer fails the
    // comparison as well as a wrong one. The callback writes to a local vector, so it must have
    // run by the end of the two frames.
    std::vector<IAPAttemptResult> Buy(const std::string& id) {
        std::vector<IAPAttemptResult> results;
        Purchaser::BuyProduct(id, [&results](IAPAttemptResult r) { results.push_back(r); });
        Frames(2);
        return results;
    }

    std::unique_ptr<Testing::TemporaryDataFolder> data;
    std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
    int coins = 0;
    std::vector<std::string> expired;
};

TEST_F(SamsungTest, TheStoresDetailsDecidePricesAndAvailability) {
    Start();
    ASSERT_NE(dynamic_cast<SamsungPurchaser*>(&Purchaser::Instance()), nullptr) << "a Samsung build's back-end";
    ASSERT_TRUE(Purchaser::Initialized());
    EXPECT_EQ(SamsungIapFake::Mode(), SamsungOperationMode::Production);
    struct Case {
        const char* id;
        bool available;
        float price;
        const char* text;
    };
    // A listed price of 0.00 makes lxfree unavailable though the store knows it. For lxremoveads
    // the price is -0.01, not the 9.99 it was registered with.
    const Case cases[] = {
        {"lxcp480", true, 1.99f, "1.99 EUR"},
        {"lxfree", false, 0.0f, "0.00 EUR"},
        {"lxremoveads", false, -0.01f, "-0.01 USD"},   // no details from the store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Purchaser::IsProductAvailable(c.id), c.available);
        EXPECT_FLOAT_EQ(Purchaser::GetProductPrice(c.id), c.price);
        EXPECT_EQ(Purchaser::GetProductPriceString(c.id), c.text);
    }
    RestorePurchasesResult restored{};
    Purchaser::RestorePurchases([&](RestorePurchasesResult r) { restored = r; });
    EXPECT_EQ(restored, RestorePurchasesResult::NothingToRestore);
}

TEST_F(SamsungTest, TheDesktopPlugInOffersTheStoreCatalogue) {
    data->Write("store/StoreCatalogue.txt", "# id type price currency\nlxcp480 Consumable 2.49 USD\n");
    // Drops the details scripted in SetUp; the prices then come from the catalogue file, 2.49 USD
    // instead of 1.99 EUR. lxfree has no row there and is not available.
    SamsungIapFake::Reset();
    Start();
    EXPECT_EQ(Purchaser::GetProductPriceString("lxcp480"), "2.49 USD");
    EXPECT_FALSE(Purchaser::IsProductAvailable("lxfree"));
}

TEST_F(SamsungTest, PaymentsEndByTheStoresAnswer) {
    Start();
    EXPECT_EQ(Buy("lxcp480"), (std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded}));
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 1) << "recorded and reported";
    struct Case {
        const char* text;
        IAPAttemptResult result;
    };
    // Both errors carry code 7, so the text alone separates a cancelled payment from an unknown
    // failure.
    const Case failures[] = {{"UserCancelled", IAPAttemptResult::UserCancelled}, {"Network down", IAPAttemptResult::Unknown}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.text);
        SamsungIapFake::SetPayment(SamsungAnswer<SamsungPurchaseInfo>{SamsungError{7, c.text}, {}});
        EXPECT_EQ(Buy("lxcp480"), (std::vector<IAPAttemptResult>{c.result}));
    }
    // Still the one coin and the one recorded purchase from the successful payment: the two
    // failures added nothing.
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PurchaseKeys::PURCHASE_COUNT), 1);
}

TEST_F(SamsungTest, AHeldSubscriptionTheStoreNoLongerListsIsRevoked) {
    struct Case {
        const char* name;
        std::optional<Owned> owned;
        std::vector<std::string> expired;
    };
    // Only a successful owned list may revoke. With both subscriptions held and lxsub2 listed,
    // lxsub expires; a failed list or no answer at all leaves both in place.
    const Case cases[] = {
        {"listed owned", Owned{SamsungError{}, {{"lxsub2"}}}, {"lxsub"}},
        {"owned list failed", Owned{SamsungError{3, "Service unavailable"}, {}}, {}},
        {"no answer", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh Purchaser, as Start has to initialise it again with the
        // preferences and owned list set below. The log and expired would otherwise carry over
        // from the case before.
        Purchaser::Reset();
        analytics->events.clear();
        expired.clear();
        PlayerPrefs::SetString(PurchaseKeys::SUBSCRIPTIONS, "lxsub,lxsub2");
        SamsungIapFake::SetOwned(c.owned);
        Start();
        EXPECT_EQ(expired, c.expired);
        EXPECT_EQ(analytics->Values("subscription_expired", "product"), c.expired);
        // True in each case: lxsub2 is still held even when lxsub has been revoked.
        EXPECT_EQ(Purchaser::IsSubscribed(), true);
    }
}

TEST_F(SamsungTest, FailedDetailsLeaveTheStoreUninitialised) {
    // Set before Start, since the operation mode is expected to be Test here, against Production
    // in the first test.
    Initializer::IsDebug = true;
    SamsungIapFake::SetDetails(Details{SamsungError{100, "Account not signed in"}, {}});
    Start();
    EXPECT_EQ(SamsungIapFake::Mode(), SamsungOperationMode::Test);
    EXPECT_FALSE(Purchaser::Initialized());
    EXPECT_FALSE(Purchaser::Instance().Initializing);
    EXPECT_EQ(analytics->Values("iap_init_failure", "reason"), (std::vector<std::string>{"Account not signed in"}));
    // With initialisation failed, the attempt is answered with NotInitialized and no payment
    // reaches the store.
    EXPECT_EQ(Buy("lxcp480"), (std::vector<IAPAttemptResult>{IAPAttemptResult::NotInitialized}));
    EXPECT_TRUE(SamsungIapFake::PaymentsStarted().empty());
}

}  // namespace
}  // namespace Quenor::Ostrel
