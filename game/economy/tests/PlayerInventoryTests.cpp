// The player inventory in the project context: first-open grants, the stored form, the change
// events, held-back amounts, the profile and the missing progressive-mission rewards.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/tests/AnalyticsRecorder.h"

namespace {

namespace K = Quenor::Kelvar;

// Each test begins with a fetched fake configuration that makes a first open worth 300 coins, 3
// hints and 0 stars. SetUp() does not resolve the inventory itself; Start() does, so a test can
// change flags or configuration before it and have the start-up code see them.
class PlayerInventoryTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        // The 5 rubies are there on purpose: the first-open test expects a ruby balance of 0
        // although the configuration names an amount.
        fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":300,"hintAmount":3,"rubyAmount":5})";
        fake->live["initial_star_parameter"] = R"({"starAmount":0})";
        // The recorder has to be in place before Start(), because the grants report their events
        // while the inventory starts.
        analytics = EconomyTesting::AnalyticsRecorder::Install();
    }
    void TearDown() override {
        EconomyTesting::AnalyticsRecorder::Remove();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // Resolves the inventory and then subscribes, so `signals` holds what is sent from that point
    // on. What the start itself pays is checked through the analytics events instead.
    std::shared_ptr<PlayerInventory> Start() {
        auto inventory = Project()->Resolve<PlayerInventory>();
        // One line for each signal: currency, new balance, reason, and " held" when the UI is told
        // not to change yet. Adding 7 rubies held back to an empty balance gives "Ruby 7 ruby
        // held".
        Bootstrap()->FollowEvent<CurrencyChangedSignal>(K::Callback<CurrencyChangedSignal&>([this](CurrencyChangedSignal& s) {
                                                            signals.push_back(s.currencyType->FullName() + " " + std::to_string(s.newAmount) + " " +
                                                                              s.reason + (s.shouldChangeUI ? "" : " held"));
                                                        }),
                                                        nullptr);
        return inventory;
    }
    // The project context made again, as at the next start of the game.
    std::shared_ptr<PlayerInventory> Restart() {
        // Saved before the shell is dropped, so that the flags and the profile of this run are
        // there for the next one. The templates are registered again before Start() asks for the
        // project context.
        Quenor::Ostrel::PersistentData::SaveAll();
        ResetShell();
        GameContextTemplates::Register();
        // Cleared before the new start, so CurrencyEvents() afterwards lists that start's events
        // alone. `signals` is not cleared here.
        analytics->events.clear();
        return Start();
    }
    // Joins the parameters of each currency event with spaces, in the order they were sent. The
    // tests compare whole lines, so the order of parameters and of events counts as well as the
    // values.
    std::vector<std::string> CurrencyEvents() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("game_currency_change")) {
            std::string line;
            for (const auto& p : e.params) line += (line.empty() ? "" : " ") + p;
            out.push_back(line);
        }
        return out;
    }

    // Tests edit its `live` map after SetUp() to take a configuration key away or put it back.
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
    std::vector<std::string> signals;
};

TEST_F(PlayerInventoryTest, FirstOpenGrantsOnceAndAStartWithoutMoneyGetsTheCoins) {
    struct Case {
        const char* what;
        bool firstOpen, hasMoney;
        int coins, hints;
        std::vector<std::string> events;
    };
    // The part shared by both coin events; the cases differ in the reason added to it.
    const std::string coin = "screen:PlayerInventory cur:Coin value:300 final:300";
    const Case cases[] = {
        {"a first open", true, false, 300, 3,
         {"screen:PlayerInventory cur:Hint value:3 final:3 reason:first_open", coin + " reason:first_open",
          "screen:PlayerInventory cur:Star value:0 final:0 reason:first_open"}},
        {"no money after a first open", false, false, 300, 0, {coin + " reason:has_no_money"}},
        {"an ordinary start", false, true, 0, 0, {}},
    };
    // The fixture is taken down and set up by hand for each case, so no balance or flag passes
    // from one to the next. The calls still pair up: the first TearDown() closes the framework's
    // own SetUp(), and the framework's last TearDown() closes the final case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Both flags must be written before Start(), since the grants are decided while the
        // inventory starts.
        PersistentDataService::SetBool("IsFirstOpen", c.firstOpen);
        PersistentDataService::SetBool("HasMoney", c.hasMoney);
        auto inventory = Start();
        EXPECT_EQ(inventory->Get<Coin>(), c.coins);
        EXPECT_EQ(inventory->Get<Hint>(), c.hints);
        EXPECT_EQ(inventory->Get<Ruby>(), 0) << "rubies come from the heritage feature";
        EXPECT_EQ(CurrencyEvents(), c.events);
        // The flags end the same in all three cases, which is why the restart below has nothing
        // left to pay.
        EXPECT_FALSE(PersistentDataService::GetBool("IsFirstOpen"));
        EXPECT_TRUE(PersistentDataService::GetBool("HasMoney"));

        inventory = Restart();
        EXPECT_EQ(inventory->Get<Coin>(), c.coins) << "a second start grants nothing";
        EXPECT_TRUE(CurrencyEvents().empty());
    }
}

// The domain "Default" lost (damaged, set aside): its flags read as a first open again, but the
// grants' own mark beside the balances says they were paid; the profile stored apart stays too.
TEST_F(PlayerInventoryTest, LostFirstOpenFlagsPayNothingAgainAndKeepTheProfile) {
    auto inventory = Start();
    ASSERT_EQ(inventory->Get<Coin>(), 300);
    // 300 granted and 200 added make 500; a repeated first-open grant would show as 800 after the
    // restart.
    inventory->AddCurrency<Coin>(200, "test");
    PlayerProfile first;
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, first, PlayerProfile::Domain);
    Quenor::Ostrel::PersistentData::DeleteDomain();   // "Default" gone, the balances and "Profile" kept
    inventory = Restart();
    EXPECT_EQ(inventory->Get<Coin>(), 500) << "no second first-open grant";
    EXPECT_TRUE(CurrencyEvents().empty());
    EXPECT_TRUE(EngineLogHas("The initial grants were paid before"));
    EXPECT_FALSE(PersistentDataService::GetBool("IsFirstOpen"));
    PlayerProfile kept;
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, kept, PlayerProfile::Domain);
    // The same ID means the stored profile was read back; one made anew would carry a new guid.
    EXPECT_EQ(kept.ID, first.ID);
    EXPECT_TRUE(PersistentDataService::GetBool("HasProfile"));
}

// A start without the currency configuration pays nothing and leaves IsFirstOpen set. That flag is
// what lets a later start pay the full amounts, so it must not be cleared before the configuration
// has resolved.
TEST_F(PlayerInventoryTest, AFirstOpenWithoutItsConfigurationGrantsAtTheFirstStartThatHasIt) {
    fake->live.erase("initial_currency_parameters_v2");
    auto inventory = Start();
    EXPECT_EQ(inventory->Get<Coin>(), 0);
    EXPECT_TRUE(CurrencyEvents().empty());
    EXPECT_TRUE(PersistentDataService::GetBool("IsFirstOpen")) << "still to be made";
    EXPECT_TRUE(EngineLogHas("The initial currency configuration did not resolve"));

    // Restart() does not reset RCService, so the test does it here, before the key is put back.
    RCService::Reset();
    fake->live["initial_currency_parameters_v2"] = R"({"isActive":true,"coinAmount":300,"hintAmount":3,"rubyAmount":5})";
    inventory = Restart();
    EXPECT_EQ(inventory->Get<Coin>(), 300);
    EXPECT_EQ(inventory->Get<Hint>(), 3);
    EXPECT_FALSE(PersistentDataService::GetBool("IsFirstOpen"));
}

TEST_F(PlayerInventoryTest, AmountsAreStoredAsTenDigitsUnderThePlayerPrefix) {
    auto inventory = Start();
    // The start has already paid 300, so this adds 180 to reach exactly 480.
    inventory->AddCurrency<Coin>(480 - inventory->Get<Coin>(), "test");
    inventory->Add<DailyQuestTaskItem>(2);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.Coin"), "0000000480");
    // The stored key is "DailyQuestTask", not the type's name DailyQuestTaskItem. Changing such a
    // key would leave saved balances behind under the old one.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Player.DailyQuestTask"), "0000000002");
    EXPECT_EQ(inventory->GetCurrency("Coin"), 480) << "by type name too";
}

TEST_F(PlayerInventoryTest, CoinsHintsAndRubiesAnnounceEveryChangeTheCountersDoNot) {
    // With these two flags the start grants nothing, so the balances begin at 0 and the expected
    // signals can be written out in full.
    PersistentDataService::SetBool("IsFirstOpen", false);
    PersistentDataService::SetBool("HasMoney", true);
    auto inventory = Start();
    inventory->AddCurrency<Coin>(40, "gift");
    inventory->AddCurrency<Coin>(0, "nothing");
    // 40 - 100 would be -60; the balance stops at 0 and the signal carries that 0, not the amount
    // asked for.
    inventory->AddCurrency<Coin>(-100, "spend");
    // The last argument holds the amount back from the shown counter, which arrives in the signal
    // as shouldChangeUI being false.
    inventory->AddCurrency<Ruby>(7, "ruby", true);
    inventory->AddCurrency<Hint>(1, "hint");
    // Stars, paintings and quest items change their balance without a signal, so none of these
    // three calls adds a line to the expected list.
    inventory->AddCurrency<Star>(1, "star");
    inventory->AddCurrency<PaintingItem>(1, "painting");
    inventory->AddCurrency<DailyQuestTaskItem>(1, "quest");
    EXPECT_EQ(signals, (std::vector<std::string>{"Coin 40 gift", "Coin 40 nothing", "Coin 0 spend", "Ruby 7 ruby held", "Hint 1 hint"}));
    EXPECT_EQ(inventory->Get<Coin>(), 0) << "a spend past the balance stops at 0";
    EXPECT_EQ(inventory->Get<PaintingItem>(), 1);
}

TEST_F(PlayerInventoryTest, HeldBackAmountsKeepTheShownBalanceUntilReleased) {
    PersistentDataService::SetBool("IsFirstOpen", false);
    PersistentDataService::SetBool("HasMoney", true);
    auto inventory = Start();
    inventory->AddCurrency<Coin>(100, "start");
    inventory->AddCurrency<Coin>(50, "claim", true);
    struct Step {
        int release;
        int stored, shown;
    };
    EXPECT_EQ(inventory->GetCurrency<Coin>(), 150) << "the balance holds the reward at once";
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), 100);
    // 50 are held back. Releasing 20 shows 120 and leaves 30; releasing 80 can free just those 30,
    // so 150 is shown and not 200; the last 10 find nothing to release. The stored balance stays
    // at 150 throughout.
    for (const Step& s : {Step{20, 150, 120}, Step{80, 150, 150}, Step{10, 150, 150}}) {
        inventory->UseAnimationValue<Coin>(s.release);
        EXPECT_EQ(inventory->GetCurrency<Coin>(), s.stored);
        EXPECT_EQ(inventory->GetCurrency<Coin>(true), s.shown) << "after releasing " << s.release;
    }
    // Spent while a claim still waits: the counter shows 0, not a negative amount.
    inventory->AddCurrency<Ruby>(30, "claim", true);
    // The balance is now 30 - 20 = 10 while 30 are still held back. The difference would be -20,
    // so the shown amount is cut off at 0.
    inventory->AddCurrency<Ruby>(-20, "spend");
    EXPECT_EQ(inventory->GetCurrency<Ruby>(true), 0);
}

TEST_F(PlayerInventoryTest, TheProfileIsMadeOnceWithAGuidANumberedNameAndATurkishDate) {
    // The clock is fixed before Start(), because the first start writes the date into the profile.
    // The expected text has the day padded to two digits.
    Engine::WallClock::Set(Engine::DateTime(2026, 3, 5, 10, 0, 0, 0, Engine::DateTimeKind::Local));
    Start();
    PlayerProfile first;
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, first, PlayerProfile::Domain);
    // The pattern is that of a random (version 4) guid: the third group begins with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(first.ID, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << first.ID;
    EXPECT_TRUE(std::regex_match(first.Name, std::regex("Player[0-9]{4,5}"))) << first.Name;
    EXPECT_EQ(first.FirstOpenDate, "05 Mar, 2026");
    EXPECT_EQ(first.AvatarIndex, 0);
    EXPECT_TRUE(PersistentDataService::GetBool("HasProfile"));

    Restart();
    PlayerProfile again;
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, again, PlayerProfile::Domain);
    // A guid made at the second start would differ, so an equal ID shows that the stored profile
    // was used.
    EXPECT_EQ(again.ID, first.ID);
}

TEST_F(PlayerInventoryTest, MissingProgressiveMissionRewardsArePaidAtTheNextStart) {
    PersistentDataService::SetBool("IsFirstOpen", false);
    PersistentDataService::SetBool("HasMoney", true);
    // Coins and rubies are owed but no hints, so the start must send two events and leave the hint
    // balance at 0.
    PersistentDataService::SetInt("ProgressiveMissionMissingCoinRewards", 30);
    PersistentDataService::SetInt("ProgressiveMissionMissingRubyRewards", 2);
    auto inventory = Start();
    EXPECT_EQ(CurrencyEvents(), (std::vector<std::string>{
                                    "screen:PlayerInventory cur:Coin value:30 final:30 reason:progressive_mission_missing_coin_rewards",
                                    "screen:PlayerInventory cur:Ruby value:2 final:2 reason:progressive_mission_missing_ruby_rewards"}));
    // The owed amounts must read 0 once paid, or the next start would pay them again.
    for (const char* key : {"ProgressiveMissionMissingCoinRewards", "ProgressiveMissionMissingHintRewards", "ProgressiveMissionMissingRubyRewards"})
        EXPECT_EQ(PersistentDataService::GetInt(key), 0) << key;
    EXPECT_EQ(inventory->Get<Hint>(), 0);
}

}  // namespace
