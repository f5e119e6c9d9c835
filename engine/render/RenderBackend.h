// Frame-loop backends that draw: the desktop window (SDL2 with a GL ES 3 context) and the off-screen
// one for headless runs (EGL surfaceless). Both present through the same Renderer.
//
// Under the frame loop's RedrawPolicy::WhenChanged a backend with a draw-list callback compares each
// frame's list with the last one it drew (meshes by content, materials, textures by version, alphas,
// clips, matrices, the screen size) and skips the draw and the swap when nothing differs, unless a
// redraw or a screenshot was asked. A frame that draws asks the loop for the next one, and draws only
// the regions of the screen where its list changed (Renderer::DrawScreenChanges).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"

namespace Engine {

class IGraphicsContext;
class Renderer;
struct DrawList;

class RenderBackend : public IFrameBackend {
public:
    using DrawCallback = std::function<void(Renderer&)>;
    using DrawListCallback = std::function<void(Renderer&, DrawList&)>;
    ~RenderBackend() override;

    // Null when no GPU context could be made: frames then run without drawing.
    Renderer* GetRenderer() const { return _renderer.get(); }
    // Draws the frame at Present (the UI layer submits its draw list here). Without one the screen is
    // cleared to black.
    void SetDrawCallback(DrawCallback callback) { _draw = std::move(callback); }
    // Fills the frame's screen draw list instead (the backend draws it, or skips an unchanged one);
    // replaces a draw callback.
    void SetDrawListCallback(DrawListCallback callback);
    // Writes the next presented frame to `path` as PNG; `done` gets whether it was written.
    void RequestScreenshot(std::string path, std::function<void(bool ok)> done = {});

    // Calls `read` once with the renderer after the next frame is drawn and before it is swapped (a
    // redraw is asked for); null when there is no renderer.
    using FrameRead = std::function<void(Renderer*)>;
    void RequestFrameRead(FrameRead read);

    // Draws, takes a pending screenshot, then swaps (in a window).
    void Present() override;
    // Frames presented with a draw, and frames skipped as unchanged.
    long long DrawnFrames() const { return _drawn; }
    long long SkippedFrames() const { return _skipped; }

    // A screen's sprite atlases are freed on the GPU once another screen has been shown this long
    // without drawing them (a popup that draws one soon after the change keeps it).
    static constexpr double AtlasReleaseDelay = 0.5;

protected:
    RenderBackend() = default;
    std::unique_ptr<Renderer> _renderer;

private:
    void ReleaseClosedScreensAtlases();

    DrawCallback _draw;
    DrawListCallback _drawList;
    std::optional<std::uint64_t> _drawnSignature;   // of the list last drawn under WhenChanged
    long long _drawn = 0, _skipped = 0;
    std::string _screenshotPath;
    std::function<void(bool)> _screenshotDone;
    std::vector<FrameRead> _frameReads;
    std::uint64_t _seenLoads = 0;          // scene loads when the last screen change was seen
    std::uint64_t _releaseMark = 0;        // the renderer's screen count at that change
    std::optional<double> _releaseAt;      // when the atlases the new screen did not draw go
};

// Draws into an off-screen screen of Application's screen size; no events.
class OffscreenBackend final : public RenderBackend {
public:
    using ContextFactory = std::function<std::unique_ptr<IGraphicsContext>(std::string* error)>;
    // Never fails: without a GPU context the renderer is null (logged once) and frames draw nothing.
    // The context comes from EGL surfaceless unless another factory is given.
    static std::shared_ptr<OffscreenBackend> Create(ContextFactory makeContext = nullptr);
    void PollEvents() override;
    bool Headless() const override { return true; }

private:
    OffscreenBackend() = default;
};

struct WindowOptions {
    std::string title = "Lexora";
    int width = 540;    // window size in screen coordinates
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // SDL falls back to its "offscreen"/"dummy" video drivers when there is no display; those count as
    // no display unless allowed here (tests) or asked for by SDL_VIDEODRIVER.
    bool allowVirtualDisplay = false;
};

// An SDL2 window. Events become Application notifications (resize: screen size, orientation and safe
// area; close: quit; minimise/restore: pause; focus) and Input events (mouse, touch, keys, text).
class WindowBackend final : public RenderBackend {
public:
    // Null with `error` filled when there is no display or no GL ES 3 context.
    static std::shared_ptr<WindowBackend> Create(const WindowOptions& options = {}, std::string* error = nullptr);
    ~WindowBackend() override;
    void PollEvents() override;
    bool Headless() const override { return false; }
    bool WaitForEvents(double seconds) override;
    void Wake() override;

    // Applies one SDL event (a `const SDL_Event*`); PollEvents feeds each polled event through it.
    void HandleEvent(const void* sdlEvent);

private:
    WindowBackend() = default;
    struct Sdl;
    std::unique_ptr<Sdl> _sdl;
};

// The game's backend: a window unless `headless`; where no window can be opened (no display) the
// off-screen backend, with a log line saying why.
std::shared_ptr<RenderBackend> CreateRenderBackend(bool headless, const WindowOptions& options = {});

}  // namespace Engine
