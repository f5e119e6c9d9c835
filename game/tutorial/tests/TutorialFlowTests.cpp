// The stored tutorial-flow decision, the step machine of the scripted tutorials, the first-open
// flow's board gate, and the tutorial controller in its context: the scene test, the hint and the
// longer-words tutorials, and the delayed call dropped by a scene change.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/tutorial/BaseTutorialFlow.h"
#include "game/tutorial/DailyFirstOpenTutorialManager.h"
#include "game/tutorial/FirstOpenTutorialManager.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;

class TutorialShellTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        PersistentDataService::DeleteAll();
    }
    void TearDown() override {
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        PersistentDataService::DeleteAll();
        ShellFixture::TearDown();
    }
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
};

// ---- the decision ----

TEST_F(TutorialShellTest, TheFlowDecisionIsTakenOnceAndThenOnlyTheLevelCountMatters) {
    fake->live["tutorial_flow_parameters"] = R"({"isActive":true,"tutorialLevelCount":3})";
    NewTutorialFlowManager undecided;
    // Undecided: the configuration answers, never above the level count.
    EXPECT_TRUE(undecided.ShouldUseNewFlow(1));
    EXPECT_TRUE(undecided.ShouldUseNewFlow(3));
    EXPECT_FALSE(undecided.ShouldUseNewFlow(4));
    EXPECT_FALSE(undecided.FlowDecisionMade());

    undecided.RecordConfigFetchStatus();
    EXPECT_TRUE(PersistentDataService::GetBool("TutorialFlowDecided"));
    EXPECT_TRUE(PersistentDataService::GetBool("UseNewTutorialFlow"));

    // The configuration turns the flow off later: the stored decision holds, also for a new instance
    // (the gameplay scene's), and a second record keeps the first decision.
    RCService::Reset();
    fake->live["tutorial_flow_parameters"] = R"({"isActive":false,"tutorialLevelCount":2})";
    NewTutorialFlowManager later;
    later.RecordConfigFetchStatus();
    EXPECT_TRUE(PersistentDataService::GetBool("UseNewTutorialFlow"));
    EXPECT_TRUE(later.ShouldUseNewFlow(2));
    EXPECT_FALSE(later.ShouldUseNewFlow(3)) << "the level count still applies";

    // A stored "no" wins over an active configuration.
    later.SaveDecision(false);
    RCService::Reset();
    fake->live["tutorial_flow_parameters"] = R"({"isActive":true})";
    EXPECT_FALSE(NewTutorialFlowManager().ShouldUseNewFlow(1));
}

TEST_F(TutorialShellTest, AnAbsentConfigurationUsesTheRecordsDefaults) {
    NewTutorialFlowManager manager;
    EXPECT_TRUE(manager.ShouldUseNewFlow(3));
    EXPECT_FALSE(manager.ShouldUseNewFlow(4));
}

// ---- the step machine ----

// Three steps whose ends the test calls by hand.
class ScriptedFlow : public BaseTutorialFlow {
public:
    std::vector<OnTutorialStepCompleted> ends = std::vector<OnTutorialStepCompleted>(3);
    std::vector<std::string> started;
    int cleanups = 0;

protected:
    std::vector<BaseTutorialStep> CreateSteps() override {
        std::vector<BaseTutorialStep> steps;
        const char* names[] = {"First", "SubmitCorrectWord", "BoardTileClicked"};
        for (int i = 0; i < 3; ++i)
            steps.emplace_back(names[i], [this, i](OnTutorialStepCompleted end) {
                started.push_back(std::to_string(i));
                ends[static_cast<std::size_t>(i)] = std::move(end);
                return true;
            });
        return steps;
    }
    void Cleanup() override { ++cleanups; }
    std::string FlowTypeName() const override { return "ScriptedFlow"; }
};

TEST(TutorialStepMachine, StepsStartOnlyWhenCurrentAndAskedForByName) {
    auto flow = std::make_shared<ScriptedFlow>();
    int endings = 0;
    flow->OnTutorialEnd = [&] { ++endings; };
    EXPECT_EQ(flow->GetCurrentStep(), nullptr);
    flow->TryStartStep("SubmitCorrectWord");   // before the start: ignored
    flow->StartFlow(0);
    EXPECT_TRUE(flow->IsAlive());
    EXPECT_EQ(flow->GetCurrentStep()->StepName, "InitialStep");
    EXPECT_EQ(flow->started, std::vector<std::string>{"0"});

    // A correct word while the first step still animates is not counted.
    flow->TryStartStep("SubmitCorrectWord");
    EXPECT_EQ(flow->started.size(), 1u);
    flow->ends[0]();
    EXPECT_EQ(flow->CurrentStepIndex(), 1);
    flow->TryStartStep("BoardTileClicked");   // not its name
    flow->TryStartStep("submitcorrectword");   // names compare ignoring case
    flow->TryStartStep("SubmitCorrectWord");   // a started step never starts again
    EXPECT_EQ(flow->started, (std::vector<std::string>{"0", "1"}));

    // A tap before the second step's end is ignored; the next one after it starts the third.
    flow->TryStartStep("BoardTileClicked");
    EXPECT_EQ(flow->started.size(), 2u);
    flow->ends[1]();
    flow->TryStartStep("BoardTileClicked");
    EXPECT_EQ(flow->started.size(), 3u);
    flow->ends[2]();
    EXPECT_FALSE(flow->IsAlive());
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(flow->cleanups, 1);
    EXPECT_EQ(flow->GetCurrentStep(), nullptr);
    flow->TryStartStep("");   // after the last step: ignored
    flow->EndFlow(true);      // an ended flow: nothing
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(flow->cleanups, 1);
}

TEST(TutorialStepMachine, EndingHalfwayCallsTheEndOnceAndJumpsAreChecked) {
    auto flow = std::make_shared<ScriptedFlow>();
    EXPECT_THROW(
        {
            try {
                flow->JumpToStep(0);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Steps of ScriptedFlow have not been generated!");
                throw;
            }
        },
        std::logic_error);
    int endings = 0;
    flow->OnTutorialEnd = [&] { ++endings; };
    flow->StartFlow(0);
    flow->ends[0]();
    try {
        flow->JumpToStep(3);
        ADD_FAILURE() << "no error for step 3";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Step index 3 is out of range!");
    }
    flow->JumpToStep(2);
    EXPECT_EQ(flow->CurrentStepIndex(), 2);
    flow->EndFlow(true);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(flow->cleanups, 2);
    EXPECT_FALSE(flow->IsAlive());
    flow->EndFlow(true);
    EXPECT_EQ(endings, 1);
}

TEST(TutorialStepMachine, TheDailyTextWithoutAWordDropsThePlaceholder) {
    // The framework falls back to English when no table is loaded.
    const std::string with = DailyFirstOpenTutorialManager::StartText(std::string("ART"));
    const std::string without = DailyFirstOpenTutorialManager::StartText(std::nullopt);
    EXPECT_EQ(with.find("%@"), std::string::npos);
    EXPECT_NE(with.find("ART"), std::string::npos);
    EXPECT_EQ(without.find("%@"), std::string::npos);
    EXPECT_EQ(without.size() + 3, with.size());
}

// ---- the first-open flow's gate and timeline ----

class FirstOpenGateTest : public BoardTesting::BoardTest {};

TEST_F(FirstOpenGateTest, OnlyTheTutorialWordTakesTheFingerUntilTheFirstCorrectWord) {
    MakeBoard(3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}});
    auto flow = std::make_shared<FirstOpenTutorialManager>();
    flow->Board = view;
    flow->TilesToFillWithHint = {Tile(0), Tile(1), Tile(2)};
    int endings = 0;
    flow->OnTutorialEnd = [&] { ++endings; };
    flow->StartFlow(0);
    EXPECT_TRUE(flow->BoardGated());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(BoardView::IsTileInteractable(Tile(i)), i < 3) << "tile " << i;
    // The finger near a gated tile finds only the open ones.
    auto* gated = dynamic_cast<BoardTileView*>(Tile(4)->view);
    float distance = 0;
    HexagonTileController* found = view->GetClosestTile(gated->RectTransform()->AnchoredPosition(), distance);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, Tile(4));
    EXPECT_GT(distance, 1.0f);

    // The first step's fade (0.2 s) ends the step; the correct word then opens the board.
    Advance(0.25f);
    EXPECT_EQ(flow->CurrentStepIndex(), 1);
    flow->TryStartStep("SubmitCorrectWord");
    EXPECT_FALSE(flow->BoardGated());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(BoardView::IsTileInteractable(Tile(i))) << "tile " << i;
    // The second step: 1 s wait, then the layer fades in over 0.2 s; a tap before its end is ignored.
    Advance(0.6f);
    flow->TryStartStep("BoardTileClicked");
    EXPECT_EQ(flow->CurrentStepIndex(), 1);
    Advance(0.7f);
    EXPECT_EQ(flow->CurrentStepIndex(), 2);
    flow->TryStartStep("BoardTileClicked");
    Advance(0.25f);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(flow->IsAlive());
}

TEST_F(FirstOpenGateTest, ABoardGoneBeforeTheReleaseIsLeftAlone) {
    MakeBoard(2, 1, {{0, 0}, {1, 0}});
    auto flow = std::make_shared<FirstOpenTutorialManager>();
    flow->Board = view;
    flow->TilesToFillWithHint = {Tile(0)};
    flow->StartFlow(0);
    EXPECT_FALSE(BoardView::IsTileInteractable(Tile(1)));
    Engine::DestroyImmediate(view->GameObject());
    for (auto& t : tiles) t->view = nullptr;
    view = nullptr;
    flow->EndFlow(false);   // must not touch the destroyed views
    EXPECT_FALSE(flow->BoardGated());
}

// ---- the controller in its context ----

class TutorialControllerTest : public TutorialShellTest {
protected:
    void SetUp() override {
        TutorialShellTest::SetUp();
        Engine::SceneManager::Reset();
        Engine::SceneManager::Register("MainMenu", 0, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Gameplay", 1, [](Engine::Scene&) {});
        project = Project();
        for (K::Context* child : project->ChildContexts())
            if (!controller) controller = child->Resolve<TutorialViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        ASSERT_NE(controller, nullptr);
        Bootstrap()->Resolve<IGameModeManager>()->SetGameMode(GameMode::Normal);
    }
    void TearDown() override {
        controller.reset();
        Engine::SceneManager::Reset();
        TutorialShellTest::TearDown();
    }
    void Enter(const char* scene) {
        Engine::SceneManager::LoadSceneImmediate(scene);
        Frame();
    }
    template <class T, class... A> void Send(A&&... args) {
        Bootstrap()->SendEvent(std::make_shared<T>(std::forward<A>(args)...), nullptr);
        Frame();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05);
    }

    K::Context* project = nullptr;
    std::shared_ptr<TutorialViewController> controller;
};

TEST_F(TutorialControllerTest, TheHintTutorialShowsOnlyInTheGameplaySceneOfANormalLevel2) {
    // The old tutorial flow shows the hint button from level 2 (the new one from level 3).
    fake->live["tutorial_flow_parameters"] = R"({"isActive":false})";
    RCService::Reset();
    PersistentDataService::SetInt("CurrentLevel", 2);
    Enter("MainMenu");
    Send<ShowTutorialSignal>(false);
    EXPECT_FALSE(controller->IsTutorialOpen()) << "the menu's signal is dropped";

    Enter("Gameplay");
    Bootstrap()->Resolve<IGameModeManager>()->SetGameMode(GameMode::DailyPuzzle);
    Send<ShowTutorialSignal>(false);
    EXPECT_FALSE(controller->IsTutorialOpen()) << "not in a daily puzzle";

    Bootstrap()->Resolve<IGameModeManager>()->SetGameMode(GameMode::Normal);
    Send<ShowTutorialSignal>(false);
    ASSERT_TRUE(controller->IsTutorialOpen());
    ASSERT_NE(controller->view, nullptr);
    EXPECT_EQ(controller->view->InfoText()->GetText(), "Stuck? Tap <size=34><sprite name=\"hint\"></size> to reveal a letter.");

    // Winning without a hint closes it and leaves the flag false; a hint while it shows sets it.
    Bootstrap()->PlayStream(std::make_shared<LevelEndStream>(true, GameMode::Normal), nullptr);
    Frame();
    EXPECT_FALSE(controller->IsTutorialOpen());
    EXPECT_FALSE(PersistentDataService::GetBool("SecondTutorialShown"));
    Send<ShowTutorialSignal>(false);
    ASSERT_TRUE(controller->IsTutorialOpen());
    Send<HintUsedSignal>(std::string("hint"));
    EXPECT_FALSE(controller->IsTutorialOpen());
    EXPECT_TRUE(PersistentDataService::GetBool("SecondTutorialShown"));
    Send<ShowTutorialSignal>(false);
    EXPECT_FALSE(controller->IsTutorialOpen());
}

TEST_F(TutorialControllerTest, TheMultiplierTutorialShowsOnceOutsideLevel2) {
    PersistentDataService::SetInt("CurrentLevel", 5);
    Enter("Gameplay");
    Send<ShowTutorialSignal>(false);
    EXPECT_FALSE(controller->IsTutorialOpen());
    Send<ShowTutorialSignal>(true);
    ASSERT_TRUE(controller->IsTutorialOpen());
    EXPECT_TRUE(PersistentDataService::GetBool("ThirdTutorialShown"));
    EXPECT_EQ(controller->view->InfoText()->GetText(), "Multiplier tiles boost the points of your word!");
}

TEST_F(TutorialControllerTest, TheLongerWordsTutorialOpensASecondLaterUnlessTheSceneChanged) {
    PersistentDataService::SetInt("CurrentLevel", 2);
    Enter("Gameplay");
    Send<ShowLongerWordsTutorialSignal>();
    Run(0.9);
    EXPECT_FALSE(controller->IsTutorialOpen());
    Run(0.2);
    ASSERT_TRUE(controller->IsTutorialOpen());
    EXPECT_TRUE(PersistentDataService::GetBool("LongerWordTutorialShown"));
    // A hint used while it shows closes it and counts as the hint tutorial seen.
    Send<HintUsedSignal>(std::string("hint"));
    EXPECT_FALSE(controller->IsTutorialOpen());
    EXPECT_TRUE(PersistentDataService::GetBool("SecondTutorialShown"));

    // Asked again on a fresh install, then the player leaves for the menu within the second.
    PersistentDataService::SetBool("LongerWordTutorialShown", false);
    Send<ShowLongerWordsTutorialSignal>();
    Enter("MainMenu");
    Run(1.5);
    EXPECT_FALSE(controller->IsTutorialOpen());
    EXPECT_FALSE(PersistentDataService::GetBool("LongerWordTutorialShown"));
}

TEST_F(TutorialControllerTest, WordsAndTapsReachTheFlowsOnlyWhileTheViewIsOpen) {
    PersistentDataService::SetInt("CurrentLevel", 1);
    Enter("Gameplay");
    Send<StartFirstOpenTutorialSignal>(std::string("CAT"), std::vector<HexagonTileController*>{});
    ASSERT_TRUE(controller->IsTutorialOpen());
    auto flow = controller->FirstOpenFlow();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(controller->view->InfoText()->GetText(), "Swipe across the letters to make <color=#D9A441>CAT</color>");
    Run(0.3);
    ASSERT_EQ(flow->CurrentStepIndex(), 1);
    auto submit = [&](WordSubmitType type) {
        auto stream = std::make_shared<WordSubmitStream>();
        stream->WordSubmitType = type;
        Bootstrap()->PlayStream(stream, nullptr);
        Frame();
    };
    submit(WordSubmitType::Invalid);
    submit(WordSubmitType::AlreadyFound);
    EXPECT_FALSE(flow->GetCurrentStep()->Started());
    submit(WordSubmitType::Correct);
    EXPECT_TRUE(flow->GetCurrentStep()->Started());
    Run(1.3);
    Send<OnBoardTileClicked>(nullptr);
    Run(0.3);
    EXPECT_FALSE(flow->IsAlive());
    EXPECT_FALSE(controller->IsTutorialOpen()) << "the flow's end closes the tutorial";
}

}  // namespace

namespace {

TEST(TutorialStepMachine, AnEndActionThatDropsTheFlowDoesNotCutItsCleanupShort) {
    std::shared_ptr<ScriptedFlow> holder = std::make_shared<ScriptedFlow>();
    holder->OnTutorialEnd = [&holder] { holder.reset(); };
    holder->StartFlow(0);
    ScriptedFlow* raw = holder.get();
    raw->EndFlow(true);   // the end action releases the last owner in the middle of EndFlow
    EXPECT_EQ(holder, nullptr);
}

}  // namespace
