// The exhibit section's appear styles and cross-fade, and the claim and info popups' appear and close
// timelines, played on the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "architecture/view/Button.h"
#include "game/meta/CollectibleInfoAnimators.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"

namespace {

using Engine::GameObject;
using Config = CollectibleInfoSectionAnimator::AnimationConfig;

// A section with every text row, a backdrop, a panel, a claim or close button and a drag handler.
class Popup : public ScrollTesting::ScrollTest {
protected:
    // The popup is wired field by field, so each test can hand the animators just the parts it
    // wants. The body text gets a fader and the name text does not, which is what gives the
    // typewriter test its fallback case.
    void SetUp() override {
        ScrollTest::SetUp();
        section = GameObject::Create("Section", canvas)->AddComponent<CollectibleInfoSection>();
        section->_rectTransform = Rect("SectionRect", canvas, {0, 0}, {300, 300});
        section->_nameText = Text("Name");
        section->_artistGroup = GameObject::Create("ArtistRow", canvas);
        section->_artistText = Text("Artist", section->_artistGroup);
        section->_bodyText = Text("Body");
        section->_bodyTextFader = section->_bodyText->GameObject()->AddComponent<TMPTextFader>();
        section->_bodyTextFader->textComponent = section->_bodyText;
        section->_dateText = Text("Date");
        section->_locationGroup = Rect("LocationRow", canvas, {0, 0}, {300, 20})->GameObject();
        section->_locationText = Text("Location", section->_locationGroup);

        auto* backdrop = Rect("Fade", canvas, {0, 0}, {400, 400})->GameObject();
        backdrop->AddComponent<Engine::Image>();
        fade = backdrop->AddComponent<::Fade>();
        fade->canvasGroup = backdrop->AddComponent<Engine::CanvasGroup>();
        fade->button = backdrop->AddComponent<Quenor::Kelvar::Button>();
        panel = Rect("Panel", canvas, {0, 0}, {400, 400})->GameObject()->AddComponent<Engine::CanvasGroup>();
        button = Button("Button");
        other = Button("Share");

        auto* drag = Rect("Description", canvas, {0, 0}, {300, 100})->GameObject();
        dragHandler = drag->AddComponent<ViewportDragHandler>();
        dragHandler->_canvasGroup = drag->AddComponent<Engine::CanvasGroup>();
        // Switched on beforehand, so a drag handler found off right after PlayAppear must have
        // been turned off by it.
        dragHandler->Enable();
        data = {"Harbour at Dawn", "", "Boats come home.", "", "1874", "Lisbon"};
    }
    QuenorTMP* Text(const char* name, GameObject* parent = nullptr) {
        return Rect(name, parent ? parent : canvas, {0, 0}, {300, 20})->GameObject()->AddComponent<QuenorTMP>();
    }
    BaseButtonView* Button(const char* name) {
        auto* go = Rect(name, canvas, {0, 0}, {80, 40})->GameObject();
        auto* view = go->AddComponent<BaseButtonView>();
        view->selfCanvasGroup = go->AddComponent<Engine::CanvasGroup>();
        return view;
    }
    // Plays the manual clock up to `t` seconds after the start.
    void RunTo(double t) {
        // t is absolute, counted from the last time clock was 0: RunTo(0.2) and then RunTo(0.35)
        // plays 15 more frames of 0.01 s. A t already reached plays nothing, and the 1e-6 keeps
        // rounding in the summed steps from adding a frame.
        while (clock + 1e-6 < t) {
            Frame(0.01);
            clock += 0.01;
        }
    }
    static float Alpha(const QuenorTMP* text) { return text->Color().a; }
    // Both conditions count: a handler that is enabled while its canvas group still refuses input
    // is reported as off.
    bool DragOn() const { return dragHandler->IsEnabled() && dragHandler->CanvasGroup()->Interactable(); }

    CollectibleInfoSection* section = nullptr;
    ::Fade* fade = nullptr;
    Engine::CanvasGroup* panel = nullptr;
    BaseButtonView* button = nullptr;
    BaseButtonView* other = nullptr;
    ViewportDragHandler* dragHandler = nullptr;
    CollectibleInfoSectionData data;
    // The fixture's own time, not the engine's. A test that starts a second timeline sets it back
    // to 0, or its next RunTo calls would play too few frames or none.
    double clock = 0;
};

// Each step is sampled about 0.05 s before and after it is due: the button is off at 0.45 and on
// at 0.55, the drag handler off at 1.05 and on at 1.15. Moving a step by a tenth of a second in
// the animator therefore fails here.
TEST_F(Popup, ClaimAppearShowsTheButtonAtHalfASecondAndTheDragHandlerAtOnePointOne) {
    CollectibleClaimPopupAnimator::AppearParams p{section, data, nullptr, fade, button, dragHandler};
    CollectibleClaimPopupAnimator::PlayAppear(p);
    EXPECT_FALSE(button->GameObject()->ActiveSelf());
    EXPECT_FALSE(DragOn());
    EXPECT_FALSE(fade->button->Interactable());
    RunTo(0.35);
    EXPECT_NEAR(fade->canvasGroup->Alpha(), 1, 1e-4f) << "the backdrop in over 0.3 s";
    // A fully visible backdrop does not yet take taps; its button comes on only between 0.35 and
    // 0.45.
    EXPECT_FALSE(fade->button->Interactable());
    RunTo(0.45);
    EXPECT_TRUE(fade->button->Interactable());
    EXPECT_FALSE(button->GameObject()->ActiveSelf());
    RunTo(0.55);
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    EXPECT_GT(button->SelfCanvasGroup()->Alpha(), 0);
    RunTo(1.05);
    EXPECT_FALSE(DragOn());
    RunTo(1.15);
    EXPECT_TRUE(DragOn()) << "even while the button still fades";
    EXPECT_LT(button->SelfCanvasGroup()->Alpha(), 1);
    EXPECT_TRUE(section->_nameText->GameObject()->ActiveSelf());
    EXPECT_FALSE(section->_artistGroup->ActiveSelf()) << "no artist: its row stays hidden";
}

TEST_F(Popup, ATapCompletesTheClaimAppearAndTheCloseTakesSevenTenths) {
    CollectibleClaimPopupAnimator::AppearParams p{section, data, nullptr, fade, button, dragHandler};
    Engine::Sequence s = CollectibleClaimPopupAnimator::PlayAppear(p);
    RunTo(0.2);
    // The argument asks for the callbacks on the way to run as well. Showing the button and
    // enabling the drag handler are switches, not tweened values, so a jump to the end values
    // alone would not bring them about.
    s.Complete(true);
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(button->SelfCanvasGroup()->Alpha(), 1);
    EXPECT_TRUE(DragOn());
    EXPECT_TRUE(fade->button->Interactable());
    EXPECT_FLOAT_EQ(Alpha(section->_nameText), 1);
    EXPECT_FLOAT_EQ(section->_bodyTextFader->Value(), 1);

    // The appear was not given the panel, so its alpha is set here to give the close a known
    // start. Otherwise the check for 0 could pass without any fade.
    panel->SetAlpha(1);
    clock = 0;
    Engine::Sequence close = CollectibleClaimPopupAnimator::PlayClose(panel, fade);
    EXPECT_FALSE(fade->button->Interactable());
    EXPECT_NEAR(close.Duration(), 0.7f, 1e-4f);
    // The two fades end apart: the panel is gone by 0.5 while the backdrop is still visible, and
    // the backdrop follows by 0.7. Each sample lies just past the end it checks.
    RunTo(0.51);
    EXPECT_NEAR(panel->Alpha(), 0, 1e-4f);
    EXPECT_GT(fade->canvasGroup->Alpha(), 0);
    RunTo(0.72);
    EXPECT_NEAR(fade->canvasGroup->Alpha(), 0, 1e-4f);
    EXPECT_FALSE(close.IsActive());
}

TEST_F(Popup, InfoAppearCompletedAtOnceEnablesTheDragHandlerThenReports) {
    bool complete = false, dragOnFirst = false;
    CollectibleInfoPopupAnimator::AppearParams p;
    p.Section = section;
    p.SectionData = data;
    p.Fade = fade;
    p.CloseButton = button;
    p.ShareButton = other;
    p.DragHandler = dragHandler;
    p.OnAppearComplete = [&] {
        complete = true;
        // Read inside the callback, because once Complete has returned the handler is on whichever
        // of the two came first.
        dragOnFirst = DragOn();
    };
    p.SectionConfigOverride = CollectibleInfoSectionAnimator::CuratorsSelectionDefault;
    Engine::Sequence s = CollectibleInfoPopupAnimator::PlayAppear(p);
    RunTo(0.1);
    s.Complete(true);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(dragOnFirst);
    for (BaseButtonView* b : {button, other}) {
        EXPECT_TRUE(b->GameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(b->SelfCanvasGroup()->Alpha(), 1);
    }
    EXPECT_TRUE(fade->button->Interactable());
}

TEST_F(Popup, InfoAppearPutsTheTextsInPlaceByOnePointOneAndTheButtonsByOnePointFive) {
    CollectibleInfoPopupAnimator::AppearParams p;
    p.Section = section;
    p.SectionData = data;
    p.Fade = fade;
    // No share button, drag handler or completion callback is set in this test, so the appear has
    // to work with those left at their defaults.
    p.CloseButton = button;
    // The times checked below go with this section config; another one may place the texts
    // differently.
    p.SectionConfigOverride = CollectibleInfoSectionAnimator::CuratorsSelectionDefault;
    CollectibleInfoPopupAnimator::PlayAppear(p);
    RunTo(0.05);
    EXPECT_FALSE(section->_nameText->GameObject()->ActiveSelf());
    // One frame past 1.1, when the texts have to be done. The close button is then still in the
    // middle of its fade and finishes by 1.5.
    RunTo(1.11);
    for (QuenorTMP* text : {section->_nameText, section->_dateText, section->_locationText})
        EXPECT_NEAR(Alpha(text), 1, 1e-3f) << text->GameObject()->Name();
    EXPECT_NEAR(section->_bodyTextFader->Value(), 1, 1e-3f);
    EXPECT_TRUE(section->_locationGroup->ActiveSelf());
    EXPECT_LT(button->SelfCanvasGroup()->Alpha(), 1);
    RunTo(1.51);
    EXPECT_NEAR(button->SelfCanvasGroup()->Alpha(), 1, 1e-3f);
}

TEST_F(Popup, WithoutLocationFadeTheLocationShowsAtOnceAndKeepsItsAlpha) {
    Engine::Color c = section->_locationText->Color();
    // 0.6 is neither end of a fade, so an animator that wrote 0 or 1 to the location text would be
    // noticed.
    c.a = 0.6f;
    section->_locationText->SetColor(c);
    // Hidden first, so the row can be active afterwards only because PlayAppearFade switched it
    // on.
    section->_locationGroup->SetActive(false);
    auto s = CollectibleInfoSectionAnimator::PlayAppearFade(section, data, Config::HeritageDefault);
    ASSERT_TRUE(s);
    EXPECT_TRUE(section->_locationGroup->ActiveSelf());
    EXPECT_TRUE(section->_locationText->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(section->_locationText), 0.6f);
    EXPECT_FALSE(section->_nameText->GameObject()->ActiveSelf()) << "the others wait for their delay";
    // Without a section there is nothing to animate and the result is empty, so callers have to
    // test it before using it.
    EXPECT_FALSE(CollectibleInfoSectionAnimator::PlayAppearFade(nullptr, data, Config::HeritageDefault));
}

TEST_F(Popup, TypewriterWritesTheNameAndRaisesItFallingBackToAFadeWithoutAFader) {
    auto* nameRect = Engine::RectTransform::Of(section->_nameText->GameObject());
    // The resting height is read before the call, because the start puts the name 5 lower at once.
    // The rise has to end at this value, wherever the layout had placed the name.
    const float y = nameRect->AnchoredPosition().y;
    auto s = CollectibleInfoSectionAnimator::PlayAppearTypewriter(section, data, Config::StatueInfoModeDefault);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(nameRect->AnchoredPosition().y, y - 5);
    EXPECT_FLOAT_EQ(Alpha(section->_nameText), 0) << "no name fader: the plain fade";
    RunTo(0.9);
    EXPECT_GT(Alpha(section->_nameText), 0);
    EXPECT_GT(nameRect->AnchoredPosition().y, y - 5);
    RunTo(3.0);
    EXPECT_NEAR(nameRect->AnchoredPosition().y, y, 1e-3f);
    EXPECT_NEAR(Alpha(section->_nameText), 1, 1e-3f);

    // Once the name has a fader, the same call takes the other path: the colour's alpha stays at 1
    // from the start and the fader's value runs from 0 to 1 instead.
    section->_nameTextFader = section->_nameText->GameObject()->AddComponent<TMPTextFader>();
    section->_nameTextFader->textComponent = section->_nameText;
    clock = 0;
    CollectibleInfoSectionAnimator::PlayAppearTypewriter(section, data, Config::StatueInfoModeDefault);
    EXPECT_FLOAT_EQ(Alpha(section->_nameText), 1) << "written by its fader";
    EXPECT_FLOAT_EQ(section->_nameTextFader->Value(), 0);
    RunTo(1.5);
    EXPECT_NEAR(section->_nameTextFader->Value(), 1, 1e-3f);
}

TEST_F(Popup, CrossFadeSwapsTheTextsAtFourTenthsAndFadesTheNewOnesIn) {
    auto s = CollectibleInfoSectionAnimator::PlayAppearFade(section, data, Config::CollectiblePopupDefault);
    // The appear is completed first so that the cross-fade starts from fully shown texts.
    // Otherwise an alpha below 0.5 at 0.35 s would also hold for texts that had never appeared.
    s->Complete(true);
    const CollectibleInfoSectionData next{"Quiet Room", "", "A chair by the window.", "", "1901", ""};
    clock = 0;
    auto update = CollectibleInfoSectionAnimator::PlayUpdateFade(section, next, Config::CollectiblePopupDefault);
    ASSERT_TRUE(update);
    // The samples lie on either side of the swap at 0.4 s: at 0.35 the old name is still set but
    // mostly faded, at 0.45 the new one is in place. Swapping earlier would change the words while
    // they can still be read.
    RunTo(0.35);
    EXPECT_EQ(section->_nameText->GetText(), "Harbour at Dawn");
    EXPECT_LT(Alpha(section->_nameText), 0.5f);
    EXPECT_LT(section->_bodyTextFader->Value(), 0.5f) << "written back";
    RunTo(0.45);
    EXPECT_EQ(section->_nameText->GetText(), "Quiet Room");
    EXPECT_FALSE(section->_locationGroup->ActiveSelf()) << "no location now";
    // The update is stored in the section as well as returned, so code that has only the section
    // can still get at the running sequence.
    EXPECT_EQ(section->ActiveSequence, *update) << "the section keeps the running one";
    RunTo(1.65);
    EXPECT_NEAR(Alpha(section->_nameText), 1, 1e-3f);
    EXPECT_NEAR(section->_bodyTextFader->Value(), 1, 1e-3f);
}

}  // namespace
