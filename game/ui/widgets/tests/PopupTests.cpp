// Popups on the manual clock: the base popup's opening and closing, and the popup animator's
// panel rise, backdrop and the states a cut-short sequence leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

// Adds nothing to BasePopup: the tests run the base class's own timings through a component type
// of their own.
class TestPopup : public BasePopup {};

class Popups : public UiWidgetTesting::UiWidgetTest {
protected:
    // Builds one popup that two components drive: TestPopup and PopupAnimator sit on the same root
    // and share the same fade, panel and content group. A test works with one of them at a time,
    // since both write the same alphas and scales.
    void SetUp() override {
        UiWidgetTest::SetUp();
        auto* root = GameObject::Create("Popup");
        Engine::RectTransform::Ensure(root)->SetSizeDelta({400, 600});
        auto* backdrop = GameObject::Create("Fade", root);
        Engine::RectTransform::Ensure(backdrop);
        fade = backdrop->AddComponent<Fade>();
        fade->canvasGroup = backdrop->AddComponent<Engine::CanvasGroup>();
        fade->button = backdrop->AddComponent<Quenor::Kelvar::Button>();
        auto* panelObject = GameObject::Create("Panel", root);
        panel = Engine::RectTransform::Ensure(panelObject);
        // Later checks measure from this place. It is off zero on both axes, so a panel put back
        // at the origin fails, and x = 10 shows that the rise moves y alone.
        panel->SetAnchoredPosition({10, 40});
        content = panelObject->AddComponent<Engine::CanvasGroup>();
        popup = root->AddComponent<TestPopup>();
        popup->_fade = fade;
        popup->_panelRect = panel;
        popup->_panelCanvasGroup = content;
        animator = root->AddComponent<PopupAnimator>();
        animator->fade = fade;
        animator->contentCanvasGroup = content;
        animator->panel = panel;
    }
    // Frames of 10 ms; true when `until()` first holds at about `seconds`.
    template <class F> double TimeUntil(F until, double limit = 2) {
        // The result is the elapsed time, not a flag. `until()` is asked before the first frame,
        // so a condition that already holds gives 0; one that never holds gives about `limit`,
        // which then misses the expected time.
        double t = 0;
        while (!until() && t < limit) {
            Frame(0.01);
            t += 0.01;
        }
        return t;
    }
    void Run(double seconds) {
        // The 1e-9 absorbs rounding in the sum. Ten steps of 0.01 add up to slightly less than
        // 0.1, so without it Run(0.1) would draw an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Frame(0.01);
    }
    // Asks the button itself and not the Fade's own flag, because the two can differ, as the last
    // test shows.
    bool BackdropTakesTaps() const { return fade->button->Interactable(); }

    Fade* fade = nullptr;
    Engine::RectTransform* panel = nullptr;
    Engine::CanvasGroup* content = nullptr;
    TestPopup* popup = nullptr;
    PopupAnimator* animator = nullptr;
};

TEST_F(Popups, BasePopupOpensIn04AndClosesIn05) {
    popup->OpenAnimation();
    EXPECT_FALSE(BackdropTakesTaps());
    EXPECT_FLOAT_EQ(fade->canvasGroup->Alpha(), 0);
    // The tolerance of 0.015 allows one 10 ms frame either way, plus rounding.
    EXPECT_NEAR(TimeUntil([&] { return BackdropTakesTaps(); }), 0.4, 0.015);
    EXPECT_FLOAT_EQ(content->Alpha(), 1);

    int ended = 0;
    popup->CloseAnimation([&] { ++ended; });
    EXPECT_NEAR(TimeUntil([&] { return ended > 0; }), 0.5, 0.015);
    // Runs on past the end, so that a callback fired a second time would show in the count.
    Run(0.2);
    EXPECT_EQ(ended, 1);
    // The base popup's closing leaves the content group opaque; the animator's closing, tested
    // further down, takes it to 0.
    EXPECT_FLOAT_EQ(content->Alpha(), 1);
    EXPECT_NEAR(fade->canvasGroup->Alpha(), 0, 1e-6);
}

TEST_F(Popups, BasePopupElementsGrowFromHalfEveryTime) {
    auto* element = Engine::RectTransform::Ensure(GameObject::Create("Card", panel->GameObject()));
    // The null entry stands for an unassigned slot in the list: opening and closing must pass over
    // it.
    popup->_elementRects = {element, nullptr};
    popup->OpenAnimation();
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0.5f);
    Run(0.45);
    EXPECT_FLOAT_EQ(element->LocalScale().x, 1);
    popup->CloseAnimation({});
    Run(0.6);
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0);
    // The closing left the element at scale 0. The second opening must set 0.5 itself and not grow
    // from whatever scale it finds.
    popup->OpenAnimation();
    EXPECT_FLOAT_EQ(element->LocalScale().x, 0.5f);
}

TEST_F(Popups, AnimatorOpeningRisesIntoPlaceIn07) {
    animator->OpenAnimation();
    EXPECT_FALSE(BackdropTakesTaps());
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 15);   // 25 below its place during the delay
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.98f);
    Run(0.3);
    EXPECT_FALSE(BackdropTakesTaps());
    EXPECT_GT(panel->AnchoredPosition().y, 15);
    // TimeUntil counts from its own call, so the 0.3 s already run is added back: about 0.4 s more
    // makes 0.7.
    EXPECT_NEAR(TimeUntil([&] { return BackdropTakesTaps(); }) + 0.3, 0.7, 0.015);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(content->Alpha(), 1);
    EXPECT_FLOAT_EQ(fade->canvasGroup->Alpha(), 1);
}

TEST_F(Popups, ClosingRightAfterOpeningResetsThenCloses) {
    animator->OpenAnimation();
    // 0.1 s is well inside the 0.7 s opening, so the closing has a live sequence to cut short.
    Run(0.1);
    int ended = 0;
    animator->CloseAnimation([&] { ++ended; });
    EXPECT_TRUE(BackdropTakesTaps());   // the killed opening reset the state
    EXPECT_NEAR(TimeUntil([&] { return ended > 0; }), 0.3, 0.015);
    Run(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 40);   // back at rest, invisible
    EXPECT_NEAR(content->Alpha(), 0, 1e-6);
    EXPECT_NEAR(fade->canvasGroup->Alpha(), 0, 1e-6);
}

TEST_F(Popups, CompletingTheOpeningPutsEverythingAtRest) {
    animator->OpenAnimation();
    Run(0.05);
    animator->CompleteAnimation();
    // No frame runs between CompleteAnimation and these checks, so the end state has to be in
    // place when the call returns.
    EXPECT_TRUE(BackdropTakesTaps());
    EXPECT_FLOAT_EQ(fade->canvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(content->Alpha(), 1);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);
}

TEST_F(Popups, TheRestingPlaceIsTakenOnce) {
    animator->OpenAnimation();
    Run(0.8);
    // Moves the panel between two openings. The second still ends at 40, not 300, because the
    // height taken by the first one is kept.
    panel->SetAnchoredPosition({10, 300});
    animator->OpenAnimation();
    Run(0.8);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 40);
}

TEST_F(Popups, ClosingBeforeAnyOpeningUsesThePanelsPlace) {
    int ended = 0;
    animator->CloseAnimation([&] { ++ended; });
    Run(0.1);
    // Looked at in mid-closing: with no opening before it to record a resting height, a height
    // still unset would spread through the motion as NaN.
    EXPECT_FALSE(std::isnan(panel->AnchoredPosition().y));
    Run(0.3);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(animator->RestingY(), 40);
}

TEST_F(Popups, ADestroyedAnimatorIsNotCalledBack) {
    animator->OpenAnimation();
    Run(0.1);
    Engine::DestroyImmediate(animator->GameObject());
    // Runs beyond the 0.7 s the opening would have lasted. The test passes by getting through
    // these frames; there is no value left to compare.
    Run(0.8);   // the tied sequence dies with the object, without touching it
    SUCCEED();
}

TEST_F(Popups, TheBackdropsOwnFlagIsPlain) {
    fade->SetIsInteractable(true);
    // Changes what the button accepts but not the Fade's flag, which stays true from the line
    // above.
    fade->OnInteractionChanged(false);
    EXPECT_TRUE(fade->IsInteractable());
    EXPECT_FALSE(BackdropTakesTaps());
    fade->SetInteractable(true);
    EXPECT_TRUE(BackdropTakesTaps());
}

}  // namespace
