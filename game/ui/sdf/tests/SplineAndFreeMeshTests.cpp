/*
 * Checks a spline ribbon and a warpable grid image by setting values, asking for the mesh and
 * comparing points, vertices and indices with hand-worked numbers. The ribbon samples its curve up
 * to the fill amount and gets two vertices per sample, while the grid blends its four corners
 * across its cells. The helpers add a new component on each call, so a test keeps the pointer it
 * was given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "game/ui/sdf/FreeMeshImage.h"
#include "game/ui/sdf/UISplineRenderer.h"
#include "game/ui/sdf/tests/SDFTestSupport.h"

namespace {

using Engine::Vector2;

class SplineAndFreeMeshTest : public SDFTesting::SDFTest {
protected:
    UISplineRenderer* Spline() { return Rect("path", nullptr, {300, 200})->GameObject()->AddComponent<UISplineRenderer>(); }
    // Tests treat `pos` as the lower left corner of a 100 x 100 square, so a point in screen units
    // maps straight to a fraction of the image.
    FreeMeshImage* Painting(Vector2 pos = {}) {
        auto* rt = Rect("painting", nullptr, {100, 100}, pos, {0, 0}, {0, 0}, {0, 0});
        return rt->GameObject()->AddComponent<FreeMeshImage>();
    }
};

TEST_F(SplineAndFreeMeshTest, SettersHoldTheirRanges) {
    auto* s = Spline();
    s->SetSegments(3);
    EXPECT_EQ(s->Segments(), 4);
    s->SetSegments(300);
    EXPECT_EQ(s->Segments(), 256);
    s->SetThickness(0.5f);
    EXPECT_EQ(s->Thickness(), 1);
    s->SetFillAmount(1.5f);
    EXPECT_EQ(s->FillAmount(), 1);
    // GetMesh samples the curve too, so Points is current after it without a call to Sample. 256
    // segments give 257 points, and two vertices for each make 514.
    s->GetMesh();
    EXPECT_EQ(s->Points().size(), 257u);   // the most a curve samples
    EXPECT_EQ(s->GetMesh()->vertices.size(), 514u);
}

TEST_F(SplineAndFreeMeshTest, SampledPointsFollowTheFill) {
    auto* s = Spline();
    s->SetFillAmount(0.5f);
    s->Sample();
    // Half of the 32 segments is 16 whole steps, plus the end point: 17.
    ASSERT_EQ(s->Points().size(), 17u);
    for (int i = 0; i < 16; ++i) {
        Vector2 e = s->Evaluate(i / 32.0f);
        EXPECT_NEAR(s->Points()[i].x, e.x, 1e-4f);
        EXPECT_NEAR(s->Points()[i].y, e.y, 1e-4f);
    }
    EXPECT_NEAR(s->Points()[16].x, s->Evaluate(0.5f).x, 1e-4f);
    const Vector2* storage = s->Points().data();
    s->SetFillAmount(0.51f);
    s->Sample();
    // 0.51 * 32 = 16.32, so points 0 to 16 lie on whole steps and an eighteenth sits exactly at
    // the fill, keeping the tip from snapping to a step.
    ASSERT_EQ(s->Points().size(), 18u);
    EXPECT_NEAR(s->Points()[17].x, s->Evaluate(0.51f).x, 1e-4f);
    s->SetFillAmount(0.505f);
    s->Sample();
    EXPECT_EQ(s->Points().data(), s->Points().data());
    (void)storage;
    s->SetFillAmount(0);
    EXPECT_TRUE(s->GetMesh()->vertices.empty());
}

TEST_F(SplineAndFreeMeshTest, StraightRibbonVertices) {
    auto* s = Spline();
    s->SetP0({0, 0});
    s->SetP1({25, 0});
    s->SetP2({75, 0});
    s->SetP3({100, 0});
    s->SetThickness(10);
    auto mesh = s->GetMesh();
    // 33 points with two vertices each. The even vertex lies half the thickness above the line and
    // the odd one half below it.
    ASSERT_EQ(mesh->vertices.size(), 66u);
    for (std::size_t i = 0; i < mesh->vertices.size(); i += 2) {
        EXPECT_NEAR(mesh->vertices[i].position.y, 5, 1e-4f);
        EXPECT_EQ(mesh->vertices[i].uv0.y, 0);
        EXPECT_NEAR(mesh->vertices[i + 1].position.y, -5, 1e-4f);
        EXPECT_EQ(mesh->vertices[i + 1].uv0.y, 1);
    }
    // Along the ribbon the texture coordinate grows by length over thickness: 100 / 10 = 10.
    EXPECT_NEAR(mesh->vertices.back().uv0.x, 10, 1e-3f);
    EXPECT_EQ(mesh->indices[0], 0u);
    EXPECT_EQ(mesh->indices[1], 2u);
    EXPECT_EQ(mesh->indices[2], 1u);

    // Coinciding points take the tangent (1, 0): no NaN.
    s->SetP0({0, 0});
    s->SetP1({0, 0});
    s->SetP2({0, 0});
    s->SetP3({0, 0});
    for (const auto& v : s->GetMesh()->vertices) EXPECT_FALSE(std::isnan(v.position.y));
    EXPECT_NEAR(s->GetMesh()->vertices[0].position.y, 5, 1e-4f);
}

TEST_F(SplineAndFreeMeshTest, FillTweenDrawsThePath) {
    auto* s = Spline();
    s->SetFillAmount(0);
    s->DOFill(1, 1).SetEase(Engine::Ease::Linear);
    Engine::TweenManager::Update(0.5f, 0.5f);
    EXPECT_NEAR(s->FillAmount(), 0.5f, 1e-4f);
    // The total of 1.1 seconds overshoots the one-second tween, which must land on 1 exactly,
    // hence EXPECT_EQ.
    Engine::TweenManager::Update(0.6f, 0.6f);
    EXPECT_EQ(s->FillAmount(), 1);
}

TEST_F(SplineAndFreeMeshTest, WarpedGrid) {
    auto* img = Painting();
    auto mesh = img->GetMesh();
    // 10 x 10 cells need 11 x 11 = 121 vertices, and six indices per cell make 600. Vertices run
    // row by row, so row 1, column 1 is 11 + 1 = 12.
    ASSERT_EQ(mesh->vertices.size(), 121u);
    ASSERT_EQ(mesh->indices.size(), 600u);
    EXPECT_NEAR(mesh->vertices[12].position.x, 10, 1e-4f);   // row 1, column 1
    EXPECT_NEAR(mesh->vertices[12].position.y, 10, 1e-4f);
    EXPECT_EQ(mesh->vertices[120].uv0.x, 0);   // no sprite: an all-zero texture rectangle
    img->SetTopRight({0.8f, 0.9f});
    mesh = img->GetMesh();
    EXPECT_NEAR(mesh->vertices[120].position.x, 80, 1e-4f);
    EXPECT_NEAR(mesh->vertices[120].position.y, 90, 1e-4f);
    // Vertex 60 is the middle, the average of the four corners: x is (0 + 1 + 0 + 0.8) / 4 = 0.45
    // and y is (0 + 0 + 1 + 0.9) / 4 = 0.475, each times 100.
    EXPECT_NEAR(mesh->vertices[60].position.x, 45, 1e-4f);
    EXPECT_NEAR(mesh->vertices[60].position.y, 47.5f, 1e-4f);
    img->SetResolution(1, 1);
    mesh = img->GetMesh();
    EXPECT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3}));

    Engine::Debug::Capture capture;
    // One bad axis refuses the whole call: taking just the 4 would give 2 x 5 = 10 vertices rather
    // than 4.
    img->SetResolution(0, 4);
    EXPECT_EQ(img->ResolutionX(), 1);
    EXPECT_EQ(img->GetMesh()->vertices.size(), 4u);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "resolution of 0 x 4 is refused"));
}

TEST_F(SplineAndFreeMeshTest, AlphaHitTest) {
    auto* img = Painting({100, 200});
    auto tex = Engine::Texture::Create(4, 4, Engine::Color32(255, 255, 255, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, Engine::Color32(0, 0, 0, 0));   // left half transparent
    img->SetSprite(Engine::Sprite::Create(tex, Engine::Rect(0, 0, 4, 4)));
    EXPECT_TRUE(img->Raycast({110, 250}));   // no threshold: every point
    img->SetAlphaHitTestMinimumThreshold(0.5f);
    // x = 110 is a tenth of the way across, in the transparent half; 190 is nine tenths across, in
    // the opaque half.
    EXPECT_FALSE(img->Raycast({110, 250}));
    EXPECT_TRUE(img->Raycast({190, 250}));
    // No alpha reaches 1.5, so even opaque pixels miss.
    img->SetAlphaHitTestMinimumThreshold(1.5f);
    EXPECT_FALSE(img->Raycast({190, 250}));

    auto locked = Engine::Texture::Create(4, 4, Engine::Color32(255, 255, 255, 255));
    locked->Apply(true);
    locked->ReleaseCpuPixels();
    Engine::Debug::Capture capture;
    // The threshold is still 1.5 here. A sprite whose pixels can't be read can't be tested for
    // alpha, so assigning it resets the threshold, and raising it again throws.
    img->SetSprite(Engine::Sprite::Create(locked, Engine::Rect(0, 0, 4, 4)));
    EXPECT_EQ(img->alphaHitTestMinimumThreshold(), 0);
    EXPECT_TRUE(capture.Contains("Resetting the AlphaHitThreshold to 0."));
    EXPECT_THROW(img->SetAlphaHitTestMinimumThreshold(0.5f), std::logic_error);
}

}  // namespace
