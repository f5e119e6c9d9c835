// Buttons: press, release and click through the control's events, the spam guard, input blocking,
// the default behaviour's scale, sounds and haptics, the complex squash, and toggle groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/InteractionManager.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/ToggleGroup.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;
using Quenor::Kelvar::Callback;

// Writes clicks, sounds and haptic pulses into one comma-separated string, so a single comparison
// checks both what happened and in which order.
class Buttons : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        // Both clips are replaced by callbacks that only log, so a sound shows up in `events` at
        // the moment it is asked for.
        ButtonSounds::Install({[this] { Put("pressClip"); }, [this] { Put("releaseClip"); }});
    }
    std::string Now() {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", Engine::Time::UnscaledTime() - start);
        return buf;
    }
    // Haptic pulses land in the facade's record; each is logged where it happened.
    void Put(std::string s) {
        // Pulses recorded since the last entry happened before `s`, so they are written first. On
        // a press, "press" is logged, then the pulse is played, and the call for "pressClip"
        // writes "haptic" ahead of its own name.
        TakePulses();
        if (!events.empty()) events += ",";
        events += s;
    }
    void TakePulses() {
        for (auto p : HapticsTesting::PlayedPulses()) {
            if (!events.empty()) events += ",";
            // The question mark makes a comparison fail when a pulse of another preset is played.
            events += p == ButtonHapticPreset::LightSelection ? "haptic" : "haptic?";
        }
        // Without clearing, the next call would log the same pulses again.
        HapticsTesting::ClearPlayedPulses();
    }
    struct Made {
        GameObject* go;
        Quenor::Kelvar::Button* control;
        BaseButtonView* view;
        DefaultButtonAnimationBehavior* behaviour;
    };
    // Wires the parts by hand but does not initialise the view, so a test can still change the
    // behaviour or register the view with the manager first.
    Made MakeButton() {
        auto* go = GameObject::Create("Play");
        auto* rect = Engine::RectTransform::Ensure(go);
        rect->SetSizeDelta({200, 80});
        Made m{go, go->AddComponent<Quenor::Kelvar::Button>(), go->AddComponent<BaseButtonView>(),
               go->AddComponent<DefaultButtonAnimationBehavior>()};
        m.view->button = m.control;
        m.view->selfRectTransform = rect;
        m.behaviour->targetRectTransform = rect;
        // The null entry checks that the view copes with an empty slot in its list.
        m.view->_buttonAnimationBehaviors = {m.behaviour, nullptr};
        return m;
    }
    // The model carries one click action from its constructor plus a press and a release listener.
    // Its text "Play" is what the view writes to a label.
    BaseButtonModel Model() {
        BaseButtonModel model(Callback<>([this] { Put("click"); }), "Play");
        model.OnPress += Callback<>([this] { Put("press"); });
        model.OnRelease += Callback<>([this] { Put("release"); });
        return model;
    }
    // Runs frames of 10 ms for `seconds`.
    void Advance(double seconds) {
        // Rounded rather than truncated, so a quotient just below a whole number does not lose a
        // frame: 0.12 s runs 12 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.01)); i < n; ++i) Frame(0.01);
    }

    std::string events;
    double start = 0;
    InteractionManager manager;
};

TEST_F(Buttons, EventsGiveActionsSoundsAndHaptics) {
    struct Case {
        const char* name;
        const char* steps;   // P press, C click (pointer up over it), X pointer exit, B block / U unblock
                             // its category, N make it non-interactable, digits: tens of ms to wait
        bool soundOnPress;
        const char* expected;
    };
    // In the spam case the clicks fall at 10 ms and 70 ms, only 60 ms apart. The first press's
    // release clip is still waiting then and sounds after the second press, hence its late place
    // in the string. In the next case the clicks fall at 10 ms and 110 ms, and both count. Leaving
    // the button, blocking it or making it non-interactable while pressed gives "release" followed
    // by the press clip, not the release clip.
    const Case cases[] = {
        {"press and lift", "P3C9", true, "press,haptic,pressClip,click,haptic,releaseClip"},
        {"press without its clip", "P3C9", false, "press,haptic,click,haptic,releaseClip"},
        {"drag out", "P3X9", true, "press,haptic,pressClip,release,pressClip"},
        {"click without press", "C9", true, ""},
        // The second press is taken; its click comes too soon and is ignored, so the exit releases.
        {"spam within 0.1 s", "P1C5P1C9X", true, "press,haptic,pressClip,click,haptic,press,haptic,pressClip,releaseClip,release,pressClip"},
        {"second click after 0.1 s", "P1C9P1C", true,
         "press,haptic,pressClip,click,haptic,releaseClip,press,haptic,pressClip,click,haptic,releaseClip"},
        {"blocked category", "BP1C1X", true, ""},
        {"blocked while pressed", "P1B1C", true, "press,haptic,pressClip,release,pressClip"},
        {"unblocked again", "B1UP1C", true, "press,haptic,pressClip,click,haptic,releaseClip"},
        {"made non-interactable while pressed", "P1N1X", true, "press,haptic,pressClip,release,pressClip"},
    };
    for (const Case& c : cases) {
        // A new button for each case, so no press or spam guard carries over from the one before.
        Made b = MakeButton();
        b.behaviour->playSoundOnPress = c.soundOnPress;
        manager.RegisterClickable(b.view, ClickCategory::Menu);
        BaseButtonModel model = Model();
        b.view->InitializeButton(model);
        // Drops anything logged during setup; only the steps count.
        events.clear();
        start = Engine::Time::UnscaledTime();
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
                case 'P': b.control->PointerDownEvent(); break;
                case 'C': b.control->ButtonClickEvent(); break;
                case 'X': b.control->PointerExitEvent(); break;
                case 'B': manager.SetCategoryBlocked(ClickCategory::Menu, true); break;
                case 'U': manager.SetCategoryBlocked(ClickCategory::Menu, false); break;
                case 'N': b.view->SetInteractable(false); break;
                // A digit is a wait: '3' runs three frames of 10 ms.
                default: Advance((*s - '0') * 0.01);
            }
        }
        // Gives a delayed release clip time to sound when the steps end on a click, as in
        // "P1C9P1C".
        Advance(0.1);
        // Picks up pulses played after the last logged entry, which no later Put would write.
        TakePulses();
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_EQ(b.control->Interactable(), *c.steps != 'N' && std::string(c.steps).find('N') == std::string::npos)
            << c.name;   // blocking never changes the control's own flag
        // A case such as "BP1C1X" ends blocked, and the manager is shared, so the next case would
        // start blocked too.
        manager.SetCategoryBlocked(ClickCategory::Menu, false);
        Engine::DestroyImmediate(b.go);
    }
}

// Brackets the delay: the clip is still silent 0.075 s after the press and has sounded by 0.085 s.
// The delay counts from the press, not from the click at 0.03 s.
TEST_F(Buttons, ReleaseClipNeverStartsBeforeTheMinimumDelay) {
    Made b = MakeButton();
    BaseButtonModel model = Model();
    b.view->InitializeButton(model);
    b.control->PointerDownEvent();
    Frame(0.03);
    b.control->ButtonClickEvent();
    TakePulses();
    // Clears the entries of the press and click, leaving only the release clip to look for.
    events.clear();
    Frame(0.045);   // 0.075 s after the press
    EXPECT_EQ(events, "");
    Frame(0.01);
    EXPECT_EQ(events, "releaseClip");

    float delay = 0;
    EXPECT_TRUE(b.behaviour->GetClickDelay(delay));
    // With no press clip there is nothing to wait for: the call returns false and sets the delay
    // to 0.
    b.behaviour->playSoundOnPress = false;
    EXPECT_FALSE(b.behaviour->GetClickDelay(delay));
    EXPECT_EQ(delay, 0);
}

// The scale must reach its end value within 0.12 s, since the comparison leaves no room for a
// tween still under way.
TEST_F(Buttons, PressShrinksAndClickRestoresTheTarget) {
    Made b = MakeButton();
    BaseButtonModel model = Model();
    b.view->InitializeButton(model);
    b.control->PointerDownEvent();
    Advance(0.12);
    EXPECT_FLOAT_EQ(b.go->LocalScale().x, 0.95f);
    b.control->ButtonClickEvent();
    Advance(0.12);
    EXPECT_FLOAT_EQ(b.go->LocalScale().x, 1);
}

TEST_F(Buttons, HapticsFollowTheStoredSetting) {
    // Stored before the button is made and pressed, so the press already finds vibration off.
    Quenor::Ostrel::PersistentData::Set("Vibration", false);
    Made b = MakeButton();
    BaseButtonModel model = Model();
    b.view->InitializeButton(model);
    b.control->PointerDownEvent();
    TakePulses();
    // Only the absence of pulses is checked; the press and its clip may still be logged.
    EXPECT_EQ(events.find("haptic"), std::string::npos);
}

TEST_F(Buttons, ActionsRunScreenFirstAndInitialisingTwiceAppendsTwice) {
    Made b = MakeButton();
    BaseButtonModel model = Model();
    b.view->InitializeButton(model);
    // One action from the model's constructor and one the view appended. The view writes into the
    // model passed in, so initialising again brings the count to 3.
    EXPECT_EQ(model.OnClick.Count(), 2u);
    b.view->InitializeButton(model);
    EXPECT_EQ(model.OnClick.Count(), 3u);
    EXPECT_EQ(b.control->ButtonClickEvent.Count(), 1u);   // the view listens once
    b.view->SubscribeOnClick(Callback<>([this] { Put("extra"); }));
    b.control->PointerDownEvent();
    TakePulses();
    // Keeps the press out of the comparison. The press itself is needed, because a click without
    // one does nothing.
    events.clear();
    b.control->ButtonClickEvent();
    TakePulses();
    // The model's action runs first, then the view's two appended ones with a pulse each, then the
    // late subscriber. No frame runs after the click, so the delayed release clip is missing here.
    EXPECT_EQ(events, "click,haptic,haptic,extra");
}

TEST_F(Buttons, ALabelIsWrittenOnlyWithAText) {
    Made b = MakeButton();
    auto* label = GameObject::Create("Label", b.go)->AddComponent<QuenorTMP>();
    label->SetText("Old");
    b.view->buttonText = label;
    // A default model has no text, and the label must then keep what it shows.
    BaseButtonModel empty;
    b.view->InitializeButton(empty);
    EXPECT_EQ(label->GetText(), "Old");
    BaseButtonModel model = Model();
    b.view->InitializeButton(model);
    EXPECT_EQ(label->GetText(), "Play");
}

TEST_F(Buttons, BlockingAllAndResetKeepTheCategoryBlocks) {
    Made menu = MakeButton();
    Made hud = MakeButton();
    manager.RegisterClickable(menu.view, ClickCategory::Menu);
    manager.RegisterClickable(hud.view);
    manager.RegisterClickable(hud.view, ClickCategory::HUD);   // re-registering changes the category
    EXPECT_EQ(hud.view->Category(), ClickCategory::HUD);
    manager.SetCategoryBlocked(ClickCategory::Menu, true);
    manager.BlockAll(true);
    EXPECT_FALSE(menu.control->Interactable());
    EXPECT_FALSE(hud.control->Interactable());
    // Lifting the overall block leaves the one on Menu standing, while HUD, which had none of its
    // own, opens again.
    manager.BlockAll(false);
    EXPECT_FALSE(menu.control->Interactable());
    EXPECT_TRUE(hud.control->Interactable());
    manager.BlockAll(true);
    manager.ResetInteractionManager();
    // UI was never blocked by itself, so this answer comes from BlockAll, which the reset leaves
    // in force.
    EXPECT_TRUE(manager.IsCategoryBlocked(ClickCategory::UI));
    manager.BlockAll(false);
    // Menu was blocked before the reset and no longer is once the overall block is lifted, so the
    // reset dropped the category's own block.
    EXPECT_FALSE(manager.IsCategoryBlocked(ClickCategory::Menu));
}

TEST_F(Buttons, DestroyedButtonLeavesItsManager) {
    Made b = MakeButton();
    manager.RegisterClickable(b.view, ClickCategory::HUD);
    EXPECT_EQ(b.view->GetInteractionManager(), &manager);
    Engine::DestroyImmediate(b.go);
    // No expectation follows, since the call itself is the check: the manager must have dropped
    // the view when it was destroyed.
    manager.SetCategoryBlocked(ClickCategory::HUD, true);   // would reach a destroyed view
}

TEST_F(Buttons, ComplexSquashKeepsTheLossEqualOnBothAxes) {
    auto* go = GameObject::Create("Wide");
    auto* frame = Engine::RectTransform::Ensure(go);
    auto* content = Engine::RectTransform::Ensure(GameObject::Create("Content", go));
    auto* complex = go->AddComponent<ComplexButtonAnimationBehavior>();
    complex->targetRectTransform = frame;
    complex->contentRectTransform = content;
    // A press narrows 400 to 95 %, a loss of 20 units; the same 20 off a height of 100 leaves 0.8.
    // A height of 0 cannot be divided by, and the vertical scale has to stay 1.
    for (auto [size, vertical] : {std::pair{Engine::Vector2(400, 100), 0.8f}, std::pair{Engine::Vector2(100, 0), 1.0f}}) {
        frame->SetSizeDelta(size);
        complex->AnimatePress();
        Advance(0.12);
        EXPECT_NEAR(go->LocalScale().x, 0.95f, 1e-5);
        EXPECT_NEAR(go->LocalScale().y, vertical, 1e-5);
        // The content takes the mean of both scales: 0.875 for the first size, 0.975 for the
        // second.
        EXPECT_NEAR(content->LocalScale().x, (0.95f + vertical) / 2, 1e-5);
        complex->AnimateRelease();
        Advance(0.12);
        // The same object serves both sizes, so it has to be back at full scale before the next
        // press.
        EXPECT_FLOAT_EQ(go->LocalScale().y, 1);
        EXPECT_FLOAT_EQ(content->LocalScale().x, 1);
    }
}

// Adds buttons whose only behaviour is a toggle, with an alpha that is 1 when on and 0 when off,
// so the look can be checked beside the state.
class Toggles : public Buttons {
protected:
    struct Member {
        Made button;
        ToggleButtonAnimationBehaviour* toggle;
        Engine::CanvasGroup* look;
    };
    Member MakeMember(ToggleGroup* group, const char* name) {
        Made b = MakeButton();
        b.go->SetName(name);
        auto* toggle = b.go->AddComponent<ToggleButtonAnimationBehaviour>();
        auto* look = b.go->AddComponent<Engine::CanvasGroup>();
        auto* alpha = b.go->AddComponent<AnimatableAlpha>();
        alpha->target = look;
        alpha->enabledValue = 1;
        alpha->disabledValue = 0;
        toggle->toggleAnimations = {alpha};
        // Replaces the default behaviour before the view is initialised, so a click reaches the
        // toggle alone.
        b.view->_buttonAnimationBehaviors = {toggle};
        BaseButtonModel model;
        b.view->InitializeButton(model);
        // Joining the group comes last, when the toggle already has its parts; a null group leaves
        // it on its own.
        if (group) toggle->SetGroup(group);
        return {b, toggle, look};
    }
    void Tap(const Member& m) {
        m.button.control->PointerDownEvent();
        m.button.control->ButtonClickEvent();
        Advance(0.2);   // past the spam guard and the toggle tweens
    }
    // One digit per member in the order of the vector: "100" means that only the first is on.
    std::string States(const std::vector<Member>& members) {
        std::string s;
        for (const auto& m : members) s += m.toggle->IsEnabled() ? '1' : '0';
        return s;
    }
};

TEST_F(Toggles, AGroupKeepsExactlyOneMemberOn) {
    struct Case {
        const char* startOn;
        const char* afterStart;
    };
    // With none on, the first member is turned on; with two on, the earlier in the list stays; a
    // valid state is left alone.
    for (const Case& c : {Case{"000", "100"}, Case{"011", "010"}, Case{"001", "001"}}) {
        auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
        std::vector<Member> members;
        for (int i = 0; i < 3; ++i) {
            members.push_back(MakeMember(nullptr, ("Tab" + std::to_string(i)).c_str()));
            // The toggle has no group of its own here, so turning it on does not turn the others
            // off, and "011" can be set up at all.
            if (c.startOn[i] == '1') members[i].toggle->SetEnabled(true);
            group->RegisterToggle(members[i].toggle);   // as the editor leaves them, before the group starts
        }
        group->EnsureValidState();
        EXPECT_EQ(States(members), c.afterStart) << c.startOn;
        Engine::DestroyImmediate(group->GameObject());
        for (auto& m : members) Engine::DestroyImmediate(m.button.go);
    }
}

TEST_F(Toggles, ClicksInAGroupAndWithout) {
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    // The members join in the order A, B, C, which makes A the front of the list and the one
    // chosen at the start.
    std::vector<Member> members{MakeMember(group, "A"), MakeMember(group, "B"), MakeMember(group, "C")};
    Frame();   // the group starts: the first member goes on
    EXPECT_EQ(States(members), "100");
    Tap(members[0]);   // the member that is on cannot be clicked
    EXPECT_EQ(States(members), "100");
    // C's click turns it on, and the group then turns A off, which also lifts the block on A's
    // clicks.
    Tap(members[2]);
    EXPECT_EQ(States(members), "001");
    EXPECT_FLOAT_EQ(members[2].look->Alpha(), 1);
    EXPECT_FLOAT_EQ(members[0].look->Alpha(), 0);

    Member loose = MakeMember(nullptr, "Loose");
    Tap(loose);
    EXPECT_TRUE(loose.toggle->IsEnabled());
    // Without a group nothing blocks the toggle that is on, so a second click turns it off.
    Tap(loose);
    EXPECT_FALSE(loose.toggle->IsEnabled());
}

TEST_F(Toggles, AMemberThatIsNotRegisteredCannotTurnOn) {
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    Member m = MakeMember(group, "Hidden");
    m.toggle->SetEnabled(false);
    // Deactivating runs OnDisable, which unregisters the toggle but leaves _group set; the next
    // line checks the latter.
    m.button.go->SetActive(false);   // leaves the group's list, keeps the group
    EXPECT_EQ(m.toggle->Group(), group);
    try {
        // The group is still known, so the toggle notifies it, and the group throws because its
        // list no longer holds the toggle.
        m.toggle->AnimateEnabled(true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Toggle Hidden is not part of ToggleGroup Tabs");
    }
}

TEST_F(Toggles, AGroupDestroyedFirstIsForgotten) {
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    Member m = MakeMember(group, "A");
    Engine::DestroyImmediate(group->GameObject());
    // The toggle holds its group only weakly, so the destroyed group reads as null.
    EXPECT_EQ(m.toggle->Group(), nullptr);
    // Destroying the member afterwards must also work, with no group left to unregister from or to
    // check.
    Engine::DestroyImmediate(m.button.go);
}

TEST_F(Toggles, ToggleAnimationWithoutAButtonAnimatesEvenWhenUnchanged) {
    auto* go = GameObject::Create("Look");
    auto* look = go->AddComponent<Engine::CanvasGroup>();
    auto* alpha = go->AddComponent<AnimatableAlpha>();
    alpha->target = look;
    alpha->enabledValue = 1;
    alpha->disabledValue = 0.5f;
    auto* toggle = go->AddComponent<ToggleAnimationBehaviour>();
    // The null entry exercises the null checks of both the direct and the animated path.
    toggle->toggleAnimations = {alpha, nullptr};
    toggle->SetEnabled(false);
    EXPECT_FLOAT_EQ(look->Alpha(), 0.5f);
    toggle->AnimateEnabled(true);
    Advance(0.05);
    // Partway through, the alpha has left 0.5; 0.1 s later it must stand exactly at the on value.
    EXPECT_GT(look->Alpha(), 0.5f);
    Advance(0.1);
    EXPECT_FLOAT_EQ(look->Alpha(), 1);
}

}  // namespace
