// Super-user mode's screens drawn headless as their scenes open them over the main menu: the admin
// panel on its home, monetization and remote-config tabs, the developer console, and the draggable
// admin button; pixels probed inside their buttons, fields and panels.
#include <gtest/gtest.h>

#include <string>

#include "app/AdminScenes.h"
#include "app/tests/AdminShotSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/admin/AdminPanelButton.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/DeveloperConsole.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/core/Initializer.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using Lexora::AppTesting::AdminShots::Inside;
using Lexora::AppTesting::AdminShots::Part;

// Each test opens one scene through OpenScene, which also draws and saves the picture, and then
// probes that picture at points or areas taken from the live objects' rectangles. Finding the
// objects by name keeps the probes right when the layout moves, and a null from Panel serves as
// the sign that a tab or page is not shown.
class AdminShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 540, 960> {
protected:
    void TearDown() override {
        Quenor::Ostrel::UIElements::Reset();
        Offscreen::TearDown();
    }
    // The second of stepping lets the scene settle before the drawing. The tests draw nothing
    // after this, so all their pixel checks refer to this one picture, and anything changed later
    // would not show in it.
    void OpenScene(const char* scene) {
        Open(scene);
        StepFor(1.0);
        DrawSettled(Engine::Color(0, 0, 0, 1));
        Shoot(std::string("admin-") + scene);
    }
    // Searches under the admin panel only. The console and the draggable button are reached
    // through their own accessors.
    static Engine::GameObject* Panel(const std::string& name) { return Part(Quenor::Ostrel::UIElements::AdminPanel(), name); }
    void Expect(const char* what, Engine::GameObject* go, Engine::Color colour, int tolerance = 14) {
        ExpectPixel(what, Inside(go), colour, what, tolerance);
    }
    // Pixels of an object's rectangle within 40 of `ink` on each channel.
    static int Inked(Engine::GameObject* go, Engine::Color ink) {
        // A missing object counts as no ink. That fails a "greater than" check as it should but
        // satisfies a "less than" one, so pair the latter with a check that the object is there,
        // as done for AdsTab.
        if (!go) return 0;
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        const Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]), b = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
        int n = 0;
        // The area runs from the lower left corner to the upper right one, cut to whole pixels.
        for (const auto& p : s_renderer->ReadPixels(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y)))
            n += Near(p, Engine::Color32(ink), 40);
        return n;
    }
};

namespace AdminUi = Quenor::Ostrel::AdminUi;
using Quenor::Ostrel::RootAdminPanel;

TEST_F(AdminShot, TheHomeTabShowsItsFactsAndButtonsOverTheMenu) {
    OpenScene(Lexora::App::AdminPanelSceneName);
    ASSERT_TRUE(Quenor::Ostrel::UIElements::AdminPanel()->ActiveSelf());
    // Entered as a tester enters it: the served key stored as the code, not the debug build's flag.
    EXPECT_TRUE(Quenor::Ostrel::SuperUser::IsActive());
    EXPECT_FALSE(Quenor::Ostrel::Initializer::IsDebug);
    EXPECT_EQ(Quenor::Ostrel::PersistentData::Get(Quenor::Ostrel::SuperUser::CODE_KEY, std::string(), Quenor::Ostrel::SuperUser::DOMAIN), "12");
    Expect("home section", Panel("Content"), AdminUi::Section());
    Expect("ads tab", Panel("AdsTab"), RootAdminPanel::InactiveColor());
    Expect("log status button", Panel("LogStatus"), AdminUi::ButtonGrey());
    Expect("bait button", Panel("Bait"), Quenor::Ostrel::ToggleButton::DisabledColor());
    Expect("penalty field", Panel("Penalty"), AdminUi::Field());
    EXPECT_EQ(Panel("GameTab"), nullptr);
}

TEST_F(AdminShot, TheMonetizationTabLightsItsButtonAndShowsItsControls) {
    OpenScene(Lexora::App::AdminPanelMonetizationSceneName);
    Expect("ads tab, open", Panel("AdsTab"), RootAdminPanel::ActiveColor());
    // The open tab's light grey takes a dark label; the others keep their light one.
    EXPECT_GT(Inked(Panel("AdsTab"), AdminUi::Backdrop()), 60) << "the open tab's label, dark";
    // A few pixels are allowed, since blended edges can come near the light colour without a light
    // label being there.
    EXPECT_LT(Inked(Panel("AdsTab"), AdminUi::Ink()), 10) << "no light label on the light tab";
    EXPECT_GT(Inked(Panel("RemoteTab"), AdminUi::Ink()), 60) << "a closed tab's label, light";
    Expect("forced ads button", Panel("Forced ads"), AdminUi::ButtonGrey());
    Expect("interstitial button", Panel("TestInter"), AdminUi::ButtonGrey());
    Expect("last test suite button", Panel("TestSuite3"), AdminUi::ButtonGrey());
    // Opening another tab takes the home page off show, so the lookup finds nothing.
    EXPECT_EQ(Panel("Home"), nullptr) << "the home tab is hidden";
}

TEST_F(AdminShot, TheRemoteConfigTabHasItsSearchFieldAboveTheKeys) {
    OpenScene(Lexora::App::AdminPanelRemoteConfigSceneName);
    Expect("remote tab, open", Panel("RemoteTab"), RootAdminPanel::ActiveColor());
    Expect("search field", Panel("SearchField"), AdminUi::Field());
    Expect("key drop-down", Panel("Keys"), AdminUi::Field());
    Expect("value editor", Panel("Value"), AdminUi::Field());
    Expect("fetch button", Panel("Fetch"), AdminUi::ButtonGrey());
    // Screen y grows upwards, so the larger value is the higher part. Both points lie at the same
    // place in their rectangles, which makes them comparable.
    EXPECT_GT(Inside(Panel("SearchField")).y, Inside(Panel("Keys")).y) << "the search field takes the drop-down's place";
}

TEST_F(AdminShot, TheConsoleCoversThePanelWithItsTabs) {
    OpenScene(Lexora::App::AdminConsoleSceneName);
    // Asserted before use, as the lookups below start from the console's own object.
    auto* console = Quenor::Ostrel::DeveloperConsole::Instance();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(Quenor::Ostrel::DeveloperConsole::IsOpen());
    Expect("console tab ALL, chosen", Part(console->GameObject(), "TabALL"), AdminUi::Accent());
    Expect("console tab ERRORS", Part(console->GameObject(), "TabERRORS"), AdminUi::ButtonGrey());
    // The colour is almost black, about (8, 10, 13) of 255, so the tolerance is tighter than for
    // the buttons.
    Expect("console panel", Part(console->GameObject(), "Panel"), Engine::Color(0.03f, 0.04f, 0.05f, 1), 10);
    // Checks a part of the text, so other log lines may stand around it.
    EXPECT_NE(console->ShownText().find("[Admin] The developer console"), std::string::npos);
}

TEST_F(AdminShot, TheDraggableButtonShowsItsGearOverTheMenu) {
    OpenScene(Lexora::App::AdminButtonSceneName);
    Engine::GameObject* button = Quenor::Ostrel::UIElements::AdminPanelButton();
    ASSERT_TRUE(button->ActiveInHierarchy());
    // The button and the panel are separate: here the button shows while the panel stays closed.
    EXPECT_FALSE(Quenor::Ostrel::UIElements::AdminPanel()->ActiveSelf());
    const auto corners = Engine::RectTransform::Of(button)->GetWorldCorners();
    const Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]);
    const Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
    // 270 is half of the 540 pixel width. Only the horizontal position is checked.
    EXPECT_NEAR((a.x + b.x) / 2, 270, 1) << "first run: the middle of the screen";
    int gear = 0;
    // The gear does not fill its rectangle, so its pixels are counted over the whole area. The
    // wide tolerance of 60 takes in shades where its edges blend with what lies behind.
    for (const auto& p : s_renderer->ReadPixels(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                                                static_cast<int>(b.y - a.y)))
        gear += Near(p, Engine::Color32(0x2F, 0x7F, 0x86, 255), 60);
    EXPECT_GT(gear, 200) << "the gear's teal";
}

}  // namespace
