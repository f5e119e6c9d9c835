/*
 * Builds small scenes in code and checks the meshes that images produce and the draw list
 * assembled from them. Most tests make an image, change a property and ask for its mesh again,
 * with no frame run in between. Mesh positions are local and centred on the rect, so a 200-unit
 * width runs from -100 to 100. UIRenderer::BuildDrawList then adds what a mesh lacks: order, model
 * matrix, group alpha, clip rectangle and stencil steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ui/UIRenderer.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class GraphicTest : public UITest {
protected:
    // With no sprite the image is a plain coloured rectangle. The pointer is not the caller's to
    // delete; the radial test destroys the GameObject instead.
    Image* MakeImage(Vector2 size, std::shared_ptr<Sprite> sprite = nullptr) {
        auto* r = Rect("Image", nullptr, size);
        auto* img = r->GameObject()->AddComponent<Image>();
        if (sprite) img->SetSprite(sprite);
        return img;
    }
    // Reduces a mesh to its distinct vertical edges, in ascending order. The set compares floats
    // exactly, so two quads that share an edge must give it the very same x, or the edge shows up
    // twice.
    static std::vector<float> Xs(const Mesh& m) {
        std::set<float> xs;
        for (auto& v : m.vertices) xs.insert(v.position.x);
        return {xs.begin(), xs.end()};
    }
    std::shared_ptr<Texture> tex = Texture::Create(64, 32, Color32(255, 255, 255, 255));
};

TEST_F(GraphicTest, SlicedImageKeepsItsBordersAndShrinksThemWhenTooSmall) {
    // A 64 × 32 sprite with 8-pixel borders at 100 px per unit on a 100 px/unit canvas: borders of 8 units.
    auto sprite = Sprite::Create(tex, Engine::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, Vector4(8, 8, 8, 8));
    auto* img = MakeImage({200, 100}, sprite);
    img->SetType(Image::Type::Sliced);
    auto mesh = img->GetMesh();
    // Three columns by three rows make nine quads, each with four vertices of its own.
    EXPECT_EQ(mesh->vertices.size(), 9u * 4);
    EXPECT_EQ(Xs(*mesh), (std::vector<float>{-100, -92, 92, 100}));
    // The inner edges sample the texture 8 px in from each side: 8/64 and 56/64 across, 8/32 and 24/32 up.
    std::set<float> us, vs;
    for (auto& v : mesh->vertices) { us.insert(v.uv0.x); vs.insert(v.uv0.y); }
    EXPECT_EQ(std::vector<float>(us.begin(), us.end()), (std::vector<float>{0, 0.125f, 0.875f, 1}));
    EXPECT_EQ(std::vector<float>(vs.begin(), vs.end()), (std::vector<float>{0, 0.25f, 0.75f, 1}));
    // The least width that still fits both borders: 8 + 8.
    EXPECT_NEAR(img->MinWidth(), 16, 1e-4f);
    // Twice the pixels per unit: borders of 4 units.
    img->SetPixelsPerUnitMultiplier(2);
    EXPECT_EQ(Xs(*img->GetMesh()), (std::vector<float>{-100, -96, 96, 100}));
    // Narrower than both borders: they share the width.
    img->SetPixelsPerUnitMultiplier(1);
    // 10 units cannot hold 8 + 8, so each border is scaled by 10/16 to 5. The inner edges meet at
    // 0, which leaves three distinct edges instead of four.
    img->Rect()->SetSizeDelta({10, 100});
    EXPECT_EQ(Xs(*img->GetMesh()), (std::vector<float>{-5, 0, 5}));
    // Without the centre quad eight remain. The width goes back to 200 first, so that the borders
    // have their full size again.
    img->SetFillCenter(false);
    img->Rect()->SetSizeDelta({200, 100});
    EXPECT_EQ(img->GetMesh()->vertices.size(), 8u * 4);
}

TEST_F(GraphicTest, FilledImageCutsGeometryAndUVsFromItsOrigin) {
    auto sprite = Sprite::Create(tex, Engine::Rect(0, 0, 64, 32));
    auto* img = MakeImage({200, 100}, sprite);
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 200 units is 50, so the fill runs from -100 to -50. The largest u must be 0.25
    // as well: the texture is cut along with the shape, not squeezed into it.
    img->SetFillAmount(0.25f);
    auto mesh = img->GetMesh();
    EXPECT_EQ(Xs(*mesh), (std::vector<float>{-100, -50}));
    float maxU = 0;
    for (auto& v : mesh->vertices) maxU = std::max(maxU, v.uv0.x);
    EXPECT_NEAR(maxU, 0.25f, 1e-5f);
    img->SetFillOrigin(Image::Right);
    EXPECT_EQ(Xs(*img->GetMesh()), (std::vector<float>{50, 100}));
    // Nothing filled still gives a mesh, one without vertices, so callers need no null check for
    // this case.
    img->SetFillAmount(0);
    EXPECT_TRUE(img->GetMesh()->vertices.empty());
}

TEST_F(GraphicTest, PreserveAspectShrinksTheLongerSide) {
    auto sprite = Sprite::Create(tex, Engine::Rect(0, 0, 64, 32));   // 2:1
    auto* img = MakeImage({100, 100}, sprite);
    // A 2:1 sprite in a 100 × 100 rect keeps the width of 100 and gets a height of 50, hence y
    // from -25 to 25.
    img->SetPreserveAspect(true);
    auto mesh = img->GetMesh();
    float y0 = 1e9f, y1 = -1e9f;
    for (auto& v : mesh->vertices) { y0 = std::min(y0, v.position.y); y1 = std::max(y1, v.position.y); }
    EXPECT_NEAR(y0, -25, 1e-4f);
    EXPECT_NEAR(y1, 25, 1e-4f);
    img->SetNativeSize();
    EXPECT_EQ(img->Rect()->SizeDelta(), Vector2(64, 32));
}

TEST_F(GraphicTest, VertexColourIsTheGraphicsColour) {
    auto* img = MakeImage({10, 10});
    img->SetColor(Engine::Color(1, 0, 0, 0.5f));
    // Half of 255 is 127.5, which rounds up to 128.
    for (auto& v : img->GetMesh()->vertices) EXPECT_EQ(v.color, Color32(255, 0, 0, 128));
}

// Six images give seven batches, because a mask is drawn once to push its stencil and again to pop
// it, with its children in between. The panel has no graphic and adds no batch; it shows only in
// its child's alpha and clip.
TEST_F(GraphicTest, DrawListOrdersCanvasesThenHierarchyWithGroupAlphaClipsAndStencils) {
    auto* a = MakeImage({100, 100});
    auto* panel = Rect("Panel", nullptr, {100, 100});
    panel->GameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->GameObject()->AddComponent<RectMask2D>();
    auto* clipped = Rect("Clipped", panel->GameObject(), {10, 10})->GameObject()->AddComponent<Image>();
    auto* maskObj = Rect("Mask", nullptr, {50, 50})->GameObject();
    auto* maskImage = maskObj->AddComponent<Image>();
    maskObj->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* masked = Rect("Masked", maskObj, {10, 10})->GameObject()->AddComponent<Image>();
    auto* popupObject = GameObject::Create("Popup", canvasObject);
    auto* popupCanvas = popupObject->AddComponent<Canvas>();
    // Lets the nested canvas be sorted by its own order of 100 instead of its place under the
    // parent canvas.
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(100);
    auto* popup = Rect("PopupImage", popupObject, {10, 10})->GameObject()->AddComponent<Image>();
    popupObject->SetAsFirstSibling();   // first in the hierarchy, yet drawn last
    auto* backCanvasObject = GameObject::Create("Back");
    // Made last, but its order of -1 puts it before the main canvas.
    backCanvasObject->AddComponent<Canvas>()->SetSortingOrder(-1);
    auto* back = Rect("BackImage", backCanvasObject, {10, 10})->GameObject()->AddComponent<Image>();

    DrawList list;
    UIRenderer::BuildDrawList(list);
    // Comparing addresses works because GetMesh returns the same mesh until the graphic changes,
    // and nothing changes between building the list and this comparison.
    auto meshOf = [](Graphic* g) { return g->GetMesh().get(); };
    std::vector<const Mesh*> order;
    for (auto& b : list.batches) order.push_back(b.mesh.get());
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order, (std::vector<const Mesh*>{meshOf(back), meshOf(a), meshOf(clipped), meshOf(maskImage), meshOf(masked),
                                               meshOf(maskImage), meshOf(popup)}));
    const auto& b = list.batches;
    EXPECT_FLOAT_EQ(b[2].alpha, 0.5f);
    ASSERT_TRUE(b[2].clipRect.has_value());
    // Clip rectangles are in screen units: the 100 × 100 panel is centred on (500, 1000), so its
    // corner is at (450, 950).
    ExpectRect(*b[2].clipRect, 450, 950, 100, 100);
    EXPECT_EQ(b[3].stencil, StencilOp::Push);
    // The hidden mask writes no colour, yet it must stay in the list, since its batch sets the
    // stencil that its child is tested against.
    EXPECT_FALSE(b[3].colorWrite);
    EXPECT_EQ(b[4].stencil, StencilOp::Test);
    EXPECT_EQ(b[4].stencilRef, 1);
    EXPECT_EQ(b[5].stencil, StencilOp::Pop);
    EXPECT_EQ(b[6].sortKey, 100);
    // The model matrix puts local vertices on the screen.
    const Vector3 p = b[1].model.MultiplyPoint3x4(b[1].mesh->vertices[0].position);
    // The first vertex is the local corner (-50, -50); moved to the centre (500, 1000) it lands on
    // (450, 950).
    EXPECT_NEAR(p.x, 450, 1e-3f);
    EXPECT_NEAR(p.y, 950, 1e-3f);
}

TEST_F(GraphicTest, MeshIsRebuiltOnlyWhenSomethingChanged) {
    auto* img = MakeImage({10, 10});
    // Holding the first mesh keeps its memory in use, so a rebuilt mesh cannot get the same
    // address and pass for the old one.
    auto first = img->GetMesh();
    EXPECT_EQ(img->GetMesh(), first);
    img->Rect()->SetSizeDelta({20, 10});
    EXPECT_NE(img->GetMesh(), first);
}

}  // namespace
}  // namespace Engine::UITesting

namespace Engine::UITesting {
namespace {

// Sums half the cross product of each triangle's edges. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a fill that covers a spot twice comes out
// too large.
float MeshArea(const Mesh& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                      r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// One fill and what it must cover. The origin is a plain int because its meaning depends on the
// method: 0 is the bottom edge for Radial180 but the bottom-left corner for Radial90. Points are
// measured from the rect's centre.
struct RadialCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 size;
    float areaShare;      // of the whole rectangle
    Vector2 inside;       // a point the fill covers
};

// Area and point are checked together, since area alone would accept a sweep in the wrong
// direction: the first two cases both cover 2500 square units, on opposite sides of the top.
TEST_F(GraphicTest, RadialFillsCoverTheSweptShareFromTheirOrigin) {
    const RadialCase cases[] = {
        {Image::FillMethod::Radial360, 2, true, 0.25f, {100, 100}, 0.25f, {20, 20}},    // from the top, clockwise: top right
        {Image::FillMethod::Radial360, 2, false, 0.25f, {100, 100}, 0.25f, {-20, 20}},  // counter-clockwise: top left
        {Image::FillMethod::Radial360, 0, true, 0.625f, {100, 100}, 0.625f, {-20, 20}},
        {Image::FillMethod::Radial360, 0, true, 1, {100, 100}, 1, {40, -40}},
        {Image::FillMethod::Radial90, 0, true, 0.5f, {100, 100}, 0.5f, {-40, 30}},      // from bottom-left, upper half
        {Image::FillMethod::Radial180, 0, true, 0.5f, {200, 100}, 0.5f, {-50, 20}},     // from the bottom edge, left half
    };
    for (const auto& c : cases) {
        auto* img = MakeImage(c.size);
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        auto mesh = img->GetMesh();
        EXPECT_NEAR(MeshArea(*mesh), c.areaShare * c.size.x * c.size.y, 0.5f) << int(c.method) << " " << c.amount;
        bool covered = false;
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const Vector3 a = mesh->vertices[mesh->indices[i]].position, b = mesh->vertices[mesh->indices[i + 1]].position,
                          d = mesh->vertices[mesh->indices[i + 2]].position;
            // The sign tells on which side of the edge from u to v the point lies; zero means on
            // its line.
            auto side = [&](Vector3 u, Vector3 v) { return (v.x - u.x) * (c.inside.y - u.y) - (v.y - u.y) * (c.inside.x - u.x); };
            const float s1 = side(a, b), s2 = side(b, d), s3 = side(d, a);
            // Equal signs on all three edges put the point inside, whichever way the triangle
            // winds. Zero has to count: (20, 20) lies on the line from the centre to the corner,
            // where two triangles can meet.
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) covered = true;
        }
        EXPECT_TRUE(covered) << int(c.method) << " " << c.amount;
        DestroyImmediate(img->GameObject());
    }
}

}  // namespace
}  // namespace Engine::UITesting

namespace Engine::UITesting {
namespace {

TEST_F(GraphicTest, RawImageDrawsItsTextureThroughItsUVRect) {
    auto* raw = Rect("Raw", nullptr, {10, 10})->GameObject()->AddComponent<RawImage>();
    raw->SetTexture(tex);
    raw->SetUVRect(Engine::Rect(0.5f, 0, 0.5f, 1));
    raw->SetNativeSize();
    // Native size counts just the part of the texture shown: 0.5 × 64 by 1 × 32.
    EXPECT_EQ(raw->Rect()->SizeDelta(), Vector2(32, 32));
    auto mesh = raw->GetMesh();
    float minU = 1;
    for (auto& v : mesh->vertices) minU = std::min(minU, v.uv0.x);
    EXPECT_FLOAT_EQ(minU, 0.5f);
    DrawList list;
    UIRenderer::BuildDrawList(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, tex);
}

}  // namespace
}  // namespace Engine::UITesting
