#include "framework/core/RoutineRunner.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "framework/core/ConnectionListener.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::weak_ptr<RoutineRunner>& Host() {
    static std::weak_ptr<RoutineRunner> host;
    return host;
}

Engine::Routine AfterSecondsRealtime(std::function<void()> action, float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

Engine::Routine AfterConnection(std::function<void()> action) {
    Engine::WaitUntil reachable([] { return ConnectionListener::Reachable(); });
    co_await reachable;
    if (action) action();
}

Engine::Routine AfterFrames(std::function<void()> action, int frameCount) {
    for (int frame = 0; frame < frameCount; ++frame) co_await Engine::NextFrame();
    if (action) action();
}

Engine::Routine WebRequest(std::string url, Listener<std::string> callback, int timeoutSeconds) {
    auto op = Engine::Http::Get(std::move(url), timeoutSeconds);
    Engine::AbortUnlessDone guard(op);
    // A named wait: GCC 12 destroys a temporary owning a capture twice inside co_await.
    Engine::WaitUntil done([op] { return op->IsDone(); });
    co_await done;
    Engine::HttpResponse reply = op->Response();
    std::string text = reply.Succeeded() ? std::move(reply.body) : std::string();
    ListenerControlExtensions::SafeInvoke(callback, text);
}

}  // namespace

RoutineRunner& RoutineRunner::Instance() {
    if (auto live = Host().lock(); live && Engine::IsAlive(live.get())) return *live;
    Engine::GameObject* go = Engine::GameObject::Create(Engine::TypeOf<RoutineRunner>().Name());
    RoutineRunner* host = go->AddComponent<RoutineRunner>();
    Engine::DontDestroyOnLoad(go);
    Host() = Engine::WeakOf(host);
    return *host;
}

Engine::RoutineHandle RoutineRunner::Invoke(Engine::Routine routine) {
    RoutineRunner& host = Instance();
    return Engine::Routines::Start(std::move(routine), Engine::WeakOf(&host));
}

Engine::RoutineHandle RoutineRunner::Invoke(const std::function<Engine::Routine()>& makeRoutine) {
    return Invoke(makeRoutine());
}

Engine::RoutineHandle RoutineRunner::InvokeAfterSecondsRealtime(std::function<void()> action, float seconds) {
    return Invoke(AfterSecondsRealtime(std::move(action), seconds));
}

Engine::RoutineHandle RoutineRunner::InvokeAfterConnection(std::function<void()> action) {
    return Invoke(AfterConnection(std::move(action)));
}

Engine::RoutineHandle RoutineRunner::InvokeAfterFrames(std::function<void()> action, int frameCount) {
    return Invoke(AfterFrames(std::move(action), frameCount));
}

Engine::RoutineHandle RoutineRunner::SendWebRequest(std::string url, Listener<std::string> callback, int timeoutSeconds) {
    return Invoke(WebRequest(std::move(url), std::move(callback), timeoutSeconds));
}

void RoutineRunner::Stop(const Engine::RoutineHandle& handle) { Engine::Routines::Stop(handle); }

}  // namespace Quenor::Ostrel

// Type descriptions of RoutineRunner.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(RoutineRunner, "Quenor.Ostrel.Core.RoutineRunner") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
