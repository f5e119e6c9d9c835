/*
 * Builds the main menu and drives it by itself to one of three achievement views: the full list,
 * one achievement's detail or the info popup. The three Build functions differ only in the target
 * they store in the opener component. Its Open prepares sample progress and a high enough level,
 * then hands over to the museum opener it derives from. Its Update then goes through two timed
 * steps, the achievements tab and the target's button, with _step and _stepAt holding the place
 * between frames.
 */
#include "game/menu/scenes/AchievementScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "game/achievements/AchievementScreens.h"
#include "game/core/data/PersistentDataService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "game/museum/CollectionPage.h"
#include "game/museum/MuseumAchievementList.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void BuildAchievementScene(AchievementSceneOpener::Then then) {
    MetaSceneSetup::EnsureCurrentPainting();
    MainMenuScene::Build();
    // The target is set after the component is added, which is early enough because only the last
    // step of Update reads it.
    Engine::GameObject::Create("AchievementSceneOpener")->AddComponent<AchievementSceneOpener>()->then = then;
}

void Press(BaseButtonView* button) {
    if (!button) return;
    button->OnPress();
    button->OnClick();
}

// Returns a page only once it is open, so a null result also means "not yet".
std::shared_ptr<CollectionPageViewController> OpenPage() {
    K::Context* menu = K::SceneContextCreator::sceneContext();
    if (!menu) return nullptr;
    for (K::Context* child : menu->ChildContexts())
        if (auto page = child->Resolve<CollectionPageViewController>(nullptr, K::ServiceType::DEFAULT_ID, false); page && page->isOpen()) return page;
    return nullptr;
}

}  // namespace

std::vector<AchievementPlatformCache::Entry> AchievementsScene::SampleTiers(bool newest) {
    std::vector<AchievementPlatformCache::Entry> entries;
    int day = 0;
    for (const auto& category : AchievementProgressService::Categories()) {
        // With 9 tiers the newest sample unlocks 3 and the earlier one 2, so tier 2 goes from 62.5
        // to 100 percent between them. With 2 tiers the earlier count is -1: nothing is unlocked
        // and tier 0 shows 18 percent.
        const int unlocked = static_cast<int>(category.Tiers.size()) / 3 - (newest ? 0 : 1);
        for (std::size_t i = 0; i < category.Tiers.size(); ++i) {
            const int tier = static_cast<int>(i);
            const bool done = tier < unlocked;
            const float percent = done ? 100.0f : tier == unlocked ? 62.5f : tier == unlocked + 1 ? 18.0f : 0.0f;
            // The day advances only for unlocked tiers and runs on across categories, so no two
            // unlocks in a sample share a date.
            entries.push_back({AchievementProgressService::TierId(category, tier), percent, done ? 1767225600.0 + 86400.0 * day++ : 0.0});
        }
    }
    return entries;
}

void AchievementsScene::Build() { BuildAchievementScene(AchievementSceneOpener::Then::AllPanel); }
void AchievementDetailScene::Build() { BuildAchievementScene(AchievementSceneOpener::Then::Detail); }
void AchievementInfoScene::Build() { BuildAchievementScene(AchievementSceneOpener::Then::Info); }

void AchievementSceneOpener::Open(K::Context& project) {
    if (auto service = project.Resolve<IAchievementProgressService>(nullptr, K::ServiceType::DEFAULT_ID, false)) {
        // Seen once, then each category's newest tier unlocked: those carry the "new" mark.
        service->CachePlatformAchievements(AchievementsScene::SampleTiers(false));
        service->CachePlatformAchievements(AchievementsScene::SampleTiers(true));
    }
    // The achievements tab opens from level 15.
    if (PersistentDataService::GetInt("CurrentLevel") < 16) PersistentDataService::SetInt("CurrentLevel", 16);
    MuseumSceneOpener::Open(project);
    _stepAt = Engine::Time::UnscaledTime() + 0.8;
}

// Once the page is up: its achievements tab, then what the scene shows.
void AchievementSceneOpener::Update() {
    MuseumSceneOpener::Update();
    if (!Sent() || _step >= 2) return;
    // Asks for a frame at the due time, so that the step does not depend on something else causing
    // one.
    if (Engine::Time::UnscaledTime() < _stepAt) return Engine::FrameLoop::Instance().RequestFrameIn(_stepAt - Engine::Time::UnscaledTime());
    auto page = OpenPage();
    // The step is left unchanged, so the next Update tries again.
    if (!page || !page->view) return;
    if (_step == 0) {
        page->OnTabButtonClicked(CollectionPageViewController::PANEL_TAB_ID_ACHIEVEMENTS);
        _step = 1;
        _stepAt = Engine::Time::UnscaledTime() + 0.6;
        return;
    }
    // Set before the action, so it is attempted once even if the list or its button is missing.
    _step = 2;
    VirtualAchievementList* list = page->view->AchievementList();
    switch (then) {
        case Then::AllPanel:
            if (list) Press(list->SeeAllButton() ? list->SeeAllButton() : list->CompletedTitleButton());
            break;
        case Then::Detail:
            if (list && !list->CompletedItemControllers().empty()) list->CompletedItemControllers().front()->InvokeClick();
            break;
        case Then::Info:
            Press(page->view->infoButton);
            break;
    }
}

// Type descriptions of AchievementScenes.h.
LEXORA_TYPE(AchievementSceneOpener, "AchievementSceneOpener") { t.Base<MuseumSceneOpener>(); }
