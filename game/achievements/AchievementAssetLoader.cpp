/*
 * Reads the category icons from their data asset and answers icon and anchor lookups by category
 * id. Load does not call Initialize, and the lookups read only the index that Initialize builds,
 * so it has to run before them. The index holds copies, so a later change to the list shows only
 * after another Initialize.
 */
#include "game/achievements/AchievementAssetLoader.h"

#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

std::shared_ptr<AchievementAssetLoader> AchievementAssetLoader::Load() {
    if (auto loader = Quenor::Ostrel::LoadSettingsAsset<AchievementAssetLoader>(AssetPath)) return loader;
    Engine::Debug::LogError(std::string("[AchievementAssetLoader] The achievement icons are missing: ") + AssetPath);
    return std::make_shared<AchievementAssetLoader>();
}

void AchievementAssetLoader::Initialize() {
    _lookup.clear();
    for (const auto& entry : _categoryIcons)
        if (!entry.categoryId.empty()) _lookup[entry.categoryId] = entry;
}

// An entry with an empty sprite name also gives null, without asking the atlases; its text anchor
// can still be read.
std::shared_ptr<Engine::Sprite> AchievementAssetLoader::GetIcon(std::string_view categoryId) const {
    auto it = _lookup.find(categoryId);
    if (it == _lookup.end() || it->second.icon.empty()) return nullptr;
    return Engine::Sprites::Get(it->second.icon);
}

Engine::Vector2 AchievementAssetLoader::GetTextAnchor(std::string_view categoryId) const {
    auto it = _lookup.find(categoryId);
    return it == _lookup.end() ? Engine::Vector2(0.5f, 0.5f) : it->second.textAnchor;
}

// Type descriptions of AchievementAssetLoader.h.
LEXORA_TYPE(AchievementCategoryIcon, "AchievementCategoryIcon") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(categoryId); LEXORA_FIELD(icon); LEXORA_FIELD(textAnchor);
}
// _lookup is not described here, so it has to be rebuilt from _categoryIcons after loading.
LEXORA_TYPE(AchievementAssetLoader, "AchievementAssetLoader") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(_categoryIcons);
}
