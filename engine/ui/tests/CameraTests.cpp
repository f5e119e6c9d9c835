/*
 * Checks a perspective camera's arithmetic and the pixels it draws: how projection and viewport
 * follow the pixel rectangle inside a render texture, where world points land, and what a rendered
 * mesh covers. The first two tests create no renderer. The last needs a headless one, is skipped
 * where none can be made, and installs it as the main renderer while it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshRenderer.h"

using namespace Engine;

namespace {

// A camera at the origin looking along +z, and a unit cube two units in front of it.
class CameraTest : public ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Application::SetScreenSize(200, 100);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60);
    }
    // The three low bits of i pick the signs of x, y and z, so vertex 5 (binary 101) is (half,
    // -half, half). A face lists its corners going round its edge, so two triangles sharing the
    // diagonal f[0]-f[2] cover it.
    static std::shared_ptr<Mesh> Cube(float half, Color32 color) {
        auto m = std::make_shared<Mesh>();
        for (int i = 0; i < 8; ++i) {
            UIVertex v;
            v.position = Vector3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
            v.color = color;
            m->AddVertex(v);
        }
        const std::uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            m->AddTriangle(f[0], f[1], f[2]);
            m->AddTriangle(f[2], f[3], f[0]);
        }
        return m;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectionFollowsThePixelRectangleUntilSetAndAfterReset) {
    auto target = RenderTexture::Create(400, 200, 16);
    camera->SetTargetTexture(target);
    // The fractions are of the target's width, not the screen's: 100 / 400 = 0.25. The aspect is
    // the rectangle's own, 100 / 200.
    camera->SetPixelRect(Rect(100, 0, 100, 200));
    EXPECT_FLOAT_EQ(camera->ViewportRect().x, 0.25f);
    EXPECT_FLOAT_EQ(camera->ViewportRect().width, 0.25f);
    EXPECT_EQ(camera->PixelWidth(), 100);
    // Aspect 0.5: the horizontal scale is twice the vertical one.
    EXPECT_NEAR(camera->ProjectionMatrix().At(0, 0), 2 * camera->ProjectionMatrix().At(1, 1), 1e-5f);

    Matrix4x4 custom;
    custom.At(0, 2) = 0.5f;
    camera->SetProjectionMatrix(custom);
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix().At(0, 2), 0.5f);
    camera->ResetProjectionMatrix();
    EXPECT_FALSE(camera->HasCustomProjection());
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix().At(0, 2), 0.0f);
}

TEST_F(CameraTest, WorldPointsMapToViewportAndScreenWithDepth) {
    camera->GameObject()->SetPosition({1, 0, 0});
    const Vector3 ahead = camera->WorldToViewportPoint({1, 0, 5});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);
    EXPECT_LT(camera->WorldToViewportPoint({1, 0, -5}).z, 0.0f);
    // Up in the world is up on the screen; the screen point is the viewport's in pixels.
    EXPECT_GT(camera->WorldToViewportPoint({1, 1, 5}).y, 0.5f);
    const Vector3 screen = camera->WorldToScreenPoint({1, 0, 5});
    EXPECT_NEAR(screen.x, 100, 1e-3f);
    EXPECT_NEAR(screen.y, 50, 1e-3f);
}

TEST_F(CameraTest, RendersEnabledMeshesIntoItsPixelRectangleOnly) {
    std::string error;
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(64, 64, &error);
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context: " << error;
    // The main renderer is a raw pointer to a local object, so it is set back to null before the
    // test returns. The checks in between are EXPECTs, which carry on after a failure and still
    // reach that line.
    Renderer::SetMain(renderer.get());
    auto target = RenderTexture::Create(64, 32, 16);
    camera->SetTargetTexture(target);
    camera->SetPixelRect(Rect(0, 0, 32, 32));
    auto* cube = GameObject::Create("Cube");
    cube->SetPosition({0, 0, 3});
    cube->AddComponent<MeshRenderer>()->SetMesh(Cube(0.5f, Color32(200, 40, 40, 255)));
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetPosition({0, 0, 3});
    // This cube's front face is nearer (3 - 0.8 = 2.2 against 2.5), so if inactive objects were
    // drawn the centre pixel would be blue.
    hidden->AddComponent<MeshRenderer>()->SetMesh(Cube(0.8f, Color32(0, 0, 255, 255)));
    hidden->SetActive(false);

    EXPECT_TRUE(camera->Render());
    const auto px = renderer->ReadPixels(0, 0, 64, 32, target.get());
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * 64 + x)]; };
    // At the front face, 2.5 away, the view reaches 2.5 * tan 30 = 1.44 from its axis, so the cube
    // covers about 0.5 / 1.44 * 16 = 5.5 pixels either side of 16.
    EXPECT_EQ(at(16, 16), Color32(200, 40, 40, 255));
    EXPECT_EQ(at(1, 1).a, 0);       // corner of the slice: cleared, the cube does not reach it
    EXPECT_EQ(at(48, 16).a, 0);     // outside the pixel rectangle
    EXPECT_EQ(camera->MeshRenders(), 1);

    // Enabled, it renders once per drawn frame; disabled, never.
    Camera::RenderEnabledMeshCameras();
    EXPECT_EQ(camera->MeshRenders(), 2);
    camera->SetEnabled(false);
    Camera::RenderEnabledMeshCameras();
    EXPECT_EQ(camera->MeshRenders(), 2);
    Renderer::SetMain(nullptr);
}

}  // namespace
