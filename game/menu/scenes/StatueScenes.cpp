/*
 * Shows the main menu with either the statue room or the claim of a newly won statue. Build passes
 * the choice to the opener as a flag, and Open first completes daily puzzles through
 * DailyPuzzleService, then sends the signal that opens the matching panel.
 */
#include "game/menu/scenes/StatueScenes.h"

#include <memory>
#include <string>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
void BuildStatueScene(bool claim) {
    // The painting is seen to before the menu is built, so the menu already finds it.
    MetaSceneSetup::EnsureCurrentPainting();
    MainMenuScene::Build();
    Engine::GameObject::Create("StatueSceneOpener")->AddComponent<StatueSceneOpener>()->claim = claim;
}
}  // namespace

void StatueRoomScene::Build() { BuildStatueScene(false); }
void StatueClaimScene::Build() { BuildStatueScene(true); }

bool StatueSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void StatueSceneOpener::Open(K::Context& project) {
    auto daily = project.Resolve<DailyPuzzleService>(nullptr, K::ServiceType::DEFAULT_ID, false);
    if (!daily) return;
    // Months are completed in the year of the service's own current date.
    const int year = daily->GetCurrentDate().Year();
    if (claim) {
        // Every day of March played: the statue is won and waits for its claim as the panel opens.
        if (!daily->IsStatueUnlocked("2")) daily->CompleteDays(year, 3, 31);
        project.SendEvent(std::make_shared<DailyPuzzleButtonClickedSignal>(), nullptr);
        return;
    }
    // Months count from 1 but statue ids from 0, so January is "0" and May is "4"; March is "2" in
    // the claim branch above. Months whose statue is already unlocked are skipped.
    for (int month = 1; month <= 5; ++month)
        if (!daily->IsStatueUnlocked(std::to_string(month - 1))) daily->CompleteMonthForRedeem(year, month);
    // As February's cell of the busts tab opens it.
    project.SendEvent(std::make_shared<OpenStatueRoomSignal>(std::make_shared<StatueRoomModel>(daily->BuildStatueRoomModel(2))), nullptr);
}

// Type descriptions of StatueScenes.h.
LEXORA_TYPE(StatueSceneOpener, "StatueSceneOpener") { t.Base<MenuSceneOpener>(); }
