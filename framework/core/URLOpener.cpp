#include "framework/core/URLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"

extern char** environ;

namespace Quenor::Ostrel {

namespace {

void ReportFailure(const std::string& url);

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped off the main thread so the opener never leaves a zombie and never blocks a frame.
    // An opener that ends in an error found no program for the address.
    std::thread([pid, url = argv.back()] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            MainThreadDispatcher::Enqueue([url] { ReportFailure(url); });
    }).detach();
    return true;
}

struct State {
    URLOpener::Launcher launcher;
    std::vector<std::string> opened;
    URLOpener::FailureHandler onFailure;
};

State& S() {
    static State s;
    return s;
}

void ReportFailure(const std::string& url) {
    if (auto handler = S().onFailure) handler(url);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool URLOpener::IsOpenableAddress(const std::string& url) {
    if (url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;   // no spaces or control characters in an address
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "market://") || StartsWith(url, "mailto:");
}

std::vector<std::string> URLOpener::CommandFor(const std::string& url) { return {"xdg-open", url}; }

bool URLOpener::Open(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        Log::Warning("URLOpener", "Refused to open an address that is not a web, store or mail address");
        return false;
    }
    S().opened.push_back(url);
    const auto argv = CommandFor(url);
    const bool started = S().launcher ? S().launcher(argv) : SpawnDetached(argv);
    if (!started) {
        Log::Warning("URLOpener", "Could not start the URL opener");
        ReportFailure(url);
    }
    return started;
}

void URLOpener::SetLauncher(Launcher launcher) { S().launcher = std::move(launcher); }
void URLOpener::SetFailureHandler(FailureHandler handler) { S().onFailure = std::move(handler); }
const std::vector<std::string>& URLOpener::Opened() { return S().opened; }
void URLOpener::Reset() {
    S().launcher = nullptr;
    S().onFailure = nullptr;
    S().opened.clear();
}

}  // namespace Quenor::Ostrel
