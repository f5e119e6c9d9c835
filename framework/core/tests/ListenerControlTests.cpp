/*
 * Checks what happens when a listener throws while a delegate is invoked through the guard, and in
 * what order and for how long a list calls its listeners. The fixture offers three listeners bound
 * to one probe, the second of which throws, and a shared record of the calls made. A capture of
 * the debug output shows what was reported. The outcome turns on the debug flag and the log level,
 * so tests that change either do so before they open the capture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/ListenerList.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::LogType;

// Writes into a vector it does not own. Broken records its name before it throws, so a failed call
// still counts as made.
struct Probe {
    std::vector<std::string>* calls;
    void First(int v) { calls->push_back("first" + std::to_string(v)); }
    void Broken(int) {
        calls->push_back("broken");
        throw std::runtime_error("listener failed");
    }
    void Third(int v) { calls->push_back("third" + std::to_string(v)); }
};

class GuardTest : public Testing::KernelTest {
protected:
    std::vector<std::string> calls;
    Probe probe{&calls};
    // The entries point at the fixture's probe, so the delegate must not outlive the test.
    ListenerDelegate<int> ThreeWithBrokenSecond() {
        ListenerDelegate<int> d;
        d += KELVAR_BIND(&probe, First);
        d += KELVAR_BIND(&probe, Broken);
        d += KELVAR_BIND(&probe, Third);
        return d;
    }
};

TEST_F(GuardTest, ReleaseBuildRunsTheOthersAndReportsTheFailure) {
    // The fixture starts at Suppress, where the guard's Error lines would be dropped.
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    ListenerControlExtensions::SafeInvoke(ThreeWithBrokenSecond(), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first7", "broken", "third7"}));
    EXPECT_TRUE(capture.Contains(LogType::Error, "OSTREL/EXEC: Broken method is broken.\n"));
    // Once from the guard, once from analytics (which logs it under "EXEC" without its service).
    EXPECT_EQ(capture.Count(LogType::Exception), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "OSTREL/EXEC: Exception occurred:"));
}

// At Suppress the Error line and the analytics report are both held back, which leaves the one
// exception the guard writes whatever the level.
TEST_F(GuardTest, SuppressedLevelStillWritesTheException) {
    Engine::Debug::Capture capture;
    ListenerControlExtensions::SafeInvoke(ThreeWithBrokenSecond(), 1);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
    EXPECT_EQ(capture.Count(LogType::Exception), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "listener failed"));
}

TEST_F(GuardTest, DebugBuildRethrowsAndStopsThePass) {
    Initializer::IsDebug = true;
    // The log picks its starting level when it is made, so it is dropped and made again after the
    // flag changes; the new level lets Error lines through.
    Log::Reset();
    Log::Level();
    Engine::Debug::Capture capture;
    EXPECT_THROW(ListenerControlExtensions::SafeInvoke(ThreeWithBrokenSecond(), 1), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "broken"}));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Broken method is broken."));
    // The caller receives the exception, so it is not written to the log as well.
    EXPECT_EQ(capture.Count(LogType::Exception), 0u);
}

// The exception is wrapped twice, root cause in middle in outer, and only the innermost text may
// appear in the one line written.
TEST_F(GuardTest, InnermostCauseIsReported) {
    Engine::Debug::Capture capture;
    ListenerDelegate<> d;
    d += Listener<>([] {
        try {
            try {
                throw std::out_of_range("root cause");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("middle"));
            }
        } catch (...) {
            std::throw_with_nested(std::logic_error("outer"));
        }
    });
    ListenerControlExtensions::SafeInvoke(d);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("root cause"), std::string::npos);
    EXPECT_EQ(lines[0].text.find("outer"), std::string::npos);
}

TEST_F(GuardTest, CleanInvokeDropsFailingEntries) {
    Engine::Debug::Capture capture;
    auto broken = KELVAR_BIND(&probe, Broken);
    ListenerDelegate<int> twiceBroken;
    twiceBroken += broken;
    twiceBroken += broken;
    EXPECT_TRUE(ListenerControlExtensions::CleanInvoke(twiceBroken, 0).IsNull());
    // Both equal entries were called, and each was dropped for its own failure, not just the
    // first.
    EXPECT_EQ(calls.size(), 2u);

    ListenerDelegate<int> mixed = ThreeWithBrokenSecond();
    auto left = ListenerControlExtensions::CleanInvoke(mixed, 0);
    ASSERT_EQ(left.Count(), 2u);
    EXPECT_FALSE(left.Contains(broken));

    ListenerDelegate<int> fine;
    fine += KELVAR_BIND(&probe, First);
    EXPECT_EQ(ListenerControlExtensions::CleanInvoke(fine, 0), fine);
    EXPECT_TRUE(ListenerControlExtensions::CleanInvoke(ListenerDelegate<int>{}, 0).IsNull());
}

// The first pass runs only the adder, so the count stays 0. The second pass runs the listener
// added by the first, and the add it makes itself does not raise the count above 1.
TEST_F(GuardTest, ListenersAddedDuringAPassWaitForTheNext) {
    ListenerList<> list;
    int added = 0;
    Listener<> late([&] { ++added; });
    list.AddPersistentListener(Listener<>([&] { list.AddPersistentListener(late); }));
    list.Invoke();
    EXPECT_EQ(added, 0);
    list.Invoke();
    EXPECT_EQ(added, 1);
}

// The persistent listener is added first yet called second. Loading scene B drops the plain one,
// so value 2 reaches the persistent listener alone.
TEST_F(GuardTest, PlainListenersGoFirstAndLeaveWithTheScene) {
    Engine::SceneManager::Register("A", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("B", 1, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("A");
    ListenerList<int> list;
    std::vector<std::string> order;
    list.AddPersistentListener(Listener<int>([&](int v) { order.push_back("persistent" + std::to_string(v)); }));
    list.AddListener(Listener<int>([&](int v) { order.push_back("plain" + std::to_string(v)); }));
    list.Invoke(1);
    Engine::SceneManager::LoadSceneImmediate("B");
    list.Invoke(2);
    EXPECT_EQ(order, (std::vector<std::string>{"plain1", "persistent1", "persistent2"}));
}

}  // namespace
}  // namespace Quenor::Ostrel
