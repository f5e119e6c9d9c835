/*
 * Checks the order of work within a frame and how the loop copes with hooks that change it, throw,
 * ask to quit or step it again. Tests register hooks on the shared FrameLoop instance, advance it
 * with the fixture's Frame or with Run, and compare a log or the frame count. The fixture resets
 * the loop around each test, so hooks do not carry over.
 */
#include "engine/core/FrameLoop.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace Engine {
namespace {

using FrameLoopTest = Testing::EngineTest;

// Writes to a log it does not own, which must outlive the last frame run with this backend.
struct RecordingBackend : IFrameBackend {
    std::vector<std::string>* log;
    explicit RecordingBackend(std::vector<std::string>* l) : log(l) {}
    void PollEvents() override { log->push_back("poll"); }
    void Present() override { log->push_back("present"); }
    bool Headless() const override { return false; }
};

// Hooks are added in scrambled order so that registration alone cannot give the expected list. The
// phase outranks the order number: "end" comes late despite -5, and "input" early despite 99.
TEST_F(FrameLoopTest, RunsPhasesThenOrdersThenAge) {
    std::vector<std::string> log;
    auto& loop = FrameLoop::Instance();
    loop.SetBackend(std::make_shared<RecordingBackend>(&log));
    loop.AddHook(FramePhase::EndOfFrame, -5, [&] { log.push_back("end"); });
    loop.AddHook(FramePhase::LateUpdate, 0, [&] { log.push_back("late"); });
    loop.AddHook(FramePhase::Update, 10, [&] { log.push_back("update10"); });
    loop.AddHook(FramePhase::Update, 0, [&] { log.push_back("update0a"); });
    loop.AddHook(FramePhase::Update, 0, [&] { log.push_back("update0b"); });
    loop.AddHook(FramePhase::Routines, 0, [&] { log.push_back("routines"); });
    loop.AddHook(FramePhase::Input, 99, [&] { log.push_back("input"); });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "input", "update0a", "update0b", "update10", "routines", "late",
                                              "end", "present"}));
}

TEST_F(FrameLoopTest, HookChangesDuringAFrameAreSafe) {
    std::vector<std::string> log;
    auto& loop = FrameLoop::Instance();
    FrameLoop::HookId second = 0;
    loop.AddHook(FramePhase::Update, 0, [&] {
        log.push_back("first");
        loop.RemoveHook(second);
        loop.AddHook(FramePhase::Update, 0, [&] { log.push_back("added"); });
    });
    second = loop.AddHook(FramePhase::Update, 1, [&] { log.push_back("second"); });
    Frame();
    // The second hook was removed before its turn, and the one added during the pass waits for the
    // next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    Frame();
    EXPECT_EQ(log[0], "first");
    EXPECT_EQ(log[1], "added");
}

TEST_F(FrameLoopTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Debug::Capture capture;
    bool after = false;
    auto& loop = FrameLoop::Instance();
    loop.AddHook(FramePhase::Update, 0, [] { throw std::runtime_error("hook broke"); });
    loop.AddHook(FramePhase::Update, 1, [&] { after = true; });
    Frame();
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "hook broke"));
}

TEST_F(FrameLoopTest, RunStopsAtTheFrameLimitOrAfterTheFrameThatAskedToQuit) {
    auto& loop = FrameLoop::Instance();
    EXPECT_EQ(loop.Run(5), 5);
    EXPECT_EQ(Time::FrameCount(), 5);

    loop.AddHook(FramePhase::Update, 0, [] {
        if (Time::FrameCount() == 8) Application::Quit();
    });
    // Frames 6, 7 and 8 run; the one that asks to quit is completed and counted.
    EXPECT_EQ(loop.Run(100), 3);
    EXPECT_EQ(Time::FrameCount(), 8);
    EXPECT_EQ(loop.Run(100), 0);   // still quitting
}

TEST_F(FrameLoopTest, StepInsideAFrameIsRefused) {
    Debug::Capture capture;
    auto& loop = FrameLoop::Instance();
    loop.AddHook(FramePhase::Update, 0, [&] { loop.Step(); });
    Frame();
    // The inner call logs an error and leaves the count at the single outer frame.
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace Engine
