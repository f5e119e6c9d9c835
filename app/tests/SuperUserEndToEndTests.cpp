// Super-user mode reached as a tester reaches it in a release build: the remote admin key spelled
// with taps on the invisible keypad of the start-up screens, then the admin button's strip tapped
// open to the admin panel, whose home tab shows and whose ads tab opens.
#include "app/tests/EndToEndSupport.h"

#include "engine/core/Application.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"

namespace {

using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;

TEST(SuperUserEndToEnd, TheKeyDrawnOnTheStartScreenShowsTheAdminButtonAndItsStripOpensThePanel) {
    Lexora::EndToEnd::RequireOwnProcess();
    if (IsSkipped() || HasFatalFailure()) return;
    DataFolder data;
    ASSERT_TRUE(RunProcess([&] {
        using namespace Quenor::Ostrel;
        Engine::Application::SetDebugBuild(false);
        // The remote key a fetch would bring ("12": the upper-left, then the upper-middle cell).
        RemoteConfigPanel::ModifiedParametersDict["DEZ_admin_key"] = "12";
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("LanguageSelection")) << Player::SceneName();
        ASSERT_FALSE(SuperUser::IsActive());
        const float w = Lexora::EndToEnd::ScreenWidth, h = Lexora::EndToEnd::ScreenHeight;
        // Cells of a 3 x 3 keypad over the screen, tapped just under the top edge.
        p.Tap({w / 6, h * 0.93f});
        p.Tap({w / 2, h * 0.93f});
        p.Step();
        ASSERT_TRUE(SuperUser::IsActive());
        EXPECT_EQ(PersistentData::Get(SuperUser::CODE_KEY, std::string(), SuperUser::DOMAIN), "12");
        ASSERT_TRUE(UIElements::AdminPanelButton()->ActiveInHierarchy());
        EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf());
        p.Tap({w / 2, h - 4});   // the invisible strip along the top edge
        p.StepFor(0.2);
        ASSERT_TRUE(UIElements::AdminPanel()->ActiveInHierarchy());
        ASSERT_TRUE(p.TapObject("AdsTab", 20));
        p.StepFor(0.2);
        EXPECT_TRUE(Engine::GameObject::Find("Monetization")->ActiveInHierarchy());
        p.KeepScreenshot("e2e-admin-panel");
    }));
}

}  // namespace
