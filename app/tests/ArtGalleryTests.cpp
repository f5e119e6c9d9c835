// The art gallery on screen: one headless frame, probed where its sprites and texts must be, and kept
// as art_gallery.png for a person to look at, in LEXORA_SCREENSHOT_DIR as the other shots are, else
// in the test's temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ArtGallery.h"
#include "app/UiFrame.h"
#include "app/tests/AppTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/FontFaces.h"

namespace {

using Engine::Color32;

// Half the 1080 x 1920 reference: one screen pixel is two reference units.
constexpr int GalleryW = 540, GalleryH = 960;

class ArtGallery : public Lexora::AppTesting::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Engine::Application::SetScreenSize(GalleryW, GalleryH);
        backend = Engine::OffscreenBackend::Create();
        if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
        Lexora::App::AttachUi(*backend);
        Engine::FrameLoop::Instance().SetBackend(backend);
        Engine::Sprites::Reset();
        Engine::FontFaces::Load();
    }
    void TearDown() override {
        Engine::FrameLoop::Instance().SetBackend(nullptr);
        AppTest::TearDown();
        backend.reset();
        Engine::FontSlots::Reset();
        Engine::Sprites::Reset();
    }
    // A pixel at reference units (bottom-left origin).
    Color32 At(float x, float y) {
        auto px = backend->GetRenderer()->ReadPixels(static_cast<int>(x / 2), static_cast<int>(y / 2), 1, 1);
        return px.empty() ? Color32() : px[0];
    }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of ink colour in a reference-unit box: a label is drawn there.
    int DarkPixels(float x0, float y0, float x1, float y1) {
        auto px = backend->GetRenderer()->ReadPixels(int(x0 / 2), int(y0 / 2), int((x1 - x0) / 2), int((y1 - y0) / 2));
        int n = 0;
        for (const auto& p : px) n += p.r < 120 && p.g < 120 && p.b < 120;
        return n;
    }
    std::shared_ptr<Engine::OffscreenBackend> backend;
};

std::string Show(Color32 c) { return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")"; }

TEST_F(ArtGallery, ShowsEverySpriteWhereItBelongs) {
    Lexora::App::BuildArtGallery();
    Step();
    auto shot = backend->GetRenderer()->ReadPixels(0, 0, GalleryW, GalleryH);
    ASSERT_EQ(shot.size(), std::size_t(GalleryW * GalleryH));
    const char* shots = std::getenv("LEXORA_SCREENSHOT_DIR");
    Engine::Texture::WriteFile(std::string(shots ? shots : ::testing::TempDir().c_str()) + "/art_gallery.png",
                               Engine::Texture::EncodePng(GalleryW, GalleryH, shot.data()));

    // Icons in name order in the grid's cells, each icon centred in its cell above its name.
    auto names = Engine::Sprites::Names("ui");
    auto cell = [&](const std::string& name) {
        auto i = std::find(names.begin(), names.end(), name) - names.begin();
        EXPECT_LT(i, static_cast<long>(names.size())) << name;
        const auto c = Lexora::App::ArtGalleryCell(static_cast<std::size_t>(i), names.size());
        return Engine::Vector2(c.x + c.width / 2, c.y + 56 + c.IconSize() / 2);
    };
    struct Probe {
        const char* what;
        float x, y;
        Color32 expected;
        int tolerance;
    };
    const auto coin = cell("icon_coin"), ruby = cell("icon_ruby"), lock = cell("icon_lock"), close = cell("icon_close");
    // Offsets into an icon are in units of a 128-unit icon: more rows draw smaller icons.
    const float u = Lexora::App::ArtGalleryCell(0, names.size()).IconSize() / 128.0f;
    const Probe probes[] = {
        {"ivory background", 20, 1900, Color32(0xF6, 0xF1, 0xE7, 255), 2},
        {"coin face, between its ring and rim", coin.x + 44 * u, coin.y, Color32(0xF2, 0xC1, 0x4E, 255), 6},
        {"coin rim", coin.x + 52 * u, coin.y, Color32(0xB9, 0x86, 0x2C, 255), 8},
        {"ruby", ruby.x, ruby.y - 10 * u, Color32(0xC2, 0x18, 0x5B, 255), 8},
        {"lock body", lock.x - 30 * u, lock.y - 30 * u, Color32(0xC8, 0x55, 0x3D, 255), 6},
        {"close badge", close.x - 34 * u, close.y + 34 * u, Color32(0x1E, 0x2A, 0x3A, 255), 6},
        {"panel frame centre", 540, 420, Color32(0xFF, 0xFD, 0xF8, 255), 3},
        {"primary button", 300, 240, Color32(0xD9, 0xA4, 0x41, 255), 6},
        {"secondary button", 980, 280, Color32(0x2F, 0x7F, 0x86, 255), 6},
        {"shine frames shown on midnight", cell("shine_1").x + 55 * u, cell("shine_1").y - 55 * u, Color32(0x1E, 0x2A, 0x3A, 255), 4},
        {"placeholder, terracotta square", 924, 44, Color32(0xC8, 0x55, 0x3D, 255), 4},
        {"placeholder, ivory square", 924 + 34, 44, Color32(0xF6, 0xF1, 0xE7, 255), 4},
    };
    for (const auto& p : probes) {
        Color32 got = At(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected, p.tolerance)) << p.what << ": got " << Show(got) << ", wanted " << Show(p.expected);
    }
    EXPECT_GT(DarkPixels(340, 1770, 740, 1870), 200) << "the title";
    const auto first = Lexora::App::ArtGalleryCell(0, names.size());
    EXPECT_GT(DarkPixels(first.x, first.y + 12, first.x + first.width, first.y + 52), 20) << "the first icon's name";
    // The last row's names stay clear of the panel frame below them.
    const auto last = Lexora::App::ArtGalleryCell(names.size() - 1, names.size());
    EXPECT_GT(last.y + 12, 660) << "the last row lies above the panel";
    EXPECT_GT(DarkPixels(last.x, last.y + 12, last.x + last.width, last.y + 52), 20) << "the last icon's name";
    EXPECT_GT(DarkPixels(400, 460, 680, 560), 100) << "the panel's text";
}

}  // namespace
