// Commands and scripts run as child processes: the trimmed output, arguments that stay whole, the
// error stream of a failing script, a large output, and a command that outlives its limit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "framework/admin/devtools/CommandExecutor.h"

namespace Quenor::Ostrel {
namespace {

class CommandExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("lexora-exec-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "data");
        Engine::Application::SetDataPath((folder / "data").string());
    }
    void TearDown() override {
        CommandExecutor::CommandTimeoutMilliseconds = 5000;
        std::filesystem::remove_all(folder);
    }
    std::string Script(const std::string& name, const std::string& body) {
        const auto path = folder / name;
        std::ofstream(path) << body;
        return path.string();
    }
    std::filesystem::path folder;
};

TEST_F(CommandExecutorTest, ACommandAnswersItsTrimmedOutputFromTheFolderAboveTheData) {
    const struct {
        const char* command;
        const char* output;
    } cases[] = {
        {"echo '  word  '", "word"},
        {"printf 'a \"quoted\" b\\n'", "a \"quoted\" b"},
        {"basename \"$(pwd)\"", nullptr},
        {"echo oops >&2", ""},
    };
    for (const auto& c : cases) {
        std::string output = "unset";
        CommandExecutor::ExecuteBashCommand(c.command, output);
        EXPECT_EQ(output, c.output ? c.output : folder.filename().string()) << c.command;
    }
}

TEST_F(CommandExecutorTest, ScriptArgumentsStayWholeAndAFailureAnswersTheErrorStream) {
    const std::string echo = Script("echo.py", "import sys\nprint(len(sys.argv) - 1, '|'.join(sys.argv[1:]))\n");
    const std::string fail = Script("fail.py", "import sys\nprint('to stdout')\nsys.stderr.write('went wrong')\nsys.exit(1)\n");
    std::string output;
    CommandExecutor::RunPythonScript(echo, output, std::vector<std::string>{});
    EXPECT_EQ(output, "0 \n");
    CommandExecutor::RunPythonScript(echo, output, std::vector<std::string>{"two words", "x;rm -rf /", "$HOME"});
    EXPECT_EQ(output, "3 two words|x;rm -rf /|$HOME\n");
    CommandExecutor::RunPythonScript(fail, output, std::vector<std::string>{});
    EXPECT_EQ(output, "went wrong");
    EXPECT_THROW(CommandExecutor::RunPythonScript(echo, output, std::nullopt), std::invalid_argument);
}

TEST_F(CommandExecutorTest, ALargeOutputOnBothStreamsIsReadWhole) {
    const std::string big = Script("big.py",
                                   "import sys\n"
                                   "sys.stderr.write('e' * 300000)\n"
                                   "sys.stdout.write('o' * 1000000)\n");
    std::string output;
    CommandExecutor::RunPythonScript(big, output, std::vector<std::string>{});
    EXPECT_EQ(output, std::string(1000000, 'o'));
}

TEST_F(CommandExecutorTest, ACommandOutlivingItsLimitAnswersWhatItPrintedAndIsReapedLater) {
    CommandExecutor::CommandTimeoutMilliseconds = 200;
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    CommandExecutor::ExecuteBashCommand("echo early; sleep 3; echo late", output);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the limit held while reading";
    EXPECT_EQ(output, "early");
    EXPECT_EQ(CommandExecutor::ReapFinished(), 1u) << "still running";
    for (int i = 0; i < 100 && CommandExecutor::ReapFinished() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(CommandExecutor::ReapFinished(), 0u);
}

}  // namespace
}  // namespace Quenor::Ostrel
