// The store-screenshot button through pointer input on the manual clock: its corner, a tap's
// countdown and capture, a press released too late for a tap, a one-second hold switching the
// transparent background (and the colour), a second finger, a drag, a stopped clock, a tap during a
// countdown; and the test scene change button.
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/ScreenShotButton.h"
#include "framework/admin/ScreenShotCapturer.h"
#include "framework/admin/tests/AdminTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::Vector2;

// Plays pointer input into the screenshot button and follows what comes of it: a tap starts a
// countdown and then a capture, a long hold flips the stored background switch, and a drag does
// neither. Hold passes time in small frames while a pointer stays down or a countdown runs. The
// tests read the button's scale, colour and pointer id, the stored switch, and the number of shots
// counted by a remove-background listener.
class ScreenShotButtonTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        ScreenShotCapturer::Reset();
        // The switch is cleared before the button is activated, so the button starts out white.
        Engine::PlayerPrefs::DeleteKey(ScreenShotCapturer::SS_REMOVE_BG_KEY);
        UIElements::ScreenShotButton()->SetActive(true);
        Frame();
        button = UIElements::ScreenShotButton()->GetComponent<ScreenShotButton>();
        ASSERT_NE(button, nullptr);
        // Each shot of a capture runs the remove-background listeners while the switch is on.
        ScreenShotCapturer::AddRemoveBgListener(Kelvar::Callback<>([this] { ++shots; }));
        // The centre at the start; it is not updated when a drag moves the button.
        at = CentreOf(button->GameObject());
    }
    void TearDown() override {
        ScreenShotCapturer::Reset();
        AdminTest::TearDown();
    }
    void Hold(double seconds) {
        // The small tolerance absorbs rounding: ten additions of 0.05 can end just below 0.5 and
        // would otherwise cost an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05);
    }
    bool SwitchOn() { return Engine::PlayerPrefs::GetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, 0) == 1; }
    Engine::Color Colour() { return button->_image->Color(); }
    float Scale() { return Engine::RectTransform::Of(button->GameObject())->LocalScale().x; }
    void Finish() {
        // Waits for both countdown and capture, for at most 2000 frames of 0.05 s, so that a stuck
        // capture fails the test rather than hanging it.
        for (int i = 0; i < 2000 && (button->CountingDown() || ScreenShotCapturer::IsCapturing()); ++i) Frame(0.05);
        ASSERT_FALSE(ScreenShotCapturer::IsCapturing());
    }

    ScreenShotButton* button = nullptr;
    Vector2 at;
    int shots = 0;
};

TEST_F(ScreenShotButtonTest, ItSitsAtTheRightAboveTheFootWhiteUntilTheSwitchIsOn) {
    // Right margin 20 and half the button's width, 60: x = 1000 on a width of 1080. The foot takes
    // 280, so the centre is at y = 340.
    EXPECT_NEAR(at.x, 1080 - 20 - 60, 1);
    EXPECT_NEAR(at.y, 280 + 60, 1);
    EXPECT_EQ(Colour(), Engine::Color(1, 1, 1, 1));
}

TEST_F(ScreenShotButtonTest, ATapCountsDownThreePulsesThenCapturesOnce) {
    // The switch must be on, or the listener that counts the shots would not run.
    Engine::PlayerPrefs::SetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, 1);
    Tap(at);
    ASSERT_TRUE(button->CountingDown());
    Hold(0.5);
    EXPECT_GT(Scale(), 1.25f) << "half way through the first pulse";
    Hold(0.5);
    Tap(at);   // during the countdown: starts nothing more
    // About 2.6 s after the tap; the next 0.5 s takes it past the end of the third pulse, at about
    // 3 s.
    Hold(1.6);
    EXPECT_FALSE(ScreenShotCapturer::IsCapturing()) << "not before the three pulses";
    Hold(0.5);
    EXPECT_TRUE(ScreenShotCapturer::IsCapturing());
    EXPECT_FALSE(button->GameObject()->ActiveSelf()) << "the capture hides the button";
    Finish();
    // Longer than a whole countdown: a capture started by the second tap would push the count past
    // 4.
    Hold(4);
    EXPECT_EQ(shots, 4) << "one capture at the four store resolutions";
    EXPECT_TRUE(button->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(SwitchOn()) << "a tap changes no switch";
}

TEST_F(ScreenShotButtonTest, AHoldOfASecondSwitchesTheBackgroundAndItsReleaseCapturesNothing) {
    struct Case {
        const char* what;
        double held;
        bool switched;
    };
    for (const Case& c : {Case{"released after 0.7 s", 0.7, false}, Case{"held 1.1 s", 1.1, true}}) {
        SCOPED_TRACE(c.what);
        Engine::PlayerPrefs::SetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, 0);
        // Writing the preference directly does not recolour the button, so the colour is set again
        // by hand.
        button->SetButtonColor();
        Press(at);
        Hold(c.held);
        // Checked with the pointer still down: the switch flips when the second is reached, not on
        // release.
        EXPECT_EQ(SwitchOn(), c.switched);
        EXPECT_EQ(Colour(), c.switched ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 1, 1, 1)) << "green while on";
        Release(at);
        EXPECT_FALSE(button->CountingDown());
        EXPECT_FLOAT_EQ(Scale(), 1);
    }
    // The last case left the switch on, so this hold turns it off.
    Press(at);
    Hold(1.1);
    Release(at);
    EXPECT_FALSE(SwitchOn()) << "a second hold switches it off";
    EXPECT_EQ(Colour(), Engine::Color(1, 1, 1, 1));
}

TEST_F(ScreenShotButtonTest, ASecondFingerIsIgnoredButItsReleaseEndsThePress) {
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, at);
    Frame();
    Engine::Input::QueueTouch(1, Engine::PointerPhase::Down, at + Vector2(10, 0));
    Frame();
    EXPECT_EQ(button->_pointerId, 0);
    Engine::Input::QueueTouch(1, Engine::PointerPhase::Up, at + Vector2(10, 0));
    Frame();
    // The second finger's release cancels the hold but keeps the pointer id; the id returns to -1
    // when the first finger lifts.
    EXPECT_EQ(button->_pointerId, 0) << "the first finger still holds it";
    Hold(1.2);
    EXPECT_FALSE(SwitchOn()) << "the press ended with the second finger";
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, at);
    Frame();
    EXPECT_EQ(button->_pointerId, -1);
    EXPECT_FALSE(button->CountingDown());
}

TEST_F(ScreenShotButtonTest, ADragMovesTheButtonKeepingTheGripAndCancelsTapAndHold) {
    const Vector2 start = Engine::RectTransform::Of(button->GameObject())->AnchoredPosition();
    // Gripped off-centre. The pointer goes from (10, -10) to (-290, 390), so the button must move
    // by (-300, 400); centring it on the pointer would lose the 10.
    Press(at + Vector2(10, -10));
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::QueueMouseMove(at + Vector2(10 - 30.0f * static_cast<float>(i), -10 + 40.0f * static_cast<float>(i)));
        Frame();
    }
    // Long enough for a hold, so an unchanged switch shows that the drag cancelled it.
    Hold(1.5);
    Release(at + Vector2(-290, 390));
    EXPECT_EQ(Engine::RectTransform::Of(button->GameObject())->AnchoredPosition(), start + Vector2(-300, 400));
    EXPECT_FALSE(SwitchOn());
    EXPECT_FALSE(button->CountingDown());
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(ScreenShotButtonTest, WithTimeStoppedNeitherHoldNorCountdownAdvances) {
    Engine::Time::SetTimeScale(0);
    Press(at);
    Hold(1.5);
    EXPECT_FLOAT_EQ(Scale(), 1) << "the press animation does not grow";
    Release(at);
    EXPECT_FALSE(SwitchOn()) << "a hold on stopped game time never completes";
    Tap(at);
    EXPECT_TRUE(button->CountingDown());
    // Longer than the three pulses, yet the countdown waits; it goes on once the time scale is 1
    // again.
    Hold(5);
    EXPECT_FALSE(ScreenShotCapturer::IsCapturing());
    EXPECT_TRUE(button->CountingDown());
    Engine::Time::SetTimeScale(1);
    Hold(3.2);
    EXPECT_TRUE(ScreenShotCapturer::IsCapturing());
    Finish();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
}

TEST_F(ScreenShotButtonTest, TheTestSceneChangeButtonLoadsItsScene) {
    bool loaded = false;
    Engine::SceneManager::Register("Test", 950, [&](Engine::Scene&) { loaded = true; });
    auto* go = Engine::GameObject::Create("SceneChange", UIElements::CanvasTransform());
    auto* click = AdminUi::Button(go, "Go", "GO", {0, 0}, {200, 100});
    auto* change = go->AddComponent<TestSceneChange>();
    // The button is assigned before the component's first frame.
    change->_changeSceneButton = click;
    Frame();
    TapOn(click->GameObject());
    Frame();
    EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
