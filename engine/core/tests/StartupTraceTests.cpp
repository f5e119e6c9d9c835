// The start-up trace: nested spans in the order they began, short empty ones dropped on request, and
// nothing recorded once stopped; a scene load and the first frames are traced through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/tests/ObjectTestSupport.h"

namespace Engine::ObjectTesting {
namespace {

class StartupTraceTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Comes after the base set-up so that spans recorded while it ran do not show up in the
        // test; TearDown goes in the opposite order.
        StartupTrace::Reset();
    }
    void TearDown() override {
        StartupTrace::Reset();
        ObjectTest::TearDown();
    }

    // Puts the depth before the name, so one comparison checks both the nesting and the order: "1
    // inner" is a span directly inside a top-level one.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& s : StartupTrace::Spans()) names.push_back(std::to_string(s.depth) + " " + s.name);
        return names;
    }
};

TEST_F(StartupTraceTest, SpansNestInTheOrderTheyBeganAndShortEmptyOnesCanBeDropped) {
    {
        // Declared before "inner" in the same block, so it is destroyed after it. That is why the
        // outer span's end cannot lie before the inner one's.
        StartupTrace::Scope outer("outer");
        { StartupTrace::Scope dropped("short and empty", 60); }
        {
            // As short as the dropped span and with the same limit, but the mark inside gives it a
            // child, and that keeps it in the list.
            StartupTrace::Scope kept("short with a child", 60);
            StartupTrace::Mark("moment");
        }
        // Also short and empty, but it stays because no limit was given.
        StartupTrace::Scope inner("inner");
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"0 outer", "1 short with a child", "2 moment", "1 inner"}));
    const auto spans = StartupTrace::Spans();
    for (const auto& s : spans) EXPECT_LE(s.begin, s.end) << s.name;
    EXPECT_LE(spans[0].begin, spans[1].begin);
    EXPECT_GE(spans[0].end, spans[3].end) << "the outer span holds the inner one";
    const std::string report = StartupTrace::Report();
    EXPECT_NE(report.find("    inner\n"), std::string::npos) << report;
}

TEST_F(StartupTraceTest, NothingIsRecordedOnceStopped) {
    // Still open when recording stops and when the names are read; a span that began before the
    // stop stays in the list.
    StartupTrace::Scope open("open at the stop");
    StartupTrace::Stop();
    EXPECT_FALSE(StartupTrace::Recording());
    StartupTrace::Mark("after");
    { StartupTrace::Scope late("late"); }
    EXPECT_EQ(Names(), (std::vector<std::string>{"0 open at the stop"}));
}

TEST_F(StartupTraceTest, ASceneLoadAndTheFirstFramesAreTraced) {
    // The builder is empty, so the scene's span has to come from the engine's own loading code.
    SceneManager::Register("TracedScene", 91, [](Scene&) {});
    FrameLoop::Instance().Step();
    FrameLoop::Instance().Step();
    SceneManager::LoadSceneImmediate("TracedScene");
    // Taken after the load, since the list is a copy and would miss spans added later.
    const auto names = Names();
    auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    // Frames are numbered from 1 and stand at depth 0, with their phases one level below. The
    // scene is loaded outside a frame step, so it is at depth 0 too.
    EXPECT_TRUE(has("0 frame 1") && has("0 frame 2")) << StartupTrace::Report();
    EXPECT_TRUE(has("1 present") && has("1 update")) << StartupTrace::Report();
    EXPECT_TRUE(has("0 scene TracedScene")) << StartupTrace::Report();
}

}  // namespace
}  // namespace Engine::ObjectTesting
