/*
 * Checks which messages pass at which log level, on which engine channel they come out and how a
 * line is laid out. The fixture sets the wall clock to a fixed moment, so a line can be compared
 * whole, time stamp included. Level and log are global, so a test that needs another level sets it
 * first, then opens a capture and writes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "framework/core/Log.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::LogType;

class LogTest : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // Has to follow the base SetUp, which resets the wall clock. The 45 milliseconds show that
        // the stamp pads to three digits, as 07.045.
        Engine::WallClock::Set(Engine::DateTime(2026, 3, 1, 14, 3, 7, 45, Engine::DateTimeKind::Local));
    }
};

TEST_F(LogTest, LineFormatAndChannelByLevel) {
    using Write = void (*)(std::string_view, const std::string&);
    // A message passes when the set level is at or above its own, in the order Suppress, Error,
    // Warning, Info, Verbose. Levels outside the range follow the same comparison: 9 lets an Error
    // through and -1 does not. Any passes even at Suppress.
    struct Case {
        const char* name;
        LogLevel level;
        Write write;
        std::optional<LogType> channel;   // none: nothing written
    } cases[] = {
        {"Any at Suppress", LogLevel::Suppress, &Log::Any<std::string>, LogType::Log},
        {"Info at Suppress", LogLevel::Suppress, &Log::Info<std::string>, std::nullopt},
        {"Warning at Suppress", LogLevel::Suppress, &Log::Warning<std::string>, std::nullopt},
        {"Error at Suppress", LogLevel::Suppress, &Log::Error<std::string>, std::nullopt},
        {"Verbose at Info", LogLevel::Info, &Log::Verbose<std::string>, std::nullopt},
        {"Info at Info", LogLevel::Info, &Log::Info<std::string>, LogType::Log},
        {"Warning at Info", LogLevel::Info, &Log::Warning<std::string>, LogType::Warning},
        {"Error at Info", LogLevel::Info, &Log::Error<std::string>, LogType::Error},
        {"Warning at Error", LogLevel::Error, &Log::Warning<std::string>, std::nullopt},
        {"Error at Error", LogLevel::Error, &Log::Error<std::string>, LogType::Error},
        {"Verbose at Verbose", LogLevel::Verbose, &Log::Verbose<std::string>, LogType::Log},
        {"VerboseSilent at Verbose", LogLevel::Verbose, &Log::VerboseSilent<std::string>, LogType::Log},
        {"InfoSilent at Warning", LogLevel::Warning, &Log::InfoSilent<std::string>, std::nullopt},
        {"WarningSilent at Warning", LogLevel::Warning, &Log::WarningSilent<std::string>, LogType::Warning},
        {"ErrorSilent at Info", LogLevel::Info, &Log::ErrorSilent<std::string>, LogType::Error},
        {"AnySilent at Suppress", LogLevel::Suppress, &Log::AnySilent<std::string>, LogType::Log},
        {"Error above Verbose", static_cast<LogLevel>(9), &Log::Error<std::string>, LogType::Error},
        {"Error below Suppress", static_cast<LogLevel>(-1), &Log::Error<std::string>, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::SetLogRate(c.level);
        Engine::Debug::Capture capture;
        c.write("DATA", "x");
        auto lines = capture.Lines();
        if (!c.channel) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, *c.channel);
        EXPECT_EQ(lines[0].text, "OSTREL/DATA: x\n14:03:07.045");
    }
}

// A null C string becomes an empty text instead of a crash, an empty tag keeps its slash, and a
// bool reads as "True" with a capital letter.
TEST_F(LogTest, MessagesOfAnyTypeBecomeText) {
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    Log::Info("DATA", static_cast<const char*>(nullptr));
    Log::Info("", 42);
    Log::Info("T", true);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "OSTREL/DATA: \n14:03:07.045");
    EXPECT_EQ(lines[1].text, "OSTREL/: 42\n14:03:07.045");
    EXPECT_EQ(lines[2].text, "OSTREL/T: True\n14:03:07.045");
}

TEST_F(LogTest, StartingLevelFollowsTheBuild) {
    EXPECT_EQ(Log::Level(), LogLevel::Suppress);
    // SetUp has already made the log at Suppress, so without this reset the debug flag would come
    // too late to change the level.
    Log::Reset();
    Initializer::IsDebug = true;
    EXPECT_EQ(Log::Level(), LogLevel::Info);   // "Lexora" is no verbose product
    EXPECT_FALSE(Log::CompareLevel(LogLevel::Verbose));
    Log::SetLogRate(LogLevel::Verbose);
    EXPECT_TRUE(Log::CompareLevel(LogLevel::Verbose));
}

TEST_F(LogTest, ExceptionWritesItsLineThenTheExceptionOnlyWhenErrorPasses) {
    // An exception pointer can be logged twice, first at Suppress and then at Error, without being
    // thrown in between by the test.
    auto error = std::make_exception_ptr(std::runtime_error("disk full"));
    {
        // This capture ends with its block, before the level is raised and the second one opens.
        Engine::Debug::Capture capture;
        Log::Exception("DATA", error);
        EXPECT_TRUE(capture.Lines().empty());
    }
    Log::SetLogRate(LogLevel::Error);
    Engine::Debug::Capture capture;
    Log::Exception("DATA", error);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, LogType::Error);
    EXPECT_EQ(lines[0].text, "OSTREL/DATA: Exception occurred:\n14:03:07.045");
    EXPECT_EQ(lines[1].type, LogType::Exception);
    EXPECT_NE(lines[1].text.find("disk full"), std::string::npos);
}

TEST_F(LogTest, CriticalErrorRepeatsEveryTenthOfASecondWhateverTheLevel) {
    Engine::Debug::Capture capture;
    Log::CriticalError("DATA", "broken");
    EXPECT_EQ(capture.Count(LogType::Error), 1u);   // the first step runs at once
    Frame(0.05);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    // Two steps of 0.05 add up to the tenth of a second, which brings the second line.
    Frame(0.05);
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    Log::CriticalError("DATA", "again");
    Frames(3, 0.1);
    // Three lines so far: two of the first message and the immediate one of the second. Both
    // messages keep repeating, so three frames of 0.1 seconds add two lines each, nine in total.
    EXPECT_EQ(capture.Count(LogType::Error), 3u + 3u * 2u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "OSTREL/DATA: again\n"));
}

}  // namespace
}  // namespace Quenor::Ostrel
