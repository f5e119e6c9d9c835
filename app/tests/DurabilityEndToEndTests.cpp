// What the player earned survives the process ending at any moment: each start is a forked process of
// the real game on the manual clock, killed as kill -9 kills it at a named point of a purchase or a
// claim (Engine::KillPoints), and the next start is read from what reached the disk.
#include "app/tests/EndToEndSupport.h"
#include "app/tests/ShopSupport.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/PersistentData.h"
#include "framework/user/UserData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/CurrencyClaimView.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/scenes/CurrencyClaimScene.h"
#include "game/ui/widgets/Fade.h"

namespace {

namespace fs = std::filesystem;
using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;
using Lexora::EndToEnd::RunProcessKilledAt;
using Lexora::EndToEnd::BuyOffer;
using Lexora::EndToEnd::SmallBundle;

class Durability : public Lexora::EndToEnd::ProcessTest {
protected:
    // A returning player past the tutorial levels: English, level 12, the first-open coins paid.
    void SeedMenuPlayer() {
        ASSERT_TRUE(Lexora::EndToEnd::SeedReturningPlayer(data.Path(), "EN", 12, saves.Path(),
                                                          [] { Quenor::Ostrel::UserData::SetProgress(12); }));
    }
    // The balances as the preferences file on disk holds them.
    std::map<std::string, int> Stored() const {
        std::ifstream in(data.Path() / Engine::PlayerPrefs::FileName);
        std::map<std::string, int> amounts;
        for (std::string line; std::getline(in, line);) {
            for (const char* key : {"Player.Coin", "Player.Hint", "Player.Ruby"}) {
                const std::string head = std::string("s ") + key + "\t";
                if (line.rfind(head, 0) == 0) amounts[key] = std::stoi(line.substr(head.size()));
            }
        }
        return amounts;
    }
    std::size_t PendingPurchases() const {
        std::error_code ec;
        std::size_t n = 0;
        for (auto it = fs::directory_iterator(data.Path() / "store" / "pending", ec); !ec && it != fs::directory_iterator(); ++it) ++n;
        return n;
    }
    // The next start, up to the menu: what the store still holds is delivered there.
    ::testing::AssertionResult StartAgain() {
        return RunProcess([&] {
            Player p(data.Path(), false, saves.Path());
            ASSERT_TRUE(p.WaitForScene("MainMenu"));
            p.StepFor(2.0);
        });
    }

    DataFolder data, saves;
};

// Kill -9 at every step of a purchase: paid (the store holds it), delivered to the game, granted and
// saved, acknowledged. Whatever was paid is in the balance after the next start, exactly once.
TEST_F(Durability, APurchaseKilledAtAnyStepIsGrantedOnceAtTheNextStart) {
    const struct {
        const char* point;   // empty: the player quits normally
        bool grantedBeforeTheRestart;
    } rows[] = {
        {"", true},
        {"purchase.paid", false},
        {"purchase.processing", false},
        {"purchase.granted", true},
        {"purchase.acknowledged", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(*row.point ? row.point : "a normal quit");
        std::error_code ec;
        fs::remove_all(data.Path(), ec);
        fs::remove_all(saves.Path(), ec);
        fs::create_directories(data.Path());
        SeedMenuPlayer();
        const auto before = Stored();
        ASSERT_EQ(before.count("Player.Coin"), 1u);
        const auto buy = [&] {
            Player p(data.Path(), false, saves.Path(), {}, {}, "Shop");
            BuyOffer(p, SmallBundle);
            if (::testing::Test::HasFailure()) return;
            p.StepFor(3.0);
            if (!*row.point) {
                std::raise(SIGTERM);
                ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
            }
        };
        ASSERT_TRUE(*row.point ? RunProcessKilledAt(row.point, buy) : RunProcess(buy));
        const auto killed = Stored();
        EXPECT_EQ(killed.at("Player.Coin"), before.at("Player.Coin") + (row.grantedBeforeTheRestart ? 1200 : 0));
        EXPECT_EQ(PendingPurchases(), row.grantedBeforeTheRestart && std::string(row.point) != "purchase.granted" ? 0u : 1u)
            << "the store keeps what it was not told is granted";

        ASSERT_TRUE(StartAgain());
        const auto after = Stored();
        EXPECT_EQ(after.at("Player.Coin"), before.at("Player.Coin") + 1200) << "granted, once";
        EXPECT_EQ(after.at("Player.Hint"), before.count("Player.Hint") ? before.at("Player.Hint") + 10 : 10);
        EXPECT_EQ(PendingPurchases(), 0u);
        ASSERT_TRUE(StartAgain());
        EXPECT_EQ(Stored().at("Player.Coin"), before.at("Player.Coin") + 1200) << "a later start grants nothing more";
    }
}

// Kill -9 while a reward's claim plays: the reward is in the balance from the moment it is shown.
TEST_F(Durability, ARewardClaimKilledAtAnyStepKeepsTheReward) {
    const char* const points[] = {"claim.opened", "claim.counted", "claim.closing"};
    for (const char* point : points) {
        SCOPED_TRACE(point);
        std::error_code ec;
        fs::remove_all(data.Path(), ec);
        fs::create_directories(data.Path());
        SeedMenuPlayer();
        const auto before = Stored();
        ASSERT_TRUE(RunProcessKilledAt(point, [&] {
            Player p(data.Path(), false, saves.Path(), {}, {}, CurrencyClaimScene::Name);
            // Taps on the dimmed screen move the claim on: counted, then closed.
            for (int i = 0; i < 120; ++i) {
                p.StepFor(0.5);
                if (auto* view = Engine::SceneManager::FindObjectOfType<CurrencyClaimView>(); view && view->Fade())
                    if (auto at = Player::OnScreenCentreOf(view->Fade()->GameObject())) p.Tap(*at);
            }
        }));
        const auto after = Stored();
        EXPECT_EQ(after.at("Player.Coin"), before.at("Player.Coin") + CurrencyClaimScene::Coins);
        EXPECT_EQ(after.at("Player.Ruby"), (before.count("Player.Ruby") ? before.at("Player.Ruby") : 0) + CurrencyClaimScene::Rubies);
    }
}

// A preferences file damaged on disk (cut short, a block of NULs) costs the value it lost, not the
// balances; a damaged domain "Default" pays the first-open grant no second time.
TEST_F(Durability, DamagedFilesKeepTheBalancesAndPayNothingTwice) {
    SeedMenuPlayer();
    ASSERT_TRUE(RunProcess([&] {   // a reward on top of the first-open coins
        Player p(data.Path(), false, saves.Path(), {}, {}, CurrencyClaimScene::Name);
        p.StepFor(3.0);
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    }));
    const int coins = Stored().at("Player.Coin");
    ASSERT_GE(coins, CurrencyClaimScene::Coins);
    ASSERT_TRUE(StartAgain());   // one more save: the file before it is the last good copy
    const fs::path prefs = data.Path() / Engine::PlayerPrefs::FileName;
    std::string text;
    {
        std::ifstream in(prefs, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const struct {
        const char* name;
        std::string damaged;
    } kinds[] = {
        {"cut short", text.substr(0, text.size() / 2)},
        {"a block of NULs", text.substr(0, 16) + std::string(64, '\0') + text.substr(std::min<std::size_t>(text.size(), 80))},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::ofstream(prefs, std::ios::binary | std::ios::trunc) << kind.damaged;
        ASSERT_TRUE(StartAgain());
        EXPECT_EQ(Stored().at("Player.Coin"), coins) << "the balance read back, from the file or its last good copy";
        std::ofstream(prefs, std::ios::binary | std::ios::trunc) << text;
    }

    // The domain "Default" damaged: its last good copy serves. Damaged with that copy too: its flags
    // say first open again, but the grant is not paid twice.
    const fs::path domains = data.Path() / Quenor::Ostrel::PersistentData::FOLDER_NAME;
    ASSERT_TRUE(fs::exists(domains / "Default"));
    const struct {
        const char* name;
        bool lastGoodCopyToo;
        const char* scene;
    } damage[] = {{"the domain's file", false, "MainMenu"}, {"its last good copy too", true, "LanguageSelection"}};
    for (const auto& d : damage) {
        SCOPED_TRACE(d.name);
        std::ofstream(domains / "Default", std::ios::binary | std::ios::trunc) << "not a domain file";
        if (d.lastGoodCopyToo) std::ofstream(domains / "Default.bak", std::ios::binary | std::ios::trunc) << "not a domain file";
        ASSERT_TRUE(RunProcess([&] {
            Player p(data.Path(), false, saves.Path());
            ASSERT_TRUE(p.WaitForScene(d.scene));
            p.StepFor(1.0);
        }));
        EXPECT_EQ(Stored().at("Player.Coin"), coins) << "no second first-open grant";
    }
}

}  // namespace
