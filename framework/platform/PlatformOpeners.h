// The platform's URL opener and in-app review prompt. On the desktop a URL opens in the user's
// browser through `xdg-open`, started with an argument list (never through a shell); the review
// prompt is the platform's, so the desktop opens the store page instead.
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
    static const std::vector<std::string>& Opened();
    static void Reset();
};

class InAppRating {
public:
    // Starts the platform's review flow; the callback (may be empty) runs when it has ended.
    static void Request(const std::function<void()>& callback = nullptr);
    static int RequestCount();
    // The store page the desktop opens in place of the review prompt (an application setting).
    static std::string StoreReviewAddress();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
