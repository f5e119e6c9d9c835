/*
 * Checks sprite flip animations by running the sequence built from the data on a manually advanced
 * clock and noting which sprite the image shows and when. Frames makes sprites named by letter, so
 * an order of frames reads as an order of letters. Play builds the sequence, steps the clock and
 * returns the changes it saw. The index arithmetic and the refusal of unusable data are checked
 * directly, without playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/animation/SpriteAnimationData.h"
#include "game/ui/animation/tests/AnimationTestSupport.h"

namespace {

using Repeat = SpriteAnimationData::RepeatType;

class SpriteAnimationDataTest : public AnimationTesting::AnimationTest {
protected:
    SpriteAnimationData::Sprites Frames(int n) {
        SpriteAnimationData::Sprites out;
        for (int i = 0; i < n; ++i) {
            auto s = std::make_shared<Engine::Sprite>();
            // Names run A, B, C by index, which lets the tests tell frames apart by name alone.
            s->name = std::string(1, static_cast<char>('A' + i));
            out.push_back(s);
        }
        return out;
    }
    // The frames shown and when, over `seconds`.
    std::vector<std::pair<std::string, double>> Play(const SpriteAnimationData& data, double seconds, float* length = nullptr) {
        auto* image = Engine::GameObject::Create("flip")->AddComponent<Engine::Image>();
        std::vector<std::pair<std::string, double>> shown;
        auto s = data.DOAnimation(image);
        // An ASSERT macro can't be used in a function that returns a value, hence the EXPECT
        // followed by an early return.
        EXPECT_TRUE(s.has_value());
        if (!s) return shown;
        if (length) *length = s->Duration();
        now = 0;
        std::string last;
        // Adding 0.5 rounds the step count, so 0.6 / 0.001 gives 600 steps even if the division
        // lands just below it.
        for (int i = 0; i < static_cast<int>(seconds / 0.001 + 0.5); ++i) {
            Advance(0.001);
            auto sprite = image->GetSprite();
            // Only a change of name is recorded, so a frame held for 150 steps yields one entry,
            // stamped with the first step that showed it.
            if (sprite && sprite->name != last) {
                shown.push_back({sprite->name, now});
                last = sprite->name;
            }
        }
        return shown;
    }
};

TEST_F(SpriteAnimationDataTest, FramesAndTimesByRepeatType) {
    float length = 0;
    // Indices 0 to 3 are both included, which makes four frames from three sprites: index 3 wraps
    // to A. Each frame gets 0.6 / 4 = 0.15 s.
    auto loop = Play(SpriteAnimationData(Frames(3), 0, 3, 0.6f, Repeat::Loop), 0.6, &length);
    ASSERT_EQ(loop.size(), 4u);
    const char* names[] = {"A", "B", "C", "A"};
    const double times[] = {0, 0.15, 0.3, 0.45};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loop[i].first, names[i]);
        // The clock moves in 1 ms steps, so a change can be seen slightly after its exact time.
        EXPECT_NEAR(loop[i].second, times[i], 0.002);
    }
    // The sequence ends when the last frame is set, not after it was held: 3 x 0.15 = 0.45 s.
    EXPECT_FLOAT_EQ(length, 0.45f);
    // A start index above the end index plays backwards.
    auto down = Play(SpriteAnimationData(Frames(5), 4, 0, 1.0f), 1.0);
    std::vector<std::string> order;
    for (auto& f : down) order.push_back(f.first);
    EXPECT_EQ(order, (std::vector<std::string>{"E", "D", "C", "B", "A"}));
}

TEST_F(SpriteAnimationDataTest, IndexMapping) {
    // With four sprites the yoyo repeats every 2 x (4 - 1) = 6 indices, and the end sprites are
    // not shown twice in a row.
    const int yoyo[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(SpriteAnimationData::ConvertIndex(i, 4, Repeat::Yoyo), yoyo[i]) << i;
    EXPECT_EQ(SpriteAnimationData::ConvertIndex(3, 3, Repeat::Clamp), 2);
    EXPECT_EQ(SpriteAnimationData::ConvertIndex(-2, 3, Repeat::Clamp), 0);
    EXPECT_EQ(SpriteAnimationData::ConvertIndex(-1, 3, Repeat::Loop), 2);
    // One sprite would make the yoyo period 0 and no sprites would make the loop length 0; both
    // must still give index 0.
    EXPECT_EQ(SpriteAnimationData::ConvertIndex(5, 1, Repeat::Yoyo), 0);
    EXPECT_EQ(SpriteAnimationData::ConvertIndex(5, 0, Repeat::Loop), 0);
    EXPECT_EQ(SpriteAnimationData::ToIndex(0.5f, 5), 2);
    EXPECT_EQ(SpriteAnimationData::ToIndex(1.2f, 5), 4);
    EXPECT_EQ(SpriteAnimationData::ToIndex(0.7f, 1), 0);
    SpriteAnimationData byTime(Frames(5), 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(byTime.StartIndex(), 2);
    EXPECT_EQ(byTime.EndIndex(), 4);
}

TEST_F(SpriteAnimationDataTest, InvalidDataGivesNoSequence) {
    auto* image = Engine::GameObject::Create("flip")->AddComponent<Engine::Image>();
    SpriteAnimationData empty(SpriteAnimationData::Sprites{}, 1.0f);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.DOAnimation(image).has_value());
    EXPECT_FALSE(SpriteAnimationData(Frames(2), 0.0f).DOAnimation(image).has_value());
    EXPECT_FALSE(SpriteAnimationData(Frames(2), 1.0f).DOAnimation(nullptr).has_value());
    // Start equal to end is valid data: one frame is set at once and there is nothing to wait for,
    // so the length is 0.
    auto single = SpriteAnimationData(Frames(3), 1, 1, 1.0f).DOAnimation(image);
    ASSERT_TRUE(single.has_value());
    EXPECT_FLOAT_EQ(single->Duration(), 0);
}

}  // namespace
