/*
 * Checks how a composite renderer gathers the shapes below it, packs their parameters into vec4
 * buckets, hashes their structure and builds one quad. The fixture supplies an empty carrier;
 * tests add elements to it and call Refresh or run a frame before reading the mesh, the material
 * or the composite data. Expected numbers follow from the sizes and radii set in BoxAndHexagon, so
 * changing that helper changes several tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/sdf/tests/SDFTestSupport.h"

namespace {

using Engine::Vector2;
using Engine::Vector4;
using SDFTesting::ExpectVec4;

class SDFCompositeTest : public SDFTesting::SDFTest {
protected:
    void SetUp() override {
        SDFTest::SetUp();
        holder = Rect("carrier", nullptr, {300, 200});
        renderer = holder->GameObject()->AddComponent<SDFCompositeRenderer>();
    }
    // Without a parent the object goes below the carrier, where the renderer under test collects
    // it. Passing another parent places it deeper, as the nested case does.
    template <class Shape>
    SDFCompositeElement* Element(const std::string& name, Vector2 size, Vector2 pos, Engine::GameObject* parent = nullptr) {
        auto* rt = Rect(name, parent ? parent : holder->GameObject(), size, pos);
        rt->GameObject()->AddComponent<Shape>();
        return rt->GameObject()->AddComponent<SDFCompositeElement>();
    }
    // A box base joined by a hexagon with a circular smooth union of radius 10.
    SDFCompositeElement* BoxAndHexagon() {
        auto* box = Element<SDFBox>("base", {200, 100}, {});
        box->GameObject()->GetComponent<SDFBox>()->SetCornerRadius(CornerData<float>(5, 10, 15, 20));
        auto* hex = Element<SDFHexagon>("hex", {100, 100}, {80, 40});
        // Blend and radius are set before the Refresh at the end, so the renderer gathers both
        // shapes in their final state.
        hex->blendMethod = {SDFSmoothMethod::Circular, SDFBlendOperation::Union};
        hex->SetSmoothRadius(CornerData<float>(10.0f));
        renderer->Refresh();
        return hex;
    }
    Vector4 Bucket(int j) { return renderer->RenderingMaterial()->GetVector(SDFCompositeUtility::GetPropertyBucketName(j)); }

    Engine::RectTransform* holder = nullptr;
    SDFCompositeRenderer* renderer = nullptr;
};

TEST_F(SDFCompositeTest, StructureHashAndPacking) {
    BoxAndHexagon();
    // The order of the appended parts matters: each shape's name and a flag, then the operation
    // and the smoothing method of the hexagon. The base has nothing before it to blend with and
    // adds no such pair. Sizes and radii are absent, as they travel in the buckets.
    Hash128Builder expected;
    expected.Append(std::string("SDFBox"));
    expected.Append(false);
    expected.Append(std::string("SDFHexagon"));
    expected.Append(false);
    expected.Append(std::string("Union"));
    expected.Append(std::string("Circular"));
    ASSERT_TRUE(renderer->ElementsAreValid());
    EXPECT_EQ(renderer->GetCompositeData().hash, expected.Finish());
    ASSERT_TRUE(renderer->CompositeShader());
    // Six floats for the box (two half extents, four radii), two for the hexagon and four smooth
    // radii make 12, which fill three buckets of four.
    EXPECT_EQ(renderer->CompositeShader()->RenderingInfo().shaderPropertyCount, 12);
    EXPECT_EQ(renderer->CompositeShader()->RenderingInfo().shaderBucketCount, 3);
    EXPECT_EQ(renderer->RenderingMaterial()->name, "Runtime Material 'carrier'");

    auto mesh = renderer->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 4u);
    ASSERT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    ExpectVec4(Bucket(0), Vector4(100, 50, 10, 20));     // half extents, top-right, bottom-right
    // The hexagon's apothem is 50 * sqrt(3) / 2 = 43.30127. The box's radii continue from the
    // previous bucket, so a shape may straddle two.
    ExpectVec4(Bucket(1), Vector4(5, 15, 43.30127f, 25));   // top-left, bottom-left, apothem, corner
    ExpectVec4(Bucket(2), Vector4(10, 10, 10, 10));
    // Bounds: the box (-100 … 100, -50 … 50) and the hexagon (30 … 130, -3.3 … 83.3), padding 0 + 5 + 1.
    const auto& tr = mesh->vertices[0];
    // The hexagon reaches furthest right, 80 + 50 = 130, and 6 units of padding give 136.
    EXPECT_NEAR(tr.position.x, 136, 1e-3f);
    EXPECT_NEAR(tr.position.y, 83.30127f + 6, 1e-3f);
    // Element 0 samples the renderer's point relative to the box's centre; element 1 to the hexagon's.
    EXPECT_NEAR(tr.uv0.x, 136, 1e-3f);
    // 136 - 80 = 56, the same vertex seen from the hexagon's centre.
    EXPECT_NEAR(tr.uv0.z, 56, 1e-3f);
    EXPECT_NEAR(tr.uv0.w, 83.30127f + 6 - 40, 1e-3f);
    // Two sample points fill uv0, so uv1 stays zero.
    ExpectVec4(tr.uv1, Vector4(0, 0, 0, 0));
}

// Switching an element off must not change the hash, which identifies the structure. The element
// keeps its slot instead: its sample point moves far out to 32767 and its smooth radii shrink to
// 0.001.
TEST_F(SDFCompositeTest, AnInactiveElementKeepsTheStructure) {
    auto* hex = BoxAndHexagon();
    Hash128 before = renderer->GetCompositeData().hash;
    hex->GameObject()->SetActive(false);
    renderer->Refresh();
    EXPECT_EQ(renderer->GetCompositeData().hash, before);
    auto mesh = renderer->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 4u);
    EXPECT_FLOAT_EQ(mesh->vertices[0].uv0.z, 32767);
    EXPECT_FLOAT_EQ(mesh->vertices[0].uv0.w, 32767);
    // The tighter tolerance is needed because the default of 1e-3 is as large as the expected
    // value and could not tell it from zero.
    ExpectVec4(Bucket(2), Vector4(0.001f, 0.001f, 0.001f, 0.001f), 1e-6f);
}

// Compares mesh pointers, since a rebuild yields a new mesh object. A shift of 0.0005 stays below
// the tolerance; a further 0.01, 0.0105 in total, exceeds it.
TEST_F(SDFCompositeTest, SmallMovesDoNotRebuild) {
    auto* hex = BoxAndHexagon();
    Frame();
    auto first = renderer->GetMesh();
    auto* go = hex->GameObject();
    go->SetLocalPosition(go->LocalPosition() + Engine::Vector3(0.0005f, 0, 0));
    Frame();
    EXPECT_EQ(renderer->GetMesh(), first);
    go->SetLocalPosition(go->LocalPosition() + Engine::Vector3(0.01f, 0, 0));
    Frame();
    EXPECT_NE(renderer->GetMesh(), first);
}

TEST_F(SDFCompositeTest, OneElementOrANestedRendererDrawNothingHere) {
    Element<SDFBox>("only", {50, 50}, {});
    renderer->Refresh();
    // A composite needs at least two elements; with one, the mesh is empty.
    EXPECT_FALSE(renderer->ElementsAreValid());
    EXPECT_TRUE(renderer->GetMesh()->vertices.empty());

    auto* inner = Rect("inner", holder->GameObject(), {100, 100});
    inner->GameObject()->AddComponent<SDFCompositeRenderer>();
    Element<SDFBox>("nested", {50, 50}, {}, inner->GameObject());
    renderer->Refresh();
    // Still one: the box below the inner renderer is not counted by the outer one.
    EXPECT_EQ(renderer->Elements().size(), 1u);
}

TEST_F(SDFCompositeTest, TooManyElementsOrFloatsAreRefused) {
    // Lives to the end of the test, because both halves look for their warning in it.
    Engine::Debug::Capture capture;
    for (int i = 0; i < 9; ++i) Element<SDFBox>("e" + std::to_string(i), {20, 20}, {i * 10.0f, 0});
    renderer->Refresh();
    EXPECT_FALSE(renderer->ElementsAreValid());
    EXPECT_TRUE(renderer->GetMesh()->vertices.empty());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "9 elements"));

    // An asset that states fewer floats than the shape appends: nothing is written past its end.
    auto* fresh = Rect("fresh", nullptr, {300, 200})->GameObject();
    auto* r2 = fresh->AddComponent<SDFCompositeRenderer>();
    for (int i = 0; i < 2; ++i) {
        auto* rt = Rect("b" + std::to_string(i), fresh, {20, 20}, {i * 10.0f, 0});
        rt->GameObject()->AddComponent<SDFBox>();
        rt->GameObject()->AddComponent<SDFCompositeElement>();
    }
    r2->Refresh();
    // Two boxes at six floats each; the default blend adds no smooth radii.
    ASSERT_EQ(r2->Uploader().Values().size(), 12u);
    auto small = std::make_shared<SDFCompositeShaderAsset>();
    auto info = r2->CompositeShader()->RenderingInfo();
    // Same shader, material and structure, but room for only 8 of the 12 floats.
    info.shaderPropertyCount = 8;
    info.shaderBucketCount = 2;
    small->Set(r2->CompositeShader()->Shader(), r2->CompositeShader()->Material(), r2->GetCompositeData(), info);
    r2->SetCompositeShader(nullptr);
    r2->SetCompositeShader(small);
    r2->Refresh();
    // The values stop at the stated 8, the overflow is flagged and nothing is drawn, rather than a
    // shape with missing parameters.
    EXPECT_EQ(r2->Uploader().Values().size(), 8u);
    EXPECT_TRUE(r2->GetMesh()->vertices.empty());
    EXPECT_TRUE(r2->Uploader().Overflowed());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "more floats than its shader asset states"));
}

TEST_F(SDFCompositeTest, GeneratedShaderReadsEveryBucket) {
    BoxAndHexagon();
    // Three buckets are in use, so 0 to 2 must be declared and 3 must not appear at all.
    auto source = SDFCompositeShaderGenerator::Generate(renderer->GetCompositeData());
    for (int j = 0; j < 3; ++j)
        EXPECT_NE(source.fragment.find("uniform vec4 " + SDFCompositeUtility::GetPropertyBucketName(j)), std::string::npos);
    EXPECT_NE(source.fragment.find("sdfUnion(d, d1"), std::string::npos);
    EXPECT_EQ(source.fragment.find("SDFPropertyBucket_3"), std::string::npos);
}

}  // namespace
