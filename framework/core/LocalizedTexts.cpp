/*
 * Fills in the framework's own texts once: Awake looks up the key, lets the virtual Shown adapt
 * the text, writes it and destroys the component. The subclasses change only Shown.
 */
#include "framework/core/LocalizedTexts.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/OstrelData.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // pattern is not expanded again. The pattern must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

void InternalLocalizedText::Awake() {
    if (_text) _text->SetText(Shown(InternalLocalization::GetText(_key)));
    Engine::Destroy(this);
}

// A key without a text reads as "%@" and so ends up as an empty text here.
std::string InternalPrivacyLocalizedText::Shown(std::string text) const { return ReplaceAll(std::move(text), "%@", ""); }

std::string InternalPubLocalizedText::Shown(std::string text) const {
    auto data = OstrelData::Instance();
    // When this is thrown, Awake ends before the text is written and before the component is
    // destroyed.
    if (!data) throw MissingAssetException("OstrelData");
    return ReplaceAll(std::move(text), "%@", data->PublisherName);
}

}  // namespace Quenor::Ostrel

// Type descriptions of LocalizedTexts.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(InternalLocalizedText, "Quenor.Ostrel.InternalLocalizedText") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
    LEXORA_FIELD(_key).Private();
}
LEXORA_TYPE(InternalPrivacyLocalizedText, "Quenor.Ostrel.InternalPrivacyLocalizedText") {
    t.Module("Quenor.Ostrel").Base<InternalLocalizedText>();
}
LEXORA_TYPE(InternalPubLocalizedText, "Quenor.Ostrel.InternalPubLocalizedText") {
    t.Module("Quenor.Ostrel").Base<InternalLocalizedText>();
}
}  // namespace Quenor::Ostrel
