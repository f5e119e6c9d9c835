// The achievement debug overlay as its scene opens it over the main menu, drawn headless: its panel on
// the right with the platform cache after a tap on "Inject Good Data", and the waiting line after a tap
// on "Null Cache (never fetched)".
#include <gtest/gtest.h>

#include <string>

#include "app/AdminScenes.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UIElements.h"
#include "game/admin/AchievementQaTools.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;

// Draws the overlay off screen at 540 by 960. A test opens it with OpenOverlay, drives it with
// TapButton by button label, reads its text back with Shows, and draws again before it probes
// pixels, because a tap alone does not renew the picture being checked.
class AchievementDebugShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 540, 960> {
protected:
    // The overlays go first, inactive ones included, and at once rather than at a frame's end, so
    // none is left when the shared UI elements are reset and the base fixture shuts down.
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
    // Corners 0 and 2 are opposite ones, so their mean is the middle: (10, 20) and (50, 40) give
    // (30, 30).
    static Vector2 Centre(Engine::GameObject* go) {
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        return (Engine::RectTransformUtility::WorldToScreenPoint(corners[0]) + Engine::RectTransformUtility::WorldToScreenPoint(corners[2])) * 0.5f;
    }
    // A failed ASSERT here leaves only this helper and the test body runs on, so later checks can
    // fail as a consequence.
    void TapButton(AchievementDebugOverlay* overlay, const std::string& label) {
        Engine::GameObject* button = overlay->Gui()->FindButton(label);
        ASSERT_NE(button, nullptr) << label;
        // The layout is brought up to date first, or the tap could aim at where the button used to
        // be.
        Engine::Canvas::ForceUpdateCanvases();
        TapOn(Engine::RectTransform::Of(button));
        StepFor(0.2);
    }
    // Matches any part of an element's text, so callers add the two spaces that follow a name:
    // "thejourney_I  " does not match inside "thejourney_III  ".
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
    // The probe sits 40 pixels left of the middle, where a letter of the label could otherwise be
    // hit.
    ExpectPixel("button", Centre(overlay->Gui()->FindButton("Lock All")) + Vector2(-40, 0), Engine::Color(0.27f, 0.3f, 0.34f, 1),
                "the buttons' grey", 20);
    // Each tier's bar, percent and date stay on one line, inked inside the panel.
    int progressLines = 0;
    for (const auto& shown : overlay->Gui()->ShownElements()) {
        // A progress line is known by having both a percent sign and a bracket without being a
        // button.
        if (shown.button || shown.text.find('%') == std::string::npos || shown.text.find('[') == std::string::npos) continue;
        ++progressLines;
        auto* text = shown.object->GetComponentInChildren<Engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetTextInfo().lineCount, 1) << shown.text;
    }
    // Without this count the loop above would pass even if it had matched no line at all.
    EXPECT_GE(progressLines, 3) << "the tiers' progress lines";
    const auto tier = overlay->Gui()->ShownElements();
    // The element after a tier's heading is taken as its progress line, hence the bound i + 1,
    // which also holds for an empty list.
    for (std::size_t i = 0; i + 1 < tier.size(); ++i)
        if (tier[i].text.find(" thejourney_I  ") != std::string::npos) {
            const auto corners = Engine::RectTransform::Of(tier[i + 1].object)->GetWorldCorners();
            const Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]), b = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
            int ink = 0, yellow = 0;
            for (const auto& p : s_renderer->ReadPixels(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y))) {
                // Near-white needs blue above 200 and yellow needs it below 90, so no pixel counts
                // as both: (255, 255, 60) adds to yellow alone.
                ink += p.r > 200 && p.g > 200 && p.b > 200;
                yellow += p.r > 200 && p.g > 200 && p.b < 90;
            }
            EXPECT_GT(ink, 100) << "the bar and the percent";
            EXPECT_GT(yellow, 20) << "the date, on the same line";
        }

    TapButton(overlay, "Null Cache (never fetched)");
    EXPECT_TRUE(Shows(overlay, "Waiting for platform data..."));
    EXPECT_TRUE(Shows(overlay, "HasPlatformData: False"));
    EXPECT_FALSE(Shows(overlay, "thejourney_I  "));
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("achievement-debug-waiting");
    // Probed at height 300 instead of 480, to land on bare panel under the text.
    ExpectPixel("panel below the waiting line", Vector2(526, 300), Engine::Color(0.07f, 0.08f, 0.1f, 1), "the panel's dark grey", 30);
}

}  // namespace
