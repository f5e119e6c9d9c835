// A clip played on the manual clock: its tracks between and beyond their keys, the end pose held once
// it has run out, a looping clip wrapping round, and a state set by hand and sampled.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ClipAnimation.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class ClipTest : public UITest {
protected:
    // A picture that grows from nothing and rises 100 units over 1 s while its caption fades in.
    ClipAnimation* Picture(bool loop) {
        auto* picture = Rect("Picture", nullptr);
        auto* caption = Rect("Caption", picture->GameObject());
        caption->GameObject()->AddComponent<CanvasGroup>();
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 1;
        clip->loop = loop;
        clip->tracks = {{"", AnimatedProperty::LocalScale, {{0, 0}, {0.5f, 1}}},
                        {"", AnimatedProperty::AnchoredY, {{0, 0}, {1, 100}}},
                        {"Caption", AnimatedProperty::Alpha, {{0.5f, 0}, {1, 1}}}};
        auto* animation = picture->GameObject()->AddComponent<ClipAnimation>();
        animation->clip = clip;
        return animation;
    }
    static float Scale(ClipAnimation* a) { return a->GameObject()->LocalScale().x; }
    static float Y(ClipAnimation* a) { return RectTransform::Of(a->GameObject())->AnchoredPosition().y; }
    static float Alpha(ClipAnimation* a) { return a->GameObject()->FindChild("Caption")->GetComponent<CanvasGroup>()->Alpha(); }
};

TEST_F(ClipTest, APlayedClipMovesItsTracksAndHoldsItsEndOrWrapsRound) {
    struct Sample {
        double at;
        float scale, y, alpha;
        bool playing;
    };
    const Sample once[] = {{0.25, 0.5f, 25, 0, true}, {0.75, 1, 75, 0.5f, true}, {1.5, 1, 100, 1, false}};
    const Sample looping[] = {{0.25, 0.5f, 25, 0, true}, {1.25, 0.5f, 25, 0, true}};
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        ClipAnimation* a = Picture(loop);
        a->Play();
        EXPECT_FLOAT_EQ(Scale(a), 0) << "sampled at its start when it plays";
        double now = 0;
        for (const Sample& s : loop ? std::vector<Sample>(std::begin(looping), std::end(looping))
                                    : std::vector<Sample>(std::begin(once), std::end(once))) {
            for (int n = static_cast<int>((s.at - now) / 0.05 + 0.5); n > 0; --n) Frame(0.05);
            now = s.at;
            EXPECT_NEAR(Scale(a), s.scale, 1e-3f) << s.at;
            EXPECT_NEAR(Y(a), s.y, 1e-3f) << s.at;
            EXPECT_NEAR(Alpha(a), s.alpha, 1e-3f) << s.at;
            EXPECT_EQ(a->IsPlaying(), s.playing) << s.at;
        }
        a->GameObject()->SetActive(false);
    }
}

TEST_F(ClipTest, AStateSetByHandIsSampledAndStopKeepsThePose) {
    ClipAnimation* a = Picture(false);
    a->SetNormalizedTime(0.5f);
    a->Sample();
    EXPECT_NEAR(Y(a), 50, 1e-3f);
    a->Stop();
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0);
    EXPECT_NEAR(Y(a), 50, 1e-3f);
}

}  // namespace
}  // namespace Engine::UITesting
