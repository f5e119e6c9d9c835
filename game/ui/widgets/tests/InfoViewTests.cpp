// The info view's three steps on the manual clock: when each starts, the early tap that completes
// them, the second tap that closes the page.
#include <gtest/gtest.h>

#include <vector>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

class Clip : public IMetaTutorialAnimation {
public:
    explicit Clip(float length) : length(length) {}
    float Length() const override { return length; }
    void Play() override { started = static_cast<float>(Engine::Time::UnscaledTime()); }
    void CompleteAndStop() override { ++completed; }
    float length;
    float started = -1;
    int completed = 0;
};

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
            piece->text = GameObject::Create("Text", go)->AddComponent<QuenorTMP>();
            piece->customAnimation = GameObject::Create("Picture", go);
            piece->clipAnimation = &clips[i];
            *steps[i] = piece;
        }
        start = Engine::Time::UnscaledTime();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Frame(0.01);
    }
    Clip clips[3] = {Clip(0.6f), Clip(0.7f), Clip(0.8f)};
    TestInfoView* view = nullptr;
    double start = 0;
};

TEST_F(InfoViews, StepsStartOneAfterAnother) {
    view->Initialize();
    EXPECT_FALSE(view->_firstStep->customAnimation->ActiveSelf());
    Run(4.0);   // 0.2 + a + 0.2 + b + 0.2 + c + 0.2, then the continue text's 1 s fade
    const float a = 0.6f, b = 0.7f;
    EXPECT_NEAR(clips[0].started - start, 0.2, 0.02);
    EXPECT_NEAR(clips[1].started - start, 0.4 + a, 0.02);
    EXPECT_NEAR(clips[2].started - start, 0.6 + a + b, 0.02);
    for (const Clip& c : clips) EXPECT_EQ(c.completed, 1);
    EXPECT_TRUE(view->_thirdStep->customAnimation->ActiveSelf());
    EXPECT_TRUE(view->tapToContinueSequence.IsPlaying());   // pulsing once the steps are over
}

TEST_F(InfoViews, AnEarlyTapCompletesASecondTapCloses) {
    view->Initialize();
    Run(0.3);
    int closed = 0;
    view->OnScreenClick([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    for (const Clip& c : clips) EXPECT_EQ(c.completed, 1);
    EXPECT_FLOAT_EQ(view->_secondStep->text->GameObject()->LocalScale().x, 1);
    EXPECT_TRUE(view->tapToContinueSequence.IsActive());
    view->OnScreenClick([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->tapToContinueSequence.IsActive());
}

TEST_F(InfoViews, AStepWithoutAClipWaitsHalfASecond) {
    view->_secondStep->clipAnimation = nullptr;
    view->Initialize();
    Run(2.0);
    // The step waits 0.5 s, but its text's pop (0.1 s late, 0.5 s long) is joined to that wait and
    // the next step is appended after it: 0.6 s.
    EXPECT_NEAR(clips[2].started - start, 0.2 + 0.6 + 0.2 + 0.6 + 0.2, 0.02);
}

}  // namespace
