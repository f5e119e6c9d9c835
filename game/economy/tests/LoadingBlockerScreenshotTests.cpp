/*
 * Starts a purchase in an off-screen shell and checks by pixel colours that the loading blocker
 * dims the page and shows its spinner until the store answers. The fixture installs a faked remote
 * config before the test builds the project, and resets that static state afterwards. The test
 * needs the purchaser to be initialised before it buys, and takes its picture before further
 * frames bring the answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/RemoteConfigManager.h"
#include "framework/core/UIElements.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/purchases/Purchaser.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/RCService.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

class LoadingBlockerScreenshot : public ScreenshotTesting::Offscreen<ShellTesting::ShellFixture, 375, 667> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        // A skip in the base set-up only leaves that function, so it has to be checked here before
        // going on.
        if (IsSkipped()) return;
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the store starts through it, after the online services
        RCService::Reset();
        Quenor::Ostrel::Testing::InstallFetchedFake();
    }
    void TearDown() override {
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        Offscreen::TearDown();
    }
};

// While a purchase is under way the blocker dims the screen and its spinner turns in the middle.
TEST_F(LoadingBlockerScreenshot, APurchaseShowsTheDimmedBlockerWithItsSpinner) {
    Project();
    Frames(2);
    ASSERT_TRUE(Quenor::Ostrel::Purchaser::Initialized());
    Quenor::Ostrel::Purchaser::BuyProduct("lxcp480", {});
    ASSERT_TRUE(Quenor::Ostrel::UIElements::LoadingBlocker()->ActiveSelf());
    // Drawn over white, so that any dimming shows as a drop from full brightness.
    DrawSettled(Engine::Color(1, 1, 1, 1));
    Shoot("loading-blocker");
    const Color32 dimmed = At(40, 40);
    EXPECT_LT(dimmed.r, 140) << "the white page under the blocker is dimmed";
    // The point is the middle of the 375 by 667 picture; it must match the dimmed page, not the
    // spokes.
    EXPECT_TRUE(Near(At(187, 333), dimmed, 12)) << "the spinner's hub is open";
    // Four points, each 16 pixels from the middle: above, right, below and left.
    for (auto [x, y] : {std::pair{187, 317}, {203, 333}, {187, 349}, {171, 333}})
        EXPECT_GT(At(x, y).r, dimmed.r + 30) << "a spoke at (" << x << ", " << y << ")";
    Frames(2);   // the store answers: the blocker goes
    EXPECT_FALSE(Quenor::Ostrel::UIElements::LoadingBlocker()->ActiveSelf());
}

}  // namespace
