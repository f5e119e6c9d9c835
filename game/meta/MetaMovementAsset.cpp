/*
 * Turns the sprite names held in a movement's JSON asset into sprites on demand: the asset keeps
 * only strings, and each getter looks its sprite up again. Load checks the name, reads the file
 * and stamps the name on the result; callers must handle null from it and from the getters.
 */
#include "game/meta/MetaMovementAsset.h"

#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/SettingsAsset.h"
#include "game/core/signals/FeatureSignals.h"
#include "engine/core/TypeRegistry.h"

namespace {
std::shared_ptr<Engine::Sprite> SpriteNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    return Engine::Sprites::Get(name);
}
}  // namespace

std::shared_ptr<Engine::Sprite> PatternInfo::Sprite() const { return SpriteNamed(sprite); }

void PatternInfo::ApplyToRenderer(Engine::Image& image) const {
    image.SetSprite(Sprite());
    // Channels missing from a short list count as 1: {0.2, 0.4} gives (0.2, 0.4, 1, 1), and an
    // empty list gives opaque white.
    auto c = [this](std::size_t i) { return i < color.size() ? color[i] : 1.0f; };
    image.SetColor(Engine::Color(c(0), c(1), c(2), c(3)));
    image.SetPixelsPerUnitMultiplier(tiling);
}

std::shared_ptr<MetaMovementAsset> MetaMovementAsset::Load(const std::string& name) {
    // A plain name only: the name comes from the collection's texts.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
        Engine::Debug::LogError("[MetaAssets] Not an asset name: '" + name + "'");
        return nullptr;
    }
    const std::string path = "assets/meta/" + name + ".json";
    auto asset = Quenor::Ostrel::LoadSettingsAsset<MetaMovementAsset>(path);
    if (!asset) {
        Engine::Debug::LogError("[MetaAssets] Missing movement asset " + path);
        return nullptr;
    }
    // The name isn't among the described fields below, so it doesn't come from the JSON and has to
    // be set here.
    asset->name = name;
    return asset;
}

std::shared_ptr<Engine::Sprite> MetaMovementAsset::RoomIcon() const { return SpriteNamed(roomIcon); }

std::shared_ptr<Engine::Sprite> MetaMovementAsset::GetPainting(int roomIndex, int paintingIndex) const {
    // Both indices count from 1, hence the 6 (5 + 1). Room 1, painting 1 gives 5 - 6 + 1 = 0; room
    // 2, painting 3 gives 10 - 6 + 3 = 7.
    const long index = static_cast<long>(roomIndex) * SlotsPerRoom - 6 + paintingIndex;
    if (index < 0 || index >= static_cast<long>(paintings.size())) return nullptr;
    return SpriteNamed(paintings[static_cast<std::size_t>(index)]);
}

void RoomPopupModel::ExhibitInfo::SetSprite(const MetaMovementAsset& asset) { sprite = asset.GetPainting(roomIndex, spriteIndex); }

// Type descriptions of MetaMovementAsset.h.
LEXORA_TYPE(PatternInfo, "PatternInfo") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(sprite);
    LEXORA_FIELD(color);
    LEXORA_FIELD(tiling);
}
LEXORA_TYPE(MetaMovementAsset, "MetaMovementAsset") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(roomIcon);
    LEXORA_FIELD(roomPattern);
    LEXORA_FIELD(pattern);
    LEXORA_FIELD(paintings);
}
