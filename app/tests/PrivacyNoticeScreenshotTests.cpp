// The privacy notice drawn headless as the consent flow opens it: the card, its title, the
// privacy-policy link and the continue button; the two buttons answer a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/URLOpener.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/PrivacyNoticeManager.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using namespace Quenor::Ostrel;
using Privacy::Internal::PrivacyNoticeManager;

// Opens the privacy notice through its manager, draws it offscreen and checks its look by probing
// pixels, then its behaviour by calling the buttons' click handlers directly, without pointer
// input. Links are caught by a launcher that stores them in the fixture instead of starting a
// program. The manager and the opener hold shared state, so both are reset before and after a
// test.
constexpr int NoticeW = 540, NoticeH = 960;   // half the framework canvas's 1080 x 1920 units

class PrivacyNoticeScreenshot : public ScreenshotTesting::Offscreen<Testing::AnalyticsTest, NoticeW, NoticeH> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        PrivacyNoticeManager::Reset();
        URLOpener::Reset();
        // The launcher keeps the last argument of the command, which is the address, and reports
        // success. It captures the fixture, so TearDown has to reset the opener before the fixture
        // is gone.
        URLOpener::SetLauncher([this](const std::vector<std::string>& command) {
            opened.push_back(command.back());
            return true;
        });
    }
    void TearDown() override {
        PrivacyNoticeManager::Reset();
        URLOpener::Reset();
        Offscreen::TearDown();
    }
    // Layout positions count from the top, the renderer's rows from the bottom: y 560 becomes 960
    // - 560 = 400.
    static Vector2 FromTop(float x, float y) { return {x, NoticeH - y}; }
    int PixelsNear(int x0, int yTop0, int x1, int yTop1, Engine::Color want, int tolerance = 40) {
        int n = 0;
        // The lower edge of the area becomes the start row. For 290 to 400 from the top, reading
        // starts at row 560 and covers 110 rows.
        for (const auto& p : s_renderer->ReadPixels(x0, NoticeH - yTop1, x1 - x0, yTop1 - yTop0)) n += Near(p, Engine::Color32(want), tolerance);
        return n;
    }

    std::vector<std::string> opened;
};

TEST_F(PrivacyNoticeScreenshot, TheNoticeShowsItsTitleLinkAndButtonAndClosesOnContinue) {
    PrivacyNoticeManager::OpenPopup();
    Engine::GameObject* notice = PrivacyNoticeManager::InfoPopup();
    ASSERT_NE(notice, nullptr);
    Frames(3, 0.1);
    DrawSettled(Engine::Color(0.12f, 0.16f, 0.23f, 1));
    Shoot("privacy_notice");

    const Engine::Color paper(0.98f, 0.96f, 0.91f, 1), ink(0.16f, 0.18f, 0.24f, 1), link(0.20f, 0.36f, 0.62f, 1),
        accent(0.93f, 0.55f, 0.18f, 1);
    ExpectPixel("card", FromTop(80, 560), paper, "paper", 26);
    ExpectPixel("continue button", FromTop(160, 605), accent, "accent", 30);
    EXPECT_GT(PixelsNear(80, 290, 460, 400, ink), 150) << "the title's ink";
    EXPECT_GT(PixelsNear(120, 440, 420, 500, link), 100) << "the privacy-policy link";
    // The strip holds 540 x 60 = 32,400 pixels; fewer than 10 in the paper colour means the card
    // does not reach the top.
    EXPECT_LT(PixelsNear(0, 0, 540, 60, paper), 10) << "the dimmed game around the card";

    auto* popup = notice->GetComponent<Privacy::DefaultPrivacyPopup>();
    ASSERT_NE(popup, nullptr);
    popup->_privacyPolicyButton->onClick();
    Frames(2, 0.1);
    // Comparing the whole list also proves that the link was opened once and nothing else was.
    EXPECT_EQ(opened, std::vector<std::string>{OstrelData::Instance()->PrivacyPolicy});
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), notice) << "the policy leaves the notice open";
    EXPECT_FALSE(PrivacyNoticeManager::InfoPopupSeen());

    popup->_continueButton->onClick();
    Frames(2, 0.1);
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), nullptr);
    EXPECT_TRUE(PrivacyNoticeManager::InfoPopupSeen());
}

}  // namespace
