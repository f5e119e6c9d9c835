/*
 * Looks up live gameplay views in the scene for the tutorials. Nothing is cached, so each lookup
 * reflects the scene at that moment, and a missing object or link gives null for the caller to
 * check.
 */
#include "game/tutorial/TutorialSceneViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HudView.h"
#include "game/ui/text/QuenorTMP.h"

// The header repeats the tab number instead of including the HUD's header; the build fails if the
// two drift apart.
static_assert(TutorialSceneViews::LEVEL_TAB == HUDView::LEVEL_TAB);

namespace TutorialSceneViews {

GameplayBoosterButton* HintButton() {
    auto* buttons = Engine::FindObjectOfType<UIButtonView>();
    return buttons ? buttons->_gameplayHintButton : nullptr;
}

Engine::GameObject* ObjectOf(GameplayBoosterButton* button) { return button ? button->GameObject() : nullptr; }

Engine::RectTransform* HintIcon(GameplayBoosterButton* button) {
    return button && button->iconImage ? Engine::RectTransform::Ensure(button->iconImage->GameObject()) : nullptr;
}

Engine::RectTransform* HintBackground(GameplayBoosterButton* button) {
    return button && button->background ? Engine::RectTransform::Ensure(button->background->GameObject()) : nullptr;
}

Engine::RectTransform* DailyCategory() {
    auto* hud = Engine::FindObjectOfType<HUDView>();
    // Each link is checked in turn, as the HUD may not exist yet when a tutorial asks.
    if (!hud || !hud->levelContent || !hud->levelContent->dailyCategory) return nullptr;
    return Engine::RectTransform::Ensure(hud->levelContent->dailyCategory->GameObject());
}

}  // namespace TutorialSceneViews
