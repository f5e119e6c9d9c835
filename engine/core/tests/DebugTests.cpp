/*
 * Checks the log channels, the text made from exceptions, and the sink. Most tests read the lines
 * back through Debug::Capture, which collects what is logged while it lives and keeps it from the
 * sink. The sink is global, so the test that installs one removes it again.
 */
#include "engine/core/Debug.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct GameError : Exception {
    using Exception::Exception;
};

TEST(DebugTest, CaptureCollectsEachChannel) {
    Debug::Capture capture;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].type, LogType::Error);
    EXPECT_EQ(lines[2].text, "broken");
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(DebugTest, ExceptionLineHasTypeMessageAndTrace) {
    Debug::Capture capture;
    Debug::LogException(GameError("no coins"));
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, LogType::Exception);
    // Compares only the beginning, because the rest of the trace depends on the build.
    EXPECT_EQ(lines[0].text.rfind("Engine::(anonymous namespace)::GameError: no coins\n  at ", 0), 0u) << lines[0].text;

    Debug::LogException(std::out_of_range("index 7"));
    EXPECT_EQ(capture.Lines()[1].text, "std::out_of_range: index 7");
}

TEST(DebugTest, NestedCausesFollowTheException) {
    std::exception_ptr caught;
    try {
        try {
            throw std::runtime_error("disk full");
        } catch (...) {
            // Attaches the exception being handled as the cause, so it has to be called inside
            // this catch block.
            std::throw_with_nested(std::logic_error("save failed"));
        }
    } catch (...) {
        caught = std::current_exception();
    }
    std::string text = Debug::Describe(caught);
    EXPECT_NE(text.find("save failed"), std::string::npos);
    EXPECT_NE(text.find(" ---> std::runtime_error: disk full"), std::string::npos) << text;
}

TEST(DebugTest, LinesFromManyThreadsAllArrive) {
    Debug::Capture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) Debug::Log("line");
        });
    // Joining first makes the count final: 4 threads times 200 lines is 800.
    for (auto& t : threads) t.join();
    EXPECT_EQ(capture.Count(LogType::Log), 800u);
}

TEST(DebugTest, SinkReceivesLinesOutsideCaptures) {
    std::vector<std::string> got;
    Debug::SetSink([&](LogType type, const std::string& text) {
        got.push_back(std::to_string(static_cast<int>(type)) + text);
    });
    Debug::LogWarning("w");
    {
        Debug::Capture quiet;
        Debug::Log("captured only");
    }
    // The sink refers to the local vector, so it must be gone before the test returns.
    Debug::SetSink(nullptr);
    // The leading 1 is the number of LogType::Warning.
    EXPECT_EQ(got, (std::vector<std::string>{"1w"}));
}

}  // namespace
}  // namespace Engine
