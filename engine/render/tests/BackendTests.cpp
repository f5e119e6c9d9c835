#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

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
    Application::SetScreenSize(16, 16);
    auto backend = OffscreenBackend::Create();
    if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless)";
    int reads = 0;
    auto atlas = Texture::FromPixelSource(4, 4, [&reads] {
        ++reads;
        return std::vector<Color32>(16, Color32(0, 0, 255, 255));
    });
    atlas->use = TextureUse::SpriteAtlas;
    auto mesh = std::make_shared<Mesh>();
    mesh->AddRect(Rect(0, 0, 16, 16), Color32(255, 255, 255, 255));
    // "Menu" and "Board" draw the atlas; "Plain" draws only its clear colour.
    for (const char* name : {"Menu", "Plain", "Board"}) SceneManager::Register(name, 0, [](Scene&) {});
    backend->SetDrawListCallback([&](Renderer&, DrawList& list) {
        list.clearColor = Color::Red();
        if (SceneManager::ActiveScene().Name() == "Plain") return;
        DrawBatch b;
        b.mesh = mesh;
        b.texture = atlas;
        list.batches.push_back(b);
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
