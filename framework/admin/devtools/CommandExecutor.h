// Runs one shell command or one Python script as a child process in the folder above the data folder
// (the project folder on a development host) and answers what it printed. For development tools on a
// desktop: it needs "/bin/bash" and "/usr/bin/python3".
//
// Programs are started directly with an argument list: the command is the one argument after "-c"
// and every script argument stays one argument, whatever spaces or quotes it holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quenor::Ostrel {

class CommandExecutor {
public:
    static constexpr const char* BASH = "/bin/bash";
    static constexpr const char* PYTHON = "/usr/bin/python3";

    // How long a command may run while its output is read; a command still running then is left
    // running (and reaped by a later call) and the output read so far is answered.
    static inline int CommandTimeoutMilliseconds = 5000;

    // The standard output, trimmed of white space at both ends.
    static void ExecuteBashCommand(const std::string& command);
    static void ExecuteBashCommand(const std::string& command, std::string& output);
    // The whole standard output when the script exits with 0, else its whole standard error; no time
    // limit. A missing argument list throws std::invalid_argument before anything starts.
    static void RunPythonScript(const std::string& scriptPath, const std::optional<std::vector<std::string>>& args);
    static void RunPythonScript(const std::string& scriptPath, std::string& output, const std::optional<std::vector<std::string>>& args);

    // The children left running that have ended since are reaped; answers how many still run.
    static std::size_t ReapFinished();
};

}  // namespace Quenor::Ostrel
