// The off-screen renderer of a suite of screenshot tests: made once for the suite over the fixture
// `Base`, W x H pixels (one per unit of an overlay canvas); a machine without a headless GL ES 3
// context skips the suite. A fixture's SetUp returns when it is skipped.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"

namespace ScreenshotTesting {

template <class Base, int W, int H>
class Offscreen : public Base {
protected:
    using Color32 = Engine::Color32;

    static void SetUpTestSuite() { s_renderer = Engine::Renderer::CreateHeadless(W, H, &s_error).release(); }
    static void TearDownTestSuite() {
        delete s_renderer;
        s_renderer = nullptr;
    }
    void SetUp() override {
        Base::SetUp();
        if (!s_renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << s_error;
        s_renderer->SetScreenSize(W, H);
        Engine::Application::SetScreenSize(W, H);
    }

    // The canvases as they stand, drawn over `clear`.
    static void DrawCanvases(Engine::Color clear) {
        Engine::DrawList list;
        list.clearColor = clear;
        Engine::UIRenderer::BuildDrawList(list);
        s_renderer->Draw(list);
    }
    // The same after the layout has settled: drawn twice, as a text laid out first in a pass is rebuilt
    // once later ones have grown the glyph atlas.
    static void DrawSettled(Engine::Color clear) {
        Engine::Canvas::ForceUpdateCanvases();
        Engine::Canvas::ForceUpdateCanvases();
        for (int pass = 0; pass < 2; ++pass) {
            DrawCanvases(clear);
            Engine::Canvas::ForceUpdateCanvases();
        }
    }
    static Color32 At(int x, int y) {
        auto px = s_renderer->ReadPixels(x, y, 1, 1);
        return px.empty() ? Color32() : px[0];
    }
    static Color32 At(Engine::Vector2 p) { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // The pixel at `p` is `want` within `tolerance` on each channel.
    static void ExpectPixel(const char* what, Engine::Vector2 p, Engine::Color want, const char* wantText, int tolerance) {
        const Color32 got = At(p), expected(want);
        EXPECT_TRUE(Near(got, expected, tolerance)) << what << " at (" << p.x << ", " << p.y << "): " << int(got.r) << ", " << int(got.g)
                                                    << ", " << int(got.b) << " instead of " << wantText;
    }
    // The frame as a PNG in LEXORA_SCREENSHOT_DIR, when it is set.
    static void Keep(const std::string& name) {
        if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) s_renderer->SaveScreenshot(std::string(keep) + "/" + name + ".png");
    }
    // The same, and the frame written once to a temporary file of this process to check that it can be.
    static void Shoot(const std::string& name) {
        Keep(name);
        const std::string path =
            (std::filesystem::temp_directory_path() / ("lexora-" + name + "-" + std::to_string(getpid()) + ".png")).string();
        EXPECT_TRUE(s_renderer->SaveScreenshot(path));
        std::filesystem::remove(path);
    }

    static inline Engine::Renderer* s_renderer = nullptr;
    static inline std::string s_error;
};

}  // namespace ScreenshotTesting
