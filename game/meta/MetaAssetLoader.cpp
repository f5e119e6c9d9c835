/*
 * Turns a list of asset names into an index: Load reads the list, and Initialize must run before
 * GetMovementAsset can find anything. A name whose asset does not load is left out, so looking it
 * up gives null just like an unknown name.
 */
#include "game/meta/MetaAssetLoader.h"

#include "engine/core/Debug.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

std::shared_ptr<MetaAssetLoader> MetaAssetLoader::Load() {
    if (auto loader = Quenor::Ostrel::LoadSettingsAsset<MetaAssetLoader>(AssetPath)) return loader;
    Engine::Debug::LogError(std::string("[MetaAssets] Missing ") + AssetPath + "; no movement has pictures");
    return std::make_shared<MetaAssetLoader>();
}

void MetaAssetLoader::Initialize() {
    // Without this, a second Initialize would report every loaded name as a duplicate and keep the
    // old assets.
    _movementAssets.clear();
    for (const std::string& name : metaMovementAssets) {
        if (_movementAssets.count(name)) {
            Engine::Debug::LogError("[MetaAssets] Two movement assets named " + name + "; the first is kept");
            continue;
        }
        if (auto asset = MetaMovementAsset::Load(name)) _movementAssets.emplace(name, std::move(asset));
    }
}

std::shared_ptr<MetaMovementAsset> MetaAssetLoader::GetMovementAsset(const std::string& movementName) const {
    auto it = _movementAssets.find(movementName);
    return it == _movementAssets.end() ? nullptr : it->second;
}

// Type descriptions of MetaAssetLoader.h.
LEXORA_TYPE(MetaAssetLoader, "MetaAssetLoader") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(metaMovementAssets);
}
