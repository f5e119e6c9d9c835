#include "framework/admin/devtools/CommandExecutor.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"

extern char** environ;

namespace Quenor::Ostrel {

namespace {

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (read >= 0) close(read);
        read = -1;
    }
    void CloseWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
};

std::mutex& LeftMutex() {
    static std::mutex m;
    return m;
}

std::vector<pid_t>& LeftRunning() {
    static std::vector<pid_t> pids;
    return pids;
}

std::string WorkingFolder() { return Engine::Application::DataPath() + "/.."; }

// Starts `argv` with standard output (and, when given, standard error) into the pipes.
pid_t Spawn(const std::vector<std::string>& argv, Pipe& out, Pipe* err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    if (err) posix_spawn_file_actions_adddup2(&actions, err->write, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string folder = WorkingFolder();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::system_error(rc, std::generic_category(), "Cannot start " + argv[0]);
    out.CloseWrite();
    if (err) err->CloseWrite();
    return pid;
}

// Reads the open pipes until they all end or the deadline (none: no limit) passes; false on the deadline.
bool ReadAll(std::vector<std::pair<int, std::string*>> streams, std::optional<std::chrono::steady_clock::time_point> deadline) {
    char buffer[65536];
    while (!streams.empty()) {
        std::vector<pollfd> fds;
        for (const auto& s : streams) fds.push_back({s.first, POLLIN, 0});
        int timeout = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            timeout = static_cast<int>(left);
        }
        const int ready = poll(fds.data(), fds.size(), timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (ready == 0) return false;
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) streams[i].second->append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) streams.erase(streams.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return true;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Trim(const std::string& s) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), space);
    auto end = std::find_if_not(s.rbegin(), s.rend(), space).base();
    return begin < end ? std::string(begin, end) : std::string();
}

}  // namespace

void CommandExecutor::ExecuteBashCommand(const std::string& command) {
    std::string ignored;
    ExecuteBashCommand(command, ignored);
}

void CommandExecutor::ExecuteBashCommand(const std::string& command, std::string& output) {
    ReapFinished();
    Pipe out;
    const pid_t pid = Spawn({BASH, "-c", command}, out, nullptr);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CommandTimeoutMilliseconds);
    const bool ended = ReadAll({{out.read, &text}}, deadline);
    output = Trim(text);
    int status = 0;
    if (ended) {
        // The output ended; the process ends too, within what is left of the limit.
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR)) return;
            usleep(2000);
        }
    }
    std::lock_guard lock(LeftMutex());
    LeftRunning().push_back(pid);
}

void CommandExecutor::RunPythonScript(const std::string& scriptPath, const std::optional<std::vector<std::string>>& args) {
    std::string ignored;
    RunPythonScript(scriptPath, ignored, args);
}

void CommandExecutor::RunPythonScript(const std::string& scriptPath, std::string& output,
                                      const std::optional<std::vector<std::string>>& args) {
    if (!args) throw std::invalid_argument("RunPythonScript needs an argument list (an empty one for none)");
    ReapFinished();
    std::vector<std::string> argv{PYTHON, scriptPath};
    argv.insert(argv.end(), args->begin(), args->end());
    Pipe out, err;
    const pid_t pid = Spawn(argv, out, &err);
    std::string stdoutText, stderrText;
    ReadAll({{out.read, &stdoutText}, {err.read, &stderrText}}, std::nullopt);
    output = WaitFor(pid) == 0 ? stdoutText : stderrText;
}

std::size_t CommandExecutor::ReapFinished() {
    std::lock_guard lock(LeftMutex());
    auto& pids = LeftRunning();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || done < 0;
    });
    return pids.size();
}

}  // namespace Quenor::Ostrel
