// The frame loop: one Step() is one frame.
//
// A frame: the time facade advances; the backend polls events; then the hooks of each phase run in
// ascending order (equal orders in the order they were added): Input, Update, Routines (the routine
// scheduler's pass first), LateUpdate, EndOfFrame (end-of-frame routines first); then the backend
// presents. Hooks added during a frame run from their phase's next start; removed hooks do not run
// again. A hook that throws is logged and the frame goes on.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace Engine {

enum class FramePhase { Input = 0, Update, Routines, LateUpdate, EndOfFrame };

// Where the frame loop meets a window: headless by default.
class IFrameBackend {
public:
    virtual ~IFrameBackend() = default;
    virtual void PollEvents() = 0;
    virtual void Present() = 0;
    virtual bool Headless() const = 0;
};

class HeadlessBackend final : public IFrameBackend {
public:
    void PollEvents() override {}
    void Present() override {}
    bool Headless() const override { return true; }
};

class FrameLoop {
public:
    using HookId = int;

    static FrameLoop& Instance();
    // Drops every hook and restores the headless backend; for tests.
    static void Reset();

    HookId AddHook(FramePhase phase, int order, std::function<void()> hook);
    void RemoveHook(HookId id);

    void Step();
    // Steps until Application::Quit() is asked (checked after each frame) or `maxFrames` frames ran;
    // paces to Application::TargetFrameRate() on a real clock. Returns the frames run.
    int Run(std::optional<int> maxFrames = std::nullopt);
    bool InFrame() const;

    void SetBackend(std::shared_ptr<IFrameBackend> backend);   // null: headless
    IFrameBackend& Backend() const;

    ~FrameLoop();

private:
    FrameLoop();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
