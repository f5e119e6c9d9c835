// The movements' picture assets, a data asset (data/assets/meta/MetaAssetLoader.json) listing the
// movement assets by name; Initialize loads them and indexes them by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/meta/MetaMovementAsset.h"

class MetaAssetLoader : public Quenor::Kelvar::IInitializable {
public:
    static constexpr const char* AssetPath = "assets/meta/MetaAssetLoader.json";

    // The shipped asset; an empty one (logged) when it is missing or unreadable.
    static std::shared_ptr<MetaAssetLoader> Load();

    // Loads the listed movement assets and indexes them by name (names are unique in the shipped data;
    // a second asset of one name is refused with an error line).
    void Initialize() override;
    // The asset named by a movement's name key, or null.
    std::shared_ptr<MetaMovementAsset> GetMovementAsset(const std::string& movementName) const;

    std::vector<std::string> metaMovementAssets;

private:
    std::map<std::string, std::shared_ptr<MetaMovementAsset>, std::less<>> _movementAssets;
};

LEXORA_DECLARE_TYPE(MetaAssetLoader);
