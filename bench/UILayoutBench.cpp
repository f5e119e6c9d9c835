// Laying out a 200-element UI tree with text (50 rows of icon, label, value and badge in a vertical
// list) after every label changed, alone and with the meshes rebuilt; against a plain baseline that
// measures the same strings with the font and stacks fixed-size rows. Also printed as a share of a
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/RepeatedRatios.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int Rows = 50;   // 4 elements per row: 200

struct Tree {
    Engine::RectTransform* list = nullptr;
    std::vector<Engine::Text*> texts;
    std::vector<Engine::Graphic*> graphics;
};

Tree& BuildTree() {
    static Tree tree;
    if (tree.list) return tree;
    Engine::Application::SetScreenSize(1080, 1920);
    auto* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* listObject = Engine::GameObject::Create("List", canvasObject);
    tree.list = listObject->AddComponent<Engine::RectTransform>();
    tree.list->SetSizeDelta({1000, 100});
    auto* v = listObject->AddComponent<Engine::VerticalLayoutGroup>();
    v->SetSpacing(4);
    v->SetChildForceExpandHeight(false);
    listObject->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int r = 0; r < Rows; ++r) {
        auto* row = Engine::GameObject::Create("Row", listObject);
        row->AddComponent<Engine::RectTransform>();
        auto* h = row->AddComponent<Engine::HorizontalLayoutGroup>();
        h->SetSpacing(8);
        h->SetChildForceExpandWidth(false);
        auto* icon = Engine::GameObject::Create("Icon", row);
        icon->AddComponent<Engine::RectTransform>();
        icon->AddComponent<Engine::LayoutElement>()->SetPreferredWidth(64);
        tree.graphics.push_back(icon->AddComponent<Engine::Image>());
        for (const char* name : {"Label", "Value"}) {
            auto* t = Engine::GameObject::Create(name, row);
            t->AddComponent<Engine::RectTransform>();
            auto* text = t->AddComponent<Engine::Text>();
            text->SetFontSize(32);
            text->SetEnableWordWrapping(false);
            tree.texts.push_back(text);
            tree.graphics.push_back(text);
        }
        auto* badge = Engine::GameObject::Create("Badge", row);
        badge->AddComponent<Engine::RectTransform>();
        badge->AddComponent<Engine::LayoutElement>()->SetPreferredWidth(40);
        tree.graphics.push_back(badge->AddComponent<Engine::Image>());
    }
    return tree;
}

std::string Label(int i, long long frame) {
    return "Level " + std::to_string(i + 1) + " — Λέξη Слово " + std::to_string(frame % 997);
}

// Every label changed, then the tree relaid: the sizes and rectangles the frame's draw will use.
void RelayTree(benchmark::State& state, bool meshes) {
    if (!Engine::FontSlots::Get(0)) {
        state.SkipWithError("no font: set LEXORA_DATA_DIR to the data folder");
        return;
    }
    Tree& tree = BuildTree();
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < tree.texts.size(); ++i) tree.texts[i]->SetText(Label(static_cast<int>(i), frame));
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(tree.list);
        if (meshes)
            for (auto* g : tree.graphics) benchmark::DoNotOptimize(g->GetMesh().get());
        else
            for (auto* t : tree.texts) benchmark::DoNotOptimize(t->Rect()->GetRect());
    }
}
void BM_LayoutTree200(benchmark::State& state) { RelayTree(state, false); }
BENCHMARK(BM_LayoutTree200);
// The same with every graphic's mesh rebuilt after the layout (what a frame that draws them pays).
void BM_LayoutTree200WithMeshes(benchmark::State& state) { RelayTree(state, true); }
BENCHMARK(BM_LayoutTree200WithMeshes);

// The same strings measured straight with the font, rows stacked by hand.
void BM_PlainMeasureAndStack(benchmark::State& state) {
    if (!Engine::FontSlots::Get(0)) {
        state.SkipWithError("no font: set LEXORA_DATA_DIR to the data folder");
        return;
    }
    BuildTree();
    auto font = Engine::FontSlots::Get(0)->regular;
    long long frame = 0;
    std::vector<float> widths(Rows * 2), ys(Rows);
    for (auto _ : state) {
        ++frame;
        float y = 0;
        for (int r = 0; r < Rows; ++r) {
            for (int k = 0; k < 2; ++k)
                widths[r * 2 + k] = font->MeasureWidth(Label(r * 2 + k, frame), Engine::Text::SamplingSize) * 0.5f;
            ys[r] = y;
            y -= 40 + 4;
        }
        benchmark::DoNotOptimize(widths.data());
        benchmark::DoNotOptimize(ys.data());
    }
}
BENCHMARK(BM_PlainMeasureAndStack);

}  // namespace

int main(int argc, char** argv) {
    // The shipped fonts: the data folder of the source tree unless the environment names one.
    if (!std::getenv("LEXORA_DATA_DIR")) Engine::Application::SetDataPath(LEXORA_SOURCE_DIR "/data");
    return LexoraBench::RunRepeated(
        argc, argv, {{"BM_LayoutTree200", "BM_PlainMeasureAndStack"}, {"BM_LayoutTree200WithMeshes", "BM_PlainMeasureAndStack"}},
        false, [](const LexoraBench::SampleReporter& reporter) {
            for (const char* name : {"BM_LayoutTree200", "BM_LayoutTree200WithMeshes"}) {
                double min, median;
                if (reporter.Stats(name, min, median))
                    std::printf("frame share %s = min %.4f, median %.4f of a 16.7 ms frame\n", name, min / 16.7e6,
                                median / 16.7e6);
            }
        });
}
