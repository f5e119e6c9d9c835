// The info view's three steps on the manual clock, each picture growing by its clip: when each starts,
// the early tap that puts every clip at its end, the second tap that closes the page.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

class TestInfoView : public InfoView {
public:
    void Initialize() override { Play3StepAnimation(); }
};

class InfoViews : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        auto* root = GameObject::Create("Info");
        Engine::RectTransform::Ensure(root);
        view = root->AddComponent<TestInfoView>();
        auto* backdrop = GameObject::Create("Fade", root);
        view->_fade = backdrop->AddComponent<Fade>();
        view->_fade->button = backdrop->AddComponent<Quenor::Kelvar::Button>();
        view->_tapToContinueText = GameObject::Create("Tap", root)->AddComponent<QuenorTMP>();
        MetaTutorialPiece** steps[] = {&view->_firstStep, &view->_secondStep, &view->_thirdStep};
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::Create("Step", root);
            auto* piece = go->AddComponent<MetaTutorialPiece>();
            piece->_text = GameObject::Create("Text", go)->AddComponent<QuenorTMP>();
            piece->_customAnimationPart = Engine::RectTransform::Ensure(GameObject::Create("Picture", go));
            // The picture grows from nothing over its clip.
            auto clip = std::make_shared<Engine::AnimationClip>();
            clip->length = lengths[i];
            clip->tracks = {{"", Engine::AnimatedProperty::LocalScale, {{0, 0}, {lengths[i], 1}}}};
            piece->_customAnimator = piece->_customAnimationPart->GameObject()->AddComponent<Engine::ClipAnimation>();
            piece->_customAnimator->clip = clip;
            *steps[i] = piece;
        }
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Frame(0.01);
    }
    // How far step i's picture has grown.
    float Grown(int i) const {
        MetaTutorialPiece* steps[] = {view->_firstStep, view->_secondStep, view->_thirdStep};
        return steps[i]->_customAnimationPart->GameObject()->LocalScale().x;
    }
    const float lengths[3] = {0.6f, 0.7f, 0.8f};
    MetaTutorialPiece* MetaPiece(int i) const {
        MetaTutorialPiece* steps[] = {view->_firstStep, view->_secondStep, view->_thirdStep};
        return steps[i];
    }
    TestInfoView* view = nullptr;
};

TEST_F(InfoViews, StepsStartOneAfterAnother) {
    view->Initialize();
    EXPECT_FALSE(view->_firstStep->_customAnimationPart->GameObject()->ActiveSelf());
    // Each picture is halfway through its clip half a clip after its step starts: at 0.2, 0.4 + a and
    // 0.6 + a + b.
    const float a = lengths[0], b = lengths[1], c = lengths[2];
    const double starts[3] = {0.2, 0.4 + a, 0.6 + a + b};
    double now = 0;
    for (int i = 0; i < 3; ++i) {
        Run(starts[i] + lengths[i] / 2 - now);
        now = starts[i] + lengths[i] / 2;
        EXPECT_NEAR(Grown(i), 0.5f, 0.03f) << "step " << i;
        if (i < 2) {
            EXPECT_FALSE(MetaPiece(i + 1)->_customAnimationPart->GameObject()->ActiveSelf()) << "step " << i + 1 << " waits";
        }
    }
    Run(0.8 + a + b + c + 1.2 - now);   // the continue text fades in over 1 s after the last step
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Grown(i), 1) << "step " << i;
        EXPECT_FALSE(MetaPiece(i)->_customAnimator->Enabled()) << "completed and switched off";
    }
    EXPECT_TRUE(view->tapToContinueSequence.IsPlaying());   // pulsing once the steps are over
}

TEST_F(InfoViews, AnEarlyTapCompletesASecondTapCloses) {
    view->Initialize();
    Run(0.3);
    int closed = 0;
    view->OnScreenClick([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(MetaPiece(i)->_customAnimationPart->GameObject()->ActiveSelf()) << "step " << i;
        EXPECT_FLOAT_EQ(Grown(i), 1) << "step " << i << " at its clip's end";
        EXPECT_FALSE(MetaPiece(i)->_customAnimator->IsPlaying());
    }
    Run(0.5);
    EXPECT_FLOAT_EQ(Grown(0), 1) << "a stopped clip does not play on";
    EXPECT_FLOAT_EQ(view->_secondStep->_text->GameObject()->LocalScale().x, 1);
    EXPECT_TRUE(view->tapToContinueSequence.IsActive());
    view->OnScreenClick([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->tapToContinueSequence.IsActive());
}

TEST_F(InfoViews, AStepWithoutAClipWaitsHalfASecond) {
    view->_secondStep->_customAnimator->SetEnabled(false);
    view->_secondStep->_customAnimator = nullptr;
    view->Initialize();
    // The step waits 0.5 s, but its text's pop (0.1 s late, 0.5 s long) is joined to that wait and
    // the next step is appended after it: the third starts at 0.2 + 0.6 + 0.2 + 0.6 + 0.2.
    const double third = 0.2 + 0.6 + 0.2 + 0.6 + 0.2;
    Run(third - 0.05);
    EXPECT_FALSE(view->_thirdStep->_customAnimationPart->GameObject()->ActiveSelf());
    Run(0.05 + lengths[2] / 2);
    EXPECT_NEAR(Grown(2), 0.5f, 0.03f);
}

}  // namespace
