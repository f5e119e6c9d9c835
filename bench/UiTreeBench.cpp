// Frames per second of a 500-element UI tree drawn off-screen through the UI layer (canvas walk,
// masks, group alpha, text from the glyph atlas, sliced PNG-style sprites), against drawing the same
// frame's batches already collected; and the time to the first UI frame from process start.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/UiFrame.h"
#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace Engine;

namespace {

constexpr int kWidth = 540, kHeight = 960, kElements = 500;

RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

// A game screen's mix: 500 graphics in groups of ten under their own parents, every fifth group
// masked (stencil), every fifth clipped (rect mask), every tenth faded by a canvas group.
std::vector<Graphic*> BuildTree() {
    auto panel = Texture::Create(32, 32, Color32(255, 255, 255, 255));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) panel->SetPixel(x, y, Color32(200, 200, 255, 255));
    panel->Apply();
    auto sprite = Sprite::Create(panel, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, Vector4(8, 8, 8, 8));

    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    std::vector<Graphic*> graphics;
    GameObject* group = nullptr;
    for (int i = 0; i < kElements; ++i) {
        const int g = i / 10;
        if (i % 10 == 0) {
            group = GameObject::Create("Group", canvasObject);
            Place(group, static_cast<float>((g * 97) % (kWidth - 200)), static_cast<float>((g * 61) % (kHeight - 150)), 200, 150);
            if (g % 5 == 1) {
                group->AddComponent<Image>();
                group->AddComponent<Mask>();
            } else if (g % 5 == 3) {
                group->AddComponent<RectMask2D>();
            }
            if (g % 10 == 7) group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        }
        auto* go = GameObject::Create("Element", group);
        Place(go, static_cast<float>((i * 37) % 120), static_cast<float>((i * 53) % 100), 80, 40);
        const Color tint(0.4f + (i % 6) / 10.0f, 0.7f, 1.0f - (i % 4) / 10.0f, 1);
        if (i % 5 < 2) {
            auto* image = go->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetType(Image::Type::Sliced);
            image->SetColor(tint);
            graphics.push_back(image);
        } else if (i % 5 < 4) {
            auto* text = go->AddComponent<Text>();
            text->SetText("Word " + std::to_string(i));
            text->SetFontSize(20);
            text->SetColor(tint);
            graphics.push_back(text);
        } else {
            auto* image = go->AddComponent<Image>();
            image->SetType(Image::Type::Filled);
            image->SetFillAmount(0.3f + (i % 7) / 10.0f);
            image->SetColor(tint);
            graphics.push_back(image);
        }
    }
    return graphics;
}

Renderer* g_renderer = nullptr;
std::vector<Graphic*>* g_graphics = nullptr;

void Finish() { benchmark::DoNotOptimize(g_renderer->ReadPixels(0, 0, 1, 1)); }   // waits for the frame

// The game's frame: walk the canvases into a draw list and draw it (meshes cached between frames).
void BM_UiTree500(benchmark::State& state) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    for (auto _ : state) {
        Lexora::App::DrawUi(*g_renderer);
        Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = g_renderer->LastDrawCalls();
}
BENCHMARK(BM_UiTree500)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every graphic changed this frame (colour): each mesh is rebuilt before the walk.
void BM_UiTree500AllDirty(benchmark::State& state) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        const float a = frame++ % 2 ? 1.0f : 0.99f;
        for (auto* g : *g_graphics) {
            Color c = g->Color();
            c.a = a;
            g->SetColor(c);
        }
        Lexora::App::DrawUi(*g_renderer);
        Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UiTree500AllDirty)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: the same frame's batches collected once, drawn without the walk.
void BM_PrebuiltDrawList500(benchmark::State& state) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    DrawList list;
    UIRenderer::BuildDrawList(list);
    for (auto _ : state) {
        g_renderer->Draw(list);
        Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrebuiltDrawList500)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // First frame: context, shaders, the UI tree (text layout from glyph metrics) and one drawn frame.
    auto t0 = std::chrono::steady_clock::now();
    // The shipped fonts, wherever the benchmark binary was built.
    if (!std::getenv("LEXORA_DATA_DIR")) Application::SetDataPath(std::string(LEXORA_SOURCE_DIR) + "/data");
    Application::SetScreenSize(kWidth, kHeight);
    std::string error;
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight, &error);
    auto tContext = std::chrono::steady_clock::now();
    std::vector<Graphic*> graphics;
    if (renderer) {
        g_renderer = renderer.get();
        graphics = BuildTree();
        g_graphics = &graphics;
        Lexora::App::DrawUi(*renderer);
        Finish();
        const double fromStart = LexoraBench::MsSinceProcessStart();
        const double contextMs = std::chrono::duration<double, std::milli>(tContext - t0).count();
        const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("time to first UI frame: %.1f ms from process start (renderer %.1f ms, tree and first frame %.1f ms; "
                    "ratio first frame / context alone = %.2f) on %s\n",
                    fromStart, contextMs, firstMs - contextMs, contextMs > 0 ? firstMs / contextMs : 0.0,
                    renderer->GpuRenderer().c_str());
    } else {
        std::printf("no headless GL ES 3 context: %s\n", error.c_str());
    }
    int rc = LexoraBench::RunWithRatios(argc, argv,
                                        {{"BM_UiTree500/real_time", "BM_PrebuiltDrawList500/real_time"},
                                         {"BM_UiTree500AllDirty/real_time", "BM_PrebuiltDrawList500/real_time"}});
    g_graphics = nullptr;
    g_renderer = nullptr;
    return rc;
}
