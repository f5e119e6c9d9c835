// Scene changes and the level flow through the four streams, with fake scenes and the stand-ins of
// the level service and the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/gameplay/LevelService.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/SoundManager.h"

namespace {

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::Context;

class GameFlowTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The builders are empty, so loading one of these scenes changes the active scene and runs
        // the flow without creating game objects. The indexes come out as 0, 1 and 2.
        for (const char* name : {"LanguageSelection", "MainMenu", "Gameplay"})
            Engine::SceneManager::Register(name, static_cast<int>(sceneCount++), [](Engine::Scene&) {});
        project = Project();
        bootstrap = Bootstrap();
        scenes = project->Resolve<ISceneManager>();
        FlowNeighbours::SetProgress() = [this](int level) { trace.push_back("progress " + std::to_string(level)); };
        FlowNeighbours::SyncUserData() = [this](bool forced) { trace.push_back(forced ? "sync forced" : "sync"); };
        FlowNeighbours::LogEvent() = [this](const std::string& name, const Quenor::Ostrel::EventParams& parameters) {
            trace.push_back("analytics " + name);
            // Parameters follow their event's name, indented by two spaces and with the value as
            // JSON, which gives lines such as "  last_level_reached true".
            for (const auto& p : parameters) trace.push_back("  " + p.Key() + " " + p.ValueJson());
        };
        // The follower reads "CurrentLevel" at the moment of delivery, not when the event was
        // sent. The recorded number therefore tells whether the completion was heard before or
        // after the level was raised.
        bootstrap->FollowEvent<LevelCompletedSignal>(Callback<LevelCompletedSignal&>([this](LevelCompletedSignal& e) {
                                                         trace.push_back("completed level " +
                                                                         std::to_string(PersistentDataService::GetInt("CurrentLevel")) +
                                                                         " difficulty " + std::to_string(static_cast<int>(e.difficulty)));
                                                     }),
                                                     nullptr);
        // The board: takes the level at order 3 and ends at once; the win screen at order 3 of the end.
        bootstrap->FollowStream<LevelStartStream>(Callback<LevelStartStream&>([this](LevelStartStream& s) {
                                                      // A copy is kept, so the numbers and the mode can
                                                      // still be checked after the stream has ended.
                                                      started.push_back(s);
                                                      s.End();
                                                  }),
                                                  nullptr, 3);
        bootstrap->FollowStream<LevelEndStream>(Callback<LevelEndStream&>([this](LevelEndStream& s) {
                                                    // The place of this line in the trace separates what
                                                    // the level end does before the win screen from what
                                                    // it does after it.
                                                    trace.push_back("win screen");
                                                    s.End();
                                                }),
                                                nullptr, 3);
    }
    // Plays one submitted word through the bootstrap context, where the flow decides whether the
    // level has ended. The outcome is set by hand in isLevelWon, so the word itself has no part in
    // it.
    void SubmitWord(bool wins) {
        auto word = std::make_shared<WordSubmitStream>();
        word->isLevelWon = wins;
        word->word = "tea";
        bootstrap->PlayStream(word, nullptr);
    }
    void LoadLevel(const std::string& difficultyNote = "") {
        (void)difficultyNote;
        // The fake gameplay scene supplies no level model, so a test that wants one calls this
        // before the winning word. Hard shows up as "difficulty 1" in the trace, which tells it
        // apart from the 0 reported when the model is not used.
        auto model = std::make_shared<LevelModel>();
        model->difficulty = Difficulty::Hard;
        project->Resolve<LevelService>()->SetCurrentLevelModel(model);
    }

    int sceneCount = 0;
    Context* project = nullptr;
    Context* bootstrap = nullptr;
    std::shared_ptr<ISceneManager> scenes;
    // One log for all recorders; a test that checks a second action clears it first.
    std::vector<std::string> trace;
    std::vector<LevelStartStream> started;
};

// Starts with no stored level set by the test and expects level 1. The losing word comes first to
// show that it neither raises the level nor calls any recorded neighbour; the winning word then
// takes it from 1 to 2.
TEST_F(GameFlowTest, AScriptedWinAdvancesCurrentLevelFromOneToTwo) {
    scenes->LoadGameplay();
    // A load request takes effect on a later frame, so the scene and the started level can be
    // checked only after this step.
    Frame();
    ASSERT_TRUE(GameSceneManager::IsLoadedScene("Gameplay"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].levelNumber, 1);
    EXPECT_EQ(started[0].displayLevelNumber, 1);
    EXPECT_EQ(started[0].gameMode, GameMode::Normal);
    LoadLevel();

    SubmitWord(false);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 1);
    EXPECT_TRUE(trace.empty());

    SubmitWord(true);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 2);
    // The completion goes out while "CurrentLevel" names the finished level; the sync comes last.
    EXPECT_EQ(trace, (std::vector<std::string>{"completed level 1 difficulty 1", "progress 2", "win screen", "sync"}));
    EXPECT_TRUE(project->Resolve<IGameStateManager>()->IsLevelWon());
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
    EXPECT_EQ(PersistentDataService::GetInt("DailyLevels"), 1);
}

// Two requests are made before a frame passes. The single start in DailyPuzzle mode shows that the
// first request is the one carried out and that the second does not overwrite its mode.
TEST_F(GameFlowTest, TheNextGameplayLoadPlaysTheAdvancedLevelAndADailyLoadItsMode) {
    PersistentDataService::SetInt("CurrentLevel", 41);
    scenes->LoadDailyPuzzle();
    scenes->LoadGameplay();   // a second request while the first waits is ignored
    EXPECT_TRUE(EngineLogHas("already pending"));
    Frame();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].displayLevelNumber, 41);
    EXPECT_EQ(started[0].gameMode, GameMode::DailyPuzzle);
    // The stored mode reads 0 once the level has started, even though the stream carried
    // DailyPuzzle.
    EXPECT_EQ(PersistentDataService::GetInt("GameMode"), 0);
    auto calls = TakeAudioCalls();
    ASSERT_FALSE(calls.empty());
    // Only the newest audio call is checked, so calls made earlier during the load do not matter.
    EXPECT_NE(calls.back().find("music_daily"), std::string::npos) << calls.back();

    // A daily win leaves the level where it was and completes with difficulty Normal; the calendar asks
    // for a sync for the day it completed, before the win screen.
    LoadLevel();
    // The planted model is Hard, which gave difficulty 1 in the normal win. The 0 expected here
    // therefore comes from the daily mode and not from the model. There is also no "progress"
    // line, as the level stays at 41.
    SubmitWord(true);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 41);
    EXPECT_EQ(trace, (std::vector<std::string>{"completed level 41 difficulty 0", "sync", "win screen", "sync"}));
    EXPECT_FALSE(PersistentDataService::GetBool("IsDailyLevelUnfinished"));
}

// No scene is loaded and no model is planted, so the win has to work without either: it logs the
// missing model, reports difficulty 0 and still raises 9000 to 9001.
TEST_F(GameFlowTest, AnAdminWinBeforeAnyLevelCountsAsANormalLevelAndLevel9000IsReported) {
    PersistentDataService::SetInt("CurrentLevel", 9000);
    bootstrap->SendEvent(std::make_shared<WinLevelFromAdminSignal>(), nullptr);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 9001);
    EXPECT_TRUE(EngineLogHas("no level model"));
    // Sent from inside the admin event's delivery, the completion is queued behind it: its followers
    // hear it after the level end, with "CurrentLevel" already raised.
    EXPECT_EQ(trace, (std::vector<std::string>{"progress 9001", "analytics last_level_reached",
                                               "  last_level_reached true", "win screen", "sync",
                                               "completed level 9001 difficulty 0"}));
    // Clearing leaves only the second win's lines to count. That win starts from 9001, and
    // last_level_reached must not be logged again.
    trace.clear();
    bootstrap->SendEvent(std::make_shared<WinLevelFromAdminSignal>(), nullptr);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "analytics last_level_reached"), 0);
}

TEST_F(GameFlowTest, ChangeLevelStoresTheLevelAndLoadsGameplay) {
    // The flag is set beforehand so that the later check proves the level change clears it, rather
    // than finding it false from the start.
    PersistentDataService::SetBool("IsLevelUnfinished", true);
    bootstrap->SendEvent(std::make_shared<ChangeLevelSignal>(25), nullptr);
    Frame();
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 25);
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
    ASSERT_EQ(started.size(), 1u);
    // The start stream already carries 25, so the new level has to be stored before the gameplay
    // scene's start reads it.
    EXPECT_EQ(started[0].displayLevelNumber, 25);
}

// Follows a whole menu session: arrival, two popups shown one after the other, and the end of the
// run once the last is closed. It then checks a repeated menu load and the delayed change to
// gameplay.
TEST_F(GameFlowTest, TheMenuArrivalRunsItsStreamAndOpensTheQueuedPopupsInTurn) {
    std::vector<std::string> heard;
    bootstrap->FollowEvent<DailyPuzzleButtonClickedSignal>(Callback<>([&heard] { heard.push_back("daily panel"); }, "Daily"), nullptr);
    bootstrap->FollowEvent<CloseLoaderSignal>(Callback<>([&heard] { heard.push_back("close loader"); }, "Loader"), nullptr);
    std::vector<std::string> opened;
    std::shared_ptr<MenuStartStream> run;
    bootstrap->FollowStream<MenuStartStream>(Callback<MenuStartStream&>([&](MenuStartStream& s) {
                                                 ASSERT_TRUE(s.useQueueSystem);
                                                 // RateUs is queued first with 7 and DailyQuest
                                                 // second with 5, yet DailyQuest opens first: the
                                                 // lower number goes ahead, whatever the order of
                                                 // queueing.
                                                 for (const char* id : {"RateUs", "DailyQuest"})
                                                     s.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(
                                                         id, std::string(id) == "RateUs" ? 7 : 5, [&opened, id] { opened.push_back(id); }));
                                                 s.End();
                                             }),
                                             nullptr, 5);
    // Records the run itself, so the test can watch its State while the popups open and close.
    bootstrap->FollowStream<MenuStartStream>(Callback<MenuStartStream&>([&](MenuStartStream& s) {
                                                 run = std::static_pointer_cast<MenuStartStream>(
                                                     std::shared_ptr<Quenor::Kelvar::Stream>(std::shared_ptr<void>(), &s));
                                                 s.End();
                                             }),
                                             nullptr, 0);
    scenes->LoadMenu(true);
    Frame();
    ASSERT_TRUE(GameSceneManager::IsLoadedScene("MainMenu"));
    EXPECT_EQ(heard, (std::vector<std::string>{"close loader", "daily panel"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"DailyQuest"}));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->State, Quenor::Kelvar::StreamState::Playing);   // two popups: the run waits for the last
    // Closing a popup is what moves the queue on. The signal for DailyQuest opens RateUs, and the
    // one for RateUs leaves the queue empty and finishes the run.
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = "DailyQuest";
    bootstrap->SendEvent(closed, nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"DailyQuest", "RateUs"}));
    EXPECT_EQ(run->State, Quenor::Kelvar::StreamState::Playing);
    closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = "RateUs";
    bootstrap->SendEvent(closed, nullptr);
    EXPECT_EQ(run->State, Quenor::Kelvar::StreamState::Finished);

    // Loading the menu while it is the active scene changes nothing; gameplay from the menu waits 1.7 s.
    scenes->LoadMenu(true);
    Frame();
    // Still the two entries of the first arrival, so the repeated load sent neither event again.
    EXPECT_EQ(heard.size(), 2u);
    // Takes out the calls made so far, so the empty results below speak only of the gameplay
    // request.
    TakeAudioCalls();
    scenes->LoadGameplay();
    EXPECT_TRUE(TakeAudioCalls().empty());
    // Ten frames of 0.16 s make 1.6 s, just short of the 1.7 s wait. The eleventh brings it to
    // 1.76 s, and the gameplay music starts.
    for (int i = 0; i < 10; ++i) Frame(0.16);
    EXPECT_TRUE(TakeAudioCalls().empty());
    Frame(0.16);
    auto calls = TakeAudioCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().find("music_gameplay"), std::string::npos) << calls.back();
}

// Unlike a plain menu load while the menu is active, the admin reload does start a second run. The
// popup still open in the first session is dropped without its completion callback, which is why
// completions ends at 1 and not 2.
TEST_F(GameFlowTest, TheAdminReloadOfTheMenuDropsTheOpenSessionAndStartsANewOne) {
    int runs = 0, completions = 0;
    bootstrap->FollowStream<MenuStartStream>(Callback<MenuStartStream&>([&](MenuStartStream& s) {
                                                 ++runs;
                                                 s.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(
                                                     "RateUs", 7, [] {}, [&completions] { ++completions; }));
                                                 s.End();
                                             }),
                                             nullptr, 5);
    scenes->LoadMenu(false);
    Frame();
    ASSERT_EQ(runs, 1);
    auto queue = bootstrap->Resolve<MenuPopupQueueCoordinator>();
    EXPECT_TRUE(queue->IsProcessing());
    scenes->LoadMenuFromAdminPanel();
    // The queue stops at the request itself, before any frame has passed and before the new
    // session fills it again.
    EXPECT_FALSE(queue->IsProcessing());
    Frame();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(queue->IsProcessing());
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = "RateUs";
    bootstrap->SendEvent(closed, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(queue->IsProcessing());
}

}  // namespace
