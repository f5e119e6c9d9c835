#include "framework/user/UserDataSynchronizer.h"

#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    ListenerDelegate<> listeners;
    bool detected = false;
};

State& S() {
    static State s;
    return s;
}

const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.UserDataSynchronizer", "Init", &UserDataSynchronizer::Init);
    return true;
}();

std::optional<std::vector<long>> Parts(const std::string& version) {
    std::vector<long> parts;
    long current = -1;
    for (char c : version) {
        if (c >= '0' && c <= '9') {
            current = (current < 0 ? 0 : current) * 10 + (c - '0');
            if (current > 1000000000L) return std::nullopt;
        } else if (c == '.' && current >= 0) {
            parts.push_back(current);
            current = -1;
        } else {
            return std::nullopt;
        }
    }
    if (current < 0) return std::nullopt;
    parts.push_back(current);
    return parts;
}

}  // namespace

bool UserDataSynchronizer::IsNewerVersion(const std::string& candidate, const std::string& running) {
    auto a = Parts(candidate), b = Parts(running);
    if (!a || !b) return false;
    const std::size_t n = std::max(a->size(), b->size());
    a->resize(n, 0);
    b->resize(n, 0);
    return *a > *b;
}

void UserDataSynchronizer::Init() {
    const std::string running = Engine::Application::Version();
    const std::string stored = Engine::PlayerPrefs::GetString(DATA_VERSION_KEY);
    if (!stored.empty() && IsNewerVersion(stored, running)) {
        Log::Warning("UserDataSynchronizer", "The stored user data come from a newer version (" + stored + ")");
        if (!S().detected) {
            S().detected = true;
            ListenerControlExtensions::SafeInvoke(S().listeners);
        }
        return;
    }
    if (!running.empty() && Parts(running)) Engine::PlayerPrefs::SetString(DATA_VERSION_KEY, running);
}

bool UserDataSynchronizer::IsNewDataVersionDetected() { return S().detected; }

void UserDataSynchronizer::AddPersistentNewDataVersionDetectedListener(Listener<> listener) {
    S().listeners.Add(listener);
    if (S().detected) ListenerControlExtensions::SafeInvoke(listener);
}

void UserDataSynchronizer::RemovePersistentNewDataVersionDetectedListener(const Listener<>& listener) { S().listeners.Remove(listener); }

void UserDataSynchronizer::Reset() { S() = {}; }

}  // namespace Quenor::Ostrel
