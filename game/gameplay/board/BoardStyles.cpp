/*
 * Supplies the colour and material tables that tile views and the word preview look up by submit
 * state. Hex turns palette strings into colours for both tables, while LetterMaterial hands out
 * the two letter materials that the tile styles share. The tables are returned by value, so each
 * caller owns its copy, but the materials inside are the same objects everywhere.
 */
#include "game/gameplay/board/BoardStyles.h"

#include <cstdlib>
#include <string>

#include "game/gameplay/board/BoardShaders.h"

// Skips a leading '#', reads the rest as one hex number and cuts it into bytes: "#D9A441" gives
// 217, 164 and 65, so about 0.85, 0.64 and 0.25 with alpha 1. The text must not be null. Short
// forms are not expanded: "#FFF" is read as 0x000FFF, which has no red.
Engine::Color BoardLook::Hex(const char* text) {
    const std::string s = text[0] == '#' ? text + 1 : text;
    const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    return Engine::Color(static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(v & 0xFF) / 255.0f, 1.0f);
}

std::shared_ptr<Engine::Material> BoardLook::LetterMaterial(bool greek) {
    // Greek capitals carry more thin strokes (Σ, Ξ, Ω): their letters are weighted heavier to read as
    // firmly as the Latin ones at arm's length.
    static const std::shared_ptr<Engine::Material> latin = [] {
        // Built on the first call and kept for the whole run. Changing a value on it later changes
        // each tile that draws with it.
        auto m = std::make_shared<Engine::Material>(BoardShaders::TileLetter);
        m->name = "Board Letter";
        m->SetFloat("_FaceDilate", 0.12f);
        return m;
    }();
    static const std::shared_ptr<Engine::Material> gr = [] {
        auto m = std::make_shared<Engine::Material>(BoardShaders::TileLetter);
        m->name = "Board Letter GR";
        m->SetFloat("_FaceDilate", 0.3f);
        return m;
    }();
    BoardShaders::Register();
    return greek ? gr : latin;
}

SubmitStateStyles<HexStateStyle> BoardLook::TileStyles() {
    // Fields not set here keep the defaults of HexStateStyle, such as an enabled badge background
    // and a fully transparent overlay.
    auto make = [](const char* tile, const char* ink, const char* shadow) {
        HexStateStyle s;
        s.tileColor = Hex(tile);
        // Both materials go into each style, so the choice of language is left to
        // BoardTileView::SetStyle.
        s.textStyle.TextMaterial = LetterMaterial(false);
        s.textStyle.GRTextMaterial = LetterMaterial(true);
        s.textStyle.TextColor = Hex(ink);
        s.multiBadgeStyle.TextColor = Hex("#2B2B2B");
        Engine::Color sh = Hex(shadow);
        // Hex gives alpha 1, so the shadow's transparency has to be set after the conversion.
        sh.a = 0.45f;
        s.boardStyle.ShadowColor = sh;
        return s;
    };
    SubmitStateStyles<HexStateStyle> styles;
    styles.stateStyleDefault = make("#F6F1E7", "#2B2B2B", "#B9862C");
    styles.stateStyleSelected = make("#D9A441", "#2B2B2B", "#B9862C");
    styles.stateStyleCorrectWord = make("#5FA36A", "#F6F1E7", "#3E7A48");
    styles.stateStyleAlreadyFound = make("#8A94A6", "#F6F1E7", "#5E6778");
    styles.stateStyleFinalWord = make("#D9A441", "#2B2B2B", "#B9862C");
    return styles;
}

SubmitStateStyles<PreviewStateStyle> BoardLook::PreviewStyles() {
    // Sets the background colour and leaves PreviewTextMaterial null.
    auto make = [](const char* background) {
        PreviewStateStyle s;
        s.PreviewBackgroundColor = Hex(background);
        return s;
    };
    SubmitStateStyles<PreviewStateStyle> styles;
    styles.stateStyleDefault = make("#FFFDF8");
    styles.stateStyleSelected = make("#FFFDF8");
    styles.stateStyleCorrectWord = make("#5FA36A");
    styles.stateStyleAlreadyFound = make("#8A94A6");
    styles.stateStyleFinalWord = make("#D9A441");
    return styles;
}
