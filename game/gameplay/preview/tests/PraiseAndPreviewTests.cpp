// Praise for long words (the text lists by length, the special text, the pulses and fade delays, the
// timeline on the manual clock) and the submitted preview looks of normal and daily levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/hud/CongratsView.h"
#include "game/gameplay/preview/WordSelectPreviewAnimator.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"

namespace {

using Quenor::Vibrations::VibrationPreset;
using Quenor::Vibrations::VibrationManager;

// Builds a praise view by hand with a normal and a special text, and clears the recorded haptics
// around each test so that pulses from one test do not count in another.
class PraiseTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        HapticsTesting::Reset();
        auto* root = Engine::GameObject::Create("Congrats");
        view = root->AddComponent<CongratsView>();
        view->_congratsText = MakeText(root, "Normal");
        view->_specialCongratsText = MakeText(root, "Special");
    }
    void TearDown() override {
        HapticsTesting::Reset();
        BoardTest::TearDown();
    }
    static CongratsText* MakeText(Engine::GameObject* parent, const char* name) {
        auto* go = Engine::GameObject::Create(name, parent);
        auto* c = go->AddComponent<CongratsText>();
        c->rect = Engine::RectTransform::Ensure(go);
        c->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
        c->_text = Engine::GameObject::Create("Text", go)->AddComponent<QuenorTMP>();
        // Both texts start switched off, so a test that finds one active knows the view turned it
        // on.
        go->SetActive(false);
        return c;
    }
    CongratsView* view = nullptr;
};

TEST_F(PraiseTest, TheTextListsFollowTheWordLength) {
    struct Case {
        int length;
        std::set<std::string> texts;
        float fadeDelay;
    } cases[] = {
        {5, {"Good!", "Nice!"}, 0.5f},          {6, {"Great!", "Well done!"}, 0.6f},
        {7, {"Excellent!", "Superb!"}, 0.7f},   {8, {"Amazing!", "Brilliant!"}, 0.8f},
        {9, {"Outstanding!"}, 1.0f},            {12, {"Outstanding!"}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::set<std::string> seen;
        // Two picks reach both entries of the longer lists. The single-text lists must answer the
        // same text for pick 1 as for pick 0, because this hook ignores the count it is given.
        for (int pick = 0; pick < 2; ++pick) {
            view->randomIndex = [pick](int) { return pick; };
            seen.insert(view->GetNormalText(c.length));
        }
        EXPECT_EQ(seen, c.texts);
        EXPECT_FLOAT_EQ(CongratsView::FadeDelay(c.length), c.fadeDelay);
    }
    // The last word: one of the 7-, 8- and 9-letter lists first, then one of its texts.
    std::vector<int> picks = {2, 0, 1};
    view->randomIndex = [&](int count) {
        int p = picks.front();
        // Every draw uses up one pick, so the list must hold at least as many as the view asks
        // for.
        picks.erase(picks.begin());
        return p % count;
    };
    EXPECT_EQ(view->GetSpecialText(), "Outstanding!");
    EXPECT_EQ(view->GetSpecialText(), "Superb!");
}

// The same five letters give a light pulse on Android and a medium one on the desktop, and longer
// words pulse harder.
TEST_F(PraiseTest, PulsesByLengthAndPlatform) {
    EXPECT_EQ(CongratsView::PraisePulse(5, "Android"), VibrationPreset::LightImpact);
    EXPECT_EQ(CongratsView::PraisePulse(6, "Android"), VibrationPreset::MediumImpact);
    EXPECT_EQ(CongratsView::PraisePulse(5, "Desktop"), VibrationPreset::MediumImpact);
    EXPECT_EQ(CongratsView::PraisePulse(9, "iOS"), VibrationPreset::HeavyImpact);
}

TEST_F(PraiseTest, TheNormalPraiseShowsPulsesAndFadesOnTheManualClock) {
    Quenor::Ostrel::PersistentData::Set<bool>("Vibration", true);
    // Index 1 selects the second text of the six-letter list.
    view->randomIndex = [](int) { return 1; };
    Engine::Sequence s = Engine::Tweens::Sequence();
    view->GetNormalAnimation(s, 6);
    CongratsText* praise = view->_congratsText;
    Advance(0.05f);
    EXPECT_TRUE(praise->GameObject()->ActiveSelf());
    // Six letters mean a medium pulse on a phone, which is why the heavy one is expected below.
    EXPECT_EQ(praise->_text->GetText(), "Well done!");
    // The desktop plays the next stronger preset than a phone.
    EXPECT_EQ(HapticsTesting::PlayedPulses(), std::vector<VibrationPreset>{VibrationPreset::HeavyImpact});
    // At 0.35 s the praise is fully in and its fade has not begun.
    Advance(0.3f);
    EXPECT_NEAR(praise->canvasGroup->Alpha(), 1.0f, 0.02f);
    EXPECT_NEAR(praise->GameObject()->LocalScale().x, 0.99f, 0.02f);
    // Fading from 0.6 s, gone at 0.8 s; then off with its alpha back at 1.
    Advance(0.35f);
    EXPECT_LT(praise->canvasGroup->Alpha(), 0.9f);
    // At 0.9 s the fade is over. The restored alpha matters for the next praise, which reuses the
    // same object.
    Advance(0.2f);
    EXPECT_FALSE(praise->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(praise->canvasGroup->Alpha(), 1.0f);

    // Vibration off when the sequence is built: no pulse.
    HapticsTesting::ClearPlayedPulses();
    Quenor::Ostrel::PersistentData::Set<bool>("Vibration", false);
    Engine::Sequence quiet = Engine::Tweens::Sequence();
    view->GetNormalAnimation(quiet, 5);
    // Runs well past the 0.5 s fade delay of a five-letter word, so a late pulse would be caught
    // too.
    Advance(1.0f);
    EXPECT_TRUE(HapticsTesting::PlayedPulses().empty());
    // Puts the setting back to the value the test began with.
    Quenor::Ostrel::PersistentData::Set<bool>("Vibration", true);
}

TEST_F(PraiseTest, TheSpecialPraiseStaysShown) {
    // Index 0 serves both draws: the 7-letter list, then its first text.
    view->randomIndex = [](int) { return 0; };
    Engine::Sequence s = Engine::Tweens::Sequence();
    view->GetSpecialAnimation(s);
    Advance(0.5f);
    EXPECT_TRUE(view->_specialCongratsText->GameObject()->ActiveSelf());
    EXPECT_EQ(view->_specialCongratsText->_text->GetText(), "Excellent!");
    EXPECT_NEAR(view->_specialCongratsText->canvasGroup->Alpha(), 1.0f, 0.01f);
}

// ---- the preview ----

class PreviewTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The board only brings the preview with it; the words are handed straight to the animator
        // and need not be spelled by its tiles.
        MakeBoard(2, 1, {{0, 0}, {1, 0}});
        preview = view->Preview();
        // A fatal failure during SetUp keeps the test body from running, so the tests can use
        // these pointers without checking again.
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->Point(), nullptr);
    }
    BoardPreview* preview = nullptr;
};

// One preview goes through three submissions in a row, each starting from the state the last one
// left.
TEST_F(PreviewTest, AHiddenPreviewPopsInAndShowsTheResult) {
    // Switched off to force the pop-in from scale 0 instead of the growth of a visible bubble.
    preview->GameObject()->SetActive(false);
    WordSelectPreviewAnimator animator;
    animator.boardView = view;
    animator.SetProperties("STAR", true, false, 4);
    animator.Animate();
    // Halfway through the 0.2 s pop-in, where the text must already be complete.
    Advance(0.1f);
    EXPECT_GT(preview->GameObject()->LocalScale().x, 0.1f);
    EXPECT_EQ(preview->GetText(), "STAR");
    Advance(0.2f);
    EXPECT_NEAR(preview->GameObject()->LocalScale().x, 1.0f, 0.01f);
    EXPECT_TRUE(preview->Point()->GameObject()->ActiveSelf());
    EXPECT_NEAR(preview->Point()->GameObject()->LocalScale().x, 1.0f, 0.01f);
    EXPECT_EQ(preview->Point()->Text()->GetText(), "4");

    // An invalid word next: the points bubble shrinks and goes.
    animator.SetProperties("STRA", false, false, 0);
    animator.Animate();
    // The points shrink in 0.1 s, but the callback that switches them off waits for the bubble's
    // 0.15 s size change as well.
    Advance(0.2f);
    EXPECT_FALSE(preview->Point()->GameObject()->ActiveSelf());
    // A word found before: its style, no points.
    animator.SetProperties("STAR", true, true, 4);
    animator.Animate();
    Advance(0.2f);
    EXPECT_FALSE(preview->Point()->GameObject()->ActiveSelf());
    EXPECT_EQ(preview->Background()->Color(), preview->GetStyle(SubmitState::AlreadyFound).PreviewBackgroundColor);
}

// Covers the visible path, on which the fader values below depend, since a pop-in does not touch
// the fader.
TEST_F(PreviewTest, AVisibleDailyPreviewKeepsItsScaleAndGrowsToTheWord) {
    preview->SetText("CA");
    preview->GameObject()->SetLocalScale({1, 1, 1});
    // The width for two letters, the lower bound for the growth sampled later.
    const float before = preview->RectTransform()->SizeDelta().x;
    DailyWordSelectPreviewAnimator animator;
    animator.boardView = view;
    animator.SetProperties("CATS", true, false, 0);
    animator.Animate();
    // Checked without advancing the clock, because daily setup switches the points off directly
    // and not in a callback.
    EXPECT_FALSE(preview->Point()->GameObject()->ActiveSelf());
    // The two letters there stay, the two added ones are written in.
    ASSERT_NE(preview->TextFader(), nullptr);
    // Two old letters out of four.
    EXPECT_FLOAT_EQ(preview->TextFader()->Value(), 0.5f);
    // A third of the way through the 0.15 s tweens, so width and writing must both lie strictly
    // between their ends.
    Advance(0.05f);
    EXPECT_FLOAT_EQ(preview->GameObject()->LocalScale().x, 1.0f);
    const float during = preview->RectTransform()->SizeDelta().x;
    EXPECT_GT(preview->TextFader()->Value(), 0.5f);
    EXPECT_LT(preview->TextFader()->Value(), 1.0f);
    // At 0.2 s in total, both tweens are over.
    Advance(0.15f);
    const float after = preview->RectTransform()->SizeDelta().x;
    EXPECT_GT(during, before);
    EXPECT_GT(after, during);
    EXPECT_FLOAT_EQ(preview->TextFader()->Value(), 1.0f);

    // Bold tags are no letters: three seen letters of six written in from half.
    preview->SetText("<b>CAT</b>");
    animator.SetProperties("<b>CATTLE</b>", true, false, 0);
    animator.Animate();
    EXPECT_FLOAT_EQ(preview->TextFader()->Value(), 0.5f);
    // A valid new word gets the correct-word colour in daily levels, where a normal level keeps
    // the selected style.
    EXPECT_EQ(preview->Background()->Color(), preview->GetStyle(SubmitState::CorrectWord).PreviewBackgroundColor);
}

}  // namespace
