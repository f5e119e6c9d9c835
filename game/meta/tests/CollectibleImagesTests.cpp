// The statue image of the exhibit popups: set up through the atlas renderer, its appear turn on the
// manual clock, and its clean-up.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/meta/CollectibleImages.h"
#include "game/museumkit/StatueTemplates.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;

// Builds a statue image by hand on a test canvas, then drives its set-up, appear animation and
// clean-up frame by frame. The fixture makes the main camera, the picture with its input
// component, and a stage outside the canvas that holds the statue camera. Setup has to come first
// in a test, since the appear tweens and Cleanup work on what it created. Templates and tweens are
// global state, so templates are reset before each test and tweens after it.
class StatueImageTest : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        // The reset comes before the registration; the other way round it would drop the statues
        // that Template() looks up.
        Engine::Templates::Reset();
        StatueTemplates::Register();
        mainCamera = GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        auto* rect = Rect("StatueImage", canvas, {100, 50}, {200, 300});
        image = rect->GameObject()->AddComponent<StatueImage>();
        image->_rawImage = rect->GameObject()->AddComponent<Engine::RawImage>();
        image->_aspectFitter = rect->GameObject()->AddComponent<Engine::AspectRatioFitter>();
        image->_statueViewRoot = GameObject::Create("Stage");
        auto* cameraObject = GameObject::Create("StatueCamera", image->_statueViewRoot);
        cameraObject->SetPosition({0, 1, -6});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(30);
        image->_statuePreviewInput = rect->GameObject()->AddComponent<StatuePreviewInput>();
        image->_statuePreviewInput->SetStatueRendererImage(image->_rawImage);
        image->_statuePreviewInput->SetCamera(camera);
        // Lays out the canvas now, so that the picture has its size before a test reads its
        // corners or calls Setup.
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        Engine::TweenManager::Reset();
        ScrollTest::TearDown();
    }
    // The looked-up template is dereferenced at once, so the id must be one that StatueTemplates
    // registers.
    static const StatueView* Template(int id) {
        return Engine::Templates::Get(StatueTemplates::kPathPrefix + std::to_string(id))->GetComponent<StatueView>();
    }
    Engine::Camera* mainCamera = nullptr;
    Engine::Camera* camera = nullptr;
    StatueImage* image = nullptr;
};

TEST_F(StatueImageTest, SetUpRendersTheStatueAndTheAppearTurnsItIntoPlace) {
    int releases = 0;
    // Taken before Setup, which moves the pivot to the top centre and has to make up for it in the
    // position. From a centred pivot, an uncorrected change would shift the 300 high picture by
    // 150.
    const auto before = image->RectTransform()->GetWorldCorners();
    image->Setup(Template(3), 4, 2026, mainCamera, [&] { ++releases; });
    ASSERT_NE(image->GetStatueView(), nullptr);
    EXPECT_EQ(image->GetStatueView()->Month, 4);
    EXPECT_EQ(image->GetStatueView()->Year, 2026);
    EXPECT_TRUE(image->GetStatueView()->IsUnlocked());
    ASSERT_NE(image->Texture(), nullptr);
    EXPECT_EQ(image->Texture()->name, "Statue Atlas Render Texture");
    EXPECT_EQ(image->RectTransform()->Pivot(), Engine::Vector2(0.5f, 1));
    const auto after = image->RectTransform()->GetWorldCorners();
    EXPECT_NEAR(after[0].x, before[0].x, 1e-3f) << "the pivot moved, not the picture";
    EXPECT_NEAR(after[1].y, before[1].y, 1e-3f);

    Engine::Sequence appear = Engine::Tweens::Sequence();
    appear.AppendInterval(0.1f);
    // The tweens go in at second 0, so they run alongside the interval above and not after it.
    image->InsertAppearTweens(appear, 0);
    EXPECT_FALSE(image->GetStatuePreviewInput()->Enabled()) << "no turning while it appears";
    EXPECT_TRUE(camera->Enabled());
    // A turn of 40 degrees about y gives a quaternion y of sin(20°), about 0.34, hence the limit
    // of 0.3. The absolute value accepts either direction.
    EXPECT_GT(std::fabs(image->GetStatueView()->GameObject()->LocalRotation().y), 0.3f) << "turned 40 degrees to start";
    // These frames have to outlast the whole appear; if it is made longer, more of them are needed
    // before the statue is at rest.
    for (int i = 0; i < 130; ++i) Frame();
    EXPECT_EQ(image->GetStatueView()->GameObject()->LocalRotation(), Quaternion::Identity());
    EXPECT_TRUE(image->GetStatuePreviewInput()->Enabled());
    EXPECT_TRUE(image->RawImage()->RaycastTarget());

    image->Cleanup();
    // One frame passes first, so that objects whose destruction is deferred are gone before the
    // stage's children are counted.
    Frame();
    EXPECT_EQ(image->GetStatueView(), nullptr);
    EXPECT_EQ(image->Texture(), nullptr);
    EXPECT_EQ(image->RawImage()->GetTexture(), nullptr);
    EXPECT_FALSE(camera->HasCustomProjection());
    // The one child left is the statue camera the fixture put there, so Cleanup must remove only
    // what Setup added.
    EXPECT_EQ(image->StatueViewRoot()->ChildCount(), 1u);
}

TEST_F(StatueImageTest, WithoutATemplateThereIsNoStatueButATexture) {
    // Setup has to manage without the aspect fitter too, and without a release callback.
    image->_aspectFitter = nullptr;
    image->Setup(nullptr, 4, 2026, mainCamera, nullptr);
    EXPECT_EQ(image->GetStatueView(), nullptr);
    // With no statue the texture belongs to the preview input and not to the atlas, and it takes
    // its width of 200 from the picture.
    ASSERT_NE(image->GetStatuePreviewInput()->StatuePreviewRenderTexture(), nullptr);
    EXPECT_EQ(image->GetStatuePreviewInput()->StatuePreviewRenderTexture()->name, "RT_StatuePreview");
    EXPECT_EQ(image->GetStatuePreviewInput()->StatuePreviewRenderTexture()->Width(), 200);
}

}  // namespace
