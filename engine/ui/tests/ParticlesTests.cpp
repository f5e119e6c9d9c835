// The UI particle effect: emission at its rate while it plays, particles left where they were born so a
// moving emitter draws a trail, dying out after a stop, and cleared at once by a stop with clear.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Particles.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class ParticlesTest : public UITest {
protected:
    UIParticleSystem* Make() {
        auto* rt = Rect("Trail", nullptr, {40, 40});
        auto* ps = rt->GameObject()->AddComponent<UIParticleSystem>();
        ps->main.rateOverTime = 50;
        ps->main.startLifetime = 0.4f;
        ps->main.startSpeed = 0;
        return ps;
    }
    void Step(UIParticleSystem* ps, float seconds, int steps) {
        for (int i = 0; i < steps; ++i) ps->Simulate(seconds / static_cast<float>(steps));
    }
};

TEST_F(ParticlesTest, EmitsAtItsRateOnlyWhilePlayingAndDiesOutAfterAStop) {
    UIParticleSystem* ps = Make();
    Step(ps, 0.2f, 10);
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing before Play";
    ps->Play();
    Step(ps, 0.2f, 10);
    EXPECT_NEAR(ps->ParticleCount(), 10, 1) << "50 a second for 0.2 s";
    EXPECT_EQ(ps->GetMesh()->vertices.size(), 4u * static_cast<std::size_t>(ps->ParticleCount())) << "one quad per live particle";
    ps->StopEmitting();
    EXPECT_TRUE(ps->IsAlive());
    Step(ps, 0.45f, 9);
    EXPECT_EQ(ps->ParticleCount(), 0) << "every particle lives at most its start lifetime";
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Step(ps, 0.1f, 5);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->StopEmittingAndClear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->GetMesh()->vertices.empty());
}

TEST_F(ParticlesTest, AMovingEmitterLeavesItsParticlesBehindInTheStartColour) {
    UIParticleSystem* ps = Make();
    ps->SetStartColor(Engine::Color(0.2f, 0.6f, 0.4f, 1));
    auto* rt = RectTransform::Of(ps->GameObject());
    ps->Play();
    for (int i = 0; i < 10; ++i) {
        rt->SetAnchoredPosition({static_cast<float>(i) * 20, 0});
        ps->Simulate(0.02f);
    }
    const Mesh& mesh = *ps->GetMesh();
    ASSERT_GE(mesh.vertices.size(), 8u);
    // In the emitter's own space the trail reaches back toward where it started.
    float minX = 1e9f, maxX = -1e9f;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_LT(minX, -150);
    EXPECT_LT(maxX, 30);
    EXPECT_EQ(mesh.vertices.front().color.g, Color32(Engine::Color(0.2f, 0.6f, 0.4f, 1)).g);
    EXPECT_NE(ps->MainTexture(), nullptr);
}

}  // namespace
}  // namespace Engine::UITesting
