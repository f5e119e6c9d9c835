// The achievement debug overlay as its scene opens it over the main menu, drawn headless: its panel on
// the right with the platform cache after a tap on "Inject Good Data", and the waiting line after a tap
// on "Null Cache (never fetched)".
#include <gtest/gtest.h>

#include <string>

#include "app/AdminScenes.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/UIElements.h"
#include "game/admin/AchievementQaTools.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;

class AchievementDebugShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 540, 960> {
protected:
    void TearDown() override {
        for (auto* overlay : Engine::SceneManager::FindObjectsOfType<AchievementDebugOverlay>(true)) Engine::DestroyImmediate(overlay->GameObject());
        Quenor::Ostrel::UIElements::Reset();
        Offscreen::TearDown();
    }
    AchievementDebugOverlay* OpenOverlay() {
        // The QA mutations work only in a debug build: the test plays one, as its start-up sets it.
        Quenor::Ostrel::Initializer::IsDebug = true;
        Open(Lexora::App::AchievementDebugSceneName);
        StepFor(1.0);
        return Engine::SceneManager::FindObjectOfType<AchievementDebugOverlay>();
    }
    static Vector2 Centre(Engine::GameObject* go) {
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        return (Engine::RectTransformUtility::WorldToScreenPoint(corners[0]) + Engine::RectTransformUtility::WorldToScreenPoint(corners[2])) * 0.5f;
    }
    void TapButton(AchievementDebugOverlay* overlay, const std::string& label) {
        Engine::GameObject* button = overlay->Gui()->FindButton(label);
        ASSERT_NE(button, nullptr) << label;
        Engine::Canvas::ForceUpdateCanvases();
        TapOn(Engine::RectTransform::Of(button));
        StepFor(0.2);
    }
    static bool Shows(AchievementDebugOverlay* overlay, const std::string& part) {
        for (const auto& shown : overlay->Gui()->ShownElements())
            if (shown.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AchievementDebugShot, ThePanelShowsTheCacheAndTheWaitingLineWithoutIt) {
    AchievementDebugOverlay* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->_bound);
    TapButton(overlay, "Inject Good Data");
    ASSERT_TRUE(Shows(overlay, "thejourney_III  ")) << "the categories";
    EXPECT_TRUE(Shows(overlay, "HasPlatformData: True"));
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("achievement-debug-cached");
    // The panel's dark box on the right, the menu's light background on the left.
    ExpectPixel("panel", Vector2(526, 480), Engine::Color(0.07f, 0.08f, 0.1f, 1), "the panel's dark grey", 30);
    ExpectPixel("menu", Vector2(40, 480), Engine::Color(0.96f, 0.94f, 0.9f, 1), "the menu's cream", 30);
    ExpectPixel("button", Centre(overlay->Gui()->FindButton("Lock All")) + Vector2(-40, 0), Engine::Color(0.27f, 0.3f, 0.34f, 1),
                "the buttons' grey", 20);

    TapButton(overlay, "Null Cache (never fetched)");
    EXPECT_TRUE(Shows(overlay, "Waiting for platform data..."));
    EXPECT_TRUE(Shows(overlay, "HasPlatformData: False"));
    EXPECT_FALSE(Shows(overlay, "thejourney_I  "));
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("achievement-debug-waiting");
    ExpectPixel("panel below the waiting line", Vector2(526, 300), Engine::Color(0.07f, 0.08f, 0.1f, 1), "the panel's dark grey", 30);
}

}  // namespace
