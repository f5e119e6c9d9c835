// The platform's URL opener. On the desktop a URL opens in the user's browser (or mail program)
// through `xdg-open`, started with an argument list, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Quenor::Ostrel {

class URLOpener {
public:
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    // Opens an http(s), market: or mailto: address; anything else (an option-like text, a file path,
    // an unknown scheme) is refused and logged. True when the launcher took it.
    static bool Open(const std::string& url);
    static bool IsOpenableAddress(const std::string& url);
    // The program started for an address: {"xdg-open", url}.
    static std::vector<std::string> CommandFor(const std::string& url);
    // Tests: replaces the process launcher (null restores posix_spawnp); the addresses opened so far.
    static void SetLauncher(Launcher launcher);
    // Hears, on the main thread, an address no program took: the opener could not start, or it
    // ended with an error (the desktop has no program for the scheme). One listener; null removes it.
    using FailureHandler = std::function<void(const std::string& url)>;
    static void SetFailureHandler(FailureHandler handler);
    static const std::vector<std::string>& Opened();
    static void Reset();
};

}  // namespace Quenor::Ostrel
