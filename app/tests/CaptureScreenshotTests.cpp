// The store-screenshot button as its scene shows it over the main menu, drawn headless: white, then
// green after a one-second hold switches the transparent background on.
#include <gtest/gtest.h>

#include "app/AdminScenes.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/admin/ScreenShotButton.h"
#include "framework/admin/ScreenShotCapturer.h"
#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "framework/core/ScreenShotData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/core/RemoteConfigPanel.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/menu/MenuViews.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using Quenor::Ostrel::ScreenShotCapturer;
using Quenor::Ostrel::UIElements;

// Fixture that draws offscreen at 540x960. The tests read positions in these pixels, so the
// expected coordinates below hold for this size alone.
class CaptureButtonShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 540, 960> {
protected:
    // The UI elements and the capturer are reached through static calls, so what a test leaves in
    // them would carry into the next one. Both are reset before the base fixture takes down the
    // rest.
    void TearDown() override {
        UIElements::Reset();
        ScreenShotCapturer::Reset();
        Offscreen::TearDown();
    }
    // Averages two opposite corners after projecting them to the screen, which gives the middle
    // whatever the pivot is. Corners at (470, 140) and (530, 200) give (500, 170).
    static Vector2 Centre(Engine::GameObject* go) {
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        return (Engine::RectTransformUtility::WorldToScreenPoint(corners[0]) + Engine::RectTransformUtility::WorldToScreenPoint(corners[2])) * 0.5f;
    }
};

TEST_F(CaptureButtonShot, TheButtonIsWhiteInTheCornerAndTurnsGreenAfterAHold) {
    // The hold's result is stored in the preferences. Without this delete, a value left from
    // before could start the button green and make the white check fail.
    Engine::PlayerPrefs::DeleteKey(ScreenShotCapturer::SS_REMOVE_BG_KEY);
    Open(Lexora::App::ScreenShotButtonSceneName);
    StepFor(1.0);
    Engine::GameObject* button = UIElements::ScreenShotButton();
    ASSERT_TRUE(button->ActiveInHierarchy());
    const Vector2 centre = Centre(button);
    // The 20 unit margin is 10 pixels here and half of the 60 pixel button is 30, so the centre is
    // expected at x = 500, within one pixel.
    EXPECT_NEAR(centre.x, 540 - 10 - 30, 1) << "20 units in from the right on a half-size screen";
    EXPECT_NEAR(centre.y, 140 + 30, 1) << "above the navigation bar";
    // The disc above the camera, and the camera's body below the centre.
    const Vector2 disc = centre + Vector2(0, 21), camera = centre + Vector2(-12, -8);
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("capture-button-white");
    ExpectPixel("white disc", disc, Engine::Color(1, 1, 1, 1), "white", 12);
    ExpectPixel("camera", camera, Engine::Color(0.2f, 0.22f, 0.24f, 1), "dark grey", 16);

    // The press stays down for 1.2 seconds, past the one-second hold, and the release is queued
    // only afterwards. A shorter wait would make this a tap, which starts a capture instead.
    Engine::Input::QueueMouseButton(0, true, centre);
    StepFor(1.2);
    Engine::Input::QueueMouseButton(0, false, centre);
    Step(1.0 / 60);
    StepFor(0.5);
    // The key was deleted at the start and the default is 0, so a 1 can only have been written
    // during this test.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, 0), 1);
    EXPECT_FALSE(ScreenShotCapturer::IsCapturing()) << "a hold captures nothing";
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("capture-button-green");
    ExpectPixel("green disc", disc, Engine::Color(0, 1, 0, 1), "green", 12);
    // The green tint multiplies the camera too: (0.2, 0.22, 0.24) times (0, 1, 0) leaves (0, 0.22,
    // 0).
    ExpectPixel("camera", camera, Engine::Color(0, 0.22f, 0, 1), "dark green", 16);
}

// The button stays off the menu's navigation bar: a tap on the settings tab opens the settings.
TEST_F(CaptureButtonShot, ATapOnTheSettingsTabUnderTheButtonsCornerOpensTheSettings) {
    // The shipped record that brings the navigation bar, and a level past the first ones.
    Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict["meta_parameter_v2"] = R"({"isActive":true})";
    // The setting goes in first, then the reset, and the scene opens last, so the menu is built
    // with the navigation bar's record in place.
    RCService::Reset();
    PersistentDataService::SetInt("CurrentLevel", 12);
    Open(Lexora::App::ScreenShotButtonSceneName);
    StepFor(2.0);
    Engine::GameObject* button = UIElements::ScreenShotButton();
    ASSERT_TRUE(button->ActiveInHierarchy());
    auto* bar = Engine::SceneManager::FindObjectOfType<NavigationBarView>();
    ASSERT_TRUE(bar && bar->SettingsButton());
    // No settings panel may exist yet, otherwise finding one after the tap would prove nothing.
    ASSERT_EQ(Engine::SceneManager::FindObjectOfType<SettingsPanelView>(), nullptr);
    const Vector2 tab = Centre(bar->SettingsButton()->GameObject());
    // Press and release are one frame apart, far short of the one-second hold.
    Engine::Input::QueueMouseButton(0, true, tab);
    Step(1.0 / 60);
    Engine::Input::QueueMouseButton(0, false, tab);
    StepFor(1.0);
    auto* settings = Engine::SceneManager::FindObjectOfType<SettingsPanelView>();
    ASSERT_NE(settings, nullptr) << "the tap reached the tab";
    EXPECT_TRUE(settings->GameObject()->ActiveInHierarchy());
    // A tap on the capture button starts a countdown before it captures, so a running countdown
    // would mean that the button had caught this tap.
    EXPECT_FALSE(button->GetComponent<Quenor::Ostrel::ScreenShotButton>()->CountingDown()) << "the capture button took no tap";
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("capture-button-over-settings");
}

// The tester's way: the monetization tab's switch shows the button, a tap on it captures the menu at
// every store resolution into the data folder's "OstrelImages", and the button comes back.
TEST_F(CaptureButtonShot, TheMonetizationSwitchShowsTheButtonAndATapSavesEveryStoreResolution) {
    Engine::PlayerPrefs::DeleteKey(ScreenShotCapturer::SS_REMOVE_BG_KEY);
    Open(Lexora::App::AdminPanelMonetizationSceneName);
    StepFor(1.0);
    Engine::GameObject* button = UIElements::ScreenShotButton();
    ASSERT_FALSE(button->ActiveSelf());
    // Depth-first search for the first object of that name that is active in the hierarchy, or
    // null when there is none. It is a std::function because the lambda has to call itself by
    // name.
    std::function<Engine::GameObject*(Engine::GameObject*)> find = [&](Engine::GameObject* go) -> Engine::GameObject* {
        if (go->Name() == "Screenshot" && go->ActiveInHierarchy()) return go;
        for (Engine::GameObject* child : go->Children())
            if (Engine::GameObject* found = find(child)) return found;
        return nullptr;
    };
    Engine::GameObject* toggle = find(UIElements::AdminPanel());
    ASSERT_NE(toggle, nullptr);
    TapOn(Engine::RectTransform::Of(toggle));
    ASSERT_TRUE(button->ActiveSelf());
    Quenor::Ostrel::SuperUser::CloseAdminPanel();
    StepFor(0.5);

    const std::filesystem::path folder = std::filesystem::path(Engine::Application::PersistentDataPath()) / "OstrelImages";
    // Images of an earlier run would show up in the listing below. Removing a folder that does not
    // exist is no error.
    std::filesystem::remove_all(folder);
    Engine::Renderer::SetMain(s_renderer);   // the game's screen renderer, as a run sets it
    TapOn(Engine::RectTransform::Of(button));
    // By 3.2 seconds the countdown is over and the capture is under way, with the button hidden
    // meanwhile.
    StepFor(3.2);
    EXPECT_TRUE(ScreenShotCapturer::IsCapturing());
    EXPECT_FALSE(button->ActiveSelf());
    // Steps frame by frame until the capture ends, but at most 200 frames, about 3.3 seconds of
    // game time, so a stuck capture fails the next check instead of hanging the test.
    for (int i = 0; i < 200 && ScreenShotCapturer::IsCapturing(); ++i) Step(1.0 / 60);
    ASSERT_FALSE(ScreenShotCapturer::IsCapturing());
    EXPECT_TRUE(button->ActiveSelf());
    std::vector<std::string> sizes;
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.ends_with("_def.png")) << name;
        // The size starts at character 11 and runs to the next underscore. With
        // "1080x1920_def.png" from there on, the underscore is at 20 and 20 - 11 = 9 characters
        // are taken.
        sizes.push_back(name.substr(11, name.find('_', 11) - 11));
        // When the variable names a folder, each image is also copied there for viewing, for
        // example as "capture-1080x1920.png".
        if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR"))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / ("capture-" + sizes.back() + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // A directory is listed in no fixed order, so the sizes are sorted as text first. Comparing
    // the whole list also catches an extra or repeated image.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::string>{"1080x1920", "1242x2208", "1242x2688", "2048x2732"}));
    EXPECT_EQ(Engine::Application::ScreenWidth(), 540) << "the screen has its own size again";
    // Takes back the main renderer set before the tap, so code that runs later does not find this
    // fixture's renderer there.
    Engine::Renderer::SetMain(nullptr);
}

// Checks data only, so it uses the plain application fixture without an offscreen screen.
class ShippedScreenShotData : public Lexora::AppTesting::AppTest {};

TEST_F(ShippedScreenShotData, NamesTheGamesScenesAndReadableLevelLists) {
    Quenor::Ostrel::ScreenShotData::Reset();
    // The scenes have to be registered before the checks below ask whether the named ones exist.
    Lexora::App::RegisterScenes();
    const auto data = Quenor::Ostrel::ScreenShotData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(Engine::SceneManager::Exists(data->MenuSceneName)) << data->MenuSceneName;
    EXPECT_TRUE(Engine::SceneManager::Exists(data->GameSceneName)) << data->GameSceneName;
    // Keys and values are parallel lists, one level list for each language key, so a difference in
    // length ends the test here.
    ASSERT_EQ(data->LanguageValues.size(), data->LanguageKeys.size());
    for (const auto& levels : data->LanguageValues) EXPECT_TRUE(ScreenShotCapturer::ParseLevels(levels)) << levels;
}

}  // namespace
