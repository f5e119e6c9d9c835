// The HUD's praise as the correct-word animators reach it: a new board's HUD starts without the last
// level's praise and fade, and a praise view gone with its scene plays nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/hud/CongratsView.h"
#include "game/gameplay/submit/CongratsViewAdapter.h"
#include "game/hud/HudTemplate.h"
#include "game/hud/HudView.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

class CongratsViewAdapterTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        root = Engine::GameObject::Create("HUDContext");
        hud = HudTemplate::BuildHudView(*root);
        ASSERT_TRUE(hud && hud->levelContent && hud->levelContent->congratsView);
        view = hud->levelContent->congratsView;
    }
    Engine::GameObject* root = nullptr;
    HUDView* hud = nullptr;
    CongratsView* view = nullptr;
};

TEST_F(CongratsViewAdapterTest, ANewBoardsHudStartsWithoutTheLastLevelsPraise) {
    // What a won level leaves: its special praise on, the level box faded out.
    CongratsViewAdapter adapter;
    adapter.Bind(hud);
    [[maybe_unused]] Engine::Sequence last = adapter.GetSpecialAnimation();  // kept playing
    Advance(0.5f);
    ASSERT_TRUE(view->_specialCongratsText->GameObject()->ActiveSelf());
    hud->levelContent->canvasGroup->SetAlpha(0);
    // The level box fades while its praise, ignoring the box's group, stays seen.
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(view->_specialCongratsText->_text->GameObject()),
                    view->_specialCongratsText->canvasGroup->Alpha());

    CongratsViewAdapter next;
    next.Bind(hud);
    EXPECT_FALSE(view->_specialCongratsText->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->_congratsText->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(hud->levelContent->canvasGroup->Alpha(), 1.0f);
}

TEST_F(CongratsViewAdapterTest, APraiseViewGoneWithItsScenePlaysNothing) {
    CongratsViewAdapter adapter;
    adapter.Bind(hud);
    EXPECT_EQ(adapter.View(), view);
    Engine::Destroy(root);
    Frame();
    EXPECT_EQ(adapter.View(), nullptr);
    // Empty sequences: nothing points into the gone view.
    EXPECT_FLOAT_EQ(adapter.GetNormalAnimation(6).Duration(), 0.0f);
    EXPECT_FLOAT_EQ(adapter.GetSpecialAnimation().Duration(), 0.0f);
    // No HUD at all (a board without its views) binds nothing.
    adapter.Bind(static_cast<HUDView*>(nullptr));
    EXPECT_EQ(adapter.View(), nullptr);
}

}  // namespace
