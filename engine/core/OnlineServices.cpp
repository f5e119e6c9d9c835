/*
 * Records the environment of the latest start and reports success unless a failure was requested,
 * with one mutex guarding both values.
 */
#include "engine/core/OnlineServices.h"

#include <mutex>
#include <utility>

namespace Engine::Services {

namespace {
std::mutex g_lock;
std::string g_environment;
bool g_fail = false;
}  // namespace

void Initialize(const InitializationOptions& options, std::function<void(bool started)> done) {
    bool started = false;
    {
        std::lock_guard lock(g_lock);
        g_environment = options.environmentName;
        started = !g_fail;
    }
    // Runs after the lock is released: the mutex is not recursive, so a callback that calls
    // Environment() would otherwise deadlock.
    if (done) done(started);
}

std::string Environment() {
    std::lock_guard lock(g_lock);
    return g_environment;
}

void FailInitialization(bool fail) {
    std::lock_guard lock(g_lock);
    g_fail = fail;
}

void Reset() {
    std::lock_guard lock(g_lock);
    g_environment.clear();
    g_fail = false;
}

}  // namespace Engine::Services
