// Draws a panel of SDF shapes headless and probes the pixels inside, on the stroke and outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/sdf/tests/SDFTestSupport.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

constexpr int W = 480, H = 320;

class SDFScreenshotTest : public ScreenshotTesting::Offscreen<SDFTesting::SDFTest, W, H> {
protected:
    static Engine::Color Hex(const char* text) { return AnimationExtensions::HexToColor(text); }
    static bool Near(Color32 a, Engine::Color b, int tol = 12) {
        Color32 e(b);
        return std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol;
    }
    void Draw() { DrawCanvases(Hex("#F6F1E7")); }
};

TEST_F(SDFScreenshotTest, ShapesWithStrokeShadowAndComposite) {
    // A gold panel with a teal stroke and an outer shadow, left.
    SDFSingleRenderer* panel = nullptr;
    auto* box = Add<SDFBox>("panel", {160, 110}, &panel, {-130, 40});
    box->SetCornerRadius(CornerData<float>(24.0f));
    auto panelMaterial = ShaderUtilities::CreateMaterial();
    panelMaterial->SetColor(ShaderUtilities::ID_SurfaceColor, Hex("#D9A441"));
    panelMaterial->EnableKeyword(ShaderUtilities::Keyword_STROKE);
    panelMaterial->SetColor(ShaderUtilities::ID_StrokeColor, Hex("#2F7F86"));
    panelMaterial->SetFloat(ShaderUtilities::ID_StrokeWidth, 6);
    panelMaterial->SetFloat(ShaderUtilities::ID_StrokeOffsetType, 0);
    panelMaterial->EnableKeyword(ShaderUtilities::Keyword_OUTER_SHADOW);
    panelMaterial->SetColor(ShaderUtilities::ID_OuterShadowColor, Engine::Color(0.12f, 0.16f, 0.23f, 0.45f));
    panelMaterial->SetFloat(ShaderUtilities::ID_OuterShadowRadius, 14);
    panel->SetMaterial(panelMaterial);

    // A sage hexagon tile with an inner shadow, centre.
    SDFSingleRenderer* tile = nullptr;
    auto* hex = Add<SDFHexagon>("tile", {120, 120}, &tile, {40, 40});
    hex->SetCornerRadius(12);
    auto tileMaterial = ShaderUtilities::CreateMaterial();
    tileMaterial->SetColor(ShaderUtilities::ID_SurfaceColor, Hex("#5FA36A"));
    tileMaterial->EnableKeyword(ShaderUtilities::Keyword_INNER_SHADOW);
    tileMaterial->SetColor(ShaderUtilities::ID_InnerShadowColor, Engine::Color(0.1f, 0.2f, 0.1f, 0.6f));
    tileMaterial->SetFloat(ShaderUtilities::ID_InnerShadowRadius, 10);
    tile->SetMaterial(tileMaterial);

    // A terracotta triangle, right, on the neutral material with a vertical gradient.
    SDFSingleRenderer* arrow = nullptr;
    Add<SDFTriangle>("arrow", {100, 90}, &arrow, {170, 40});
    SDFGradient g;
    g.colorMode = ColorMode::VerticalGradient;
    g.colorData = CornerData<Engine::Color>(Hex("#C8553D"), Hex("#C8553D"), Hex("#F2C14E"), Hex("#F2C14E"));
    arrow->SetGradient(g);

    // A tab carrier below: a midnight box with a bump joined by a smooth union.
    auto* carrier = Rect("carrier", nullptr, {360, 90}, {0, -100});
    auto* composite = carrier->GameObject()->AddComponent<SDFCompositeRenderer>();
    composite->SetColor(Hex("#1E2A3A"));
    auto* base = Rect("base", carrier->GameObject(), {360, 60}, {0, -15});
    base->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(16.0f));
    base->GameObject()->AddComponent<SDFCompositeElement>();
    auto* bump = Rect("bump", carrier->GameObject(), {90, 80}, {0, 5});
    bump->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(30.0f));
    auto* bumpElement = bump->GameObject()->AddComponent<SDFCompositeElement>();
    bumpElement->blendMethod = {SDFSmoothMethod::Circular, SDFBlendOperation::Union};
    bumpElement->SetSmoothRadius(CornerData<float>(14.0f));
    composite->Refresh();

    Frame();
    Draw();
    Shoot("sdf-shapes");

    // Screen centre is (240, 160); the panel's centre (110, 200), 80 x 55 half extents.
    EXPECT_TRUE(Near(At(110, 200), Hex("#D9A441")));             // inside the panel
    EXPECT_TRUE(Near(At(110 + 83, 200), Hex("#2F7F86")));        // on the stroke, 3 units outside the edge
    EXPECT_TRUE(Near(At(110, 200 - 55 - 3), Hex("#2F7F86")));
    EXPECT_TRUE(Near(At(110 - 83 - 20, 200), Hex("#F6F1E7"), 4));   // beyond the shadow
    Color32 shadow = At(110, 200 - 55 - 8);                         // in the shadow, below the stroke
    EXPECT_LT(shadow.r, 225);
    EXPECT_GT(shadow.r, 120);
    EXPECT_TRUE(Near(At(280, 200), Hex("#5FA36A"), 16));         // the tile's centre
    EXPECT_TRUE(Near(At(280, 200 + 60), Hex("#F6F1E7"), 4));     // above the hexagon's flat top
    EXPECT_TRUE(Near(At(410, 200 - 40), Hex("#F2C14E"), 40));    // the triangle's base, gradient bottom
    EXPECT_TRUE(Near(At(410 - 45, 200 + 40), Hex("#F6F1E7"), 4));   // outside its slanted side
    EXPECT_TRUE(Near(At(240, 60 - 15), Hex("#1E2A3A")));         // the carrier's base
    EXPECT_TRUE(Near(At(240, 60 + 35), Hex("#1E2A3A")));         // its bump
    EXPECT_TRUE(Near(At(240 - 150, 60 + 35), Hex("#F6F1E7"), 4));   // beside the bump
}

}  // namespace
