// The rich text animator: the resting arch on the text's vertices, per-character jump timings on
// the manual clock, the end of a run with and without vanishing, the glow, and one character.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/animation/RichTextAnimator.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

class Glow : public IGlowEffect {
public:
    bool IsPlaying() const override { return playing; }
    void Play() override { playing = true; ++plays; }
    void Stop() override { playing = false; ++stops; }
    bool playing = false;
    int plays = 0, stops = 0;
};

class RichTextAnimation : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* go = GameObject::Create("Title", canvas);
        Engine::RectTransform::Ensure(go)->SetSizeDelta({400, 100});
        text = go->AddComponent<Engine::Text>();
        text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
        text->SetText("OOOOO");
        animator = go->AddComponent<RichTextAnimator>();
        animator->textComponent = text;
        TextJumpAnimationModel& m = animator->animationModel;
        m.initialDelay = 0;
        m.totalAppearDuration = 0.4f;
        m.characterAppearDuration = 0.2f;
        m.appearTargetScale = 0;
        m.appearJumpHeight = 0;
        m.appearAlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
        m.restDuration = 0.2f;
        m.totalVanishDuration = 0.4f;
        m.characterVanishDuration = 0.2f;
        m.vanishJumpHeight = 0;
        m.vanishTargetScale = 1;
    }
    // The tilt of a character's quad as drawn: the angle of its bottom edge, in degrees.
    float Tilt(int index) {
        const auto& ch = text->GetTextInfo().characterInfo[index];
        const auto& v = *text->EditableVertices(ch.meshIndex);
        const auto a = v[ch.vertexIndex], b = v[ch.vertexIndex + 3];
        return std::atan2(b.position.y - a.position.y, b.position.x - a.position.x) * 180.0f / 3.14159265f;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Frame(0.01);
    }
    Engine::Text* text = nullptr;
    RichTextAnimator* animator = nullptr;
};

TEST_F(RichTextAnimation, RestingArchIsSymmetric) {
    Frame();
    const float left = Tilt(0), middle = Tilt(2), right = Tilt(4);
    EXPECT_GT(left, 5);   // turned up at the left: twice (x01 - 0.5) x -90 x 0.25
    EXPECT_LT(left, 22.5f + 1e-3f);
    EXPECT_NEAR(middle, 0, 1e-3);
    EXPECT_NEAR(right, -left, 1e-3);
    Frame();   // the mesh is rebuilt before each arch: no turning on top of the last one
    EXPECT_NEAR(Tilt(0), left, 1e-3);
}

TEST_F(RichTextAnimation, CharactersAppearOneAfterAnotherThenVanish) {
    Glow glow;
    animator->glowEffect = &glow;
    animator->Animate();
    EXPECT_EQ(animator->State(), RichTextAnimator::AnimationState::Animate);
    ASSERT_EQ(animator->CharacterDatas().size(), 5u);
    EXPECT_FLOAT_EQ(animator->CharacterDatas()[0].alpha, 0);
    Run(0.8 + 0.3);   // the sequence's delay, then character 2 is half-way (0.2 + 0.1)
    const auto& d = animator->CharacterDatas();
    EXPECT_NEAR(d[0].alpha, 1, 0.06);
    EXPECT_NEAR(d[2].alpha, 0.5, 0.06);
    EXPECT_NEAR(d[4].alpha, 0, 0.06);
    Run(1.5);
    EXPECT_EQ(animator->State(), RichTextAnimator::AnimationState::Finished);
    EXPECT_FALSE(text->Enabled());   // vanished
    EXPECT_EQ(glow.plays, 1);
    EXPECT_EQ(glow.stops, 1);
}

TEST_F(RichTextAnimation, WithoutVanishingTheTextStays) {
    animator->animationModel.vanish = false;
    animator->Animate();
    // The timeline also holds the glow's end: 0.8 + (0.4 + 0.2 + 0.2 + 0.4 + 0.2 - 0.5) + 0.8 s.
    Run(2.6);
    EXPECT_EQ(animator->State(), RichTextAnimator::AnimationState::Finished);
    EXPECT_TRUE(text->Enabled());
    EXPECT_NEAR(animator->CharacterDatas()[4].alpha, 1, 1e-3);
    animator->Animate();   // again: from the start pose
    EXPECT_FLOAT_EQ(animator->CharacterDatas()[4].alpha, 0);
}

TEST_F(RichTextAnimation, OneCharacterHasNoNaN) {
    text->SetText("O");
    animator->Animate();
    Run(1.2);
    const auto& d = animator->CharacterDatas()[0];
    for (float v : {d.position.x, d.position.y, d.rotation, d.scale, d.alpha}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(d.alpha, 1, 1e-3);
    EXPECT_NEAR(Tilt(0), 0, 1e-3);   // a lone character stands in the middle of its line: not tilted
}

}  // namespace
