// Hints used on a live board: the payment comes only after a word was chosen, each mode reveals and
// saves its progress, a finished letter hint submits the word, and only the hinted word ends a hint.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/BoardInstaller.h"
#include "game/gameplay/tests/BoardControllerOnly.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/SavedLevel.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::Context;
namespace fs = std::filesystem;
constexpr int32_t M = GameplayHintManager::VALID_BITMASK;

// C A T S up column 0; the placed words CAT and CATS (CATS scores more, so it is hinted first).
std::vector<uint8_t> LevelFile() {
    NormalLevelDataBinary f;
    f.requiredPoints = 100;
    const char* letters = "CATS";
    // The row number doubles as the index into the letters, so (0,0) is C and (0,3) is S. The
    // placed words below are paths over these cells: three cells spell CAT, and the fourth makes
    // it CATS.
    for (uint8_t y = 0; y < 4; ++y) f.tiles.push_back({static_cast<char16_t>(letters[y]), {0, y}, false});
    f.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}}});
    f.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}});
    return f.Serialize();
}

// Runs a real board controller against a level file written to a temporary folder and a fake
// remote config. Each test calls Start, then presses the hint button through Use and reads back
// the inventory, the saved level and the recorded signals.
class BoardHintTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        // The process id and test name keep parallel runs from deleting each other's files.
        dir = fs::temp_directory_path() / ("lexora_hints_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "spgamedata" / "EN");
        // The level is looked up below this path by language and level number, so the folder EN,
        // the file name 5 and the two stored values below must agree.
        Engine::Application::SetDataPath(dir.string());
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 5);
        const auto bytes = LevelFile();
        std::ofstream(dir / "spgamedata" / "EN" / "5", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                              static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override {
        // The global state is put back before the base fixture goes down, so the next test does
        // not read this folder or these config values.
        Engine::Application::SetDataPath("");
        fs::remove_all(dir);
        Quenor::Ostrel::RemoteConfigManager::Reset();
        RCService::Reset();
        ShellFixture::TearDown();
    }
    // A normal board in its context under the project, started on level 5.
    std::shared_ptr<NormalGameBoardController> Start(const std::string& newHintParameters = "") {
        // The override goes into the fake before the board exists, so whatever the board reads
        // while starting already sees it. Without an override the board runs in outline mode, as
        // the first test asserts.
        if (!newHintParameters.empty()) fake->live["new_hint_parameters"] = newHintParameters;
        Context* project = Project();
        PersistentDataService::SetInt("GameMode", 0);
        Bootstrap()->Resolve<IGameModeManager>()->SetGameMode(GameMode::Normal);
        board = Engine::GameObject::Create("Board")->AddComponent<Context>();
        board->AddInstaller(Quenor::Kelvar::ClassTypeReference::Of<BoardInstaller>());
        board->AddMonoInstaller(board->GameObject()->AddComponent<BoardControllerOnly>());
        board->Register(project);
        auto controller = std::dynamic_pointer_cast<NormalGameBoardController>(board->Resolve<IBoardController>());
        // The log signal carries other entry types too; only the hint entries are kept.
        board->FollowEvent<LogEntrySignal>(Callback<LogEntrySignal&>([this](LogEntrySignal& s) {
                                               if (s.entryType == EntryType::HintUsed) hintLog.push_back(s.word);
                                           }),
                                           nullptr);
        board->FollowEvent<SetGameplayHintInteractableSignal>(
            Callback<SetGameplayHintInteractableSignal&>([this](SetGameplayHintInteractableSignal& s) { button.push_back(s.Interactable); }),
            nullptr);
        // Records each submitted word and ends the stream at once.
        Bootstrap()->FollowStream<WordSubmitStream>(Callback<WordSubmitStream&>([this](WordSubmitStream& s) {
                                                        submits.push_back(s.word);
                                                        s.End();
                                                    }),
                                                    nullptr, 1);
        // Played only after the followers are in place, so signals sent during the level start are
        // recorded as well. That is why the tests look at button.back() and not at the whole list.
        Bootstrap()->PlayStream(std::make_shared<LevelStartStream>(5, GameMode::Normal), nullptr);
        inventory = controller->playerInventory;
        return controller;
    }
    // Sends the same signal as the HUD callback in HintButtonSeam::Attach; the type says which
    // currency pays.
    void Use(const char* type) { board->SendEvent(std::make_shared<HintUsedSignal>(type), nullptr); }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    fs::path dir;
    Context* board = nullptr;
    std::shared_ptr<PlayerInventory> inventory;
    std::vector<std::string> hintLog, submits;
    std::vector<bool> button;
};

// Follows one outline over CATS from the first tile to the last. Three paid uses move the usage
// count through 1, 2 and 4, and a fourth use finds nothing to reveal.
TEST_F(BoardHintTest, OutlineHintsPayEachUseGrowTheOutlineAndAreSaved) {
    auto controller = Start();
    ASSERT_TRUE(controller && controller->LiveLevelModel());
    ASSERT_TRUE(inventory);
    ASSERT_FALSE(controller->LetterHintMode());
    inventory->AddCurrency<Hint>(1, "test", false);
    inventory->AddCurrency<Coin>(250, "test", false);
    const int coins = inventory->Get<Coin>();

    Use("coin");
    EXPECT_EQ(inventory->Get<Coin>(), coins - 90) << "the first hint bought in a level costs the first price";
    EXPECT_EQ(controller->HintBoughtAmount(), 1);
    EXPECT_EQ(controller->OutlineHint().Word(), std::optional<std::string>("CATS"));
    EXPECT_EQ(controller->OutlineHint().UsageCount(), 1);
    EXPECT_TRUE(controller->TileAt(0, 0)->IsHinted());
    // Read back from the save straight after the use, which shows that progress is stored without
    // a separate save call.
    auto saved = SavedLevel::Read(GameMode::Normal);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->lastHintedWord, "CATS");
    EXPECT_EQ(saved->hintUsageCount, 1);
    EXPECT_EQ(saved->hintBoughtAmount, 1);

    // Paid with a hint from the inventory, so the bought amount does not grow; it reaches only 2
    // after the next coin use.
    Use("hint");
    EXPECT_EQ(inventory->Get<Hint>(), 0);
    EXPECT_EQ(controller->OutlineHint().UsageCount(), 2);
    // With tiles 3 and 4 hidden, opening one would leave a single tile, so this use opens both and
    // the count jumps from 2 to 4.
    Use("coin");
    EXPECT_EQ(controller->OutlineHint().UsageCount(), 4) << "two tiles left: both are outlined";
    EXPECT_TRUE(controller->OutlineHint().AllTilesOpen());
    EXPECT_EQ(button.back(), false) << "a finished outline switches the button off";
    EXPECT_EQ(hintLog, (std::vector<std::string>{"CATS", "CATS", "CATS"}));
    EXPECT_EQ(inventory->Get<Coin>(), coins - 180);

    // Nothing left to reveal: refused, and nothing is taken.
    Use("coin");
    // Coins, bought amount and saved count all stay as they were, so a refused use has no side
    // effect on any of them.
    EXPECT_EQ(inventory->Get<Coin>(), coins - 180);
    EXPECT_EQ(controller->HintBoughtAmount(), 2);
    EXPECT_EQ(SavedLevel::Read(GameMode::Normal)->hintUsageCount, 4);
}

TEST_F(BoardHintTest, WithNoUnfoundWordTheHintIsRefusedBeforeAnyPayment) {
    auto controller = Start();
    ASSERT_TRUE(controller && controller->LiveLevelModel());
    // Both placed words found (the hint's own end of a word drops it from the placed words).
    controller->LiveLevelModel()->placedWords = {"CAT"};
    controller->LiveLevelModel()->foundWords = {"CAT"};
    // The accessor returns a const reference; the cast lets the test add the word without playing
    // it.
    const_cast<std::vector<std::string>&>(controller->FoundWords()).push_back("CAT");
    inventory->AddCurrency<Coin>(250, "test", false);   // enough to buy, so only the missing word stops it
    const int coins = inventory->Get<Coin>();
    Use("coin");
    EXPECT_EQ(inventory->Get<Coin>(), coins);
    EXPECT_EQ(controller->HintBoughtAmount(), 0);
    EXPECT_FALSE(controller->OutlineHint().IsValid());
    EXPECT_EQ(hintLog, (std::vector<std::string>{""})) << "a hint entry without a word";
    ASSERT_FALSE(button.empty());
    EXPECT_FALSE(button.back());
    // No placed words at all: nothing happens, nothing is logged.
    controller->LiveLevelModel()->placedWords.clear();
    // An empty list takes a different path from a list of found words: the log still holds the one
    // entry from before.
    Use("coin");
    EXPECT_EQ(hintLog.size(), 1u);
    EXPECT_EQ(inventory->Get<Coin>(), coins);
}

TEST_F(BoardHintTest, LetterHintsRevealThenSubmitTheWordForThePlayer) {
    // Index 0 is listed twice and 9 lies outside CATS, so the first use opens the C alone. Each
    // later use opens one random hidden letter, giving 1, 2, 3 and then 4 letters.
    auto controller = Start(R"({"isActive":true,"firstOpenIndices":[0,0,9],"randomOpenAmount":1})");
    ASSERT_TRUE(controller && controller->LiveLevelModel());
    ASSERT_TRUE(controller->LetterHintMode());
    inventory->AddCurrency<Hint>(4, "test", false);

    Use("hint");
    EXPECT_EQ(controller->LetterHint().Word(), std::optional<std::string>("CATS"));
    EXPECT_EQ(controller->LetterHint().UnlockedLetters(), (std::vector<bool>{true, false, false, false}));
    // The marker plus bit 0 for the first letter. Without the marker the value 1 would read as a
    // count of outlined tiles.
    EXPECT_EQ(SavedLevel::Read(GameMode::Normal)->hintUsageCount, M | 1) << "saved as a letter mask";
    EXPECT_TRUE(controller->HasActiveNormalHint());

    // A word that fits the revealed letters but is not the hinted word leaves the paid hint alone.
    EXPECT_FALSE(controller->CheckIfSubmittedWordIsHinted("COTS"));
    EXPECT_TRUE(controller->LetterHint().IsValid());

    Use("hint");
    Use("hint");
    // Only the number is checked, because which letters the random steps opened differs from run
    // to run.
    EXPECT_EQ(controller->LetterHint().UnlockedLettersCount(), 3);
    EXPECT_TRUE(submits.empty());
    // Opens the last letter. The same use submits the word, clears the hint and saves the level
    // with an empty hinted word.
    Use("hint");
    EXPECT_EQ(inventory->Get<Hint>(), 0) << "four uses, four hints";
    EXPECT_FALSE(controller->LetterHint().IsValid());
    EXPECT_EQ(submits, (std::vector<std::string>{"CATS"})) << "the whole word revealed is submitted";
    EXPECT_EQ(controller->Score(), 3);
    auto saved = SavedLevel::Read(GameMode::Normal);
    EXPECT_EQ(saved->foundWords, (std::vector<std::string>{"CATS"}));
    EXPECT_EQ(saved->lastHintedWord, "");

    // The next hint starts on the next best word.
    Use("hint");
    EXPECT_EQ(inventory->Get<Hint>(), 0);
    EXPECT_EQ(controller->LetterHint().Word(), std::optional<std::string>("CAT"));
}

TEST_F(BoardHintTest, TheHintedWordFoundByThePlayerEndsTheOutline) {
    auto controller = Start();
    ASSERT_TRUE(controller && controller->LiveLevelModel());
    Use("coin");
    ASSERT_TRUE(controller->OutlineHint().IsValid());
    // CAT is a placed word and lies on the outlined tiles, but it is not the hinted one, so the
    // call returns false and the outline stays.
    EXPECT_FALSE(controller->CheckIfSubmittedWordIsHinted("CAT"));
    // More than a query: on a match it also clears the outline, takes the hinted state off the
    // tiles and drops the word from the placed words. Calling it twice would not give the same
    // answer.
    EXPECT_TRUE(controller->CheckIfSubmittedWordIsHinted("CATS"));
    EXPECT_FALSE(controller->OutlineHint().IsValid());
    EXPECT_FALSE(controller->TileAt(0, 0)->IsHinted());
    EXPECT_EQ(controller->LiveLevelModel()->placedWords, (std::vector<std::string>{"CAT"}));
    EXPECT_TRUE(button.back()) << "a placed word is left: the button comes back";
}

}  // namespace
