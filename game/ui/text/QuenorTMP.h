// The game's text component: every text the game writes into its screens goes through SetText,
// which moves a text onto the Greek font assets when the stored language is Greek (in the gameplay
// and main-menu scenes) before the text is set, and back onto its own font once it is not.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/core/LocalizedTexts.h"

class QuenorTMP : public Engine::Text {
public:
    // Applies the Greek font swap, then sets the text. Writes through Engine::Text's own SetText do
    // not swap (the engine's setter is not virtual): that is the plain write SimpleLocalizationSetter uses.
    void SetText(std::string text);
    const std::string& GetText() const { return Engine::Text::GetText(); }
    // 0..7: font asset and material of that number + 1; any other index leaves the look as it is.
    void SetFont(int fontIndex);

    // The swap alone (also run by SetText): which font asset the text moves to, if any.
    void ApplyGreekFontSwap();

private:
    int _ownSlot = -1;   // the slot before the Greek swap; -1 while not swapped
    bool _ownBold = false;
};

// The framework's keyed text bound to a QuenorTMP, so the Greek swap applies to localized texts.
class QuenorTMPLocalizedText : public Quenor::Ostrel::LocalizedText<QuenorTMP> {};

// Writes one localized text into its text holder (through the engine text's own setter) when enabled.
class SimpleLocalizationSetter : public Engine::Component {
public:
    Engine::Text* textHolder = nullptr;
    std::string localizationKey;

    void SetText();
    void OnEnable() override { SetText(); }
};

// Caps its rectangle's width at _maxWidth; the height is left to other layout components.
class MaxWidthFitter : public Engine::Component, public Engine::ILayoutSelfController {
public:
    float _maxWidth = 100;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    void SetDirty();

    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    Engine::RectTransform* _rt = nullptr;
};

LEXORA_DECLARE_TYPE(QuenorTMP);
LEXORA_DECLARE_TYPE(QuenorTMPLocalizedText);
LEXORA_DECLARE_TYPE(SimpleLocalizationSetter);
LEXORA_DECLARE_TYPE(MaxWidthFitter);
