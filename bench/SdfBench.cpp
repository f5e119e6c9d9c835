// 500 SDF shapes (rounded boxes with a stroke, our shader) against 500 sliced images of the same
// size: the first build (objects, meshes, one drawn frame) and a frame in which 10 % changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"

using namespace Engine;

namespace {

constexpr int kWidth = 540, kHeight = 960, kShapes = 500;

// Borrowed from main, which owns the renderer. Null means that no context could be made, and the
// benchmarks then skip themselves with an error.
Renderer* g_renderer = nullptr;
// One sprite and one material serve all the shapes, so no shape brings a material of its own that
// would keep it from being batched with others.
std::shared_ptr<Sprite> g_sprite;
std::shared_ptr<Material> g_material;

void Place(GameObject* go, int i) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({80, 40});
    // A fixed scatter, the same for both kinds of shape, so overlaps match too. The remainders
    // keep each 80 by 40 shape inside the screen: shape 20 lands at x = 740 % 460 = 280, y = 1060
    // % 920 = 140.
    rt->SetAnchoredPosition({static_cast<float>((i * 37) % (kWidth - 80)), static_cast<float>((i * 53) % (kHeight - 40))});
}

// Plain pointers into the object tree under canvas; they are dead once the canvas is destroyed.
struct Scene {
    GameObject* canvas = nullptr;
    std::vector<Graphic*> graphics;
};

Scene Build(bool sdf) {
    Scene s;
    s.canvas = GameObject::Create(sdf ? "SdfCanvas" : "SlicedCanvas");
    s.canvas->AddComponent<Canvas>();
    for (int i = 0; i < kShapes; ++i) {
        auto* go = GameObject::Create("Shape", s.canvas);
        Place(go, i);
        // Depends only on the index, so both variants get equal colours: shape 7 has red 0.4 + 0.1
        // = 0.5 and blue 1 - 0.3 = 0.7.
        const Color tint(0.4f + (i % 6) / 10.0f, 0.7f, 1.0f - (i % 4) / 10.0f, 1);
        if (sdf) {
            go->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(12.0f));
            auto* r = go->AddComponent<SDFSingleRenderer>();
            r->SetMaterial(g_material);
            r->SetColor(tint);
            s.graphics.push_back(r);
        } else {
            auto* image = go->AddComponent<Image>();
            image->SetSprite(g_sprite);
            image->SetType(Image::Type::Sliced);
            image->SetColor(tint);
            s.graphics.push_back(image);
        }
    }
    return s;
}

void DrawFrame() {
    DrawList list;
    // Takes no canvas, so it gathers whatever is live at that moment. That is why each benchmark
    // destroys its canvas when done: a leftover one would be drawn in the next measurement.
    UIRenderer::BuildDrawList(list);
    g_renderer->Draw(list);
    benchmark::DoNotOptimize(g_renderer->ReadPixels(0, 0, 1, 1));   // waits for the frame
}

void FirstBuild(benchmark::State& state, bool sdf) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    for (auto _ : state) {
        Scene s = Build(sdf);
        DrawFrame();
        // Tearing down is not part of a first build, but it has to happen in every iteration, or
        // each frame would draw the earlier scenes as well.
        state.PauseTiming();
        DestroyImmediate(s.canvas);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = g_renderer->LastDrawCalls();
}
void BM_SdfFirstBuild(benchmark::State& state) { FirstBuild(state, true); }
void BM_SlicedFirstBuild(benchmark::State& state) { FirstBuild(state, false); }
BENCHMARK(BM_SdfFirstBuild)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlicedFirstBuild)->UseRealTime()->Unit(benchmark::kMillisecond);

void TenPercentDirty(benchmark::State& state, bool sdf) {
    if (!g_renderer) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    Scene s = Build(sdf);
    // Draws everything once before the timing starts, so the loop pays for the changed shapes and
    // not for the first build.
    DrawFrame();
    int frame = 0;
    for (auto _ : state) {
        // A different tenth each frame changes colour, so its meshes are rebuilt.
        for (int i = frame % 10; i < kShapes; i += 10) {
            Color c = s.graphics[static_cast<std::size_t>(i)]->Color();
            // Alpha flips between 1 and 0.98, so the colour set always differs from the current
            // one. The step of 10 touches 50 of the 500 shapes a frame: frame 13 takes shapes 3,
            // 13, up to 493, and each shape's turn comes again ten frames later.
            c.a = c.a < 1 ? 1.0f : 0.98f;
            s.graphics[static_cast<std::size_t>(i)]->SetColor(c);
        }
        ++frame;
        DrawFrame();
    }
    state.counters["draw_calls"] = g_renderer->LastDrawCalls();
    DestroyImmediate(s.canvas);
}
void BM_SdfTenPercentDirty(benchmark::State& state) { TenPercentDirty(state, true); }
void BM_SlicedTenPercentDirty(benchmark::State& state) { TenPercentDirty(state, false); }
BENCHMARK(BM_SdfTenPercentDirty)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlicedTenPercentDirty)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Matches the size of the off-screen renderer, so the layout and the pixels drawn cover the
    // same area.
    Application::SetScreenSize(kWidth, kHeight);
    std::string error;
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight, &error);
    if (renderer) {
        g_renderer = renderer.get();
        // A white square whose middle, pixels 8 to 23 each way, is tinted. The sprite's borders of
        // 8 fall exactly on that edge, so slicing stretches the 16 by 16 middle and keeps the
        // white corners at their size.
        auto panel = Texture::Create(32, 32, Color32(255, 255, 255, 255));
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x) panel->SetPixel(x, y, Color32(200, 200, 255, 255));
        panel->Apply();
        g_sprite = Sprite::Create(panel, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, Vector4(8, 8, 8, 8));
        g_material = ShaderUtilities::CreateMaterial();
        // Gives the shared material a stroke of width 2, so each SDF shape is drawn with its
        // outline and not as a plain fill.
        g_material->EnableKeyword(ShaderUtilities::Keyword_STROKE);
        g_material->SetFloat(ShaderUtilities::ID_StrokeWidth, 2);
        g_material->SetFloat(ShaderUtilities::ID_StrokeOffsetType, 1);
    } else {
        // Not fatal: the run goes on, and the benchmarks report themselves as skipped.
        std::printf("no headless GL ES 3 context: %s\n", error.c_str());
    }
    // The names carry the "/real_time" suffix that the library adds for UseRealTime; without it
    // they would not match the reported runs.
    int rc = LexoraBench::RunWithRatios(argc, argv,
                                        {{"BM_SdfFirstBuild/real_time", "BM_SlicedFirstBuild/real_time"},
                                         {"BM_SdfTenPercentDirty/real_time", "BM_SlicedTenPercentDirty/real_time"}});
    // Let go of while the renderer is still alive. It is destroyed when main returns, before the
    // globals are, so anything still held here would outlive it.
    g_material.reset();
    g_sprite.reset();
    g_renderer = nullptr;
    return rc;
}
