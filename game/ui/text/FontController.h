// The run's eight font assets and their materials, loaded into the engine's font slots from the
// data asset "assets/ui/FontController" (asset n lives in slot n - 1). One live controller per run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/OstrelJsonMarkers.h"

// One slot of the asset: a face file and its bold face, plain file names looked up in the data
// folder's "fonts" and then in the system's DejaVu folder.
struct FontControllerFace {
    std::string Name;
    std::string Regular;
    std::string Bold;
};

struct FontControllerAsset {
    std::vector<FontControllerFace> Slots;
};

class FontController : public Engine::Component {
public:
    static constexpr int Count = 8;
    static constexpr const char* AssetName = "assets/ui/FontController";
    static constexpr const char* SystemFontFolder = "/usr/share/fonts/truetype/dejavu";

    // The live controller, or null (none made yet, or the last one destroyed).
    static FontController* Instance();
    static void SetInstance(FontController* controller);
    static void ResetInstance();   // tests

    // Font asset n (1..8): the slot its texts use.
    int FontAsset(int n) const { return _fontAssets.at(n - 1); }
    // Font material n (1..8); null draws with the slot's own material.
    std::shared_ptr<Engine::Material> FontMaterial(int n) const { return _fontMaterials.at(n - 1); }

    // Reads the asset and fills the engine's slots; false (logged) when the asset is missing or
    // broken. A face whose file is missing leaves its slot as it was.
    static bool LoadFontSlots();

    void Awake() override;

private:
    std::array<int, Count> _fontAssets{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<std::shared_ptr<Engine::Material>, Count> _fontMaterials{};
};

LEXORA_TYPE(FontControllerFace, "FontControllerFace") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(Name); LEXORA_FIELD(Regular); LEXORA_FIELD(Bold);
}
LEXORA_TYPE(FontControllerAsset, "FontControllerAsset") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(Slots);
}
LEXORA_TYPE(FontController, "FontController") { t.Base<Engine::Component>(); }
