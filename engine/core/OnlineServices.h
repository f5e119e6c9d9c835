// The engine's online services as the game starts them: one start per run, named by the environment
// its data goes to ("development" for debug builds, "production" otherwise). On the desktop there is
// no remote side: the start only records its environment and ends at once, successfully.
#pragma once

#include <functional>
#include <string>

namespace Engine::Services {

struct InitializationOptions {
    std::string environmentName;
};

// Starts the services; `done` hears the outcome (true: started). A real engine answers on one of its
// own threads, so `done` must not touch the scene: it hands its work to the main thread.
void Initialize(const InitializationOptions& options, std::function<void(bool started)> done);

// The environment of the last start; empty before any.
std::string Environment();
// Tests: the next starts fail (or succeed again); forget the last start.
void FailInitialization(bool fail);
void Reset();

}  // namespace Engine::Services
