#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

struct Hook {
    FrameLoop::HookId id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
    bool alive = true;
};

constexpr FramePhase Phases[] = {FramePhase::Input, FramePhase::Update, FramePhase::Routines, FramePhase::LateUpdate,
                                 FramePhase::EndOfFrame};

template <class Fn> void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A frame hook threw a non-standard exception");
    }
}

}  // namespace

struct FrameLoop::Impl {
    std::vector<std::shared_ptr<Hook>> hooks;   // sorted by phase, then order, then age
    HookId nextId = 1;
    bool inFrame = false;
    std::shared_ptr<IFrameBackend> backend = std::make_shared<HeadlessBackend>();
};

FrameLoop::FrameLoop() : _impl(std::make_unique<Impl>()) {}
FrameLoop::~FrameLoop() = default;

FrameLoop& FrameLoop::Instance() {
    static FrameLoop* loop = new FrameLoop();   // hooks may hold objects that outlive static destruction
    return *loop;
}

void FrameLoop::Reset() {
    auto& impl = *Instance()._impl;
    for (auto& h : impl.hooks) h->alive = false;
    impl.hooks.clear();
    impl.backend = std::make_shared<HeadlessBackend>();
}

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, int order, std::function<void()> hook) {
    auto h = std::make_shared<Hook>(Hook{_impl->nextId++, phase, order, std::move(hook)});
    auto pos = std::upper_bound(_impl->hooks.begin(), _impl->hooks.end(), h, [](const auto& a, const auto& b) {
        return std::pair(a->phase, a->order) < std::pair(b->phase, b->order);
    });
    _impl->hooks.insert(pos, h);
    return h->id;
}

void FrameLoop::RemoveHook(HookId id) {
    auto& hooks = _impl->hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h->id == id; });
    if (it == hooks.end()) return;
    (*it)->alive = false;
    hooks.erase(it);
}

void FrameLoop::Step() {
    if (_impl->inFrame) {
        Debug::LogError("FrameLoop::Step called inside a frame; ignored");
        return;
    }
    _impl->inFrame = true;
    Time::BeginFrame();
    auto backend = _impl->backend;
    Guarded([&] { backend->PollEvents(); });
    for (FramePhase phase : Phases) {
        if (phase == FramePhase::Routines) Guarded([] { Routines::Tick(); });
        if (phase == FramePhase::EndOfFrame) Guarded([] { Routines::TickEndOfFrame(); });
        std::vector<std::shared_ptr<Hook>> run;
        for (auto& h : _impl->hooks)
            if (h->phase == phase) run.push_back(h);
        for (auto& h : run)
            if (h->alive) Guarded(h->fn);
    }
    Guarded([&] { backend->Present(); });
    _impl->inFrame = false;
}

int FrameLoop::Run(std::optional<int> maxFrames) {
    using clock = std::chrono::steady_clock;
    int frames = 0;
    auto next = clock::now();
    while (!Application::QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        Step();
        ++frames;
        if (Application::QuitRequested()) break;
        int fps = Application::TargetFrameRate();
        if (fps > 0 && Time::Clock()->IsReal()) {
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            auto now = clock::now();
            if (next < now) next = now;   // fell behind: do not rush to catch up
            else std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

bool FrameLoop::InFrame() const { return _impl->inFrame; }

void FrameLoop::SetBackend(std::shared_ptr<IFrameBackend> backend) {
    _impl->backend = backend ? std::move(backend) : std::make_shared<HeadlessBackend>();
}

IFrameBackend& FrameLoop::Backend() const { return *_impl->backend; }

}  // namespace Engine
