/*
 * Checks the padding and scale rules of the SDF materials and the meshes that single shapes
 * produce from them. Most tests put a shape and its renderer on the canvas through Add, change a
 * property and read the result of GetMesh, whose vertices carry the sample position and scale in
 * uv0 and the shape's parameters in uv1. Where a test is about keeping or replacing a mesh, it
 * compares mesh pointers between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "game/ui/sdf/SDFUtility.h"
#include "game/ui/sdf/tests/SDFTestSupport.h"

namespace {

using SDFTesting::SDFTest;
using SDFTesting::ExpectVec4;
using Engine::Vector2;
using Engine::Vector4;

class SDFShapeTest : public SDFTest {};

// The expected padding is the dilation, plus the onion width if that is on, plus the larger of
// shadow radius and stroke reach (width + offset). "shadow wins" gives 2 + max(6, 4 + 0) = 8;
// "custom offset" gives 1 + (2 + 1.5) = 4.5. The offset follows from the type: 0 for type 0, minus
// half the width for 1, minus the width for 2, and the stored value for 3.
TEST_F(SDFShapeTest, PaddingAndStrokeOffsetTable) {
    struct Case { const char* name; float dilate; bool onion; float onionWidth; bool shadow; float shadowRadius;
                  bool stroke; float width; float offsetType; float storedOffset; float padding; float offset; };
    const Case cases[] = {
        {"shadow wins", 2, false, 0, true, 6, true, 4, 0, 0, 8, 0},
        {"stroke inside", 2, false, 0, true, 6, true, 4, 2, 0, 8, -4},
        {"stroke centred", 0, false, 0, false, 0, true, 4, 1, 0, 2, -2},
        {"custom offset", 1, false, 0, false, 0, true, 2, 3, 1.5f, 4.5f, 1.5f},
        {"onion adds", 1, true, 3, false, 0, false, 0, 0, 0, 4, 0},
        {"inner shadow adds nothing", 0, false, 0, false, 9, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = ShaderUtilities::CreateMaterial();
        m->SetFloat(ShaderUtilities::ID_SurfaceDilate, c.dilate);
        if (c.onion) m->EnableKeyword(ShaderUtilities::Keyword_SURFACE_ONION);
        m->SetFloat(ShaderUtilities::ID_SurfaceOnionWidth, c.onionWidth);
        if (c.shadow) m->EnableKeyword(ShaderUtilities::Keyword_OUTER_SHADOW);
        m->SetFloat(ShaderUtilities::ID_OuterShadowRadius, c.shadowRadius);
        // On in every case with a radius of 9, so any contribution from the inner shadow would
        // break all the expected paddings. The last case also stores an outer radius while its
        // keyword is off.
        m->EnableKeyword(ShaderUtilities::Keyword_INNER_SHADOW);
        m->SetFloat(ShaderUtilities::ID_InnerShadowRadius, 9);
        if (c.stroke) m->EnableKeyword(ShaderUtilities::Keyword_STROKE);
        m->SetFloat(ShaderUtilities::ID_StrokeWidth, c.width);
        m->SetFloat(ShaderUtilities::ID_StrokeOffsetType, c.offsetType);
        m->SetFloat(ShaderUtilities::ID_StrokeOffset, c.storedOffset);
        // Has to precede the offset check: it is this call that brings the stroke offset in the
        // material up to date.
        EXPECT_FLOAT_EQ(ShaderUtilities::GetPadding(m.get()), c.padding);
        EXPECT_FLOAT_EQ(m->GetFloat(ShaderUtilities::ID_StrokeOffset), c.offset);
    }
    // No material, or one without the SDF properties, means no padding.
    EXPECT_EQ(ShaderUtilities::GetPadding(nullptr), 0);
    Engine::Material plain;
    EXPECT_EQ(ShaderUtilities::GetPadding(&plain), 0);
}

// An overlay canvas divides the absolute scale by its factor, 1.5 / 2 = 0.75. Camera mode yields 1
// whatever the scale, world space the absolute scale, and without a canvas the value comes back
// unchanged, sign included.
TEST_F(SDFShapeTest, ElementScaleByCanvasMode) {
    canvas->SetScaleFactor(2);
    EXPECT_FLOAT_EQ(ShaderUtilities::CalculateUIElementScale(canvas, -1.5f), 0.75f);
    EXPECT_FLOAT_EQ(ShaderUtilities::CalculateUIElementScale(nullptr, -1.5f), -1.5f);
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(ShaderUtilities::CalculateUIElementScale(canvas, -1.5f), 1.0f);
    canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
    EXPECT_FLOAT_EQ(ShaderUtilities::CalculateUIElementScale(canvas, -1.5f), 1.5f);
}

TEST_F(SDFShapeTest, BoxSimpleFormVertices) {
    SDFSingleRenderer* r = nullptr;
    auto* box = Add<SDFBox>("box", {100, 40}, &r);
    r->SetColor(Engine::Color(1, 0.5f, 1, 1));
    auto mesh = r->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 4u);
    ASSERT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_FALSE(box->CornersDifferent());
    // The neutral material has no padding: the quad reaches one unit beyond the shape.
    const Vector2 expected[4] = {{51, 21}, {51, -21}, {-51, -21}, {-51, 21}};
    for (int i = 0; i < 4; ++i) {
        const auto& v = mesh->vertices[i];
        EXPECT_NEAR(v.position.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(v.position.y, expected[i].y, 1e-4f);
        // The sample position equals the vertex position; w is the element's vertical scale, 1
        // here.
        ExpectVec4(v.uv0, Vector4(expected[i].x, expected[i].y, 0, 1));
        ExpectVec4(v.uv1, Vector4(50, 20, 20, 0));   // radius 25 clamped to half the height
        EXPECT_EQ(v.color, Engine::Color32(255, 128, 255, 255));
    }
    box->SetClampCornerRadius(false);
    // No dirty call is needed in between: the setter alone makes GetMesh rebuild, now with the
    // full radius of 25.
    EXPECT_FLOAT_EQ(r->GetMesh()->vertices[0].uv1.z, 25);
}

// One quad carries a single radius, so differing corners need four quads of four vertices, which
// share none: 16 vertices and 4 * 6 = 24 indices.
TEST_F(SDFShapeTest, BoxWithDifferingCornersIsSliced) {
    SDFSingleRenderer* r = nullptr;
    auto* box = Add<SDFBox>("box", {100, 40}, &r);
    box->SetCornerRadius(CornerData<float>(10, 20, 20, 20));
    auto mesh = r->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 16u);
    ASSERT_EQ(mesh->indices.size(), 24u);
    // Quads: bottom-left, bottom-right, top-left, top-right; the top-left one carries 10.
    const float radii[4] = {20, 20, 10, 20};
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(mesh->vertices[4 * q + k].uv1.z, radii[q]) << "quad " << q;
    // Both triangles of the quad start at vertex 0, the centre, so the diagonal runs outwards from
    // there.
    EXPECT_EQ(mesh->indices[0], 0u);
    EXPECT_EQ(mesh->indices[3], 0u);
    EXPECT_EQ(mesh->indices[4], 2u);
    EXPECT_EQ(mesh->indices[5], 3u);
    // The first quad's first vertex is the centre.
    EXPECT_NEAR(mesh->vertices[0].position.x, 0, 1e-5f);
    EXPECT_NEAR(mesh->vertices[0].position.y, 0, 1e-5f);
}

TEST_F(SDFShapeTest, AGradientSlicesOnlyWithPadding) {
    SDFSingleRenderer* r = nullptr;
    Add<SDFBox>("box", {100, 40}, &r);
    SDFGradient g;
    g.colorMode = ColorMode::FourCornersGradient;
    // Corners are listed top-left, top-right, bottom-left, bottom-right: red, green, blue, white.
    g.colorData = CornerData<Engine::Color>(Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), Engine::Color(0, 0, 1, 1),
                                            Engine::Color(1, 1, 1, 1));
    // All radii are equal and the padding is 0, so the simple quad is enough, with one corner
    // colour per vertex.
    r->SetGradient(g);
    auto mesh = r->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->vertices[0].color, Engine::Color32(0, 255, 0, 255));    // top-right
    EXPECT_EQ(mesh->vertices[2].color, Engine::Color32(0, 0, 255, 255));    // bottom-left

    auto m = ShaderUtilities::CreateMaterial();
    m->EnableKeyword(ShaderUtilities::Keyword_OUTER_SHADOW);
    m->SetFloat(ShaderUtilities::ID_OuterShadowRadius, 3);
    r->SetMaterial(m);
    r->SetVerticesDirty();
    mesh = r->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 16u);
    // The centre vertex carries the mean of the corners; the quad reaches padding 3 + 1 beyond.
    EXPECT_EQ(mesh->vertices[0].color, Engine::Color32(128, 128, 128, 255));
    float maxX = 0;
    for (const auto& v : mesh->vertices) maxX = std::max(maxX, v.position.x);
    // Half the width, 50, plus 3 + 1.
    EXPECT_NEAR(maxX, 54, 1e-4f);
}

// A regular hexagon fitted into a square of 200 is 200 across its corners and 200 * sqrt(3) / 2 =
// 173.205 across its flats. The requested corner radius of 100 is limited to the apothem, 86.6025.
TEST_F(SDFShapeTest, HexagonRectanglesAndSampling) {
    SDFSingleRenderer* r = nullptr;
    auto* hex = Add<SDFHexagon>("hex", {200, 200}, &r);
    hex->SetCornerRadius(100);
    auto mesh = r->GetMesh();
    EXPECT_NEAR(hex->SDFRect().width, 200, 1e-3f);
    EXPECT_NEAR(hex->SDFRect().height, 173.205f, 1e-2f);
    EXPECT_NEAR(hex->Radius(), 86.6025f, 1e-3f);
    EXPECT_NEAR(hex->ClampedCornerRadius(), 86.6025f, 1e-3f);
    ASSERT_EQ(mesh->vertices.size(), 4u);
    ExpectVec4(mesh->vertices[0].uv1, Vector4(86.6025f, 86.6025f, 0, 0));
    // Vertex 0 is the bottom-left here, whereas the box starts at its top-right.
    EXPECT_NEAR(mesh->vertices[0].position.x, -101, 1e-3f);
    EXPECT_NEAR(mesh->vertices[0].position.y, -87.6025f, 1e-2f);

    hex->SetType(HexagonType::PointyBottom);
    EXPECT_NEAR(hex->SDFRect().width, 173.205f, 1e-2f);
    EXPECT_NEAR(hex->SDFRect().height, 200, 1e-3f);
    // The pointy form swaps x and y when sampling, so both orientations can use the same distance
    // function.
    Vector2 s = hex->TransformSamplingSpace({10, 20});
    EXPECT_EQ(s, Vector2(20, 10));
    mesh = r->GetMesh();
    EXPECT_NEAR(mesh->vertices[0].uv0.x, -101, 1e-3f);   // y of the vertex (-b)
    // A NaN radius must not reach the mesh; it ends up at the upper limit, the apothem.
    hex->SetCornerRadius(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(hex->ClampedCornerRadius(), hex->Radius(), 1e-4f);
}

// Without rounding, the parameters are half the base, the full height and half the height as
// offset.
TEST_F(SDFShapeTest, TriangleDrawingParameters) {
    SDFSingleRenderer* r = nullptr;
    auto* tri = Add<SDFTriangle>("tri", {100, 80}, &r);
    tri->SetCornerRadius(0);
    auto mesh = r->GetMesh();
    EXPECT_FLOAT_EQ(tri->DrawingWidth(), 50);
    EXPECT_FLOAT_EQ(tri->DrawingHeight(), 80);
    EXPECT_FLOAT_EQ(tri->HeightOffset(), 40);
    ASSERT_EQ(mesh->vertices.size(), 4u);
    EXPECT_NEAR(mesh->vertices[0].uv0.y, 40 - 41, 1e-4f);   // the top row samples at 40 - b
    tri->SetCornerRadius(1000);
    // The inscribed circle's radius is twice the area over the perimeter: 8000 / 288.68, about
    // 27.71. The radius stops at 0.999 of it, so a triangle with a thousandth of the height, 0.08,
    // remains to be drawn instead of none.
    float w = 100, h = 80, in = w * h / (w + 2 * std::sqrt(h * h + 50 * 50));
    EXPECT_NEAR(tri->ClampedRadius(), 0.999f * in, 1e-3f);
    EXPECT_NEAR(tri->DrawingHeight(), h * 0.001f, 1e-4f);
}

// The scale is compared with that of the last build, not of the last frame: 1.2 against 1 is
// tolerated, 1.3 against 1 is not, though it is a smaller step from 1.2.
TEST_F(SDFShapeTest, RescaleWatchKeepsTheMeshInsideTheBand) {
    SDFSingleRenderer* r = nullptr;
    Add<SDFBox>("box", {100, 40}, &r);
    Frame();   // starts the components
    auto first = r->GetMesh();
    auto* go = r->GameObject();
    go->SetLocalScale({1.2f, 1.2f, 1});
    Frame();
    EXPECT_EQ(r->GetMesh(), first);
    go->SetLocalScale({1.3f, 1.3f, 1});
    Frame();
    auto rebuilt = r->GetMesh();
    EXPECT_NE(rebuilt, first);
    EXPECT_FLOAT_EQ(r->PreviousLossyScaleY(), 1.3f);
    EXPECT_FLOAT_EQ(rebuilt->vertices[0].uv0.w, 1.3f);
}

TEST_F(SDFShapeTest, DisabledPrimitiveDrawsNothing) {
    SDFSingleRenderer* r = nullptr;
    auto* box = Add<SDFBox>("box", {100, 40}, &r);
    box->SetEnabled(false);
    r->SetVerticesDirty();
    EXPECT_TRUE(r->GetMesh()->vertices.empty());
    box->SetEnabled(true);
    r->SetVerticesDirty();
    EXPECT_EQ(r->GetMesh()->vertices.size(), 4u);
    // A renderer with no shape beside it must also yield an empty mesh.
    auto* bare = Rect("bare", nullptr)->GameObject()->AddComponent<SDFSingleRenderer>();
    EXPECT_TRUE(bare->GetMesh()->vertices.empty());
}

TEST_F(SDFShapeTest, CornerIndexAndQuadrants) {
    CornerData<float> c(1, 2, 3, 4);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[3], 4);
    try {
        (void)c[4];
        // Reached only if the bad index did not throw.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Corner index!");
    }
    EXPECT_EQ(SDFUtility::SelectValue<int>({1, 1}, 1, 2, 3, 4), 1);
    // Zero does not count as positive: x = 0 selects the left side, and y = 0 below selects the
    // lower one.
    EXPECT_EQ(SDFUtility::SelectValue<int>({0, 1}, 1, 2, 3, 4), 3);
    EXPECT_EQ(SDFUtility::SelectValue<int>({1, 0}, 1, 2, 3, 4), 2);
    EXPECT_EQ(SDFUtility::SelectValue<int>({-1, -1}, 1, 2, 3, 4), 4);
}

}  // namespace
