/*
 * Opens the daily puzzle panel or its introduction over the main menu. Each builder adds an opener
 * of its own type; both wait on the same home page test and then send one signal through the
 * project context, leaving the features' own handlers to show the screen.
 */
#include "game/menu/scenes/DailyPuzzleScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/menu/MainMenuInstallers.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
// Shared by both openers, so a change here moves the moment at which either screen opens. It is
// false while the helper can't be resolved or has no navigation bar view yet.
bool HomePageUp(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}
}  // namespace

void DailyPuzzleScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("DailyPuzzleSceneOpener")->AddComponent<DailyPuzzleSceneOpener>();
}

void DailyPuzzleInfoScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("DailyPuzzleInfoSceneOpener")->AddComponent<DailyPuzzleInfoSceneOpener>();
}

bool DailyPuzzleSceneOpener::Ready(K::Context& project) { return HomePageUp(project); }

// Sends the signal of the button's click instead of opening the panel directly, so the scene
// follows the same path as a tap.
void DailyPuzzleSceneOpener::Open(K::Context& project) {
    project.SendEvent(std::make_shared<DailyPuzzleButtonClickedSignal>(), nullptr);
}

bool DailyPuzzleInfoSceneOpener::Ready(K::Context& project) { return HomePageUp(project); }

void DailyPuzzleInfoSceneOpener::Open(K::Context& project) {
    project.SendEvent(std::make_shared<DailyPuzzleInfoPopupSignal>(true, ""), nullptr);
}

// Type descriptions of DailyPuzzleScenes.h.
LEXORA_TYPE(DailyPuzzleSceneOpener, "DailyPuzzleSceneOpener") { t.Base<MenuSceneOpener>(); }
LEXORA_TYPE(DailyPuzzleInfoSceneOpener, "DailyPuzzleInfoSceneOpener") { t.Base<MenuSceneOpener>(); }
