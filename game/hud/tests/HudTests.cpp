// The hint button's and the found-words panel's rules and grid (the HUD itself is tested through the gameplay
// scene, app/tests/HudSceneTests.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/hud/HintRules.h"
#include "game/hud/HudLooks.h"

namespace {

TEST(HintRules, BadgeAndTap) {
    EXPECT_EQ(HintRules::BadgeState(0), HintButtonState::Buy);
    EXPECT_EQ(HintRules::BadgeState(1), HintButtonState::Hint);
    struct Tap {
        HintButtonState state;
        int coins, price;
        HintTapOutcome outcome;
    } taps[] = {{HintButtonState::Buy, 90, 90, HintTapOutcome::BuyWithCoins},
                {HintButtonState::Buy, 89, 90, HintTapOutcome::OpenShop},
                {HintButtonState::Hint, 0, 90, HintTapOutcome::UseHint}};
    for (const Tap& t : taps) EXPECT_EQ(HintRules::Tap(t.state, t.coins, t.price), t.outcome) << t.coins;
    EXPECT_THROW(HintRules::Tap(static_cast<HintButtonState>(7), 0, 90), std::out_of_range);
    EXPECT_STREQ(HintRules::HintType(HintTapOutcome::UseHint), "hint");
    EXPECT_STREQ(HintRules::HintType(HintTapOutcome::BuyWithCoins), "coin");

    struct Shown {
        int level;
        bool newFlow, shown;
    } shown[] = {{1, false, false}, {2, false, true}, {2, true, false}, {3, true, true}};
    for (const Shown& s : shown) EXPECT_EQ(HintRules::ButtonsShown(s.level, s.newFlow), s.shown) << s.level;
}

TEST(HintRules, FoundWordOrderAndRatio) {
    EXPECT_EQ(HintRules::FoundWordsOrder({"CAT", "STAR", "ARTS"}), (std::vector<std::string>{"ARTS", "STAR", "CAT"}));
    EXPECT_TRUE(HintRules::FoundWordsOrder({}).empty());
    // Letters outside ASCII count once each.
    EXPECT_EQ(HintRules::FoundWordsOrder({"ÄÖ", "ABC"}), (std::vector<std::string>{"ABC", "ÄÖ"}));
    EXPECT_DOUBLE_EQ(HintRules::CompletionRatio(0.125), 0.12);
    EXPECT_DOUBLE_EQ(HintRules::CompletionRatio(0.375), 0.38);
    EXPECT_EQ(HintRules::FoundWordsClickedValue(12, 0.125), "level:12, ratio:0.12");
    EXPECT_EQ(HintRules::FoundWordsClickedValue(3, 1.0), "level:3, ratio:1");
}

// Every found word gets a line of its own: past 24 words the lines went on over the second column's;
// now the list grows below the box, which scrolls.
TEST(FoundWordGrid, EveryWordHasALineOfItsOwn) {
    const float width = 460, visible = 480;
    for (int count : {0, 3, 24, 25, 26, 60, 121}) {
        const auto grid = HudLooks::FoundWordGrid::For(count, width, visible);
        EXPECT_EQ(grid.columns, 2) << count;
        EXPECT_GE(grid.columns * grid.rows, count) << count;
        EXPECT_LT(grid.columns * (grid.rows - 1), std::max(count, 24)) << count << ": no empty row at the end";
        EXPECT_LE(grid.columns * grid.columnWidth, width + 0.01f) << count;
        EXPECT_GE(grid.Height(), visible) << count;
        EXPECT_EQ(grid.pitch, 40.0f) << count << ": one pitch however long the list";
    }
}

}  // namespace
