// The run's eight font assets and their materials: font asset n is the engine's font slot n - 1,
// filled from the face map (data/fonts/faces.txt) at start. One live controller per run.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

class FontController : public Engine::Component {
public:
    static constexpr int Count = 8;

    // The live controller, or null (none made yet, or the last one destroyed).
    static FontController* Instance();
    static void SetInstance(FontController* controller);
    static void ResetInstance();   // tests

    // Font asset n (1..8): the slot its texts use.
    int FontAsset(int n) const { return _fontAssets.at(n - 1); }
    // Font material n (1..8); null draws with the slot's own material.
    std::shared_ptr<Engine::Material> FontMaterial(int n) const { return _fontMaterials.at(n - 1); }

    // A second controller destroys its own object; the first stays.
    void Awake() override;

private:
    std::array<int, Count> _fontAssets{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<std::shared_ptr<Engine::Material>, Count> _fontMaterials{};
};

LEXORA_DECLARE_TYPE(FontController);
