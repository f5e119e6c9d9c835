// The finger trail: it follows a held pointer, its points fade out after their lifetime, and a new
// press starts a fresh trail rather than a streak from the last touch.
#include <gtest/gtest.h>

#include "engine/render/Input.h"
#include "game/gameplay/board/TouchTrail.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"

namespace {

class TouchTrailTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Engine::Input::InstallFrameHook();
        auto* rect = Rect("TouchTrail", nullptr, {1000, 2000});
        ribbon = rect->GameObject()->AddComponent<TrailRibbon>();
        rect->GameObject()->AddComponent<TouchTrail>()->trailRenderer = ribbon;
    }
    TrailRibbon* ribbon = nullptr;
};

TEST_F(TouchTrailTest, FollowsTheHeldFingerFadesBehindItAndRestartsAtEachPress) {
    Engine::Input::QueueMouseButton(0, true, {500, 1000});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Engine::Input::QueueMouseMove({500.0f + 20 * i, 1000});
        Frame();
    }
    EXPECT_EQ(ribbon->PointCount(), 6);
    // A finger at rest adds nothing; the old points age out behind it, the head stays.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ribbon->PointCount(), 1);
    Engine::Input::QueueMouseButton(0, false, {600, 1000});
    Frame();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ribbon->PointCount(), 0) << "released, the trail fades out";
    // Moves of less than the vertex distance are not new points.
    ribbon->AddPoint({0, 0});
    ribbon->AddPoint({1, 1});
    EXPECT_EQ(ribbon->PointCount(), 1);
    // A press elsewhere: no streak from the last touch.
    ribbon->AddPoint({100, 0});
    Engine::Input::QueueMouseButton(0, true, {200, 300});
    Frame();
    EXPECT_EQ(ribbon->PointCount(), 1);
    Engine::Input::QueueMouseButton(0, false, {200, 300});
    Frame();
}

}  // namespace
