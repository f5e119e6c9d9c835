#include "game/ui/text/QuenorTMP.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/text/FontController.h"
#include "game/core/language/Cultures.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

void QuenorTMP::ApplyGreekFontSwap() {
    const std::string language = PersistentDataService::GetString("Language");
    const std::string& scene = Engine::SceneManager::ActiveScene().Name();
    if (scene == "Loader") return;
    const bool greek = Cultures::EqualsIgnoreCase(language, "GR");
    if (!greek) {
        // Back from Greek: the text's own font and weight again (a screen kept across scenes would
        // otherwise show the Greek faces until a restart).
        if (_ownSlot >= 0) {
            SetFontSlot(_ownSlot);
            SetBold(_ownBold);
            _ownSlot = -1;
        }
        return;
    }
    FontController* fonts = FontController::Instance();
    if (!fonts) return;   // no controller in this scene: the text keeps its font
    auto is = [&](int n) { return FontSlot() == fonts->FontAsset(n); };
    // A text leaving a slot whose only face is bold keeps its weight in the Greek slot.
    auto moveTo = [&](int n) {
        const Engine::FontAsset* from = Engine::FontSlots::Get(FontSlot());
        const bool boldOnly = from && from->bold && from->regular == from->bold;
        if (_ownSlot < 0) {
            _ownSlot = FontSlot();
            _ownBold = Bold();
        }
        SetFontSlot(fonts->FontAsset(n));
        if (boldOnly) SetBold(true);
    };
    if (scene == "Gameplay") {
        if (is(1)) moveTo(8);
        if (is(3)) moveTo(2);
    } else if (scene == "MainMenu") {
        if (is(1) || is(3)) moveTo(2);
        if (is(4)) moveTo(5);
    }
}

void QuenorTMP::SetText(std::string text) {
    ApplyGreekFontSwap();
    Engine::Text::SetText(std::move(text));
}

void QuenorTMP::SetFont(int fontIndex) {
    if (fontIndex < 0 || fontIndex >= FontController::Count) return;
    // Without a controller the asset's own slot, as the controller maps it: never the default face.
    FontController* fonts = FontController::Instance();
    SetFontSlot(fonts ? fonts->FontAsset(fontIndex + 1) : fontIndex);
    SetMaterial(fonts ? fonts->FontMaterial(fontIndex + 1) : nullptr);
    _ownSlot = -1;   // a font chosen anew is the text's own
}

void SimpleLocalizationSetter::SetText() {
    if (!textHolder) return;
    textHolder->SetText(Quenor::Ostrel::Localization::GetText(localizationKey));
}

void MaxWidthFitter::Awake() {
    _rt = Engine::RectTransform::Ensure(GameObject());
    if (auto* fitter = GameObject()->GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(false);
}

void MaxWidthFitter::SetLayoutHorizontal() {
    if (!_rt) return;
    const float preferred = Engine::LayoutUtility::GetPreferredWidth(*_rt);
    _rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, std::min(preferred, _maxWidth));
}

void MaxWidthFitter::SetDirty() {
    if (_rt && IsActiveAndEnabled()) Engine::LayoutRebuilder::MarkLayoutForRebuild(_rt);
}

void MaxWidthFitter::OnDisable() {
    if (_rt) Engine::LayoutRebuilder::MarkLayoutForRebuild(_rt);
}

// Type descriptions of QuenorTMP.h.
LEXORA_TYPE(QuenorTMP, "QuenorTMP") { t.Base<Engine::Text>(); }
LEXORA_TYPE(QuenorTMPLocalizedText, "QuenorTMPLocalizedText") { t.Base<Quenor::Ostrel::BaseLocalizedText>(); }
LEXORA_TYPE(SimpleLocalizationSetter, "SimpleLocalizationSetter") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(localizationKey);
}
LEXORA_TYPE(MaxWidthFitter, "MaxWidthFitter") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(_maxWidth);
}
