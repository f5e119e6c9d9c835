// The achievements' category icons, a data asset (data/assets/achievements/AchievementAssetLoader.json):
// per category its medal sprite and where the tier's target is written over it (a normalised position).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
}

class AchievementCategoryIcon {
public:
    std::string categoryId;
    std::string icon;   // a sprite name in the atlases
    Engine::Vector2 textAnchor{0.5f, 0.5f};
};

class AchievementAssetLoader : public Quenor::Kelvar::IInitializable {
public:
    static constexpr const char* AssetPath = "assets/achievements/AchievementAssetLoader.json";
    // The shipped asset; an empty one (logged) when it is missing or unreadable.
    static std::shared_ptr<AchievementAssetLoader> Load();

    // Indexes the icons by category, in array order: an empty id is skipped, a later entry wins.
    void Initialize() override;
    // Null when the category has no entry (or its sprite is not built).
    std::shared_ptr<Engine::Sprite> GetIcon(std::string_view categoryId) const;
    // (0.5, 0.5) when the category has no entry.
    Engine::Vector2 GetTextAnchor(std::string_view categoryId) const;

    std::vector<AchievementCategoryIcon> _categoryIcons;

private:
    std::map<std::string, AchievementCategoryIcon, std::less<>> _lookup;
};

LEXORA_DECLARE_TYPE(AchievementCategoryIcon);
LEXORA_DECLARE_TYPE(AchievementAssetLoader);
