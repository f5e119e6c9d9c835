// The consent popups drawn headless as the consent flow opens them: the privacy notice (card, title,
// privacy-policy link, continue button), the US opt-out popup on its question page at the first
// request and on its choices page as the "PrivacyPanel" scene opens it, and the tracking pre-prompt
// of the "PreATTPopup" scene; their buttons answer a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PrivacyScenes.h"
#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/URLOpener.h"
#include "framework/privacy/DefaultGdprPopup.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/privacy/PreATTPopups.h"
#include "framework/privacy/PrivacyNoticeManager.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using namespace Quenor::Ostrel;
using Privacy::Internal::PrivacyNoticeManager;

// Takes the three consent popups through their real entry points, by manager call or by scene
// name, and checks each one drawn and then tapped. Tap sends pointer input through the event
// system, so a button has to be laid out and reachable to answer. Draw steps two frames first,
// which lets a page change reach the picture before it is probed. The managers, the input and the
// address opener keep state outside the fixture, so they are reset around a test. Popup pointers
// are of no use after the tap that closes the popup; from then on the managers are asked instead.
constexpr int PrivacyW = 540, PrivacyH = 960;   // half the framework canvas's 1080 x 1920 units

class PrivacyScreenshot : public ScreenshotTesting::Offscreen<Testing::AnalyticsTest, PrivacyW, PrivacyH> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        PrivacyNoticeManager::Reset();
        Privacy::GdprManager::Reset();
        Privacy::Internal::NativeConsentManager::Reset();
        URLOpener::Reset();
        // Tap just queues pointer events; this hook hands them on as the frames run, so without it
        // the taps would go unanswered.
        Engine::Input::InstallFrameHook();
        // The launcher stores the address, the command's last argument, and starts nothing. As it
        // captures the fixture, TearDown resets the opener while the fixture still lives.
        URLOpener::SetLauncher([this](const std::vector<std::string>& command) {
            opened.push_back(command.back());
            return true;
        });
    }
    void TearDown() override {
        PrivacyNoticeManager::Reset();
        Privacy::GdprManager::Reset();
        Privacy::Internal::NativeConsentManager::Reset();
        OrientationManager::Reset();
        Engine::Input::Reset();
        URLOpener::Reset();
        Offscreen::TearDown();
    }
    // Turns a distance from the top into the renderer's row from the bottom, so 425 from the top
    // is row 535.
    static Vector2 FromTop(float x, float y) { return {x, PrivacyH - y}; }
    int PixelsNear(int x0, int yTop0, int x1, int yTop1, Engine::Color want, int tolerance = 40) {
        int n = 0;
        // The area is given from the top but read from its lowest row: 215 to 275 starts at row
        // 960 - 275 = 685 and takes 60 rows.
        for (const auto& p : s_renderer->ReadPixels(x0, PrivacyH - yTop1, x1 - x0, yTop1 - yTop0)) n += Near(p, Engine::Color32(want), tolerance);
        return n;
    }

    // A tap of the pointer on a button's centre: pressed in one frame, released in the next.
    void Tap(Privacy::PrivacyClick* button) {
        ASSERT_NE(button, nullptr);
        // A bare test scene may have no event system, and without one no button would receive the
        // press. One is created on first need and found again by later taps.
        if (!Engine::EventSystem::Current()) Engine::GameObject::Create("PrivacyShotEvents")->AddComponent<Engine::EventSystem>();
        const auto corners = Engine::RectTransform::Of(button->GameObject())->GetWorldCorners();
        // The mean of two opposite corners is the button's centre, taken anew at each tap because
        // layout may have moved the button.
        const Vector2 at = Engine::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Engine::Input::QueueMouseButton(0, true, at);
        // The frame between press and release lets the button see them as two separate events at
        // the same spot.
        Frames(1, 0.05);
        Engine::Input::QueueMouseButton(0, false, at);
        Frames(1, 0.05);
    }
    void Draw(const char* name) {
        Frames(2, 0.05);
        DrawSettled(Engine::Color(0.12f, 0.16f, 0.23f, 1));
        Shoot(name);
    }
    // Null means that no panel is open or that it has no such component, so a test asserts the
    // result before using it.
    static Privacy::DefaultGdprPopup* OptOut() {
        Engine::GameObject* panel = Privacy::GdprManager::PrivacyPanel();
        return panel ? panel->GetComponent<Privacy::DefaultGdprPopup>() : nullptr;
    }

    // Paper and quiet lie close together: their channels differ by about 28, 31 and 36 of 255. The
    // probes' tolerance of 26 still tells them apart, and a wider one would not.
    const Engine::Color paper{0.98f, 0.96f, 0.91f, 1}, ink{0.16f, 0.18f, 0.24f, 1}, link{0.20f, 0.36f, 0.62f, 1},
        accent{0.93f, 0.55f, 0.18f, 1}, quiet{0.87f, 0.84f, 0.77f, 1};
    std::vector<std::string> opened;
};

TEST_F(PrivacyScreenshot, TheNoticeShowsItsTitleLinkAndButtonAndClosesOnContinue) {
    PrivacyNoticeManager::OpenPopup();
    Engine::GameObject* notice = PrivacyNoticeManager::InfoPopup();
    ASSERT_NE(notice, nullptr);
    Frames(3, 0.1);
    DrawSettled(Engine::Color(0.12f, 0.16f, 0.23f, 1));
    Shoot("privacy_notice");

    ExpectPixel("card", FromTop(80, 560), paper, "paper", 26);
    ExpectPixel("continue button", FromTop(160, 605), accent, "accent", 30);
    EXPECT_GT(PixelsNear(80, 290, 460, 400, ink), 150) << "the title's ink";
    EXPECT_GT(PixelsNear(120, 440, 420, 500, link), 100) << "the privacy-policy link";
    EXPECT_LT(PixelsNear(0, 0, 540, 60, paper), 10) << "the dimmed game around the card";

    auto* popup = notice->GetComponent<Privacy::DefaultPrivacyPopup>();
    ASSERT_NE(popup, nullptr);
    // The policy link must neither close the notice nor count as having seen it; that is left to
    // the continue button.
    Tap(popup->_privacyPolicyButton);
    Frames(2, 0.1);
    EXPECT_EQ(opened, std::vector<std::string>{OstrelData::Instance()->PrivacyPolicy});
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), notice) << "the policy leaves the notice open";
    EXPECT_FALSE(PrivacyNoticeManager::InfoPopupSeen());

    Tap(popup->_continueButton);
    Frames(2, 0.1);
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), nullptr);
    EXPECT_TRUE(PrivacyNoticeManager::InfoPopupSeen());
}

TEST_F(PrivacyScreenshot, TheOptOutPopupAsksOnItsFirstPageAtTheFirstRequest) {
    // An empty scene is registered and loaded first, so the popup has a scene to open over and
    // nothing else is drawn into the probed areas.
    Engine::SceneManager::Register("PrivacyShotLoader", 0, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("PrivacyShotLoader");
    Privacy::GdprManager::AskConsentAsync(true);
    Frames(2, 0.1);
    Privacy::DefaultGdprPopup* popup = OptOut();
    ASSERT_NE(popup, nullptr);
    Draw("privacy_panel_page0");

    ExpectPixel("card", FromTop(50, 300), paper, "paper", 26);
    // The tick is set when the page opens, before any tap: consent is preselected and has to be
    // taken away.
    ExpectPixel("the allow-all tick", FromTop(100, 425), accent, "accent", 30);
    ExpectPixel("its row", FromTop(466, 425), quiet, "quiet", 26);
    ExpectPixel("play button", FromTop(140, 520), accent, "accent", 30);
    ExpectPixel("learn-more button", FromTop(85, 600), quiet, "quiet", 26);
    ExpectPixel("settings button", FromTop(455, 600), quiet, "quiet", 26);
    EXPECT_GT(PixelsNear(60, 215, 480, 275, ink), 150) << "the title's ink";
    EXPECT_GT(PixelsNear(170, 665, 370, 695, link), 60) << "the privacy-policy link";
    EXPECT_LT(PixelsNear(0, 0, 540, 150, paper), 10) << "the dimmed game around the card";

    Tap(popup->_learnMoreButton);
    Draw("privacy_panel_page1");
    // The play button of the first page has this colour at the same point, so the opt-out probe
    // that follows is what shows that the page has changed.
    ExpectPixel("support button", FromTop(140, 520), accent, "accent", 30);
    ExpectPixel("opt-out button", FromTop(140, 670), quiet, "quiet", 26);
    Tap(popup->_supportButton);   // back to the question

    Tap(popup->_consentButton0);   // every choice off
    Draw("privacy_panel_page0_off");
    // The same point held the accent colour before; paper there now shows that the tick itself is
    // gone.
    ExpectPixel("no tick", FromTop(100, 425), paper, "paper", 26);
    Tap(popup->_playButton);
    Frames(2, 0.1);
    // Switching the choice off records nothing by itself here; the status is checked after the
    // play button has submitted it and closed the panel.
    EXPECT_EQ(Privacy::GdprManager::GetStatus(), Privacy::ConsentStatus::Denied);
    EXPECT_EQ(Privacy::GdprManager::PrivacyPanel(), nullptr);
}

TEST_F(PrivacyScreenshot, ThePrivacyPanelSceneOpensTheChoicesWhoseBackClosesWithoutAnAnswer) {
    Lexora::App::RegisterScenes();
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::PrivacyPanelSceneName);
    Frames(2, 0.1);
    Privacy::DefaultGdprPopup* popup = OptOut();
    ASSERT_NE(popup, nullptr) << "the scene opens the popup, also outside California";
    // In this mode the popup starts on its choices page and not on the question.
    EXPECT_TRUE(popup->_privacyMode);
    Draw("privacy_panel_page2");

    ExpectPixel("personalised-ads tick", FromTop(100, 395), accent, "accent", 30);
    ExpectPixel("partners tick", FromTop(100, 470), accent, "accent", 30);
    ExpectPixel("save button", FromTop(140, 565), accent, "accent", 30);
    ExpectPixel("back button", FromTop(140, 645), quiet, "quiet", 26);
    EXPECT_GT(PixelsNear(60, 215, 480, 275, ink), 150) << "the title's ink";

    Tap(popup->_consentButton1);
    Draw("privacy_panel_page2_one_off");
    ExpectPixel("the untick", FromTop(100, 395), paper, "paper", 26);
    // The two choices are independent: switching one off must leave the other's tick in place.
    ExpectPixel("the other tick stays", FromTop(100, 470), accent, "accent", 30);

    // One choice has been changed by now, so Back is tested with an edit pending: the status must
    // still be Unknown, neither granted nor denied.
    Tap(popup->_page3BackButton);
    Frames(2, 0.1);
    EXPECT_EQ(Privacy::GdprManager::PrivacyPanel(), nullptr);
    EXPECT_EQ(Privacy::GdprManager::GetStatus(), Privacy::ConsentStatus::Unknown) << "Back gives no answer";
}

TEST_F(PrivacyScreenshot, ThePreATTPopupSceneShowsTheCardAndItsContinueAnswers) {
    OrientationManager::Init();   // as the start-up does: the fitter follows the screen through it
    Lexora::App::RegisterScenes();
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::PreATTPopupSceneName);
    Frames(2, 0.1);
    auto* popup = Engine::SceneManager::FindObjectOfType<Privacy::DefaultATTPopup>();
    ASSERT_NE(popup, nullptr);
    Draw("pre_att_popup");

    auto* column = Engine::SceneManager::FindObjectOfType<Privacy::PreATTContentSizeFitter>();
    ASSERT_NE(column, nullptr);
    // The expected spacing comes from the fitter's own function for the screen's width and height,
    // so this checks that the value was applied to the layout group.
    EXPECT_FLOAT_EQ(column->GameObject()->GetComponent<Engine::VerticalLayoutGroup>()->Spacing(),
                    Privacy::PreATTContentSizeFitter::Spacing(PrivacyW, PrivacyH, 3));
    Engine::Application::SetScreenSize(PrivacyW, 1200);   // a taller screen: the column spreads out
    // The canvases are laid out at once for the new size, and the frame after it lets the fitter
    // respond before the spacing is read.
    Engine::Canvas::ForceUpdateCanvases();
    Frames(1, 0.05);
    EXPECT_FLOAT_EQ(column->GameObject()->GetComponent<Engine::VerticalLayoutGroup>()->Spacing(),
                    Privacy::PreATTContentSizeFitter::Spacing(PrivacyW, 1200, 3));
    // A fixed bound beside the computed one: if the function returned zero for both sizes, the
    // comparisons above would still pass.
    EXPECT_GT(Privacy::PreATTContentSizeFitter::Spacing(PrivacyW, 1200, 3), 50.0f);
    // The render target is still 540 x 960 and FromTop counts from that height, so the size goes
    // back before pixels are probed.
    Engine::Application::SetScreenSize(PrivacyW, PrivacyH);
    Engine::Canvas::ForceUpdateCanvases();
    Frames(1, 0.05);
    DrawSettled(Engine::Color(0.12f, 0.16f, 0.23f, 1));
    ExpectPixel("card", FromTop(60, 480), paper, "paper", 26);
    ExpectPixel("continue button", FromTop(150, 585), accent, "accent", 30);
    EXPECT_GT(PixelsNear(60, 340, 480, 410, ink), 150) << "the title's ink";

    // The capture has to exist before the tap, since the message is logged while the tap is
    // handled.
    Engine::Debug::Capture capture;
    Tap(popup->_continueButton);
    Frames(2, 0.1);
    EXPECT_TRUE(capture.Contains("Pre-prompt answered"));
    // The popup must be gone from the scene, not merely answered.
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<Privacy::DefaultATTPopup>(), nullptr);
}

}  // namespace
