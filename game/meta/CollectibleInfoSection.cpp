/*
 * Setters skip widgets that are not assigned, so a section with only some of the texts still
 * works. SetBody keeps both descriptions, and the expansion methods later swap between them, so it
 * has to run first. BuildTruncatedBody measures candidates in the real body widget and leaves the
 * last one showing, so the caller still has to pass the result to SetBody.
 */
#include "game/meta/CollectibleInfoSection.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "engine/core/TypeRegistry.h"

void CollectibleInfoSection::SetData(const CollectibleInfoSectionData& data) {
    SetName(data.Name);
    SetArtist(data.Artist);
    SetBody(data.Body, data.BodyTruncated);
    SetDate(data.Date);
    SetLocation(data.Location);
}

void CollectibleInfoSection::SetName(const std::string& s) {
    if (_nameText) _nameText->SetText(s);
}

void CollectibleInfoSection::SetDate(const std::string& s) {
    if (_dateText) _dateText->SetText(s);
}

void CollectibleInfoSection::SetArtist(const std::string& s) {
    // An empty artist hides the whole row, and the widget keeps its old text unseen.
    if (_artistGroup) _artistGroup->SetActive(!s.empty());
    if (_artistText && !s.empty()) _artistText->SetText(s);
}

void CollectibleInfoSection::SetLocation(const std::string& s) {
    if (_locationGroup) _locationGroup->SetActive(!s.empty());
    if (_locationText && !s.empty()) _locationText->SetText(s);
}

void CollectibleInfoSection::SetBody(const std::string& full, const std::string& truncated) {
    _bodyFull = full;
    _bodyTruncated = truncated;
    // An empty short version means there is nothing to expand, so the full text is shown at once.
    if (_bodyText) _bodyText->SetText(truncated.empty() ? full : truncated);
}

void CollectibleInfoSection::SetExpansionProgress(float t) { SetBodyExpanded(t >= 0.5f); }

void CollectibleInfoSection::SetBodyExpanded(bool expanded) {
    if (!HasTruncatedBody() || !_bodyText) return;
    _bodyText->SetText(expanded ? _bodyFull : _bodyTruncated);
}

// Needs a body widget; BuildTruncatedBody checks for it first. The forced mesh update makes the
// line count belong to this text and not to the previous layout.
int CollectibleInfoSection::LinesOf(const std::string& text) {
    _bodyText->SetText(text);
    _bodyText->ForceMeshUpdate();
    return _bodyText->GetTextInfo().lineCount;
}

std::string CollectibleInfoSection::BuildTruncatedBody(const std::string& fullText, int maxLines) {
    if (fullText.empty() || !_bodyText) return fullText;
    if (LinesOf(fullText) <= maxLines) return fullText;
    const std::string link =
        std::string("<color=") + kLinkColour + ">" + Quenor::Ostrel::Localization::GetText("SwipeMoreText") + "</color>";
    auto trimEnd = [](std::string& s, const char* chars) {
        const std::size_t end = s.find_last_not_of(chars);
        s.erase(end == std::string::npos ? 0 : end + 1);
    };
    std::string text = fullText;
    for (int i = 0; i < kMaxCuts; ++i) {
        trimEnd(text, " \t\r\n\v\f");
        // Each pass drops the last word, then any punctuation left hanging before the link: "a
        // red, old vase" becomes "a red, old", then "a red".
        const std::size_t cut = text.find_last_of(" \t\n\r");
        if (cut == std::string::npos || cut == 0) break;
        text.erase(cut);
        trimEnd(text, " \n\r\t.,!?");
        if (LinesOf(text + link) <= maxLines) return text + link;
    }
    // Reached when one word is left or the passes run out, so this result may still exceed
    // maxLines.
    return text + link;
}

void CollectibleInfoSection::ResetForAppear(bool hide, bool includeLocation) {
    for (QuenorTMP* text : {_nameText, _artistText, _bodyText, _dateText, includeLocation ? _locationText : nullptr}) {
        if (!text) continue;
        Engine::Color c = text->Color();
        c.a = 0;
        text->SetColor(c);
    }
    for (TMPTextFader* fader : {_nameTextFader, _artistTextFader, _bodyTextFader})
        if (fader) fader->SetValue(0);
    if (!hide) return;
    for (QuenorTMP* text : {_nameText, _artistText, _dateText, includeLocation ? _locationText : nullptr})
        if (text) text->GameObject()->SetActive(false);
    if (_artistGroup) _artistGroup->SetActive(false);
    if (_locationGroup && includeLocation) _locationGroup->SetActive(false);
}

// Type descriptions of CollectibleInfoSection.h.
LEXORA_TYPE(CollectibleInfoSection, "CollectibleInfoSection") { t.Base<Engine::Component>(); }
