/*
 * Runs the shop against the simulated store and checks its catalogue, the delivery of purchases
 * and the restoring of remove-ads. A purchase takes two steps: BuyProduct() leaves a transaction
 * pending, and the following frames let the store answer. A test that calls Restart() between the
 * two gets a run that ended in mid-purchase. Balances, granted marks and the store's records
 * outlive Restart(), while the contexts and static services are built anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/StoreSimulator.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/UserData.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/ShopService.h"

namespace {

using Engine::Purchasing::StoreSimulator;
using Quenor::Ostrel::Purchaser;

class Shop : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the store starts through it, after the online services
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        // An empty bundle list, so that the catalogue holds just its fixed products unless a test
        // adds more.
        fake->live["bundle_items_parameters"] = R"({"Bundles":{}})";
    }
    void TearDown() override {
        Engine::Application::SetPlatform("");
        Quenor::Ostrel::ReflectionHelper::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // The game started again over the same preferences and store folder.
    void Restart() {
        // The old context and the static services are all dropped before the templates are
        // registered and Project() builds the new run. The two frames then let the store start and
        // hand over what was left pending.
        Quenor::Kelvar::RootContextCreator::Reset();
        Purchaser::Reset();
        StoreSimulator::Reset();
        Quenor::Ostrel::ReflectionHelper::Reset();
        RCService::Reset();
        GameContextTemplates::Register();
        Project();
        Frames(2);
    }
    // Keeps the catalogue's order, which the tests compare along with the ids.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& p : Project()->Resolve<ShopService>()->Products()) ids.push_back(p.Id);
        return ids;
    }
    // The stored balance, not the shown one, so coins held back from the counter are counted too.
    int Coins() { return Project()->Resolve<PlayerInventory>()->GetCurrency<Coin>(); }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
};

TEST_F(Shop, TheCatalogueIsRemoveAdsTheCoinPacksAndTheBundles) {
    EXPECT_EQ(Ids(), (std::vector<std::string>{"lxremoveads", "lxcp480", "lxcp2940"}));

    // The catalogue was already built from the empty bundle list, so the shell and the
    // configuration service are reset before the new bundles are set.
    ResetShell();
    RCService::Reset();
    GameContextTemplates::Register();
    // Of the three bundles one is added: "a" repeats the id of a fixed product and "c" contains
    // nothing.
    fake->live["bundle_items_parameters"] = R"({"Bundles":{
        "a":{"id":"lxremoveads","type":["coin"],"amount":[1],"price":1.0},
        "b":{"id":"lxbundle1","type":["coin","hint","ruby"],"amount":[1200,10,5],"price":4.99},
        "c":{"id":"lxempty","type":[],"amount":[],"price":1.0}}})";
    EXPECT_EQ(Ids(), (std::vector<std::string>{"lxremoveads", "lxcp480", "lxcp2940", "lxbundle1"}));
    const auto& removeAds = Project()->Resolve<ShopService>()->Products()[0];
    EXPECT_EQ(removeAds.Type, Quenor::Ostrel::ProductType::NonConsumable);
    // The price is still 9.99 and not the 1.0 of bundle "a", so the fixed product wins over a
    // bundle with the same id.
    EXPECT_FLOAT_EQ(removeAds.UsdPrice, 9.99f);
}

TEST_F(Shop, AnUnfinishedCoinPackIsGrantedOnceInTheNextRun) {
    Project();
    Frames(2);
    ASSERT_TRUE(Purchaser::Initialized()) << "the shop started the store at start-up";
    // The first open has already paid coins, so the test compares with this starting balance and
    // not with 0.
    const int coins = Coins();
    bool sold = false;
    Purchaser::BuyProduct("lxcp480", [&](Quenor::Ostrel::IAPAttemptResult r) { sold = r == Quenor::Ostrel::IAPAttemptResult::Succeeded; });
    ASSERT_EQ(StoreSimulator::PendingTransactions().size(), 1u);   // the run ends before the store answers

    Restart();
    // The buyer's callback belonged to the run that ended; the coins arrive without it.
    EXPECT_FALSE(sold);
    EXPECT_EQ(Coins(), coins + 480);
    EXPECT_TRUE(StoreSimulator::PendingTransactions().empty());
    // A further start must find the transaction finished and add nothing.
    Restart();
    EXPECT_EQ(Coins(), coins + 480);

    // Bought in an attempt with no shop view open (it closed meanwhile): the shop grants it all the same.
    Purchaser::BuyProduct("lxcp480", [&](Quenor::Ostrel::IAPAttemptResult r) { sold = r == Quenor::Ostrel::IAPAttemptResult::Succeeded; });
    Frames(2);
    EXPECT_TRUE(sold);
    // 480 from the recovered purchase and 480 from this one.
    EXPECT_EQ(Coins(), coins + 960);
}

// The granted mark is written with the balance, in the preferences store; marks an earlier version
// kept in the domain "Default" still count.
TEST_F(Shop, AGrantAndItsMarkAreSavedTogetherAndOldMarksCount) {
    Project();
    Frames(2);
    const int coins = Coins();
    Purchaser::BuyProduct("lxcp480", {});
    Frames(2);
    Engine::PlayerPrefs::Reload();   // what is on disk
    EXPECT_EQ(std::stoi(Engine::PlayerPrefs::GetString("Player.Coin")), coins + 480);
    EXPECT_FALSE(Engine::PlayerPrefs::GetString(ShopService::GRANTED_PREFS_KEY).empty());

    Purchaser::BuyProduct("lxcp2940", {});   // the run ends before the store answers
    ASSERT_EQ(StoreSimulator::PendingTransactions().size(), 1u);
    // The mark is written under the old key while the transaction is still pending. The next start
    // must then finish that transaction without paying its 2940 coins, so the balance stays at the
    // first 480.
    PersistentDataService::SetString(ShopService::GRANTED_KEY, StoreSimulator::PendingTransactions()[0]);
    Restart();
    EXPECT_EQ(Coins(), coins + 480) << "marked granted by an earlier version";
    EXPECT_TRUE(StoreSimulator::PendingTransactions().empty());
}

TEST_F(Shop, ARestoredRemoveAdsSetsNoAdsWithNoViewOpen) {
    Engine::Application::SetPlatform("Android");
    Project();
    Frames(2);
    Purchaser::BuyProduct("lxremoveads", {});
    Frames(2);
    ASSERT_TRUE(Quenor::Ostrel::UserData::HasPermanentNoAds());

    // Installed again: the preferences are gone, the store remembers the purchase.
    Engine::PlayerPrefs::DeleteKey(Quenor::Ostrel::UserData::NO_ADS_KEY);
    Restart();
    ASSERT_FALSE(Quenor::Ostrel::UserData::HasPermanentNoAds());
    Purchaser::RestorePurchases({});
    Frames(2);
    EXPECT_TRUE(Quenor::Ostrel::UserData::HasPermanentNoAds());
}

}  // namespace
