// The engine-callback relay, input blocking, the menu popup queue and the small extensions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/tests/ContextTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/core/ArrayExtensions.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/MonoActionService.h"

namespace {

using Quenor::Kelvar::Callback;

// ---- Engine-callback relay ----

class MonoActionServiceTest : public ShellTesting::ShellFixture {
protected:
    // The recording log goes in before the service is created, so errors it reports end up in
    // log->errors, where the tests count them.
    void SetUp() override {
        ShellFixture::SetUp();
        log = std::make_shared<ContextTesting::RecordingLog>();
        Quenor::Kelvar::Ostrel::Log::Set(log);
        // The scene builders are empty because only the scene change itself matters here.
        // LoadScene needs a registered name to load.
        Engine::SceneManager::Register("SceneA", 0, [](Engine::Scene&) {});
        Engine::SceneManager::Register("SceneB", 1, [](Engine::Scene&) {});
        service = Engine::GameObject::Create("MonoActionService")->AddComponent<MonoActionService>();
        // The routine test loads SceneA and afterwards still asks the service for its routine
        // count, so the service's object has to outlive the scene it was created in.
        Engine::DontDestroyOnLoad(service->GameObject());
        service->Initialize();
    }
    // Undoes SetUp in reverse order: first the log, then the base fixture.
    void TearDown() override {
        Quenor::Kelvar::Ostrel::Log::Reset();
        ShellFixture::TearDown();
    }
    // The loop has no exit, so a handle to this routine reports done only when something outside
    // stops it. The counter is kept by reference across the waits and must live for as long as the
    // routine is resumed.
    static Engine::Routine Forever(int& ticks) {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame();
        }
    }

    std::shared_ptr<ContextTesting::RecordingLog> log;
    // Not owned by the fixture: AddComponent returns it and the tests never delete it.
    MonoActionService* service = nullptr;
};

// The throwing listener is added ahead of the counting ones, so good == 2 shows that its exception
// does not keep them from running. Two frames give two errors; a listener dropped after its first
// failure would leave only one.
TEST_F(MonoActionServiceTest, AFailingUpdateListenerIsReportedEveryFrameAndStays) {
    int good = 0, late = 0;
    service->AddUpdateListener(Callback<>([] { throw std::runtime_error("bad listener"); }, "Bad"));
    service->AddUpdateListener(Callback<>([&good] { ++good; }, "Good"));
    service->AddLateFrameListener(Callback<>([&late] { ++late; }, "Late"));
    Frame();
    Frame();
    EXPECT_EQ(good, 2);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(log->errors.size(), 2u);
}

TEST_F(MonoActionServiceTest, PauseListenersHearThePauseAndTheResumeAndQuitListenersTheQuit) {
    std::vector<bool> heard;
    int quits = 0;
    // Kept in a variable because the same callback is handed over twice, once to add it and once
    // to remove it.
    Callback<bool> pause([&heard](bool paused) { heard.push_back(paused); }, "Pause");
    service->AddApplicationPauseListener(pause);
    service->AddApplicationQuitListener(Callback<>([&quits] { ++quits; }, "Quit"));
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    Engine::Application::NotifyQuit();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    service->RemoveApplicationPauseListener(pause);
    // Sent after the removal, so heard must stay at the two entries recorded before.
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(heard.size(), 2u);
}

// Both handles run the same endless routine and differ only in the flag passed to AddRoutine: true
// ties it to the current scene, false lets it run on. The count of 1 with two routines running
// shows that global ones are left out of LocalRoutineCount.
TEST_F(MonoActionServiceTest, ALocalRoutineStopsAtTheNextSceneChangeAndAGlobalOneRunsOn) {
    int local = 0, global = 0;
    auto localHandle = service->AddRoutine(Forever(local), true);
    auto globalHandle = service->AddRoutine(Forever(global), false);
    EXPECT_EQ(service->LocalRoutineCount(), 1u);
    Engine::SceneManager::LoadScene("SceneA");
    Frame();
    Frame();
    EXPECT_TRUE(localHandle.IsDone());
    EXPECT_FALSE(globalHandle.IsDone());
    EXPECT_EQ(service->LocalRoutineCount(), 0u);
    // Compared with an earlier reading instead of a fixed number, so the test does not depend on
    // how many ticks the loading frames produced.
    int before = global;
    Frame();
    EXPECT_GT(global, before);
}

// ---- Input blocking ----

class FakeClickable : public IClickable {
public:
    bool IsInteractable() const override { return interactable; }
    // Writes the same field as SetInteractable, so these tests see the resulting state but not
    // which of the two setters the manager used.
    void SetIsInteractable(bool value) override { interactable = value; }
    InteractionManager* GetInteractionManager() const override { return manager; }
    void SetInteractionManager(InteractionManager* m) override { manager = m; }
    ClickCategory Category() const override { return category; }
    void SetCategory(ClickCategory c) override { category = c; }
    void SetInteractable(bool value) override { interactable = value; }
    // Only records the message and leaves interactable alone. That keeps being told of a block
    // apart from having the state changed, which the category test relies on.
    void OnInteractionChanged(bool value) override { told.push_back(value); }

    bool interactable = true;
    // A plain back pointer that the manager sets on registration and clears on unregistration.
    InteractionManager* manager = nullptr;
    ClickCategory category = ClickCategory::None;
    std::vector<bool> told;
};

// The same button is registered twice, first without a category and then as Menu. The count stays
// 1 and the later category wins; the null registration adds nothing.
TEST(InteractionManagerTest, RegistrationKeepsOneEntryAndTakesTheNewCategory) {
    InteractionManager manager;
    FakeClickable button;
    manager.RegisterClickable(&button);
    manager.RegisterClickable(&button, ClickCategory::Menu);
    manager.RegisterClickable(nullptr);
    EXPECT_EQ(manager.ClickableCount(), 1u);
    EXPECT_EQ(button.category, ClickCategory::Menu);
    EXPECT_EQ(button.manager, &manager);
    InteractionManager other;
    other.UnregisterClickable(&button);   // registered elsewhere: nothing
    EXPECT_EQ(button.manager, &manager);
    manager.UnregisterClickable(&button);
    EXPECT_EQ(manager.ClickableCount(), 0u);
    EXPECT_EQ(button.manager, nullptr);
}

TEST(InteractionManagerTest, CategoryBlocksTellTheirControlsAndCombineWithTheGlobalBlock) {
    InteractionManager manager;
    FakeClickable menu, hud;
    manager.RegisterClickable(&menu, ClickCategory::Menu);
    manager.RegisterClickable(&hud, ClickCategory::HUD);
    // A category block sends one false to the controls of that category only. It does not write
    // their own state, unlike BlockAll below.
    manager.SetCategoryBlocked(ClickCategory::Menu, true);
    EXPECT_EQ(menu.told, (std::vector<bool>{false}));
    EXPECT_TRUE(hud.told.empty());
    EXPECT_TRUE(menu.interactable);   // its own state is unchanged
    EXPECT_TRUE(manager.IsCategoryBlocked(ClickCategory::Menu));
    EXPECT_FALSE(manager.IsCategoryBlocked(ClickCategory::HUD));

    manager.BlockAll(true);
    EXPECT_FALSE(menu.interactable);
    EXPECT_FALSE(hud.interactable);
    // Lifting the global block gives back only what no category block still holds: hud returns to
    // true while menu stays false.
    manager.BlockAll(false);
    EXPECT_FALSE(menu.interactable);   // its category is still blocked
    EXPECT_TRUE(hud.interactable);

    manager.BlockAll(true);
    // The reset runs while the global block is on. It drops the controls, yet every category
    // checked next still reads as blocked, so the global block survives the reset.
    manager.ResetInteractionManager();
    EXPECT_EQ(manager.ClickableCount(), 0u);
    for (ClickCategory c : {ClickCategory::None, ClickCategory::Board, ClickCategory::UI}) EXPECT_TRUE(manager.IsCategoryBlocked(c));
    // The global block has to be lifted before Menu is checked, since under it any category tested
    // would read as blocked whether or not its own block remained.
    manager.BlockAll(false);
    EXPECT_FALSE(manager.IsCategoryBlocked(ClickCategory::Menu));   // the reset forgot the category block
}

// ---- Menu popup queue ----

class MenuPopupQueueTest : public ShellTesting::ShellFixture {
protected:
    // The queue comes from the bootstrap, so the base SetUp has to run first.
    void SetUp() override {
        ShellFixture::SetUp();
        queue = Bootstrap()->Resolve<MenuPopupQueueCoordinator>();
    }
    // Opening such a popup only appends its id to opened. The id is captured by copy, so the
    // command does not depend on the caller's string, but it does use the fixture through this.
    std::shared_ptr<MenuPopupCommand> Command(const std::string& id, int priority) {
        return std::make_shared<MenuPopupCommand>(id, priority, [this, id] { opened.push_back(id); });
    }
    // Plays the part of a popup that has just closed. The queue learns of it only through this
    // signal, matched by popupId.
    void Close(const std::string& id) {
        auto signal = std::make_shared<MenuPopupClosedSignal>();
        signal->popupId = id;
        Bootstrap()->SendEvent(signal, nullptr);
    }

    std::shared_ptr<MenuPopupQueueCoordinator> queue;
    std::vector<std::string> opened;
    // Completions add different amounts, 1 or 10, where a test has to tell which one ran.
    int completed = 0;
};

// Enqueued with priorities 7, 5 and 2, the popups open as 2, 5, 7: the lower number goes first.
// Each ProcessQueue or matching close opens one popup, and the completion waits for the last one
// to close, not to open.
TEST_F(MenuPopupQueueTest, PopupsOpenOneAfterAnotherByPriorityThenTheSessionCompletes) {
    queue->StartQueueSession(std::make_shared<MenuStartStream>(), [this] { ++completed; });
    queue->EnqueuePopup(Command("RateUs", 7));
    queue->EnqueuePopup(Command("DailyQuest", 5));
    queue->EnqueuePopup(Command("NotificationReward", 2));
    queue->ProcessQueue();
    EXPECT_EQ(opened, (std::vector<std::string>{"NotificationReward"}));
    // One popup is already open, so this call opens nothing more and only logs.
    queue->ProcessQueue();
    EXPECT_TRUE(EngineLogHas("Menu popup queue is already processing"));
    Close("DailyQuest");   // not the open one: nothing
    EXPECT_EQ(opened.size(), 1u);
    Close("NotificationReward");
    // The same id was ignored a moment ago; it counts now because closing NotificationReward has
    // opened DailyQuest.
    Close("DailyQuest");
    EXPECT_EQ(completed, 0);
    Close("RateUs");
    EXPECT_EQ(opened, (std::vector<std::string>{"NotificationReward", "DailyQuest", "RateUs"}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(queue->IsProcessing());
}

TEST_F(MenuPopupQueueTest, EqualPrioritiesKeepTheirEnqueueOrderAndDuplicatesAreRefused) {
    // A session may be started without a completion callback.
    queue->StartQueueSession(std::make_shared<MenuStartStream>(), nullptr);
    queue->EnqueuePopup(Command("DailyPuzzleCalendar", 1));   // the notification tap's
    for (const char* id : {"PaintingClaim", "WelcomeGift", "HeritageInfo", "CuratorsSelectionTutorial", "RateUs", "RemoveAds"})
        queue->EnqueuePopup(Command(id, std::string(id) == "PaintingClaim" || std::string(id) == "WelcomeGift" ? 3 : 7));
    // Refused although its priority differs, as duplicates are matched by id. The first entry
    // keeps priority 1 and opens ahead of the two with priority 3; with 4 it would have come after
    // them.
    queue->EnqueuePopup(Command("DailyPuzzleCalendar", 4));   // the panel's own
    queue->EnqueuePopup(nullptr);
    EXPECT_TRUE(EngineLogHas("Menu popup with ID DailyPuzzleCalendar is already in queue"));
    EXPECT_TRUE(EngineLogHas("Attempted to enqueue null menu popup command"));
    // One calendar popup plus the six from the loop make 7; the duplicate and the null command are
    // not counted.
    EXPECT_EQ(queue->GetQueueCount(), 7);
    queue->ProcessQueue();
    // The calendar popup is now the open one and no longer waiting, so it is refused with a
    // different message.
    queue->EnqueuePopup(Command("DailyPuzzleCalendar", 1));
    EXPECT_TRUE(EngineLogHas("is already being processed"));
    // Six closes for seven popups: each close opens the next, and RemoveAds is left open at the
    // end.
    for (const char* id : {"DailyPuzzleCalendar", "PaintingClaim", "WelcomeGift", "HeritageInfo", "CuratorsSelectionTutorial", "RateUs"})
        Close(id);
    EXPECT_EQ(opened, (std::vector<std::string>{"DailyPuzzleCalendar", "PaintingClaim", "WelcomeGift", "HeritageInfo",
                                                "CuratorsSelectionTutorial", "RateUs", "RemoveAds"}));
}

TEST_F(MenuPopupQueueTest, AnEmptyQueueCompletesAtOnceAndAFailingOpenIsSkipped) {
    queue->StartQueueSession(std::make_shared<MenuStartStream>(), [this] { ++completed; });
    // With nothing queued the completion runs inside this call, before it returns.
    queue->ProcessQueue();
    EXPECT_EQ(completed, 1);

    queue->StartQueueSession(std::make_shared<MenuStartStream>(), [this] { ++completed; });
    // Priority 1 puts the failing popup first. Its exception is logged and the same ProcessQueue
    // call goes on to RateUs, with no close needed for Broken.
    queue->EnqueuePopup(std::make_shared<MenuPopupCommand>("Broken", 1, [] { throw std::runtime_error("no view"); }));
    queue->EnqueuePopup(Command("RateUs", 7));
    queue->ProcessQueue();
    EXPECT_TRUE(EngineLogHas("Error executing menu popup Broken: no view"));
    EXPECT_EQ(opened, (std::vector<std::string>{"RateUs"}));
    Close("RateUs");
    EXPECT_EQ(completed, 2);
}

TEST_F(MenuPopupQueueTest, AnInvalidatedSessionRunsNoCompletionAndACallbackMayStartTheNextSession) {
    queue->StartQueueSession(std::make_shared<MenuStartStream>(), [this] { ++completed; });
    queue->EnqueuePopup(Command("RateUs", 7));
    queue->ProcessQueue();
    // The close that follows would have finished the session, but its completion has been
    // discarded.
    queue->InvalidateCurrentSession();
    Close("RateUs");
    EXPECT_EQ(completed, 0);

    // A completion that starts a new session: the new session survives the old one's end.
    queue->StartQueueSession(std::make_shared<MenuStartStream>(), [this] {
        ++completed;
        // Started while the outer session is still ending, so the outer session's clean-up must
        // not wipe the new one. Its completion waits for a ProcessQueue call of its own, which
        // takes completed from 1 to 11.
        queue->StartQueueSession(std::make_shared<MenuStartStream>(), [this] { completed += 10; });
    });
    queue->ProcessQueue();
    EXPECT_EQ(completed, 1);
    queue->ProcessQueue();
    EXPECT_EQ(completed, 11);
}

// ---- Extensions ----

TEST(ExtensionsTest, IndexReadsFallBackOutsideTheArray) {
    std::vector<int> values{4, 5, 6};
    EXPECT_EQ(ArrayExtensions::GetIndexOrDefault(values, 2, -1), 6);
    // Valid indices run from 0 to 2, so -1 and 3 are the nearest misses on either side.
    for (int index : {-1, 3}) EXPECT_EQ(ArrayExtensions::GetIndexOrDefault(values, index, -1), -1);
    // The cast gives the null pointer a type, so the call names the overload that takes a pointer.
    // A null array yields the fallback, 9.
    EXPECT_EQ(ArrayExtensions::GetIndexOrDefault<int>(static_cast<const std::vector<int>*>(nullptr), 0, 9), 9);
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty<int>(nullptr));
    std::vector<int> none;
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(&none));
    EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(&values));
}

// A plain struct with no base class that never subscribes to anything.
struct Loose {
    void OnSignal() {}
};

// Borrows the queue fixture for its running context and its queue. Neither callback was ever
// added, so both calls have nothing to remove and must still return without throwing.
TEST_F(MenuPopupQueueTest, TryUnfollowReturnsQuietlyWithoutASubscriptionOrAContext) {
    Loose loose;
    EXPECT_NO_THROW(KelvarExtensions::TryUnfollowEvent<LoadMenuSignal>(&loose, KELVAR_BIND(&loose, OnSignal)));
    EXPECT_NO_THROW(KelvarExtensions::TryUnfollowStream<MenuStartStream>(
        queue.get(), Callback<MenuStartStream&>([](MenuStartStream&) {}, "Never")));
}

}  // namespace
