// The usage example as a scene: what it logs, in order, while it starts, runs its timers and streams,
// reacts to its keys, opens its view and is torn down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/example/ExampleScene.h"
#include "app/tests/AppTestSupport.h"
#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace {

using Engine::KeyCode;

// Each test loads the scene itself and then judges it only by the lines that the capture member
// has collected. Lines() copies their texts, Count() compares whole lines, and ExpectInOrder()
// checks their sequence.
class ExampleScene : public Lexora::AppTesting::AppTest {
protected:
    void SetUp() override {
        // The base set-up runs first, then the scenes are registered, because the tests load
        // theirs by name.
        AppTest::SetUp();
        Lexora::App::RegisterScenes();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.Lines()) out.push_back(l.text);
        return out;
    }
    long Count(const std::string& line) const {
        auto all = Lines();
        // This matches the whole line, so a fragment such as "[Timer] Tick" counts nothing here.
        // Fragments go through capture.Contains instead.
        return std::count(all.begin(), all.end(), line);
    }
    // Every expected line appears, in this order, among the captured lines (others may come between).
    void ExpectInOrder(const std::vector<std::string>& expected) const {
        // The lines are copied once, so the iterators below stay valid for the whole search.
        auto all = Lines();
        auto at = all.begin();
        for (const auto& line : expected) {
            auto found = std::find(at, all.end(), line);
            if (found == all.end()) {
                // ADD_FAILURE does not end the calling test, so its later checks still run. Only
                // this search stops, since there is no position left to go on from.
                ADD_FAILURE() << "missing, or out of order: \"" << line << "\"";
                return;
            }
            // The next search starts behind the line just matched, so a text listed twice needs
            // two captured lines: A, B, A satisfies the list A, A, but A, B does not.
            at = found + 1;
        }
    }

    // As a fixture member this is constructed before SetUp runs, so it is in place before any
    // scene is loaded.
    Engine::Debug::Capture capture;
};

TEST_F(ExampleScene, RunsEveryMechanismWithItsLogLinesInOrder) {
    ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(Lexora::App::ExampleSceneName));
    ExpectInOrder({
        "[Event] ExampleClass created",
        "[Pool] Mono poolable object created (inactive until spawned)",
        "[Service] Created with arguments: example, 12000",
        "[Pool] Class poolable created with value: 5",
        "[Pool] Class poolable initialized",
        "[Service] Initialized — resolved MonoClass and float value: 1.2323",
        "[Service] Created with arguments: example, 12122",
        "[Service] Initialized — resolved MonoClass and float value: 1.2323",
        "[Service] Created with arguments: example, 12211",
        "[Service] Initialized — resolved MonoClass and float value: 1.2323",
        "[Stream] Stream started (duration: 3s)",
        "[Timer] One-shot timer started (5 seconds)",
        "[Timer] Updating timer started (10 seconds, ticks every second)",
    });
    // The order check above lets repeated lines pass, so the exact pool sizes are pinned here: 20
    // objects in one pool, 10 in the other.
    EXPECT_EQ(Count("[Pool] Mono poolable object created (inactive until spawned)"), 20);
    EXPECT_EQ(Count("[Pool] Class poolable created with value: 5"), 10);
    EXPECT_EQ(Count("[Pool] Class poolable initialized"), 10);
    EXPECT_FALSE(capture.Contains("Failed to resolve"));

    // The streamer's follower holds the stream for its 3 seconds, then the order-1 and order-10 ones run.
    StepFor(2.5);
    EXPECT_FALSE(capture.Contains("[Stream] Stream finished"));
    // The clock is now at 2.5 + 1 = 3.5 seconds, past the 3-second stream but short of the
    // 5-second one-shot timer.
    StepFor(1);
    ExpectInOrder({
        "[Stream] Stream finished after 3s",
        "[Stream] High priority handler (order 1) — runs first",
        "[Stream] Low priority handler (order 10) — runs after OnHighPriority hands off",
    });
    // The fragment stops before the last digit, so a tick with any remaining time under ten
    // seconds matches.
    EXPECT_TRUE(capture.Contains("[Timer] Tick — time remaining: 00:00:0"));
    EXPECT_FALSE(capture.Contains("[Timer] One-shot timer completed"));

    // Clearing here keeps start-up lines from satisfying the checks on the keys.
    capture.Clear();
    Tap(KeyCode::Escape);
    Tap(KeyCode::Return);
    Tap(KeyCode::S);
    Tap(KeyCode::D);
    Tap(KeyCode::X);
    Tap(KeyCode::C);
    Tap(KeyCode::Space);
    // P is tapped twice, and T after it, so that both the pausing and the unpausing are seen.
    Tap(KeyCode::P);
    Tap(KeyCode::P);
    Tap(KeyCode::T);
    Tap(KeyCode::T);
    ExpectInOrder({
        "[Event] First event received with message: Hello from ExampleMonoClass",
        "[Event] Second event received — triggering third",
        "[Event] Third event received — chain complete",
        "[Event] First event received with message: Hello from ExampleMonoInitializableClass",
        "[Event] Second event received — triggering third",
        "[Event] Third event received — chain complete",
        "[Service] Log: 1.2323 by mono initializable",
        "[Pool] Mono poolable object spawned",
        "[Service] Log: 1.2323 lazy",
        "[Pool] Mono poolable object despawned",
        "[Stream] Playing new stream #2",
        "[Stream] Paused",
        "[Stream] Unpaused",
        "[Timer] Updating timer paused",
        "[Timer] Updating timer unpaused",
    });
    // X reuses a waiting class-pool item with a random model; C takes it back.
    auto lines = Lines();
    // The value is random, so the line is found by its prefix and the value is cut from its end. A
    // line ending in "to: 7" makes the spawn line expected below end in "value: 7)".
    auto changed = std::find_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("changed poolable object model value to: ", 0) == 0; });
    // This must be a fatal check, since the next line dereferences the iterator.
    ASSERT_NE(changed, lines.end());
    const std::string model = changed->substr(std::string("changed poolable object model value to: ").size());
    ExpectInOrder({*changed, "[Pool] Class poolable spawned (count: 1, value: " + model + ")",
                   "[Pool] Class poolable despawned (was spawned 1 times)"});
    // The clock stood at 3.5 seconds before the keys, so the taps' own steps must have carried it
    // past 5, yet not to the 10 at which the view opens. Changing how long a tap takes moves both
    // checks.
    EXPECT_TRUE(capture.Contains("[Timer] One-shot timer completed: Countdown"));

    // Ten seconds after start the controller opens its view: the factory's copy is injected, then built.
    EXPECT_FALSE(capture.Contains("[ViewController] Opening example view"));
    StepFor(5);
    ExpectInOrder({
        "[ViewController] Opening example view",
        "[View] ExampleView initialized and ready",
        "[View] Title set to: Example View",
        "[ViewController] Build complete — view is wired up",
    });

    capture.Clear();
    auto* context = Quenor::Kelvar::SceneContextCreator::sceneContext();
    ASSERT_NE(context, nullptr);
    // The immediate form tears the context down within the call, so its lines can be checked
    // without a step in between.
    Engine::DestroyImmediate(context->GameObject());
    ExpectInOrder({
        "[Service] Dismissed — references cleared",
        "[Event] ExampleClass dismissed — all events unfollowed",
        "[Stream] ExampleStreamerClass dismissed — stream unfollowed",
        "[Timer] ExampleTimerHandler dismissed — all timers unfollowed",
    });
    // Once per key: three registrations, each bound to the interface and to itself.
    EXPECT_EQ(Count("[Service] Dismissed — references cleared"), 6);
}

// The keys that need something kept do nothing without it.
TEST_F(ExampleScene, DespawnKeysWithNothingSpawnedLogNothing) {
    ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(Lexora::App::ExampleSceneName));
    // This drops the start-up lines, so only what the two keys log is judged.
    capture.Clear();
    Tap(KeyCode::D);
    Tap(KeyCode::C);
    EXPECT_FALSE(capture.Contains("despawned"));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

}  // namespace
