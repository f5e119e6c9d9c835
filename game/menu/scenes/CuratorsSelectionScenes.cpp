#include "game/menu/scenes/CuratorsSelectionScenes.h"

#include <cmath>
#include <memory>
#include <set>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaCollection.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void CuratorsSceneWith(bool info, bool tutorial) {
    MainMenuScene::Build();
    auto* opener = Engine::GameObject::Create("CuratorsSelectionSceneOpener")->AddComponent<CuratorsSelectionSceneOpener>();
    opener->withPaintingInfo = info;
    opener->tutorial = tutorial;
}

// 0 square, 1 vertical, 2 horizontal: the screen's frames.
int CuratorsFrameKind(const Engine::Sprite& sprite) {
    const float r = sprite.rect.height > 0 ? sprite.rect.width / sprite.rect.height : 1.0f;
    return std::fabs(r - 1.0f) < 0.1f ? 0 : r < 1.0f ? 1 : 2;
}

}  // namespace

void CuratorsSelectionScene::Build() { CuratorsSceneWith(false, false); }
void CuratorsSelectionPaintingInfoScene::Build() { CuratorsSceneWith(true, false); }
void CuratorsSelectionTutorialScene::Build() { CuratorsSceneWith(false, true); }

std::vector<CuratorsSelectionPaintingEntry> CuratorsSelectionScene::SamplePaintings(K::Context& project) {
    std::vector<CuratorsSelectionPaintingEntry> picked, spare;
    auto loader = project.Resolve<ICollectionLoader>(nullptr, K::ServiceType::DEFAULT_ID, false);
    auto assets = project.Resolve<MetaAssetLoader>(nullptr, K::ServiceType::DEFAULT_ID, false);
    auto dict = loader ? loader->MovementDict() : nullptr;
    if (!dict || !assets) return picked;
    std::set<int> kinds;
    for (const auto& [key, movement] : *dict) {
        auto asset = movement ? assets->GetMovementAsset(movement->NameKey()) : nullptr;
        if (!asset) continue;
        for (const auto& room : movement->Rooms())
            for (const auto& painting : room->Paintings()) {
                auto sprite = asset->GetPainting(room->ID(), painting->ID());
                if (!sprite) continue;
                CuratorsSelectionPaintingEntry entry{movement->ID(), room->ID(), painting->ID(),
                                                     std::to_string(movement->ID()) + "_" + std::to_string(room->ID()) + "_" +
                                                         std::to_string(painting->ID())};
                if (kinds.insert(CuratorsFrameKind(*sprite)).second && picked.size() < 3) picked.push_back(entry);
                else spare.push_back(entry);
            }
    }
    for (const auto& entry : spare)
        if (picked.size() < 3) picked.push_back(entry);
    return picked;
}

bool CuratorsSelectionSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void CuratorsSelectionSceneOpener::Open(K::Context& project) {
    if (tutorial) {
        project.SendEvent(std::make_shared<OpenCuratorsSelectionTutorialSignal>(), nullptr);
        return;
    }
    if (auto service = project.Resolve<CuratorsSelectionService>(nullptr, K::ServiceType::DEFAULT_ID, false))
        service->UseSampleWeek(CuratorsSelectionScene::SamplePaintings(project));
    project.SendEvent(std::make_shared<OpenCuratorsSelectionScreenSignal>(), nullptr);
    if (withPaintingInfo) project.SendEvent(std::make_shared<OpenCuratorsSelectionPaintingInfoSignal>(0), nullptr);
}

// Type descriptions of CuratorsSelectionScenes.h.
LEXORA_TYPE(CuratorsSelectionSceneOpener, "CuratorsSelectionSceneOpener") { t.Base<MenuSceneOpener>(); }
