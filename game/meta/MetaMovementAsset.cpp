#include "game/meta/MetaMovementAsset.h"

#include "game/core/signals/FeatureSignals.h"
#include "game/meta/MenuPaintingView.h"

std::shared_ptr<Engine::Sprite> MetaMovementAsset::GetPainting(int roomIndex, int paintingIndex) const {
    if (roomIndex < 1 || paintingIndex < 1) return nullptr;
    return MenuPaintingPlaceholder::Sprite();
}

void RoomPopupModel::ExhibitInfo::SetSprite(const MetaMovementAsset& asset) { sprite = asset.GetPainting(roomIndex, spriteIndex); }
