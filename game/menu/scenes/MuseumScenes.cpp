/*
 * Opens the museum from the main menu in one of three states, chosen by the two flags that the
 * Build functions set on the opener. Open changes the player's progress first (paintings, daily
 * puzzles, the tutorial flag and the level) and sends the navigation signal last, so the museum
 * opens on the finished state. The changes are made only where the progress is lacking, except for
 * the tutorial flag, which is written at each run.
 */
#include "game/menu/scenes/MuseumScenes.h"

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void BuildMuseumScene(bool busts, bool firstVisit) {
    MetaSceneSetup::EnsureCurrentPainting();
    MainMenuScene::Build();
    // The flags can be set after the component is added, because they are first read in Open,
    // after the opener's delay.
    auto* opener = Engine::GameObject::Create("MuseumSceneOpener")->AddComponent<MuseumSceneOpener>();
    opener->busts = busts;
    opener->firstVisit = firstVisit;
}

// Three paintings of the first movement other than the one being painted, unless some are collected.
void GivePaintings(K::Context& project) {
    auto loader = project.Resolve<ICollectionLoader>(nullptr, K::ServiceType::DEFAULT_ID, false);
    auto progress = project.Resolve<IPlayerMetaProgressService>(nullptr, K::ServiceType::DEFAULT_ID, false);
    auto dict = loader ? loader->MovementDict() : nullptr;
    if (!dict || !progress) return;
    std::shared_ptr<MetaMovement> chosen;
    const int current = PersistentDataService::GetInt("CurrentMovementId");
    // The loop does not stop at the first suitable movement: a later one may hold a collected
    // painting, and then nothing may be given.
    for (const auto& [id, movement] : *dict) {
        if (movement && movement->CollectedPaintingCount() > 0) return;
        if (!chosen && movement && movement->ID() != current && !movement->Rooms().empty()) chosen = movement;
    }
    if (!chosen || !chosen->Rooms().front()) return;
    int given = 0;
    // The counter moves only on paintings that exist, so an empty entry does not use up one of the
    // three. A room with two paintings gives two.
    for (const auto& painting : chosen->Rooms().front()->Paintings())
        if (painting && given++ < 3) progress->ClaimSinglePainting(chosen->ID(), chosen->Rooms().front()->ID(), painting->ID());
    // The claims went to the progress service; this brings the loaded movements in line with them
    // before the museum is opened.
    progress->ApplyProgressToMovements(dict);
}

}  // namespace

void MuseumScene::Build() { BuildMuseumScene(false, false); }
void MuseumBustsScene::Build() { BuildMuseumScene(true, false); }
void MuseumInfoScene::Build() { BuildMuseumScene(false, true); }

bool MuseumSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void MuseumSceneOpener::Open(K::Context& project) {
    GivePaintings(project);
    if (busts) {
        // The tab is chosen before the navigation signal at the end, so the choice is in place
        // when the museum opens.
        if (K::Context* menu = K::SceneContextCreator::sceneContext())
            if (auto tabs = menu->Resolve<MuseumTabStateService>(nullptr, K::ServiceType::DEFAULT_ID, false)) tabs->LastSelectedTabId = 1;
        if (auto daily = project.Resolve<DailyPuzzleService>(nullptr, K::ServiceType::DEFAULT_ID, false)) {
            const Engine::DateTime today = daily->GetCurrentDate();
            // Skipped when the statue is already won, so a second run does not complete the month
            // again.
            if (!daily->IsStatueUnlocked("0")) daily->CompleteMonthForRedeem(today.Year(), 1);
            // January is left out because the line above deals with that month. In March with no
            // day completed, 3 days are completed; with one day already done, the month is left
            // alone.
            if (today.Month() > 1 && daily->GetHowManyDaysCompleted(today.Year(), today.Month()) == 0) daily->CompleteDays(today.Year(), today.Month(), 3);
        }
    }
    if (firstVisit) {
        PersistentDataService::SetBool("FirstMetaTutorialSeen", false);
        // Raises the level but never lowers it: 3 becomes 6, and 9 stays 9.
        if (PersistentDataService::GetInt("CurrentLevel") < 6) PersistentDataService::SetInt("CurrentLevel", 6);
    } else {
        // The museum itself, as after its introduction (MuseumInfo shows that), with the busts tab open.
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        // The same rule with a higher floor: 6 becomes 12, and 20 stays 20.
        if (PersistentDataService::GetInt("CurrentLevel") < 12) PersistentDataService::SetInt("CurrentLevel", 12);
    }
    // As the navigation bar's museum button opens it.
    project.SendEvent(std::make_shared<NavigateToMuseumSignal>(false), nullptr);
}

// Type descriptions of MuseumScenes.h.
LEXORA_TYPE(MuseumSceneOpener, "MuseumSceneOpener") { t.Base<MenuSceneOpener>(); }
