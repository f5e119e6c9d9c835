// The home page's entrances on the manual clock: the opening's play button and its badge, the
// feature buttons row by row from the bottom, and the level-complete run with a finished painting.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "engine/render/SpriteAtlas.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/PaintingDisplay.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menukit/MenuFeatureButton.h"
#include "game/menu/MenuViews.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

// A feature button whose visual reactions are empty, so that nothing but the animator under test
// changes its scale.
class TestFeatureButton : public MenuFeatureButton {
public:
    void SetVisibilityPlayable() override {}
    void SetVisibilityLocked() override {}
    void PlayLockedClickAnimation() override {}
};

// Builds the home page's view from its template, without any context. The tests create the
// animators themselves and fill in their members by hand, then move the clock in small steps to
// just before and just after each expected moment.
class MenuAnimators : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        // The templates must be registered before the view can be instantiated by its path below.
        MainMenuTemplates::Register();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(canvas)->SetSizeDelta({375, 667});
        menu = Engine::Templates::Instantiate("MainMenu/MenuUIButtonView", canvas)->GetComponent<MenuUIButtonView>();
    }
    void TearDown() override {
        Engine::Templates::Reset();
        UiWidgetTest::TearDown();
    }
    // Makes a feature button whose visible part is a child object. The height is set on that
    // child, while the outer object keeps its default place. Rect and canvas group are assigned by
    // hand because no template fills them in here.
    TestFeatureButton* Feature(const char* name, float y) {
        auto* go = GameObject::Create(name, canvas);
        auto* feature = go->AddComponent<TestFeatureButton>();
        auto* inner = GameObject::Create("Button", go);
        Engine::RectTransform::Ensure(inner)->SetAnchoredPosition({0, y});
        auto* button = inner->AddComponent<BaseButtonView>();
        button->selfRectTransform = Engine::RectTransform::Ensure(inner);
        button->selfCanvasGroup = inner->AddComponent<Engine::CanvasGroup>();
        feature->button = button;
        return feature;
    }
    // Reads the inner button, the part that the entrance scales, and not the outer object.
    static float Scale(MenuFeatureButton* b) { return b->Button()->GameObject()->LocalScale().x; }
    void Run(double seconds) {
        // Steps of 0.01 s keep the checks close to the moments they surround. Summing 0.01 is not
        // exact, and without the small margin a sum that ends a hair under the target would run
        // one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Frame(0.01);
    }
    GameObject* canvas = nullptr;
    MenuUIButtonView* menu = nullptr;
};

TEST_F(MenuAnimators, TheOpeningPopsTheFeatureButtonsInRowByRowFromTheBottom) {
    auto* left = Feature("Left", -200);
    auto* right = Feature("Right", -200);
    auto* top = Feature("Top", 100);
    auto* hidden = Feature("Hidden", -300);
    hidden->GameObject()->SetActive(false);
    MainMenuOpeningAnimator animator;
    animator.MenuView = menu;
    // Deliberately out of order and with a null entry, so the grouping has to sort the rows and
    // skip what it cannot animate.
    animator.FeatureButtons = {top, left, nullptr, right, hidden};

    const auto groups = animator.GroupFeatureButtons();
    // Left and Right share the height -200 and form the lowest row at 0 s, Top follows at 0.1 s.
    // Hidden at -300 would have been a row of its own below them, had it not been inactive.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FLOAT_EQ(groups[0].startTime, 0);
    EXPECT_EQ(groups[0].buttons, (std::vector<MenuFeatureButton*>{left, right}));
    EXPECT_FLOAT_EQ(groups[1].startTime, 0.1f);
    EXPECT_EQ(groups[1].buttons, (std::vector<MenuFeatureButton*>{top}));

    animator.Animate();
    // Group times count from 0.1 s into the sequence: 0.1 s plus 0.1 s for the second row plus a 1
    // s pop makes 1.2 s.
    EXPECT_NEAR(animator.MainAnimation()->GetDuration(), 1.2f, 1e-3) << "the upper row's 1 s pop from 0.2 s";
    auto* play = menu->PlayButton()->GameObject();
    EXPECT_NEAR(play->LocalScale().x, 0.9f, 1e-5) << "the play button starts small";
    Run(0.05);
    // The start scale is already set while the row is still waiting for its turn.
    EXPECT_FLOAT_EQ(Scale(left), 0.8f);
    Run(0.1);   // 0.15 s: the lower row has started, the upper one not yet
    EXPECT_GT(Scale(left), 0.8f);
    EXPECT_GT(Scale(right), 0.8f);
    EXPECT_FLOAT_EQ(Scale(top), 0.8f);
    Run(0.1);   // 0.25 s
    EXPECT_GT(Scale(top), 0.8f);
    EXPECT_FLOAT_EQ(Scale(hidden), 1.0f) << "an inactive button is left alone";
    // Ends at 1.45 s, after the last pop, so the scales must be back to full size.
    Run(1.2);
    EXPECT_NEAR(play->LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(Scale(top), 1.0f, 1e-4);
}

TEST_F(MenuAnimators, ASingleFeatureButtonStartsAtATenthOfASecond) {
    auto* only = Feature("Only", 0);
    MainMenuOpeningAnimator animator;
    animator.MenuView = menu;
    animator.FeatureButtons = {only};
    const auto groups = animator.GroupFeatureButtons();
    ASSERT_EQ(groups.size(), 1u);
    // The group's own time is 0, yet the pop waits for the common tenth of a second. The steps
    // below stop at 0.09 s and 0.12 s, on either side of it.
    EXPECT_FLOAT_EQ(groups[0].startTime, 0);
    animator.Animate();
    Run(0.09);
    EXPECT_FLOAT_EQ(Scale(only), 0.8f);
    Run(0.03);
    EXPECT_GT(Scale(only), 0.8f);
}

TEST_F(MenuAnimators, ABadgeStaysHiddenUntilATenthThenPlaysItsEntrance) {
    PlayButtonView* play = menu->PlayButton();
    // The badge has to be in place before Animate, which hides it at once, before any frame has
    // run.
    play->SetBadgeForDifficulty(Difficulty::Hard);
    GameObject* badge = play->GetCurrentBadge()->GameObject();
    MainMenuOpeningAnimator animator;
    animator.MenuView = menu;
    animator.Animate();
    EXPECT_FALSE(badge->ActiveSelf());
    Run(0.08);
    EXPECT_FALSE(badge->ActiveSelf());
    // From 0.08 s to 0.12 s, across the moment at which the badge appears.
    Run(0.04);
    EXPECT_TRUE(badge->ActiveSelf());
    Run(0.6);
    // The cast gives access to the holder, which carries the scale of the entrance. It relies on
    // the play button using this badge type for Hard.
    EXPECT_NEAR(static_cast<DifficultyBadgeFloating*>(play->GetCurrentBadge())->holder->LocalScale().x, 1.0f, 1e-3);
}

TEST_F(MenuAnimators, ACompletedPaintingAddsTheSweepAHapticTickAndATenth) {
    HapticsTesting::Reset();
    // The painting card of the meta layer, with its progress bar and text.
    auto* cardObject = GameObject::Create("Card", canvas);
    // The card is put together by hand, with only the parts this test reads: picture, bar and
    // text.
    auto* card = cardObject->AddComponent<MenuPaintingView>();
    auto* paintingObject = GameObject::Create("Painting", cardObject);
    card->painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    card->painting->_artworkImage = GameObject::Create("Artwork", paintingObject)->AddComponent<Engine::Image>();
    card->progressSlider = GameObject::Create("Slider", cardObject)->AddComponent<Engine::Slider>();
    card->progressText = GameObject::Create("Progress", cardObject)->AddComponent<QuenorTMP>();
    AnimationComponentHelper helper;
    // The animator finds both views through this helper, which no running menu fills in here.
    helper.menuPaintingView = card;
    helper.menuUIButtonView = menu;

    // Both passes use the same card and play button. The second therefore starts from the first
    // one's end values, and Animate has to put the old label, bar and text back.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "the painting completes" : "one more step");
        auto model = std::make_shared<MenuLevelProgressionModel>();
        model->PaintingSprite = Engine::Sprites::Get("coastal_light_1_1");
        // Each pair holds the value shown at the start and the one shown at the end.
        model->LevelText = {"Level 4", "Level 5"};
        model->ProgressAmountText = {"3/5", complete ? "5/5" : "4/5"};
        model->ProgressSliderAmount = {0.6f, complete ? 1.0f : 0.8f};
        int sounds = 0, ends = 0;
        // The callbacks count calls instead of setting a flag, so a sound or an end reported twice
        // would be noticed.
        model->ProgressSoundCallback = [&sounds] { ++sounds; };
        model->AnimationEndCallback = [&ends] { ++ends; };
        // Chooses between the short run and the longer one with the sweep.
        model->ProgressReachedEnd = complete;
        LevelCompleteMainMenuAnimator animator;
        animator.menuLevelProgressionModel = model;
        animator.animationComponentHelper = &helper;
        animator.Animate();
        QuenorTMP* label = menu->PlayButton()->buttonText();
        EXPECT_EQ(label->GetText(), "Level 4");
        EXPECT_FLOAT_EQ(card->progressSlider->Value(), 0.6f);
        EXPECT_EQ(card->progressText->GetText(), "3/5");
        EXPECT_EQ(card->painting->_artworkImage->GetSprite(), model->PaintingSprite);
        // 0.5 s delay, then 0.2 s down: the label turns at 0.7 s.
        Run(0.68);
        EXPECT_EQ(label->GetText(), "Level 4");
        // From 0.68 s to 0.72 s, across the turn of the label.
        Run(0.04);
        EXPECT_EQ(label->GetText(), "Level 5");
        // The bar starts at 1.0 s of the sequence (1.5 s in all) with its sound and text.
        Run(0.76);
        EXPECT_EQ(sounds, 0);
        // From 1.48 s to 1.52 s: 0.5 s of delay plus 1.0 s of sequence put the sound at 1.5 s.
        Run(0.04);
        EXPECT_EQ(sounds, 1);
        EXPECT_EQ(card->progressText->GetText(), complete ? "5/5" : "4/5");
        Run(0.6);
        EXPECT_NEAR(card->progressSlider->Value(), complete ? 1.0f : 0.8f, 1e-4);
        // Now at 2.12 s; the end comes at 2.1 s, or 3.0 s after the sweep (0.8 s) and 0.1 s more.
        if (complete) {
            EXPECT_EQ(ends, 0);
            // Reaches 2.96 s and must still be waiting, as the end lies at 2.1 + 0.8 + 0.1 = 3.0
            // s. The next step goes on to 3.02 s.
            Run(0.84);
            EXPECT_EQ(ends, 0);
            Run(0.06);
        }
        EXPECT_EQ(ends, 1);
        // One pulse belongs to a completed painting and none to an ordinary step. The list is
        // emptied afterwards so that each pass counts only its own.
        EXPECT_EQ(HapticsTesting::PlayedPulses().size(), complete ? 1u : 0u);
        HapticsTesting::ClearPlayedPulses();
    }
}

}  // namespace
