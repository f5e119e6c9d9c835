#include "framework/core/ListenerList.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/core/SceneManager.h"

namespace Quenor::Ostrel::Detail {

namespace {

struct Token {};

struct Clears {
    std::map<int, std::function<void()>> entries;
    int nextId = 1;
    // Expires when the scene manager drops its listeners (its test reset does); then installed again.
    std::weak_ptr<Token> token;
};

Clears& State() {
    static Clears* s = new Clears();   // lists with static storage unregister during exit
    return *s;
}

}  // namespace

void EnsureSceneUnloadHook() {
    Clears& s = State();
    if (!s.token.expired()) return;
    auto token = std::make_shared<Token>();
    s.token = token;
    Engine::SceneManager::AddSceneUnloadedListener([token](const std::string&, int) {
        auto entries = State().entries;
        for (auto& [id, clear] : entries) clear();
    });
}

int AddSceneUnloadClear(std::function<void()> clear) {
    EnsureSceneUnloadHook();
    Clears& s = State();
    int id = s.nextId++;
    s.entries.emplace(id, std::move(clear));
    return id;
}

void RemoveSceneUnloadClear(int id) { State().entries.erase(id); }

}  // namespace Quenor::Ostrel::Detail
