// The "TestAd" scene drawn headless: the desktop test network's rewarded ad page with its type, its
// countdown running in the gold ring and its close button, then the reward earned once it ran out.
#include <gtest/gtest.h>

#include <string>

#include "framework/ads/MediationConfig.h"
#include "framework/core/RemoteConfigPanel.h"
#include "app/Scenes.h"
#include "app/UiFrame.h"
#include "app/tests/AppTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/ads/Ads.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/TestAdPage.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Localization.h"
#include "framework/core/MainThreadDispatcher.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Quenor::Ostrel::Monetization::Internal::TestAdPage;
using Quenor::Ostrel::Monetization::Internal::TestAdSdk;

constexpr int TestAdW = 540, TestAdH = 960;   // half the framework canvas's 1080 x 1920 units

class TestAdScreenshot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::AppTest, TestAdW, TestAdH> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        Quenor::Ostrel::Ads::Reset();
    }
    void TearDown() override {
        Quenor::Ostrel::Ads::Reset();
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict.erase(Quenor::Ostrel::Monetization::Internal::MediationConfig::RC_KEY);
        Offscreen::TearDown();
    }
    void Expect(const char* what, Engine::Vector2 p, const char* hex, int tol = 26) { ExpectPixel(what, p, BoardLook::Hex(hex), hex, tol); }
    // Light pixels (the ivory digits) in a box given from the bottom-left corner.
    int Light(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (const auto& p : s_renderer->ReadPixels(x0, y0, x1 - x0, y1 - y0)) n += p.r > 230 && p.g > 230 && p.b > 220;
        return n;
    }
    void Draw(const std::string& name) {
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot(name);
    }
};

TEST_F(TestAdScreenshot, TheRewardedPageCountsDownThenPaysAndCloses) {
    Lexora::App::RegisterScenes();
    Lexora::App::EnsureEventSystem();
    // The ads as the start-up starts them; the page comes with the test network's first fill.
    Quenor::Ostrel::MainThreadDispatcher::Init();
    Quenor::Ostrel::ConnectionListener::Init();
    // No remote-configuration manager serves the shipped rules here: name the test network as they do.
    Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict[Quenor::Ostrel::Monetization::Internal::MediationConfig::RC_KEY] =
        Quenor::Ostrel::Monetization::Internal::MediationConfig::GetSingleMediationConfig("test").ToJson();
    // In the start-up's order: the early stage, the first scene, then the late stage that starts the ads.
    Quenor::Ostrel::Ads::EarlyInit();
    Engine::SceneManager::LoadScene("TestAd");
    Step();
    Step();
    Quenor::Ostrel::Ads::Init();
    StepFor(TestAdSdk::FILL_DELAY_SECONDS + 0.2);
    TestAdPage* page = TestAdPage::Current();
    ASSERT_NE(page, nullptr) << "the scene opens the test network's page";
    EXPECT_EQ(page->countdown->GetText(), "5");
    Draw("test-ad-rewarded");
    Expect("backdrop", {20, 20}, "#1E2A3A");
    Expect("card", {270, 300}, "#FFFDF8");
    Expect("countdown ring", {200, 475}, "#D9A441");
    Expect("close button", {512, 865}, "#2F7F86");
    EXPECT_GT(Light(235, 430, 305, 520), 150) << "the countdown's digit";


    // Run out: the ring turns sage and says the reward is earned; the network paid it.
    StepFor(TestAdSdk::COUNTDOWN_SECONDS);
    ASSERT_EQ(TestAdPage::Current(), page);
    EXPECT_EQ(page->countdown->GetText(), "0");
    EXPECT_EQ(page->status->GetText(), Quenor::Ostrel::Localization::GetText("TestAdRewardEarned"));
    Draw("test-ad-rewarded-earned");
    Expect("ring after the countdown", {200, 475}, "#5FA36A");

    page->OnClose();
    Step();
    EXPECT_EQ(TestAdPage::Current(), nullptr);
    EXPECT_FALSE(TestAdSdk::Instance().Playing());
}

}  // namespace
