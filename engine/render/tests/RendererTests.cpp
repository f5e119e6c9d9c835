/*
 * Draws small scenes through a headless renderer, reads pixels back and compares them with colours
 * worked out by hand. Most drawing goes through a DrawList of batches built with the fixture's
 * helpers, onto the screen or into a render texture. One renderer serves the whole suite, so
 * registered shaders and the previous frame outlast a test, while the screen size is set again
 * before each one. Coordinates start at the bottom left. The last test compares partial redraws
 * with whole ones instead of fixed colours.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"

using namespace Engine;

namespace {

constexpr int W = 64, H = 48;

// Owns the suite's shared renderer through a static raw pointer, created before the first test and
// deleted after the last. Tests reach it through r, which SetUp fills in.
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // On failure the pointer stays null and the error text is kept, so each test can skip with
        // the reason.
        s_renderer = Renderer::CreateHeadless(W, H, &s_error).release();
    }
    static void TearDownTestSuite() {
        delete s_renderer;
        s_renderer = nullptr;
    }
    void SetUp() override {
        if (!s_renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << s_error;
        r = s_renderer;
        // Undoes a size left by an earlier test; the scene test switches to 100 by 60.
        r->SetScreenSize(W, H);
    }

    static std::shared_ptr<Mesh> Quad(Rect rect, Color32 color, Rect uv = Rect(0, 0, 1, 1)) {
        auto m = std::make_shared<Mesh>();
        m->AddRect(rect, color, uv);
        return m;
    }
    // A stencil mask of `mask`'s shape (drawing no colour) around `child`, tested at depth 1.
    static void AddMasked(DrawList& list, Rect mask, DrawBatch child) {
        // The order push, child, pop must hold. The pop repeats the push's mesh and reference
        // value so that it undoes exactly the pixels the push marked, leaving later siblings
        // unmasked.
        DrawBatch push;
        push.mesh = Quad(mask, Color32(255, 255, 255, 255));
        push.stencil = StencilOp::Push;
        push.stencilRef = 1;
        push.colorWrite = false;
        list.Add(push);
        child.stencil = StencilOp::Test;
        child.stencilRef = 1;
        list.Add(std::move(child));
        DrawBatch pop = push;
        pop.stencil = StencilOp::Pop;
        list.Add(pop);
    }
    Color32 At(int x, int y, RenderTexture* target = nullptr) {
        auto px = r->ReadPixels(x, y, 1, 1, target);
        // A failed read gives a default colour instead of indexing an empty vector.
        return px.empty() ? Color32() : px[0];
    }
    // The tolerance absorbs blending and rounding differences: half of 255 may come back as 127 or
    // 128.
    static bool Near(Color32 a, Color32 b, int tol = 2) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
               std::abs(a.a - b.a) <= tol;
    }

    Renderer* r = nullptr;
    static inline Renderer* s_renderer = nullptr;
    static inline std::string s_error;
};

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

// A macro, so that a failure is reported at the test's own line. Each argument is evaluated once,
// which matters because At reads from the GPU. The int casts print channels as numbers rather than
// characters. Near belongs to the fixture, so this works only inside its tests.
#define EXPECT_NEAR_COLOR(actual, expected)                                                                  \
    do {                                                                                                     \
        Color32 a_ = (actual), e_ = (expected);                                                              \
        EXPECT_TRUE(Near(a_, e_)) << "got (" << int(a_.r) << "," << int(a_.g) << "," << int(a_.b) << ","    \
                                  << int(a_.a) << ") want (" << int(e_.r) << "," << int(e_.g) << ","      \
                                  << int(e_.b) << "," << int(e_.a) << ")";                                \
    } while (0)

}  // namespace

TEST_F(RendererTest, TexturedQuadSamplesBottomLeftOrigin) {
    // 2x2 texture: bottom row red, green; top row blue, white.
    auto tex = Texture::Create(2, 2);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    tex->SetPixel(0, 1, kBlue);
    tex->SetPixel(1, 1, kWhite);
    // Point filtering gives each texel a flat 20 by 20 block of the 40 by 40 quad, so samples well
    // inside a block have an exact colour.
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    DrawList list;
    list.clearColor = Color::Black();
    DrawBatch b;
    b.mesh = Quad(Rect(0, 0, 40, 40), kWhite);
    b.texture = tex;
    list.Add(b);
    r->Draw(list);
    EXPECT_NEAR_COLOR(At(5, 5), kRed);
    EXPECT_NEAR_COLOR(At(35, 5), kGreen);
    EXPECT_NEAR_COLOR(At(5, 35), kBlue);
    EXPECT_NEAR_COLOR(At(35, 35), kWhite);
    EXPECT_NEAR_COLOR(At(50, 20), Color32(0, 0, 0, 255));

    // Changed pixels reach the GPU after Apply.
    tex->SetPixel(0, 0, kGreen);
    tex->Apply();
    r->Draw(list);
    EXPECT_NEAR_COLOR(At(5, 5), kGreen);
}

TEST_F(RendererTest, ScissorAlphaAndOrder) {
    DrawList list;
    list.clearColor = Color::Blue();
    DrawBatch clipped;
    clipped.mesh = Quad(Rect(0, 0, W, H), kGreen);
    // The quad covers the screen, but the clip leaves x and y from 10 to 20. The sample at (15,
    // 15) is inside, and (25, 15) is just past the right side.
    clipped.clipRect = Rect(10, 10, 10, 10);
    list.Add(clipped);
    DrawBatch half;
    half.mesh = Quad(Rect(40, 0, 24, 24), kRed);
    // Half of red over the blue clear colour gives 128 red and 127 blue, and the result stays
    // opaque.
    half.alpha = 0.5f;
    list.Add(half);
    // Added first but sorted last: red covers the top-left corner over a later-added white.
    DrawBatch top;
    top.mesh = Quad(Rect(0, 30, 10, 10), kRed);
    top.sortKey = 5;
    list.batches.insert(list.batches.begin(), top);
    DrawBatch under;
    under.mesh = Quad(Rect(0, 30, 10, 10), kWhite);
    list.Add(under);
    r->Draw(list);

    EXPECT_NEAR_COLOR(At(15, 15), kGreen);
    EXPECT_NEAR_COLOR(At(5, 5), kBlue);      // outside the clip rect
    EXPECT_NEAR_COLOR(At(25, 15), kBlue);
    EXPECT_NEAR_COLOR(At(50, 10), Color32(128, 0, 127, 255));
    EXPECT_NEAR_COLOR(At(5, 35), kRed);
}

TEST_F(RendererTest, StencilMaskLimitsChildrenToTheMaskShape) {
    // The child fills the screen, so the mask alone decides where red appears: x and y from 10 to
    // 30.
    DrawList list;
    list.clearColor = Color::Black();
    AddMasked(list, Rect(10, 10, 20, 20), DrawBatch{Quad(Rect(0, 0, W, H), kRed)});
    // After the pop, an unmasked sibling tested at depth 1 draws nowhere.
    DrawBatch after{Quad(Rect(0, 0, W, H), kGreen)};
    after.stencil = StencilOp::Test;
    after.stencilRef = 1;
    list.Add(after);
    r->Draw(list);
    EXPECT_NEAR_COLOR(At(20, 20), kRed);
    EXPECT_NEAR_COLOR(At(5, 5), Color32(0, 0, 0, 255));
    EXPECT_NEAR_COLOR(At(40, 40), Color32(0, 0, 0, 255));
}

TEST_F(RendererTest, CustomShaderKeywordsAndFallback) {
    r->RegisterShader("Test/Tint", ShaderSource{
                                       R"(
in vec3 a_Position;
uniform mat4 u_MVP;
void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }
)",
                                       R"(
uniform vec4 _Tint;
out vec4 fragColor;
void main() {
#ifdef MAKE_GREEN
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#else
    fragColor = _Tint;
#endif
}
)"});
    // Registering the broken source is not where the test expects the failure; that shows when the
    // shader is compiled, here directly and later during the draw.
    r->RegisterShader("Test/Broken", ShaderSource{"void main() { nonsense }", "void main() {}"});
    std::string err;
    EXPECT_TRUE(r->CompileShader("Test/Tint", {"MAKE_GREEN"}, &err)) << err;
    EXPECT_FALSE(r->CompileShader("Test/Broken", {}, &err));
    EXPECT_FALSE(err.empty());

    auto tint = std::make_shared<Material>("Test/Tint");
    tint->SetColor("_Tint", Color(1, 0, 0, 1));
    // A copy of the red material. Turning the keyword on for the copy must leave the first
    // material red, which the sample at (5, 5) confirms.
    auto green = std::make_shared<Material>(*tint);
    green->EnableKeyword("MAKE_GREEN");
    auto broken = std::make_shared<Material>("Test/Broken");

    DrawList list;
    list.clearColor = Color::Black();
    list.Add(DrawBatch{Quad(Rect(0, 0, 10, 10), kWhite), tint});
    list.Add(DrawBatch{Quad(Rect(10, 0, 10, 10), kWhite), green});
    // The blue comes from the vertices, so seeing it proves that the default shader replaced the
    // broken one.
    list.Add(DrawBatch{Quad(Rect(20, 0, 10, 10), kBlue), broken});
    // Starts after the explicit compile, so the error found below must have been logged by the
    // draw itself.
    Debug::Capture log;
    r->Draw(list);
    EXPECT_NEAR_COLOR(At(5, 5), kRed);
    EXPECT_NEAR_COLOR(At(15, 5), kGreen);
    EXPECT_NEAR_COLOR(At(25, 5), kBlue);   // drawn with the default shader
    EXPECT_TRUE(log.Contains(LogType::Error, "Test/Broken"));
}

TEST_F(RendererTest, RenderTextureReadBackAndDrawnAsTexture) {
    // Runs once with a plain target and once with four samples per pixel, where the samples must
    // be resolved before the pixels can be read or drawn as a texture.
    for (int aa : {1, 4}) {
        SCOPED_TRACE(aa);
        auto rt = RenderTexture::Create(16, 8, 24, aa);
        DrawList into;
        into.clearColor = Color::Green();
        into.Add(DrawBatch{Quad(Rect(0, 0, 8, 8), kRed)});
        r->Draw(into, rt.get());
        EXPECT_NEAR_COLOR(At(2, 2, rt.get()), kRed);
        EXPECT_NEAR_COLOR(At(12, 2, rt.get()), kGreen);
        auto copy = r->ReadTexture(rt.get());
        ASSERT_EQ(copy->Width(), 16);
        EXPECT_NEAR_COLOR(copy->GetPixel(12, 6), kGreen);

        DrawList screen;
        screen.clearColor = Color::Black();
        DrawBatch show;
        // Shows the 16 by 8 target at twice its size, so screen (4, 4) samples target (2, 2),
        // which is red, and (28, 12) samples (14, 6), which is green.
        show.mesh = Quad(Rect(0, 0, 32, 16), kWhite);
        show.texture = rt->ColorTexture();
        screen.Add(show);
        r->Draw(screen);
        EXPECT_NEAR_COLOR(At(4, 4), kRed);
        EXPECT_NEAR_COLOR(At(28, 12), kGreen);
    }
}

TEST_F(RendererTest, RenderMeshesDepthTestsIntoTarget) {
    auto rt = RenderTexture::Create(8, 8, 24, 1);
    auto near = std::make_shared<Mesh>();
    near->AddRect(Rect(-1, -1, 2, 2), kRed);
    // With the identity matrix, positions are already clip coordinates: the quad from -1 to 1
    // fills the target and a smaller z is nearer.
    for (auto& v : near->vertices) v.position.z = -0.5f;
    auto far = std::make_shared<Mesh>();
    far->AddRect(Rect(-1, -1, 2, 2), kGreen);
    for (auto& v : far->vertices) v.position.z = 0.5f;
    // Near first, far second: the far one must not overwrite it.
    r->RenderMeshes(*rt, Matrix4x4::Identity(), {DrawBatch{near}, DrawBatch{far}});
    EXPECT_NEAR_COLOR(At(4, 4, rt.get()), kRed);
}

TEST_F(RendererTest, ScreenshotWritesAReadablePng) {
    DrawList list;
    list.clearColor = Color::Red();
    // Sits in the top left corner, rows 40 to 47, so an image saved upside down would fail the
    // pixel checks.
    list.Add(DrawBatch{Quad(Rect(0, H - 8, 8, 8), kGreen)});
    r->Draw(list);
    // The test does not create the subfolder itself and counts on the save to do it. The whole
    // subfolder is removed at the end.
    auto path = std::filesystem::temp_directory_path() / "lexora_render_test" / "shot.png";
    ASSERT_TRUE(r->SaveScreenshot(path.string()));
    auto back = Texture::LoadPng(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), W);
    EXPECT_EQ(back->Height(), H);
    EXPECT_NEAR_COLOR(back->GetPixel(2, H - 2), kGreen);
    EXPECT_NEAR_COLOR(back->GetPixel(W - 2, 2), kRed);
    std::filesystem::remove_all(path.parent_path());
}

// A small scene: a 9-sliced image, a filled and a radial image, a masked child, text, and a
// half-transparent group over the sliced image.
TEST_F(RendererTest, SceneOfImagesTextMaskAndGroupAlpha) {
    r->SetScreenSize(100, 60);
    // Red with a green 2 by 2 centre. The border of 2 on every side puts all the green in the
    // middle cell of the slice grid.
    auto tex = Texture::Create(6, 6, kRed);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) tex->SetPixel(x, y, kGreen);
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    auto sliced = Sprite::Create(tex, Rect(0, 0, 6, 6), {0.5f, 0.5f}, 100, Vector4(2, 2, 2, 2));

    DrawList list;
    list.clearColor = Color::Black();
    auto add = [&](std::shared_ptr<Mesh> mesh, std::shared_ptr<Texture> t = nullptr) {
        DrawBatch b;
        b.mesh = std::move(mesh);
        b.texture = std::move(t);
        list.Add(b);
    };
    auto m = std::make_shared<Mesh>();
    // The sprite's 100 pixels per unit equals the default reference, so the borders stay 2 units
    // wide. Only the outer 2 pixels of the 60 by 30 image are red: y 29 is border, y 27 is
    // stretched centre.
    SpriteMesh::AppendSliced(*m, Rect(0, 0, 60, 30), *sliced, kWhite);
    add(m, tex);
    m = std::make_shared<Mesh>();
    // Half of the 40 wide rect is filled from the left, so white runs from x 60 to 80.
    SpriteMesh::AppendFilled(*m, Rect(60, 0, 40, 30), nullptr, kWhite, {SpriteMesh::FillMethod::Horizontal, 0, 0.5f});
    add(m);
    m = std::make_shared<Mesh>();
    // A clockwise quarter from the top covers the upper right part of the rect, x 80 to 100 and y
    // 45 to 60.
    SpriteMesh::AppendFilled(*m, Rect(60, 30, 40, 30), nullptr, kWhite, {SpriteMesh::FillMethod::Radial360, 2, 0.25f, true});
    add(m);
    // Mask (0,30)-(30,60) hiding its own graphic; its child is wider than it.
    DrawBatch mask;
    mask.mesh = Quad(Rect(0, 30, 30, 30), kWhite);
    mask.stencil = StencilOp::Push;
    mask.stencilRef = 1;
    mask.colorWrite = false;
    list.Add(mask);
    DrawBatch child;
    child.mesh = Quad(Rect(0, 30, 60, 30), kBlue);
    child.stencil = StencilOp::Test;
    child.stencilRef = 1;
    list.Add(child);
    mask.stencil = StencilOp::Pop;
    list.Add(mask);
    // Group alpha 0.5 over the sliced image's centre.
    DrawBatch group;
    // Lies wholly over the green centre, so the blend at (30, 15) is half red and half green.
    group.mesh = Quad(Rect(20, 10, 20, 10), kRed);
    group.alpha = 0.5f;
    list.Add(group);

    // The font is optional here: without it the text and its check are left out and the rest of
    // the scene is still tested.
    std::shared_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (font) {
        auto text = std::make_shared<Mesh>();
        // The baseline is at y 34, so the stem is sampled 6 pixels above it, over black where the
        // masked child was cut away.
        font->AppendText(*text, "I", Vector2(40, 34), 24, kWhite);
        add(text, font->Atlas());
    }
    r->Draw(list);

    EXPECT_NEAR_COLOR(At(1, 1), kRed);          // corner
    EXPECT_NEAR_COLOR(At(30, 29), kRed);        // top edge, 2 px
    EXPECT_NEAR_COLOR(At(59, 15), kRed);        // right edge
    EXPECT_NEAR_COLOR(At(30, 27), kGreen);      // centre stretched
    EXPECT_NEAR_COLOR(At(5, 5), kGreen);
    EXPECT_NEAR_COLOR(At(30, 15), Color32(128, 127, 0, 255));   // half-transparent red over green
    EXPECT_NEAR_COLOR(At(70, 15), kWhite);      // horizontal fill, left half
    EXPECT_NEAR_COLOR(At(90, 15), Color32(0, 0, 0, 255));
    EXPECT_NEAR_COLOR(At(90, 55), kWhite);      // radial quarter from the top, clockwise
    EXPECT_NEAR_COLOR(At(70, 55), Color32(0, 0, 0, 255));
    EXPECT_NEAR_COLOR(At(90, 35), Color32(0, 0, 0, 255));
    EXPECT_NEAR_COLOR(At(10, 45), kBlue);       // masked child inside the mask
    EXPECT_NEAR_COLOR(At(35, 50), Color32(0, 0, 0, 255));   // and clipped outside it
    if (font) {
        const GlyphInfo& g = font->GetGlyph('I', 24);
        EXPECT_GT(At(static_cast<int>(40 + g.bearing.x + g.bitmapSize.x / 2), 40).r, 200);
    }
}

TEST_F(RendererTest, BlitStretchesAndMipmappedTargetsAverage) {
    auto tex = Texture::Create(2, 1);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kGreen);
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    auto rt = RenderTexture::Create(8, 8, 0);
    // Set before the blit, so that the mip levels can be built from the pixels it draws.
    rt->useMipMap = true;
    r->Blit(tex, rt.get());
    EXPECT_NEAR_COLOR(At(1, 6, rt.get()), kRed);
    EXPECT_NEAR_COLOR(At(6, 1, rt.get()), kGreen);

    // Drawn at 1x1 with trilinear filtering, the smallest mip level is the average.
    rt->ColorTexture()->filterMode = FilterMode::Trilinear;
    DrawList list;
    list.clearColor = Color::Black();
    DrawBatch b;
    // One screen pixel covers all 8 by 8 texels, which selects the 1 by 1 mip level. Half red and
    // half green average to about 128 in each channel.
    b.mesh = Quad(Rect(0, 0, 1, 1), kWhite);
    b.texture = rt->ColorTexture();
    list.Add(b);
    r->Draw(list);
    Color32 avg = At(0, 0);
    EXPECT_NEAR(avg.r, 128, 3);
    EXPECT_NEAR(avg.g, 128, 3);

    Debug::Capture log;
    // Sampling a texture while drawing into it has undefined results in GL.
    r->Blit(rt->ColorTexture(), rt.get());   // onto itself: refused
    EXPECT_TRUE(log.Contains(LogType::Error, "Blit"));
}

// A frame drawn as the changes from the last one has the pixels of the same frame drawn whole, and
// redraws only where batches changed, came or went, unless a change needs the whole screen.
TEST_F(RendererTest, DrawingOnlyTheChangesGivesTheWholeFramesPixels) {
    auto tex = Texture::Create(2, 2, kBlue);
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    auto rt = RenderTexture::Create(4, 4, 0);
    auto fillTarget = [&](Color c) {
        DrawList into;
        into.clearColor = c;
        r->Draw(into, rt.get());
    };
    // The cases below edit batches by index, so this order must hold: 0 strip, 1 red sprite, 2
    // textured sprite, 3 to 5 the mask's push, child and pop, 6 clipped quad, 7 the render
    // target's quad. A new batch belongs at the end, or the indices need updating.
    auto base = [&] {
        DrawList list;
        list.clearColor = Color::Black();
        list.Add(DrawBatch{Quad(Rect(0, 0, W, 10), kWhite)});   // a strip along the bottom
        DrawBatch sprite{Quad(Rect(4, 20, 6, 6), kRed)};
        list.Add(sprite);
        DrawBatch textured{Quad(Rect(40, 30, 6, 6), kWhite)};
        textured.texture = tex;
        list.Add(textured);
        AddMasked(list, Rect(20, 20, 8, 8), DrawBatch{Quad(Rect(16, 16, 16, 16), kGreen)});
        DrawBatch clipped{Quad(Rect(50, 0, 14, 20), kGreen)};
        clipped.clipRect = Rect(52, 2, 4, 4);
        list.Add(clipped);
        DrawBatch shown{Quad(Rect(56, 40, 6, 6), kWhite)};
        shown.texture = rt->ColorTexture();
        list.Add(shown);
        return list;
    };
    const long long screen = static_cast<long long>(W) * H;
    struct Case {
        const char* what;
        // Edits the list, or a texture or target that the list uses; in the latter case the
        // batches themselves look unchanged.
        std::function<void(DrawList&)> change;
        long long most;   // pixels it may redraw; the whole screen when the change needs it
    };
    // About a fifth of the screen's 64 by 48, or 3072, pixels.
    constexpr long long Small = 640;   // a few small sprites' boxes
    const Case cases[] = {
        {"nothing", [](DrawList&) {}, Small},
        {"a sprite moves", [](DrawList& l) { l.batches[1].model = Matrix4x4::Translate(Vector3(3, 2, 0)); }, Small},
        {"a sprite fades", [](DrawList& l) { l.batches[1].alpha = 0.5f; }, Small},
        {"a sprite comes",
         [&](DrawList& l) { l.batches.insert(l.batches.begin() + 2, DrawBatch{Quad(Rect(8, 22, 5, 5), kBlue)}); }, Small},
        {"a sprite goes", [](DrawList& l) { l.batches.erase(l.batches.begin() + 1); }, Small},
        {"two far apart change", [](DrawList& l) {
             // One box around both sprites would be 42 by 16, or 672 pixels, which is over the
             // limit. They have to be redrawn as separate areas.
             l.batches[1].alpha = 0.25f;
             l.batches[2].alpha = 0.75f;
         }, Small},
        {"a masked child moves", [](DrawList& l) { l.batches[4].model = Matrix4x4::Translate(Vector3(4, 4, 0)); }, Small},
        {"a mask grows", [&](DrawList& l) {
             // Push and pop get the same new mesh; otherwise the pop would not undo what the push
             // marked.
             l.batches[3].mesh = Quad(Rect(18, 18, 12, 12), kWhite);
             l.batches[5].mesh = l.batches[3].mesh;
         }, Small},
        {"a clip moves", [](DrawList& l) { l.batches[6].clipRect = Rect(58, 8, 4, 4); }, Small},
        {"a sprite is sorted under the strip", [](DrawList& l) {
             // The higher key moves the strip after the new sprite, which lies inside it and ends
             // up hidden. The strip itself is 640 pixels, so this case has a looser limit.
             l.batches[0].sortKey = 1;
             l.batches.push_back(DrawBatch{Quad(Rect(2, 4, 4, 4), kRed)});
         }, screen / 2},
        {"a texture's pixels change", [&](DrawList&) {
             // No batch changes here, so the renderer has to notice the new texture contents.
             tex->SetPixel(0, 0, kRed);
             tex->Apply();
         }, Small},
        {"a render target is drawn again", [&](DrawList&) { fillTarget(Color::Red()); }, Small},
        {"the clear colour changes", [](DrawList& l) { l.clearColor = Color::Blue(); }, screen},
        {"the strip covers the screen", [](DrawList& l) { l.batches[0].mesh = Quad(Rect(0, 0, W, H), kWhite); }, screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases may recolour the shared texture and target, so both are restored before each one.
        tex->SetPixels32(std::vector<Color32>(4, kBlue));
        tex->Apply();
        fillTarget(Color::Green());
        // Puts the unchanged frame on the screen first. The change is applied after this draw, so
        // that the partial draw has a difference to find.
        r->Draw(base());
        DrawList changed = base();
        c.change(changed);
        r->DrawScreenChanges(changed);
        const auto partly = r->ReadPixels(0, 0, W, H);
        // Read before the whole redraw below, which would replace the count.
        const long long redrawn = r->LastScreenPixels();
        r->Draw(changed);
        EXPECT_EQ(partly, r->ReadPixels(0, 0, W, H));
        // Changes that affect every pixel must redraw exactly the whole screen; the others have an
        // upper limit, so redrawing less also passes.
        if (c.most == screen)
            EXPECT_EQ(redrawn, screen);
        else
            EXPECT_LE(redrawn, c.most);
    }

    // Without a clear colour a frame draws over the last one: always whole.
    r->Draw(base());
    DrawList over = base();
    over.clearColor.reset();
    r->DrawScreenChanges(over);
    EXPECT_EQ(r->LastScreenPixels(), screen);
}
