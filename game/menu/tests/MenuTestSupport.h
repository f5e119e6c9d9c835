// The menu's test fixtures: the shell with faked remote values and the scenes the menu routes to, and
// a menu fixture drawn off-screen at the 375 x 667 reference size, with pixel probes in screen pixels
// (bottom-left origin) and the screenshot kept under LEXORA_SCREENSHOT_DIR when it is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/RCService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/menu/MenuNeighbours.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace MenuTesting {

// The first service of that type in the menu scene's contexts (the heritage context's controllers…).
template <class T> std::shared_ptr<T> InScene() {
    std::vector<Quenor::Kelvar::Context*> open = {Quenor::Kelvar::SceneContextCreator::sceneContext()};
    while (!open.empty()) {
        Quenor::Kelvar::Context* c = open.back();
        open.pop_back();
        if (!c) continue;
        if (auto found = c->Resolve<T>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false)) return found;
        for (Quenor::Kelvar::Context* child : c->ChildContexts()) open.push_back(child);
    }
    return nullptr;
}

// Remote values from a fake backend that answers, the menu scene and empty stand-ins for the scenes
// it leads to, the menu's neighbours reset; the analytics hook is removed at the end.
class MenuFixture : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        MenuNeighbours::Reset();
        // The quest panel and the mission center open by themselves at menu start only where a test asks.
        PersistentDataService::SetBool("IsDailyQuestSeen", true);
        PersistentDataService::SetBool("IsMissionCenterSeen", true);
        int index = 0;
        Engine::SceneManager::Register(MainMenuScene::Name, index++, [](Engine::Scene&) { MainMenuScene::Build(); });
        Engine::SceneManager::Register("Gameplay", index++, [](Engine::Scene&) {});
        Engine::SceneManager::Register("LanguageSelection", index++, [](Engine::Scene&) {});
    }
    void TearDown() override {
        MenuAnalytics::SetHook(nullptr);
        MenuNeighbours::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) Frame(0.02);
    }
    // A finger down and up on the button.
    static void Tap(BaseButtonView* button) {
        ASSERT_NE(button, nullptr);
        button->OnPress();
        button->OnClick();
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    Quenor::Kelvar::Context* project = nullptr;
    Quenor::Kelvar::Context* scene = nullptr;
};

template <class Fixture, int DefaultTolerance = 12> class Screen : public Fixture {
protected:
    using Color32 = Engine::Color32;

    void SetUp() override {
        Fixture::SetUp();
        Engine::Application::SetScreenSize(375, 667);
        backend = Engine::OffscreenBackend::Create();
        if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
        backend->SetDrawCallback(Engine::UIRenderer::DrawFrame);
        Engine::FrameLoop::Instance().SetBackend(backend);
        Engine::FontFaces::Load();
    }
    void TearDown() override {
        Engine::FrameLoop::Instance().SetBackend(nullptr);
        Fixture::TearDown();
        backend.reset();
    }
    static Engine::Vector2 Centre(Engine::GameObject* go) {
        const auto c = Engine::RectTransform::Of(go)->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A finger down and up at a screen point: the tap goes through the event system as a player's does.
    void TapAt(Engine::Vector2 p) {
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, p);
        this->Frame(0.02);
        Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, p);
        this->Frame(0.02);
    }
    Color32 Pixel(int x, int y) {
        auto px = backend->GetRenderer()->ReadPixels(x, y, 1, 1);
        return px.empty() ? Color32() : px[0];
    }
    void Expect(const char* what, int x, int y, Color32 expected, int tolerance = DefaultTolerance) {
        const Color32 got = Pixel(x, y);
        const bool near = std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                          std::abs(got.b - expected.b) <= tolerance;
        EXPECT_TRUE(near) << what << " at (" << x << ", " << y << "): (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                          << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    }
    // Some pixel of the box differs from the colour (text or an icon is drawn there).
    void ExpectInk(const char* what, int x0, int y0, int w, int h, Color32 background) {
        auto px = backend->GetRenderer()->ReadPixels(x0, y0, w, h);
        int differing = 0;
        for (auto& p : px)
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 90) ++differing;
        EXPECT_GT(differing, 4) << what;
    }
    void SavePng(const std::string& name) {
        const char* dir = std::getenv("LEXORA_SCREENSHOT_DIR");
        const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name + "-" + std::to_string(getpid()) + ".png";
        bool written = false;
        backend->RequestScreenshot(path, [&](bool ok) { written = ok; });
        this->Frame(0.001);
        EXPECT_TRUE(written) << path;
        this->RecordProperty("screenshot", path);
    }

    std::shared_ptr<Engine::OffscreenBackend> backend;
};

}  // namespace MenuTesting
