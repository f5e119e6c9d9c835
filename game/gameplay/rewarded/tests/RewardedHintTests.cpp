// The rewarded hint: its countdown across a restart of the app, the offer's life in a level, and the
// two reveal strategies on a small board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/tween/Tween.h"
#include "framework/ads/tests/ScriptedAdNetwork.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/hints/IRewardedHintBoardContext.h"
#include "game/gameplay/rewarded/RewardedHintButtonViewController.h"
#include "game/gameplay/rewarded/RewardedHintStrategies.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

using Quenor::Ostrel::PersistentData;
using Quenor::Ostrel::RewardedAttemptResult;
using Ads = Quenor::Ostrel::Testing::ScriptedAdNetwork;
using Quenor::Ostrel::AdType;

// A button that only remembers what it was asked to do.
class FakeButton : public IRewardedHintButtonView {
public:
    bool shown = false, enabledLook = true, interactable = false;
    int appears = 0;
    std::function<void()> click;
    bool Clickable() const override { return interactable; }
    Engine::RectTransform* ButtonTransform() const override { return nullptr; }
    Engine::RectTransform* InfoBoxParent() const override { return nullptr; }
    void Show(bool, RewardedHintPlacement) override { shown = enabledLook = interactable = true; }
    void Appear() override { ++appears; Show(false, RewardedHintPlacement::Hud); }
    void AppearDisabled(bool i) override { ++appears; ShowDisabled(i); }
    void ShowDisabled(bool i) override { shown = true; enabledLook = false; interactable = i; }
    void PlaceAt(Engine::RectTransform*) override {}
    void Hide(bool) override { shown = interactable = false; }
    void SetInteractable(bool v) override { interactable = v; }
    void SetLabel(const std::string&) override {}
    int AddClickListener(std::function<void()> f) override { click = std::move(f); return 1; }
    void RemoveClickListener(int) override { click = nullptr; }
};

class RewardedHintTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data.Use();
        PersistentDataService::DeleteAll();
        RCService::Reset();
        Ads::Start();   // online
        Ads::Fill(AdType::Rewarded);
        PersistentDataService::SetInt("CurrentLevel", 7);
        config = std::make_shared<RewardedHintConfig>();
        config->isActive = true;
        config->minLevel = 3;
        config->delaySeconds = 20;
    }
    void TearDown() override {
        controller.reset();
        Ads::Stop();
        PersistentDataService::DeleteAll();
        EngineTest::TearDown();
    }
    // A controller as the scene makes it at start-up.
    void Launch() {
        controller = std::make_unique<RewardedHintButtonViewController>();
        controller->useFixedConfig = true;
        controller->fixedConfig = config;
        controller->_placementService = placements;
        placements->Register(RewardedHintConfigExtensions::GetPlacement(*config), &button);
        controller->Create();
    }
    // The app goes away: the quit notice, the store written out, the process gone, its files read again.
    void Restart() {
        Engine::Application::NotifyQuit();
        controller.reset();
        // A write begun before the quit ends first and queues the newer values for the main thread,
        // which runs them here; then they are written out.
        PersistentData::WaitForSaves();
        Quenor::Ostrel::MainThreadDispatcher::OnUpdate();
        PersistentData::Save(RewardedHintPendingCountdown::Domain);
        PersistentData::WaitForSaves();
        PersistentData::ReloadDomain(RewardedHintPendingCountdown::Domain);
        Engine::Tweens::KillAll();
        Launch();
    }
    void Seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.5) Frame(0.5);
    }

    Engine::Testing::TemporaryPersistentData data;
    std::shared_ptr<RewardedHintConfig> config;
    std::shared_ptr<RewardedHintPlacementService> placements = std::make_shared<RewardedHintPlacementService>();
    FakeButton button;
    std::unique_ptr<RewardedHintButtonViewController> controller;
};

TEST_F(RewardedHintTest, CountdownKeepsItsProgressAcrossARestartInTheSameLevel) {
    Launch();
    controller->OnStateChanged(true, false);
    EXPECT_TRUE(controller->CountdownStarted());
    Seconds(12);
    EXPECT_FALSE(controller->CountdownElapsed());
    EXPECT_FALSE(button.shown);

    Restart();
    const RewardedHintPendingCountdown stored = RewardedHintPendingCountdown::Load();
    EXPECT_EQ(stored.level, 7);
    EXPECT_TRUE(stored.started);
    EXPECT_NEAR(stored.elapsedSecondsSoFar, 12.0f, 0.01f);
    EXPECT_FALSE(stored.completed);

    // The remaining 8 s run from the new start.
    EXPECT_TRUE(controller->CountdownStarted());
    Seconds(7.5);
    EXPECT_FALSE(controller->CountdownElapsed());
    Seconds(1);
    EXPECT_TRUE(controller->CountdownElapsed());
    EXPECT_TRUE(RewardedHintPendingCountdown::Load().completed);
    controller->OnStateChanged(true, false);
    EXPECT_TRUE(button.shown);
    EXPECT_EQ(button.appears, 0);
    EXPECT_EQ(controller->OffersSent(), 1);

    // Reopened after the wait: the button makes its first appearance with the appear sequence.
    Restart();
    EXPECT_TRUE(controller->CountdownElapsed());
    controller->OnStateChanged(true, false);
    EXPECT_EQ(button.appears, 1);
}

TEST_F(RewardedHintTest, ARecordOfAnotherLevelIsDroppedAndAUsedOneStaysConsumed) {
    RewardedHintPendingCountdown{6, true, 5, false, false}.Save();
    Launch();
    EXPECT_FALSE(controller->CountdownStarted());
    controller->OnLevelStart();
    EXPECT_FALSE(RewardedHintPendingCountdown::Load().started);

    RewardedHintPendingCountdown{7, true, 20, true, true}.Save();
    Launch();
    EXPECT_TRUE(controller->Consumed());
    controller->OnStateChanged(true, false);
    EXPECT_FALSE(button.shown);
}

TEST_F(RewardedHintTest, AWatchedAdRequestsTheRevealOnceAndWithdrawsTheOffer) {
    config->delaySeconds = 0;
    Launch();
    controller->OnStateChanged(true, false);
    ASSERT_TRUE(button.shown);

    // Withdrawn while a tab covers the board or offline, back afterwards.
    controller->OnBoardInteraction(false);
    EXPECT_FALSE(button.shown);
    controller->OnBoardInteraction(true);
    EXPECT_TRUE(button.shown);
    EXPECT_EQ(controller->OffersSent(), 1);

    // A failed ad leaves the offer.
    button.click();
    Ads::Leave(AdType::Rewarded);
    Ads::Fill(AdType::Rewarded);   // the next ad loads while the left one's reward is awaited
    Seconds(1.5);
    EXPECT_EQ(controller->RevealRequests(), 0);
    EXPECT_TRUE(button.shown);

    button.click();
    EXPECT_TRUE(controller->AdInProgress());
    button.click();   // ignored while the ad plays
    EXPECT_EQ(Ads::Shows(AdType::Rewarded), 2);
    Ads::Play(AdType::Rewarded);
    Seconds(0.5);
    EXPECT_EQ(controller->RevealRequests(), 1);
    EXPECT_TRUE(controller->Consumed());
    EXPECT_FALSE(button.shown);
    const RewardedHintPendingCountdown stored = RewardedHintPendingCountdown::Load();
    EXPECT_TRUE(stored.used && stored.completed && stored.started);
}

TEST_F(RewardedHintTest, OverridePlacementHasNoDelayAndExplainsItsLock) {
    config->placement = static_cast<int>(RewardedHintPlacement::OverridenRewardedButton);
    Launch();
    controller->OnStateChanged(false, false);
    EXPECT_TRUE(button.shown);
    EXPECT_FALSE(button.enabledLook);
    EXPECT_TRUE(button.interactable);   // disabled look, still takes the tap
    button.click();
    EXPECT_FALSE(controller->LastTooltip().empty());
    EXPECT_FALSE(controller->AdInProgress());

    controller->OnStateChanged(true, false);   // no wait in this slot
    EXPECT_TRUE(controller->CountdownElapsed());
    EXPECT_TRUE(button.enabledLook);
}

TEST_F(RewardedHintTest, PlacementAndVariantOutsideTheirValuesReadAsDefaults) {
    RewardedHintConfig c;
    c.placement = 9;
    c.variant = -4;
    EXPECT_EQ(RewardedHintConfigExtensions::GetPlacement(c), RewardedHintPlacement::Hud);
    EXPECT_EQ(RewardedHintConfigExtensions::GetVariant(c), RewardedHintVariant::OutlineWord);
    c.placement = 2;
    c.variant = 1;
    EXPECT_EQ(RewardedHintConfigExtensions::GetPlacement(c), RewardedHintPlacement::Centered);
    EXPECT_EQ(RewardedHintConfigExtensions::GetVariant(c), RewardedHintVariant::RevealLetters);
}

// A 3 × 2 board:   column 0: T (0,0) A (0,1); column 1, half a row higher: R (1,0) S (1,1); column 2:
// E (2,0) N (2,1). TARS and SAT can be traced on it.
// Its tiles are marked hinted as the board's hinted renderer would draw them.
class SmallBoard : public IRewardedHintBoardContext {
public:
    SmallBoard() {
        model.width = 3;
        model.height = 2;
        const char* letters[3][2] = {{"T", "A"}, {"R", "S"}, {"E", "N"}};
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) {
                model.tilesModels.emplace_back(letters[x][y], x, y);
                tiles.push_back(std::make_unique<HexagonTileController>(nullptr, letters[x][y][0], x, y));
            }
    }
    // The model is the fake's own: the pointer handed out does not own it.
    std::shared_ptr<LevelModel> GetLevelModel() override { return std::shared_ptr<LevelModel>(std::shared_ptr<LevelModel>(), &model); }
    const std::optional<std::vector<HexagonTileController*>>& FindTilesForWord(const std::string& word) override {
        found.reset();
        BoardData grid(model);
        if (auto cells = grid.FindTilesForWord(Utf::ToUtf16(word))) {
            found.emplace();
            for (auto c : *cells) found->push_back(At(c.x, c.y));
        }
        return found;
    }
    std::vector<HexagonTileController*> Tiles(const std::string& word) { return FindTilesForWord(word).value_or(std::vector<HexagonTileController*>{}); }
    void SetupRewardedHintOutlineState(const std::string& word, const std::vector<HexagonTileController*>& t) override {
        outlined = word;
        for (auto* tile : t) tile->SetHinted(true);
    }
    void OutlineWordPersistently(const std::string& word, const std::vector<HexagonTileController*>& t) override {
        SetupRewardedHintOutlineState(word, t);
        ++outlineAnimations;
    }
    void RevealLettersInHintArea(const std::string& word, const std::vector<int>& first, int total) override {
        revealedWord = word;
        firstIndices = first;
        totalCount = total;
    }
    HexagonTileController* At(int x, int y) {
        for (auto& t : tiles)
            if (t->Coordinate().x == x && t->Coordinate().y == y) return t.get();
        return nullptr;
    }
    HexagonTileModel& ModelAt(int x, int y) {
        for (auto& t : model.tilesModels)
            if (t.x == x && t.y == y) return t;
        throw std::out_of_range("cell");
    }

    LevelModel model;
    std::optional<std::vector<HexagonTileController*>> found;
    std::vector<std::unique_ptr<HexagonTileController>> tiles;
    std::string outlined, revealedWord;
    std::vector<int> firstIndices;
    int totalCount = -1, outlineAnimations = 0;
};

TEST_F(RewardedHintTest, OutlineStrategyRecordsOutlinesRestoresAndScrubs) {
    SmallBoard board;
    OutlineWordRevealStrategy outline;
    EXPECT_TRUE(outline.LocksNormalHint());
    const auto tiles = board.Tiles("TARS");
    ASSERT_EQ(tiles.size(), 4u);
    outline.ApplyReveal(board, "TARS", tiles);
    EXPECT_EQ(board.model.rewardedHintWord, "TARS");
    EXPECT_TRUE(board.model.rewardedHintWasUsed);
    EXPECT_EQ(board.model.rewardedHintVariant, RewardedHintVariant::OutlineWord);
    EXPECT_EQ(board.outlineAnimations, 1);
    for (auto* t : tiles) EXPECT_TRUE(t->IsHinted());

    // A restored level draws the same outline again, without its animation.
    SmallBoard restored;
    restored.model.rewardedHintWord = "TARS";
    restored.model.rewardedHintWasUsed = true;
    EXPECT_EQ(outline.RestoreOnLoad(restored).size(), 4u);
    EXPECT_EQ(restored.outlined, "TARS");
    EXPECT_EQ(restored.outlineAnimations, 0);
    restored.model.rewardedHintWord = "ZZZ";
    EXPECT_TRUE(outline.RestoreOnLoad(restored).empty());

    // Scrub: the normal hint had opened the first two tiles of "SAT" (S, A): they stay hinted.
    LevelModel& m = board.model;
    for (auto& t : m.tilesModels) t.isHinted = true;
    m.lastHintedWord = "SAT";
    m.hintUsageCount = 2;
    outline.Scrub(m);
    EXPECT_TRUE(m.rewardedHintWord.empty());
    EXPECT_FALSE(m.rewardedHintWasUsed);
    EXPECT_TRUE(board.ModelAt(1, 1).isHinted);    // S
    EXPECT_TRUE(board.ModelAt(0, 1).isHinted);    // A
    EXPECT_FALSE(board.ModelAt(0, 0).isHinted);   // T
    EXPECT_FALSE(board.ModelAt(1, 0).isHinted);   // R
    EXPECT_TRUE(board.ModelAt(2, 0).isHinted);    // E: not in the rewarded word

    // A mask-form count (bit 31 and one letter bit) keeps one tile.
    for (auto& t : m.tilesModels) t.isHinted = true;
    m.rewardedHintWord = "TARS";
    m.hintUsageCount = static_cast<int>(0x80000000u | 0x4u);
    outline.Scrub(m);
    EXPECT_TRUE(board.ModelAt(1, 1).isHinted);
    EXPECT_FALSE(board.ModelAt(0, 1).isHinted);
}

TEST_F(RewardedHintTest, LetterStrategyOpensItsShareOfTheWord) {
    auto fake = Quenor::Ostrel::Testing::InstallFetchedFake();
    fake->live["last_word_hint_parameters_v2"] =
              R"({"isActive":true,"minLevel":3,"variant":1,"revealFraction":0.5,"revealFirstIndices":[0,2]})";
    SmallBoard board;
    RevealLettersRevealStrategy letters;
    EXPECT_FALSE(letters.LocksNormalHint());
    letters.ApplyReveal(board, "RATES", {});
    EXPECT_EQ(board.revealedWord, "RATES");
    EXPECT_EQ(board.totalCount, 3);   // ceil(0.5 × 5)
    EXPECT_EQ(board.firstIndices, (std::vector<int>{0, 2}));
    EXPECT_EQ(board.model.rewardedHintVariant, RewardedHintVariant::RevealLetters);
    EXPECT_TRUE(board.model.rewardedHintWasUsed);
    EXPECT_TRUE(letters.RestoreOnLoad(board).empty());

    // The provider follows the configured variant.
    RewardedHintStrategyProvider provider;
    EXPECT_EQ(provider.GetActive()->Variant(), RewardedHintVariant::RevealLetters);

    SmallBoard empty;
    letters.ApplyReveal(empty, "", {});
    EXPECT_EQ(empty.totalCount, -1);
    letters.Scrub(board.model);
    EXPECT_FALSE(board.model.rewardedHintWasUsed);
    Quenor::Ostrel::RemoteConfigManager::Reset();
    RCService::Reset();
    EXPECT_EQ(provider.GetActive()->Variant(), RewardedHintVariant::OutlineWord);
}

}  // namespace
