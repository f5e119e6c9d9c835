// Frames per second of a 500-element UI scene drawn off-screen (batched by the renderer, against the
// same scene drawn with one draw call per element), and the time to the first frame from process start.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"

using namespace Engine;

namespace {

constexpr int kWidth = 540, kHeight = 960, kElements = 500;

struct Scene {
    DrawList list;
    std::shared_ptr<Texture> panel;
    std::shared_ptr<Font> font;
};

// Panels (9-sliced), labels, filled and radial images, and scissor-clipped groups: what a screen of
// the game holds, as the UI layer would emit it (one batch per graphic).
Scene BuildScene() {
    Scene s;
    s.panel = Texture::Create(32, 32, Color32(255, 255, 255, 255));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) s.panel->SetPixel(x, y, Color32(200, 200, 255, 255));
    s.panel->Apply();
    auto sprite = Sprite::Create(s.panel, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, Vector4(8, 8, 8, 8));
    s.font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    s.list.clearColor = Color(0.1f, 0.1f, 0.2f, 1);
    for (int i = 0; i < kElements; ++i) {
        float x = static_cast<float>((i * 37) % (kWidth - 120));
        float y = static_cast<float>((i * 53) % (kHeight - 60));
        auto mesh = std::make_shared<Mesh>();
        DrawBatch b;
        Color32 tint(static_cast<std::uint8_t>(100 + i % 150), 180, static_cast<std::uint8_t>(255 - i % 100), 255);
        if (i % 5 < 2) {
            SpriteMesh::AppendSliced(*mesh, Rect(x, y, 120, 60), *sprite, tint);
            b.texture = s.panel;
        } else if (i % 5 < 4 && s.font) {
            s.font->AppendText(*mesh, "Word " + std::to_string(i), Vector2(x, y + 20), 24, tint);
            b.texture = s.font->Atlas();
        } else {
            SpriteMesh::Fill fill{i % 2 ? SpriteMesh::FillMethod::Radial360 : SpriteMesh::FillMethod::Horizontal, 0,
                                  0.3f + (i % 7) / 10.0f};
            SpriteMesh::AppendFilled(*mesh, Rect(x, y, 60, 60), nullptr, tint, fill);
        }
        if (i % 50 >= 40) b.clipRect = Rect(x, y, 80, 40);
        b.alpha = i % 10 == 9 ? 0.5f : 1.0f;
        b.mesh = mesh;
        s.list.Add(b);
    }
    return s;
}

Renderer* g_renderer = nullptr;
Scene* g_scene = nullptr;

void Frame(const DrawList& list) {
    g_renderer->Draw(list);
    benchmark::DoNotOptimize(g_renderer->ReadPixels(0, 0, 1, 1));   // waits for the frame to finish
}

void BM_Ui500Batched(benchmark::State& state) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    DrawList list = g_scene->list;   // the UI layer's own list, as in the game
    for (auto _ : state) Frame(list);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = g_renderer->LastDrawCalls();
}
BENCHMARK(BM_Ui500Batched)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: each element with a material of its own, so none are merged (one draw call each).
void BM_Ui500OneDrawPerElement(benchmark::State& state) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    DrawList list = g_scene->list;
    for (auto& b : list.batches) b.material = std::make_shared<Material>();
    for (auto _ : state) Frame(list);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = g_renderer->LastDrawCalls();
}
BENCHMARK(BM_Ui500OneDrawPerElement)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // First frame: context, shaders, scene (with glyph rendering) and one drawn, finished frame.
    auto t0 = std::chrono::steady_clock::now();
    std::string error;
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight, &error);
    auto tContext = std::chrono::steady_clock::now();
    Scene scene;
    if (renderer) {
        g_renderer = renderer.get();
        scene = BuildScene();
        g_scene = &scene;
        Frame(scene.list);
        double fromStart = LexoraBench::MsSinceProcessStart();
        double contextMs = std::chrono::duration<double, std::milli>(tContext - t0).count();
        double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("time to first frame: %.1f ms from process start (renderer created in %.1f ms, scene and first "
                    "frame %.1f ms; ratio first frame / context alone = %.2f) on %s\n",
                    fromStart, contextMs, firstMs - contextMs, contextMs > 0 ? firstMs / contextMs : 0.0,
                    renderer->GpuRenderer().c_str());
    } else {
        std::printf("no headless GL ES 3 context: %s\n", error.c_str());
    }
    int rc = LexoraBench::RunWithRatios(argc, argv, {{"BM_Ui500Batched", "BM_Ui500OneDrawPerElement"}});
    g_scene = nullptr;
    g_renderer = nullptr;
    return rc;
}
