// Pinch zoom on the manual clock with synthetic two-finger input: the multi-touch hold, the hard
// and soft scale limits, snap back, dismiss, momentum, double tap and blocked fingers.
#include <gtest/gtest.h>

#include "engine/render/Input.h"
#include "game/ui/scroll/MultiTouchScope.h"
#include "game/ui/scroll/PinchZoomBehavior.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// Checks pinch zoom by queuing touches and stepping frames, then reading the painting's scale and
// position. One test drives the counted multi-touch switch directly; the rest share a fixture
// whose helpers place the fingers, run the frames and count dismiss requests. A derived fixture
// repeats that setup with snap back turned off, so its tests can see where a released painting
// comes to rest. Queued touches take effect only when a frame runs, so each finger step has its
// own frame before anything is checked.
TEST(MultiTouchHold, TurnsOnOnceAndRestoresAfterTheLastHolder) {
    Input::Reset();
    MultiTouchScope::ResetState();
    Input::SetMultiTouchEnabled(false);
    MultiTouchScope::Acquire();
    MultiTouchScope::Acquire();
    EXPECT_TRUE(Input::MultiTouchEnabled());
    MultiTouchScope::Release();
    EXPECT_TRUE(Input::MultiTouchEnabled());
    MultiTouchScope::Release();
    EXPECT_FALSE(Input::MultiTouchEnabled());
    Input::SetMultiTouchEnabled(true);
    MultiTouchScope::Release();
    EXPECT_TRUE(Input::MultiTouchEnabled()) << "a release without holders changes nothing";
    EXPECT_EQ(MultiTouchScope::RefCount(), 0);
    Input::Reset();
}

// Holds the viewer, the painting and the behaviour under test. Snap back on release is in force
// here, so a lifted painting returns to scale 1 at home, the viewer's centre.
class PinchZoom : public ScrollTesting::ScrollTest {
protected:
    // A 300 x 300 painting centred in a 400 x 400 viewer: on screen from 50 to 350.
    void SetUp() override {
        ScrollTest::SetUp();
        auto* viewer = Rect("Viewer", canvas, {0, 0}, {400, 400});
        painting = Engine::RectTransform::Ensure(Engine::GameObject::Create("Painting", viewer->GameObject()));
        painting->SetSizeDelta({300, 300});
        Picture(painting);
        zoom = viewer->GameObject()->AddComponent<PinchZoomBehavior>();
        zoom->SetZoomTarget(painting);
        zoom->DismissRequested().AddListener([this] { ++dismissals; });
        Frame();
    }
    void Down(int finger, Vector2 p) { Input::QueueTouch(finger, PointerPhase::Down, p); }
    void Move(int finger, Vector2 p) { Input::QueueTouch(finger, PointerPhase::Move, p); }
    void Up(int finger, Vector2 p) { Input::QueueTouch(finger, PointerPhase::Up, p); }
    // Two fingers on a horizontal line through the centre, from one spread to another, then lifted.
    void Pinch(std::initializer_list<float> spreads, bool lift = true) {
        // Spread is the distance between the fingers: 100 puts them at x 150 and 250. The midpoint
        // stays at the centre, so a pinch changes the scale without also asking for a pan.
        auto at = [](float spread, int side) { return Vector2(200 + side * spread / 2, 200); };
        auto it = spreads.begin();
        Down(0, at(*it, -1));
        Down(1, at(*it, 1));
        Frame();
        // The first spread is the reference and the later ones scale against it, so {100, 200}
        // means a factor of 2.
        for (++it; it != spreads.end(); ++it) {
            Move(0, at(*it, -1));
            Move(1, at(*it, 1));
            Frame();
        }
        if (!lift) return;
        Up(0, at(*(spreads.end() - 1), -1));
        Up(1, at(*(spreads.end() - 1), 1));
        Frame();
        Frame();
    }
    void Tap(Vector2 p) {
        Down(0, p);
        Frame();
        Up(0, p);
        Frame();
        Frame();
    }
    float Scale() const { return painting->LocalScale().x; }
    Vector2 Position() const { return {painting->LocalPosition().x, painting->LocalPosition().y}; }

    Engine::RectTransform* painting = nullptr;
    PinchZoomBehavior* zoom = nullptr;
    int dismissals = 0;
    const Vector2 home{200, 200};
};

TEST_F(PinchZoom, TwoHoldersShareTheMultiTouchSwitch) {
    Input::SetMultiTouchEnabled(false);
    auto* other = Rect("Other", canvas, {0, 0}, {10, 10})->GameObject()->AddComponent<PinchZoomBehavior>();
    other->SetZoomTarget(painting);
    zoom->SetInputEnabled(true);
    other->SetInputEnabled(true);
    // The first holder lets go while the second still holds, so the switch must stay on. Only the
    // last release brings back the off state set at the start.
    zoom->SetInputEnabled(false);
    EXPECT_TRUE(Input::MultiTouchEnabled());
    other->SetInputEnabled(false);
    EXPECT_FALSE(Input::MultiTouchEnabled());
}

TEST_F(PinchZoom, SnapBackModeClampsHardAndReturnsHome) {
    // The fingers ask for 600 / 100 = 6 times; the scale has to stop at 3 even while they are
    // still down.
    Pinch({100, 300, 600}, false);
    EXPECT_FLOAT_EQ(Scale(), 3.0f) << "hard limit at three times home";
    Up(0, {0, 0});
    Up(1, {0, 0});
    Frame();
    Frame();
    RunFrames(16);   // 0.25 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_NEAR(Position().x, home.x, 0.001f);

    // One finger on the unzoomed painting does not pan; a double tap does nothing.
    Down(0, {200, 200});
    Frame();
    Move(0, {260, 230});
    Frame();
    EXPECT_NEAR(Position().x, home.x, 0.001f);
    Up(0, {260, 230});
    Frame();
    Frame();
    Tap({220, 200});
    Tap({220, 200});
    RunFrames(20);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(PinchZoom, PinchingInFromRestAsksToDismiss) {
    // The spread shrinks to 150 / 200 = 0.75 without ever having grown, which counts as a dismiss.
    Pinch({200, 180, 150});
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(zoom->IsAnimating()) << "no snap back after a dismiss request";

    // Here the spread first reaches 240 / 200 = 1.2, so closing to the same 150 is an ordinary
    // zoom and the count stays at 1.
    Pinch({200, 240, 150});   // spread beyond 1.05 first: no dismiss
    EXPECT_EQ(dismissals, 1);
}

// With snap back off, the scale and position reached by a gesture last after the lift, which the
// pan and double tap tests need.
class FreeZoom : public PinchZoom {
protected:
    void SetUp() override {
        PinchZoom::SetUp();
        zoom->SetSnapBackOnRelease(false);
    }
};

TEST_F(FreeZoom, BeyondTheLimitStretchesThenSettlesAtIt) {
    // A raw factor of 6 again, but the limit is soft in this mode: the scale passes 3 while held
    // and returns to 3 after the lift.
    Pinch({100, 400, 600}, false);
    EXPECT_GT(Scale(), 3.0f);
    EXPECT_LT(Scale(), 6.0f) << "resisted by the rubber band";
    Up(0, {0, 0});
    Up(1, {0, 0});
    Frame();
    Frame();
    RunFrames(16);
    EXPECT_NEAR(Scale(), 3.0f, 0.0001f);
}

TEST_F(FreeZoom, AQuickPanGlidesOnWithinTheBounds) {
    Pinch({100, 200});   // scale 2: 600 wide in a 400 viewer, 100 of room each way
    RunFrames(20);
    ASSERT_NEAR(Scale(), 2.0f, 0.0001f);
    const float start = Position().x;
    Down(0, {200, 200});
    Frame();
    // The finger travels 30 in all; the first 10 start the tracking, which leaves 20 of pan.
    for (int i = 1; i <= 3; ++i) {
        Move(0, {200.0f + 10 * i, 200});
        Frame();
    }
    const float released = Position().x;
    EXPECT_NEAR(released - start, 20.0f, 0.001f) << "the first move only starts tracking";
    Up(0, {230, 200});
    Frame();
    Frame();
    RunFrames(27);   // 0.45 s
    EXPECT_GT(Position().x, released + 20);
    EXPECT_LE(Position().x, home.x + 100.0001f);

    // A hard flick ends at the edge of the bounds.
    Down(0, {200, 200});
    Frame();
    for (int i = 1; i <= 3; ++i) {
        Move(0, {200.0f + 40 * i, 200});
        Frame();
    }
    Up(0, {320, 200});
    Frame();
    Frame();
    RunFrames(30);
    EXPECT_NEAR(Position().x, home.x + 100, 0.001f);
}

TEST_F(FreeZoom, DoubleTapZoomsAboutThePointAndBackOut) {
    Tap({250, 200});
    Tap({250, 200});
    RunFrames(16);
    EXPECT_NEAR(Scale(), 2.5f, 0.0001f);
    // The tapped point is 50 right of the centre, and 125 right of it at scale 2.5, so the centre
    // moves to 125. The painting then spans -250 to 500 and still covers the viewer, so the bounds
    // do not shift it.
    EXPECT_NEAR(Position().x, 250 - 2.5f * 50, 0.01f) << "the tapped point stays in place";
    EXPECT_NEAR(Position().y, 200, 0.01f);
    Tap({250, 200});
    Tap({250, 200});
    RunFrames(16);
    EXPECT_NEAR(Scale(), 1.0f, 0.0001f);
    EXPECT_NEAR(Position().x, home.x, 0.01f);
}

TEST_F(FreeZoom, TapsTooFarApartOrTooLateAreSingle) {
    Tap({150, 200});
    Tap({240, 200});   // 90 px away
    RunFrames(16);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Lets the tap at 240 grow old; it is only 40 px from the next one and could otherwise pair
    // with it.
    RunFrames(30);
    Tap({200, 200});
    RunFrames(24);     // 0.4 s later
    Tap({200, 200});
    RunFrames(16);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// Where a finger lands decides whether it takes part; sliding onto the painting later does not
// enlist it. If both fingers counted, the first case would go from a spread of 150 to 160 and
// change the scale to about 1.07.
TEST_F(PinchZoom, AFingerOnABlockerOrOutsideNeverTakesPart) {
    auto* blocker = Rect("Blocker", canvas, {50, 50}, {100, 300});
    zoom->SetInputBlockers({blocker});
    Down(0, {100, 200});   // on the blocker
    Down(1, {250, 200});
    Frame();
    Move(0, {180, 200});   // now over the painting
    Move(1, {340, 200});
    Frame();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Up(0, {180, 200});
    Up(1, {340, 200});
    Frame();
    Frame();

    Down(0, {20, 200});    // outside the painting
    Down(1, {250, 200});
    Frame();
    Move(0, {100, 200});
    Move(1, {340, 200});
    Frame();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
