// Toggle properties: instant and animated forms of the six kinds, their eases, and the rectangle
// copy's checks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Gives each test a fresh 400 by 400 root that carries the components under test, while the
// rectangles they move are created as its children.
class Animatable : public UiWidgetTesting::UiWidgetTest {
protected:
    // Without a parent the new rectangle goes under root, so rectangles made this way are
    // siblings. AnimatableRect compares the parents of its three rectangles, and the tests rely on
    // this default to satisfy it.
    Engine::RectTransform* Rect(const char* name, GameObject* parent = nullptr) {
        return Engine::RectTransform::Ensure(GameObject::Create(name, parent ? parent : root));
    }
    void SetUp() override {
        UiWidgetTest::SetUp();
        root = GameObject::Create("Root");
        Engine::RectTransform::Ensure(root)->SetSizeDelta({400, 400});
    }
    GameObject* root = nullptr;
};

TEST_F(Animatable, FreshKindsHaveTheirDefaults) {
    auto* alpha = root->AddComponent<AnimatableAlpha>();
    EXPECT_FLOAT_EQ(alpha->_duration, 0.1f);
    EXPECT_FLOAT_EQ(alpha->_delay, 0);
    EXPECT_EQ(root->AddComponent<AnimatableRect>()->_ease, Engine::Ease::OutQuad);
}

// The ease depends on whether the alpha has to fall or not, rather than on the value of the toggle
// alone.
TEST_F(Animatable, AlphaEasesOutWhenFallingAndInOtherwise) {
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    auto* alpha = root->AddComponent<AnimatableAlpha>();
    alpha->target = group;
    alpha->enabledValue = 1;
    alpha->disabledValue = 0;
    // At a quarter of the way an OutQuad fall has covered 7/16, an InQuad rise 1/16.
    struct Case {
        float from;
        bool value;
        float atQuarter;
    };
    // The third case starts at its goal: the alpha must stay at 1 throughout, yet the call still
    // has to return an active tween.
    for (const Case& c : {Case{1, false, 1 - 0.4375f}, Case{0, true, 0.0625f}, Case{1, true, 1}}) {
        group->SetAlpha(c.from);
        Engine::TweenBase t = alpha->SetValueWithAnimation(c.value);
        ASSERT_TRUE(t.IsActive());
        // A quarter of the default duration of 0.1 s, so a changed default would break the
        // expected values.
        Frame(0.025);
        EXPECT_NEAR(group->Alpha(), c.atQuarter, 1e-3) << c.from << " -> " << c.value;
        // Brings the total to 0.125 s, past the end, so the tween has finished before the next
        // case sets a new starting alpha.
        Frame(0.1);
        EXPECT_FLOAT_EQ(group->Alpha(), c.value ? 1.0f : 0.0f);
    }
    alpha->SetValue(false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(Animatable, GraphicAlphaAndColour) {
    auto* image = root->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1));
    auto* alpha = root->AddComponent<AnimatableGraphicAlpha>();
    alpha->target = image;
    alpha->enabledValue = 1;
    alpha->disabledValue = 0.25f;
    alpha->SetValue(false);
    EXPECT_FLOAT_EQ(image->Color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.4f);   // opacity only

    auto* colour = root->AddComponent<AnimatableColor>();
    colour->target = image;
    colour->enabledValue = Engine::Color(1, 0, 0, 1);
    colour->disabledValue = Engine::Color(0, 0, 1, 0.5f);
    // With a delay of 0.1 s the first frame ends just as the change begins. The next 0.05 s is
    // half of the tween, so red is halfway from 0.2 to 1, which is 0.6.
    colour->_delay = 0.1f;
    colour->SetValueWithAnimation(true);
    Frame(0.1);
    EXPECT_FLOAT_EQ(image->Color().r, 0.2f);   // still in its delay
    Frame(0.05);
    EXPECT_NEAR(image->Color().r, 0.6f, 1e-3);   // linear
    Frame(0.1);
    EXPECT_FLOAT_EQ(image->Color().r, 1);
}

// The modify type is honoured by the animated form only. SetValue writes both axes, so y stays 7
// after the tween and jumps to 200 afterwards.
TEST_F(Animatable, AnchorOnlyXKeepsYWhenAnimatedButNotWhenSet) {
    auto* rect = Rect("Moving");
    rect->SetAnchoredPosition({5, 7});
    auto* anchor = root->AddComponent<AnimatableAnchor>();
    anchor->target = rect;
    anchor->enabledValue = {100, 200};
    anchor->_modifyType = AnimatableAnchor::ModifyType::OnlyX;
    anchor->SetValueWithAnimation(true);
    Frame(0.2);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 7);
    anchor->SetValue(true);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 200);

    // A value outside the enumerators must end in an exception instead of passing as a tween that
    // moves nothing.
    anchor->_modifyType = static_cast<AnimatableAnchor::ModifyType>(7);
    EXPECT_THROW(anchor->SetValueWithAnimation(false), std::out_of_range);
}

TEST_F(Animatable, RectCopiesItsReferenceAndTweensOnlyWhatDiffers) {
    auto* target = Rect("Target");
    auto* on = Rect("On");
    auto* off = Rect("Off");
    // Position, size, anchors, pivot and scale are all given values of their own, so a property
    // left out of the copy can show up in the checks below.
    on->SetAnchoredPosition({30, -40});
    on->SetSizeDelta({120, 60});
    on->SetAnchors({0, 0}, {1, 0.5f});
    on->SetPivot({0, 1});
    on->SetLocalScale({2, 2, 1});
    auto* r = root->AddComponent<AnimatableRect>();
    r->target = target;
    r->enabledValue = on;
    r->disabledValue = off;

    // With nothing to change the result is still a sequence, only an empty one, so a caller can
    // handle it like any other.
    Engine::TweenBase same = r->SetValueWithAnimation(false);   // the target already looks like "off"
    ASSERT_TRUE(same.IsSequence());
    EXPECT_FLOAT_EQ(same.Duration(), 0);

    r->_delay = 0.05f;
    Engine::TweenBase t = r->SetValueWithAnimation(true);
    EXPECT_FLOAT_EQ(t.Delay(), 0.05f);
    // One long frame covers the delay of 0.05 s and the tweens after it, so only the end state is
    // checked, not the way there.
    Frame(0.2);
    EXPECT_EQ(target->AnchoredPosition(), on->AnchoredPosition());
    EXPECT_EQ(target->SizeDelta(), on->SizeDelta());
    EXPECT_EQ(target->AnchorMax(), on->AnchorMax());
    EXPECT_EQ(target->Pivot(), on->Pivot());
    EXPECT_FLOAT_EQ(target->LocalScale().x, 2);

    // Going back is immediate: no frame runs between this call and the checks.
    r->SetValue(false);
    EXPECT_EQ(target->SizeDelta(), off->SizeDelta());
    EXPECT_EQ(target->AnchorMin(), off->AnchorMin());
}

TEST_F(Animatable, RectChecksItsFields) {
    auto* r = root->AddComponent<AnimatableRect>();
    r->target = Rect("Target");
    r->disabledValue = Rect("Off");
    try {
        // The enabled rectangle is not set yet, so the call has to throw, and the message must
        // name both the object and the component.
        r->SetValue(true);
        FAIL() << "no error";
    } catch (const Engine::Exception& e) {
        EXPECT_EQ(e.Message(), "The fields of Root's AnimatableRect must be set.");
    }
    // This rectangle lies under Box while Target and Off lie under root. Differing parents are
    // reported but tolerated: the call below logs a warning and does not throw.
    r->enabledValue = Rect("Elsewhere", Rect("Box")->GameObject());
    // Has to exist before the call, since it collects what is logged during its lifetime.
    Engine::Debug::Capture capture;
    r->SetValue(true);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning,
                                 "[AnimatableRect] Root: the parents of Elsewhere, Off and itself are not the same."));
}

// A sprite has no values in between, so even the animated form sets it during the call. It returns
// an inactive tween, and the image is checked without running a frame.
TEST_F(Animatable, SpriteChangesAtOnce) {
    auto* image = root->AddComponent<Engine::Image>();
    auto sprite = std::make_shared<Engine::Sprite>();
    auto* s = root->AddComponent<AnimatableSprite>();
    s->target = image;
    s->enabledValue = sprite;
    EXPECT_FALSE(s->SetValueWithAnimation(true).IsActive());
    EXPECT_EQ(image->GetSprite(), sprite);
}

}  // namespace
