/*
 * Shows the game's frames through a Renderer, in an SDL2 window or off screen, and turns SDL
 * events into input and application state. Present takes the pending requests, has the callback
 * build or draw the frame, answers the requests from the finished image and then swaps; under
 * WhenChanged it stops early when the new list has the signature of the last one drawn. Window
 * events, whether polled, waited for or made up by Create, go through HandleEvent. Create also
 * registers hooks that use SDL, which the destructor clears before the window goes.
 */
#include "engine/render/RenderBackend.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/WindowRaise.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/StoreSimulator.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/StartupTrace.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"

namespace Engine {

// ---- RenderBackend ----

RenderBackend::~RenderBackend() = default;

// One request is held at a time: a second one before the next Present replaces both the path and
// the callback. No redraw is asked for here, but a pending path keeps Present from skipping the
// frame.
void RenderBackend::RequestScreenshot(std::string path, std::function<void(bool ok)> done) {
    _screenshotPath = std::move(path);
    _screenshotDone = std::move(done);
}

// Reads queue up and run in the order they were asked for. The redraw request makes sure a frame
// comes even when the screen would otherwise stay unchanged.
void RenderBackend::RequestFrameRead(FrameRead read) {
    _frameReads.push_back(std::move(read));
    FrameLoop::Instance().RequestRedraw();
}

// Present looks at the list callback first, so a plain draw callback is used only while this one
// is empty. Forgetting the signature makes the first list of the new callback draw even if it
// equals the last one.
void RenderBackend::SetDrawListCallback(DrawListCallback callback) {
    _drawList = std::move(callback);
    _draw = nullptr;
    _drawnSignature.reset();
}

void RenderBackend::Present() {
    // The requests move into locals before any callback runs, so a callback that asks for another
    // screenshot or read queues it for a later frame and does not disturb the loops below.
    std::string shot;
    shot.swap(_screenshotPath);
    auto done = std::move(_screenshotDone);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    _screenshotDone = nullptr;
    std::vector<FrameRead> reads;
    reads.swap(_frameReads);
    auto& loop = FrameLoop::Instance();
    // Without a renderer the requests are still answered, reads with null and the screenshot with
    // false, so nobody waits for a frame that is never drawn.
    if (!_renderer) {
        for (auto& read : reads) read(nullptr);
        if (!shot.empty()) {
            Debug::LogError("Screenshot " + shot + " not written: no renderer");
            if (done) done(false);
        }
        return;
    }
    // Runs ahead of the skip below, so closed screens' atlases are released on time even when the
    // new screen stands still.
    ReleaseClosedScreensAtlases();
    if (_drawList) {
        DrawList list;
        {
            StartupTrace::Scope span("draw list", 0.0005);
            _drawList(*_renderer, list);
        }
        // Taken after the list is built: a render texture drawn meanwhile counts for this frame.
        const bool redraw = loop.TakeRedrawRequest();
        if (loop.GetRedrawPolicy() == RedrawPolicy::WhenChanged) {
            std::uint64_t signature = DrawListSignature(list);
            // The size is mixed in as width in the upper half and height in the lower, for 1080 by
            // 1920 (1080 << 32) ^ 1920. The same list on a resized screen therefore counts as
            // changed.
            signature ^= static_cast<std::uint64_t>(_renderer->ScreenWidth()) << 32 ^
                         static_cast<std::uint64_t>(_renderer->ScreenHeight());
            // An empty _drawnSignature equals no value, so the first frame and the first one after
            // a reset are drawn. A pending screenshot or read also forces a draw, because both
            // need this frame's pixels.
            if (!redraw && shot.empty() && reads.empty() && _drawnSignature == signature) {
                ++_skipped;
                return;
            }
            _drawnSignature = signature;
            loop.FrameDrawn();
            StartupTrace::Scope span("draw", 0.0005);
            _renderer->DrawScreenChanges(list);
        } else {
            // Frames drawn under the other policy are not signed. Keeping an older signature could
            // skip the first frame after a return to WhenChanged although the screen shows
            // something else.
            _drawnSignature.reset();
            StartupTrace::Scope span("draw", 0.0005);
            _renderer->Draw(list);
        }
    } else if (_draw) {
        _draw(*_renderer);
        // Taken only to clear it: this frame has answered the request, which would otherwise stay
        // pending.
        loop.TakeRedrawRequest();
        // What a plain callback draws is not known: under WhenChanged it keeps the frames coming.
        loop.RequestFrame();
    } else {
        _renderer->Draw(DrawList{});
        loop.TakeRedrawRequest();
    }
    // Skipped frames have returned above, so a frame counts as either drawn or skipped.
    ++_drawn;
    if (!shot.empty()) {
        // Saved after drawing and before the swap, for the same reason as the reads below.
        bool ok = _renderer->SaveScreenshot(shot);
        if (!ok) Debug::LogError("Screenshot " + shot + " could not be written");
        if (done) done(ok);
    }
    // Read before the swap: a window's back buffer holds this frame only until then.
    for (auto& read : reads) read(_renderer.get());
    StartupTrace::Scope span("swap", 0.0005);
    _renderer->Present();
}

// Waits out a delay after each scene load, then frees the atlases that were not drawn in the
// meantime. With a load seen at 10.0 s and a count of 600 screens, the first Present from 10.5 s
// on releases what was last drawn before that mark. Another load at 10.3 s replaces the mark and
// moves the release to 10.8 s.
void RenderBackend::ReleaseClosedScreensAtlases() {
    const std::uint64_t loads = SceneManager::LoadCount();
    if (loads != _seenLoads) {
        // A new screen: what it draws from now on is counted from this frame.
        _seenLoads = loads;
        _releaseMark = _renderer->DrawnScreens();
        _releaseAt = Time::RealtimeSinceStartup() + AtlasReleaseDelay;
        // Under WhenChanged a still screen may bring no further frame, and the release happens
        // only in Present, so one is ordered for the deadline.
        FrameLoop::Instance().RequestFrameIn(AtlasReleaseDelay);
    } else if (_releaseAt && Time::RealtimeSinceStartup() >= *_releaseAt) {
        // Cleared first, so each screen change leads to one release at most.
        _releaseAt.reset();
        _renderer->ReleaseAtlasesNotDrawnSince(_releaseMark);
    }
}

// ---- OffscreenBackend ----

std::shared_ptr<OffscreenBackend> OffscreenBackend::Create(ContextFactory makeContext) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<OffscreenBackend> b(new OffscreenBackend());
    std::string error;
    auto context = makeContext ? makeContext(&error) : CreateSurfacelessContext(&error);
    // When no context was made, the renderer step is left out and the error text still holds the
    // context's own reason for the warning below.
    if (context)
        b->_renderer = Renderer::Create(std::move(context), Application::ScreenWidth(), Application::ScreenHeight(), &error);
    if (b->_renderer)
        Renderer::SetMain(b->_renderer.get());
    else
        Debug::LogWarning("Renderer: no GPU context (" + error + "); running without drawing");
    return b;
}

// There is no event queue here; polling is where a screen size changed through Application reaches
// the renderer.
void OffscreenBackend::PollEvents() {
    if (!_renderer) return;
    int w = Application::ScreenWidth(), h = Application::ScreenHeight();
    if (w != _renderer->ScreenWidth() || h != _renderer->ScreenHeight()) _renderer->SetScreenSize(w, h);
}

// ---- WindowBackend ----

namespace {

// Owns the GL context but only borrows the window, so it has to be destroyed before the window is.
class SdlGlContext final : public IGraphicsContext {
public:
    // Made with its context current. The window draws through EGL: where its configuration allows,
    // its back buffer is asked to keep its frame across swaps.
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLint id = 0, count = 0, types = 0, behaviour = 0;
        EGLConfig config = nullptr;
        // Each early return leaves _keepsFrame false, the cautious answer: the back buffer is then
        // taken as lost after a swap.
        if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_CONFIG_ID, &id))
            return;
        // With EGL_CONFIG_ID in the list, EGL ignores the other attributes and can match only that
        // one configuration, so this turns the surface's id back into its EGLConfig.
        const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
        // Preserved swaps may be asked for only if the configuration lists that bit among its
        // surface types; otherwise EGL refuses the attribute.
        if (!eglChooseConfig(display, byId, &config, 1, &count) || count != 1 ||
            !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types) || !(types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
            return;
        // The setting is read back after it is made, and only a confirmed EGL_BUFFER_PRESERVED
        // counts.
        _keepsFrame = eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
                      eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
    }
    ~SdlGlContext() override { SDL_GL_DeleteContext(_context); }
    bool MakeCurrent() override {
        // Skips the switch when this pair is current already. Both are compared, because a context
        // can be current on another window.
        if (SDL_GL_GetCurrentContext() == _context && SDL_GL_GetCurrentWindow() == _window) return true;
        return SDL_GL_MakeCurrent(_window, _context) == 0;
    }
    bool HasDefaultFramebuffer() const override { return true; }
    // In pixels, which on a high-DPI display can be more than the window's size in screen
    // coordinates.
    Vector2Int DrawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        return {w, h};
    }
    void SwapBuffers() override { SDL_GL_SwapWindow(_window); }
    bool SwapKeepsBackBuffer() const override { return _keepsFrame; }
    std::string Description() const override { return "SDL2 window"; }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
    bool _keepsFrame = false;
};

// Letters and digits map by their distance from the first one, so SDLK_c becomes KeyCode::A + 2.
// That needs KeyCode to keep A to Z and Alpha0 to Alpha9 in unbroken order. A key that is not
// listed gives nullopt, and HandleEvent drops it.
std::optional<KeyCode> MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;   // the Android back key arrives as Escape
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_PRINTSCREEN: return KeyCode::Print;
        default: return std::nullopt;
    }
}

}  // namespace

// The window's SDL state, defined here so that the header needs no SDL types.
struct WindowBackend::Sdl {
    SDL_Window* window = nullptr;
    // Pairs each pause with one resume: SDL may send shown or maximized without a minimize before
    // it.
    bool minimized = false;
    std::optional<SDL_Event> waited;   // the event that ended a wait
    std::map<SDL_FingerID, int> fingers;   // SDL finger → our small finger id

    // Finds the small id of a finger, giving out a new one only when `create` is set. An unknown
    // finger otherwise yields -1, so a move or lift without its touch-down can be ignored.
    int FingerId(SDL_FingerID f, bool create) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 0;   // lowest free id, like device finger ids
        // Tries 0, 1, 2 and so on until no finger holds the number. With ids 0 and 2 in use the
        // first pass finds 0 taken, the second finds 1 free, and the new finger gets 1.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [k, v] : fingers)
                if (v == id) taken = true;
            if (!taken) break;
        }
        fingers[f] = id;
        return id;
    }
};

// Brings up SDL video, the window, the GL context and the renderer in that order. A failure before
// the backend object exists undoes the earlier steps by hand; from then on the destructor does it.
// The hooks are installed only after all of this has succeeded.
std::shared_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string* error) {
    DriverHeapScope heap;
    auto fail = [&](const std::string& why) -> std::shared_ptr<WindowBackend> {
        if (error) *error = why;
        return nullptr;
    };
    // The hints come before SDL starts its video system, which reads them. EGL is forced on X11
    // because SdlGlContext queries the current EGL display and surface, and would find none under
    // GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches come as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("no display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && !options.allowVirtualDisplay &&
        !std::getenv("SDL_VIDEODRIVER")) {
        // SDL did start, so the subsystems are given back before the failure is reported.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display (only SDL's " + driverName + " video driver)");
    }
    // SDL applies these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // A width or height of zero or less is raised to 1.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        // The message is copied before the cleanup, since later SDL calls may replace the text
        // SDL_GetError returns.
        std::string why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        std::string why = std::string("no GL ES 3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::shared_ptr<WindowBackend> b(new WindowBackend());
    b->_sdl = std::make_unique<Sdl>();
    // From here the destructor closes the window and quits the subsystems, so the failure path
    // below does neither itself.
    b->_sdl->window = window;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    std::string err;
    b->_renderer = Renderer::Create(std::make_unique<SdlGlContext>(window, gl), w, h, &err);
    if (!b->_renderer) return fail(err);   // the destructor closes the window
    Renderer::SetMain(b->_renderer.get());
    // With a window, the desktop store asks the player to buy or cancel, as a store's own sheet would.
    // No parent window: SDL's X11 box adds the parent's position twice where no window manager frames it,
    // and lands half off the game; unparented it is centred on the display, as the game's window is.
    Purchasing::StoreSimulator::SetPurchaseDialog([](const std::string& title, const std::string& price) {
        const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
                                                    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Buy"}};
        const std::string text = "Buy " + title + " for " + price + "?\n(The desktop store simulator charges nothing.)";
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, "Store", text.c_str(), 2, buttons, nullptr};
        // Only button id 1, Buy, counts as a yes. Cancel, closing the box and a failure to show it
        // all return false.
        int chosen = 0;
        return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
    });
    Clipboard::SetSystemClipboard([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    // Captures the bare window pointer, which is why the destructor has to clear this hook before
    // it destroys the window.
    WindowRaise::SetRaiser([window] {
        SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    });
    float ddpi = 0;
    // When SDL cannot tell the DPI, or reports zero, Application keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Application::SetScreenDpi(ddpi);
    // A made-up resize event runs the normal resize path once, so screen size, orientation and
    // safe area are set before the first frame. A drawable of 1080 by 1920, for example, starts as
    // Portrait.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    b->HandleEvent(&resize);
    return b;
}

// Also runs when Create gives up after making the backend; _renderer is null then, and resetting
// it does nothing.
WindowBackend::~WindowBackend() {
    Purchasing::StoreSimulator::SetPurchaseDialog(nullptr);
    Clipboard::SetSystemClipboard(nullptr);
    WindowRaise::SetRaiser(nullptr);
    _renderer.reset();   // the GL context goes before its window
    if (_sdl && _sdl->window) {
        SDL_DestroyWindow(_sdl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void WindowBackend::PollEvents() {
    // This event left SDL's queue before the ones still in it, so handling it first keeps the
    // order of arrival.
    if (_sdl->waited) {
        SDL_Event first = *std::exchange(_sdl->waited, std::nullopt);
        HandleEvent(&first);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e);
}

// Keeps the event that ended the wait for PollEvents and handles nothing itself. While one is held
// it returns at once, because a second wait would overwrite it.
bool WindowBackend::WaitForEvents(double seconds) {
    if (_sdl->waited) return true;
    // Whole milliseconds, rounded up: waking early would only find the due frame not yet due.
    const int ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 1e6));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms) != 1) return false;
    _sdl->waited = e;   // handled first by the next PollEvents
    return true;
}

// Ends a WaitForEvents in progress: the pushed event makes it return true, and HandleEvent later
// lets it fall through to its default case.
void WindowBackend::Wake() {
    // SDL's queue is safe from any thread; the event itself means nothing.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

void WindowBackend::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    Sdl& s = *_sdl;
    // Both sizes are asked for again with each event, so positions are scaled by the window's
    // present size. The window size is kept at 1 or more because it is a divisor below.
    int winW = 1, winH = 1, pixW = 1, pixH = 1;
    SDL_GetWindowSize(s.window, &winW, &winH);
    SDL_GL_GetDrawableSize(s.window, &pixW, &pixH);
    winW = std::max(1, winW);
    winH = std::max(1, winH);
    // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
    auto toScreen = [&](float x, float y) {
        // With a window 960 high and a drawable of 1920, sy is 2: y = 0 maps to 1919, the top row,
        // and y = 959 maps to 1.
        float sx = static_cast<float>(pixW) / winW, sy = static_cast<float>(pixH) / winH;
        return Vector2(x * sx, static_cast<float>(pixH) - 1 - y * sy);
    };
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                // SDL can send both events for one resize; the second pass sets the same values
                // again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    Application::SetScreenSize(pixW, pixH);
                    // A square window counts as portrait.
                    Application::SetOrientation(pixH >= pixW ? ScreenOrientation::Portrait
                                                             : ScreenOrientation::LandscapeLeft);
                    Application::SetSafeArea(std::nullopt);   // a desktop window has no insets
                    if (_renderer) _renderer->SetScreenSize(pixW, pixH);
                    FrameLoop::Instance().RequestRedraw();
                    break;
                // The window system may have lost the picture although the draw list is the same,
                // so a redraw is asked for to get past the skip in Present.
                case SDL_WINDOWEVENT_EXPOSED:
                    FrameLoop::Instance().RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!s.minimized) {
                        s.minimized = true;
                        Application::NotifyPause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (s.minimized) {
                        s.minimized = false;
                        Application::NotifyPause(false);
                    }
                    FrameLoop::Instance().RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::NotifyFocus(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes up from touches are ignored here and below, as the
            // touches arrive as finger events.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Left, right and middle become 0, 1 and 2; the side buttons become -1 and are
            // dropped.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                       : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                    toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueueMouseMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports reversed values when the system uses flipped scrolling; the sign brings
            // them back to one direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueMouseWheel(Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip,
                                   toScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            // Only a touch-down may create an id.
            int id = s.FingerId(e.tfinger.fingerId, down);
            if (id < 0) break;
            // Finger coordinates are normalised to the window, top-left origin.
            Vector2 p(e.tfinger.x * pixW, (1.0f - e.tfinger.y) * pixH);
            PointerPhase phase = down ? PointerPhase::Down
                                      : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            Input::QueueTouch(id, phase, p);
            // Freed after the Up is queued, so the event still carries the id and the next finger
            // can take it.
            if (e.type == SDL_FINGERUP) s.fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key gives one down and one up. Repeated characters still arrive through
            // SDL_TEXTINPUT.
            if (e.key.repeat) break;
            if (auto k = MapKey(e.key.keysym.sym)) Input::QueueKey(*k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        default:
            break;
    }
}

// `options` matters only when a window is tried; a failed attempt is logged and does not reach the
// caller as an error.
std::shared_ptr<RenderBackend> CreateRenderBackend(bool headless, const WindowOptions& options) {
    if (!headless) {
        std::string error;
        if (auto window = WindowBackend::Create(options, &error)) return window;
        Debug::Log("No window (" + error + "); running headless");
    }
    return OffscreenBackend::Create();
}

}  // namespace Engine
