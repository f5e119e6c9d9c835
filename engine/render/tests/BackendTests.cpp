#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/tests/X11Window.h"

using namespace Engine;

namespace {

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        FrameLoop::Reset();
        Input::Reset();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Application::Reset();
        Input::Reset();
    }
};

}  // namespace

TEST_F(BackendTest, OffscreenFramesDrawAndTheScreenshotIsTheLastFrame) {
    Application::SetScreenSize(40, 30);
    auto chosen = CreateRenderBackend(true);
    ASSERT_TRUE(chosen->Headless());
    auto backend = std::static_pointer_cast<OffscreenBackend>(chosen);
    if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless)";
    EXPECT_EQ(Renderer::Main(), backend->GetRenderer());
    int frame = 0;
    backend->SetDrawCallback([&](Renderer& r) {
        DrawList list;
        list.clearColor = frame < 3 ? Color::Red() : Color::Green();
        r.Draw(list);
    });
    FrameLoop::Instance().SetBackend(backend);
    FrameLoop::Instance().AddHook(FramePhase::Update, 0, [&] { ++frame; });
    auto path = std::filesystem::temp_directory_path() / "lexora_backend_shot.png";
    FrameLoop::Instance().Run(2);
    bool written = false;
    backend->RequestScreenshot(path.string(), [&](bool ok) { written = ok; });
    FrameLoop::Instance().Run(1);
    ASSERT_TRUE(written);
    auto png = Texture::LoadPng(path.string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 40);
    EXPECT_EQ(png->Height(), 30);
    EXPECT_EQ(png->GetPixel(20, 15), Color32(0, 255, 0, 255));
    std::filesystem::remove(path);

    // A screen-size change reaches the off-screen screen on the next frame.
    Application::SetScreenSize(20, 10);
    FrameLoop::Instance().Step();
    EXPECT_EQ(backend->GetRenderer()->ScreenWidth(), 20);
}

// A screen's sprite atlas goes from the GPU once the next screen has been shown a while without
// drawing it, and comes back (read again from its source) when a later screen draws it.
TEST_F(BackendTest, AtlasesOfAClosedScreenAreReleasedAndComeBackWhenDrawnAgain) {
    auto clock = std::make_shared<ManualClock>();
    Time::UseClock(clock);
    SceneManager::Reset();
    Application::SetScreenSize(32, 32);
    auto backend = OffscreenBackend::Create();
    if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless)";
    int reads = 0, step = 0;
    auto atlas = Texture::FromPixelSource(4, 4, [&reads] {
        ++reads;
        return std::vector<Color32>(16, Color32(0, 0, 255, 255));
    });
    atlas->use = TextureUse::SpriteAtlas;
    auto mesh = std::make_shared<Mesh>();
    mesh->AddRect(Rect(0, 0, 16, 16), Color32(255, 255, 255, 255));
    // "Menu", "Board" and "Corner" draw the atlas; "Plain" draws only its clear colour; "Corner" moves
    // a small sprite in a corner each frame, away from the atlas.
    for (const char* name : {"Menu", "Plain", "Board", "Corner"}) SceneManager::Register(name, 0, [](Scene&) {});
    backend->SetDrawListCallback([&](Renderer&, DrawList& list) {
        list.clearColor = Color::Red();
        const std::string scene = SceneManager::ActiveScene().Name();
        if (scene == "Plain") return;
        DrawBatch b;
        b.mesh = mesh;
        b.texture = atlas;
        list.batches.push_back(b);
        if (scene != "Corner") return;
        auto corner = std::make_shared<Mesh>();
        corner->AddRect(Rect(26.0f + static_cast<float>(++step % 3), 28, 2, 2), Color32(255, 255, 255, 255));
        list.batches.push_back(DrawBatch{corner});
    });
    auto& loop = FrameLoop::Instance();
    loop.SetRedrawPolicy(RedrawPolicy::WhenChanged);
    loop.SetBackend(backend);
    auto atlasBytes = [] { return Texture::MemoryByUse()[TextureUse::SpriteAtlas].gpuBytes; };
    auto frames = [&](int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            clock->Tick(seconds);
            loop.Step();
        }
    };
    SceneManager::LoadScene("Menu");
    frames(2, 0.125);
    ASSERT_EQ(atlasBytes(), 64u);
    EXPECT_EQ(reads, 1);

    SceneManager::LoadScene("Plain");
    frames(1, 0.125);
    // Not before the new screen has been shown for the delay.
    frames(3, 0.125);
    EXPECT_EQ(atlasBytes(), 64u);
    frames(2, 0.125);
    EXPECT_EQ(atlasBytes(), 0u);
    EXPECT_EQ(atlas->gpuHandle, nullptr);

    SceneManager::LoadScene("Board");
    bool blue = false;
    backend->RequestFrameRead([&](Renderer* r) {
        auto px = r->ReadPixels(8, 8, 1, 1);
        blue = px.size() == 1 && px[0] == Color32(0, 0, 255, 255);
    });
    frames(1, 0.125);
    EXPECT_TRUE(blue);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(atlasBytes(), 64u);
    // Drawn by the screen that follows, it stays.
    frames(10, 0.125);
    EXPECT_EQ(atlasBytes(), 64u);
    // Shown by the next screen where nothing changes, it stays too, while only the corner is drawn again.
    SceneManager::LoadScene("Corner");
    frames(10, 0.125);
    EXPECT_LT(backend->GetRenderer()->LastScreenPixels(), 32 * 32 / 4);
    EXPECT_EQ(atlasBytes(), 64u);
    EXPECT_EQ(reads, 2);
    loop.SetBackend(nullptr);
    SceneManager::Reset();
    Time::Reset();
}

TEST_F(BackendTest, WithoutAGpuFramesRunAndScreenshotsFail) {
    Debug::Capture log;
    auto backend = OffscreenBackend::Create([](std::string* error) -> std::unique_ptr<IGraphicsContext> {
        *error = "no EGL here";
        return nullptr;
    });
    EXPECT_EQ(backend->GetRenderer(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no EGL here"));
    bool called = false, written = true;
    backend->RequestScreenshot("/tmp/never.png", [&](bool ok) {
        called = true;
        written = ok;
    });
    FrameLoop::Instance().SetBackend(backend);
    EXPECT_EQ(FrameLoop::Instance().Run(3), 3);
    EXPECT_TRUE(called);
    EXPECT_FALSE(written);
}

// Runs on SDL's offscreen video driver where there is no display.
TEST_F(BackendTest, WindowEventsBecomeApplicationAndInputEvents) {
    // A display of our own keeps Mesa's driver loaded after SDL terminates its display, so the leak
    // checker still sees the driver's static allocations at exit.
    static std::unique_ptr<IGraphicsContext> keepDriver = CreateSurfacelessContext();
    std::string error;
    auto window = WindowBackend::Create(WindowOptions{"test", 200, 100, true, false, true}, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    ASSERT_NE(window->GetRenderer(), nullptr);
    EXPECT_EQ(Application::ScreenWidth(), window->GetRenderer()->ScreenWidth());
    EXPECT_EQ(Application::Orientation(), ScreenOrientation::LandscapeLeft);
    window->SetDrawCallback([](Renderer& r) {
        DrawList list;
        list.clearColor = Color::Green();
        r.Draw(list);
        auto px = r.ReadPixels(5, 5, 1, 1);
        ASSERT_EQ(px.size(), 1u);
        EXPECT_EQ(px[0], Color32(0, 255, 0, 255));
    });
    window->Present();
    std::vector<std::string> seen;
    Application::AddPauseListener([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto send = [&](SDL_Event e) { window->HandleEvent(&e); };
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    send(e);
    send(e);   // a second minimise does not pause twice
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    send(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume"}));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    send(key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 0;   // top row of the window
    send(click);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition().y, static_cast<float>(Application::ScreenHeight() - 1));
    // An idle wait ends on an event, which the next poll still delivers; without one it times out.
    window->PollEvents();
    EXPECT_FALSE(window->WaitForEvents(0.01));
    SDL_Event later{};
    later.type = SDL_KEYDOWN;
    later.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&later);
    EXPECT_TRUE(window->WaitForEvents(5));
    EXPECT_TRUE(window->WaitForEvents(5)) << "still waiting to be polled";
    window->PollEvents();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    send(close);
    EXPECT_TRUE(Application::QuitRequested());
}

namespace {

// An X server of the test's own (Xvfb on a free display), so the window opens on a real display;
// DISPLAY is put back when it goes.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (_pid > 0 && poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        if (const char* was = std::getenv("DISPLAY")) _previous = was;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        _ok = true;
    }
    ~PrivateDisplay() {
        if (_ok) {
            if (_previous)
                setenv("DISPLAY", _previous->c_str(), 1);
            else
                unsetenv("DISPLAY");
        }
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    bool Ok() const { return _ok; }

private:
    pid_t _pid = -1;
    bool _ok = false;
    std::optional<std::string> _previous;
};

}  // namespace

// On a real display the window draws each frame's changes only, and what it shows after each frame is
// the whole frame (a back buffer that keeps its frame is used only when checked to keep it).
TEST_F(BackendTest, AWindowDrawsOnlyWhatChangedAndShowsTheWholeFrame) {
    static std::unique_ptr<IGraphicsContext> keepDriver = CreateSurfacelessContext();
    PrivateDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no Xvfb to open a display with";
    std::string error;
    constexpr int W = 64, H = 48;
    auto window = WindowBackend::Create(WindowOptions{"test", W, H, false, false, false}, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    Renderer& r = *window->GetRenderer();
    ASSERT_EQ(r.ScreenWidth(), W);
    if (r.GpuRenderer().find("llvmpipe") != std::string::npos) {
        EXPECT_TRUE(r.ScreenIsTheBackBuffer());
    }
    FrameLoop::Instance().SetRedrawPolicy(RedrawPolicy::WhenChanged);
    int step = 0;
    auto frame = [&] {
        DrawList list;
        list.clearColor = Color::Black();
        auto strip = std::make_shared<Mesh>();
        strip->AddRect(Rect(0, 0, W, 8), Color32(255, 255, 255, 255));
        list.Add(DrawBatch{strip});
        auto sprite = std::make_shared<Mesh>();
        sprite->AddRect(Rect(4.0f + 5.0f * step, 20, 6, 6), Color32(255, 0, 0, 255));
        list.Add(DrawBatch{sprite});
        return list;
    };
    window->SetDrawListCallback([&](Renderer&, DrawList& list) { list = frame(); });
    auto whole = RenderTexture::Create(W, H, 8);
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    for (step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        window->Present();
        if (step > 0) {
            EXPECT_LT(r.LastScreenPixels(), W * H / 4);
        }
        r.Draw(frame(), whole.get());
        const auto expected = r.ReadPixels(0, 0, W, H, whole.get());
        EXPECT_EQ(r.ReadPixels(0, 0, W, H), expected);
        EXPECT_EQ(X11WindowPixels(sdlWindow, W, H), expected);
    }
}
