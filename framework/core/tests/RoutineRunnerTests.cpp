/*
 * Checks when RoutineRunner calls an action: after frames, after unscaled seconds, once the
 * network is reachable, or with the reply of a web request. The tests step the frames themselves,
 * so a delay is counted in steps and simulated seconds. Only the web request waits in real time,
 * for a loopback server, and its result still needs a frame to reach the listener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using namespace std::chrono_literals;
using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;

class RoutineRunnerTest : public Testing::KernelTest {};

TEST_F(RoutineRunnerTest, InvokeAfterFramesCountsFrames) {
    struct Case {
        int frames;
        int calledAfter;   // frames stepped before the action ran
    } cases[] = {{1, 1}, {3, 3}, {0, 0}, {-2, 0}};
    // For 0 and -2 the action runs inside the starting call, so the loop below is never entered
    // and stepped stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        int calls = 0;
        int stepped = 0;
        RoutineRunner::InvokeAfterFrames([&] { ++calls; }, c.frames);
        // The limit of 10 lets a lost action fail the check instead of hanging the test.
        while (calls == 0 && stepped < 10) {
            Frame();
            ++stepped;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(stepped, c.calledAfter);
    }
}

TEST_F(RoutineRunnerTest, RealtimeWaitIgnoresTheTimeScale) {
    Engine::Time::SetTimeScale(0);
    std::optional<int> got;
    RoutineRunner::InvokeAfterSecondsRealtime<int>([&](int v) { got = v; }, 7, 2.0f);
    // 19 steps of 0.1 make 1.9 seconds, just short of the 2 asked for; the next step completes
    // them. With the time scale at 0, scaled time would never get there.
    Frames(19, 0.1);
    EXPECT_FALSE(got);
    Frame(0.1);
    EXPECT_EQ(got, 7);

    bool zero = false;
    RoutineRunner::InvokeAfterSecondsRealtime([&] { zero = true; }, 0);
    // Differs from InvokeAfterFrames, which calls at once for 0.
    EXPECT_FALSE(zero);   // never inside the starting call
    Frame();
    EXPECT_TRUE(zero);
}

TEST_F(RoutineRunnerTest, StoppedRoutineNeverCallsItsAction) {
    bool called = false;
    auto handle = RoutineRunner::InvokeAfterSecondsRealtime([&] { called = true; }, 1.0f);
    Frame(0.5);
    RoutineRunner::Stop(handle);
    // Brings the total to 2 seconds, well past the 1-second delay. A stopped handle reports done,
    // so IsDone does not tell whether the action ran.
    Frames(3, 0.5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineRunnerTest, WaitsForTheNetwork) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    int calls = 0;
    RoutineRunner::InvokeAfterConnection([&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The change of state calls nothing by itself; the routine notices it in the next frame.
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineRunnerTest, RoutinesSurviveASceneChange) {
    Engine::SceneManager::Register("Menu", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("Game", 1, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("Menu");
    bool called = false;
    RoutineRunner::InvokeAfterFrames([&] { called = true; }, 3);
    // The switch happens within the frames that follow, while the routine started under "Menu" is
    // still counting.
    Engine::SceneManager::LoadScene("Game");
    Frames(3);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Game");
    EXPECT_TRUE(called);
}

TEST_F(RoutineRunnerTest, WebRequestHandsOverTheBodyOrNothing) {
    LoopbackServer server([](const ReceivedRequest& q) -> std::optional<Reply> {
        if (q.path == "/config") return Reply{200, "{\"a\":1}"};
        if (q.path == "/hang") return std::nullopt;   // never answers
        return Reply{404, "missing"};
    });
    struct Case {
        const char* path;
        int timeout;
        const char* expected;
    } cases[] = {
        {"/config", 0, "{\"a\":1}"},
        {"/nothing", 5, ""},
        {"/hang", 1, ""},   // the one slow case: a 1-second time-out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Tells a listener that was never called from one called with an empty text.
        std::optional<std::string> reply;
        RoutineRunner::SendWebRequest(server.Url(c.path), Listener<std::string>([&](const std::string& s) { reply = s; }),
                                      c.timeout);
        // Waits for the transfer only. The listener runs in a later frame, hence the stepping
        // below.
        ASSERT_TRUE(Engine::Http::WaitIdle(10s));
        for (int i = 0; i < 3 && !reply; ++i) Frame();
        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, c.expected);
    }
}

}  // namespace
}  // namespace Quenor::Ostrel
