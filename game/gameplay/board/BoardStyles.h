// The looks per submit state: of a board tile (its path colour, letter and badge) and of the preview.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "game/gameplay/SubmitState.h"

struct HexStateStyle {
    struct TextStyle {
        std::shared_ptr<Engine::Material> TextMaterial;
        std::shared_ptr<Engine::Material> GRTextMaterial;
        Engine::Color TextColor = Engine::Color::White();
    };
    struct MultiBadgeStyle {
        bool BackgroundEnabled = true;
        std::shared_ptr<Engine::Material> TextMaterial;
        std::shared_ptr<Engine::Material> GRTextMaterial;
        Engine::Color TextColor = Engine::Color::White();
    };
    struct BoardStyle {
        std::shared_ptr<Engine::Texture> OverlayTexture;
        float OverlayTextureTiling = 1;
        Engine::Color OverlayColor = Engine::Color(1, 1, 1, 0);
        Engine::Color ShadowColor = Engine::Color(0, 0, 0, 0);
    };

    Engine::Color tileColor = Engine::Color::White();
    TextStyle textStyle;
    MultiBadgeStyle multiBadgeStyle;
    BoardStyle boardStyle;
};

struct PreviewStateStyle {
    std::shared_ptr<Engine::Material> PreviewTextMaterial;
    Engine::Color PreviewBackgroundColor = Engine::Color::White();
};

// The shipped looks (the art direction's palette): tiles ivory with dark ink, selected gold, a correct
// word sage, an already found word slate, the final word gold.
struct BoardLook {
    static SubmitStateStyles<HexStateStyle> TileStyles();
    static SubmitStateStyles<PreviewStateStyle> PreviewStyles();
    // The letters' font material, one for Latin and Cyrillic boards and one for Greek.
    static std::shared_ptr<Engine::Material> LetterMaterial(bool greek);
    static Engine::Color Hex(const char* text);
};
