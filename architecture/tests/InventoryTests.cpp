/*
 * Drives inventories through the public calls and checks three results: the amount read back, the
 * text stored in PlayerPrefs, and what listeners or the logger are told. The item types at the top
 * are registered under string names, so the same item can be reached by template argument, type
 * token or text. The persistent inventory builds its keys from its prefix and the item key, as in
 * "Player.Coin", which lets tests plant records or read them with a second inventory. A fixed wall
 * clock, moved by hand, makes the minutes of durable items exact.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "architecture/Inventory.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace InventoryTest {

using namespace Quenor::Kelvar;

// The key names the stored record ("Player.Coin"), while itemId is the text that appears in log
// lines ("coin is changed by 5"). The two differ in case, so a mix-up between them would show.
class Coin : public ConsumableItem, public ILoggable {
public:
    std::string key() const override { return "Coin"; }
    std::string itemId() const override { return "coin"; }
};
class Hint : public ConsumableItem {
public:
    std::string key() const override { return "Hint"; }
    // Reached through Reset and used as the base line by TransferAll; an item that was never
    // stored still reads 0, not 3.
    std::int32_t defaultAmount() const override { return 3; }
};
class NoAds : public DurableItem {
public:
    std::string key() const override { return "NoAds"; }
};
// Spent for free while NoAds is active.
class Ticket : public ConsumableItem, public IDurablePaired {
public:
    std::string key() const override { return "Ticket"; }
    const Engine::TypeInfo& durableItemPair() const override { return Engine::TypeOf<NoAds>(); }
};
class NotAnItem {};

// The string overloads find items by these names. The base link marks a type as an item: NotAnItem
// declares none and is turned down by Add.
LEXORA_TYPE(Coin, "InventoryTest.Coin") { t.Base<ConsumableItem>(); }
LEXORA_TYPE(Hint, "InventoryTest.Hint") { t.Base<ConsumableItem>(); }
LEXORA_TYPE(NoAds, "InventoryTest.NoAds") { t.Base<DurableItem>(); }
LEXORA_TYPE(Ticket, "InventoryTest.Ticket") { t.Base<ConsumableItem>(); }
LEXORA_TYPE(NotAnItem, "InventoryTest.NotAnItem") {}

class PlayerInventory : public DurablePersistentInventory {
public:
    std::string KeyPrefix() const override { return "Player"; }
    ItemLogger* logger() override { return log; }
    // Not owned: a test points it at a logger on its own stack, which has to stay alive while
    // amounts change.
    ItemLogger* log = nullptr;
};
class Bag : public TemporaryInventory {};

class InventoryTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs = std::make_unique<Engine::Testing::TemporaryPersistentData>();
        // Remaining times are compared for equality, so the clock must stand still between an Add
        // and the check.
        Engine::WallClock::Set(Engine::DateTime(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local));
    }
    void TearDown() override {
        // The store goes before the engine is torn down, the reverse of SetUp.
        prefs.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Engine::Testing::TemporaryPersistentData> prefs;
    PlayerInventory player;
    std::vector<std::pair<int, int>> told;
    // Keeps one pair per call: the change, then the amount after it. It captures the fixture, so
    // it can't outlive the test.
    Inventory::ValueChangeListener recorder{[this](int d, int a) { told.emplace_back(d, a); }, "Record"};
};

TEST_F(InventoryTest, AddsAreBoundedStoredAndTold) {
    player.AddListener<Coin>(recorder);
    // A change of zero neither creates a record nor calls a listener.
    player.Add<Coin>(0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Player.Coin"));
    EXPECT_TRUE(told.empty());

    player.Add<Coin>(5);
    // 5 - 8 stops at 0, yet the listener is told the requested -8 and not the -5 that was really
    // taken.
    player.Add<Coin>(-8, std::string("spent"));
    EXPECT_EQ(player.Get<Coin>(), 0);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{5, 5}, {-8, 0}}));

    // From 0 this reaches INT_MAX - 47, so adding 100 would pass the int range by 53. The amount
    // must stop at INT_MAX instead of wrapping to a negative.
    player.Add<Coin>(INT_MAX - 47);
    player.Add<Coin>(100);
    EXPECT_EQ(player.Get<Coin>(), INT_MAX);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), "2147483647");

    player.Reset<Coin>();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), "0000000000");
}

TEST_F(InventoryTest, RecordsAreTenDigitsAndReadLeniently) {
    // Blanks around the number are accepted. Reading, or adding zero, leaves the text untouched;
    // the first real change writes it back padded to ten digits.
    Engine::PlayerPrefs::SetString("Player.Coin", " 480 ");
    EXPECT_EQ(player.Get<Coin>(), 480);
    player.Add<Coin>(0);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), " 480 ");
    player.Add<Coin>(1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), "0000000481");

    // 481 - 488 = -7: ForceAdd skips the floor at zero that Add keeps. The minus sign comes in
    // front of the ten digits, and a new inventory must read that form back.
    player.ForceAdd<Coin>(-488);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), "-0000000007");
    PlayerInventory again;
    EXPECT_EQ(again.Get<Coin>(), -7);
}

TEST_F(InventoryTest, AMalformedRecordReadsAsZeroAndIsRewritten) {
    // Not a number, too large for an int, and digits with trailing text. A new inventory for each
    // one makes sure the value comes from the record just planted.
    for (const char* bad : {"lots", "99999999999", "12x"}) {
        Engine::PlayerPrefs::SetString("Player.Coin", bad);
        PlayerInventory inventory;
        Engine::Debug::Capture capture;
        EXPECT_EQ(inventory.Get<Coin>(), 0) << bad;
        EXPECT_TRUE(capture.Contains("Player.Coin")) << bad;
        EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), "0000000000") << bad;
        inventory.Add<Coin>(2);
        EXPECT_EQ(inventory.Get<Coin>(), 2) << bad;
    }
}

TEST_F(InventoryTest, ANewItemStartsAtZeroAndResetMovesItToItsDefault) {
    player.AddListener<Hint>(recorder);
    EXPECT_EQ(player.Get<Hint>(), 0);
    player.Reset<Hint>();
    EXPECT_EQ(player.Get<Hint>(), 3);
    player.Reset<Hint>();
    // The first Reset goes from 0 to 3 and is told as a change of 3; the second finds the amount
    // already at 3, so nobody is told.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST_F(InventoryTest, ListenersAreGuardedAndRemovedOneAtATime) {
    int other = 0;
    Engine::Application::SetDebugBuild(false);   // a release build: the guard reports and goes on
    Inventory::ValueChangeListener failing([](int, int) { throw std::runtime_error("listener broke"); }, "Fail");
    // Added first, so the later listeners are reached only if the exception is contained.
    player.AddListener<Coin>(failing);
    player.AddListener<Coin>(recorder);
    // Listeners aren't deduplicated: two adds and one removal leave one registration, hence one
    // entry in told.
    player.AddListener<Coin>(recorder);
    player.RemoveListener<Coin>(recorder);
    player.AddListener<Coin>(Inventory::ValueChangeListener([&other](int, int) { ++other; }, "Other"));
    player.Add<Coin>(1);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(player.Get<Coin>(), 1);
}

TEST_F(InventoryTest, ConsoleLoggerReportsLoggableItemsWithAReason) {
    ConsoleLogger console;
    player.log = &console;
    Engine::Debug::Capture capture;
    player.Add<Coin>(5, std::string("gift"));
    // The line gives the requested change and the bounded result, -8 and 0. The Add after it has
    // no reason and logs nothing, which keeps the count at 2.
    player.Add<Coin>(-8, std::string("shop"));
    player.Add<Coin>(1);
    EXPECT_TRUE(capture.Contains("coin is changed by 5 to 5 because of gift"));
    EXPECT_TRUE(capture.Contains("coin is changed by -8 to 0 because of shop"));
    EXPECT_EQ(capture.Count(Engine::LogType::Log), 2u);
}

TEST_F(InventoryTest, TypesByTokenAndName) {
    player.Add("InventoryTest.Coin", 4);
    EXPECT_EQ(player.Get(Engine::TypeOf<Coin>()), 4);
    EXPECT_TRUE(player.Has("InventoryTest.Coin"));
    try {
        player.Get("InventoryTest.Nothing");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Couldn't find specified item type");
    }
    try {
        player.Add(Engine::TypeOf<NotAnItem>(), 1);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "InventoryTest.NotAnItem is not a inventory item. Derive it from Item.");
    }
    // Coin is consumable and has no expiry, so asking for its remaining time is an error and not a
    // zero.
    EXPECT_THROW(player.GetRemainingTime<Coin>(), std::invalid_argument);
    EXPECT_THROW(player.Add("InventoryTest.Nothing", 1), std::invalid_argument);
}

TEST_F(InventoryTest, TransfersMoveRecordedAmountsThroughTheBounds) {
    Bag bag;
    player.Add<Coin>(10);
    auto none = player.Transfer<Coin>(-5);
    none->To(bag);
    EXPECT_EQ(bag.Get<Coin>(), 0);

    // Making a transfer takes nothing yet. Each To moves the recorded 5 again, so two calls empty
    // the 10 coins.
    auto five = player.Transfer<Coin>(5);
    EXPECT_EQ(player.Get<Coin>(), 10);
    five->To(bag);
    five->To(bag);
    EXPECT_EQ(player.Get<Coin>(), 0);
    EXPECT_EQ(bag.Get<Coin>(), 10);

    bag.Reset<Hint>();   // at its default: not part of TransferAll
    // The bag now holds 5 hints, 2 above the default of 3. TransferAll moves just those 2, while
    // all 10 coins go because their default is 0.
    bag.Add<Hint>(2);
    auto all = bag.TransferAll();
    all->To(player);
    EXPECT_EQ(player.Get<Coin>(), 10);
    EXPECT_EQ(player.Get<Hint>(), 2);
    EXPECT_EQ(bag.Get<Hint>(), 3);
    EXPECT_EQ(bag.Get<Coin>(), 0);
}

TEST_F(InventoryTest, DurableItemsCountMinutesFromNowOrTheirExpiry) {
    using Engine::TimeSpan;
    EXPECT_EQ(player.GetRemainingTime<NoAds>(), TimeSpan());
    player.Add<NoAds>(30);
    EXPECT_EQ(player.GetRemainingTime<NoAds>(), TimeSpan::FromMinutes(30));
    // Has stays false for the durable item itself even while time remains; GetRemainingTime is the
    // call that tells whether it is running.
    EXPECT_FALSE(player.Has<NoAds>());
    Engine::WallClock::Advance(TimeSpan::FromMinutes(20));
    // 20 of the 30 minutes are gone. The new 30 are added to the 10 left, giving 40, because a
    // running item is extended from its expiry.
    player.Add<NoAds>(30);
    EXPECT_EQ(player.GetRemainingTime<NoAds>(), TimeSpan::FromMinutes(40));

    std::string stored = Engine::PlayerPrefs::GetString("Player.NoAds.Expr");
    EXPECT_EQ(stored.front(), '-');
    PlayerInventory again;
    EXPECT_EQ(again.GetRemainingTime<NoAds>(), TimeSpan::FromMinutes(40));

    // One minute past the 40 left. Remaining time stops at zero, and the next Add counts from now:
    // 30 minutes, not 29.
    Engine::WallClock::Advance(TimeSpan::FromMinutes(41));
    EXPECT_EQ(player.GetRemainingTime<NoAds>(), TimeSpan());
    player.Add<NoAds>(30);
    EXPECT_EQ(player.GetRemainingTime<NoAds>(), TimeSpan::FromMinutes(30));
}

TEST_F(InventoryTest, AnOldAmountRecordOfADurableItemBecomesItsExpiry) {
    // A plain amount under the item's key is taken as minutes from the moment of reading. The
    // first read moves it to the ".Expr" key and removes the old one, so it can't be converted
    // twice.
    Engine::PlayerPrefs::SetString("Player.NoAds", "0000000060");
    EXPECT_EQ(player.GetRemainingTime<NoAds>(), Engine::TimeSpan::FromMinutes(60));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Player.NoAds"));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Player.NoAds.Expr"));
}

TEST_F(InventoryTest, APairedItemIsHeldAndSpentFreeWhileItsPartnerIsActive) {
    EXPECT_FALSE(player.Has<Ticket>());
    player.Add<NoAds>(10);
    // No ticket is held here; the active NoAds alone makes Has true.
    EXPECT_TRUE(player.Has<Ticket>());
    player.Add<Ticket>(2);
    // Spending is free while NoAds runs, though adding still counts, so the amount stays at 2.
    // After 11 minutes the 10 are over and the same call takes one.
    player.Add<Ticket>(-1);
    EXPECT_EQ(player.Get<Ticket>(), 2);
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(11));
    player.Add<Ticket>(-1);
    EXPECT_EQ(player.Get<Ticket>(), 1);
}

}  // namespace InventoryTest
