// The win's board exit and the tutorial flow's board pass, sampled on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/gameplay/levelcomplete/LevelCompleteGameplayAnimator.h"
#include "game/hud/HudView.h"

namespace {

// Supplies a three-tile board, a bottom layer with two booster buttons and a HUD group, all
// reachable through the views struct that both animators take.
class LevelCompleteTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Tiles 0 and 1 share the first column, one above the other, which lets a test compare the
        // start times of two rows.
        MakeBoard(2, 2, {{0, 0}, {0, 1}, {1, 0}});
        auto* layer = Engine::GameObject::Create("Buttons");
        buttons = layer->AddComponent<UIButtonView>();
        buttons->canvasGroup = layer->AddComponent<Engine::CanvasGroup>();
        buttons->_gameplayHintButton = Booster(layer, "Hint");
        buttons->_gameplayRewardedButton = Booster(layer, "Rewarded");
        // An inactive button fails the win's usability check, so the timeline is also built with
        // one button left out.
        buttons->_gameplayRewardedButton->GameObject()->SetActive(false);
        hudGroup = Engine::GameObject::Create("HUD")->AddComponent<Engine::CanvasGroup>();
        // The HUD view, hint strip and background image stay null. The board pass therefore slides
        // by twice the holder's width.
        views.boardView = view;
        views.uiButtonView = buttons;
        views.hudCanvasGroup = hudGroup;
    }
    static GameplayBoosterButton* Booster(Engine::GameObject* parent, const char* name) {
        auto* go = Engine::GameObject::Create(name, parent);
        auto* b = go->AddComponent<GameplayBoosterButton>();
        b->rect = Engine::RectTransform::Ensure(go);
        b->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
        return b;
    }
    float TileY(int i) { return (*manager->Tiles())[static_cast<std::size_t>(i)]->position.y; }

    UIButtonView* buttons = nullptr;
    Engine::CanvasGroup* hudGroup = nullptr;
    LevelCompleteViews views;
};

// Time moves only through Advance, and the numbers after the calls are the running total since
// Animate.
TEST_F(LevelCompleteTest, TheWinClearsTheBoardOnItsTimeline) {
    std::vector<std::string> cues;
    LevelCompleteGameplayAnimator animator;
    animator.views = views;
    animator.onAnimationStart = [&] { cues.push_back("start"); };
    animator.onAnimationEnd = [&] { cues.push_back("end"); };
    // At 3.5 s this outlasts the tile and UI parts, so it alone decides when the main animation
    // ends.
    animator.getOpeningAnimation = [](GameAnimation&) {
        auto s = Engine::Tweens::Sequence();
        s.AppendInterval(3.5f);
        return s;
    };
    // The loop must still be running when the last check is made, hence a length well above the
    // 0.05 s it has had by then.
    animator.getLoopingAnimation = [](GameAnimation&) {
        auto s = Engine::Tweens::Sequence();
        s.AppendInterval(1.0f);
        return s;
    };
    const float y0 = TileY(0), y1 = TileY(1);   // the bottom and the top tile of the first column
    // The row checks below mean nothing unless tile 1 is the higher one, so the test stops here
    // otherwise.
    ASSERT_LT(y0, y1);
    animator.Animate();
    EXPECT_FALSE(animator.CurrentAnimation()->CanSkip());
    Advance(0.55f);
    EXPECT_EQ(cues, std::vector<std::string>{"start"});
    EXPECT_FALSE(buttons->GameObject()->ActiveSelf()) << "the bottom layer is off once faded";
    Advance(1.4f);   // 1.95
    EXPECT_TRUE(animator.CurrentAnimation()->CanSkip());
    // No hinted tiles: the top row leaves from 2.1 s, the bottom row 0.2 s later.
    EXPECT_FLOAT_EQ(TileY(1), y1);
    Advance(0.3f);   // 2.25
    EXPECT_GT(TileY(1), y1);
    // At 2.25 s the top row has been moving for 0.15 s, while the bottom row waits until 2.3 s.
    EXPECT_FLOAT_EQ(TileY(0), y0);
    Advance(0.7f);   // 2.95
    // The top row finishes at 2.1 + 0.6 = 2.7 s and the HUD fade at 2.1 + 0.7 = 2.8 s, both before
    // this sample at 2.95 s.
    EXPECT_NEAR(TileY(1), y1 + 25, 0.01f);
    EXPECT_NEAR(hudGroup->Alpha(), 0.0f, 0.01f);
    for (BoardTileView* v : manager->TilesHolder()->Tiles()) EXPECT_FALSE(v->IsInteractable());
    // The page's 3.5 s opening from 2.1 s: the link ends at 5.6 s and the loop follows.
    Advance(2.6f);
    // The total is 5.55 s, just short of the end at 5.6 s; the next step goes just past it.
    EXPECT_EQ(cues, (std::vector<std::string>{"start"}));
    Advance(0.1f);
    EXPECT_EQ(cues, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(animator.CurrentIsLoopingAnimation());
}

TEST_F(LevelCompleteTest, TheFirstBoardPassRevealsTheHudAndTheNextFadesTheButtonsIn) {
    struct Case {
        LevelPassSkippableAnimator::LevelState from, to;
        // Seconds from Animate to the two callbacks. The first pass waits 1.0 s and is set after
        // the HUD's growth; the second waits 2.2 s and is set as soon as the board is back.
        float changeAt, setAt;
        bool hudReveal, buttonsFade;
    } cases[] = {
        {LevelPassSkippableAnimator::LevelState::None, LevelPassSkippableAnimator::LevelState::OnlyBar, 1.5f, 2.5f, true, false},
        {LevelPassSkippableAnimator::LevelState::OnlyBar, LevelPassSkippableAnimator::LevelState::Normal, 2.7f, 3.2f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changeAt);
        // Both cases share the fixture, so alphas are reset; otherwise the HUD revealed by the
        // first pass would still be showing in the second.
        hudGroup->SetAlpha(0);
        buttons->_gameplayHintButton->canvasGroup->SetAlpha(1);
        Engine::GameObject* holder = view->GameObject();
        const Engine::Vector3 rest = holder->Position();
        std::vector<std::string> cues;
        LevelPassSkippableAnimator animator;
        animator.views = views;
        animator.levelState = {c.from, c.to};
        animator.onBoardChange = [&] { cues.push_back("change"); };
        animator.onBoardSet = [&] { cues.push_back("set"); };
        animator.Animate();
        // This is 0.05 s before the slide starts: 0.95 s in the first case and 2.15 s in the
        // second.
        Advance(c.changeAt - 0.55f);
        EXPECT_FLOAT_EQ(holder->Position().x, rest.x) << "still resting";
        // Sampled late in the slide because its InBack ease first swings a little to the right.
        Advance(0.5f);
        EXPECT_LT(holder->Position().x, rest.x) << "sliding out to the left";
        EXPECT_TRUE(cues.empty());
        // Now 0.05 s past the swap, so the new board has jumped to the right and is on its way
        // back.
        Advance(0.1f);
        EXPECT_EQ(cues, std::vector<std::string>{"change"});
        EXPECT_GT(holder->Position().x, rest.x) << "coming in from the right";
        Advance(0.5f);
        EXPECT_NEAR(holder->Position().x, rest.x, 0.01f);
        // The clock stands at changeAt + 0.55. The first case still needs 0.45 s, while the second
        // is already 0.05 s past its mark, so the wait is cut to 0 there.
        Advance(std::max(0.0f, c.setAt - (c.changeAt + 0.55f)) + 0.01f);   // just past onBoardSet
        EXPECT_EQ(cues, (std::vector<std::string>{"change", "set"}));
        EXPECT_EQ(hudGroup->Alpha() > 0.99f, c.hudReveal);
        if (c.buttonsFade) {
            EXPECT_LT(buttons->_gameplayHintButton->canvasGroup->Alpha(), 0.5f) << "fading in from 0";
            // The fade runs from 3.2 to 3.6 s, and this brings the clock to about 3.71 s.
            Advance(0.45f);
            EXPECT_NEAR(buttons->_gameplayHintButton->canvasGroup->Alpha(), 1.0f, 0.01f);
        }
    }
}

}  // namespace
