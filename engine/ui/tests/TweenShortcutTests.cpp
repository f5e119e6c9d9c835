#include <gtest/gtest.h>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Controls.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class UITweenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        TweenManager::Reset();
    }
    void TearDown() override {
        TweenManager::Reset();
        UITest::TearDown();
    }
};

// The UI's accessors fit the tween shortcuts; sampled half way on the manual clock.
TEST_F(UITweenTest, ShortcutsDriveRectanglesGroupsGraphicsAndControls) {
    auto* r = Rect("R", nullptr, {100, 100});
    auto* group = r->GameObject()->AddComponent<CanvasGroup>();
    auto* img = r->GameObject()->AddComponent<Image>();
    auto* slider = Rect("S", nullptr)->GameObject()->AddComponent<Slider>();
    DOAnchorPosY(*r, 200, 1).SetEase(Ease::Linear);
    DOSizeDelta(*r, Vector2(300, 100), 1).SetEase(Ease::Linear);
    DOFade(*group, 0, 1).SetEase(Ease::Linear);
    DOColor(*img, Engine::Color(0, 0, 0, 1), 1).SetEase(Ease::Linear);
    DOValue(*slider, 1, 1).SetEase(Ease::Linear);
    Frame(0.5);   // a new tween's first update advances it by the whole frame
    EXPECT_NEAR(r->AnchoredPosition().y, 100, 1e-3f);
    EXPECT_NEAR(r->GetRect().width, 200, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(img->Color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    EXPECT_NEAR(r->Position().y, 1000 + 100, 1e-3f);   // the object moved with its anchored position
}

}  // namespace
}  // namespace Engine::UITesting
