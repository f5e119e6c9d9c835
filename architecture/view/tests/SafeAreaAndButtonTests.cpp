/*
 * Checks how a safe-area adjuster turns screen and safe-area pixels into anchors, and how a button
 * turns pointer, submit and group changes into events and states. Both fixtures build a small
 * object tree under a canvas on top of the shared view fixture, whose fake device data and fake
 * bottom area the tests alter. Anchor results are fractions of the screen, so expected values are
 * written as pixels divided by the screen height. Button tests push events through a real event
 * system and compare what the subscribed callbacks recorded. The screen must be chosen before an
 * adjuster is made, because the adjuster is calculated while it is being made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/view/Button.h"
#include "architecture/view/SafeAreaAdjuster.h"
#include "architecture/view/tests/ViewTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace Quenor::Kelvar;

namespace ViewTesting {
namespace {

class SafeAreaTest : public ViewTest {
protected:
    // Builds a canvas with one adjuster below it. The rectangle is added first because adding the
    // adjuster already runs a calculation that needs it. That first run sees the default flags, so
    // the explicit Calculate at the end is what applies banner and iphone.
    SafeAreaAdjuster* Make(bool banner = false, bool iphone = false) {
        auto* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        auto* go = Engine::GameObject::Create("Safe", canvasObject);
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        auto* a = go->AddComponent<SafeAreaAdjuster>();
        a->isBannerAreaEnabled = banner;
        a->isScaleForIphone = iphone;
        a->Calculate();
        return a;
    }
    static Engine::RectTransform* RectOf(SafeAreaAdjuster* a) { return Engine::RectTransform::Of(a->GameObject()); }
};

// The safe area spans 102 to 102 + 2202 = 2304 of 2436 pixels, which gives the two y anchors. A
// banner share of 0.1 lifts the bottom by 0.1 * 2202 = 220.2 to 322.2 and leaves the top alone.
// With the iphone flag set as well, the bottom anchor drops to 0 in spite of the banner.
TEST_F(SafeAreaTest, NotchedScreenAnchorsAndTheBannerStrip) {
    NotchedPhone();
    auto* plain = Make();
    EXPECT_FLOAT_EQ(RectOf(plain)->AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(RectOf(plain)->AnchorMin().y, 102.0f / 2436);
    EXPECT_FLOAT_EQ(RectOf(plain)->AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(RectOf(plain)->AnchorMax().y, 2304.0f / 2436);
    bottom->relative = 0.1f;
    auto* banner = Make(true);
    EXPECT_NEAR(RectOf(banner)->AnchorMin().y, 322.2f / 2436, 1e-6f);
    EXPECT_FLOAT_EQ(RectOf(banner)->AnchorMax().y, 2304.0f / 2436);
    auto* iphone = Make(true, true);
    EXPECT_FLOAT_EQ(RectOf(iphone)->AnchorMin().y, 0);
    // With zero offsets the rectangle covers exactly the safe part of the canvas.
    auto c = RectOf(plain)->GetWorldCorners();
    EXPECT_NEAR(c[0].y, 102, 1e-2f);
    EXPECT_NEAR(c[2].y, 2304, 1e-2f);
}

// The share is taken of the safe height, not of the screen: 102 + 2202 * 0.2 = 542.4 pixels. No
// Calculate is called here, so the new anchors can only come from the listeners. The count of 2
// shows that the destroyed adjuster removed its own listener.
TEST_F(SafeAreaTest, BottomAreaChangeReappliesEveryLiveAdjuster) {
    NotchedPhone();
    auto* a = Make(true);
    auto* b = Make(true);
    auto* gone = Make(true);
    Engine::DestroyImmediate(gone->GameObject());
    bottom->Change(0.2f);
    const float expected = (102 + 2202 * 0.2f) / 2436;
    EXPECT_NEAR(RectOf(a)->AnchorMin().y, expected, 1e-6f);
    EXPECT_NEAR(RectOf(b)->AnchorMin().y, expected, 1e-6f);
    EXPECT_EQ(bottom->persistent.Count(), 2u);
}

// The scale is the safe height over the screen height, 2202 / 2436, or about 0.904.
TEST_F(SafeAreaTest, AutoScaleShrinksByTheSafeHeightShare) {
    NotchedPhone();
    auto* a = Make();
    a->isAutoScale = true;
    a->Calculate();
    const float s = 2202.0f / 2436;
    EXPECT_FLOAT_EQ(a->GetHeightRate(), s);
    EXPECT_FLOAT_EQ(RectOf(a)->LocalScale().x, s);
}

TEST_F(SafeAreaTest, WithoutARectangleCalculateFails) {
    auto* go = Engine::GameObject::Create("NoRect");
    // Awake runs Calculate: the failure is logged by the lifecycle; an explicit call throws.
    auto* a = go->AddComponent<SafeAreaAdjuster>();
    ASSERT_NE(a, nullptr);
    EXPECT_THROW(a->Calculate(), std::bad_cast);
}

TEST_F(SafeAreaTest, AnEmptyDeviceSafeAreaFallsBackToTheEngines) {
    Quenor::Kelvar::Ostrel::NativeData::Reset();   // the placeholder answers an empty area
    // On the 1000 x 2000 screen this area runs from y = 100 to 1900, hence anchors of 0.05 and
    // 0.95.
    Engine::Application::SetSafeArea(Engine::Rect(0, 100, 1000, 1800));
    auto* a = Make();
    EXPECT_FLOAT_EQ(RectOf(a)->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(RectOf(a)->AnchorMax().y, 0.95f);
}

// ---- Button ----

class ButtonTest : public ViewTest {
protected:
    // Places a 200 x 100 button under a canvas with a raycaster, so that pointer events reach it
    // by hit testing. The recorders are attached before the first frame, so states may already
    // hold entries from Start; tests that compare the whole list clear it first.
    void SetUp() override {
        ViewTest::SetUp();
        auto* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        es = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto* go = Engine::GameObject::Create("Button", canvasObject);
        go->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
        go->AddComponent<Engine::Image>();
        button = go->AddComponent<Button>();
        for (auto [d, name] : {std::pair{&button->ButtonClickEvent, "click"}, {&button->PointerDownEvent, "down"},
                               {&button->PointerUpEvent, "up"}, {&button->PointerEnterEvent, "enter"},
                               {&button->PointerExitEvent, "exit"}, {&button->SelectEvent, "select"},
                               {&button->DeselectEvent, "deselect"}}) {
            // A structured binding cannot be captured by a lambda in C++17, so the name is copied
            // into an ordinary variable that each callback then owns.
            std::string n = name;
            *d += Callback<>([this, n] { log.push_back(n); });
        }
        button->ButtonStateChangedEvent += Callback<Button::State>([this](Button::State s) { states.push_back(s); });
        Frame();   // Start
    }
    // Sends a press and a release at the same point, the centre of the 1000 x 2000 screen, with no
    // frame between them. No exit event follows, since the pointer never leaves the button.
    void Tap(int id = -1) {
        Engine::PointerEvent e;
        e.pointerId = id;
        e.position = {500, 1000};
        e.phase = Engine::PointerPhase::Down;
        es->ProcessPointerEvent(e);
        e.phase = Engine::PointerPhase::Up;
        es->ProcessPointerEvent(e);
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }

    Engine::EventSystem* es = nullptr;
    Button* button = nullptr;
    std::vector<std::string> log;
    std::vector<Button::State> states;
};

TEST_F(ButtonTest, ClickRaisesTheEventsInOrder) {
    Tap();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "select", "down", "up", "click"}));
    EXPECT_EQ(button->CurrentState(), Button::State::Selected);
}

// The plain flag is tested before the checker, so a checker with side effects or a high cost is
// not run for a button that is switched off.
TEST_F(ButtonTest, NotInteractableNeverAsksTheCheckerAndNeverClicks) {
    int asked = 0;
    button->SetInteractableChecker([&] { ++asked; return true; });
    button->SetInteractable(false);
    Tap();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Count("click"), 0);
    EXPECT_EQ(Count("down"), 1);   // pointer events come whether or not it is interactable
    EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
}

// The checker's answer also shows through Interactable(), not just in the suppressed click.
TEST_F(ButtonTest, CheckerVetoesClicksButNotPointerEvents) {
    button->SetInteractableChecker([] { return false; });
    Tap();
    EXPECT_EQ(Count("click"), 0);
    EXPECT_EQ(Count("down"), 1);
    EXPECT_EQ(Count("up"), 1);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(ButtonTest, SecondaryButtonDoesNotClick) {
    Tap(Engine::PointerEvent::MouseId(1));
    EXPECT_EQ(Count("click"), 0);
}

// The group sits on the canvas, one level above the button, and still blocks it. Press() obeys the
// same rule as a pointer click, so calling it from code does not get round a disabled group.
TEST_F(ButtonTest, InteractableThroughParentGroups) {
    button->GameObject()->Parent()->AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(button->Interactable());
    button->Press();
    EXPECT_EQ(Count("click"), 0);
}

TEST_F(ButtonTest, SubmitClicksOnceShowsPressedThenTheCurrentStateAfterTheFade) {
    es->SetSelectedGameObject(button->GameObject());
    // Selecting the button has already reported states; dropping them leaves only what the submit
    // causes.
    states.clear();
    es->SendSubmit();
    EXPECT_EQ(Count("click"), 1);
    EXPECT_EQ(states, (std::vector<Button::State>{Button::State::Pressed}));
    Frame(0.05);
    EXPECT_EQ(states.size(), 1u);   // the fade (0.1 s of real time) has not passed
    // The two frames add up to 0.11 s, just past the fade. The button is still the selected
    // object, so it settles on Selected and not on Normal.
    Frame(0.06);
    EXPECT_EQ(states, (std::vector<Button::State>{Button::State::Pressed, Button::State::Selected}));
}

TEST_F(ButtonTest, AThrowingSubscriberIsLoggedAndTheOthersRun) {
    // Removes the fixture's click recorder, so the log shows only whether the second subscriber
    // ran after the first one threw.
    button->ButtonClickEvent.Clear();
    button->ButtonClickEvent += Callback<>([] { throw std::runtime_error("subscriber failed"); });
    button->ButtonClickEvent += Callback<>([this] { log.push_back("second"); });
    button->Press();
    EXPECT_EQ(Count("second"), 1);
    button->ResetAllListeners();
    log.clear();
    Tap();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ViewTesting

namespace ViewTesting {
namespace {

// The state follows the group within the SetInteractable call, with no frame in between. The
// button was never selected here, so it returns to Normal.
TEST_F(ButtonTest, AGroupTurningNonInteractableShowsTheDisabledState) {
    auto* group = button->GameObject()->Parent()->AddComponent<Engine::CanvasGroup>();
    states.clear();
    group->SetInteractable(false);
    EXPECT_EQ(states, (std::vector<Button::State>{Button::State::Disabled}));
    group->SetInteractable(true);
    EXPECT_EQ(states, (std::vector<Button::State>{Button::State::Disabled, Button::State::Normal}));
}

}  // namespace
}  // namespace ViewTesting
