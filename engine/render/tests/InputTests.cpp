/*
 * Checks how queued mouse, touch, key and text events turn into per-frame input state. Each test
 * queues events and calls BeginFrame, which makes them visible to the queries; down and up then
 * hold for that one frame, while the held state lasts until release.
 */
#include <gtest/gtest.h>

#include "engine/render/Input.h"

using namespace Engine;

namespace {

// Input's state is static and so shared by every test; resetting on both sides keeps events and
// held buttons from leaking between them.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

}  // namespace

TEST_F(InputTest, MouseButtonPressedHeldReleasedAcrossFrames) {
    Input::QueueMouseButton(0, true, {10, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    // The left button's pointer id is negative, so it cannot be confused with finger 0.
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, -1);

    Input::QueueMouseMove({15, 25});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(15, 25));

    Input::QueueMouseButton(0, false, {15, 25});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A frame with nothing queued still matters: it ends the release reported by the frame before.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, ClickWithinOneFrameIsBothDownAndUp) {
    // Both edges must survive when press and release share a frame, or a quick click would be
    // lost. The held state reflects the last event, so it is false.
    Input::QueueMouseButton(1, true, {1, 1});
    Input::QueueMouseButton(1, false, {1, 1});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::PointerEvents().size(), 2u);
}

TEST_F(InputTest, MultiTouchPhasesAndPrimaryFingerAsMouse) {
    Input::QueueTouch(0, PointerPhase::Down, {10, 10});
    Input::QueueTouch(1, PointerPhase::Down, {50, 50});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));   // primary finger
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));

    // Finger 0 has no event in this frame but stays listed as Stationary. Finger 1 goes from (50,
    // 50) to (60, 55), a delta of (10, 5).
    Input::QueueTouch(1, PointerPhase::Move, {60, 55});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 5));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));   // the second finger does not move the mouse

    // A lifted finger stays listed for one frame as Ended and then drops out. Finger 1 moves down
    // to index 0, so an index is not a finger id.
    Input::QueueTouch(0, PointerPhase::Up, {12, 10});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));   // finger 1 was not primary
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, MultiTouchOffDropsLaterFingers) {
    // With multi-touch off, finger 1 loses its move as well as its press, which leaves one event.
    Input::SetMultiTouchEnabled(false);
    Input::QueueTouch(0, PointerPhase::Down, {1, 1});
    Input::QueueTouch(1, PointerPhase::Down, {2, 2});
    Input::QueueTouch(1, PointerPhase::Move, {3, 3});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerEvents().size(), 1u);
}

TEST_F(InputTest, KeysAndText) {
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueText("é");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_EQ(Input::InputString(), "é");
    // Typed text belongs to a single frame, so it is gone here although nothing cleared it
    // explicitly.
    Input::QueueKey(KeyCode::Escape, false);
    Input::QueueKey(KeyCode::S, false);   // released without a press: ignored
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::S));
    EXPECT_EQ(Input::InputString(), "");
}
