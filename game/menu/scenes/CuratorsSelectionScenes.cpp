/*
 * Opens the curators' selection screen, its painting info or its tutorial over the main menu, and
 * prepares the stored week that the screen shows. The seed overrides the remote config for the
 * run, raises the player's level to the feature's gate, and saves a week whose completed paintings
 * come from the sample picker. The three builders share one opener component and differ only in
 * its two flags, which decide the events sent when the menu is ready.
 */
#include "game/menu/scenes/CuratorsSelectionScenes.h"

#include <cmath>
#include <memory>
#include <set>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/OstrelJson.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/CuratorsSelectionConfig.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/LookAtSeeds.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaCollection.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

// The flags are set right after the component is added, and Open reads them later to choose its
// events.
void CuratorsSceneWith(bool info, bool tutorial) {
    MainMenuScene::Build();
    auto* opener = Engine::GameObject::Create("CuratorsSelectionSceneOpener")->AddComponent<CuratorsSelectionSceneOpener>();
    opener->withPaintingInfo = info;
    opener->tutorial = tutorial;
}

// 0 square, 1 vertical, 2 horizontal: the screen's frames.
int CuratorsFrameKind(const Engine::Sprite& sprite) {
    // The ratio is width over height, with a band of 0.1 around 1 counted as square: 200 by 210
    // gives 0.95 and kind 0, 300 by 400 gives 0.75 and kind 1, 400 by 300 gives 1.33 and kind 2. A
    // sprite without height counts as square, which also avoids dividing by zero.
    const float r = sprite.rect.height > 0 ? sprite.rect.width / sprite.rect.height : 1.0f;
    return std::fabs(r - 1.0f) < 0.1f ? 0 : r < 1.0f ? 1 : 2;
}

}  // namespace

void CuratorsSelectionScene::Build() { CuratorsSceneWith(false, false); }
void CuratorsSelectionPaintingInfoScene::Build() { CuratorsSceneWith(true, false); }
void CuratorsSelectionTutorialScene::Build() { CuratorsSceneWith(false, true); }

// Walks the collection in order, skipping movements without an asset and paintings without a
// sprite. The result can hold fewer than three entries, and is empty when the collection can't be
// loaded.
std::vector<CuratorsSelectionPaintingEntry> CuratorsSelectionScene::SamplePaintings() {
    std::vector<CuratorsSelectionPaintingEntry> picked, spare;
    // The collection and its pictures as the project's loaders read them, before the project is up.
    CollectionLoader loader;
    auto dict = loader.LoadCollection();
    auto assets = MetaAssetLoader::Load();
    assets->Initialize();
    if (!dict) return picked;
    std::set<int> kinds;
    for (const auto& [key, movement] : *dict) {
        auto asset = movement ? assets->GetMovementAsset(movement->NameKey()) : nullptr;
        if (!asset) continue;
        for (const auto& room : movement->Rooms())
            for (const auto& painting : room->Paintings()) {
                auto sprite = asset->GetPainting(room->ID(), painting->ID());
                if (!sprite) continue;
                // The last field joins the three ids with underscores: movement 2, room 1,
                // painting 4 gives "2_1_4".
                CuratorsSelectionPaintingEntry entry{movement->ID(), room->ID(), painting->ID(),
                                                     std::to_string(movement->ID()) + "_" + std::to_string(room->ID()) + "_" +
                                                         std::to_string(painting->ID())};
                // The insert succeeds only for the first painting of a frame kind, so that one is
                // picked and later ones of the same kind go to the spares.
                if (kinds.insert(CuratorsFrameKind(*sprite)).second && picked.size() < 3) picked.push_back(entry);
                else spare.push_back(entry);
            }
    }
    // Fills the places left when the collection lacks a frame kind: with only square and vertical
    // pictures two are picked, and the first spare becomes the third.
    for (const auto& entry : spare)
        if (picked.size() < 3) picked.push_back(entry);
    return picked;
}

void CuratorsSelectionScene::Seed() {
    CuratorsSelectionConfig config;
    // Starts from the served config when there is one, otherwise from the record's defaults. Only
    // the active flag is changed, so the gate, target and rewards used below match what is served
    // for the run.
    if (auto served = RCService::GetCuratorsSelectionConfig()) config = *served;
    config.isActive = true;
    LookAtSeeds::ServeForTheRun("timed_exhibition_parameters", Quenor::Ostrel::OstrelJson::Serialize(config));
    LookAtSeeds::ReachLevel(config.minPlayerLevel);
    LookAtSeeds::FirstVisitsSeen();

    // This week's selection, its paintings counted and their milestones reached, none paid yet.
    CuratorsSelectionData week;
    // The start date is worked out by the service's own functions from the same reset day that was
    // just served, so the stored week counts as the current one.
    week.currentSelectionStartDate = CuratorsSelectionService::DayText(CuratorsSelectionService::GetCurrentWeekResetDay(
        Quenor::Ostrel::DateTimeAPI::Now(), CuratorsSelectionService::ParseResetDay(config.resetDay)));
    week.target = config.target;
    week.milestone1CoinReward = config.milestone1CoinReward;
    week.milestone2CoinReward = config.milestone2CoinReward;
    week.completionRubyReward = config.completionRubyReward;
    week.completionHintReward = config.completionHintReward;
    week.completedPaintings = SamplePaintings();
    week.hasTutorialShown = true;   // the tutorial has a scene of its own
    // Milestones are stored by number, counted from 1, so the threshold at index 0 unlocks
    // milestone 1. A short sample list unlocks fewer of them.
    for (int i = 0; i < 3; ++i)
        if (static_cast<int>(week.completedPaintings->size()) >= CuratorsSelectionService::MilestoneThresholds[i]) week.unlockedMilestones->push_back(i + 1);
    PersistentDataService::SetSerializableObject(CuratorsSelectionService::DataKey, week, CuratorsSelectionService::Domain);
}

// The navigation bar's view on the helper is the sign that the menu is up.
bool CuratorsSelectionSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void CuratorsSelectionSceneOpener::Open(K::Context& project) {
    // The tutorial flag wins: it returns before the screen or the painting info is asked for.
    if (tutorial) {
        project.SendEvent(std::make_shared<OpenCuratorsSelectionTutorialSignal>(), nullptr);
        return;
    }
    project.SendEvent(std::make_shared<OpenCuratorsSelectionScreenSignal>(), nullptr);
    // Sent after the screen's own signal, because the info opens on top of that screen. Index 0 is
    // the first painting.
    if (withPaintingInfo) project.SendEvent(std::make_shared<OpenCuratorsSelectionPaintingInfoSignal>(0), nullptr);
}

// Type descriptions of CuratorsSelectionScenes.h.
LEXORA_TYPE(CuratorsSelectionSceneOpener, "CuratorsSelectionSceneOpener") { t.Base<MenuSceneOpener>(); }
