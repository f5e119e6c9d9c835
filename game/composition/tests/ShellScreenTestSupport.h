// The shell fixture with an off-screen renderer, fake scenes for the routes and pixel probes at
// reference units of a 1080 x 1920 screen drawn at half size.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/UIRenderer.h"
#include "framework/core/Initializer.h"
#include "framework/platform/tests/GeoLocationTestSupport.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/language/Language.h"
#include "game/language/LanguagePanelViewController.h"
#include "game/composition/loader/LoaderBackgroundView.h"
#include "game/composition/loader/LoaderInstaller.h"

namespace ShellTesting {

class ShellScreenFixture : public ShellFixture {
protected:
    static constexpr int W = 540, H = 960;

    void SetUp() override {
        ShellFixture::SetUp();
        LanguageHandler::Reset();
        Quenor::Ostrel::Testing::ForgetLocation();
        Engine::Application::SetLocale("en_US.UTF-8");
        Engine::SceneManager::Reset();
        Engine::SceneManager::Register(LoaderScene::Name, 0, [](Engine::Scene&) { LoaderScene::Build(); });
        Engine::SceneManager::Register(LanguageSelectionScene::Name, 1, [](Engine::Scene&) { LanguageSelectionScene::Build(); });
        // Scenes that other parts of the game build: empty stand-ins here.
        Engine::SceneManager::Register("Gameplay", 2, [](Engine::Scene&) {});
        Engine::SceneManager::Register("MainMenu", 3, [](Engine::Scene&) {});
        LoaderBackgroundView::HoldRequired() = [this] { return hold; };
        LoaderBackgroundView::WhenHoldEnded() = [this](std::function<void()> action) {
            if (hold) ADD_FAILURE() << "route asked for during the hold";
            Project();   // the hold's end makes the project context first
            action();
        };
        Engine::Application::SetScreenSize(W, H);
        backend = Engine::OffscreenBackend::Create();
        if (backend->GetRenderer()) {
            backend->SetDrawCallback(Engine::UIRenderer::DrawFrame);
            Engine::FrameLoop::Instance().SetBackend(backend);
            Engine::FontFaces::Load();
        }
    }
    void TearDown() override {
        Engine::FrameLoop::Instance().SetBackend(nullptr);
        LoaderBackgroundView::HoldRequired() = [] { return Quenor::Ostrel::Initializer::LoaderHoldRequired(); };
        LoaderBackgroundView::WhenHoldEnded() = [](std::function<void()> action) {
            Quenor::Ostrel::Initializer::AddLoaderHoldCompletedListener(Quenor::Ostrel::Listener<>(std::move(action), "LoaderRoute"));
        };
        Engine::SceneManager::Reset();
        Quenor::Ostrel::Testing::ForgetLocation();
        Engine::Application::SetLocale("");
        LanguageHandler::Reset();
        ShellFixture::TearDown();
        backend.reset();
    }
    bool CanDraw() const { return backend && backend->GetRenderer(); }
    static std::string ActiveScene() { return Engine::SceneManager::ActiveScene().Name(); }
    // A pixel at reference units (bottom-left origin).
    Engine::Color32 At(float x, float y) {
        auto px = backend->GetRenderer()->ReadPixels(static_cast<int>(x / 2), static_cast<int>(y / 2), 1, 1);
        return px.empty() ? Engine::Color32() : px[0];
    }
    static bool Near(Engine::Color32 a, unsigned rgb, int tolerance = 12) {
        return std::abs(a.r - int((rgb >> 16) & 255)) <= tolerance && std::abs(a.g - int((rgb >> 8) & 255)) <= tolerance &&
               std::abs(a.b - int(rgb & 255)) <= tolerance;
    }
    static std::string Show(Engine::Color32 c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    // Pixels clearly darker than the paper in a reference-unit box: text is drawn there.
    int InkPixels(float x0, float y0, float x1, float y1, int below = 110) {
        auto px = backend->GetRenderer()->ReadPixels(int(x0 / 2), int(y0 / 2), int((x1 - x0) / 2), int((y1 - y0) / 2));
        int n = 0;
        for (const auto& p : px) n += p.r < below && p.g < below && p.b < below;
        return n;
    }
    void SavePng(const std::string& name) {
        const char* dir = std::getenv("LEXORA_SCREENSHOT_DIR");
        const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name + "-" + std::to_string(getpid()) + ".png";
        bool written = false;
        backend->RequestScreenshot(path, [&](bool ok) { written = ok; });
        Frame(0.001);
        EXPECT_TRUE(written) << path;
        RecordProperty("screenshot", path);
    }

    bool hold = false;
    std::shared_ptr<Engine::OffscreenBackend> backend;
};

}  // namespace ShellTesting
