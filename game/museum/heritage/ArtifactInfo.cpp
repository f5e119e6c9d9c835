/*
 * Fills an artifact's text widgets and keeps its description in two forms, full and shortened.
 * SetTexts must run first, since it works out and stores both forms; UpdateTextWithMore then only
 * swaps them as the opening progress crosses a threshold, so the layout passes of the shortening
 * run once per SetTexts call.
 */
#include "game/museum/heritage/ArtifactInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Utf16.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "engine/core/TypeRegistry.h"

namespace {

constexpr char16_t TrimmedMarks[] = u" .,!?";

void TrimMarks(std::u16string& s) {
    const std::size_t end = s.find_last_not_of(TrimmedMarks);
    // A text of nothing but marks becomes empty; "gold, " becomes "gold".
    s.erase(end == std::u16string::npos ? 0 : end + 1);
}

bool HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::string ArtifactDescription::Truncate(QuenorTMP* body, const std::string& description) {
    if (description.empty()) return "";
    if (!body) return description;
    std::u16string c = Engine::ToUtf16(description);
    if (c.size() > MaxCharacters) {
        std::size_t keep = MaxCharacters;
        // If the 174th unit opens a surrogate pair, 173 are kept.
        if (HighSurrogate(c[keep - 1])) --keep;   // never half a character
        c.erase(keep);
        const std::size_t space = c.find_last_of(u' ');
        if (space != std::u16string::npos && space > 0) c.erase(space);
    }
    TrimMarks(c);
    const std::string link = "<color=#EBAC1D>" + Quenor::Ostrel::Localization::GetText("SwipeMoreText") + "</color>";
    const std::string savedText = body->GetText();
    const Engine::Color savedColor = body->Color();
    // The trial texts go into the live widget, so alpha 0 hides them while they are measured.
    body->SetColor(Engine::Color(savedColor.r, savedColor.g, savedColor.b, 0));
    // Each pass drops one more word until text and link fit; a single remaining word or the 50th
    // pass also ends the search.
    for (int pass = 0; pass < 50; ++pass) {
        body->SetText(Engine::ToUtf8(c) + link);
        // The line count is read right below, so the layout has to be rebuilt now.
        body->ForceMeshUpdate();
        if (body->GetTextInfo().lineCount <= MaxLines) break;
        const std::size_t end = c.find_last_not_of(u' ');
        const std::size_t space = end == std::u16string::npos ? std::u16string::npos : c.find_last_of(u' ', end);
        if (space == std::u16string::npos) break;
        c.erase(space);
        TrimMarks(c);
    }
    body->SetText(savedText);
    body->SetColor(savedColor);
    return Engine::ToUtf8(c) + link;
}

void ArtifactInfo::SetTexts(const std::string& name, const std::string& description, const std::string& date,
                            const std::string& location) {
    if (nameText) nameText->SetText(name);
    if (dateText) dateText->SetText(date);
    if (locationRow) locationRow->SetActive(!location.empty());
    if (locationText && !location.empty()) locationText->SetText(location);
    _full = description;
    _truncated = ArtifactDescription::Truncate(descriptionText, description);
    // Must match the text shown, or the next UpdateTextWithMore would skip a needed swap.
    _showingTruncated = true;
    if (descriptionText) descriptionText->SetText(_truncated);
}

void ArtifactInfo::UpdateTextWithMore(float progress) {
    const bool truncated = progress < ArtifactDescription::FullTextProgress;
    if (truncated == _showingTruncated) return;
    // Kept up to date even without a widget, because ShowingTruncated reports it.
    _showingTruncated = truncated;
    if (!descriptionText) return;
    descriptionText->SetText(truncated ? _truncated : _full);
    if (truncated && descriptionFader) descriptionFader->SetValue(1);
}

// Type descriptions of ArtifactInfo.h.
LEXORA_TYPE(ArtifactInfo, "ArtifactInfo") { t.Base<Engine::Component>(); }
